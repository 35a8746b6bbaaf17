/*
 * Copies a property's savings deposits into an offer: the rows are selected by the old property's
 * ID, and each copy is given the new one.
 */
#include "immoass/property/DepotEinzahlungAngebot.h"

CDepotEinzahlungAngebot::CDepotEinzahlungAngebot() : OfferCopy("depoteinzahlungangebote")
{
    RegisterOfferColumns("IDDepotEinzahlung");
}

void CDepotEinzahlungAngebot::SaveDepotEinzahlung(unsigned idAngebot, unsigned idImmobilie,
                                                  unsigned idImmobilieNeu)
{
    SaveCopies(idAngebot, Format("IDImmobilie=%u", idImmobilie),
               [idImmobilieNeu](CDepotEinzahlungAngebot& kopie) { kopie.IDImmobilie = idImmobilieNeu; });
}
