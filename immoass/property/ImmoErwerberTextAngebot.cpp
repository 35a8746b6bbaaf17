/*
 * Carries the buyer's text between the live table and the copy kept with an offer.
 * SaveImmoErwerberText takes the live text into the offer and SetImmoErwerberText brings it back;
 * both use a second record on the same database, so the live row and the copy are held side by
 * side.
 */
#include "immoass/property/ImmoErwerberTextAngebot.h"

#include "core/Escape.h"
#include "core/OrphanRows.h"
#include "immoass/calc/OfferCopy.h"

CImmoErwerberTextAngebot::CImmoErwerberTextAngebot()
{
    // The base constructor has already registered the shared columns; only the table name and the
    // extra column differ.
    m_strTable = "immoerwerbertextangebote";
    m_Felder.Add("IDAngebot", &IDAngebot, 'i', 10, 0, 1);
}

unsigned CImmoErwerberTextAngebot::GetByIDAngebot(unsigned idAngebot)
{
    MYSQL_RES* res = NewQuery("SELECT * FROM %s WHERE IDAngebot=%u ORDER BY ID", GetFullTableName(), idAngebot);
    MYSQL_ROW row = res ? FetchRow(res) : nullptr;
    const bool gefunden = row && GetData(row);
    if (res)
        FreeResult(res);
    // A miss must not leave an earlier row's ID, as the ID is the sign of success.
    if (!gefunden)
        ID = 0;
    return ID;
}

namespace
{
// The live row of the property and buyer, read without creating one; false when there is none.
bool liveZeile(CImmoErwerberText& live, unsigned idImmobilie, unsigned idAdr)
{
    MYSQL_RES* res = live.NewQuery("SELECT * FROM %s WHERE IDImmobilie=%u AND IDAdr=%u ORDER BY ID",
                                   live.GetFullTableName(), idImmobilie, idAdr);
    MYSQL_ROW row = res ? live.FetchRow(res) : nullptr;
    const bool gefunden = row && live.GetData(row);
    if (res)
        live.FreeResult(res);
    return gefunden;
}
} // namespace

void CImmoErwerberTextAngebot::SaveImmoErwerberText(unsigned idAngebot, unsigned idImmobilie,
                                                    unsigned idImmobilieGespeichert, unsigned idAdr)
{
    // The old copy goes first; if that fails nothing is inserted, or the offer could end up with
    // two rows.
    if (!Execute(Format("DELETE FROM %s WHERE IDAngebot=%u", GetFullTableName(), idAngebot)))
        return;
    CImmoErwerberText live;
    live.SetDatabase(GetDatabase());
    const bool vorhanden = idImmobilie && idAdr && liveZeile(live, idImmobilie, idAdr);
    ID = 0;
    IDAngebot = idAngebot;
    IDImmobilie = idImmobilieGespeichert;
    IDAdr = idAdr;
    EkZusatztext = vorhanden ? live.EkZusatztext : std::string();
    // Written even with an empty text, so bringing this offer back later empties the live text
    // too.
    Insert();
}

void CImmoErwerberTextAngebot::SetImmoErwerberText(unsigned idAngebot, unsigned idImmobilie, unsigned idAdr)
{
    if (!idAngebot || !idImmobilie || !idAdr)
        return;
    CImmoErwerberText live;
    live.SetDatabase(GetDatabase());
    if (!liveZeile(live, idImmobilie, idAdr) || !GetByIDAngebot(idAngebot))
        return;
    // GetByIDAngebot has just loaded the offer's text into this object.
    live.EkZusatztext = EkZusatztext;
    live.QuickUpdate();
}

int CImmoErwerberTextAngebot::DeleteUnuseables()
{
    const int ohneAdresse = DeleteOrphanRows(
        *this, "SELECT I.ID FROM %s I LEFT JOIN %s A ON I.IDAdr=A.ID WHERE A.ID IS NULL", "adressen");
    return ohneAdresse + offercopy::deleteRowsWithoutOffer(*this);
}
