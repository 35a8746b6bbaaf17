/*
 * Copies a property's rent rows into the offer's table, with a callback that puts the new property
 * key on a copy.
 */
#include "immoass/property/MietenAngebot.h"

CMietenAngebot::CMietenAngebot() : OfferCopy("mietenangebote")
{
    RegisterOfferColumns("IDMieten");
}

void CMietenAngebot::SaveMieten(unsigned idAngebot, unsigned idImmobilie, unsigned idImmobilieNeu)
{
    SaveCopies(idAngebot, Format("IDImmobilie=%u", idImmobilie),
               [idImmobilieNeu](CMietenAngebot& kopie) { kopie.IDImmobilie = idImmobilieNeu; });
}
