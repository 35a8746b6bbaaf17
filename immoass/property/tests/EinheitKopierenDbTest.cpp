// The rent years and income-related costs a copied unit takes over from its source.
#include "core/tests/CoreDb.h"
#include "immoass/property/EinheitKopieren.h"

#include <gtest/gtest.h>

#include <string>

using einheitkopie::Werbungskostenregel;

namespace
{
// Rows of the source must stay as they are; those of the unit are replaced. A third property, 12,
// stands for the uninvolved ones.
constexpr unsigned kQuelle = 10;
constexpr unsigned kEinheit = 11;

// The tests write rows with miete and kosten, run the copy and compare a property's whole content
// as one string, so a missing, extra or changed row shows at once.
class EinheitKopierenDb : public CoreDbTest
{
  protected:
    void SetUp() override
    {
        CoreDbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        ASSERT_EQ(CMietJahr().Exists(1), 1);
        ASSERT_EQ(CWerbungskosten().Exists(1), 1);
    }
    // Parking and index are the same in every row and differ from zero, so the result shows
    // whether they were copied and left unscaled.
    static void miete(unsigned immobilie, int jahr, double objekt, double garage = 0, int garantie = 0)
    {
        CMietJahr m;
        m.IDImmobilie = immobilie;
        m.Jahr = jahr;
        m.Objekt = objekt;
        m.ProGarage = garage;
        m.ProStellplatz = 20;
        m.IndexProzent = 1.5;
        m.MietgarantieJahre = garantie;
        ASSERT_NE(m.QuickInsert(), 0u);
    }
    static void kosten(unsigned immobilie, int jahr, const char* bezeichnung, double betrag)
    {
        CWerbungskosten k;
        k.IDImmobilie = immobilie;
        k.Jahr = jahr;
        k.Bezeichnung = bezeichnung;
        k.Betrag = betrag;
        ASSERT_NE(k.QuickInsert(), 0u);
    }
    // year:let rent:garage:parking:index:guarantee of the property's rent years by year.
    std::string mieten(unsigned immobilie)
    {
        // GROUP_CONCAT over no rows gives NULL; IFNULL turns that into the empty string the tests
        // expect for a property without rents.
        return value("SELECT IFNULL(GROUP_CONCAT(CONCAT_WS(':', Jahr, Objekt, ProGarage, ProStellplatz, "
                     "IndexProzent, MietgarantieJahre) ORDER BY Jahr SEPARATOR '|'), '') FROM mieten WHERE "
                     "IDImmobilie=" +
                     std::to_string(immobilie));
    }
    // year:name:amount of the property's costs by year.
    std::string werbungskosten(unsigned immobilie)
    {
        return value("SELECT IFNULL(GROUP_CONCAT(CONCAT_WS(':', Jahr, Bezeichnung, Betrag) ORDER BY Jahr "
                     "SEPARATOR '|'), '') FROM werbungskosten WHERE IDImmobilie=" +
                     std::to_string(immobilie));
    }
};
} // namespace

// Only the let rent follows the area: with factor 0.5, 800 becomes 400 and 1000 becomes 500, while
// garage, parking, index and guarantee stay. The unit's own year 2020 disappears, although the
// source has no row for it.
TEST_F(EinheitKopierenDb, RentYearsComeScaledByAreaAndReplaceTheUnitsOwn)
{
    miete(kQuelle, 2024, 800, 50, 5);
    miete(kQuelle, 2026, 1000);
    miete(kEinheit, 2020, 333);
    miete(12, 2024, 700);
    // The same record is needed later, as it holds the undo data of everything done through it.
    CMietJahr ziel;
    einheitkopie::MietenUebernehmen(ziel, kQuelle, kEinheit, 0.5);
    EXPECT_EQ(mieten(kEinheit), "2024:400.00:50.00:20.00:1.50:5|2026:500.00:0.00:20.00:1.50:0");
    EXPECT_EQ(mieten(kQuelle), "2024:800.00:50.00:20.00:1.50:5|2026:1000.00:0.00:20.00:1.50:0");
    EXPECT_EQ(mieten(12), "2024:700.00:0.00:20.00:1.50:0");
    // The record's undo takes back the inserts and the delete.
    ASSERT_TRUE(ziel.UndoChanges());
    EXPECT_EQ(mieten(kEinheit), "2020:333.00:0.00:20.00:1.50:0");
}

// The unit's own rows are deleted even when there is nothing to put in their place.
TEST_F(EinheitKopierenDb, SourceWithoutRentsLeavesTheUnitNone)
{
    miete(kEinheit, 2020, 333);
    CMietJahr ziel;
    einheitkopie::MietenUebernehmen(ziel, kQuelle, kEinheit, 2);
    EXPECT_EQ(mieten(kEinheit), "");
}

// The area factor 0.5 and the price factor 2.0 lie on different sides of 1, so using the wrong one
// shows: 300 becomes 150 by area and 600 by price. The rule "keine" copies nothing but still
// removes the unit's old costs.
TEST_F(EinheitKopierenDb, CostsFollowTheChosenRule)
{
    kosten(kQuelle, 2024, "Verwaltung", 300);
    kosten(kQuelle, 2025, "Fahrten", 100);
    struct Case
    {
        Werbungskostenregel regel;
        const char* erwartet;
    };
    const Case cases[] = {
        {Werbungskostenregel::keine, ""},
        {Werbungskostenregel::gleich, "2024:Verwaltung:300.00|2025:Fahrten:100.00"},
        {Werbungskostenregel::flaeche, "2024:Verwaltung:150.00|2025:Fahrten:50.00"},
        {Werbungskostenregel::preis, "2024:Verwaltung:600.00|2025:Fahrten:200.00"},
    };
    for (const Case& c : cases)
    {
        // The undo of the case before has brought "Alt" back; without this delete the next case
        // would start with two such rows.
        exec("DELETE FROM werbungskosten WHERE IDImmobilie=" + std::to_string(kEinheit));
        kosten(kEinheit, 2019, "Alt", 99);
        CWerbungskosten ziel;
        einheitkopie::WerbungskostenUebernehmen(ziel, kQuelle, kEinheit, c.regel, 0.5, 2.0);
        EXPECT_EQ(werbungskosten(kEinheit), c.erwartet) << int(c.regel);
        EXPECT_EQ(werbungskosten(kQuelle), "2024:Verwaltung:300.00|2025:Fahrten:100.00") << int(c.regel);
        // The undo must remove the copies and restore the deleted row, also under "keine", where
        // the delete is the only change.
        ASSERT_TRUE(ziel.UndoChanges()) << int(c.regel);
        EXPECT_EQ(werbungskosten(kEinheit), "2019:Alt:99.00") << int(c.regel);
    }
}

TEST_F(EinheitKopierenDb, UnreadableSourceCopiesNothing)
{
    kosten(kEinheit, 2019, "Alt", 99);
    // Reads fail; the unit keeps what it had, as the delete fails as well.
    exec("DROP TABLE werbungskosten");
    CWerbungskosten kostenZiel;
    einheitkopie::WerbungskostenUebernehmen(kostenZiel, kQuelle, kEinheit, Werbungskostenregel::gleich, 1, 1);
    // No undo data means that no change was recorded, neither a delete nor an insert.
    EXPECT_FALSE(kostenZiel.HasUndoData());
}
