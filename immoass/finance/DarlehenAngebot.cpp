/*
 * Maintains the loan copies of saved offers: it creates them from live loans, moves them to
 * another offer and deletes them together with their interest and repayment stages. One object
 * serves as the buffer for many rows, so its ID decides which row a write concerns, and the
 * assignments therefore leave the ID alone. Methods that change several rows first read the keys
 * or records completely and write afterwards.
 */
#include "immoass/finance/DarlehenAngebot.h"

#include "core/Escape.h"
#include "immoass/finance/Zinssatz.h"

#include <vector>

CDarlehenAngebot::CDarlehenAngebot()
{
    m_strTable = "darlehenangebote";
    m_Felder.Add("IDDarlehen", &IDDarlehen, 'i', 10, 0, 1);
    m_Felder.Add("IDAngebot", &IDAngebot, 'i', 10, 0, 1);
}

// Registers the two extra columns with the addresses of this object's own members, so that reads
// and writes do not end up in the other object. A growing std::vector also uses this constructor,
// since the class has no move constructor.
CDarlehenAngebot::CDarlehenAngebot(const CDarlehenAngebot& other) : CDarlehen(other)
{
    m_Felder.Add("IDDarlehen", &IDDarlehen, 'i', 10, 0, 1);
    m_Felder.Add("IDAngebot", &IDAngebot, 'i', 10, 0, 1);
    IDDarlehen = other.IDDarlehen;
    IDAngebot = other.IDAngebot;
}

CDarlehenAngebot::~CDarlehenAngebot() = default;

CDarlehenAngebot& CDarlehenAngebot::operator=(const CDarlehen* live)
{
    // Kept aside because the base assignment may overwrite the ID with that of the loan.
    const unsigned eigene = ID;
    CDarlehen::operator=(live);
    ID = eigene;
    IDDarlehen = int(live->ID);
    return *this;
}

CDarlehenAngebot& CDarlehenAngebot::operator=(const CDarlehenAngebot* other)
{
    const unsigned eigene = ID;
    CDarlehen::operator=(static_cast<const CDarlehen*>(other));
    ID = eigene;
    // A copy of a copy still refers to the live loan, not to the row it was copied from.
    IDDarlehen = other->IDDarlehen;
    IDAngebot = other->IDAngebot;
    return *this;
}

void CDarlehenAngebot::SaveDarlehen(unsigned idAngebot, unsigned idImmobilie, unsigned idImmobilieNeu)
{
    // The old copies go first, so saving an offer again does not double its loans.
    Execute(Format("DELETE FROM %s WHERE IDAngebot=%u", GetFullTableName(), idAngebot));

    // The live loans are read in full before the first copy is written.
    CDarlehen live;
    live.SetDatabase(GetDatabase());
    std::vector<CDarlehen> darlehen;
    {
        CQuery q(live);
        live.NewQuery("SELECT * FROM %s WHERE IDImmobilie=%u ORDER BY ID", live.GetFullTableName(),
                      idImmobilie);
        while (q.GetRowData())
            darlehen.push_back(live);
    }
    CZinssatzAngebot zins;
    CTilgungssatzAngebot tilg;
    zins.SetDatabase(GetDatabase());
    tilg.SetDatabase(GetDatabase());
    for (const CDarlehen& d : darlehen)
    {
        // The assignment keeps the ID, so without this reset the second loan would still carry the
        // key of the first copy.
        ID = 0;
        operator=(&d);
        IDAngebot = int(idAngebot);
        IDImmobilie = int(idImmobilieNeu);
        // Without an inserted row there is no key to attach stages to, so this loan is skipped and
        // the next one is tried.
        if (!Insert())
            continue;
        // Passes the old and the new key: if loan 12 was stored as copy 40, the stages of 12 are
        // saved for 40.
        zins.SaveZinssatz(idAngebot, d.ID, ID);
        tilg.SaveTilgungssatz(idAngebot, d.ID, ID);
    }
}

int CDarlehenAngebot::Delete(const char* bedingung)
{
    const std::string cond =
        bedingung && *bedingung ? std::string(bedingung) : Format("ID=%u", m_Felder.GetID());
    // The keys are read before anything is deleted, because the stages are found only through
    // them.
    MYSQL_RES* res = Query((std::string("SELECT ID FROM ") + GetFullTableName() + " WHERE " + cond).c_str());
    if (!res)
        return 0;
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
        // The qualified call goes straight to the table base with this condition, past any
        // override in the stage class.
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
            // The assignment above leaves the ID out, so it is set by hand. Otherwise the update
            // below would not address the row that was read.
            kopien.back().ID = ID;
        }
    }
    for (CDarlehenAngebot& k : kopien)
    {
        k.IDAngebot = int(neu);
        // The text loses every occurrence of its own first ten characters.
        const std::string kopf = k.LVText.substr(0, 10);
        // An empty search text is found at every position, so the loop would never end. A text of
        // up to ten characters is removed completely, and "ABCDEFGHIJ x ABCDEFGHIJ y" becomes " x
        // y".
        if (!kopf.empty())
            for (size_t p; (p = k.LVText.find(kopf)) != std::string::npos;)
                k.LVText.erase(p, kopf.size());
        k.QuickUpdate();
    }
}

int CDarlehenAngebot::DeleteUnuseables()
{
    CTabelle angebote;
    angebote.SetTableName("immobilienangebote");
    angebote.SetDatabase(GetDatabase());
    const std::string own = GetFullTableName();
    // The left join keeps copies without a matching offer and gives them a NULL offer ID, which
    // the condition picks out.
    MYSQL_RES* res =
        Query(Format("SELECT D.ID FROM %s D LEFT JOIN %s I ON D.IDAngebot=I.ID WHERE I.ID IS NULL",
                     own.c_str(), angebote.GetFullTableName())
                  .c_str());
    if (!res)
        return 0;
    std::vector<unsigned> ids;
    while (MYSQL_ROW row = FetchRow(res))
        ids.push_back(unsigned(GetIntField(row, "ID")));
    FreeResult(res);
    // A copy is deleted only after Seek has loaded it, because the empty condition does not name a
    // row.
    for (unsigned id : ids)
        if (Seek(int(id)))
            QuickDelete("");
    // Also 1 when there was nothing to delete; 0 means that the select failed.
    return 1;
}
