/*
 * Runs bulk queries over accounts, booking lines and postings through record objects: NewQuery
 * gives a result, GetData loads one row into the record, and the record's own methods or fields
 * then do the work. The same record is refilled by each row, so its fields must be used before the
 * next fetch. Only the rebuild changes table rows, and it does so inside one transaction.
 */
#include "fibu/FibuBestand.h"

#include "core/Escape.h"
#include "core/InsertFailure.h"
#include "core/Transaktion.h"
#include "family/kvdata/records/Buchungszeile.h"
#include "family/kvdata/windows/Liste.h"
#include "family/kvimmoass/records/Konto.h"

int WriteAlleKontoblaetter(CKonto& konto)
{
    CBuchung buchung;
    std::string kontoTabelle = konto.GetFullTableName();
    int blaetter = 0;
    // The join yields one row per matching posting; GROUP BY K.ID folds them, so an account with
    // three postings gives one sheet, not three.
    if (MYSQL_RES* res = konto.NewQuery("SELECT K.* FROM %s K, %s B WHERE B.Konto=K.Konto GROUP BY K.ID ORDER BY "
                                        "K.KONTO",
                                        kontoTabelle.c_str(), buchung.GetFullTableName()))
    {
        while (MYSQL_ROW row = konto.FetchRow(res))
            if (konto.GetData(row) && konto.WriteHtmlKontobeleg())
                ++blaetter;
        konto.FreeResult(res);
    }
    // Runs even when the query failed, so that the page begun by the caller still gets its end.
    konto.WriteHtmlFooter();
    return blaetter;
}

bool AlleBuchungenNeuVornehmen()
{
    CBuchungszeile zeile;
    CBuchung buchung;
    CTransaktion transaktion(buchung.GetDatabase());
    if (!transaktion.Ok())
        return false;
    // Each step stops the run at its first failure: after a lost connection a further
    // statement would run outside the transaction.
    std::string zeilen = zeile.GetFullTableName();
    // The order matters: lines of amount 0 must be gone before the loop reads the table, and the
    // postings with a parent before new ones are added, or a line would end up with its postings
    // twice.
    bool ok = ExecuteWrite(zeile, Format("DELETE FROM %s WHERE Betrag=0", zeilen.c_str())) &&
              ExecuteWrite(buchung, Format("DELETE FROM %s WHERE IDParent!=0", buchung.GetFullTableName())) &&
              zeile.CorrectPeriode();
    MYSQL_RES* res = ok ? zeile.NewQuery("SELECT * FROM %s ORDER BY ID", zeilen.c_str()) : nullptr;
    ok = ok && res;
    while (ok)
    {
        MYSQL_ROW row = zeile.FetchRow(res);
        if (!row)
            break;
        ok = zeile.GetData(row) && buchung.AddBuchung(zeile, zeile.ID, false) != 0;
    }
    if (res)
        zeile.FreeResult(res);
    ok = ok && transaktion.Commit();
    // The rows are back as they were, or rebuilt for good; nothing is left to undo.
    buchung.ClearUndoList();
    zeile.ClearUndoList();
    return ok;
}

std::vector<CString> KontenNachBezeichnung(const CString& anfang, bool nurBebuchte)
{
    CKonto konto;
    CBuchung buchung;
    std::string kontoTabelle = konto.GetFullTableName();
    // Escaped so that a typed % or _ matches itself. The formats' %% becomes a single %: "Bank"
    // searches LIKE 'Bank%', and an empty beginning matches every name.
    std::string muster = EscapeLike(anfang.str());
    MYSQL_RES* res =
        nurBebuchte ? konto.NewQuery("SELECT K.* FROM %s K LEFT JOIN %s B ON K.Konto=B.Konto OR K.Konto=B.Gegenkonto "
                                     "WHERE Bezeichnung LIKE '%s%%' AND NOT B.ID IS NULL GROUP BY Konto ORDER BY "
                                     "Bezeichnung ",
                                     kontoTabelle.c_str(), buchung.GetFullTableName(), muster.c_str())
                    : konto.NewQuery("SELECT * FROM %s WHERE Bezeichnung LIKE '%s%%' ORDER BY Bezeichnung",
                                     kontoTabelle.c_str(), muster.c_str());
    std::vector<CString> entries;
    if (!res)
        return entries;
    while (MYSQL_ROW row = konto.FetchRow(res))
        if (konto.GetData(row))
            entries.push_back(konto.Konto + " " + konto.Bezeichnung);
    konto.FreeResult(res);
    return entries;
}
