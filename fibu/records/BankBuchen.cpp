/*
 * Builds and runs the SQL that ties bank statement lines to booking lines and their postings. A
 * booking line names its statement line in IDBankkonto, and a posting names its booking line in
 * IDParent; the lookups and joins follow these two links. Amounts are stored unsigned in
 * direction, and SollHaben decides the sign: set means minus. BankzeileBuchen is the one function
 * here that writes, and it does so inside a transaction.
 */
#include "fibu/records/BankBuchen.h"

#include "core/Escape.h"
#include "core/InsertFailure.h"
#include "core/Transaktion.h"
#include "family/kvdata/records/Buchung.h"
#include "family/kvdata/records/Buchungszeile.h"
#include "family/kvimmoass/records/Bankverbindung.h"
#include "family/kvimmoass/records/Konto.h"

#include <cstdlib>

namespace
{
// The first ID a statement finds; 0 for none.
unsigned firstID(CTabelle& table, const std::string& sql)
{
    MYSQL_RES* res = table.Query(sql.c_str());
    MYSQL_ROW row = table.FetchRow(res);
    // No row and a NULL both give 0. Further rows are ignored, so the caller's ORDER BY decides
    // which ID is returned.
    const unsigned id = row && row[0] ? unsigned(std::strtoul(row[0], nullptr, 10)) : 0;
    table.FreeResult(res);
    return id;
}
} // namespace

double GebuchterSaldo(const std::string& konto, const CDatum& bis)
{
    CBuchung buchung;
    double saldo = 0;
    // A posting of 100 without SollHaben and one of 30 with it give 70.
    MYSQL_RES* res =
        buchung.Query(Format("SELECT SUM(IF(SollHaben,-Betrag,Betrag)) FROM %s WHERE Konto='%s' AND "
                             "Datum<=%ld",
                             buchung.GetFullTableName(), Escape(konto).c_str(), bis.Long())
                          .c_str());
    // SUM over no postings still returns one row, holding NULL, which leaves the balance at 0.
    if (MYSQL_ROW row = buchung.FetchRow(res))
        saldo = row[0] ? std::strtod(row[0], nullptr) : 0;
    buchung.FreeResult(res);
    return saldo;
}

unsigned BuchungszeileDerBankzeile(unsigned idBankkonto)
{
    CBuchungszeile zeilen;
    return firstID(zeilen, Format("SELECT ID FROM %s WHERE IDBankkonto=%u ORDER BY ID",
                                  zeilen.GetFullTableName(), idBankkonto));
}

unsigned ErsteBuchungAb(const std::string& konto, const CDatum& ab)
{
    CBuchung buchung;
    // Sorted by date and then ID as in BankBuchungenAbfrage, so this is the first row of that list
    // from the day on.
    return firstID(buchung,
                   Format("SELECT ID FROM %s WHERE Konto='%s' AND Datum>=%ld ORDER BY Datum, ID LIMIT 1",
                          buchung.GetFullTableName(), Escape(konto).c_str(), ab.Long()));
}

bool BankzeileBuchen(CBuchungszeile& neu, unsigned ersetzt)
{
    // The transaction must be open before the insert, so that the new line, its postings and both
    // deletions share one Commit.
    CTransaktion t(neu.GetDatabase());
    const unsigned id = neu.QuickInsert(false);
    CBuchung buchung;
    bool ok = id && buchung.AddBuchung(neu, id, false) != 0;
    // The new line's own ID is excluded, or the deletion would remove what was just booked.
    if (ok && ersetzt && ersetzt != id)
    {
        CBuchungszeile alt;
        // The postings go first, then their line; if the first deletion fails, the second is not
        // tried and nothing is committed.
        ok = ExecuteWrite(alt,
                          Format("DELETE FROM %s WHERE IDParent=%u", buchung.GetFullTableName(), ersetzt)) &&
             ExecuteWrite(alt, Format("DELETE FROM %s WHERE ID=%u", alt.GetFullTableName(), ersetzt));
    }
    return ok && t.Commit();
}

std::string BankBuchungenAbfrage(const std::string& konto, bool mitStand, const std::string& bankTabelle)
{
    // The server sums the signed amounts in the order of the result (date, then ID): the
    // balance after each posting, counted from the account's first one.
    const std::string stand =
        mitStand ? "SUM(IF(B.SollHaben,-B.Betrag,B.Betrag)) OVER (ORDER BY B.Datum, B.ID) AS Stand, " : "";
    CBuchung buchungen;
    CBuchungszeile zeilen;
    CKonto konten;
    // The left joins keep postings that have no booking line, statement line or named counter
    // account. With Stand, amounts of 100, -30 and 50 show 100, 70 and 120; the ID in the sort
    // gives postings of one day a fixed order.
    return Format(
        "SELECT B.*, IF(B.SollHaben,-B.Betrag,B.Betrag) AS VBetrag, IF(B.SollHaben,0.00,B.Betrag) AS "
        "Soll, IF(B.SollHaben,B.Betrag,0.00) AS Haben, %sK.Bezeichnung, BK.ID AS IDbank, BK.Saldo FROM %s "
        "B LEFT JOIN %s Z ON Z.ID=B.IDParent LEFT JOIN %s BK ON BK.ID=Z.IDBankkonto LEFT JOIN %s K ON "
        "K.Konto=B.Gegenkonto WHERE B.Konto='%s' ORDER BY B.Datum, B.ID",
        stand.c_str(), buchungen.GetFullTableName(), zeilen.GetFullTableName(), bankTabelle.c_str(),
        konten.GetFullTableName(), Escape(konto).c_str());
}

unsigned BuchungDerZeile(const std::string& konto, int idParent)
{
    CBuchung buchung;
    return firstID(buchung, Format("SELECT ID FROM %s WHERE Konto='%s' AND IDParent=%d ",
                                   buchung.GetFullTableName(), Escape(konto).c_str(), idParent));
}

std::string BankzeilenAbfrage(const std::string& bankTabelle, const std::string& fibukonto, const CDatum& von,
                              const CDatum& bis, const std::string& sortierung, bool absteigend)
{
    // A date whose Long() is 0 sets no limit on its side; both given days are included.
    std::string datum;
    if (von.Long())
        datum += Format(" AND BK.Datum>=%ld", von.Long());
    if (bis.Long())
        datum += Format(" AND BK.Datum<=%ld", bis.Long());
    CBuchungszeile zeilen;
    // Grouping by BK.ID shows a statement line once even if several booking lines refer to it, and
    // an unbooked one has NULL as IDBuchung. The table and sort column go in as they stand, so
    // callers must pass valid names.
    return Format("SELECT BK.*, Z.ID AS IDBuchung FROM %s BK LEFT JOIN %s Z ON BK.ID=Z.IDBankkonto WHERE "
                  "Fibukonto='%s'%s GROUP BY BK.ID ORDER BY %s %s",
                  bankTabelle.c_str(), zeilen.GetFullTableName(), Escape(fibukonto).c_str(), datum.c_str(),
                  sortierung.c_str(), absteigend ? "DESC" : "ASC");
}

std::vector<std::string> BankFibukonten()
{
    std::vector<std::string> konten;
    CBankverbindung verbindung;
    // The length test drops empty and NULL accounts alike.
    MYSQL_RES* res = verbindung.NewQuery(
        "SELECT Fibukonto FROM %s WHERE LENGTH(Fibukonto)!=0 GROUP BY Fibukonto ORDER BY Fibukonto",
        verbindung.GetFullTableName());
    while (MYSQL_ROW row = verbindung.FetchRow(res))
        if (row[0])
            konten.emplace_back(row[0]);
    verbindung.FreeResult(res);
    return konten;
}
