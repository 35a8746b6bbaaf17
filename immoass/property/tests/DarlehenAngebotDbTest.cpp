/*
 * Runs loans, their interest and repayment stages and the copies kept for an offer through a real
 * database. The fixture creates the tables, neuesDarlehen writes a loan with its stages, and laden
 * reads it back with what the repayment plan needs. The tests then follow the data from loan to
 * offer copy and back to a new loan, comparing figures before and after. Stages refer to their
 * loan or copy by ID, so a parent row has to be inserted before its stages, and deleting or
 * replacing it has to take them along.
 */
#include "core/KVTabellen.h"
#include "core/tests/CoreDb.h"
#include "immoass/property/Darlehen.h"
#include "immoass/property/DarlehenAngebot.h"
#include "immoass/property/DarlehenTabellen.h"
#include "immoass/calc/Darlehenskondition.h"
#include "immoass/property/Tilgungssatz.h"
#include "immoass/property/TilgungssatzAngebot.h"
#include "immoass/property/Zinssatz.h"
#include "immoass/property/ImmobilienAngebot.h"

#include <gtest/gtest.h>

namespace
{
class DarlehenDbTest : public CoreDbTest
{
  protected:
    void SetUp() override
    {
        CoreDbTest::SetUp();
        // A skip or fatal failure in the base class only leaves that function, so without this
        // check the set-up would go on without a usable database.
        if (IsSkipped() || HasFatalFailure())
            return;
        // Registration has to come before the check, which works on the registered tables; the
        // loop then confirms in the schema that each one exists.
        RegisterDarlehenTables();
        ASSERT_EQ(CKVTabellen().CheckKvTables(), 0);
        for (const char* t : {"darlehen", "darlehenangebote", "zinssatz", "tilgungssatz", "zinssatzdk",
                              "zinssatzangebote", "tilgungssatzangebote", "darlehenskonditionen"})
            ASSERT_EQ(value("SELECT COUNT(*) FROM information_schema.TABLES WHERE TABLE_SCHEMA='" +
                            databaseName() + "' AND TABLE_NAME='" + t + "'"),
                      "1")
                << t;
        ASSERT_EQ(CImmobilienAngebot().Exists(1), 1);
    }

    // A loan of the property with one interest and two repayment stages.
    unsigned neuesDarlehen(int immobilie, double brutto, double nominal)
    {
        CDarlehen d;
        d.IDImmobilie = immobilie;
        d.SetBrutto(brutto);
        d.SetNominalProzent(nominal);
        d.SetTilgungProzent(2);
        d.SetDisagioProzent(3);
        d.SetFestschreibung(10);
        d.SetZinsNfProzent(5.5);
        // Eight decimals, so that a column or a conversion that rounds earlier shows up after
        // reloading.
        d.BSV_Tilgung = 4.12345678;
        d.Kreditinstitut = "Bank " + std::to_string(immobilie);
        d.SetSondertilgung(5000);
        d.SetSTMonat(6);
        d.SetSTJahr(2027);
        // Insert fills d.ID, which the stages below need. EXPECT is used because ASSERT cannot
        // stand in a function that returns a value.
        EXPECT_NE(d.Insert(), 0);
        CZinssatz z;
        z.IDDarlehen = int(d.ID);
        z.Dauer = 5;
        z.Zinssatz = nominal;
        z.Insert();
        CTilgungssatz t;
        t.IDDarlehen = int(d.ID);
        // The same object is inserted twice and yields two rows, 2 % and then 3.5 %, for seven
        // years each.
        for (double p : {2.0, 3.5})
        {
            t.Dauer = 7;
            t.Prozent = p;
            t.Insert();
        }
        return d.ID;
    }

    // The loan as the property record loads it: the row, its stages and a start date.
    CDarlehen laden(unsigned id)
    {
        CDarlehen d;
        EXPECT_EQ(d.Seek(int(id)), 1) << id;
        // Seek reads only the loan's row; the stages are fetched here by its ID. The plan also
        // needs the start date set next.
        d.SetZinssaetze();
        d.SetBeginn(CDatum(20240101L));
        return d;
    }

    int anzahl(const std::string& sql) { return std::stoi(value(sql)); }
};
} // namespace

TEST_F(DarlehenDbTest, LoanWithStagesSurvivesSaveAndReload)
{
    const unsigned id = neuesDarlehen(5, 200000, 3.2);
    CDarlehen d = laden(id);
    EXPECT_EQ(d.GetAnzahlZinssaetze(), 1);
    EXPECT_EQ(d.GetAnzahlTilgungssaetze(), 2);
    EXPECT_NEAR(d.BSV_Tilgung.value, 4.12345678, 1e-9);
    EXPECT_EQ(d.Kreditinstitut, "Bank 5");
    EXPECT_EQ(d.GetSTJahr(), 2027);
    // A discount of 3 % on 200000 is 6000, which leaves 194000.
    EXPECT_NEAR(d.GetNettobetrag().value, 194000, 1e-9);
    // The stages drive the plan: month 61 has the rate after the stages.
    const auto& plan = d.GetPlan();
    // The interest stage covers 5 * 12 = 60 months, indexes 0 to 59, so index 60 is the first
    // month at 5.5 %. Its interest is the debt left by the month before, times the yearly rate,
    // divided by 100 and by 12.
    EXPECT_NEAR(plan[60].Zinsen, plan[59].Schuld * 5.5 / 1200, 1e-6);
    EXPECT_EQ(CZinssatz().GetCount(id), 1);
    EXPECT_EQ(CTilgungssatz().GetCount(id), 2);
}

TEST_F(DarlehenDbTest, OfferCopiesLoansWithStagesAndLoadsThemBack)
{
    const unsigned a = neuesDarlehen(5, 200000, 3.2);
    const unsigned b = neuesDarlehen(5, 50000, 4.1);
    // A loan of another property, which the save for property 5 must leave out. Its single
    // interest stage is also the one that remains in zinssatz after the deletions below.
    neuesDarlehen(6, 10000, 2.0);
    // Gives the copies an existing offer with ID 1; the clean-up removes copies whose offer is
    // missing.
    exec("INSERT INTO immobilienangebote () VALUES ()");
    const CDarlehen vorherA = laden(a), vorherB = laden(b);

    CDarlehenAngebot angebot;
    angebot.SaveDarlehen(1, 5, 5);
    EXPECT_EQ(anzahl("SELECT COUNT(*) FROM darlehenangebote WHERE IDAngebot=1"), 2);
    EXPECT_EQ(value("SELECT GROUP_CONCAT(IDDarlehen ORDER BY ID) FROM darlehenangebote"),
              std::to_string(a) + "," + std::to_string(b));
    // Kept to show that the second save writes new rows: the count of 2 alone would also hold if
    // nothing had been replaced.
    const std::string ersteKopien = value("SELECT GROUP_CONCAT(ID ORDER BY ID) FROM darlehenangebote");
    EXPECT_EQ(anzahl("SELECT COUNT(*) FROM zinssatzangebote z JOIN darlehenangebote d ON z.IDDarlehen=d.ID"),
              2);
    // Two loans with two repayment stages each give 4 rows, against one interest stage each above.
    EXPECT_EQ(
        anzahl("SELECT COUNT(*) FROM tilgungssatzangebote t JOIN darlehenangebote d ON t.IDDarlehen=d.ID "
               "WHERE t.IDAngebot=1"),
        4);

    // A second save replaces the copies, the first save's stage copies with them.
    angebot.SaveDarlehen(1, 5, 5);
    EXPECT_EQ(anzahl("SELECT COUNT(*) FROM darlehenangebote"), 2);
    EXPECT_NE(value("SELECT GROUP_CONCAT(ID ORDER BY ID) FROM darlehenangebote"), ersteKopien);
    EXPECT_EQ(anzahl("SELECT COUNT(*) FROM zinssatzangebote"), 2);
    EXPECT_EQ(anzahl("SELECT COUNT(*) FROM tilgungssatzangebote"), 4);
    // The same number with and without the join means that no stage copy is left without its loan
    // copy. The clean-up that follows must therefore find nothing to remove.
    EXPECT_EQ(anzahl("SELECT COUNT(*) FROM zinssatzangebote z JOIN darlehenangebote d ON z.IDDarlehen=d.ID"), 2);
    CZinssatzAngebot().DeleteUnuseables();
    CTilgungssatzAngebot().DeleteUnuseables();
    EXPECT_EQ(anzahl("SELECT COUNT(*) FROM zinssatzangebote"), 2);
    EXPECT_EQ(anzahl("SELECT COUNT(*) FROM tilgungssatzangebote"), 4);

    // Loading the offer: the live loans go, each copy comes back as a new loan with its stages.
    for (unsigned id : {a, b})
        laden(id).DeleteComplete(true);
    EXPECT_EQ(anzahl("SELECT COUNT(*) FROM darlehen WHERE IDImmobilie=5"), 0);
    EXPECT_EQ(anzahl("SELECT COUNT(*) FROM zinssatz"), 1);
    std::vector<unsigned> neu;
    CDarlehenAngebot kopie;
    CQuery q(kopie);
    kopie.NewQuery("SELECT * FROM %s WHERE IDAngebot=1 ORDER BY ID", kopie.GetFullTableName());
    // The rows are collected first, because kopie is overwritten with each fetch and the loop
    // below runs inserts of its own.
    std::vector<CDarlehenAngebot> kopien;
    while (q.GetRowData())
        kopien.push_back(kopie);
    for (const CDarlehenAngebot& k : kopien)
    {
        CDarlehen live;
        live = &k;
        // The assignment takes over the copy's data; the ID is cleared so that Insert makes a new
        // loan, and the property is set for the live table.
        live.ID = 0;
        live.IDImmobilie = 5;
        ASSERT_NE(live.Insert(), 0);
        // Has to follow Insert: the stages are copied from the offer copy's ID to the ID the new
        // loan has just received.
        CZinssatzAngebot().InsertZinssatz(k.ID, live.ID);
        CTilgungssatzAngebot().InsertTilgungssatz(k.ID, live.ID);
        neu.push_back(live.ID);
    }
    ASSERT_EQ(neu.size(), 2u);
    const CDarlehen nachherA = laden(neu[0]), nachherB = laden(neu[1]);
    // The years cover the start, the special repayment in 2027, the time after the five-year
    // interest stage and the time after both seven-year repayment stages.
    for (int jahr : {2024, 2027, 2030, 2040})
    {
        EXPECT_NEAR(nachherA.Restschuld(jahr).value, vorherA.Restschuld(jahr).value, 1e-6) << jahr;
        EXPECT_NEAR(nachherB.Zinsen(jahr).value, vorherB.Zinsen(jahr).value, 1e-6) << jahr;
    }
    EXPECT_EQ(nachherA.GetAnzahlTilgungssaetze(), 2);
    EXPECT_NEAR(nachherA.Effektivzins().value, vorherA.Effektivzins().value, 1e-9);
}

TEST_F(DarlehenDbTest, OfferCopiesAreDeletedWithTheirStages)
{
    neuesDarlehen(5, 200000, 3.2);
    neuesDarlehen(5, 50000, 4.1);
    exec("INSERT INTO immobilienangebote () VALUES ()");
    CDarlehenAngebot angebot;
    angebot.SaveDarlehen(1, 5, 5);
    // A property without loans leaves its offer without copies.
    angebot.SaveDarlehen(2, 99, 99);
    EXPECT_EQ(anzahl("SELECT COUNT(*) FROM darlehenangebote WHERE IDAngebot=2"), 0);

    const int erste = anzahl("SELECT MIN(ID) FROM darlehenangebote");
    CDarlehenAngebot kopie;
    ASSERT_EQ(kopie.Seek(erste), 1);
    // Deleting one copy must take its own stages and leave the other's, so exactly one interest
    // stage remains.
    EXPECT_NE(kopie.Delete(""), 0);
    EXPECT_EQ(anzahl("SELECT COUNT(*) FROM darlehenangebote"), 1);
    EXPECT_EQ(anzahl("SELECT COUNT(*) FROM zinssatzangebote WHERE IDDarlehen=" + std::to_string(erste)), 0);
    EXPECT_EQ(anzahl("SELECT COUNT(*) FROM tilgungssatzangebote WHERE IDDarlehen=" + std::to_string(erste)),
              0);
    EXPECT_EQ(anzahl("SELECT COUNT(*) FROM zinssatzangebote"), 1);

    // A copy whose offer row is gone is removed by the clean-up.
    exec("DELETE FROM immobilienangebote");
    CDarlehenAngebot().DeleteUnuseables();
    EXPECT_EQ(anzahl("SELECT COUNT(*) FROM darlehenangebote"), 0);
}

TEST_F(DarlehenDbTest, BestConditionAndNewStages)
{
    struct Bedingung
    {
        double nominal, effektiv, auszahlung;
        int laufzeit;
        const char* bank;
    } rows[] = {{3.5, 3.9, 100, 15, "Teuer"}, {3.1, 3.2, 98, 10, "Billig"}, {3.0, 3.4, 0, 5, ""}};
    for (const auto& r : rows)
    {
        CDarlehenskondition k;
        k.NominalZinssatz = r.nominal;
        k.EffektivZinssatz = r.effektiv;
        k.Auszahlung = r.auszahlung;
        k.Laufzeit = r.laufzeit;
        k.Kreditinstitut = r.bank;
        ASSERT_NE(k.Insert(), 0);
    }
    CDarlehen d;
    d.Kreditinstitut = "Hausbank";
    // The second row has to win: its effective rate of 3.2 is the lowest, although the third has a
    // lower nominal rate of 3.0. Its payout of 98 becomes a discount of 2, its term of 10 the
    // fixed period, and its bank replaces "Hausbank".
    d.SetBestKondition();
    EXPECT_EQ(d.GetNominalProzent().value, 3.1);
    EXPECT_EQ(d.EffektivProzent.value, 3.2);
    EXPECT_NEAR(d.GetDisagioProzent().value, 2, 1e-9);
    EXPECT_EQ(d.GetFestschreibung(), 10);
    EXPECT_EQ(d.Kreditinstitut, "Billig");

    // Without stages a new stage comes from defaults, then repeats the last one.
    d.Insert();
    CDarlehen leer;
    leer.Insert();
    CZinssatz z;
    z.Seek(int(z.AddZinssatz(leer.ID)));
    EXPECT_EQ(z.Dauer, 5);
    EXPECT_EQ(z.Zinssatz.value, 4.5);
    CTilgungssatz t;
    t.Seek(int(t.AddTilgungssatz(leer.ID)));
    EXPECT_EQ(t.Dauer, 10);
    EXPECT_EQ(t.Prozent.value, 1.75);
    CZinssatz z2;
    // This loan has no stage yet but carries the chosen condition, so its first stage takes 10
    // years and 3.1 from the loan instead of the 5 and 4.5 seen for the empty one.
    z2.Seek(int(z2.AddZinssatz(d.ID)));
    EXPECT_EQ(z2.Dauer, 10);
    EXPECT_EQ(z2.Zinssatz.value, 3.1);
    // Changed and saved so that the next stage can show its source: 3 comes from the last stage,
    // 10 would come from the loan.
    z2.Dauer = 3;
    z2.QuickUpdate();
    CZinssatz z3;
    z3.Seek(int(z3.AddZinssatz(d.ID)));
    EXPECT_EQ(z3.Dauer, 3);
    EXPECT_EQ(CZinssatz().GetCount(d.ID), 2);

    // DeleteComplete(false) keeps the row, true removes it.
    CDarlehen geladen = laden(d.ID);
    geladen.DeleteComplete(false);
    EXPECT_EQ(CZinssatz().GetCount(d.ID), 0);
    EXPECT_EQ(anzahl("SELECT COUNT(*) FROM darlehen WHERE ID=" + std::to_string(d.ID)), 1);
    geladen.DeleteComplete(true);
    EXPECT_EQ(anzahl("SELECT COUNT(*) FROM darlehen WHERE ID=" + std::to_string(d.ID)), 0);
    EXPECT_TRUE(boxes.empty());
}

TEST_F(DarlehenDbTest, MovedCopiesLoseTheFirstTenCharactersOfTheirText)
{
    exec("INSERT INTO immobilienangebote () VALUES (), ()");
    struct Fall
    {
        const char* text;
        // The first case shows that the leading ten characters are removed wherever they occur
        // again, not just at the start. The umlaut prefix has 10 characters but 14 bytes in UTF-8,
        // and a text shorter than ten characters becomes empty.
        const char* danach;
    } faelle[] = {
        {"ABCDEFGHIJ Rest ABCDEFGHIJ", " Rest "},
        // Ten characters, more than ten bytes: cut by characters, never inside an umlaut.
        {"Überprüfäß LV Überprüfäß", " LV "},
        {"kurz", ""},
        {"", ""},
    };
    for (const Fall& f : faelle)
    {
        CDarlehenAngebot k;
        k.IDAngebot = 1;
        k.LVText = f.text;
        ASSERT_NE(k.QuickInsert(false), 0u);
    }
    // The rows were saved under offer 1 and are read back under offer 2, where each must carry the
    // shortened text.
    CDarlehenAngebot().SetIDAngebotByIDForeignAngebot(1, 2);
    std::vector<std::string> texte;
    CDarlehenAngebot kopie;
    CQuery q(kopie);
    // Sorting by ID restores the order of insertion, so row i belongs to case i.
    kopie.NewQuery("SELECT * FROM %s WHERE IDAngebot=2 ORDER BY ID", kopie.GetFullTableName());
    while (q.GetRowData())
        texte.push_back(kopie.LVText);
    // Has to stop the test on a mismatch, since the loop uses the row index to reach into faelle.
    ASSERT_EQ(texte.size(), std::size(faelle));
    for (size_t i = 0; i < texte.size(); ++i)
        EXPECT_EQ(texte[i], faelle[i].danach) << faelle[i].text;
}
