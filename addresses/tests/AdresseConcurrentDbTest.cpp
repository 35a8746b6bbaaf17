// Addresses edited and created by several desks at once: a desk's store keeps what another desk
// wrote into other fields meanwhile (also when it cancels), and automatic customer numbers are
// never given twice.
#include "addresses/AddressEntryRules.h"
#include "addresses/tests/AddressEntryRulesDb.h"
#include "core/Global.h"
#include "core/tests/ConcurrentClients.h"
#include "family/kvimmoass/records/Adresse.h"
#include "family/kvimmoass/records/Person.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace
{
using AdresseConcurrentDbTest = AddressEntryRulesDbTest;

// The fields one desk edits; the other desk edits others of the same address and person.
struct Desk
{
    std::vector<std::pair<const char*, std::string CAdresse::*>> adresse;
    std::vector<std::pair<const char*, std::string CPerson::*>> person;
};
const Desk kDesks[] = {
    {{{"Strasse", &CAdresse::Strasse}, {"Ort", &CAdresse::Ort}, {"Telefon", &CAdresse::Telefon}},
     {{"Abteilung", &CPerson::Abteilung}}},
    {{{"FirmenName2", &CAdresse::FirmenName2}, {"URL", &CAdresse::URL}, {"Bemerkung", &CAdresse::Bemerkung}},
     {{"Position", &CPerson::Position}}},
};
} // namespace

TEST_F(AdresseConcurrentDbTest, TwoDesksEditingOneAddressKeepEachOthersFields)
{
    const int idAdr = int(addAdresse("Muster GmbH"));
    const int idPerson = int(addPerson(unsigned(idAdr), "Hans", "Muster"));
    const int idZweite = int(addPerson(unsigned(idAdr), "Eva", "Beispiel"));
    ASSERT_TRUE(idAdr && idPerson && idZweite);

    const unsigned seed = kvtest::runSeed();
    const kvtest::ClientsResult result =
        kvtest::runClients(databaseName(), 2, seed, [&](kvtest::ClientContext& c) {
            const Desk& desk = kDesks[c.index];
            // What this desk last kept in its fields; nobody else writes them.
            std::map<std::string, std::string> kept;
            CAdresse adresse, gelesen, karte;
            CPerson person, personGelesen;
            auto oeffnen = [&] {
                adresse.Seek(idAdr);
                gelesen = adresse;
                person.Seek(idPerson);
                personGelesen = person;
            };
            auto pruefen = [&](const char* when) {
                CAdresse a;
                CPerson p;
                a.Seek(idAdr);
                p.Seek(idPerson);
                for (const auto& [column, member] : desk.adresse)
                    if (a.*member != kept[column])
                        c.fail(std::string(when) + ": " + column + " is '" + a.*member + "', kept '" +
                               kept[column] + "'");
                for (const auto& [column, member] : desk.person)
                    if (p.*member != kept[column])
                        c.fail(std::string(when) + ": " + column + " is '" + p.*member + "', kept '" +
                               kept[column] + "'");
            };
            oeffnen();
            karte.Seek(idAdr);
            for (int round = 0; round < 40; ++round)
            {
                pruefen(("round " + std::to_string(round)).c_str());
                const std::string value = "Platz " + std::to_string(c.index) + "/" + std::to_string(round);
                const int schritt = c.random(0, 4);
                switch (schritt)
                {
                case 0: // the editor opened anew
                    oeffnen();
                    break;
                case 1: // an address field left: stored at once, then OK
                case 2: // the same, then Cancel
                {
                    const auto& [column, member] =
                        desk.adresse[size_t(c.random(0, int(desk.adresse.size()) - 1))];
                    adresse.*member = value;
                    if (!adresse.UpdateChanged(gelesen))
                        c.fail(std::string("storing ") + column + " failed");
                    if (adresse.*member != value)
                        c.fail(std::string("the stored row lacks ") + column);
                    if (schritt == 1)
                        kept[column] = value;
                    else if (adresse.UndoChanges())
                        oeffnen();
                    else
                        c.fail(std::string("cancelling ") + column + " failed");
                    adresse.ClearUndoList();
                    break;
                }
                case 3: // a person field left
                {
                    const auto& [column, member] = desk.person[0];
                    person.*member = value;
                    if (!person.UpdateChanged(personGelesen))
                        c.fail(std::string("storing ") + column + " failed");
                    kept[column] = value;
                    person.ClearUndoList();
                    break;
                }
                case 4: // a contact person chosen on the address card, whose copy of the row is older
                    karte.StorePerson(c.random(0, 1) ? idPerson : idZweite, true);
                    break;
                }
            }
            pruefen("at the end");
            // The last store writes every field of the desk at once.
            for (const auto& [column, member] : desk.adresse)
                adresse.*member = "ende " + std::to_string(c.index);
            for (const auto& [column, member] : desk.person)
                person.*member = "ende " + std::to_string(c.index);
            if (!adresse.UpdateChanged(gelesen) || !person.UpdateChanged(personGelesen))
                c.fail("the last store failed");
        });
    EXPECT_TRUE(result.faults.empty()) << "seed " << seed << ": " << ::testing::PrintToString(result.faults);
    // Both desks choose the card's contact person: one that loses that race is told, and its
    // choice is not written. Every other store failing is a fault above.
    for (const std::string& box : result.boxes)
        EXPECT_NE(box.find("Ein anderer Arbeitsplatz hat diesen Datensatz inzwischen geändert"), std::string::npos)
            << "seed " << seed << ": " << box;
    // Whichever desk stored last, the other desk's last fields are still there.
    for (size_t d = 0; d < std::size(kDesks); ++d)
    {
        for (const auto& [column, member] : kDesks[d].adresse)
            EXPECT_EQ(value(Format("SELECT %s FROM adressen WHERE ID=%d", column, idAdr)),
                      "ende " + std::to_string(d))
                << column << ", seed " << seed;
        for (const auto& [column, member] : kDesks[d].person)
            EXPECT_EQ(value(Format("SELECT %s FROM personen WHERE ID=%d", column, idPerson)),
                      "ende " + std::to_string(d))
                << column << ", seed " << seed;
    }
    EXPECT_EQ(value(Format("SELECT FirmenName FROM adressen WHERE ID=%d", idAdr)), "Muster GmbH")
        << "a field nobody edited, seed " << seed;
}

TEST_F(AdresseConcurrentDbTest, DesksCreatingAddressesAtOnceNeverShareACustomerNumber)
{
    CGlobal firma;
    firma.Set("ADRESSEN Kundennummern automatisch vergeben", 1);
    firma.Set("ADRESSEN Kundennummern beginnen mit", 10000);
    firma.Set("ADRESSEN Kundennummern Werk", std::string("W"));
    firma.Set("ADRESSEN Kundennummern Bezirk", std::string("03"));
    const unsigned seed = kvtest::runSeed();
    constexpr int kClients = 8;
    const kvtest::ClientsResult result =
        kvtest::runClients(databaseName(), kClients, seed, [](kvtest::ClientContext& c) {
            CGlobal firma;
            for (int round = 0; round < 15; ++round)
            {
                // As the editor does: the new address is inserted when it opens, numbered at its
                // first store, and removed again by Cancel.
                CAdresse adresse;
                if (!adresse.Insert())
                {
                    c.fail("no new address");
                    continue;
                }
                CAdresse gelesen = adresse;
                adresse.FirmenName = "Platz " + std::to_string(c.index) + " Nr. " + std::to_string(round);
                adresse.Kundennummer =
                    addressentry::Kundennummer(c.random(0, 1) ? "" : "K-1", adresse.ID, firma);
                adresse.UpdateChanged(gelesen);
                if (c.random(0, 3) == 0)
                    adresse.UndoChanges();
                adresse.ClearUndoList();
            }
        });
    EXPECT_TRUE(result.faults.empty()) << "seed " << seed << ": " << ::testing::PrintToString(result.faults);
    EXPECT_TRUE(result.boxes.empty()) << "seed " << seed << ": " << ::testing::PrintToString(result.boxes);
    EXPECT_NE(value("SELECT COUNT(*) FROM adressen"), "0");
    EXPECT_EQ(value("SELECT COUNT(*) FROM (SELECT Kundennummer FROM adressen GROUP BY Kundennummer "
                    "HAVING COUNT(*) > 1) d"),
              "0")
        << "seed " << seed;
    EXPECT_EQ(value("SELECT COUNT(*) FROM adressen WHERE Kundennummer <> CONCAT(10000 + ID, 'W03')"), "0")
        << "seed " << seed;
}
