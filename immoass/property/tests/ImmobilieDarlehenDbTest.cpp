// The loans of a property in the database: by number, the main loan, the take-over of another
// property's financing and the deletes; and the lookups of a property by its origin.
#include "PropertyFixture.h"
#include "core/Global.h"
#include "core/tests/CoreDb.h"
#include "core/tests/ZweiterArbeitsplatz.h"
#include "immoass/calc/Darlehenskondition.h"
#include "immoass/property/Tilgungssatz.h"
#include "immoass/calc/VKosten.h"
#include "immoass/property/Zinssatz.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

using namespace proptest;

namespace
{
// Runs the loan, stage, cost and lookup members of CImmobilie against a test database and checks
// the rows they leave with plain SQL. The helpers store small properties and loans and return
// their IDs; laden reads a property with its rows into a record, on which the test then calls the
// member. The loan with the lowest ID is the main loan, whose amount is refitted when equity or
// another loan changes. Several tests let a second desk write between reading and storing, and
// check the row that results as well as the message collected in boxes.
class ImmobilieDarlehenDb : public CoreDbTest
{
  protected:
    void SetUp() override
    {
        CoreDbTest::SetUp();
        // The base set-up may skip or fail the test. A return there ends only the base method, so
        // this one has to stop by itself before it touches the tables.
        if (IsSkipped() || HasFatalFailure())
            return;
        CImmobilie immobilie;
        CDarlehen darlehen;
        CZinssatz zins;
        CTilgungssatz tilgung;
        CVKosten kosten;
        CWerbungskosten werbungskosten;
        CMietJahr miete;
        CGlobal global;
        CDarlehenskondition kondition;
        // The tests also send SQL of their own to these tables, so each one must exist first. A
        // failure names the table and ends the set-up.
        for (CTabelle* t : std::initializer_list<CTabelle*>{&immobilie, &darlehen, &zins, &tilgung, &kosten,
                                                            &werbungskosten, &miete, &global, &kondition})
            ASSERT_EQ(t->Exists(1), 1) << t->GetTableName();
    }

    // A stored property without incidental costs: its total is its price.
    unsigned immobilie(double preis, const char* finanzText = "")
    {
        CImmobilie i;
        i.Bezeichnung = "Lindenhof";
        setDates(i, "10.01.2024", "01.06.2024", "01.07.2024");
        // Without interest before completion, transfer tax and notary fee nothing is added to the
        // price. Equity is then simply the price minus the loans, which the expected values rely
        // on.
        i.ZinsUndTilgung = 0;
        i.GrunderwerbsteuerAuf = 0;
        i.NotarProzent = 0;
        i.KpNeubau = preis;
        i.FinanzText = finanzText;
        return i.QuickInsert(false);
    }
    // With an ID given, the loan is stored under that ID; with 0 the database assigns one. This
    // lets a test store loans out of order. The property need not exist.
    unsigned darlehen(unsigned idImmobilie, double brutto, unsigned id = 0)
    {
        CDarlehen d;
        d.IDImmobilie = int(idImmobilie);
        d.Brutto = brutto;
        d.NominalProzent = 3;
        d.ID = id;
        return d.QuickInsert(id != 0);
    }
    // Gives a loan one interest stage and one repayment stage. A failed ASSERT leaves only this
    // helper, and the calling test runs on.
    void stufen(unsigned idDarlehen, double zins, double tilgung)
    {
        CZinssatz z;
        z.IDDarlehen = int(idDarlehen);
        z.Dauer = 10;
        z.Zinssatz = zins;
        ASSERT_NE(z.QuickInsert(false), 0u);
        CTilgungssatz t;
        t.IDDarlehen = int(idDarlehen);
        t.Dauer = 10;
        t.Prozent = tilgung;
        ASSERT_NE(t.QuickInsert(false), 0u);
    }
    // The record of a stored property with its rows loaded.
    void laden(CImmobilie& i, unsigned id)
    {
        // The row of the property comes first, because the three calls after it load the costs,
        // rents and loans that belong to its ID.
        ASSERT_EQ(i.Seek(int(id)), 1);
        i.SetWerbungskosten();
        i.SetMieteinnahmen();
        i.SetDarlehen();
    }
    // Gives -1 when the query yields no value, which no test here expects, so a missing row shows
    // up as a failed comparison.
    double zahl(const std::string& sql)
    {
        const std::string v = value(sql);
        return v.empty() ? -1 : std::stod(v);
    }
    // Joins the first column of all rows with blanks, in the order of the query, so one comparison
    // covers number, order and values. NULL appears as a word, and a failed query gives "error"
    // instead of ending the run.
    std::string liste(const std::string& sql)
    {
        MYSQL* c = connection();
        std::string text;
        if (mysql_query(c, sql.c_str()) != 0)
            return "error";
        // The whole result is fetched and freed here, so that the connection, which the code under
        // test shares, is ready for the next statement.
        MYSQL_RES* res = mysql_store_result(c);
        while (MYSQL_ROW row = mysql_fetch_row(res))
            text += std::string(text.empty() ? "" : " ") + (row[0] ? row[0] : "NULL");
        mysql_free_result(res);
        return text;
    }
    // The amounts in ID order as the database writes them, such as "190000.00 50000.00". The main
    // loan stands first.
    std::string brutto(unsigned idImmobilie)
    {
        return liste("SELECT Brutto FROM darlehen WHERE IDImmobilie=" + std::to_string(idImmobilie) +
                     " ORDER BY ID");
    }
};

// These are the beginnings of the messages. The tests ask whether a message starts with them, so
// the text that follows may change.
const std::string kGeaendert = "Ein anderer Arbeitsplatz hat diesen Datensatz inzwischen geändert";
const std::string kGeloescht = "Ein anderer Arbeitsplatz hat diesen Datensatz inzwischen gelöscht";

// What another desk does to a row meanwhile, and what this desk then is told.
struct AndererArbeitsplatz
{
    const char* name;
    // The other desk's statement on the row with that ID, given the column this desk writes.
    std::function<std::string(const std::string& spalte, unsigned id)> sql;
    const std::string* meldung; // nullptr: nothing is told
    // The row is gone afterwards, so a test checks that it was not written again and reads no
    // columns from it.
    bool geloescht;
};
// The three outcomes of a clash: a change to another column is kept beside the new value, a change
// to the same column wins and is reported, and a deleted row stays deleted and is reported.
const AndererArbeitsplatz kAndere[] = {
    {"another column",
     [](const std::string&, unsigned id) { return Format("UPDATE darlehen SET Kreditinstitut='Zweite' WHERE ID=%u", id); },
     nullptr, false},
    {"the same column",
     [](const std::string& spalte, unsigned id) {
         // 9 differs from every value the tests write, so the row shows whose change was kept.
         return Format("UPDATE darlehen SET %s=9 WHERE ID=%u", spalte.c_str(), id);
     },
     &kGeaendert, false},
    {"the row deleted", [](const std::string&, unsigned id) { return Format("DELETE FROM darlehen WHERE ID=%u", id); },
     &kGeloescht, true},
};
} // namespace

// A loan's number is its place among the property's loans by rising ID, counted from 1. The IDs 7,
// 3 and 12 are stored in that order and get the numbers 2, 1 and 3.
TEST_F(ImmobilieDarlehenDb, NumbersFollowTheIdOrder)
{
    const unsigned id = immobilie(300000);
    for (unsigned d : {7u, 3u, 12u})
        darlehen(id, 1000, d);
    // A loan of another property whose ID lies between 3 and 7. If it were counted, loan 7 would
    // become number 3.
    darlehen(id + 1, 1000, 5);
    CImmobilie i;
    laden(i, id);

    // A number below 1 or above the count gives ID 0.
    const std::pair<int, unsigned> ids[] = {{1, 3}, {2, 7}, {3, 12}, {4, 0}, {0, 0}, {-1, 0}};
    for (const auto& [nummer, erwartet] : ids)
        EXPECT_EQ(i.GetIDDarlehenByNummer(nummer), erwartet) << "number " << nummer;
    // The reverse lookup gives 0 for a loan of another property and for one that does not exist.
    const std::pair<unsigned, int> nummern[] = {{7, 2}, {3, 1}, {12, 3}, {5, 0}, {99, 0}};
    for (const auto& [darlehensID, erwartet] : nummern)
        EXPECT_EQ(i.GetDarlehensnummer(darlehensID), erwartet) << "loan " << darlehensID;
}

// Each setter is paired with its getter and its column, and is tried on the second of two loans.
// For special repayments 1 means the first and any other number the second, as the cases with 5
// and 0 show. Months and years arrive as text, and a trailing blank as in "11 " is accepted.
TEST_F(ImmobilieDarlehenDb, ValuesByNumber)
{
    struct Case
    {
        const char* name;
        std::function<void(CImmobilie&, int)> setzen;
        std::function<double(CImmobilie&, int)> lesen;
        const char* spalte;
        double wert;
    };
    const Case cases[] = {
        {"nominal rate", [](CImmobilie& i, int n) { i.SetNominalzinsByNummer(n, 3.75); },
         [](CImmobilie& i, int n) { return i.GetDarlehensNominal(n).value; }, "NominalProzent", 3.75},
        {"rate after the fixed period", [](CImmobilie& i, int n) { i.SetZinsNFByNummer(n, 5.5); },
         [](CImmobilie& i, int n) { return i.GetDarlehensZinsNF(n).value; }, "ZinsNfProzent", 5.5},
        {"first special repayment", [](CImmobilie& i, int n) { i.SetSondertilgungByNummer(n, 1, 5000); },
         [](CImmobilie& i, int n) { return i.GetDarlehensSondertilgung(n, 1).value; }, "Sondertilgung", 5000},
        {"any other k is the second", [](CImmobilie& i, int n) { i.SetSondertilgungByNummer(n, 5, 7000); },
         [](CImmobilie& i, int n) { return i.GetDarlehensSondertilgung(n, 2).value; }, "Sondertilgung2",
         7000},
        {"month of the first", [](CImmobilie& i, int n) { i.SetSondertilgungMonatByNummer(n, 1, "7"); },
         [](CImmobilie& i, int n) { return double(i.GetDarlehensSondertilgungMonat(n, 1)); }, "STMonat", 7},
        {"month of the second", [](CImmobilie& i, int n) { i.SetSondertilgungMonatByNummer(n, 2, "11 "); },
         [](CImmobilie& i, int n) { return double(i.GetDarlehensSondertilgungMonat(n, 0)); }, "STMonat2", 11},
        {"year of the first", [](CImmobilie& i, int n) { i.SetSondertilgungJahrByNummer(n, 1, "2030"); },
         [](CImmobilie& i, int n) { return double(i.GetDarlehensSondertilgungJahr(n, 1)); }, "STJahr", 2030},
        {"year of the second", [](CImmobilie& i, int n) { i.SetSondertilgungJahrByNummer(n, 2, "2031"); },
         [](CImmobilie& i, int n) { return double(i.GetDarlehensSondertilgungJahr(n, 2)); }, "STJahr2", 2031},
    };
    for (const Case& c : cases)
    {
        // Clears the loans of the case before, since the total number of rows is checked below.
        exec("DELETE FROM darlehen");
        const unsigned id = immobilie(300000);
        const unsigned erstes = darlehen(id, 200000);
        const unsigned zweites = darlehen(id, 50000);
        CImmobilie i;
        laden(i, id);
        const std::string spalte = c.spalte;
        // Kept to show that writing to loan 2 leaves the same column of loan 1 as it was.
        const std::string vorher =
            value("SELECT " + spalte + " FROM darlehen WHERE ID=" + std::to_string(erstes));
        c.setzen(i, 2);
        c.setzen(i, 3); // no third loan: nothing is written
        EXPECT_DOUBLE_EQ(zahl("SELECT " + spalte + " FROM darlehen WHERE ID=" + std::to_string(zweites)),
                         c.wert)
            << c.name;
        EXPECT_EQ(value("SELECT " + spalte + " FROM darlehen WHERE ID=" + std::to_string(erstes)), vorher)
            << c.name;
        EXPECT_EQ(value("SELECT COUNT(*) FROM darlehen"), "2") << c.name;
        // Read through the loaded record, so the setter must have updated its loan in memory as
        // well as the row.
        EXPECT_DOUBLE_EQ(c.lesen(i, 2), c.wert) << c.name;
        EXPECT_EQ(c.lesen(i, 3), 0) << c.name;
    }
    CImmobilie i;
    // A record without loans gives 0 too.
    EXPECT_EQ(i.GetDarlehensBrutto(1).value, 0);
}

// A setter reads the loan by its number and stores it; another desk changes or deletes the
// loan in between. The setter writes only its column, over the loan as it read it.
TEST_F(ImmobilieDarlehenDb, ASetterByNumberKeepsAnotherDesksWorkOnTheLoan)
{
    struct Setter
    {
        const char* name;
        std::function<void(CImmobilie&)> setzen; // on loan 2
        const char* spalte;
        // The value the setter writes and which must be in the row unless the other desk touched
        // the same column or deleted the loan.
        double wert;
    };
    const Setter setters[] = {
        {"nominal rate", [](CImmobilie& i) { i.SetNominalzinsByNummer(2, 3.75); }, "NominalProzent", 3.75},
        {"rate after the fixed period", [](CImmobilie& i) { i.SetZinsNFByNummer(2, 5.5); }, "ZinsNfProzent", 5.5},
        {"second special repayment", [](CImmobilie& i) { i.SetSondertilgungByNummer(2, 2, 7000); },
         "Sondertilgung2", 7000},
        {"month of the first", [](CImmobilie& i) { i.SetSondertilgungMonatByNummer(2, 1, "7"); }, "STMonat", 7},
        {"year of the second", [](CImmobilie& i) { i.SetSondertilgungJahrByNummer(2, 2, "2031"); }, "STJahr2",
         2031},
        {"gross amount", [](CImmobilie& i) { i.SetBruttodarlehenByNummer(2, 50000); }, "Brutto", 50000},
    };
    for (const Setter& setter : setters)
        for (const AndererArbeitsplatz& anderer : kAndere)
        {
            SCOPED_TRACE(std::string(setter.name) + ", " + anderer.name);
            exec("DELETE FROM darlehen");
            // Messages add up over the run, and the count below is meant for one combination.
            boxes.clear();
            const unsigned id = immobilie(300000);
            // Both loans come to 250000. When loan 2 rises from 10000 to 50000 the main loan must
            // fall to 200000 to keep the equity.
            const unsigned haupt = darlehen(id, 240000);
            const unsigned zweites = darlehen(id, 10000);
            CImmobilie i;
            laden(i, id);
            // Runs the setter and lets the other desk's statement on the loan table in after the
            // setter has read the loan and before it stores it.
            kvtest::waehrendEinAndererSchreibt(databaseName(), connection(),
                                               anderer.sql(setter.spalte, zweites), "darlehen",
                                               [&] { setter.setzen(i); });
            // The helper checks with fatal assertions of its own, and those do not end this test
            // by themselves.
            ASSERT_FALSE(HasFatalFailure());
            const std::string zeile = "FROM darlehen WHERE ID=" + std::to_string(zweites);
            if (anderer.geloescht)
                EXPECT_EQ(value("SELECT COUNT(*) " + zeile), "0") << "the deleted loan is not written again";
            else
            {
                // After a clash on the same column the other desk's 9 stays; otherwise the
                // setter's value is stored.
                EXPECT_DOUBLE_EQ(zahl(std::string("SELECT ") + setter.spalte + " " + zeile),
                                 anderer.meldung ? 9 : setter.wert);
                // The other desk's bank name must survive a setter that writes a different column.
                EXPECT_EQ(value("SELECT Kreditinstitut " + zeile), anderer.meldung ? "" : "Zweite");
            }
            // One message for a refused or deleted loan, none when both changes fit together.
            ASSERT_EQ(boxes.size(), anderer.meldung ? 1u : 0u);
            if (anderer.meldung)
            {
                EXPECT_EQ(boxes[0].rfind(*anderer.meldung, 0), 0u) << boxes[0];
            }
            // The main loan takes up a new gross amount only once that was stored.
            if (std::string(setter.spalte) == "Brutto")
            {
                // After a refusal the main loan keeps 240000. Lowering it for an amount that was
                // not stored would change the equity.
                EXPECT_DOUBLE_EQ(zahl("SELECT Brutto FROM darlehen WHERE ID=" + std::to_string(haupt)),
                                 anderer.meldung ? 240000 : 200000);
            }
        }
}

// The property has no loan, so SetHauptdarlehen has to create one and then fit its amount to the
// equity. With a total of 304500 and an equity of 64500 it becomes 240000.
TEST_F(ImmobilieDarlehenDb, MainLoanIsCreatedAndFitted)
{
    struct Case
    {
        const char* name;
        // Whether settings and a stored loan condition exist. Without them the repayment rate is 2
        // % and the later interest rate 4.5 %.
        bool einstellungen;
        // The equity wanted. 1000 lies below the minimum of 10 % of 300000, so 30000 is used and
        // the loan becomes 274500.
        double eigenkapital;
        // 1 rounds the loan to thousands: 304500 - 65000 = 239500 becomes 240000.
        int runden;
        // 1 takes the incidental costs of 4500 as equity and ignores the amount given, so 99999
        // still leads to a loan of 300000.
        int nebenkosten;
        double tilgung;
        double zinsNF;
        double brutto;
    };
    // Price 300000, notary 1.5 % = 4500: a total of 304500. The stored condition pays out 98 %,
    // so 240000 net need a gross amount of 244897.96.
    const Case cases[] = {
        {"defaults without settings", false, 64500, 0, 0, 2.0, 4.5, 240000},
        {"settings and the best condition", true, 64500, 0, 0, 3.0, 6.0, 244897.96},
        {"rounded to thousands", false, 65000, 1, 0, 2.0, 4.5, 240000},
        {"equity of the incidental costs", false, 99999, 0, 1, 2.0, 4.5, 300000},
        {"minimum equity", false, 1000, 0, 0, 2.0, 4.5, 274500},
    };
    for (const Case& c : cases)
    {
        // Loans, settings and conditions of the case before would otherwise supply the defaults
        // for this one.
        exec("DELETE FROM darlehen");
        exec("DELETE FROM global");
        exec("DELETE FROM darlehenskonditionen");
        if (c.einstellungen)
        {
            CGlobal g;
            g.Set("IMMOASS Default anfängliche Tilgung in Prozent", 3.0);
            g.Set("IMMOASS Default Zins nach Festschreibung", 6.0);
            CDarlehenskondition k;
            k.NominalZinssatz = 3.2;
            k.EffektivZinssatz = 3.4;
            k.Auszahlung = 98;
            k.Laufzeit = 10;
            k.Kreditinstitut = "Sparkasse";
            ASSERT_NE(k.QuickInsert(false), 0u);
        }
        const unsigned id = immobilie(300000);
        CImmobilie i;
        laden(i, id);
        // Both rates are set after loading and exist only in the record, so the fit must work with
        // the record's values and not with the stored row.
        i.NotarProzent = 1.5;
        i.MindesteigenkapitalProzent = 10;
        i.SetHauptdarlehen(c.eigenkapital, c.runden, c.nebenkosten);
        ASSERT_EQ(i.countDarlehen(), 1) << c.name;
        EXPECT_EQ(value("SELECT COUNT(*) FROM darlehen WHERE IDImmobilie=" + std::to_string(id)), "1")
            << c.name;
        const std::string wo = " FROM darlehen WHERE IDImmobilie=" + std::to_string(id);
        EXPECT_DOUBLE_EQ(zahl("SELECT TilgungProzent" + wo), c.tilgung) << c.name;
        EXPECT_DOUBLE_EQ(zahl("SELECT ZinsNfProzent" + wo), c.zinsNF) << c.name;
        EXPECT_DOUBLE_EQ(zahl("SELECT Brutto" + wo), c.brutto) << c.name;
        EXPECT_EQ(value("SELECT Kreditinstitut" + wo), c.einstellungen ? "Sparkasse" : "") << c.name;
        // The row holds whole cents, while the record may carry the unrounded amount, hence the
        // tolerance of half a cent.
        EXPECT_NEAR(i.Darlehensliste[0]->GetBrutto().value, c.brutto, 0.005) << c.name;
    }
}

// Raising the loan raises the commitment interest, which raises the total and so the loan needed.
// At 3 % over 24 months a pass adds 6 % of the last change, which soon fades. At 100 % it adds
// twice the change, so the fit has to stop at its limit of passes.
TEST_F(ImmobilieDarlehenDb, EquityFitWritesTheLoanABoundedNumberOfTimes)
{
    struct Case
    {
        const char* name;
        double bereitstProzent;
        int runden;
        // The most UPDATE statements the fit may send.
        int hoechstens;
    };
    // The commitment interest on the full loan for 24 months is financed, so each pass moves the
    // total that the next pass fits: at 3 % it settles within a few passes, at 100 % (twice the
    // loan) the equity runs away from any target.
    const Case cases[] = {
        {"settles", 3, 0, 10},
        {"settles to thousands", 3, 1, 10},
        {"unreachable", 100, 0, CImmobilie::kMaxEigenkapitalDurchlaeufe},
        {"unreachable to thousands", 100, 1, CImmobilie::kMaxEigenkapitalDurchlaeufe},
    };
    for (const Case& c : cases)
    {
        const unsigned id = immobilie(300000);
        // The loan starts at 0, so the first pass has the full distance to cover.
        darlehen(id, 0);
        CImmobilie i;
        laden(i, id);
        i.Kauf = CDatum("01.01.2024");
        i.Fertigstellung = CDatum("01.01.2026");
        i.ZinsUndTilgung = 1;
        i.BauzeitzinsenArt = 2;
        // Puts the commitment interest into the total to be financed. Without it the total would
        // not depend on the loan and one pass would do.
        i.BereitstFinanzieren = 1;
        i.Darlehensliste[0]->SetBereitstProzent(c.bereitstProzent);
        // The server counts the UPDATE statements of this connection. The difference before and
        // after the call tells how often the fit wrote.
        const double vorher = zahl("SELECT VARIABLE_VALUE FROM information_schema.SESSION_STATUS WHERE "
                                   "VARIABLE_NAME='COM_UPDATE'");
        i.SetEigenkapital(60000, c.runden, 0);
        const double updates = zahl("SELECT VARIABLE_VALUE FROM information_schema.SESSION_STATUS WHERE "
                                    "VARIABLE_NAME='COM_UPDATE'") -
                               vorher;
        // At least one write shows that the counter really sees the statements of the fit.
        EXPECT_GE(updates, 1) << c.name;
        EXPECT_LE(updates, c.hoechstens) << c.name;
    }
}

// Loans of 240000 and 0 on a total of 300000 leave an equity of 60000. When loan 2 becomes 50000,
// the main loan falls to 190000 and the equity stays.
TEST_F(ImmobilieDarlehenDb, GrossAmountByNumberKeepsTheEquity)
{
    const unsigned id = immobilie(300000);
    const unsigned haupt = darlehen(id, 240000);
    darlehen(id, 0);
    CImmobilie i;
    laden(i, id);
    i.SetBruttodarlehenByNummer(2, 50000);
    EXPECT_EQ(brutto(id), "190000.00 50000.00");
    EXPECT_DOUBLE_EQ(i.Eigenkapital().value, 60000);

    // The same amount again writes nothing, so the main loan keeps what was stored meanwhile.
    exec("UPDATE darlehen SET Brutto=111111 WHERE ID=" + std::to_string(haupt));
    i.SetBruttodarlehenByNummer(2, 50000);
    EXPECT_EQ(brutto(id), "111111.00 50000.00");
    // There is no third loan, so neither a row nor the main loan changes.
    i.SetBruttodarlehenByNummer(3, 1000);
    EXPECT_EQ(brutto(id), "111111.00 50000.00");
}

// CopyLoans replaces the loans, stages, recurring costs and financing text of the target with
// copies from the source. It then refits the main loan so that the target ends up with the
// source's equity.
TEST_F(ImmobilieDarlehenDb, TakingOverAFinancing)
{
    // Source: total 300000, loans 200000 and 50000, equity 50000.
    const unsigned quelle = immobilie(300000, "Zwei Bankdarlehen");
    const unsigned q1 = darlehen(quelle, 200000);
    const unsigned q2 = darlehen(quelle, 50000);
    // Different rates for the two loans show later whether each copy received the stages of its
    // own original.
    stufen(q1, 3.1, 2.0);
    stufen(q2, 4.2, 3.0);
    for (int jahr : {2024, 2026})
    {
        CVKosten v;
        v.IDParent = quelle;
        v.Jahr = jahr;
        v.Betrag = jahr - 2000;
        ASSERT_NE(v.QuickInsert(false), 0u);
    }
    // Target: total 400000 with a loan, its stages and recurring costs of its own.
    const unsigned ziel = immobilie(400000, "alt");
    const unsigned alt = darlehen(ziel, 123456);
    // 9.9 appears nowhere in the source, so any stage left over from the old loan would be
    // noticed.
    stufen(alt, 9.9, 9.9);
    CVKosten v;
    v.IDParent = ziel;
    v.Jahr = 2030;
    v.Betrag = 99;
    v.QuickInsert(false);

    CImmobilie t;
    laden(t, ziel);
    // The target's own loans are deleted in a take-over, so both calls must stop before that: with
    // itself as source or with none at all they would leave the property without a financing.
    t.CopyLoans(ziel); // its own financing: nothing happens
    t.CopyLoans(9999); // no such property
    EXPECT_EQ(brutto(ziel), "123456.00");
    EXPECT_EQ(liste("SELECT Jahr FROM vkosten WHERE IDParent=" + std::to_string(ziel)), "2030");

    t.CopyLoans(quelle);
    // The target keeps the source's equity of 50000: its main loan becomes 300000.
    EXPECT_EQ(brutto(ziel), "300000.00 50000.00");
    // The refit must touch the copies and not the source's rows.
    EXPECT_EQ(brutto(quelle), "200000.00 50000.00");
    // The old loan is removed and not overwritten, so its ID is gone.
    EXPECT_EQ(value("SELECT COUNT(*) FROM darlehen WHERE ID=" + std::to_string(alt)), "0");
    // The join goes through the new loans, which proves that the copied stages point to the copies
    // and not to the source.
    EXPECT_EQ(
        liste("SELECT Zinssatz FROM zinssatz z JOIN darlehen d ON d.ID=z.IDDarlehen WHERE d.IDImmobilie=" +
              std::to_string(ziel) + " ORDER BY d.ID"),
        "3.10 4.20");
    EXPECT_EQ(liste("SELECT Prozent FROM tilgungssatz t JOIN darlehen d ON d.ID=t.IDDarlehen WHERE "
                    "d.IDImmobilie=" +
                    std::to_string(ziel) + " ORDER BY d.ID"),
              "2.00 3.00");
    // Stages hang on the ID of their loan and have to be deleted with it.
    EXPECT_EQ(value("SELECT COUNT(*) FROM zinssatz WHERE IDDarlehen=" + std::to_string(alt)), "0");
    EXPECT_EQ(liste("SELECT Jahr FROM vkosten WHERE IDParent=" + std::to_string(ziel) + " ORDER BY Jahr"),
              "2024 2026");
    EXPECT_EQ(value("SELECT FinanzText FROM immobilien WHERE ID=" + std::to_string(ziel)),
              "Zwei Bankdarlehen");
    // The record itself shows the new financing: 400000 - 300000 - 50000 = 50000.
    EXPECT_DOUBLE_EQ(t.Eigenkapital().value, 50000);
}

// The take-over stores the financing text over the property as this desk read it; another
// desk's work on the property stays. Loans and text are one take-over: a property whose text
// another desk changed meanwhile, or which it deleted, keeps its own loans and costs, told once.
TEST_F(ImmobilieDarlehenDb, TakingOverAFinancingKeepsAnotherDesksWorkOnTheProperty)
{
    // A second desk with a connection of its own. It works through records here, where other tests
    // send a single SQL statement.
    kvtest::ZweiterArbeitsplatz zweiter(databaseName());
    ASSERT_TRUE(zweiter.Offen()) << zweiter.Fehler();
    struct Fall
    {
        const char* name;
        // What the other desk does with its own copy of the target property.
        std::function<void(CImmobilie&)> anderer;
        const std::string* meldung;
        const char* zeile; // Bezeichnung|FinanzText afterwards; empty: the property is gone
        bool uebernommen;  // the source's loans and costs
    } const faelle[] = {
        {"another column",
         [](CImmobilie& b) {
             b.Bezeichnung = "Umbenannt";
             EXPECT_EQ(b.UpdateChanged(), 1);
         },
         nullptr, "Umbenannt|Zwei Bankdarlehen", true},
        {"the same column",
         [](CImmobilie& b) {
             b.FinanzText = "Eigener Text";
             EXPECT_EQ(b.UpdateChanged(), 1);
         },
         &kGeaendert, "Lindenhof|Eigener Text", false},
        {"the property deleted", [](CImmobilie& b) { EXPECT_EQ(b.Delete(""), 1); }, &kGeloescht, "", false},
    };
    for (const Fall& f : faelle)
    {
        SCOPED_TRACE(f.name);
        boxes.clear();
        const unsigned quelle = immobilie(300000, "Zwei Bankdarlehen");
        darlehen(quelle, 200000);
        darlehen(quelle, 50000);
        const unsigned ziel = immobilie(400000, "alt");
        const unsigned alt = darlehen(ziel, 123456);
        stufen(alt, 9.9, 9.9);
        CVKosten v;
        v.IDParent = ziel;
        v.Jahr = 2030;
        v.Betrag = 99;
        ASSERT_NE(v.QuickInsert(false), 0u);
        CVKosten vq;
        vq.IDParent = quelle;
        vq.Jahr = 2024;
        vq.Betrag = 24;
        ASSERT_NE(vq.QuickInsert(false), 0u);
        // The interest stage and the repayment stage of the old loan in one list. UNION ALL is
        // needed because both are 9.9 and a plain UNION would merge them into one row.
        const std::string stufenVorher = liste(
            Format("SELECT Zinssatz FROM zinssatz WHERE IDDarlehen=%u UNION ALL SELECT Prozent FROM tilgungssatz "
                   "WHERE IDDarlehen=%u",
                   alt, alt));
        CImmobilie t;
        // This desk reads the property before the other one changes it, so its record is out of
        // date when CopyLoans runs. Loading later would leave no clash to test.
        laden(t, ziel);
        CImmobilie b;
        ASSERT_TRUE(zweiter.Lesen(b, ziel));
        f.anderer(b);
        t.CopyLoans(quelle);
        // A deleted property gives an empty text, which matches the empty value of its case.
        const std::string zeile = value("SELECT COUNT(*) FROM immobilien WHERE ID=" + std::to_string(ziel)) == "1"
                                      ? value("SELECT CONCAT_WS('|', Bezeichnung, FinanzText) FROM immobilien "
                                              "WHERE ID=" +
                                              std::to_string(ziel))
                                      : std::string();
        EXPECT_EQ(zeile, f.zeile);
        const std::string kosten = liste(Format("SELECT Jahr FROM vkosten WHERE IDParent=%u", ziel));
        if (f.uebernommen)
        {
            EXPECT_EQ(brutto(ziel), "300000.00 50000.00");
            EXPECT_EQ(kosten, "2024");
        }
        else
        {
            // Compares IDs and not amounts, so loans that were deleted and stored again would
            // fail.
            EXPECT_EQ(liste(Format("SELECT ID FROM darlehen WHERE IDImmobilie=%u", ziel)), std::to_string(alt))
                << "the property keeps its own loans";
            EXPECT_EQ(liste(Format("SELECT Zinssatz FROM zinssatz WHERE IDDarlehen=%u UNION ALL SELECT Prozent "
                                   "FROM tilgungssatz WHERE IDDarlehen=%u",
                                   alt, alt)),
                      stufenVorher);
            EXPECT_EQ(kosten, "2030");
            // The loaded list must match the rows again, with the one old loan and none of the
            // source's two.
            EXPECT_EQ(t.Darlehensliste.size(), 1u) << "the members show the loans kept";
        }
        // Text, loans and costs are refused together but reported with a single message.
        ASSERT_EQ(boxes.size(), f.meldung ? 1u : 0u);
        if (f.meldung)
        {
            EXPECT_EQ(boxes[0].rfind(*f.meldung, 0), 0u) << boxes[0];
        }
    }
}

// FinanzierungKopieren is called on the source and gets the target and the equity wanted there.
// With 80000 on a total of 400000 and a second loan of 50000, the main loan becomes 270000.
TEST_F(ImmobilieDarlehenDb, FinancingCopiedToAnotherProperty)
{
    const unsigned quelle = immobilie(300000, "Bankdarlehen");
    const unsigned q1 = darlehen(quelle, 200000);
    darlehen(quelle, 50000);
    stufen(q1, 3.1, 2.0);
    CVKosten v;
    v.IDParent = quelle;
    v.Jahr = 2024;
    v.Betrag = 24;
    v.QuickInsert(false);
    const unsigned ziel = immobilie(400000);
    const unsigned alt = darlehen(ziel, 123456);
    stufen(alt, 9.9, 9.9);

    CImmobilie s;
    laden(s, quelle);
    CImmobilie t;
    laden(t, ziel);
    // The loans of the target are replaced, so a copy onto itself must stop before anything is
    // deleted.
    s.FinanzierungKopieren(s, 1000); // onto itself: nothing happens
    EXPECT_EQ(brutto(quelle), "200000.00 50000.00");

    s.FinanzierungKopieren(t, 80000);
    EXPECT_EQ(brutto(ziel), "270000.00 50000.00");
    // The stages of the replaced loan go with it.
    EXPECT_EQ(value("SELECT COUNT(*) FROM zinssatz WHERE IDDarlehen=" + std::to_string(alt)), "0");
    EXPECT_EQ(
        liste("SELECT Zinssatz FROM zinssatz z JOIN darlehen d ON d.ID=z.IDDarlehen WHERE d.IDImmobilie=" +
              std::to_string(ziel)),
        "3.10");
    // The recurring costs stay with the source.
    EXPECT_EQ(value("SELECT COUNT(*) FROM vkosten WHERE IDParent=" + std::to_string(ziel)), "0");
    EXPECT_EQ(value("SELECT FinanzText FROM immobilien WHERE ID=" + std::to_string(ziel)), "Bankdarlehen");
    // The target's record in memory takes the text too, not just its row.
    EXPECT_EQ(t.FinanzText, "Bankdarlehen");
}

// Another desk works on the property while the financing is copied to it: the copy writes
// only the financing text into the property, over the row as it read it.
TEST_F(ImmobilieDarlehenDb, ACopiedFinancingKeepsAnotherDesksWorkOnTheTarget)
{
    struct Fall
    {
        const char* name;
        const char* set;
        // Whether this desk gets a message.
        bool told;
        const char* zeile; // Bezeichnung|FinanzText afterwards
    } const faelle[] = {
        {"another column", "Bezeichnung='Umbenannt'", false, "Umbenannt|Bankdarlehen"},
        {"the same column", "FinanzText='Eigener Text'", true, "Lindenhof|Eigener Text"},
    };
    for (const Fall& f : faelle)
    {
        SCOPED_TRACE(f.name);
        boxes.clear();
        const unsigned quelle = immobilie(300000, "Bankdarlehen");
        darlehen(quelle, 200000);
        const unsigned ziel = immobilie(400000);
        darlehen(ziel, 123456);
        CImmobilie s;
        laden(s, quelle);
        CImmobilie t;
        laden(t, ziel);
        // The other desk changes the target's row after the copy has read it and before the text
        // is stored.
        kvtest::waehrendEinAndererSchreibt(databaseName(), connection(),
                                           Format("UPDATE immobilien SET %s WHERE ID=%u", f.set, ziel),
                                           "immobilien", [&] { s.FinanzierungKopieren(t, 80000); });
        ASSERT_FALSE(HasFatalFailure());
        EXPECT_EQ(value("SELECT CONCAT_WS('|', Bezeichnung, FinanzText) FROM immobilien WHERE ID=" +
                        std::to_string(ziel)),
                  f.zeile);
        // The loan is copied in both cases, even when the text is refused: 400000 - 80000 =
        // 320000. In CopyLoans a refused text also holds back the loans.
        EXPECT_EQ(brutto(ziel), "320000.00");
        ASSERT_EQ(boxes.size(), f.told ? 1u : 0u);
        if (f.told)
        {
            EXPECT_EQ(boxes[0].rfind(kGeaendert, 0), 0u) << boxes[0];
        }
    }
}

// DarlehenZuordnen takes the target, the equity wanted there, the number of the target's loan to
// fill and the ID of the loan to copy. The other loans of the target keep their place, and the
// main loan is refitted.
TEST_F(ImmobilieDarlehenDb, OneLoanAssignedToAnotherProperty)
{
    const unsigned quelle = immobilie(300000);
    darlehen(quelle, 200000);
    const unsigned q2 = darlehen(quelle, 50000);
    stufen(q2, 4.2, 3.0);
    const unsigned ziel = immobilie(400000);
    const unsigned haupt = darlehen(ziel, 300000);
    const unsigned zweites = darlehen(ziel, 20000);
    // The old stages of loan 2 are replaced on success and must survive the failed call before it.
    stufen(zweites, 9.9, 9.9);

    CImmobilie s;
    laden(s, quelle);
    CImmobilie t;
    laden(t, ziel);
    // A loan that does not exist leaves the target's loan and its stages alone.
    s.DarlehenZuordnen(t, 80000, 2, 9999);
    // With no source loan the refit is left out as well, otherwise the main loan would have become
    // 300000 for an equity of 80000.
    EXPECT_EQ(brutto(ziel), "300000.00 20000.00");
    EXPECT_EQ(value("SELECT COUNT(*) FROM zinssatz WHERE IDDarlehen=" + std::to_string(zweites)), "1");

    s.DarlehenZuordnen(t, 80000, 2, q2);
    // Loan 2 keeps its ID with the source loan's values and stages; the main loan fits 80000.
    EXPECT_EQ(brutto(ziel), "270000.00 50000.00");
    // The IDs are the same as before, so the loan was overwritten in place and its number stays 2.
    EXPECT_EQ(liste("SELECT ID FROM darlehen WHERE IDImmobilie=" + std::to_string(ziel) + " ORDER BY ID"),
              std::to_string(haupt) + " " + std::to_string(zweites));
    EXPECT_EQ(liste("SELECT Zinssatz FROM zinssatz WHERE IDDarlehen=" + std::to_string(zweites)), "4.20");
    EXPECT_EQ(liste("SELECT Prozent FROM tilgungssatz WHERE IDDarlehen=" + std::to_string(zweites)), "3.00");
    // The loan is copied and not moved, so the source still has both.
    EXPECT_EQ(brutto(quelle), "200000.00 50000.00");
}

// Another desk works on the target's loan while one loan is assigned over it: the copy's
// values go in only where they change the loan as read here; a refused or deleted loan keeps
// its stages and gets none of the copy's.
TEST_F(ImmobilieDarlehenDb, AnAssignedLoanKeepsAnotherDesksWorkOnTheTargetLoan)
{
    for (const AndererArbeitsplatz& anderer : kAndere)
    {
        SCOPED_TRACE(anderer.name);
        boxes.clear();
        const unsigned quelle = immobilie(300000);
        darlehen(quelle, 200000);
        const unsigned q2 = darlehen(quelle, 50000);
        stufen(q2, 4.2, 3.0);
        const unsigned ziel = immobilie(400000);
        darlehen(ziel, 300000);
        const unsigned zweites = darlehen(ziel, 20000);
        stufen(zweites, 9.9, 9.9);
        CImmobilie s;
        laden(s, quelle);
        CImmobilie t;
        laden(t, ziel);
        // The other desk's statement uses the gross amount as the shared column, because the copy
        // changes it from 20000 to 50000.
        kvtest::waehrendEinAndererSchreibt(databaseName(), connection(), anderer.sql("Brutto", zweites),
                                           "darlehen", [&] { s.DarlehenZuordnen(t, 80000, 2, q2); });
        ASSERT_FALSE(HasFatalFailure());
        const std::string zeile = "FROM darlehen WHERE ID=" + std::to_string(zweites);
        if (anderer.geloescht)
            EXPECT_EQ(value("SELECT COUNT(*) " + zeile), "0");
        else
            EXPECT_EQ(value("SELECT CONCAT_WS('|', Brutto, Kreditinstitut) " + zeile),
                      anderer.meldung ? "9.00|" : "50000.00|Zweite");
        // The stages follow the fate of the loan: 4.20 arrives only when the loan was stored, and
        // after a refusal or a deletion the old 9.90 is still there.
        EXPECT_EQ(liste("SELECT Zinssatz FROM zinssatz WHERE IDDarlehen=" + std::to_string(zweites)),
                  anderer.meldung ? "9.90" : "4.20");
        ASSERT_EQ(boxes.size(), anderer.meldung ? 1u : 0u);
        if (anderer.meldung)
        {
            EXPECT_EQ(boxes[0].rfind(*anderer.meldung, 0), 0u) << boxes[0];
        }
    }
}

// Both properties get the same loan, stages, expense and rent, so a delete without its condition
// on the property would also empty the second one.
TEST_F(ImmobilieDarlehenDb, DeletesTouchOnlyTheProperty)
{
    const unsigned id = immobilie(300000);
    const unsigned andere = immobilie(100000);
    for (unsigned immo : {id, andere})
    {
        stufen(darlehen(immo, 1000), 3, 2);
        CWerbungskosten w;
        w.IDImmobilie = immo;
        w.Betrag = 10;
        w.QuickInsert(false);
        CMietJahr m;
        m.IDImmobilie = immo;
        m.Jahr = 2024;
        m.Objekt = 500;
        m.QuickInsert(false);
    }
    CImmobilie i;
    laden(i, id);
    // Makes sure that the rent was loaded, since the check for an empty list after the delete
    // would prove nothing otherwise.
    ASSERT_EQ(i.Mieten.GetJahre().size(), 1u);
    i.DeleteAllLoans();
    i.DeleteAllWerbungskosten();
    i.DeleteAllMieten();
    const std::string mine = std::to_string(id);
    EXPECT_EQ(value("SELECT COUNT(*) FROM darlehen WHERE IDImmobilie=" + mine), "0");
    EXPECT_EQ(value("SELECT COUNT(*) FROM werbungskosten WHERE IDImmobilie=" + mine), "0");
    EXPECT_EQ(value("SELECT COUNT(*) FROM mieten WHERE IDImmobilie=" + mine), "0");
    // Deleting the rents clears the list in the record as well as the rows, unlike the expenses
    // below.
    EXPECT_TRUE(i.Mieten.GetJahre().empty());
    // The loaded expenses stay in the record.
    EXPECT_EQ(i.sumWerbkost(0).value, 10);
    // Only the other property's loan keeps stages.
    EXPECT_EQ(value("SELECT COUNT(*) FROM zinssatz"), "1");
    EXPECT_EQ(value("SELECT COUNT(*) FROM tilgungssatz"), "1");
    EXPECT_EQ(value("SELECT COUNT(*) FROM darlehen"), "1");
    EXPECT_EQ(value("SELECT COUNT(*) FROM werbungskosten"), "1");
    EXPECT_EQ(value("SELECT COUNT(*) FROM mieten"), "1");
}

// Three stored properties refer to others: one copy made for offer 5, one plain copy and one whose
// origin does not exist. The lookups load the record they find, return its ID, and give 0 when
// there is none.
TEST_F(ImmobilieDarlehenDb, LookupsByOrigin)
{
    const unsigned original = immobilie(300000);
    CImmobilie k;
    k.Bezeichnung = "Angebotskopie";
    k.IDOriginal = int(original);
    // The offer number marks this copy. It also names the original, yet GetByIDOriginal has to
    // pass over it and find the plain copy stored after it.
    k.IDKVCAngebot = 5;
    const unsigned angebot = k.QuickInsert(false);
    CImmobilie c;
    c.Bezeichnung = "Kopie";
    c.IDOriginal = int(original);
    c.IDOrigOrig = int(original);
    const unsigned kopie = c.QuickInsert(false);
    CImmobilie w;
    // No property has this ID, so the search for the origin finds nothing.
    w.IDOrigOrig = 9999;
    const unsigned waise = w.QuickInsert(false);

    struct Case
    {
        const char* name;
        std::function<unsigned(CImmobilie&)> suche;
        unsigned id;
    };
    const Case cases[] = {
        {"original of a copy", [&](CImmobilie& i) { return i.GetOriginal(kopie); }, original},
        {"no such record", [](CImmobilie& i) { return i.GetOriginal(9998); }, 0},
        {"a property that is no copy has no origin", [&](CImmobilie& i) { return i.GetOriginal(original); }, 0},
        {"origin gone", [&](CImmobilie& i) { return i.GetOriginal(waise); }, 0},
        {"by offer", [](CImmobilie& i) { return i.GetByIDKVCAngebot(5); }, angebot},
        {"no such offer", [](CImmobilie& i) { return i.GetByIDKVCAngebot(6); }, 0},
        {"copy outside offers", [&](CImmobilie& i) { return i.GetByIDOriginal(original); }, kopie},
        {"nothing copied from it", [&](CImmobilie& i) { return i.GetByIDOriginal(kopie); }, 0},
    };
    for (const Case& cs : cases)
    {
        CImmobilie i;
        // A leftover ID from earlier use. A lookup that fails must set it to 0, or the record
        // would seem to hold a property that was not found.
        i.ID = 4711;
        EXPECT_EQ(cs.suche(i), cs.id) << cs.name;
        EXPECT_EQ(i.ID, cs.id) << cs.name;
    }
    CImmobilie i;
    i.GetByIDKVCAngebot(5);
    // The lookup fills the whole record and not just its ID.
    EXPECT_EQ(i.Bezeichnung, "Angebotskopie");
}
