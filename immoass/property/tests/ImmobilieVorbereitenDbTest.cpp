// Preparing a stored property for a calculation: the settings it takes over, its dates and
// table years, and the sample property with buyers and loans prepared twice.
#include "ImmobilieJahreBeispiel.h"
#include "PropertyFixture.h"
#include "core/Global.h"
#include "core/UserVal.h"
#include "core/tests/CoreDb.h"
#include "core/tests/FixedClock.h"
#include "immoass/property/ImmobilieEinstellungen.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace proptest;

namespace
{
// The user whose settings the preparation is asked for. The row for kBenutzer + 1 in the per-user
// test belongs to somebody else, and the sample property at the end takes its own id as user
// instead.
constexpr unsigned kBenutzer = 3;

// Fixture for tests that run in one order: store a property, write company settings through
// CGlobal or user settings through CUserVal, then load and prepare the record and check its fields
// in memory. Settings have to be stored before the preparation, because that is when they are
// carried into the record; a later Set leaves an already prepared object as it is.
class ImmobilieVorbereitenDb : public CoreDbTest
{
  protected:
    // Dates are brought into a window around today.
    kvtest::FixedClock m_clock{2026, 3, 14};
    void SetUp() override
    {
        CoreDbTest::SetUp();
        // An ASSERT or skip inside the base SetUp leaves only that function, so without this check
        // the lines below would go on without a usable database.
        if (IsSkipped() || HasFatalFailure())
            return;
        ASSERT_TRUE(jahrebeispiel::tabellenAnlegen());
        ASSERT_EQ(CGlobal().Exists(1), 1);
        ASSERT_EQ(CUserVal().Exists(1), 1);
        // m_clock is a member and so already exists here; the expected dates and years in the
        // tests are built from this one value.
        heute.Today();
    }

    // Inserts a new row at each call and returns its id. All three dates are today and the table
    // years span 20 years, e.g. 2026 to 2046, so the date window has nothing to correct and a test
    // sees only the effect of its settings.
    unsigned gespeichert()
    {
        CImmobilie i;
        i.Bezeichnung = "Lindenhof";
        i.Kauf = i.Fertigstellung = i.Bezug = heute;
        i.TabellenVon = i.Kauf.year;
        i.TabellenBis = i.Kauf.year + 20;
        return i.QuickInsert(false);
    }

    // A stored property, prepared for kBenutzer.
    void vorbereitet(CImmobilie& i, unsigned id)
    {
        // ASSERT_TRUE needs a void function, which is why the record is filled through a
        // reference. The null pointer in the next call means that i itself is prepared rather than
        // another record.
        ASSERT_TRUE(i.Seek(int(id)));
        i.SetImmobilienDaten(kBenutzer, nullptr, 0, heute);
    }

    // Tests address a setting by its number, so the spelling of the stored key is kept in
    // immoeinstellungen alone.
    static std::string key(int n) { return immoeinstellungen::nummer(n).name; }

    CDatum heute;
};

TEST_F(ImmobilieVorbereitenDb, AFreshInstallationGivesEveryDefault)
{
    CImmobilie i;
    // Values a constructor or an earlier run may have left: the defaults replace them.
    i.SteuerlicheBetrachtungTilgungsanteil = 0;
    i.BarwertDruckenAb = 9;
    for (CImmoGrafik& g : i.Grafiken)
        g.Drucken = 0;
    vorbereitet(i, gespeichert());
    EXPECT_EQ(i.SteuerlicheBetrachtungTilgungsanteil, 1);
    for (const CImmoGrafik& g : i.Grafiken)
        EXPECT_EQ(g.Drucken, 1) << g.Titel;
    EXPECT_DOUBLE_EQ(i.TilgungIn12JahrenZinssatz.value, 7.71);
    EXPECT_DOUBLE_EQ(i.BarwertDruckenAb.value, 4.0);
    EXPECT_DOUBLE_EQ(i.FoerdermittelerstattungProQm.value, 155.0);
    EXPECT_EQ(i.Maklergebuehrbezeichnung, "Maklergebühr");
    EXPECT_EQ(i.Wertsteigerungsbezeichnung, "Wertsteigerung");
    EXPECT_EQ(i.AufwandMitOhneVK, "ohne");
    EXPECT_EQ(i.SanierungsbezeichnungText, "Sanierung laut Baubeschreibung");
    EXPECT_EQ(i.FertigstellungsbezeichnungText, "Fertigstellung");
    EXPECT_EQ(i.BezugsbezeichnungText, "Bezug / Vermietung");
    EXPECT_EQ(i.Finanzierungsvorschlag, "Finanzierungsvorschlag");
    EXPECT_EQ(i.DezimalstellenPDF, 0);
    EXPECT_EQ(i.ZuschussBezeichnung, "");
    const char* titel[6] = {"Gewinnentwicklung",          "Zinsen & Tilgung",
                            "Steuerlicher Vergleich",     "Miet- & Kostenentwicklung",
                            "Gesamtaufwand / Objektwert", "Restschuld / Objektwert"};
    for (int n = 0; n < 6; ++n)
        EXPECT_EQ(i.Grafiken[n].Titel, titel[n]);
    // The text is compared with that of a newly constructed record: the preparation has to leave
    // it at the constructor's wording.
    EXPECT_EQ(i.Grafiken[0].Text, CImmobilie().Grafiken[0].Text);
}

TEST_F(ImmobilieVorbereitenDb, OnlyAStoredOneGivesCentsInThePdf)
{
    const unsigned id = gespeichert();
    const struct
    {
        // Only exactly 1 turns on two decimal places. The values 2 and -1 guard against a check
        // for "not zero" or "greater than zero".
        int gespeichert, dezimalstellen;
    } cases[] = {{0, 0}, {1, 2}, {2, 0}, {-1, 0}};
    for (const auto& c : cases)
    {
        CGlobal().Set(key(10), c.gespeichert);
        // A new record each round, so that the 2 from the second case cannot carry over into the
        // third.
        CImmobilie i;
        vorbereitet(i, id);
        EXPECT_EQ(i.DezimalstellenPDF, c.dezimalstellen) << "gespeichert " << c.gespeichert;
    }
}

TEST_F(ImmobilieVorbereitenDb, StoredValuesReplaceTheRecordsAndEmptyTextsKeepTheDefault)
{
    const unsigned id = gespeichert();
    CGlobal firma;
    firma.Set(key(34), std::string(""));              // chart title stored empty
    firma.Set(key(47), std::string("Steuervorteil")); // a title of its own
    firma.Set(key(25), std::string(""));              // label stored empty
    firma.Set(key(42), 0);                            // a chart switched off
    firma.Set(key(13), CMoney(3.5));
    // A number key whose row holds only a text reads its empty number column.
    firma.Set(key(19), std::string("ja"));
    CImmobilie i;
    // Set before loading: the title must survive both the Seek and the preparation, since the
    // empty text stored under key 34 counts as no title.
    i.Grafiken[0].Titel = "Gewinn beim Verkauf";
    vorbereitet(i, id);
    EXPECT_EQ(i.Grafiken[0].Titel, "Gewinn beim Verkauf");
    EXPECT_EQ(i.Grafiken[2].Titel, "Steuervorteil");
    EXPECT_EQ(i.Wertsteigerungsbezeichnung, "Wertsteigerung");
    EXPECT_EQ(i.Grafiken[5].Drucken, 0);
    // This chart has no row of its own and keeps the default 1, so switching off one chart leaves
    // the other alone.
    EXPECT_EQ(i.Grafiken[4].Drucken, 1);
    EXPECT_DOUBLE_EQ(i.BarwertDruckenAb.value, 3.5);
    // The row exists, so the default 1 no longer applies, and "ja" is not turned into a number:
    // the result is 0.
    EXPECT_EQ(i.SteuerlicheBetrachtungTilgungsanteil, 0);
}

TEST_F(ImmobilieVorbereitenDb, TheCompanyKeyDecidesWhetherPriceAndRenovationAreOne)
{
    const struct
    {
        // The value stored with the property never decides. A stored 1 without a settings row
        // becomes 0, and a stored 0 with setting 1 becomes 1.
        int gespeichertBeimObjekt;
        int einstellung; // -1: no row
        int erwartet;
    } cases[] = {{1, -1, 0}, {0, 1, 1}, {1, 0, 0}};
    for (const auto& c : cases)
    {
        CImmobilie zeile;
        const unsigned id = gespeichert();
        ASSERT_TRUE(zeile.Seek(int(id)));
        zeile.KPzusammenfassen = c.gespeichertBeimObjekt;
        zeile.QuickUpdate();
        // Settings outlive a round of the loop; clearing them keeps the "no row" case true
        // wherever it stands in the table.
        exec("DELETE FROM global");
        if (c.einstellung >= 0)
            CGlobal().Set(key(16), c.einstellung);
        CImmobilie i;
        vorbereitet(i, id);
        EXPECT_EQ(i.KPzusammenfassen, c.erwartet) << c.gespeichertBeimObjekt << "/" << c.einstellung;
    }
}

TEST_F(ImmobilieVorbereitenDb, PerUserKeysAreReadForTheGivenUserOnly)
{
    const unsigned id = gespeichert();
    // The same keys under another user must have no effect: the rate stays at 7.71 instead of 6.5.
    CUserVal anderer(kBenutzer + 1);
    anderer.Set(key(9), std::string("Courtage"));
    anderer.Set(key(5), CMoney(6.5));
    anderer.Set(key(4), std::string("Angebot"));
    CImmobilie i;
    vorbereitet(i, id);
    EXPECT_EQ(i.Maklergebuehrbezeichnung, "Maklergebühr");
    EXPECT_DOUBLE_EQ(i.TilgungIn12JahrenZinssatz.value, 7.71);
    EXPECT_EQ(i.Finanzierungsvorschlag, "Finanzierungsvorschlag");

    CUserVal benutzer(kBenutzer);
    benutzer.Set(key(9), std::string("Courtage"));
    benutzer.Set(key(4), std::string("Angebot"));
    // A second record, because a Finanzierungsvorschlag already held by the first could be kept as
    // a title of its own.
    CImmobilie j;
    vorbereitet(j, id);
    EXPECT_EQ(j.Maklergebuehrbezeichnung, "Courtage");
    EXPECT_EQ(j.Finanzierungsvorschlag, "Angebot");
}

TEST_F(ImmobilieVorbereitenDb, DatesAndTableYearsAreBroughtIntoTheWindow)
{
    const int h = heute.year;
    // Dates of this year are today: the main loan's fit moves a completion or occupancy before
    // the purchase up to it.
    auto datum = [this, h](int jahr, const char* tagMonat = "01.03.") {
        if (jahr == h)
            return heute;
        return jahr ? CDatum((std::string(tagMonat) + std::to_string(jahr)).c_str()) : CDatum();
    };
    // Each row holds the stored values, then the expected ones. The limits are tested from both
    // sides: a purchase of 2021 stays and one of 2020 becomes today; an end year of h + 49 stays
    // and h + 50 becomes h + 15. The limit for dates goes by year, as 1 March 2021 stays although
    // it lies more than five full years before 14 March 2026. The order of the table years is not
    // corrected, so h + 8 to h + 3 stays.
    const struct Case
    {
        const char* name;
        CDatum kauf, fertig, bezug;
        int von, bis;
        CDatum kaufDanach, fertigDanach, bezugDanach;
        int vonDanach, bisDanach;
    } cases[] = {
        {"Kauf vor sechs Jahren", datum(h - 6), datum(h), datum(h), h, h + 10, heute, datum(h), datum(h), h,
         h + 10},
        {"Kauf leer", CDatum(), datum(h), datum(h), h, h + 10, heute, datum(h), datum(h), h, h + 10},
        {"Kauf vor fünf Jahren bleibt", datum(h - 5), datum(h - 5, "01.04."), datum(h - 5, "01.05."), h - 5,
         h + 5, datum(h - 5), datum(h - 5, "01.04."), datum(h - 5, "01.05."), h - 5, h + 5},
        {"Fertigstellung alt", datum(h - 5), datum(h - 6), datum(h), h - 5, h, datum(h - 5), heute, datum(h),
         h - 5, h},
        {"Bezug alt", datum(h - 5), datum(h - 5, "01.04."), datum(h - 6), h - 5, h, datum(h - 5),
         datum(h - 5, "01.04."), heute, h - 5, h},
        {"TabellenVon 0", datum(h), datum(h), datum(h), 0, h + 10, datum(h), datum(h), datum(h), h, h + 10},
        {"TabellenBis S+50", datum(h), datum(h), datum(h), h, h + 50, datum(h), datum(h), datum(h), h,
         h + 15},
        {"TabellenBis S+49 bleibt", datum(h), datum(h), datum(h), h, h + 49, datum(h), datum(h), datum(h), h,
         h + 49},
        {"TabellenVon S+50", datum(h), datum(h), datum(h), h + 50, h + 10, datum(h), datum(h), datum(h), h,
         h + 10},
        {"Bis unter Von bleibt", datum(h), datum(h), datum(h), h + 8, h + 3, datum(h), datum(h), datum(h),
         h + 8, h + 3},
    };
    for (const Case& c : cases)
    {
        CImmobilie zeile;
        zeile.Kauf = c.kauf;
        zeile.Fertigstellung = c.fertig;
        zeile.Bezug = c.bezug;
        zeile.TabellenVon = c.von;
        zeile.TabellenBis = c.bis;
        const unsigned id = zeile.QuickInsert(false);
        CImmobilie i;
        vorbereitet(i, id);
        // EXPECT carries on after a mismatch, so the case name is needed to tell which row failed.
        EXPECT_EQ(i.Kauf.Long(), c.kaufDanach.Long()) << c.name;
        EXPECT_EQ(i.Fertigstellung.Long(), c.fertigDanach.Long()) << c.name;
        EXPECT_EQ(i.Bezug.Long(), c.bezugDanach.Long()) << c.name;
        EXPECT_EQ(i.TabellenVon, c.vonDanach) << c.name;
        EXPECT_EQ(i.TabellenBis, c.bisDanach) << c.name;
    }
}

TEST_F(ImmobilieVorbereitenDb, AGivenRecordIsPreparedAndATitleOfItsOwnStays)
{
    const unsigned id = gespeichert();
    // A stored text for this user would replace the default, which makes it visible that the
    // record's own title wins.
    CUserVal(kBenutzer).Set(key(4), std::string("Angebot"));
    CImmobilie ziel;
    ASSERT_TRUE(ziel.Seek(int(id)));
    ziel.Finanzierungsvorschlag = "Kapitalanlage Lindenhof";
    ziel.TabellenVon = 0;
    CImmobilie aufrufer;
    // Both records start with 0, which the preparation turns into the current year. The caller
    // still holding 0 afterwards shows that only the record passed by pointer was worked on.
    aufrufer.TabellenVon = 0;
    aufrufer.SetImmobilienDaten(kBenutzer, &ziel, 0, heute);
    EXPECT_EQ(ziel.Finanzierungsvorschlag, "Kapitalanlage Lindenhof");
    EXPECT_EQ(ziel.TabellenVon, heute.year);
    EXPECT_EQ(aufrufer.TabellenVon, 0);
}

TEST_F(ImmobilieVorbereitenDb, TheSamplePropertyIsPreparedAlikeTwice)
{
    const unsigned id = jahrebeispiel::speichern(20);
    ASSERT_NE(id, 0u);
    // The sample's buyers belong to the owner with the property's id.
    const unsigned benutzer = id;
    CUserVal einstellungen(benutzer);
    einstellungen.Set(key(1), 1);
    einstellungen.Set(key(2), 1);
    einstellungen.Set(key(3), 1);
    CImmobilie i;
    ASSERT_TRUE(i.Seek(int(id)));
    CDatum kauf = i.Kauf;
    // Today's day and month in the year after the purchase. Both runs get this same date, so a
    // difference between them cannot come from it.
    CDatum fest = heute;
    fest.year = kauf.year + 1;
    i.SetImmobilienDaten(benutzer, nullptr, 0, fest);
    ASSERT_EQ(i.GetErwerberAnzahl(), 2);
    // Stops the test here if loans are missing, as the checks below index into the list.
    ASSERT_GE(i.countDarlehen(), 2);
    for (int n = 0; n < i.countDarlehen(); ++n)
        EXPECT_EQ(i.Darlehensliste[size_t(n)]->GetDisagioNoLimit(), 1) << "Darlehen " << n;
    // Equity as high as the incidental costs, the main loan in whole thousands.
    EXPECT_NEAR(i.Eigenkapital().value, i.Nebenkosten().value, 1000.0);
    const double brutto = i.Darlehensliste[0]->GetBrutto().value;
    // Rounding to the nearest thousand must change nothing: 187000 passes, while 187400 would
    // round to 187000 and fail.
    EXPECT_DOUBLE_EQ(brutto, std::round(brutto / 1000) * 1000);
    // Read back from the database by its id. The test itself never saves the loan, so the adjusted
    // amount must have been written by the preparation.
    CDarlehen gespeichert;
    ASSERT_TRUE(gespeichert.Seek(int(i.Darlehensliste[0]->ID)));
    EXPECT_DOUBLE_EQ(gespeichert.GetBrutto().value, brutto);

    std::vector<double> lauf1;
    for (int jahr = i.TabellenVon; jahr <= i.TabellenBis; ++jahr)
        lauf1.push_back(i.Steuerersparnis(jahr).value);
    // Runs on the already prepared object without loading it again, so the preparation must leave
    // its own result unchanged.
    i.SetImmobilienDaten(benutzer, nullptr, 0, fest);
    std::vector<double> lauf2;
    for (int jahr = i.TabellenVon; jahr <= i.TabellenBis; ++jahr)
        lauf2.push_back(i.Steuerersparnis(jahr).value);
    // Compared exactly, without tolerance, and including the length: a shifted amount fails, and
    // so does a table range with more or fewer years.
    EXPECT_EQ(lauf1, lauf2);
    // The second run must not add the buyers to the list once more, which would give 4.
    EXPECT_EQ(i.GetErwerberAnzahl(), 2);
}
} // namespace
