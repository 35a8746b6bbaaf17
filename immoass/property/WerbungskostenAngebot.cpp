/*
 * Keeps a property's cost items as part of a saved offer by way of the general OfferCopy steps.
 */
#include "immoass/property/WerbungskostenAngebot.h"

CWerbungskostenAngebot::CWerbungskostenAngebot() : OfferCopy("werbungskostenangebote")
{
    RegisterOfferColumns("IDWerbungskosten");
}

void CWerbungskostenAngebot::SaveWerbungskosten(unsigned idAngebot, unsigned idImmobilie,
                                                unsigned idImmobilieNeu)
{
    // The lambda points each copy to the new property key.
    SaveCopies(idAngebot, Format("IDImmobilie=%u", idImmobilie),
               [idImmobilieNeu](CWerbungskostenAngebot& kopie) { kopie.IDImmobilie = idImmobilieNeu; });
}
