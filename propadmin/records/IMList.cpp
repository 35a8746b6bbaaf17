/*
 * Stores user-defined lists and edits their columns directly in the database. The methods on
 * columns work by the list's ID and a position, so they act on saved rows and not on a copy in
 * memory; number lookups go through zahl and position changes through spalten. Positions run from
 * 0 without gaps, which lets the next free position double as the column count in the range
 * checks. Inserting, moving and deleting therefore shift the neighbours in a fixed order of
 * statements. Footnote marks are derived from the same positions.
 */
#include "propadmin/records/IMList.h"

#include "core/Escape.h"
#include "core/InsertFailure.h"
#include "core/Query.h"
#include "core/Transaktion.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>

CIMListCol::CIMListCol()
{
    m_strTable = "imlistcol";
    m_Felder.Add("ID", &ID, 'i', 0, 0, 0);
    m_Felder.Add("IDIMList", &IDIMList, 'i', 10, 0, 1);
    m_Felder.Add("Pos", &Pos, 'i', 10, 0, 1);
    m_Felder.Add("Name", &Name, 'S', 100, 0, 1);
    m_Felder.Add("Titel", &Titel, 'S', 100, 0, 1);
    m_Felder.Add("Width", &Width, 'i', 10, 0, 0);
    m_Felder.Add("Format", &Format, 'i', 2, 0, 0);
    m_Felder.Add("Align", &Align, 'i', 2, 0, 0);
    m_Felder.Add("Summenbildung", &Summenbildung, 'i', 1, 0, 0);
    m_Felder.Add("Fussnote", &Fussnote, 'S', 0, 0, 0);
    Format = 4;
    Align = -1;
}

void CIMListCol::DeleteOfList(unsigned idList)
{
    // The leading :: is needed because the member Format hides the function of that name inside
    // this class.
    Delete(::Format("IDIMList=%u", idList).c_str());
}

std::string CIMListCol::GetFootnoteNumber(int idList, const std::string& name)
{
    CQuery query(*this);
    Query(::Format("SELECT * FROM %s WHERE IDIMList=%d AND Name='%s'", GetFullTableName(), idList,
                   Escape(name).c_str())
              .c_str());
    if (!query.GetRowData())
    {
        // Clears what an earlier read left in the record, since callers take the footnote text
        // from its fields after this call.
        Blank();
        return std::string();
    }
    if (Fussnote.empty())
        return std::string();
    // The mark is a count over positions: with footnotes at positions 0 and 2 and none at 1, the
    // column at 2 gets "2".
    MYSQL_RES* res =
        NewQuery("SELECT ID FROM %s WHERE IDIMList=%d AND Pos<=%d AND LENGTH(TRIM(Fussnote)) > 0",
                 GetFullTableName(), idList, Pos);
    const unsigned long long n = res ? mysql_num_rows(res) : 0;
    FreeResult(res);
    return ::Format("%d", int(n));
}

// Loads the list's columns once and works out the marks in memory. The result has one entry per
// requested name, in the order of `names`, so callers can match them by index.
std::vector<std::pair<std::string, std::string>> CIMListCol::GetFootnotes(int idList,
                                                                       const std::vector<std::string>& names)
{
    struct Zeile
    {
        std::string name;
        int pos;
        std::string fussnote;
    };
    std::vector<Zeile> zeilen;
    {
        // The inner block ends this query before GetFootnoteNumber may use the same record for its
        // own.
        CQuery query(*this);
        NewQuery("SELECT * FROM %s WHERE IDIMList=%d ORDER BY ID", GetFullTableName(), idList);
        while (query.GetRowData())
            zeilen.push_back({Name, Pos, Fussnote});
    }
    std::vector<std::pair<std::string, std::string>> noten;
    for (const std::string& name : names)
    {
        const auto zeile =
            std::find_if(zeilen.begin(), zeilen.end(), [&](const Zeile& z) { return z.name == name; });
        if (zeile == zeilen.end())
        {
            // Only the server knows which names its collation takes as equal.
            std::string nummer = GetFootnoteNumber(idList, name);
            // Fussnote belongs to the row the call just before has read, so the two lines have to
            // stay in this order.
            noten.emplace_back(nummer, nummer.empty() ? std::string() : Fussnote);
            continue;
        }
        if (zeile->fussnote.empty())
        {
            noten.emplace_back();
            continue;
        }
        // A footnote of blanks only counts for nobody, as TRIM makes it empty.
        const auto zaehlt = [&](const Zeile& z) {
            return z.pos <= zeile->pos && z.fussnote.find_first_not_of(' ') != std::string::npos;
        };
        noten.emplace_back(::Format("%d", int(std::count_if(zeilen.begin(), zeilen.end(), zaehlt))),
                           zeile->fussnote);
    }
    return noten;
}

CIMList::CIMList()
{
    m_strTable = "imlist";
    m_Felder.Add("ID", &ID, 'i', 0, 0, 0);
    m_Felder.Add("Titel", &Titel, 'S', 100, 0, 1);
    m_Felder.Add("Obertext", &Obertext, 'S', 0, 0, 0);
    m_Felder.Add("Untertext", &Untertext, 'S', 0, 0, 0);
    m_Felder.Add("ObjekteZusammenfassen", &ObjekteZusammenfassen, 'i', 1, 0, 0);
}

// Gives 0 for a refused statement, for no row and for a NULL such as SUM over no rows. Callers
// cannot tell these from a real 0.
int CIMList::zahl(const std::string& sql)
{
    CIMListCol spalten;
    spalten.SetDatabase(GetDatabase());
    MYSQL_RES* res = spalten.Query(sql.c_str());
    MYSQL_ROW row = res ? mysql_fetch_row(res) : nullptr;
    const int n = row && row[0] ? int(std::strtod(row[0], nullptr)) : 0;
    spalten.FreeResult(res);
    return n;
}

// The format has to take the table name, the position and the list's ID in exactly this order,
// which is why the templates end with the IDIMList condition.
bool CIMList::spalten(const char* format, int pos)
{
    CIMListCol spalten;
    spalten.SetDatabase(GetDatabase());
    return ExecuteWrite(spalten, Format(format, spalten.GetFullTableName(), pos, int(ID))) != 0;
}

std::string CIMList::ListeSql()
{
    return Format("SELECT * FROM %s ORDER BY Titel", GetFullTableName());
}

// Positions 0, 1 and 2 give 3. A list without columns forms no group and so yields 0, its first
// position.
int CIMList::GetNextPos()
{
    CIMListCol c;
    c.SetDatabase(GetDatabase());
    return zahl(Format("SELECT MAX(Pos) + 1 AS NewPos FROM %s WHERE IDIMList=%d GROUP BY IDIMList",
                       c.GetFullTableName(), int(ID)));
}

float CIMList::GetTotalWidth()
{
    CIMListCol c;
    c.SetDatabase(GetDatabase());
    return float(
        zahl(Format("SELECT SUM(Width) AS Total FROM %s WHERE IDIMList=%d", c.GetFullTableName(), int(ID))));
}

// Gives the left edge of a column in width units: widths 100, 100 and 120 give 200 for position 2,
// and 0 for position 0.
int CIMList::GetWidthBefore(int pos)
{
    CIMListCol c;
    c.SetDatabase(GetDatabase());
    return zahl(Format("SELECT SUM(Width) AS Total FROM %s WHERE IDIMList=%d AND Pos<%d",
                       c.GetFullTableName(), int(ID), pos));
}

bool CIMList::ColumnExists(const std::string& name)
{
    return GetColumnID(name) != 0;
}

// The server compares the name by its collation, so names it takes as equal find the same column.
// 0 stands for no such column.
int CIMList::GetColumnID(const std::string& name)
{
    CIMListCol c;
    c.SetDatabase(GetDatabase());
    return zahl(Format("SELECT ID FROM %s WHERE IDIMList=%d AND Name='%s'", c.GetFullTableName(), int(ID),
                       Escape(name).c_str()));
}

int CIMList::GetColumnIDAt(int pos)
{
    if (pos < 0)
        return 0;
    CIMListCol c;
    c.SetDatabase(GetDatabase());
    return zahl(Format("SELECT ID FROM %s WHERE IDIMList=%d AND Pos=%d", c.GetFullTableName(), int(ID), pos));
}

int CIMList::AddColumn(const CIMSpalte& spalte, int& pos)
{
    // A definition never written has no row the column could belong to.
    if (!ID)
        return 0;
    bool geloescht = false;
    int neu = -1;
    // The definition's row is locked while its columns shift and the new one goes in: a
    // definition another desk deleted gets no columns of no list, and one deleted meanwhile
    // waits for them.
    const bool ok = AlsEinheit(GetDatabase(), [&](CTransaktion&) {
        // Set back inside the body, so the outcome stays right even if the body were run more than
        // once.
        neu = -1;
        const int da = CountRows(Format("SELECT COUNT(*) FROM %s WHERE ID=%u FOR UPDATE", GetFullTableName(), ID));
        geloescht = da == 0;
        // Any count other than 1 stops the work, but only 0 is reported as a deleted list.
        if (da != 1)
            return false;
        const int n = GetNextPos();
        // A position past the last column is no error: nothing is written, `neu` stays -1 and the
        // method returns 0.
        if (pos >= n)
            return true;
        int an = n;
        if (pos >= 0)
        {
            // Makes room before the insert. With four columns and pos = 1, positions 2 and 3
            // become 3 and 4, and the new column gets 2.
            if (!spalten("UPDATE %s SET Pos=Pos+1 WHERE POS>%d AND IDIMList=%d", pos))
                return false;
            an = pos + 1;
        }
        CIMListCol c;
        c.SetDatabase(GetDatabase());
        c.IDIMList = int(ID);
        c.Pos = an;
        c.Name = spalte.Name;
        c.Titel = spalte.Name;
        c.Width = spalte.Width;
        c.Format = spalte.Format;
        c.Align = spalte.Align;
        c.Summenbildung = spalte.Summenbildung;
        if (!c.QuickInsert(false))
            return false;
        neu = an;
        return true;
    });
    if (geloescht)
    {
        TellRowDeleted();
        return 0;
    }
    if (!ok || neu < 0)
        return 0;
    // The caller's position changes only after success; on the earlier returns it keeps its value.
    pos = neu;
    return spalte.Width;
}

void CIMList::MoveUp(int pos)
{
    if (pos <= 0 || pos >= GetNextPos())
        return;
    // Position 999 is a parking place that must be free. For pos = 2 the steps are 2 to 999, 1 to
    // 2, 999 to 1; without parking, both columns would sit at 2 and could no longer be told apart.
    spalten("UPDATE %s SET Pos=999 WHERE POS=%d AND IDIMList=%d", pos);
    spalten("UPDATE %s SET Pos=Pos+1 WHERE POS=%d-1 AND IDIMList=%d", pos);
    spalten("UPDATE %s SET Pos=%d-1 WHERE POS=999 AND IDIMList=%d", pos);
}

void CIMList::MoveDown(int pos)
{
    // The last column has no neighbour to swap with: with four columns, pos = 3 returns here.
    if (pos < 0 || pos >= GetNextPos() - 1)
        return;
    spalten("UPDATE %s SET Pos=999 WHERE POS=%d AND IDIMList=%d", pos);
    spalten("UPDATE %s SET Pos=Pos-1 WHERE POS=%d+1 AND IDIMList=%d", pos);
    spalten("UPDATE %s SET Pos=%d+1 WHERE POS=999 AND IDIMList=%d", pos);
}

void CIMList::DeleteColumn(int pos)
{
    if (pos < 0 || pos >= GetNextPos())
        return;
    // The row goes first and the gap is closed after. In reverse order the next column would move
    // onto this position and be deleted with it.
    spalten("DELETE FROM %s WHERE POS=%d AND IDIMList=%d", pos);
    spalten("UPDATE %s SET Pos=Pos-1 WHERE POS>%d AND IDIMList=%d", pos);
}

std::string CIMList::MakeCopyTitle()
{
    std::string basis;
    for (char ch : Titel)
        if (!std::isdigit(static_cast<unsigned char>(ch)))
            basis += ch;
    CIMList listen;
    listen.SetDatabase(GetDatabase());
    MYSQL_RES* res = listen.NewQuery("SELECT * FROM %s WHERE LEFT(Titel, %d)='%s' ORDER BY Titel DESC",
                                     listen.GetFullTableName(), int(basis.size()), Escape(basis).c_str());
    const unsigned long long n = res ? mysql_num_rows(res) : 0;
    listen.FreeResult(res);
    // A single list "Liste" gives "Liste1" for its first copy and, with both stored, "Liste2" for
    // the next.
    return basis + Format("%d", int(n));
}

// Title and texts come from this record's fields, the columns from the saved rows. The grouping of
// objects is switched off in the copy.
int CIMList::CopyList()
{
    CIMList kopie;
    kopie.SetDatabase(GetDatabase());
    kopie.Titel = MakeCopyTitle();
    kopie.Obertext = Obertext;
    kopie.Untertext = Untertext;
    kopie.ObjekteZusammenfassen = 0;
    // The new list is inserted first because its ID is the key its columns need; without one no
    // columns are copied.
    const int neu = int(kopie.QuickInsert(false));
    if (!neu)
        return 0;
    CIMListCol spalten;
    spalten.SetDatabase(GetDatabase());
    std::vector<CIMListCol> zeilen;
    {
        // `spalten` is overwritten with every row read, so the rows are copied out first and
        // inserted once this query has ended. Their Pos is kept, and with it the column order.
        CQuery query(spalten);
        spalten.NewQuery("SELECT * FROM %s WHERE IDIMList=%d ORDER BY ID", spalten.GetFullTableName(),
                         int(ID));
        while (query.GetRowData())
            zeilen.push_back(spalten);
    }
    for (CIMListCol& c : zeilen)
    {
        c.IDIMList = neu;
        c.QuickInsert(false);
    }
    return neu;
}
