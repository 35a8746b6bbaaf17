// The statements that read the big tables use a key on the big firm's data set: none reads a
// big table row by row without one or sorts it whole. A screen that reads a big table adds
// its statement to the list below.
#include "BigFirmDbTest.h"

#include "core/Escape.h"
#include "fibu/KontoauszugDaten.h"
#include "fibu/SummenSaldenListe.h"
#include "lists/ListeAdresse.h"
#include "family/kvdata/records/ListeQuery.h"
#include "family/kvdata/records/Buchung.h"
#include "family/kvimmoass/records/Konto.h"
#include "family/kvimmoass/records/KontoSummen.h"
#include "propadmin/records/IMListAbfrage.h"
#include "telemarketing/PoolAbfrage.h"
#include "things/catalogue/ThingSearch.h"

#include <gtest/gtest.h>

#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace
{
struct Statement
{
    std::string name;
    std::string sql;
    // Big tables whose plan must not hang on the server's statistics, with the key each is read
    // through: right after a bulk load the estimates can make a poor key look cheap.
    std::map<std::string, std::string> keys = {};
    // Big tables the statement needs every row of, so that reading them whole is its best plan.
    std::set<std::string> wholeTables = {};
    // Big tables read from the key alone, without fetching a row: the statement reads many.
    std::set<std::string> keyOnly = {};
};

// The statements under test, built by the code that runs them.
std::vector<Statement> statementsOnBigTables(CIMListAbfrage& unitList)
{
    std::vector<Statement> list;
    const std::vector<std::string> stand = unitList.StandStatements(20250601);
    list.push_back({"unit list: latest rent start per unit", stand[2], {{"immieten", "Einheit_Garage_Ab"}}});
    list.push_back({"unit list: rent at the key date", stand[5], {{"immieten", "Einheit_Garage_Ab"}}});
    list.push_back({"unit list: reservations at the key date", stand[8]});

    CBuchung buchung;
    CKonto konto;
    KontoauszugAuswahl bank;
    bank.konto = "1200";
    KontoauszugAuswahl periode = bank;
    periode.nurPeriode = true;
    periode.von = 3;
    periode.bis = 5;
    const std::map<std::string, std::string> kontoKey = {{"buchung", "Konto_Datum_Betrag"}};
    for (const auto& [name, auswahl] : {std::pair{"", bank}, std::pair{" of some periods", periode}})
    {
        const std::string of = std::string(name);
        list.push_back({"account statement" + of,
                        KontoauszugListQuery(auswahl, buchung.GetFullTableName(), konto.GetFullTableName()),
                        kontoKey});
        list.push_back({"account statement's sums" + of, KontoauszugSummenQuery(auswahl, buchung.GetFullTableName()),
                        kontoKey, {}, {"buchung"}});
        list.push_back({"account statement's balance before a page" + of,
                        KontoauszugStandVorQuery(auswahl, buchung.GetFullTableName(), "2021-06-30", 500000),
                        kontoKey, {}, {"buchung"}});
        list.push_back({"account statement's page of balances" + of,
                        KontoauszugBetraegeQuery(auswahl, buchung.GetFullTableName(), "2021-06-30", 500000, 200),
                        kontoKey});
        list.push_back({"account statement printed" + of,
                        KontoauszugHtmlQuery(auswahl, buchung.GetFullTableName(), konto.GetFullTableName()),
                        kontoKey});
    }
    list.push_back({"balance of an account",
                    KontoSummeQuery(kKontoSaldoBetrag, buchung.GetFullTableName(), "1200", 0, 0, false), kontoKey,
                    {}, {"buchung"}});
    list.push_back({"balance of an account in some periods without opening balances",
                    KontoSummeQuery(kKontoSaldoBetrag, buchung.GetFullTableName(), "1200", 3, 5, true), kontoKey});
    // The VAT return sums each tax account of the quarter through the balance.
    list.push_back({"VAT return: a tax account's quarter",
                    KontoSummeQuery(kKontoSaldoBetrag, buchung.GetFullTableName(), "1780", 1, 3, false), kontoKey,
                    {}, {"buchung"}});
    list.push_back({"trial balance of a month", SummenSaldenQuery(20240301, 20240331)});
    list.push_back({"trial balance of ten years", SummenSaldenQuery(20160101, 20251231), {}, {"buchung"}});

    // A list shows its first screen through the first page of its statement.
    const int screen = 50;
    CListeAdresse adressen;
    list.push_back({"address list's first screen", CListeQuery(adressen.Abfrage()).Page(0, screen)});
    adressen.SetSuchbegriff("FIRMA4711");
    list.push_back({"address search's first screen", CListeQuery(adressen.Abfrage()).Page(0, screen)});

    const std::string oldList = CThingWordList("OldList").GetFullTableName();
    const std::string newList = CThingWordList("NewList").GetFullTableName();
    list.push_back({"catalogue search: the first word", things::WordSearchStepQuery("wort471", "", oldList),
                    {{"thingswords", "IDWord"}}});
    list.push_back({"catalogue search: a later word", things::WordSearchStepQuery("wort12", oldList, newList),
                    {{"thingswords", "IDThing"}}});
    list.push_back({"catalogue search's first screen", CListeQuery(things::SearchListQuery("T.No", "")).Page(0, screen)});

    // The prospect pool by name: the persons' key gives the order, each prospect is found by its
    // person, and its internal cancellations are counted from the appointments' key alone.
    PoolAuswahl pool;
    pool.sperrtage = 90;
    pool.heute = CDatum(20250601L);
    pool.order = "P.Name, P.Vorname";
    const std::map<std::string, std::string> poolKeys = {
        {"personen", "Name_Vorname"}, {"potentiellerkunde", "IDPerson"}, {"tltermin", "Person_Ergebnis"}};
    list.push_back({"prospect pool's first screen", CListeQuery(PoolQuery(pool)).Page(0, screen), poolKeys, {},
                    {"tltermin"}});
    pool.freie = pool.zugewiesene = false;
    pool.nurKunden = true;
    list.push_back({"prospect pool's first screen of free customers", CListeQuery(PoolQuery(pool)).Page(0, screen),
                    poolKeys, {}, {"tltermin"}});
    // Its appointments, newest first.
    PoolAuswahl termine;
    termine.modus = 1;
    termine.sperrtage = 90;
    termine.heute = CDatum(20250601L);
    list.push_back({"prospect pool's appointments' first screen", CListeQuery(PoolQuery(termine)).Page(0, screen),
                    {{"tltermin", "Datum_Zeit"}, {"potentiellerkunde", "IDPerson"}}});
    return list;
}

// Tables whose rows grow with the firm's years and customers.
const std::set<std::string> kBigTables = {"adressen",       "personen",  "personadresszuordnung",
                                          "telefonnummer",  "buchung",   "buchungszeile",
                                          "immieten",       "things",    "thingswords",
                                          "potentiellerkunde", "tltermin"};

// The table behind each alias (or name) of a statement's FROM and JOIN clauses.
std::map<std::string, std::string> tablesByAlias(const std::string& sql)
{
    static const std::regex source(R"((?:FROM|JOIN)\s+((?:`[^`]+`\.)?`?(\w+)`?)(?:\s+(?:AS\s+)?(\w+))?)",
                                   std::regex::icase);
    static const std::set<std::string> keywords = {"WHERE", "ON", "LEFT", "RIGHT", "INNER", "JOIN", "GROUP",
                                                   "ORDER", "LIMIT", "STRAIGHT_JOIN", "FORCE", "USE", "SET"};
    std::map<std::string, std::string> tables;
    for (std::sregex_iterator it(sql.begin(), sql.end(), source), end; it != end; ++it)
    {
        const std::string table = (*it)[2];
        std::string alias = (*it)[3];
        std::string upper = alias;
        for (char& c : upper)
            c = char(std::toupper(static_cast<unsigned char>(c)));
        if (alias.empty() || keywords.count(upper))
            alias = table;
        tables[alias] = table;
    }
    return tables;
}

// The faults of the statement's plan, one line each; empty when every big table is read
// through a key and none is sorted whole.
std::string planFaults(MYSQL* conn, const Statement& s)
{
    const std::string sql = UnmarkEscaped(s.sql);
    const std::string explain = "EXPLAIN " + sql;
    if (mysql_real_query(conn, explain.data(), explain.size()) != 0)
        return s.name + ": " + mysql_error(conn) + "\n";
    MYSQL_RES* res = mysql_store_result(conn);
    if (!res)
        return s.name + ": no plan\n";
    const std::map<std::string, std::string> tables = tablesByAlias(sql);
    std::string faults;
    // Columns of EXPLAIN: id, select_type, table, type, possible_keys, key, key_len, ref, rows, Extra.
    while (MYSQL_ROW row = mysql_fetch_row(res))
    {
        const std::string alias = row[2] ? row[2] : "";
        const auto found = tables.find(alias);
        if (found == tables.end() || !kBigTables.count(found->second))
            continue;
        const std::string rows = row[8] ? row[8] : "?";
        const std::string extra = row[9] ? row[9] : "";
        const std::string key = row[5] ? row[5] : "";
        if (key.empty() && !s.wholeTables.count(found->second))
            faults += s.name + ": reads " + found->second + " without a key (" + rows + " rows)\n";
        const auto wanted = s.keys.find(found->second);
        if (wanted != s.keys.end() && key != wanted->second)
            faults += s.name + ": reads " + found->second + " through " + (key.empty() ? "no key" : key) +
                      ", not " + wanted->second + "\n";
        if (s.keyOnly.count(found->second) && ("; " + extra + ";").find("; Using index;") == std::string::npos)
            faults += s.name + ": fetches the rows of " + found->second + " (" + rows + " rows)\n";
        if (extra.find("Using filesort") != std::string::npos)
            faults += s.name + ": sorts " + found->second + " whole (" + rows + " rows)\n";
    }
    mysql_free_result(res);
    return faults;
}
} // namespace

using BigTablePlan = BigFirmDbTest;

TEST_F(BigTablePlan, EveryStatementReadsTheBigTablesThroughAKey)
{
    CIMListAbfrage unitList;
    unitList.SetDatabase(&db());
    // The state tables are the connection's own: the reload makes them, the plans read them.
    unitList.StandLaden(20250601);
    // So are the catalogue search's lists: a search makes them.
    CThingsWordSearch search;
    ASSERT_TRUE(search.Run({"wort471", "wort12"}));
    std::string faults;
    for (const Statement& s : statementsOnBigTables(unitList))
        faults += planFaults(connection(), s);
    EXPECT_EQ(faults, "");
}

TEST(BigTablePlanAliases, EachAliasNamesItsTable)
{
    const std::map<std::string, std::string> expected = {
        {"B", "buchung"}, {"K", "konto"}, {"a", "immieten"}, {"b", "mm"}, {"reserviststand", "reserviststand"}};
    EXPECT_EQ(tablesByAlias("SELECT B.* FROM `db`.buchung B LEFT JOIN `db`.konto K ON K.Konto=B.Gegenkonto; "
                            "INSERT INTO x SELECT a.ID FROM `db`.immieten a STRAIGHT_JOIN mm b ON b.ID=a.ID; "
                            "DELETE FROM reserviststand WHERE 1"),
              expected);
}
