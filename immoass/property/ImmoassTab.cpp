/*
 * Stores the tables of a layout and their ordered columns in two database tables, one row per
 * table and one per column. Columns point to their table through IDImmoassTab and carry a position
 * in Reihenfolge, which a new column takes from the current maximum plus one. Moving swaps the
 * positions of two neighbours, and deleting first moves the column to the end so that the
 * numbering keeps no gap. New and Add check that the owner row still exists, since another session
 * may have deleted it.
 */
#include "core/Escape.h"
#include "core/InsertFailure.h"
#include "core/StoreChanged.h"
#include "immoass/property/ImmoLayout.h"
#include "immoass/property/Immobilie.h"
#include "immoass/property/RowQueries.h"

namespace
{
struct StdTabelle
{
    const char* name;
    const char* spalten[8];
};

// The order of the titles matters: they are added one after the other and each takes the next free
// position.
const StdTabelle kStdTabellen[] = {
    {"Kosten / Einnahmen",
     {"Zinsen", "Tilgung", "Instandhaltung", "Verwaltung", "Mieteinnahmen", "Steuerersparnis", "Aufwand p.a.",
      "Aufwand p.m."}},
    {"steuerliche Betrachtung",
     {"Einkommen", "Steuerlast", "Steuerlicher Verlust", "AfA", "Einkommen neu", "Steuerlast neu",
      "Steuerersparnis", "Aufwand p.m."}},
};
} // namespace

CImmoassTab::CImmoassTab()
{
    m_strTable = "immoasstab";
    m_Felder.Add("ID", &ID, 'i', 0, 0, 0);
    m_Felder.Add("IDLayout", &IDLayout, 'i', 10, 0, 1);
    m_Felder.Add("Tabellenname", &Tabellenname, 'S', 100, 0, 1);
    m_Felder.Add("ToPrint", &ToPrint, 'i', 1, 0, 1);
    m_Felder.Add("SubText", &SubText, 'i', 1, 0, 1);
}

// Returns 0 when the layout no longer exists, otherwise the result of the insert.
unsigned int CImmoassTab::New(unsigned int layout)
{
    CImmoLayout besitzer;
    besitzer.SetDatabase(GetDatabase());
    // A layout deleted in another session takes no new table.
    if (!immolayout::RowExists(besitzer, layout))
        return 0;
    IDLayout = layout;
    Tabellenname = CImmoLayout::kNeuerName;
    ToPrint = 1;
    SubText = 0;
    return QuickInsert();
}

// Does nothing for layout 0 or for a layout that already has at least one table, so it can be
// called repeatedly.
void CImmoassTab::CreateStdTabellen(unsigned int layout)
{
    if (!layout)
        return;
    CTabelle scratch;
    scratch.SetDatabase(GetDatabase());
    MYSQL_RES* res =
        scratch.Query(Format("SELECT ID FROM %s WHERE IDLayout=%u", GetFullTableName(), layout).c_str());
    // Without an answer the layout may well have tables: write nothing rather than twice.
    const bool leer = res && scratch.GetRowCount(res) == 0;
    scratch.FreeResult(res);
    if (!leer)
        return;
    CImmoassTabSpalte spalte;
    spalte.SetDatabase(GetDatabase());
    for (const StdTabelle& std : kStdTabellen)
    {
        CImmoassTab tab;
        tab.SetDatabase(GetDatabase());
        tab.IDLayout = layout;
        tab.Tabellenname = std.name;
        tab.ToPrint = 1;
        tab.SubText = 0;
        const unsigned int id = tab.QuickInsert();
        // If the insert returned 0, Add rejects the table number and no orphaned columns are
        // written.
        for (const char* titel : std.spalten)
            spalte.Add(id, titel);
    }
}

void CImmoassTab::DeleteComplete()
{
    if (!ID)
        return;
    // The columns are found through this ID, so they go before the row that carries it.
    DeleteAllColumns();
    QuickDelete();
}

void CImmoassTab::DeleteAllColumns()
{
    CImmoassTabSpalte spalte;
    spalte.SetDatabase(GetDatabase());
    ExecuteWrite(*this, Format("DELETE FROM %s WHERE IDImmoassTab=%u ", spalte.GetFullTableName(), ID));
}

// Replaces the columns of the table by the full set of report columns. A fresh CImmobilie serves
// as their source, because its constructor fills the list.
void CImmoassTab::AddAllColumns()
{
    DeleteAllColumns();
    CImmobilie immobilie;
    CImmoassTabSpalte spalte;
    spalte.SetDatabase(GetDatabase());
    for (const CITabellenSpalte& s : immobilie.ITabellenSpalten)
        spalte.Add(ID, s.Titel);
}

CImmoassTabSpalte::CImmoassTabSpalte()
{
    m_strTable = "immoasstabspalte";
    m_Felder.Add("ID", &ID, 'i', 0, 0, 0);
    m_Felder.Add("IDImmoassTab", &IDImmoassTab, 'i', 10, 0, 1);
    m_Felder.Add("Spaltentitel", &Spaltentitel, 'S', 100, 0, 1);
    m_Felder.Add("Reihenfolge", &Reihenfolge, 'i', 2, 0, 1);
}

// Adds the title at the end of the table. A table number of 0 or a title the table already has
// changes nothing.
void CImmoassTabSpalte::Add(unsigned int table, const std::string& title)
{
    if (!table || IsAlreadyInTable(table, title))
        return;
    CImmoassTab besitzer;
    besitzer.SetDatabase(GetDatabase());
    // A table deleted in another session takes no new column.
    if (!immolayout::RowExists(besitzer, table))
        return;
    Blank();
    // The table must be set before SetNextFreePos, because the maximum is taken over the rows of
    // IDImmoassTab. With a maximum of 4 the new column gets 5.
    IDImmoassTab = table;
    Spaltentitel = title;
    SetNextFreePos();
    QuickInsert();
}

unsigned int CImmoassTabSpalte::IsAlreadyInTable(unsigned int table, const std::string& title)
{
    // The search loads the row it finds, so it runs on a separate object and leaves the fields of
    // this one alone.
    CImmoassTabSpalte scratch;
    scratch.SetDatabase(GetDatabase());
    return scratch.Get(table, title);
}

unsigned int CImmoassTabSpalte::Get(unsigned int table, const std::string& title)
{
    // The ID is cleared first, so a number from an earlier row cannot pass for a hit.
    ID = 0;
    if (!rowquery::loadFirst(*this, Format("SELECT * FROM %s WHERE IDImmoassTab=%u AND Spaltentitel='%s'",
                                           GetFullTableName(), table, Escape(title).c_str())))
        return 0;
    return ID;
}

int CImmoassTabSpalte::GetMaxReihenfolge()
{
    return int(rowquery::firstNumber(*this,
                                     Format("SELECT MAX(Reihenfolge) AS MaxPos FROM %s WHERE IDImmoassTab=%u",
                                            GetFullTableName(), IDImmoassTab),
                                     "MaxPos"));
}

void CImmoassTabSpalte::SetNextFreePos()
{
    Reihenfolge = 1 + GetMaxReihenfolge();
}

namespace
{
// Swaps the column with the row before it in the walk; false when it is first in the walk or
// gone.
bool swapWithPrevious(CImmoassTabSpalte& spalte, const char* order, int schritt)
{
    CImmoassTabSpalte nachbar;
    nachbar.SetDatabase(spalte.GetDatabase());
    unsigned int vorher = 0;
    for (unsigned id :
         rowquery::keys(spalte, Format("SELECT * FROM %s WHERE IDImmoassTab=%u ORDER BY Reihenfolge%s",
                                       spalte.GetFullTableName(), spalte.IDImmoassTab, order)))
    {
        // The walk remembers the key before the current one, so on reaching the column it knows
        // the neighbour. The swap moves both by one step and relies on neighbouring positions
        // differing by exactly one: 3 and 2 become 2 and 3.
        if (id == spalte.ID)
        {
            if (!vorher || !nachbar.Seek(int(vorher)))
                return false;
            // Only the order of both is written, over the rows as this desk read them, both or
            // neither, so a title another desk gave either meanwhile stays.
            return StoreBothChanged(
                spalte, [&](CImmoassTabSpalte& s) { s.Reihenfolge += schritt; }, nachbar,
                [&](CImmoassTabSpalte& n) { n.Reihenfolge -= schritt; }, false);
        }
        vorher = id;
    }
    return false;
}
} // namespace

bool CImmoassTabSpalte::MoveUp()
{
    if (Reihenfolge <= 1)
        return false;
    return swapWithPrevious(*this, "", -1);
}

bool CImmoassTabSpalte::MoveDown()
{
    if (Reihenfolge >= GetMaxReihenfolge())
        return false;
    // Walking in descending order makes the following column the previous row, so the same swap
    // works with the step reversed.
    return swapWithPrevious(*this, " DESC", 1);
}

int CImmoassTabSpalte::Delete()
{
    if (!ID)
        return 0;
    // Swaps the column downwards until MoveDown returns false. Deleting position 2 of 4 moves it
    // to 3 and then 4, while the former 3 and 4 become 2 and 3, so the remaining columns stay
    // numbered 1 to 3.
    while (MoveDown())
    {
    }
    return QuickDelete();
}

std::vector<std::string> CImmoassTabSpalte::Titel(int idImmoassTab)
{
    std::vector<std::string> titel;
    MYSQL_RES* res =
        NewQuery("SELECT * FROM %s WHERE IDImmoassTab=%d ORDER BY Reihenfolge", GetFullTableName(), idImmoassTab);
    while (MYSQL_ROW row = FetchRow(res))
    {
        // Each row is read into this object, so its former field values are lost and it ends up
        // holding the last column.
        GetData(row);
        titel.push_back(Spaltentitel);
    }
    FreeResult(res);
    return titel;
}
