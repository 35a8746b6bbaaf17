/*
 * Ties tables to the open bookkeeping data set and lets writes through only while that set is not
 * closed. The constructor takes the database from GetFibuDatabase, so the pointer must be set
 * before a table is built. Each write override asks MayWrite, which reads the set's registry row
 * through DatenstammRow, and then hands over to CTabelle or returns 0.
 */
#include "core/FibuTabelle.h"
#include "core/Datenstamm.h"
#include "core/Escape.h"
#include "core/Tabelle.h"
#include "platform/afxbase/MessageBox.h"

CDatenstamm DatenstammRow(CFibuTabelle& table)
{
    CDatenstamm row;
    CDatenbank* db = table.GetDatabase();
    // Without both databases there is nothing to look up, and the caller gets a freshly
    // constructed row.
    if (!db || !db->GetMySQL() || !GetDefaultDatabase())
        return row;
    const CString database(db->m_strName.c_str());
    if (row.GetData(database))
        return row;
    // The registry holds the data set's name, which its database name only derives from
    // ("Prüfung 1" opens "Pruefung_1").
    if (MYSQL_RES* res = row.NewQuery("SELECT * FROM %s", row.GetFullTableName()))
    {
        bool found = false;
        // Each fetched record overwrites the fields of row, so leaving the loop at the match keeps
        // the right one. Without a match the last record read would remain, which is why row is
        // blanked below.
        while (MYSQL_ROW r = row.FetchRow(res))
            if (row.CTabelle::GetData(r) && DatenstammDatabaseName(row.DatabaseName) == database)
            {
                found = true;
                break;
            }
        row.FreeResult(res);
        if (!found)
            row.Blank();
    }
    return row;
}

CFibuTabelle::CFibuTabelle()
{
    // Without an open data set the table has no database at all, so nothing reaches the
    // main database's tables of the same name.
    m_bNoDefaultDatabase = true;
    SetDatabase(GetFibuDatabase());
}

// Delegating sets the database first; only the table name is left to fill in.
CFibuTabelle::CFibuTabelle(const CString& table) : CFibuTabelle()
{
    m_strTable = table.str();
}

int CFibuTabelle::IsClosed()
{
    // The registry is read anew on each call, so a set closed in the meantime is noticed.
    return DatenstammRow(*this).Closed ? 1 : 0;
}

CString CFibuTabelle::GetCompany()
{
    return DatenstammRow(*this).CompanyName;
}

CString CFibuTabelle::GetCity()
{
    return DatenstammRow(*this).City;
}

CDatum CFibuTabelle::GetWirtschaftsjahrVon()
{
    return DatenstammRow(*this).WirtschaftsjahrVon;
}

CDatum CFibuTabelle::GetWirtschaftsjahrBis()
{
    return DatenstammRow(*this).WirtschaftsjahrBis;
}

bool CFibuTabelle::MayWrite()
{
    CDatenbank* db = GetDatabase();
    if (!db || !db->GetMySQL())
        return false;
    if (IsClosed())
    {
        AfxMessageBox("Dieser Datenstamm ist geschlossen!", MB_OK | MB_ICONEXCLAMATION);
        return false;
    }
    return true;
}

int CFibuTabelle::Insert()
{
    // The qualified name reaches the base version; a plain Insert() would call this override again
    // without end. The other write overrides follow the same pattern.
    return MayWrite() ? CTabelle::Insert() : 0;
}

int CFibuTabelle::Update(const char* condition)
{
    return MayWrite() ? CTabelle::Update(condition) : 0;
}

int CFibuTabelle::UpdateChanged()
{
    return MayWrite() ? CTabelle::UpdateChanged() : 0;
}

int CFibuTabelle::Delete(const char* condition)
{
    return MayWrite() ? CTabelle::Delete(condition) : 0;
}

unsigned CFibuTabelle::QuickInsert(bool keepID)
{
    return MayWrite() ? CTabelle::QuickInsert(keepID) : 0;
}

int CFibuTabelle::QuickUpdate()
{
    return MayWrite() ? CTabelle::QuickUpdate() : 0;
}

int CFibuTabelle::QuickDelete(const char* condition)
{
    return MayWrite() ? CTabelle::QuickDelete(condition) : 0;
}
