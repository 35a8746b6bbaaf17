/*
 * Runs seven pairs of a live table and its offer table through the same checks: column layout,
 * repeated saves, deletion by offer, independence from the live rows, clean-up and in-memory
 * copies. The array kCases drives these tests; an entry supplies factories for both record
 * classes, three live rows and the save call. The fixture first creates the tables, three offers
 * and two properties, so offers 1 to 3 exist and a save under offer 9 makes orphans. The last two
 * tests leave the array and check assignment and saving of single record classes.
 */
#include "core/KVTabellen.h"
#include "core/tests/CoreDb.h"
#include "immoass/property/DarlehenAngebot.h"
#include "immoass/property/Tilgungssatz.h"
#include "immoass/property/TilgungssatzAngebot.h"
#include "immoass/calc/VKosten.h"
#include "immoass/property/Zinssatz.h"
#include "immoass/property/AngebotTabellen.h"
#include "immoass/property/DepotEinzahlungAngebot.h"
#include "immoass/property/EinkommenAngebot.h"
#include "immoass/property/Immobilie.h"
#include "immoass/property/ImmobilienAngebot.h"
#include "immoass/property/MietenAngebot.h"
#include "immoass/property/SteuerdatenAngebot.h"
#include "immoass/property/WerbungskostenAngebot.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

namespace
{
// One offer table and the live table it copies.
struct Case
{
    // Printed with a failed check, because one test loops over all cases and the source line alone
    // does not tell the table.
    const char* name;
    const char* live;
    const char* offer;
    const char* key;   // the copied live row's key in the offer table
    const char* owner; // the property or buyer column the live rows are selected by
    // For example, rents of property 5 saved with 77 carry IDImmobilie 77, while tax data of buyer
    // 5 keep IDAdr 5.
    bool retargeted;   // the copies get the property ID given to the save
    std::function<std::unique_ptr<CTabelle>()> makeLive;
    std::function<std::unique_ptr<CTabelle>()> makeOffer;
    // Two rows of owner 5, one of owner 6.
    const char* liveRows;
    // The tax and income cases ignore the third argument, since their copies stay with the buyer.
    std::function<void(unsigned angebot, unsigned owner, unsigned neu)> save;
};

// The live rows come in the owner order 5, 6, 5. With keys 1, 2, 3 the copied rows are 1 and 3, so
// a copy that took a running number instead of the live key would be noticed.
const Case kCases[] = {
    {"Mieten", "mieten", "mietenangebote", "IDMieten", "IDImmobilie", true,
     [] { return std::unique_ptr<CTabelle>(new CMietJahr); },
     [] { return std::unique_ptr<CTabelle>(new CMietenAngebot); },
     "INSERT INTO mieten (IDImmobilie, Objekt, ProGarage, ProStellplatz, IndexProzent, Jahr, "
     "Objekt_Selbstgenutzt, ProGarage_Selbstgenutzt, ProStellplatz_Selbstgenutzt, "
     "IndexProzent_Selbstgenutzt, "
     "MietgarantieJahre) VALUES (5, 650.5, 40, 25, 1.5, 2024, 300, 0, 0, 2, 5), "
     "(6, 999, 0, 0, 0, 2024, 0, 0, 0, 0, 0), (5, 700, 45, 25.75, 2, 2026, 320, 10, 5, 2.25, 0)",
     [](unsigned a, unsigned o, unsigned n) { CMietenAngebot().SaveMieten(a, o, n); }},
    {"Werbungskosten", "werbungskosten", "werbungskostenangebote", "IDWerbungskosten", "IDImmobilie", true,
     [] { return std::unique_ptr<CTabelle>(new CWerbungskosten); },
     [] { return std::unique_ptr<CTabelle>(new CWerbungskostenAngebot); },
     "INSERT INTO werbungskosten (IDImmobilie, Jahr, Bezeichnung, Betrag) VALUES (5, 2024, 'Fahrtkosten', "
     "1234.5), (6, 2024, 'Anderes', 9), (5, 2025, 'Beratung \"Müller\" & Söhne''s', 400)",
     [](unsigned a, unsigned o, unsigned n) { CWerbungskostenAngebot().SaveWerbungskosten(a, o, n); }},
    {"Steuerdaten", "steuerdaten", "steuerdatenangebote", "IDSteuerdaten", "IDAdr", false,
     [] { return std::unique_ptr<CTabelle>(new CSteuerdaten); },
     [] { return std::unique_ptr<CTabelle>(new CSteuerdatenAngebot); },
     "INSERT INTO steuerdaten (IDAdr, EigenheimzulageFaehig, EinkommenAusVuV, Familienstand, Gueterstand, "
     "Steuerprogression, Kinder, IDAdrForeign) VALUES (5, 1, 1, 0, 1, 35.5, 2.5, 'ABC'), "
     "(6, 0, 0, 1, 0, 0, 0, ''), (5, 0, 1, 3, 0, 12.25, 0, '')",
     [](unsigned a, unsigned o, unsigned) { CSteuerdatenAngebot().SaveSteuerdaten(a, o); }},
    {"Einkommen", "einkommen", "einkommenangebote", "IDEinkommen", "IDAdr", false,
     [] { return std::unique_ptr<CTabelle>(new CEinkommen); },
     [] { return std::unique_ptr<CTabelle>(new CEinkommenAngebot); },
     "INSERT INTO einkommen (IDAdr, Jahr, Kichensteuersatz, SteuerTabelle, Einkommen, IndexProzent, "
     "IDAdrForeign) VALUES (5, 2024, 9, 1, 85000, 2.5, ''), (6, 2024, 0, 0, 1, 0, ''), "
     "(5, 2026, 8, 0, 90000.01, 3, 'X1')",
     [](unsigned a, unsigned o, unsigned) { CEinkommenAngebot().SaveEinkommen(a, o); }},
    {"DepotEinzahlung", "depoteinzahlungen", "depoteinzahlungangebote", "IDDepotEinzahlung", "IDImmobilie",
     true, [] { return std::unique_ptr<CTabelle>(new CDepotEinzahlung); },
     [] { return std::unique_ptr<CTabelle>(new CDepotEinzahlungAngebot); },
     "INSERT INTO depoteinzahlungen (IDImmobilie, MonatlichEinmalig, Jahr, Betrag) VALUES (5, 0, 2024, "
     "150.25), "
     "(6, 1, 2024, 5000), (5, 1, 2027, 12000.5)",
     [](unsigned a, unsigned o, unsigned n) { CDepotEinzahlungAngebot().SaveDepotEinzahlung(a, o, n); }},
    {"VKosten", "vkosten", "vkostenangebote", "IDVKosten", "IDParent", true,
     [] { return std::unique_ptr<CTabelle>(new CVKosten); },
     [] { return std::unique_ptr<CTabelle>(new CVKostenAngebot); },
     "INSERT INTO vkosten (IDParent, Jahr, Betrag) VALUES (5, 2024, 1200), (6, 2024, 1), (5, 2026, 1350.5)",
     [](unsigned a, unsigned o, unsigned n) { CVKostenAngebot().SaveVKosten(a, o, n); }},
    {"Darlehen", "darlehen", "darlehenangebote", "IDDarlehen", "IDImmobilie", true,
     [] { return std::unique_ptr<CTabelle>(new CDarlehen); },
     [] { return std::unique_ptr<CTabelle>(new CDarlehenAngebot); },
     "INSERT INTO darlehen (IDImmobilie, Festschreibung, NominalProzent, TilgungProzent, Kreditinstitut) "
     "VALUES (5, 10, 3.25, 2, 'Bank A'), (6, 5, 1, 1, 'Bank B'), (5, 15, 4.1, 1.5, 'Bank \"C\"')",
     [](unsigned a, unsigned o, unsigned n) { CDarlehenAngebot().SaveDarlehen(a, o, n); }},
};

class AngebotDbTest : public CoreDbTest
{
  protected:
    void SetUp() override
    {
        CoreDbTest::SetUp();
        // A skip or fatal failure in the base SetUp only returns from that function, so it has to
        // be checked here before the database is used.
        if (IsSkipped() || HasFatalFailure())
            return;
        for (const Case& c : kCases)
        {
            // A failed ASSERT leaves SetUp at once, and the test body then does not run.
            ASSERT_EQ(c.makeLive()->Exists(1), 1) << c.name;
            ASSERT_EQ(c.makeOffer()->Exists(1), 1) << c.name;
        }
        // The stages that a loan copy brings along.
        ASSERT_EQ(CZinssatz().Exists(1), 1);
        ASSERT_EQ(CTilgungssatz().Exists(1), 1);
        ASSERT_EQ(CZinssatzAngebot().Exists(1), 1);
        ASSERT_EQ(CTilgungssatzAngebot().Exists(1), 1);
        ASSERT_EQ(CImmobilienAngebot().Exists(1), 1);
        // The three empty rows take the keys 1, 2 and 3 that the tests use as offer numbers.
        exec("INSERT INTO immobilienangebote () VALUES (), (), ()");
        // The live tables' own clean-ups look for the property.
        ASSERT_EQ(CImmobilie().Exists(1), 1);
        // 77 and 78 are the properties the saves retarget to; 999 is left out so that a test can
        // use it as a missing owner.
        exec("INSERT INTO immobilien (ID) VALUES (77), (78)");
    }

    std::string columns(const std::string& table)
    {
        // The schema condition is needed because information_schema lists the tables of every
        // database on the server that the user may see.
        return value(
            "SELECT GROUP_CONCAT(COLUMN_NAME ORDER BY ORDINAL_POSITION) FROM information_schema.COLUMNS "
            "WHERE TABLE_SCHEMA='" +
            databaseName() + "' AND TABLE_NAME='" + table + "'");
    }
    // The live columns a copy must carry unchanged: all but the row's own key and, where the
    // save retargets it, the property.
    std::string kept(const Case& c)
    {
        // The constant lets each column be appended with a leading comma. It puts an x in front of
        // each row on both sides of a comparison, so it does not affect the result.
        std::string cols = "'x'";
        // The added comma closes the last name too: "ID,Jahr," yields ID and then Jahr, whereas
        // without it Jahr would be lost.
        std::string all = columns(c.live) + ",";
        for (size_t b = 0, e; (e = all.find(',', b)) != std::string::npos; b = e + 1)
        {
            const std::string col = all.substr(b, e - b);
            // For VKosten the dropped owner is IDParent; for tax data and incomes IDAdr stays in
            // the list, because their copies must keep the buyer.
            if (col != "ID" && !(c.retargeted && col == c.owner))
                cols += ", " + col;
        }
        return cols;
    }
    std::string rows(const std::string& table, const std::string& cols, const std::string& where)
    {
        // Rows are joined in key order, so comparing a live table with its copies also requires
        // that the copies were inserted in the order of the live keys. Two rows with one column
        // read like "77;77".
        return value("SELECT GROUP_CONCAT(CONCAT_WS('|', " + cols + ") ORDER BY ID SEPARATOR ';') FROM " +
                     table + " WHERE " + where);
    }
    std::string count(const std::string& table, const std::string& where)
    {
        return value("SELECT COUNT(*) FROM " + table + " WHERE " + where);
    }
};

// Copy construction and assignment from an object that is gone before the copies are written;
// the copy constructed first is then given offer 7.
template <class T> void copiesOutliveTheirSource(const char* name)
{
    auto quelle = std::make_unique<T>();
    quelle->IDAngebot = 3;
    // LiveKey() yields a pointer to the member holding the live key, which has another name in
    // each class. The call to get() is needed because unique_ptr has no ->* operator.
    quelle.get()->*T::LiveKey() = 4;
    T kopie(*quelle);
    T zugewiesen;
    // Done apart from the declaration so that the assignment operator runs; an initialiser would
    // call the copy constructor a second time.
    zugewiesen = *quelle;
    // From here on, a copy whose column bindings still led to the members of the source would
    // write from freed memory.
    quelle.reset();
    // The 7 reaches the table only if the copy's binding leads to its own member.
    kopie.IDAngebot = 7;
    EXPECT_NE(kopie.Insert(), 0) << name;
    EXPECT_NE(zugewiesen.Insert(), 0) << name;
}
} // namespace

TEST_F(AngebotDbTest, TablesHaveTheLiveColumnsFirst)
{
    RegisterAngebotTables();
    CKVTabellen tabellen;
    EXPECT_EQ(tabellen.CheckKvTables(), 0);
    for (const Case& c : kCases)
    {
        // Compares names and order: the offer table repeats the live columns and then adds the
        // live key and IDAngebot at the end.
        EXPECT_EQ(columns(c.offer), columns(c.live) + "," + c.key + ",IDAngebot") << c.name;
    }
}

TEST_F(AngebotDbTest, SavedCopiesHoldTheLiveRowsOnce)
{
    for (const Case& c : kCases)
    {
        exec(c.liveRows);
        c.save(1, 5, 77);
        // The repeated save must replace the first one; if it only added rows, the count below
        // would be 4 instead of 2.
        c.save(1, 5, 77);
        c.save(2, 6, 78);
        const std::string live = std::string(c.owner) + "=5";
        EXPECT_EQ(count(c.offer, "IDAngebot=1"), "2") << c.name;
        EXPECT_EQ(rows(c.offer, kept(c), "IDAngebot=1"), rows(c.live, kept(c), live)) << c.name;
        // With live keys 1 and 3 both sides read "1;3".
        EXPECT_EQ(rows(c.offer, c.key, "IDAngebot=1"), rows(c.live, "ID", live)) << c.name;
        EXPECT_EQ(rows(c.offer, c.owner, "IDAngebot=1"), c.retargeted ? "77;77" : "5;5") << c.name;
        EXPECT_EQ(count(c.offer, "IDAngebot=2"), "1") << c.name;
        // A property or buyer without rows leaves the offer without copies.
        c.save(1, 9, 77);
        // The two earlier copies must be gone as well: an empty live selection still clears the
        // offer, unlike a read that fails.
        EXPECT_EQ(count(c.offer, "IDAngebot=1"), "0") << c.name;
    }
}

TEST_F(AngebotDbTest, DeletingAnOfferRemovesExactlyItsRows)
{
    for (const Case& c : kCases)
    {
        exec(c.liveRows);
        c.save(1, 5, 77);
        // Offers 1 and 2 hold copies of the same owner, so a deletion that went by owner instead
        // of offer would take both.
        c.save(2, 5, 77);
        c.save(3, 6, 78);
        auto offer = c.makeOffer();
        EXPECT_NE(offer->Delete(Format("IDAngebot=%d", 2).c_str()), 0) << c.name;
        EXPECT_EQ(count(c.offer, "IDAngebot=2"), "0") << c.name;
        EXPECT_EQ(count(c.offer, "IDAngebot=1"), "2") << c.name;
        EXPECT_EQ(count(c.offer, "IDAngebot=3"), "1") << c.name;
        EXPECT_EQ(count(c.live, "1"), "3") << c.name;
    }
}

TEST_F(AngebotDbTest, CopiesAreIndependentOfTheLiveRows)
{
    for (const Case& c : kCases)
    {
        exec(c.liveRows);
        c.save(1, 5, 77);
        const std::string spalten = kept(c);
        const std::string vorher = rows(c.offer, spalten, "IDAngebot=1");
        // Moves the row of owner 6 to owner 5, and the next statement removes row 1. The live
        // selection is then rows 2 and 3, while the copies must still show 1 and 3.
        exec(std::string("UPDATE ") + c.live + " SET " + c.owner + "=5");
        exec(std::string("DELETE FROM ") + c.live + " WHERE ID=1");
        EXPECT_EQ(rows(c.offer, spalten, "IDAngebot=1"), vorher) << c.name;
        // A save that cannot read the live rows leaves the earlier copies alone.
        exec(std::string("DROP TABLE ") + c.live);
        // The save returns nothing, so only the table content tells the outcome. Deleting the old
        // copies before reading the live rows would fail here.
        c.save(1, 5, 77);
        EXPECT_EQ(rows(c.offer, spalten, "IDAngebot=1"), vorher) << c.name;
    }
}

TEST_F(AngebotDbTest, CopiesWithoutTheirOfferAreCleanedUp)
{
    for (const Case& c : kCases)
    {
        exec(c.liveRows);
        c.save(1, 5, 77);
        // No offer 9 exists, so these two copies are the orphans.
        c.save(9, 5, 77);
        // Copies belong to their offer, not to a live property or buyer.
        c.save(2, 6, 999);
        // Needed for tax data and incomes, whose save ignores the 999 and leaves owner 6; the
        // retargeted tables hold 999 already.
        exec(std::string("UPDATE ") + c.offer + " SET " + c.owner + "=999 WHERE IDAngebot=2");
        // Two rows are deleted but 1 is expected, so the result is not a row count.
        EXPECT_EQ(c.makeOffer()->DeleteUnuseables(), 1) << c.name;
        EXPECT_EQ(count(c.offer, "IDAngebot=9"), "0") << c.name;
        EXPECT_EQ(count(c.offer, "IDAngebot=1"), "2") << c.name;
        EXPECT_EQ(count(c.offer, "IDAngebot=2"), "1") << c.name;
    }
}

TEST_F(AngebotDbTest, InMemoryCopiesOutliveTheirSource)
{
    // Each entry of kCases needs its call here, because the loop below expects two rows in every
    // offer table.
    copiesOutliveTheirSource<CMietenAngebot>("Mieten");
    copiesOutliveTheirSource<CWerbungskostenAngebot>("Werbungskosten");
    copiesOutliveTheirSource<CSteuerdatenAngebot>("Steuerdaten");
    copiesOutliveTheirSource<CEinkommenAngebot>("Einkommen");
    copiesOutliveTheirSource<CDepotEinzahlungAngebot>("DepotEinzahlung");
    copiesOutliveTheirSource<CVKostenAngebot>("VKosten");
    copiesOutliveTheirSource<CDarlehenAngebot>("Darlehen");
    // The copy given offer 7 is inserted first and the assigned one with offer 3 second; both
    // carry live key 4.
    for (const Case& c : kCases)
        EXPECT_EQ(rows(c.offer, std::string(c.key) + ", IDAngebot", "1"), "4|7;4|3") << c.name;
}

TEST_F(AngebotDbTest, RentYearAssignedToAnOfferCopy)
{
    CMietJahr live;
    live.IDImmobilie = 5;
    live.Jahr = 2025;
    live.Objekt = 812.34;
    live.MietgarantieJahre = 3;
    ASSERT_NE(live.Insert(), 0);

    CMietenAngebot kopie;
    // ID and IDAngebot are set beforehand to show that assigning a live row leaves both alone.
    kopie.ID = 42;
    kopie.IDAngebot = 2;
    kopie = &live;
    EXPECT_EQ(kopie.ID, 42u);
    EXPECT_EQ(kopie.IDMieten, int(live.ID));
    EXPECT_EQ(kopie.IDAngebot, 2);
    EXPECT_EQ(kopie.Jahr, 2025);
    EXPECT_DOUBLE_EQ(kopie.Objekt.value, 812.34);

    // As the rent import does it: another copy's rent year, a new offer, a new key.
    CMietenAngebot neu;
    // The cast selects the assignment from a live row; without it the overload for another copy
    // would be chosen, as with gleich below.
    neu = static_cast<const CMietJahr*>(&kopie);
    neu.IDAngebot = 3;
    ASSERT_NE(neu.QuickInsert(false), 0u);
    // A single row is expected, since live went to the table mieten and kopie was not written.
    EXPECT_EQ(rows("mietenangebote", "IDImmobilie, Jahr, Objekt, MietgarantieJahre, IDAngebot", "1"),
              "5|2025|812.34|3|3");

    CMietenAngebot gleich;
    gleich.ID = 7;
    // Between two copies the live key and the offer are taken over, and only the own ID stays.
    gleich = &kopie;
    EXPECT_EQ(gleich.ID, 7u);
    EXPECT_EQ(gleich.IDMieten, kopie.IDMieten);
    EXPECT_EQ(gleich.IDAngebot, 2);
}

TEST_F(AngebotDbTest, IncomeCopiesOfTwoOffersStaySeparate)
{
    for (int angebot : {1, 2})
    {
        CEinkommenAngebot e;
        e.IDAdr = 5;
        e.Jahr = 2024;
        e.Einkommen = 50000.0 * angebot;
        e.IDAngebot = angebot;
        // Both records have the same buyer and year. A save that looked for an existing row by
        // these two alone would overwrite the income of offer 1.
        EXPECT_EQ(e.Save(), 1) << angebot;
    }
    EXPECT_EQ(rows("einkommenangebote", "IDAngebot, Einkommen", "IDAdr=5"), "1|50000.00;2|100000.00");
}
