/*
 * Keeps the loan copies that belong to a saved offer, with their interest and repayment stages in
 * two further tables. SaveDarlehen copies a property's loans and has the stage classes copy the
 * stages from each live loan to the new copy's ID. Delete goes the other way and removes stages
 * before loans, and SetIDAngebotByIDForeignAngebot moves copies to another offer. Helper table
 * objects get this object's database before they are used.
 */
#include "immoass/property/DarlehenAngebot.h"

#include "core/Escape.h"
#include "immoass/property/TilgungssatzAngebot.h"
#include "immoass/property/Zinssatz.h"
#include "platform/afxbase/CodePage.h"

#include <vector>

CDarlehenAngebot::CDarlehenAngebot() : OfferCopy("darlehenangebote")
{
    RegisterOfferColumns("IDDarlehen");
}

// A loan's copy registers only the loan's own columns again, so the offer's two follow.
CDarlehenAngebot::CDarlehenAngebot(const CDarlehenAngebot& other) : OfferCopy(other)
{
    RegisterOfferColumns("IDDarlehen");
    IDDarlehen = other.IDDarlehen;
}

void CDarlehenAngebot::SaveDarlehen(unsigned idAngebot, unsigned idImmobilie, unsigned idImmobilieNeu)
{
    CZinssatzAngebot zins;
    CTilgungssatzAngebot tilg;
    zins.SetDatabase(GetDatabase());
    tilg.SetDatabase(GetDatabase());
    SaveCopies(
        idAngebot, Format("IDImmobilie=%u", idImmobilie),
        [idImmobilieNeu](CDarlehenAngebot& kopie) { kopie.IDImmobilie = int(idImmobilieNeu); },
        [&](const CDarlehen& live, CDarlehenAngebot& kopie) {
            zins.SaveZinssatz(idAngebot, live.ID, kopie.ID);
            tilg.SaveTilgungssatz(idAngebot, live.ID, kopie.ID);
        });
}

int CDarlehenAngebot::Delete(const char* bedingung)
{
    // A null or empty condition means the row in the fields; it is spelt out as an ID because the
    // select below needs a complete WHERE clause.
    const std::string cond =
        bedingung && *bedingung ? std::string(bedingung) : Format("ID=%u", m_Felder.GetID());
    MYSQL_RES* res = Query((std::string("SELECT ID FROM ") + GetFullTableName() + " WHERE " + cond).c_str());
    if (!res)
        return 0;
    // The IDs are gathered before the loans go, since afterwards nothing would tell which stages
    // were theirs.
    std::vector<unsigned> kopien;
    while (MYSQL_ROW row = FetchRow(res))
        kopien.push_back(unsigned(GetIntField(row, "ID")));
    FreeResult(res);
    CZinssatzAngebot zins;
    CTilgungssatzAngebot tilg;
    zins.SetDatabase(GetDatabase());
    tilg.SetDatabase(GetDatabase());
    for (unsigned id : kopien)
    {
        const std::string stufen = Format("IDDarlehen=%u", id);
        // The qualified call runs the table base's Delete directly and bypasses any override in
        // the stage class.
        zins.CTabelle::Delete(stufen.c_str());
        tilg.CTabelle::Delete(stufen.c_str());
    }
    return CTabelle::Delete(bedingung);
}

void CDarlehenAngebot::SetIDAngebotByIDForeignAngebot(unsigned alt, unsigned neu)
{
    std::vector<CDarlehenAngebot> kopien;
    {
        CQuery q(*this);
        NewQuery("SELECT * FROM %s WHERE IDAngebot=%u", GetFullTableName(), alt);
        while (q.GetRowData())
        {
            kopien.emplace_back();
            kopien.back().SetDatabase(GetDatabase());
            kopien.back().operator=(this);
            kopien.back().ID = ID;
        }
    }
    for (CDarlehenAngebot& k : kopien)
    {
        k.IDAngebot = int(neu);
        // The text loses every occurrence of its own first ten characters (not bytes: a cut
        // through an umlaut would match nothing and leave half a character).
        const std::string kopf = Utf8Left(k.LVText, 10);
        // An empty head is skipped because find would match it at position 0 for ever. Otherwise
        // "abcdefghij-abcdefghij" becomes "-".
        if (!kopf.empty())
            for (size_t p; (p = k.LVText.find(kopf)) != std::string::npos;)
                k.LVText.erase(p, kopf.size());
        k.QuickUpdate();
    }
}
