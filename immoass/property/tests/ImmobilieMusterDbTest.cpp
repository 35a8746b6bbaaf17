// A unit's values from a model unit of its project.
#include "ProjektFixture.h"
#include "PropertyFixture.h"

#include <cstdio>
#include <functional>

namespace
{
class MusterDb : public ProjektDb
{
  protected:
    // Inserts a unit and returns its new ID. The callback runs last, so a case can also replace
    // the object name set here. Company 1 is the default; the test for another company's model
    // passes 2.
    unsigned speichern(const std::function<void(CImmobilie&)>& werte, int company = 1)
    {
        CImmobilie i;
        proptest::clearInputs(i);
        i.IDCompany = company;
        i.Bezeichnung = "Lindenhof";
        werte(i);
        return i.QuickInsert(false);
    }
    // Formats an amount with two decimals, the form in which the queries return stored amounts.
    static std::string zwei(double v)
    {
        char buf[64];
        std::snprintf(buf, sizeof buf, "%.2f", v);
        return buf;
    }
    // Uses EXPECT because an ASSERT cannot be used in a function that returns a value. After a
    // failed load the test therefore goes on with the record as it is.
    CImmobilie laden(unsigned id)
    {
        CImmobilie i;
        EXPECT_EQ(i.Seek(int(id)), 1);
        return i;
    }
};
} // namespace

// SetKaufpreis takes the price parts of a model unit and scales them all by one factor. Without a
// given price, 300000 on 75 m2 is 4000 per m2, so 50 m2 cost 200000 and each part is multiplied by
// 2/3. With a price of 200000 against a model of 400000 the factor is 1/2.
TEST_F(MusterDb, PricePartsFollowTheModelScaledToThePrice)
{
    struct Fall
    {
        const char* name;
        std::function<void(CImmobilie&)> muster;
        // 0 asks for the model's price per square metre; any other value here is the total that
        // the parts are scaled to.
        double preis;
        double grund, neubau, sanierung;
    } const faelle[] = {
        {"the model's price per m2 on 50 m2",
         [](CImmobilie& m) {
             m.KpGrund = 100000;
             m.KpNeubau = 200000;
             m.Wohnflaeche = 75;
         },
         0, 200000.0 / 3, 400000.0 / 3, 0},
        {"a given price",
         [](CImmobilie& m) {
             m.KpGrund = 100000;
             m.KpNeubau = 200000;
             m.Sanierung = 100000;
             m.Wohnflaeche = 75;
         },
         200000, 50000, 100000, 50000},
        {"an all-zero model", [](CImmobilie& m) { m.Wohnflaeche = 75; }, 250000, 0, 0, 0},
    };
    for (const Fall& f : faelle)
    {
        SCOPED_TRACE(f.name);
        const unsigned muster = speichern(f.muster);
        // Belongs to the model and must reach the unit with its full 1200, whatever the price
        // factor is.
        werbungskosten(muster, 2024, "Disagio", 1200);
        // Every price part starts at 1, so a part that the model has at zero must be overwritten,
        // not skipped. The garage price is the exception and has to survive.
        const unsigned id = speichern([](CImmobilie& i) {
            i.Wohnflaeche = 50;
            i.KpGrund = 1;
            i.KpAltbau = 1;
            i.KpAussenanlagen = 1;
            i.KpNeubau = 1;
            i.KpNeubauGewerbe = 1;
            i.Sanierung = 1;
            i.Denkmal = 1;
            i.KpErhaltungsaufwand = 1;
            i.BauzeitzinsenBetrag = 1;
            i.Erbpachtzinsen = 1;
            i.KpGarage = 15000;
        });
        // The unit's own older expense must be gone afterwards, because the model's expenses
        // replace the list instead of joining it.
        werbungskosten(id, 2020, "alt", 5);
        CImmobilie i = laden(id);
        ASSERT_TRUE(i.SetKaufpreis(muster, f.preis));
        EXPECT_NEAR(i.KpGrund.value, f.grund, 1e-6);
        EXPECT_NEAR(i.KpNeubau.value, f.neubau, 1e-6);
        EXPECT_NEAR(i.Sanierung.value, f.sanierung, 1e-6);
        for (const CMoney* null : {&i.KpAltbau, &i.KpAussenanlagen, &i.KpNeubauGewerbe, &i.Denkmal,
                                   &i.KpErhaltungsaufwand, &i.BauzeitzinsenBetrag, &i.Erbpachtzinsen})
            EXPECT_EQ(null->value, 0);
        // The method also writes the row itself: no separate save is called here. Stored amounts
        // have two decimals, so 200000 / 3 is read back as 66666.67, and the garage price is still
        // 15000.
        EXPECT_EQ(liste("SELECT KpGrund, KpNeubau, KpGarage FROM immobilien WHERE ID=" + std::to_string(id)),
                  zwei(f.grund) + "|" + zwei(f.neubau) + "|15000.00");
        EXPECT_EQ(liste("SELECT Jahr, Bezeichnung, Betrag FROM werbungskosten WHERE IDImmobilie=" + std::to_string(id)),
                  "2024|Disagio|1200.00");
    }
}

// Only the rent of the object follows the area: 600 x 50 / 75 = 400 and 750 x 50 / 75 = 500.
// Garage and parking rents, index and guarantee years are copied unchanged.
TEST_F(MusterDb, RentsFollowTheModelByLivingArea)
{
    struct Fall
    {
        const char* name;
        // A model area of 0 gives no ratio to scale by, so the rents are taken as they are.
        double musterFlaeche, flaeche;
        std::string mieten;
    } const faelle[] = {
        {"75 m2 model, 50 m2 unit", 75, 50, "2024|400.00|40.00|20.00|1.50|2|0.00;2026|500.00|45.00|25.00|0.00|0|0.00"},
        {"a model of 0 m2 is copied unscaled", 0, 50, "2024|600.00|40.00|20.00|1.50|2|0.00;2026|750.00|45.00|25.00|0.00|0|0.00"},
    };
    for (const Fall& f : faelle)
    {
        SCOPED_TRACE(f.name);
        const unsigned muster = speichern([&](CImmobilie& m) { m.Wohnflaeche = f.musterFlaeche; });
        CMietJahr r;
        r.IDImmobilie = muster;
        r.Jahr = 2024;
        r.Objekt = 600;
        r.ProGarage = 40;
        r.ProStellplatz = 20;
        r.IndexProzent = 1.5;
        r.MietgarantieJahre = 2;
        // Not carried over to the unit: the expected rows end with 0.00 although the model has
        // 300.
        r.Objekt_Selbstgenutzt = 300;
        ASSERT_NE(r.QuickInsert(false), 0u);
        miete(muster, 2026, 750, 45, 25);
        // The area of 80 is replaced by the one passed to the call, which is also the area the
        // rents are scaled to.
        const unsigned id = speichern([](CImmobilie& i) { i.Wohnflaeche = 80; });
        // A year the model does not have; it must disappear when the model's rents take over.
        miete(id, 2020, 999);
        CImmobilie i = laden(id);
        ASSERT_TRUE(i.SetMietenByWohnflaeche(muster, f.flaeche));
        EXPECT_EQ(value("SELECT Wohnflaeche FROM immobilien WHERE ID=" + std::to_string(id)), zwei(f.flaeche));
        EXPECT_EQ(liste("SELECT Jahr, Objekt, ProGarage, ProStellplatz, IndexProzent, MietgarantieJahre, "
                        "Objekt_Selbstgenutzt FROM mieten WHERE IDImmobilie=" +
                        std::to_string(id) + " ORDER BY Jahr"),
                  f.mieten);
    }
}

// GetFirstEinheit turns the record into the first unit of an object, in text order of the unit
// name, and returns its ID. Names with apostrophes must be matched as plain text.
TEST_F(MusterDb, TheFirstUnitIsFoundByItsEscapedObjectName)
{
    struct Zeile
    {
        const char* objekt;
        const char* einheit;
    } const zeilen[] = {{"Lindenhof", "WE 2"}, {"Lindenhof", "WE 10"}, {"O'Brien's Hof", "WE 3"},
                        {"O'Brien's Hof", "WE 1"}};
    unsigned ids[4];
    for (int n = 0; n < 4; ++n)
        ids[n] = speichern([&](CImmobilie& i) {
            i.Bezeichnung = zeilen[n].objekt;
            i.Einheit = zeilen[n].einheit;
        });
    struct Fall
    {
        unsigned laden;
        // Empty means the object name of the record already loaded, so the third case stays within
        // O'Brien's Hof.
        std::string objekt;
        unsigned erwartet;
    } const faelle[] = {
        {ids[0], "", ids[1]},            // as text WE 10 sorts before WE 2
        {ids[0], "O'Brien's Hof", ids[3]},
        {ids[2], "", ids[3]},
        {ids[0], "Nirgendwo' OR '1'='1", 0},
    };
    for (const Fall& f : faelle)
    {
        SCOPED_TRACE(f.objekt);
        CImmobilie i = laden(f.laden);
        EXPECT_EQ(i.GetFirstEinheit(f.objekt), f.erwartet);
        // The call replaces the loaded record. When nothing is found the ID is 0 and the name is
        // empty, so the earlier unit is no longer in the object.
        EXPECT_EQ(i.ID, f.erwartet);
        if (f.erwartet == 0)
        {
            EXPECT_EQ(i.Bezeichnung, "");
        }
    }
}

TEST_F(MusterDb, AModelOfAnotherCompanyIsRefused)
{
    const unsigned fremd = speichern(
        [](CImmobilie& m) {
            m.KpGrund = 100000;
            m.Wohnflaeche = 75;
        },
        2);
    werbungskosten(fremd, 2024, "Disagio", 1200);
    miete(fremd, 2024, 600);
    const unsigned id = speichern([](CImmobilie& i) { i.Wohnflaeche = 50; });
    werbungskosten(id, 2020, "alt", 5);
    miete(id, 2020, 999);
    // Taken after all rows are in place and compared after three refused calls, so even a partial
    // change such as the new area of 60 or a deleted expense would be noticed.
    const std::string vorher = alleTabellen();
    CImmobilie i = laden(id);
    // A model of another company returns false, unlike a model that does not exist, for which
    // these calls return true.
    EXPECT_FALSE(i.SetKaufpreis(fremd, 0));
    EXPECT_FALSE(i.CopyWerbungskosten(fremd));
    EXPECT_FALSE(i.SetMietenByWohnflaeche(fremd, 60));
    EXPECT_EQ(alleTabellen(), vorher);
}

// An ID without a row is no error, but the three methods stop at different points. The price stays
// at 7, the new area is stored while the old rents remain, and the expenses are deleted with
// nothing copied in their place.
TEST_F(MusterDb, AModelThatIsGoneLeavesThePriceAndEndsTheRentsAfterTheArea)
{
    const unsigned id = speichern([](CImmobilie& i) {
        i.Wohnflaeche = 50;
        i.KpGrund = 7;
    });
    werbungskosten(id, 2020, "alt", 5);
    miete(id, 2020, 999);
    CImmobilie i = laden(id);
    EXPECT_TRUE(i.SetKaufpreis(999999, 100000));
    EXPECT_EQ(value("SELECT KpGrund FROM immobilien WHERE ID=" + std::to_string(id)), "7.00");
    EXPECT_TRUE(i.SetMietenByWohnflaeche(999999, 60));
    EXPECT_EQ(value("SELECT Wohnflaeche FROM immobilien WHERE ID=" + std::to_string(id)), "60.00");
    EXPECT_EQ(liste("SELECT Jahr FROM mieten WHERE IDImmobilie=" + std::to_string(id)), "2020");
    // Comes last because it empties the unit's expenses before finding nothing to copy.
    EXPECT_TRUE(i.CopyWerbungskosten(999999));
    EXPECT_EQ(value("SELECT COUNT(*) FROM werbungskosten WHERE IDImmobilie=" + std::to_string(id)), "0");
}
