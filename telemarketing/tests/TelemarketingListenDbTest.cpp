/*
 * Checks the SQL texts and value lists behind the telemarketing lists by running them against a
 * small set of rows. Each test stores persons, companies and prospects through the fixture's
 * helpers, then compares one result column, in order, with the expected values. The list functions
 * return SQL as text, which column() runs; the choice lists come back as finished values. Expected
 * orders are part of the checks, so a changed sort order fails a test as surely as a missing row.
 */
#include "core/Query.h"
#include "core/tests/StatementRows.h"
#include "telemarketing/TelemarketingListen.h"
#include "telemarketing/tests/TelemarketingDb.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace
{
class TelemarketingListen : public TelemarketingDbTest
{
  protected:
    static std::vector<std::string> column(const std::string& sql, const char* field)
    {
        return kvtest::statementField(sql, field);
    }
    unsigned addPerson(const char* vorname, const char* name, const char* mobil = "", const char* mobilPrivat = "",
                       const char* position = "")
    {
        CPerson p;
        p.Vorname = vorname;
        p.Name = name;
        p.MobilVorwahl = mobil;
        p.MobilVorwahlPrivat = mobilPrivat;
        p.Position = position;
        EXPECT_NE(p.QuickInsert(false), 0u);
        return p.ID;
    }
    unsigned addFirma(const char* name)
    {
        CAdresse a;
        a.FirmenName = name;
        EXPECT_NE(a.QuickInsert(false), 0u);
        return a.ID;
    }
    // A prospect of the person at the company.
    CPotentiellerKunde kunde(unsigned idPerson, unsigned idFirma)
    {
        // The prospect is only filled in here; callers set further fields and then call store(),
        // which inserts it.
        CPotentiellerKunde pk;
        pk.IDPerson = idPerson;
        pk.IDAdrFirma = idFirma;
        return pk;
    }
    void store(CPotentiellerKunde& pk) { EXPECT_NE(pk.QuickInsert(false), 0u); }
};
} // namespace

// Two prospects with two appointments each make four joined rows, yet the totals must stay at 2.
// Only the first prospect carries a date in Zugewiesen, hence the 1 in that column.
TEST_F(TelemarketingListen, SettersCountTheirProspectsOnceAndAgentsListByName)
{
    for (int i = 0; i < 2; ++i)
    {
        CPotentiellerKunde pk = kunde(addPerson("P", std::to_string(i).c_str()), 0);
        pk.IDTerminleger = tina;
        pk.Zugewiesen = i == 0 ? today() : CDatum();
        store(pk);
        // Two appointments of the same person must not count it twice.
        for (int ergebnis : {1, 2})
        {
            CTLTermin t;
            t.IDPerson = pk.IDPerson;
            t.IDTerminleger = tina;
            t.TerminErgebnis = ergebnis;
            ASSERT_NE(t.QuickInsert(false), 0u);
        }
    }
    // Otto's setter row outlives his user row. The list must still show it, under the substitute
    // text and with zero counts, instead of dropping it.
    exec("DELETE FROM user WHERE ID=" + std::to_string(ottoUser));
    const std::string sql = TerminlegerListe();
    EXPECT_EQ(column(sql, "Terminleger"), (std::vector<std::string>{"Benutzer wohl gelöscht", "Tina Terminleger"}));
    EXPECT_EQ(column(sql, "Gesamt"), (std::vector<std::string>{"0", "2"}));
    EXPECT_EQ(column(sql, "Zugewiesen"), (std::vector<std::string>{"0", "1"}));
    EXPECT_EQ(column(sql, "OkTermin"), (std::vector<std::string>{"0", "2"}));
    EXPECT_EQ(column(sql, "Storno"), (std::vector<std::string>{"0", "2"}));

    // Anton is added after Vera but expected before her, so the order must come from the name and
    // not from the ID.
    CVermittler vm;
    vm.Vorname = "Anton";
    vm.Name = "Ahrens";
    ASSERT_NE(vm.Add(), 0u);
    EXPECT_EQ(column(VermittlerListe(), "Vermittler"), (std::vector<std::string>{"Anton Ahrens", "Vera Vermittler"}));
}

TEST_F(TelemarketingListen, ProspectListsHoldWhatTheirHolderHas)
{
    const unsigned firma = addFirma("Muster GmbH");
    struct Row
    {
        const char* name;
        unsigned setter, agent;
        int zugewiesen; // days from today; 1: not handed out
        bool gekauft;
    };
    // Each row differs in what the lists filter by: "Offen" belongs to Tina but has no date,
    // "Gestern" is the only buyer, and "Otto" shares the agent Vera with "Gestern" but has another
    // setter.
    const Row rows[] = {
        {"Heute", tina, 0, 0, false},
        {"Gestern", tina, vera, -1, true},
        {"Offen", tina, 0, 1, false},
        {"Otto", otto, vera, 0, false},
    };
    for (const Row& r : rows)
    {
        CPotentiellerKunde pk = kunde(addPerson("", r.name), firma);
        pk.IDTerminleger = r.setter;
        pk.IDVermittler = r.agent;
        // The marker 1 turns into an empty date; 0 and -1 are real offsets and give today and
        // yesterday.
        pk.Zugewiesen = r.zugewiesen == 1 ? CDatum() : today(r.zugewiesen);
        pk.gekauft = r.gekauft ? 1 : 0;
        pk.TerminDatum = today(5);
        store(pk);
    }
    struct Case
    {
        const char* name;
        std::function<std::string()> sql;
        std::vector<std::string> names;
    };
    // Tina's full list holds all three of her prospects, while her work list leaves out "Offen",
    // which was never handed out. With the buyers flag set only "Gestern" remains. The agent's
    // lists go by IDVermittler, so they cross the setters.
    const Case cases[] = {
        {"setter, all", [&] { return TerminlegerKundenListe(tina, false, today(), "TitelVornameName"); },
         {"Gestern", "Heute", "Offen"}},
        {"setter, handed out today", [&] { return TerminlegerKundenListe(tina, true, today(), "TitelVornameName"); },
         {"Heute"}},
        {"agent", [&] { return VermittlerKundenListe(vera); }, {"Gestern", "Otto"}},
        {"setter's work list", [&] { return TerminlegerArbeitsliste(int(tina), false, "TitelVornameName"); },
         {"Gestern", "Heute"}},
        {"setter's work list, buyers", [&] { return TerminlegerArbeitsliste(int(tina), true, "TitelVornameName"); },
         {"Gestern"}},
        {"agent's work list", [&] { return VermittlerArbeitsliste(int(vera), false, "TitelVornameName"); },
         {"Gestern", "Otto"}},
        {"agent's work list, buyers", [&] { return VermittlerArbeitsliste(int(vera), true, "TitelVornameName"); },
         {"Gestern"}},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(column(c.sql(), "TitelVornameName"), c.names) << c.name;
        // This loop alone would pass on an empty result; the comparison of names above it fixes
        // how many rows there are.
        for (const std::string& firm : column(c.sql(), "Firma"))
            EXPECT_EQ(firm, "Muster GmbH") << c.name;
    }
    // Without a follow-up the setter's own list puts it last: tomorrow, the work list: never.
    const CDatum morgen = today(1);
    // Date and time follow each other without a blank, as in the column itself: for 5 March 2026
    // the text is "2026-03-0523:59:59".
    const std::string morgenText = Format("%d-%02d-%02d23:59:59", morgen.year, morgen.month, morgen.day);
    // The filter on today leaves "Heute" as the single row, so one value is expected; below, the
    // buyers flag does the same with "Gestern".
    EXPECT_EQ(column(TerminlegerKundenListe(tina, true, today(), "TitelVornameName"), "WDV"),
              (std::vector<std::string>{morgenText}));
    EXPECT_EQ(column(TerminlegerArbeitsliste(int(tina), true, "TitelVornameName"), "WDV"),
              (std::vector<std::string>{"2099-12-3123:59:59"}));
}

// All four prospects share one person, so the company alone decides what is found.
TEST_F(TelemarketingListen, CompanySearchMatchesTheBeginningAsTyped)
{
    const unsigned person = addPerson("Max", "Muster");
    // A braced list is evaluated from left to right, so the companies, and then their prospects,
    // are inserted in the order written. The case with a single blank relies on it: it expects
    // every company, the last one inserted first.
    const unsigned firmen[] = {addFirma("Alpha AG"), addFirma("Alt_ona KG"), addFirma("Beta GmbH"),
                               addFirma("100% Solar")};
    for (unsigned firma : firmen)
    {
        CPotentiellerKunde pk = kunde(person, firma);
        store(pk);
    }
    struct Case
    {
        const char* text;
        std::vector<std::string> names;
    };
    const Case cases[] = {
        {"Al", {"Alpha AG", "Alt_ona KG"}},
        // Wildcards are typed text: "Alp_" is no pattern for "Alpha".
        {"Alp_", {}},
        {"Alt_", {"Alt_ona KG"}},
        {"100%", {"100% Solar"}},
        {"Gamma", {}},
        {" ", {"100% Solar", "Beta GmbH", "Alt_ona KG", "Alpha AG"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(column(PkFirmenSuche(c.text), "Name"), c.names) << "'" << c.text << "'";
}

// The four prospects bring "Messe" twice and one empty source; the list must show "Messe" once,
// leave out the empty text and come sorted. The blank position of person C is dropped in the same
// way.
TEST_F(TelemarketingListen, ChoicesHoldTheValuesInUseOnce)
{
    addPerson("A", "A", "0171", "", "Leiter");
    addPerson("B", "B", "", "0160", "Leiter");
    addPerson("C", "C", "089", "0151", " ");
    addPerson("D", "D", "0151", "0172", "Azubi");
    for (const char* quelle : {"Messe", "", "Messe", "Adressbuch"})
    {
        CPotentiellerKunde pk = kunde(0, 0);
        pk.Adressquelle = quelle;
        pk.Branche = quelle[0] ? std::string("Bau ") + quelle : "";
        store(pk);
    }
    struct Case
    {
        TelemarketingAuswahl auswahl;
        std::vector<std::string> values;
    };
    // For MobilVorwahl, A gives 0171, B falls back to the private 0160 and D gives 0151; D's
    // private 0172 must not appear, since D has a prefix of its own, and C's 089 is no mobile
    // prefix. For MobilVorwahlPrivat the preference turns round: B, C and D give 0160, 0151 and
    // 0172, and A falls back to 0171.
    const Case cases[] = {
        {TelemarketingAuswahl::Adressquelle, {"Adressbuch", "Messe"}},
        {TelemarketingAuswahl::Branche, {"Bau Adressbuch", "Bau Messe"}},
        // Each person's own prefix or else the private one; only mobile prefixes.
        {TelemarketingAuswahl::MobilVorwahl, {"0151", "0160", "0171"}},
        {TelemarketingAuswahl::MobilVorwahlPrivat, {"0151", "0160", "0171", "0172"}},
        {TelemarketingAuswahl::Position, {"Azubi", "Leiter"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TelemarketingAuswahlwerte(c.auswahl), c.values) << int(c.auswahl);
}
