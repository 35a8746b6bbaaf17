/*
 * Adds and changes accounts through a CKonto record that the caller has filled, and finds accounts
 * by number. Both writes go through findKonto first, so a number held by another account ends the
 * call with 0 before anything is written. GetRowByKonto sends no statement: it searches a result
 * that was read before.
 */
#include "family/kvimmoass/records/Kontenrahmen.h"

#include "core/Escape.h"

#include <cstring>

namespace
{
// Length alone decides: "8400" and "10000" pass, "840" and "840000" do not.
bool validChartNumber(const CString& konto)
{
    return konto.GetLength() == 4 || konto.GetLength() == 5;
}
} // namespace

unsigned CKontenrahmen::findKonto(const CString& konto)
{
    CKonto probe;
    MYSQL_RES* res = probe.NewQuery("SELECT ID FROM %s WHERE Konto='%s' ORDER BY ID LIMIT 1",
                                    probe.GetFullTableName(), Escape(konto.str()).c_str());
    MYSQL_ROW row = probe.FetchRow(res);
    unsigned id = row && row[0] ? unsigned(std::strtoul(row[0], nullptr, 10)) : 0;
    probe.FreeResult(res);
    return id;
}

int CKontenrahmen::addKonto(CKonto& konto)
{
    if (!validChartNumber(konto.Konto) || findKonto(konto.Konto))
        return 0;
    // The record may still carry the ID of an account loaded earlier; a new account must not go in
    // under it.
    konto.SetID(0);
    konto.Erfassungsdatum.Today();
    konto.LastChange.Today();
    return konto.Insert() ? 1 : 0;
}

int CKontenrahmen::changeKonto(const CString& alt, CKonto& konto)
{
    unsigned id = findKonto(alt);
    if (!id || !validChartNumber(konto.Konto))
        return 0;
    // Finding the account's own ID is no conflict: saving 8400 again as 8400 goes on, while
    // renaming it to a number found under another ID gives 0.
    unsigned taken = findKonto(konto.Konto);
    if (taken && taken != id)
        return 0;
    konto.SetID(id);
    konto.LastChange.Today();
    // Only the columns this desk changed, over what it read: another desk's work on the account
    // stays, and a column it changed meanwhile is told and not written.
    return konto.UpdateChanged();
}

int CKontenrahmen::GetRowByKonto(MYSQL_RES* res, const CString& konto)
{
    if (!res)
        return -1;
    int column = -1;
    unsigned n = mysql_num_fields(res);
    MYSQL_FIELD* fields = mysql_fetch_fields(res);
    for (unsigned i = 0; i < n; ++i)
        if (std::strcmp(fields[i].name, "Konto") == 0)
            column = int(i);
    int found = -1;
    if (column >= 0)
    {
        // Starts at row 0 wherever the list left the cursor, so that r is the row's index in the
        // whole result. Rows without a number are passed over.
        mysql_data_seek(res, 0);
        for (int r = 0; MYSQL_ROW row = mysql_fetch_row(res); ++r)
            if (row[column] && konto == row[column])
            {
                found = r;
                break;
            }
    }
    mysql_data_seek(res, 0);
    return found;
}
