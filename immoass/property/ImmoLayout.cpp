/*
 * Creates, copies and deletes a print layout together with the rows that depend on it. Pages and
 * tables carry the layout's ID and columns their table's ID, so an owner must be inserted before
 * its dependants, and deleting runs the other way round. GetLayout reads through loadFirstRow,
 * which keeps a failed query apart from an empty result, because only the latter may lead to a new
 * layout.
 */
#include "immoass/property/ImmoLayout.h"

#include "core/Escape.h"
#include "core/InsertFailure.h"
#include "immoass/property/RowQueries.h"

namespace
{
// Loads the first row of the query into the record (blank without one). Tells a failed read
// from an empty answer, so no caller takes a broken connection for "no row".
enum class Gelesen
{
    Zeile,
    Keine,
    Fehler
};
Gelesen loadFirstRow(CTabelle& into, const std::string& sql)
{
    CTabelle scratch;
    scratch.SetDatabase(into.GetDatabase());
    MYSQL_RES* res = scratch.Query(sql.c_str());
    if (!res)
    {
        into.Blank();
        return Gelesen::Fehler;
    }
    MYSQL_ROW row = into.FetchRow(res);
    const bool loaded = row && into.GetData(row);
    if (!loaded)
        into.Blank();
    into.FreeResult(res);
    return loaded ? Gelesen::Zeile : Gelesen::Keine;
}
} // namespace

bool immolayout::RowExists(CTabelle& table, unsigned int id)
{
    // ID 0 is answered without a query and leaves the record as it is; any other ID replaces or
    // blanks what the table object had loaded.
    return id && loadFirstRow(table, Format("SELECT * FROM %s WHERE ID=%u", table.GetFullTableName(), id)) ==
                     Gelesen::Zeile;
}

CImmoLayout::CImmoLayout()
{
    m_strTable = "immolayout";
    m_Felder.Add("ID", &ID, 'i', 0, 0, 0);
    m_Felder.Add("IDUser", &IDUser, 'i', 10, 0, 1);
    m_Felder.Add("Name", &Name, 'S', 100, 0, 1);
    m_Felder.Add("Gesamttabelle", &Gesamttabelle, 'i', 1, 0, 1);
    m_Felder.Add("TextGesamttabelle", &TextGesamttabelle, 'S', 0, 0, 0);
}

unsigned int CImmoLayout::GetLayout(unsigned int idUser)
{
    const Gelesen gelesen = loadFirstRow(
        *this, Format("SELECT * FROM %s WHERE IDUser=%u ORDER BY Name LIMIT 1", GetFullTableName(), idUser));
    if (gelesen == Gelesen::Zeile)
        return ID;
    if (gelesen == Gelesen::Fehler)
        return 0; // a failed read is no proof that the user has no layout
    Blank();
    IDUser = idUser;
    Name = kStandardName;
    // The insert gives the layout the ID its pages need; if it fails, no pages are written.
    if (!QuickInsert())
        return 0;
    CImmoPages pages;
    pages.SetDatabase(GetDatabase());
    pages.Init(ID);
    return ID;
}

unsigned int CImmoLayout::Add(unsigned int idUser, unsigned int idLayout)
{
    const unsigned int quelle = idLayout;
    // Seek loads the source into this object, so the overall-table flag and text are already in
    // place and only name and user change before the insert.
    const bool kopie = quelle && Seek(int(quelle));
    if (!kopie)
        Blank();
    Name = kNeuerName;
    IDUser = idUser;
    const unsigned int neu = QuickInsert();
    if (!neu)
        return 0;
    if (!kopie)
    {
        CImmoPages pages;
        pages.SetDatabase(GetDatabase());
        pages.Init(neu);
        CImmoassTab tab;
        tab.SetDatabase(GetDatabase());
        tab.CreateStdTabellen(neu);
        return neu;
    }
    CImmoPages page;
    page.SetDatabase(GetDatabase());
    // The source's keys are read before the first insert. Copying pages 11 and 12 of layout 3 to
    // layout 8 loads each, sets IDLayout to 8 and inserts it as a new row; Reihenfolge is carried
    // along, so the order stays.
    for (unsigned id :
         rowquery::keys(*this, Format("SELECT ID FROM %s WHERE IDLayout=%u ORDER BY Reihenfolge",
                                      page.GetFullTableName(), quelle)))
        if (page.Seek(int(id)))
        {
            page.IDLayout = neu;
            page.QuickInsert();
        }
    CImmoassTab tab;
    tab.SetDatabase(GetDatabase());
    CImmoassTabSpalte spalte;
    spalte.SetDatabase(GetDatabase());
    for (unsigned idTab : rowquery::keys(*this, Format("SELECT ID FROM %s WHERE IDLayout=%u ORDER BY ID",
                                                       tab.GetFullTableName(), quelle)))
    {
        if (!tab.Seek(int(idTab)))
            continue;
        tab.IDLayout = neu;
        const unsigned int neueTabelle = tab.QuickInsert();
        // Without a new table there is no ID for the columns to point to, so they are skipped with
        // it.
        if (!neueTabelle)
            continue;
        // Asks by idTab, the source table's key, since the columns to copy belong to that one; the
        // copies get neueTabelle.
        for (unsigned idSpalte :
             rowquery::keys(*this, Format("SELECT * FROM %s WHERE IDImmoassTab=%u ORDER BY Reihenfolge",
                                          spalte.GetFullTableName(), idTab)))
            if (spalte.Seek(int(idSpalte)))
            {
                spalte.IDImmoassTab = neueTabelle;
                spalte.QuickInsert();
            }
    }
    return neu;
}

void CImmoLayout::DeleteComplete()
{
    if (!ID)
        return;
    CImmoPages pages;
    pages.SetDatabase(GetDatabase());
    // Each step that fails is told and ends the delete, so no row is left without its layout.
    if (!ExecuteWrite(*this, Format("DELETE FROM %s WHERE IDLayout=%u", pages.GetFullTableName(), ID)))
        return;
    // The tables and their columns go with the layout: nothing could reach them afterwards.
    CImmoassTab tab;
    tab.SetDatabase(GetDatabase());
    CImmoassTabSpalte spalte;
    spalte.SetDatabase(GetDatabase());
    const std::string tabName = tab.GetFullTableName();
    // Columns go before tables: they know only their table, and the subquery finds them only while
    // the layout's tables still exist.
    if (!ExecuteWrite(*this, Format("DELETE FROM %s WHERE IDImmoassTab IN (SELECT ID FROM %s WHERE IDLayout=%u)",
                                    spalte.GetFullTableName(), tabName.c_str(), ID)) ||
        !ExecuteWrite(*this, Format("DELETE FROM %s WHERE IDLayout=%u", tabName.c_str(), ID)))
        return;
    // The layout's own row goes last, so a delete that stopped earlier can be started again from
    // it.
    QuickDelete();
}
