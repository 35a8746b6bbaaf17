/*
 * Sets up a data set: creates its database, fills its chart of accounts from a file or another
 * data set, and books the other set's balances as opening postings. Zieldatenbank points records
 * at the named database over the default database's connection. The database has to exist before
 * the functions that bind records to its tables can work. The three that fill tables write inside
 * a CTransaktion on that database and return before Commit on a failure, which takes back what
 * they wrote.
 */
#include "fibu/records/DatenstammAnlegen.h"

#include "core/Escape.h"
#include "core/InsertBatch.h"
#include "core/InsertFailure.h"
#include "core/Money.h"
#include "core/Transaktion.h"
#include "family/kvdata/records/Buchungszeile.h"
#include "family/kvdata/records/Vortraege.h"
#include "family/kvimmoass/records/Konto.h"

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <vector>

namespace
{
// The tables of the named data set, on the program's connection.
class Zieldatenbank
{
  public:
    explicit Zieldatenbank(const CString& database)
    {
        m_Db.m_strName = database.str();
        CDatenbank* main = GetDefaultDatabase();
        m_Db.SetMySql(main ? main->GetMySQL() : nullptr);
    }
    // The record gets a pointer to m_Db, so this object must outlive its use. The functions below
    // declare it before their records, which are therefore destroyed first.
    template <typename T> T& bind(T& table)
    {
        table.SetDatabase(&m_Db);
        table.Exists(1);
        return table;
    }
    CDatenbank& db() { return m_Db; }

  private:
    CDatenbank m_Db;
};
} // namespace

bool DatenbankAnlegen(const CString& database)
{
    CDatenbank* main = GetDefaultDatabase();
    MYSQL* connection = main ? main->GetMySQL() : nullptr;
    // IF NOT EXISTS lets a repeated call succeed; a database that is already there keeps its own
    // character set.
    const std::string sql = "CREATE DATABASE IF NOT EXISTS `" + database.str() + "` CHARACTER SET utf8mb4";
    return connection && mysql_query(connection, sql.c_str()) == 0;
}

bool StandardKontenrahmenMoeglich(const CString& database, const std::string& datei)
{
    Zieldatenbank ziel(database);
    CKonto konto;
    ziel.bind(konto);
    const std::string tabelle = konto.GetFullTableName();
    if (tabelle.empty() || konto.CountRows("SELECT COUNT(*) FROM " + tabelle) != 0)
        return false;
    return std::ifstream(datei).good();
}

KontenrahmenErgebnis StandardKontenrahmenUebernehmen(const CString& database, const std::string& datei)
{
    Zieldatenbank ziel(database);
    CKonto konto;
    ziel.bind(konto);
    std::ifstream in(datei);
    if (!in || !konto.MayWrite())
        return KontenrahmenErgebnis::abgebrochen;
    CTransaktion transaktion(&ziel.db());
    // The accounts go in one statement.
    CInsertBatch konten(konto);
    std::string zeile;
    std::getline(in, zeile); // the column titles
    while (std::getline(in, zeile))
    {
        // The split knows no quoting, and an empty field between two semicolons stays as an empty
        // string. '1000;Kasse;0' gives three fields, so key and percentage become 0 and the
        // automatic key empty; '1000;Kasse' gives two and is passed over, as is a blank line.
        std::vector<std::string> feld;
        std::stringstream s(zeile);
        for (std::string f; std::getline(s, f, ';');)
            feld.push_back(f);
        if (feld.size() < 3)
            continue;
        konto.Blank();
        konto.Konto = feld[0].c_str();
        konto.Bezeichnung = feld[1].c_str();
        konto.Art = std::atoi(feld[2].c_str());
        konto.Schluessel = feld.size() > 3 ? std::atoi(feld[3].c_str()) : 0;
        konto.Prozent = feld.size() > 4 ? std::atof(feld[4].c_str()) : 0;
        // The automatic key: a revenue or expense account books its VAT by itself.
        konto.ASchluessel = feld.size() > 5 ? feld[5] : std::string();
        konto.Erfassungsdatum.Today();
        konto.LastChange.Today();
        if (!konten.Add())
            return KontenrahmenErgebnis::abgebrochen;
    }
    // A file with nothing but titles leaves the batch empty; there is nothing to send then, and
    // committing the empty transaction counts as success.
    if (konten.Count() && !konten.Send())
        return KontenrahmenErgebnis::abgebrochen;
    return transaktion.Commit() ? KontenrahmenErgebnis::uebernommen : KontenrahmenErgebnis::nichtGespeichert;
}

KopierErgebnis KontenrahmenKopieren(const CString& database, const CString& quelle)
{
    Zieldatenbank ziel(database);
    CKonto konto;
    ziel.bind(konto);
    const std::string tabelle = konto.GetFullTableName();
    if (tabelle.empty())
        return KopierErgebnis::kopiert;
    // Opened before the count, because the lock taken by FOR UPDATE lasts only as long as its
    // transaction.
    CTransaktion transaktion(&ziel.db());
    // Locks the target chart for the check, so no account slips in between.
    if (int voll = konto.CountRows("SELECT COUNT(*) FROM " + tabelle + " FOR UPDATE"); voll != 0)
        // A failed count was a lost connection.
        return voll > 0 ? KopierErgebnis::bereitsKonten : KopierErgebnis::fehlgeschlagen;
    // SELECT * fills the columns by position, so both konto tables need the same columns in the
    // same order. A source chart without accounts copies nothing and still succeeds.
    const bool ok = ExecuteWrite(konto, Format("INSERT INTO %s SELECT * FROM `%s`.`konto`", tabelle.c_str(),
                                               quelle.str().c_str())) &&
                    transaktion.Commit();
    return ok ? KopierErgebnis::kopiert : KopierErgebnis::fehlgeschlagen;
}

EBErgebnis EBWerteBuchen(const CString& database, const CString& quelle, const EBVorgaben& vorgaben)
{
    Zieldatenbank ziel(database);
    CBuchung buchung;
    CBuchungszeile zeile;
    ziel.bind(buchung);
    ziel.bind(zeile);
    // A closed data set takes no postings, whatever is tried again.
    if (buchung.IsClosed())
        return EBErgebnis::geschlossen;
    struct Pass
    {
        const char* arten;
        CString gegenkonto;
    } passes[] = {{"K.Art=0 OR K.Art=1", vorgaben.sachkonten},
                  {"K.Art=11", vorgaben.kreditoren},
                  {"K.Art=10", vorgaben.debitoren}};
    const std::string q = quelle.str();
    // All opening postings or none: a posting that fails rolls back those before it.
    CTransaktion transaktion(&ziel.db());
    // The balances of all three passes are collected before the first posting is written, so no
    // opening line can enter the sums it comes from.
    std::vector<Vortrag> vortraege;
    for (const Pass& pass : passes)
    {
        // The parentheses around the kinds matter: AND binds tighter than OR, so without them
        // accounts of kind 0 would be joined to every posting. Credits count as negative, so
        // debits of 1000 and credits of 300 give a Saldo of 700.
        MYSQL_RES* res =
            buchung.NewQuery("SELECT B.Konto, SUM(IF(B.SollHaben, -B.Betrag, B.Betrag)) AS Saldo FROM "
                             "`%s`.`buchung` B, `%s`.`konto` K WHERE (%s) AND B.Konto=K.Konto GROUP BY "
                             "B.Konto ORDER BY B.Konto",
                             q.c_str(), q.c_str(), pass.arten);
        if (!res)
            return EBErgebnis::fehlgeschlagen;
        while (MYSQL_ROW row = buchung.FetchRow(res))
        {
            // Rounded before the test for zero, or a leftover far below a cent would carry forward
            // a balanced account. The amount is stored without its sign and the side apart: 700
            // becomes 700 with 1, -250 becomes 250 with 0.
            double saldo = CMoney::RoundCents(buchung.GetDoubleField(row, "Saldo"));
            if (saldo != 0)
                vortraege.push_back({buchung.GetField(row, "Konto").c_str(), pass.gegenkonto,
                                     std::fabs(saldo), saldo > 0 ? 1 : 0});
        }
        buchung.FreeResult(res);
    }
    zeile.Blank();
    zeile.Datum = vorgaben.datum;
    zeile.Text = vorgaben.text;
    zeile.Periode = 1;
    CBuchung posten;
    ziel.bind(posten);
    // A posting the bookkeeping refuses (no usable counter account typed) is left out, as it
    // always was; a failed write, or a tax key without its tax account, takes back all of them.
    const VortraegeErgebnis ergebnis = VortraegeBuchen(posten, zeile, vortraege);
    if (ergebnis.abgelehnt || ergebnis.ausgelassen)
        return EBErgebnis::fehlgeschlagen;
    return transaktion.Commit() ? EBErgebnis::gebucht : EBErgebnis::fehlgeschlagen;
}
