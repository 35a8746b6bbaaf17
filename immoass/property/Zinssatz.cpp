/*
 * Manages the interest and repayment stages of a loan, both as live rows and as the copies kept
 * with a saved offer. The two kinds differ in the rate column, so templates do the shared work and
 * the class methods mostly pass themselves in. Saving an offer copies live stages to the copy
 * tables, and inserting goes the other way. Stages have no column for their position, so their
 * sequence rests on the order of their keys, and copying has to keep that order.
 */
#include "immoass/property/Zinssatz.h"

#include "core/Escape.h"
#include "core/OrphanRows.h"
#include "core/Query.h"
#include "immoass/property/Darlehen.h"
#include "immoass/property/Tilgungssatz.h"
#include "immoass/property/TilgungssatzAngebot.h"

namespace
{
// Registers the columns by the address of members in this very object, so satz must point to the
// rate member of the same t.
template <typename T> void registerStage(T& t, const char* tabelle, void* satz, const char* satzName)
{
    t.m_strTable = tabelle;
    t.m_Felder.Add("ID", &t.ID, 'i', 0, 0, 0);
    t.m_Felder.Add("IDDarlehen", &t.IDDarlehen, 'i', 10, 0, 1);
    t.m_Felder.Add("Dauer", &t.Dauer, 'i', 2, 0, 1);
    t.m_Felder.Add(satzName, satz, 'm', 6, 2, 0);
}

// Counts in the table of the object passed in. For an offer copy that is the copy table, and
// idDarlehen must then be the key of the loan copy. A failed query counts as 0.
int countStages(CTabelle& t, unsigned idDarlehen)
{
    MYSQL_RES* res =
        t.NewQuery("SELECT COUNT(*) AS Anzahl FROM %s WHERE IDDarlehen=%u", t.GetFullTableName(), idDarlehen);
    if (!res)
        return 0;
    MYSQL_ROW row = t.FetchRow(res);
    int n = row ? t.GetIntField(row, "Anzahl") : 0;
    // The row belongs to the result, so the number is read before the result is freed.
    t.FreeResult(res);
    return n;
}

// Loads the loan's stage with the highest key into the fields; false when it has none.
bool loadLastStage(CTabelle& t, unsigned idDarlehen)
{
    CQuery q(t);
    t.NewQuery("SELECT * FROM %s WHERE IDDarlehen=%u ORDER BY ID DESC LIMIT 1", t.GetFullTableName(),
               idDarlehen);
    return q.GetRowData() != 0;
}

// Every row of a query loaded one after the other (the rows are read before any is written).
template <typename T> std::vector<T> rows(T& t, const std::string& sql)
{
    std::vector<T> out;
    CQuery q(t);
    t.Query(sql.c_str());
    // Each row is loaded into t and then copied out, which leaves t holding the last row; callers
    // work with the returned copies.
    while (q.GetRowData())
        out.push_back(t);
    return out;
}
} // namespace

CZinssatz::CZinssatz()
{
    registerStage(*this, "zinssatz", &Zinssatz, "Zinssatz");
}

CZinssatz::CZinssatz(const char* tabelle)
{
    // Lets the offer copy reuse the same columns under its own table name.
    registerStage(*this, tabelle, &Zinssatz, "Zinssatz");
}

CZinssatz& CZinssatz::operator=(const CZinssatz& other)
{
    // CopyFields leaves the key out, so it is taken over here.
    ID = other.ID;
    CopyFields(other);
    return *this;
}

int CZinssatz::GetCount(unsigned idDarlehen)
{
    return countStages(*this, idDarlehen);
}

// A further stage starts as a duplicate of the loan's last one, because loadLastStage has filled
// the fields that are then inserted as a new row. Only the first stage takes its values from the
// loan.
unsigned CZinssatz::AddZinssatz(unsigned idDarlehen)
{
    if (!loadLastStage(*this, idDarlehen))
    {
        CDarlehen d;
        d.SetDatabase(GetDatabase());
        d.Seek(int(idDarlehen));
        IDDarlehen = int(idDarlehen);
        // A zero in the loan means no value: without fixed period and nominal rate the first stage
        // runs 5 years at 4.5 percent.
        Dauer = d.GetFestschreibung() != 0 ? d.GetFestschreibung() : 5;
        Zinssatz = d.GetNominalProzent().value != 0 ? d.GetNominalProzent() : CMoney(4.5);
    }
    return QuickInsert(false);
}

CTilgungssatz::CTilgungssatz()
{
    registerStage(*this, "tilgungssatz", &Prozent, "Prozent");
}

CTilgungssatz& CTilgungssatz::operator=(const CTilgungssatz& other)
{
    ID = other.ID;
    CopyFields(other);
    return *this;
}

int CTilgungssatz::GetCount(unsigned idDarlehen)
{
    return countStages(*this, idDarlehen);
}

// Works like AddZinssatz, except that the first stage lasts 10 years whatever the loan says. Its
// rate comes from the loan, or is 1.75 percent when that is 0.
unsigned CTilgungssatz::AddTilgungssatz(unsigned idDarlehen)
{
    if (!loadLastStage(*this, idDarlehen))
    {
        CDarlehen d;
        d.SetDatabase(GetDatabase());
        d.Seek(int(idDarlehen));
        IDDarlehen = int(idDarlehen);
        Dauer = 10;
        Prozent = d.GetTilgungProzent().value != 0 ? d.GetTilgungProzent() : CMoney(1.75);
    }
    return QuickInsert(false);
}

// Offer copies. Interest and repayment stages differ only in their rate column, so both
// kinds share these steps.

namespace
{
// Reads the live stages in key order and inserts the copies in the same order, so the sequence
// survives. Nothing is deleted first: a second call for the same offer adds a second set.
template <class Live, class Copy>
void saveStages(Copy& kopie, unsigned idAngebot, unsigned idDarlehen, unsigned idDarlehenKopie)
{
    Live live;
    live.SetDatabase(kopie.GetDatabase());
    for (const Live& stufe : rows(live, Format("SELECT * FROM %s WHERE IDDarlehen=%u ORDER BY ID",
                                               live.GetFullTableName(), idDarlehen)))
    {
        // The pointer type selects the overload that also notes the live row's key. Offer and loan
        // keys are set afterwards so that they replace what the assignment brought along.
        kopie = &stufe;
        kopie.IDAngebot = int(idAngebot);
        kopie.IDDarlehen = int(idDarlehenKopie);
        kopie.Insert();
    }
}

// The way back from an offer: each copy becomes a new live row under the given loan. The live key
// noted in the copy is not used to find or overwrite the old row.
template <class Live, class Copy>
void insertStages(Copy& kopie, unsigned idDarlehenKopie, unsigned idDarlehen)
{
    Live live;
    live.SetDatabase(kopie.GetDatabase());
    for (const Copy& stufe : rows(kopie, Format("SELECT * FROM %s WHERE IDDarlehen=%u ORDER BY ID",
                                                kopie.GetFullTableName(), idDarlehenKopie)))
    {
        live.CopyFields(stufe);
        live.IDDarlehen = int(idDarlehen);
        live.Insert();
    }
}

template <class Copy> void moveToOffer(Copy& kopie, unsigned alt, unsigned neu)
{
    for (Copy stufe :
         rows(kopie, Format("SELECT * FROM %s WHERE IDAngebot=%u", kopie.GetFullTableName(), alt)))
    {
        kopie = &stufe;
        // The assignment does not carry the key, so it is set by hand; the update has to reach the
        // row that was read, not the one kopie held before.
        kopie.ID = stufe.ID;
        kopie.IDAngebot = int(neu);
        kopie.QuickUpdate();
    }
}

// Deletes the stage copies whose loan copy no longer exists.
int deleteStagesWithoutLoan(CTabelle& t)
{
    // Tests against the loan copies, not the offers. Orphaned loan copies must therefore be
    // deleted first if their stages are to go in the same run.
    return DeleteOrphanRows(t, "SELECT W.ID FROM %s W LEFT JOIN %s D ON W.IDDarlehen=D.ID WHERE D.ID IS NULL",
                            "darlehenangebote");
}
} // namespace

// The base constructor registers the shared columns; the two keys that only a copy has follow
// them.
CZinssatzAngebot::CZinssatzAngebot() : CZinssatz("zinssatzangebote")
{
    m_Felder.Add("IDZinssatz", &IDZinssatz, 'i', 10, 0, 1);
    m_Felder.Add("IDAngebot", &IDAngebot, 'i', 10, 0, 1);
}

// The own key stays: the copy is its own row.
CZinssatzAngebot& CZinssatzAngebot::operator=(const CZinssatz* live)
{
    CopyFields(*live);
    // Remembers which live stage the copy was made from.
    IDZinssatz = int(live->ID);
    return *this;
}

CZinssatzAngebot& CZinssatzAngebot::operator=(const CZinssatzAngebot* other)
{
    CopyFields(*other);
    return *this;
}

void CZinssatzAngebot::SaveZinssatz(unsigned idAngebot, unsigned idDarlehen, unsigned idDarlehenKopie)
{
    saveStages<CZinssatz>(*this, idAngebot, idDarlehen, idDarlehenKopie);
}

void CZinssatzAngebot::InsertZinssatz(unsigned idDarlehenKopie, unsigned idDarlehen)
{
    insertStages<CZinssatz>(*this, idDarlehenKopie, idDarlehen);
}

void CZinssatzAngebot::SetIDAngebotByIDForeignAngebot(unsigned alt, unsigned neu)
{
    moveToOffer(*this, alt, neu);
}

int CZinssatzAngebot::DeleteUnuseables()
{
    return deleteStagesWithoutLoan(*this);
}

CTilgungssatzAngebot::CTilgungssatzAngebot()
{
    // The base constructor has already entered the live table's name, which is replaced here; its
    // columns stay registered.
    m_strTable = "tilgungssatzangebote";
    m_Felder.Add("IDTilgungssatz", &IDTilgungssatz, 'i', 10, 0, 1);
    m_Felder.Add("IDAngebot", &IDAngebot, 'i', 10, 0, 1);
}

// The own key stays: the copy is its own row.
CTilgungssatzAngebot& CTilgungssatzAngebot::operator=(const CTilgungssatz* live)
{
    CopyFields(*live);
    IDTilgungssatz = int(live->ID);
    return *this;
}

CTilgungssatzAngebot& CTilgungssatzAngebot::operator=(const CTilgungssatzAngebot* other)
{
    CopyFields(*other);
    return *this;
}

void CTilgungssatzAngebot::SaveTilgungssatz(unsigned idAngebot, unsigned idDarlehen, unsigned idDarlehenKopie)
{
    saveStages<CTilgungssatz>(*this, idAngebot, idDarlehen, idDarlehenKopie);
}

void CTilgungssatzAngebot::InsertTilgungssatz(unsigned idDarlehenKopie, unsigned idDarlehen)
{
    insertStages<CTilgungssatz>(*this, idDarlehenKopie, idDarlehen);
}

void CTilgungssatzAngebot::SetIDAngebotByIDForeignAngebot(unsigned alt, unsigned neu)
{
    moveToOffer(*this, alt, neu);
}

int CTilgungssatzAngebot::DeleteUnuseables()
{
    return deleteStagesWithoutLoan(*this);
}

int CZinssatz::DeleteDarlehen(unsigned idDarlehen)
{
    // Removes all stages of the loan in one statement.
    return Delete(Format("IDDarlehen=%u", idDarlehen).c_str());
}

int CTilgungssatz::DeleteDarlehen(unsigned idDarlehen)
{
    return Delete(Format("IDDarlehen=%u", idDarlehen).c_str());
}

std::string DarlehenStufenSql(CTabelle& stufen, int idDarlehen)
{
    // Serves both kinds of stage and their copies, since the table comes from the object; key
    // order gives the sequence of the stages.
    return Format("SELECT * FROM %s WHERE IDDarlehen=%d ORDER BY ID", stufen.GetFullTableName(), idDarlehen);
}
