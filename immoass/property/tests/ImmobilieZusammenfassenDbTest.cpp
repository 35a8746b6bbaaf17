// Units of a project merged into one new record, or the list of what stands in the way.
#include "ProjektFixture.h"
#include "PropertyFixture.h"

#include <functional>
#include <vector>

namespace
{
using Aenderung = std::function<void(CImmobilie&)>;

// Merges several stored units into one new record, or returns a text that says why it cannot. Each
// test stores units that differ from a common model in a few fields, passes their IDs to the merge
// and compares the returned text and the tables. An empty text means success, and the record used
// for the call then carries the new ID. On refusal or failure the tables have to be as they were.
// This heading precedes the list of differences, but not the messages about a missing unit or an
// empty choice.
const char* const kKopf = "Die Einheiten konnten nicht zusammengefasst werden<br><br>";

class ZusammenfassenDb : public ProjektDb
{
  protected:
    // A let flat of the Lindenhof project: 50 m2, land 50000, new building 150000, notary 1.5 %,
    // broker 3 %, bought, finished and let in 2024.
    unsigned einheitMit(const Aenderung& aendern = nullptr)
    {
        CImmobilie i;
        proptest::clearInputs(i);
        i.IDCompany = 1;
        i.Bezeichnung = "Lindenhof";
        i.Einheit = "WE";
        i.Plz = "80331";
        proptest::setDates(i, "10.01.2024", "01.06.2024", "01.07.2024");
        i.Wohnflaeche = 50;
        i.KpGrund = 50000;
        i.KpNeubau = 150000;
        i.NotarProzent = 1.5;
        i.MaklerProzent = 3;
        i.Baujahr = 2024;
        // The change runs last, so it overrides the model's values. A null function leaves the
        // model as it is.
        if (aendern)
            aendern(i);
        return i.QuickInsert(false);
    }
    std::string zusammenfassen(const std::vector<unsigned>& ids, bool eigene = false)
    {
        // Starts from a fresh record so that nothing of an earlier merge carries over. It stays in
        // the fixture afterwards, because the tests read the new ID and the merged values from it.
        letzte = CImmobilie();
        letzte.m_ZusammenfassenListe.clear();
        for (unsigned id : ids)
            letzte.ZusammenfassenAdd(id);
        return letzte.Zusammenfassen(eigene);
    }
    CImmobilie letzte;
};

int diesesJahr()
{
    return proptest::currentYear();
}
} // namespace

TEST_F(ZusammenfassenDb, UnitsThatDisagreeAreNotMergedAndEveryDifferenceIsListed)
{
    // The units of a case are stored in the listed order. Each later unit is compared with the
    // first, so a difference in two of them is reported twice, as in the VAT case.
    struct Fall
    {
        const char* name;
        std::vector<Aenderung> einheiten;
        std::string ergebnis;
    } const faelle[] = {
        {"only the completion differs",
         {nullptr, [](CImmobilie& i) { i.Fertigstellung = CDatum("02.06.2024"); }},
         std::string(kKopf) + "Das Fertigstellungsdatum weicht ab.<br>"},
        {"the VAT option of the second and the third",
         {nullptr, [](CImmobilie& i) { i.MwStOption = 1; }, [](CImmobilie& i) { i.MwStOption = 1; }},
         std::string(kKopf) + "Die MwSt-Option weicht ab.<br>Die MwSt-Option weicht ab.<br>"},
        {"kitchens of both with other terms",
         {[](CImmobilie& i) {
              // Only this unit has a label for its kitchen, and the expected text has no line for
              // that: labels may differ, terms may not.
              i.Kueche = 8000;
              i.KuecheAfAJahre = 10;
              i.KuecheMietzuschlag = 1;
              i.KuecheBezeichnung = "Einbauküche";
          },
          [](CImmobilie& i) {
              i.Kueche = 8000;
              i.KuecheAfAJahre = 5;
              // Changing just the start month is enough for the line about the beginning of
              // depreciation.
              i.KuecheAfAabMonat = 3;
              i.KuecheMietzuschlag = 2;
          }},
         std::string(kKopf) +
             "Der Beginn der AfA für Küche weicht ab.<br>Die Abschreibungszeit der Küche weicht ab.<br>"
             "Der Mietzuschlag für Einbauküche weicht ab.<br>"},
        {"furniture of both with other terms",
         {[](CImmobilie& i) {
              i.Moebel = 3000;
              i.MoebelAfAJahre = 10;
              i.MoebelBezeichnung = "Möbel";
          },
          [](CImmobilie& i) {
              i.Moebel = 3000;
              i.MoebelAfAJahre = 5;
              // Here the start year differs instead of the month, and the line about the beginning
              // is the same kind as for the kitchen.
              i.MoebelAfAabJahr = 2025;
              i.MoebelMietzuschlag = 2;
          }},
         std::string(kKopf) +
             "Der Beginn der AfA für Möbel weicht ab.<br>Die Abschreibungszeit der Möbel weicht ab.<br>"
             "Der Mietzuschlag für Möbel weicht ab.<br>"},
        {"old buildings of 1920 and 1930",
         {[](CImmobilie& i) {
              // Both units need an old-building price for this case. The construction years 1920
              // and 1930 then lead to different linear rates, and it is the rate that is reported.
              i.KpAltbau = 50000;
              i.Baujahr = 1920;
          },
          [](CImmobilie& i) {
              i.KpAltbau = 50000;
              i.Baujahr = 1930;
          }},
         std::string(kKopf) + "Der AfA-Satz für lineare Abschreibung weicht ab (Baujahr).<br>"},
        {"the kind of building-period interest hides its schedule",
         {[](CImmobilie& i) { i.BauzeitzinsenArt = 4; },
          [](CImmobilie& i) {
              // The first share differs as well, 30 against none, but it is not listed: with
              // different kinds of interest the schedules are not compared.
              i.BauzeitzinsenArt = 1;
              i.BzAnteil1 = 30;
              i.BauzeitzinsenProzent = 4;
          }},
         std::string(kKopf) + "Der Zinssatz der Bauzeitzinsen weicht ab.<br>Die Art der Bauzeitzinsen weicht ab.<br>"},
        {"the schedule of the payment plan",
         {[](CImmobilie& i) { i.BauzeitzinsenArt = 4; },
          [](CImmobilie& i) {
              // Both units now have kind 4, so due dates and shares are compared and each gets a
              // line of its own.
              i.BauzeitzinsenArt = 4;
              i.BzFaelligkeit2 = CDatum("01.03.2024");
              i.BzAnteil1 = 30;
          }},
         std::string(kKopf) +
             "Die Fälligkeiten der Bauzeitzinsen weicht ab.<br>Der Anteil der fälligen Bauzeitzinsen weicht ab.<br>"},
        {"the dates and their order",
         {nullptr, [](CImmobilie& i) {
              i.Bezug = CDatum("01.08.2024");
              i.NutzenUndLasten = 1;
              i.ZinsUndTilgung = 2;
              i.AfAGarageStellplatz = 1;
          }},
         std::string(kKopf) +
             "Das Bezugsfähigkeitsdatum weicht ab.<br>Der Übergang von Nutzen und Lasten weicht ab.<br>"
             "Der Beginn von Zins und Tilgung weicht ab.<br>"
             "Die Abschreibung von Garagen und Stellplätzen weicht ab.<br>"},
    };
    for (const Fall& f : faelle)
    {
        SCOPED_TRACE(f.name);
        // Empties the tables a case writes to, so that each case sees only its own units and rows.
        for (const char* t : {"immobilien", "mieten", "werbungskosten"})
            exec(std::string("DELETE FROM ") + t);
        std::vector<unsigned> ids;
        for (const Aenderung& a : f.einheiten)
            ids.push_back(einheitMit(a));
        // Gives the first unit an expense and a rent, so a refused merge that had already copied
        // child rows would show in the table comparison.
        werbungskosten(ids[0], 2024, "Disagio", 100);
        miete(ids[0], 2024, 500);
        const std::string vorher = alleTabellen();
        EXPECT_EQ(zusammenfassen(ids), f.ergebnis);
        EXPECT_EQ(alleTabellen(), vorher);
    }
}

TEST_F(ZusammenfassenDb, TermsOfAMissingKitchenOrOldBuildingAreNotCompared)
{
    // These pairs do differ, but in terms that have no effect for at least one of the units, so
    // the merge goes through with an empty text.
    struct Fall
    {
        const char* name;
        Aenderung erste, zweite;
    } const faelle[] = {
        {"a unit without a kitchen", [](CImmobilie& i) { i.Kueche = 8000; }, [](CImmobilie& i) { i.KuecheAfAJahre = 5; }},
        {"a kitchen left out",
         [](CImmobilie& i) { i.Kueche = 8000; },
         [](CImmobilie& i) {
             // This unit has a kitchen price, yet the flag takes the kitchen out, so its 5 years
             // of depreciation are not held against the first unit.
             i.Kueche = 8000;
             i.KuecheSupp = 1;
             i.KuecheAfAJahre = 5;
         }},
        {"one old building of 1920",
         [](CImmobilie& i) { i.Baujahr = 1930; },
         [](CImmobilie& i) {
             // Only this unit has an old building. The other's year 1930 therefore does not matter
             // for the old-building rate.
             i.KpAltbau = 50000;
             i.Baujahr = 1920;
         }},
    };
    for (const Fall& f : faelle)
    {
        SCOPED_TRACE(f.name);
        // A braced list is evaluated from left to right, so the first unit gets the lower ID and
        // is the one compared against.
        EXPECT_EQ(zusammenfassen({einheitMit(f.erste), einheitMit(f.zweite)}), "");
    }
}

TEST_F(ZusammenfassenDb, AMissingUnitEndsTheMergeWithoutTheHeading)
{
    const unsigned a = einheitMit();
    const unsigned b = einheitMit([](CImmobilie& i) { i.Bezug = CDatum("01.08.2024"); });
    const std::string vorher = alleTabellen();
    // The merge stops at the missing unit, so the differing move-in date of the last unit is not
    // found.
    EXPECT_EQ(zusammenfassen({a, 999999, b}), "Eine der Einheiten wurde nicht gefunden!<br>");
    // With the missing unit last, the difference found before it is kept in the text, still
    // without the heading.
    EXPECT_EQ(zusammenfassen({a, b, 999999}),
              "Das Bezugsfähigkeitsdatum weicht ab.<br>Eine der Einheiten wurde nicht gefunden!<br>");
    EXPECT_EQ(zusammenfassen({}), "Es wurde keine Einheit ausgewählt.<br>");
    EXPECT_EQ(alleTabellen(), vorher);
}

TEST_F(ZusammenfassenDb, ThreeUnitsBecomeOneRecordWithTheirSums)
{
    // Rates and garage prices are averaged by weight, not added. Maintenance is (50 * 0.30 + 70 *
    // 0.40) / 120 = 0.358, stored as 0.36. The garage price is (1 * 15000 + 2 * 16000) / 3 =
    // 15666.67. Land, new building, area, garage count and yearly management are plain sums.
    const unsigned a = einheitMit([](CImmobilie& i) {
        i.Instandhaltung = 0.30;
        i.AnzahlGarage = 1;
        i.KpGarage = 15000;
        i.Verwaltung = 300;
        i.VerwaltungGA = 0;
    });
    const unsigned b = einheitMit([](CImmobilie& i) {
        i.Wohnflaeche = 70;
        i.Instandhaltung = 0.40;
        i.KpGrund = 70000;
        i.AnzahlGarage = 2;
        i.KpGarage = 16000;
        i.Verwaltung = 300;
        i.VerwaltungGA = 20;
    });
    // A unit without area or price of its own still counts in the label, but has no weight in the
    // averages.
    const unsigned c = einheitMit([](CImmobilie& i) {
        i.Wohnflaeche = 0;
        i.KpGrund = 0;
        i.KpNeubau = 0;
        // There is no garage here, so this fee of 30 has no weight. The merged fee is 20, that of
        // the second unit: the first one's garage has no fee and does not lower the average, which
        // over three garages would be 13.33.
        i.VerwaltungGA = 30;
    });
    // The ID goes into the amount, so the copied expenses show which unit they came from and that
    // they follow the order of the merge.
    for (unsigned id : {a, b, c})
        werbungskosten(id, 2024, "Kosten", 10 + id);
    const std::string einheiten = liste("SELECT * FROM immobilien ORDER BY ID");

    // With the flag set the new row names itself as its original in both columns.
    ASSERT_EQ(zusammenfassen({a, b, c}, true), "");
    const unsigned neu = letzte.ID;
    ASSERT_NE(neu, 0u);
    EXPECT_EQ(letzte.Einheit, "3 Einheiten");
    EXPECT_EQ(liste("SELECT KpGrund, KpNeubau, Wohnflaeche, AnzahlGarage, KpGarage, Verwaltung, VerwaltungGA, "
                    "Instandhaltung, IDOriginal=ID, IDOrigOrig=ID, Bezeichnung FROM immobilien WHERE ID=" +
                    std::to_string(neu)),
              "120000.00|300000.00|120.00|3|15666.67|600.00|20.00|0.36|1|1|Lindenhof");
    EXPECT_EQ(liste("SELECT Betrag FROM werbungskosten WHERE IDImmobilie=" + std::to_string(neu) + " ORDER BY ID"),
              std::to_string(10 + a) + ".00;" + std::to_string(10 + b) + ".00;" + std::to_string(10 + c) + ".00");
    // The fees of the new record are those of the units together.
    CImmobilie summe = letzte;
    // The notary's 1.5 percent applies to 467000, the units and their garages together, which is
    // 7005. The small tolerance covers rounding, since three garages at 15666.67 make 47000.01.
    EXPECT_NEAR(summe.Notargebuehr().value, 1.5 / 100 * (200000 + 220000 + 15000 + 32000), 0.02);
    // The units that were merged stay in the table, unchanged in every column.
    EXPECT_EQ(liste("SELECT * FROM immobilien WHERE ID<>" + std::to_string(neu) + " ORDER BY ID"), einheiten);

    // Without the flag the new row is no original of its own.
    ASSERT_EQ(zusammenfassen({a, b}, false), "");
    EXPECT_EQ(liste("SELECT IDOriginal, IDOrigOrig=ID, Einheit FROM immobilien WHERE ID=" + std::to_string(letzte.ID)),
              "0|1|2 Einheiten");
}

TEST_F(ZusammenfassenDb, RentRowsAreWrittenForTheYearsTheSummedRentChanges)
{
    // The years are counted from the current one, and the query subtracts it again, so the
    // expected text holds in whatever year the test runs.
    const int j = diesesJahr();
    const unsigned a = einheitMit();
    const unsigned b = einheitMit();
    miete(a, j, 300, 40);
    miete(a, j + 2, 310, 40);
    miete(a, j + 5, 320, 40);
    miete(b, j, 200);
    miete(b, j + 2, 210);
    miete(b, j + 5, 220);
    // The garage rent is taken by garage, and the model unit has none. With one garage in the
    // first unit and none in the second, the 40 stays 40 in the merged rows.
    exec("UPDATE immobilien SET AnzahlGarage=1 WHERE ID=" + std::to_string(a));
    ASSERT_EQ(zusammenfassen({a, b}), "");
    // Flat rents add up, 300 + 200 = 500, then 520 and 540. The years between have no row, because
    // the sum does not change in them.
    EXPECT_EQ(liste("SELECT Jahr-" + std::to_string(j) + ", Objekt, ProGarage FROM mieten WHERE IDImmobilie=" +
                    std::to_string(letzte.ID) + " ORDER BY Jahr"),
              "0|500.00|40.00;2|520.00|40.00;5|540.00|40.00");
}

TEST_F(ZusammenfassenDb, UnitsWithoutAreaGiveNoMaintenance)
{
    const unsigned a = einheitMit([](CImmobilie& i) {
        i.Wohnflaeche = 0;
        i.Instandhaltung = 0.3;
    });
    const unsigned b = einheitMit([](CImmobilie& i) { i.Wohnflaeche = 0; });
    // The total area is 0, so there is nothing to weight the rate by. The result is 0.00 although
    // one unit has a rate of 0.3, and no division by zero takes place.
    ASSERT_EQ(zusammenfassen({a, b}), "");
    EXPECT_EQ(value("SELECT Instandhaltung FROM immobilien WHERE ID=" + std::to_string(letzte.ID)), "0.00");
}

TEST_F(ZusammenfassenDb, AFailedRentRowWritesNothing)
{
    const int j = diesesJahr();
    const unsigned a = einheitMit();
    const unsigned b = einheitMit();
    for (unsigned id : {a, b})
    {
        miete(id, j, 300);
        miete(id, j + 3, 330);
        werbungskosten(id, 2024, "Kosten", 10);
    }
    // 330 + 330 = 660 is the merged rent of the later year, while the 600 of the first year is let
    // through. The merge thus fails late, and what it wrote before has to be undone with it.
    sperren("mieten", "BEFORE INSERT", "NEW.Objekt=660");
    const std::string vorher = alleTabellen();
    EXPECT_EQ(zusammenfassen({a, b}), "Die Einheiten konnten nicht gespeichert werden; es wurde nichts geändert.<br>");
    EXPECT_EQ(alleTabellen(), vorher);
}

TEST_F(ZusammenfassenDb, TheSelectionOfTheRecordsCompanyIsMerged)
{
    const unsigned a = einheitMit([](CImmobilie& i) { i.selected = 1; });
    einheitMit();
    const unsigned c = einheitMit([](CImmobilie& i) { i.selected = 1; });
    // Selected too, but in another company. Its land price of 1 would turn the expected 100000
    // into 100001 if it were merged.
    einheitMit([](CImmobilie& i) {
        i.selected = 1;
        i.IDCompany = 2;
        i.KpGrund = 1;
    });
    CImmobilie neu;
    // The company is set on the record before the call, because it limits which selected units are
    // collected.
    neu.IDCompany = 1;
    ASSERT_EQ(neu.ZusammenfassenAnAuswahl(), "");
    EXPECT_EQ(neu.m_ZusammenfassenListe, (std::vector<unsigned>{a, c}));
    EXPECT_EQ(value("SELECT KpGrund FROM immobilien WHERE ID=" + std::to_string(neu.ID)), "100000.00");
}
