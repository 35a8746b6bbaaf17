/*
 * Copies a person's tax rows unaltered into the table of saved offers, using the shared OfferCopy
 * base.
 */
#include "immoass/property/SteuerdatenAngebot.h"

namespace
{
void keepAsSaved(CTabelle&) {}
} // namespace

CSteuerdatenAngebot::CSteuerdatenAngebot() : OfferCopy("steuerdatenangebote")
{
    RegisterOfferColumns("IDSteuerdaten");
}

void CSteuerdatenAngebot::SaveSteuerdaten(unsigned idAngebot, unsigned idAdr)
{
    SaveCopies(idAngebot, Format("IDAdr=%u", idAdr), keepAsSaved);
}
