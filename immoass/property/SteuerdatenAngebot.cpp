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
