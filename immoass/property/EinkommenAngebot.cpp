/*
 * Copies a buyer's incomes into an offer unchanged: keepAsSaved is an empty callback, and Save
 * bypasses the year lookup of CEinkommen.
 */
#include "immoass/property/EinkommenAngebot.h"

namespace
{
void keepAsSaved(CTabelle&) {}
} // namespace

CEinkommenAngebot::CEinkommenAngebot() : OfferCopy("einkommenangebote")
{
    RegisterOfferColumns("IDEinkommen");
}

int CEinkommenAngebot::Save()
{
    return CTabelle::Save();
}

void CEinkommenAngebot::SaveEinkommen(unsigned idAngebot, unsigned idAdr)
{
    SaveCopies(idAngebot, Format("IDAdr=%u", idAdr), keepAsSaved);
}
