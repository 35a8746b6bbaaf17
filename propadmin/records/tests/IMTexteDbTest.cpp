// The texts and numbers of units, garages and rent rows.

#include "propadmin/records/tests/PropadminFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// Checks the texts that the property records compose from their rows: state, purchase and sale
// numbers, names, buyer shares and document sentences. The fixture stores a project, buildings and
// an owner. Several tests then add units, garages, reservations or rents by SQL, read a unit back
// through laden and compare its getters with literal strings; others set fields on a record in
// memory. The literal building numbers 1 to 3 rest on the insertion order in SetUp, and the
// inherited fixed clock decides what today means.
class IMTexteDbTest : public PropadminDbTest
{
  protected:
    // Project "Park", building "Haus A" owned by address 50 with the initials AB, and a
    // second building "Haus B" without owner row.
    void SetUp() override
    {
        PropadminDbTest::SetUp();
        // A skip or failed ASSERT in the base SetUp returns from that function alone, so without
        // this check the inserts would still run.
        if (IsSkipped() || HasFatalFailure())
            return;
        exec("INSERT INTO improjekte (Projekt) VALUES ('Park')");
        // The rows get the IDs 1, 2 and 3 in this order, and the tests use those numbers as
        // IDIMObjekt. Solo has project 0, so its names carry no project part.
        exec("INSERT INTO imobjekte (IDIMProjekt, IDAEigentum, Objekt) VALUES (1, 50, 'Haus A'), (1, 51, "
             "'Haus B'), "
             "(0, 0, 'Solo')");
        CIMEigentuemer eigentuemer;
        ASSERT_EQ(eigentuemer.SaveEigentuemer(50, "", "AB"), 1);
    }
    CIMEinheit laden(int id)
    {
        CIMEinheit e;
        // ASSERT cannot stand in a function that returns a value. After a failed Seek the failure
        // is recorded and the caller goes on with the record as it is.
        EXPECT_EQ(e.Seek(id), 1);
        return e;
    }
};
} // namespace

TEST_F(IMTexteDbTest, StateFollowsSaleAndTodaysReservation)
{
    // A sale date outranks a reservation, and a reservation counts on both its first and its last
    // day. With today at 2026-03-14, -5 to 0 ends on 20260314 and gives "reserviert", while -5 to
    // -1 ends on 20260313 and gives "frei".
    struct Case
    {
        const char* name;
        long pvDatum;
        int reserviertVon, reserviertBis; // days from today; 0/0 = none
        const char* status;
    } cases[] = {
        {"sold and reserved", 20090315, -5, 5, "verkauft"},
        {"reservation ending today", 0, -5, 0, "reserviert"},
        {"reservation starting today", 0, 0, 3, "reserviert"},
        {"expired reservation", 0, -5, -1, "frei"},
        {"future reservation", 0, 1, 5, "frei"},
        {"nothing", 0, 0, 0, "frei"},
    };
    for (const Case& c : cases)
    {
        // A new unit per case keeps the reservation of one case from changing the state in the
        // next.
        const int id = einheit("PVDatum", num(c.pvDatum));
        // Both offsets must be 0 to skip the insert, so 0/3 and -5/0 are still stored. A
        // reservation for today alone cannot be expressed in this table.
        if (c.reserviertVon || c.reserviertBis)
            reservierung(id, tag(c.reserviertVon), tag(c.reserviertBis));
        CIMEinheit e = laden(id);
        EXPECT_EQ(e.GetStatus(), c.status) << c.name;
    }
}

TEST_F(IMTexteDbTest, PurchaseAndSaleNumbers)
{
    // A number is a letter, the first part, the owner's initials, the second part and the
    // two-digit year: 12, AB, 3 and 20090315 give E12AB3/09. Missing initials leave no gap
    // (E123/09), zero parts are printed, and an unset date empties the whole number.
    struct Case
    {
        const char* name;
        int objekt, n1, n2;
        long datum;
        const char *jahr, *eNummer, *vNummer;
    } cases[] = {
        {"with initials", 1, 12, 3, 20090315, "09", "E12AB3/09", "V12AB3/09"},
        {"zero parts", 1, 0, 0, 20090315, "09", "E0AB0/09", "V0AB0/09"},
        {"owner without row", 2, 12, 3, 20090315, "09", "E123/09", "V123/09"},
        {"no building", 9, 1, 2, 20100101, "10", "E12/10", "V12/10"},
        {"date unset", 1, 12, 3, 0, "", "", ""},
    };
    for (const Case& c : cases)
    {
        const std::string n = num(c.n1) + "," + num(c.n2);
        // The pair n goes in twice, for purchase and for sale, so the first case inserts
        // 1,12,3,12,3,20090315,20090315. The order has to match the column list.
        const int id = einheit("IDIMObjekt, EKN1, EKN2, VKN1, VKN2, PADatum, PVDatum",
                               num(c.objekt) + "," + n + "," + n + "," + num(c.datum) + "," + num(c.datum));
        CIMEinheit e = laden(id);
        EXPECT_EQ(e.GetPAJahr(), c.jahr) << c.name;
        EXPECT_EQ(e.GetPVJahr(), c.jahr) << c.name;
        EXPECT_EQ(e.GetENummer(), c.eNummer) << c.name;
        EXPECT_EQ(e.GetVNummer(), c.vNummer) << c.name;
        // Not saved yet: no number.
        e.ID = 0;
        EXPECT_EQ(e.GetENummer(), "") << c.name;
        EXPECT_EQ(e.GetVNummer(), "") << c.name;
    }
    CIMEinheit e;
    e.IDIMObjekt = 1;
    EXPECT_EQ(e.GetInitialien(), "AB");
    // The same object is pointed at another building, so the initials must follow the current
    // IDIMObjekt and not an earlier lookup.
    e.IDIMObjekt = 2;
    EXPECT_EQ(e.GetInitialien(), "");
}

TEST_F(IMTexteDbTest, NamesOfUnitsAndGarages)
{
    const int sieben = einheit("IDIMObjekt, Einheit", "1, '7'");
    // An empty unit number drops the word "Einheit" but keeps the separator after the building,
    // hence the expected "Park, Haus A, ".
    const int ohneNummer = einheit("IDIMObjekt, Einheit", "1, ''");
    const int solo = einheit("IDIMObjekt, Einheit", "3, '3'");
    const int nirgends = einheit("IDIMObjekt, Einheit", "0, ''");
    const int acht = einheit("IDIMObjekt, Einheit", "1, '8'");
    struct Case
    {
        int einheit;
        const char *bezeichnung, *projektObjekt;
    } cases[] = {{sieben, "Park, Haus A, Einheit 7", "Park, Haus A"},
                 {ohneNummer, "Park, Haus A, ", "Park, Haus A"},
                 {solo, "Solo, Einheit 3", "Solo"},
                 {nirgends, "", ""}};
    for (const Case& c : cases)
    {
        CIMEinheit e = laden(c.einheit);
        EXPECT_EQ(e.GetBezeichnung(), c.bezeichnung) << c.einheit;
        EXPECT_EQ(e.GetProjektObjekt(), c.projektObjekt) << c.einheit;
    }

    // The garages get the IDs 1 to 5 in this order, which the cases below name directly. Unit 999
    // does not exist, so garage 5 shows its own text and nothing of a building.
    exec("INSERT INTO imgaragen (IDIMEinheit, Beschreibung, EinheitGarage) VALUES (" + num(sieben) +
         ", 'Tiefgarage', 'T5'), (" + num(sieben) + ", 'Stellplatz', 'G2'), (" + num(nirgends) +
         ", 'Carport', ''), (" + num(acht) + ", '', ''), (999, 'Lose', 'L1')");
    struct GarageCase
    {
        int id;
        const char* bezeichnung;
    } garagen[] = {{1, "Tiefgarage (Einheit T5), Park, Haus A, Einheit 7"},
                   {3, "Carport"},
                   {4, "Park, Haus A, Einheit 8"},
                   {5, "Lose (Einheit L1)"}};
    for (const GarageCase& c : garagen)
    {
        CIMGarage g;
        ASSERT_EQ(g.Seek(c.id), 1);
        EXPECT_EQ(g.GetBezeichnung(), c.bezeichnung) << c.id;
    }
    CIMEinheit e = laden(sieben);
    // Descriptions are joined with a space, unit numbers with a comma and a space.
    EXPECT_EQ(e.GetGaragenText(), "Tiefgarage Stellplatz");
    EXPECT_EQ(e.GetGaragenEinheiten(), "T5, G2");
    CIMEinheit keine = laden(solo);
    EXPECT_EQ(keine.GetGaragenText(), "");
    EXPECT_EQ(keine.GetGaragenEinheiten(), "");
    // Garages without a unit number, last or between others, leave no empty entry behind.
    exec("INSERT INTO imgaragen (IDIMEinheit, Beschreibung, EinheitGarage) VALUES (" + num(acht) +
         ", 'Box', 'B1'), (" + num(acht) + ", 'Platz', ''), (" + num(acht) + ", 'Hof', 'H2'), (" + num(acht) +
         ", 'Rest', ' ')");
    // Garage 4 belongs to this unit too, so the numbers read are '', 'B1', '', 'H2' and ' '. A
    // lone blank counts as empty.
    EXPECT_EQ(laden(acht).GetGaragenEinheiten(), "B1, H2");
}

TEST_F(IMTexteDbTest, BuyersAndTheirShares)
{
    CPerson person;
    // The outer blanks here and in Name must be gone from the composed "Max Muster".
    person.Vorname = " Max";
    person.Name = "Muster ";
    const int p = int(person.QuickInsert(false));
    CAdresse adresse;
    // The apostrophe would end an unescaped SQL string, and the house sign needs four bytes in
    // UTF-8, so this text tests both quoting and character set.
    adresse.Suchbegriff = "Firma 'Bau' & Co 🏠";
    const int a = int(adresse.QuickInsert(false));
    ASSERT_NE(p, 0);
    ASSERT_NE(a, 0);

    // Buyer 1 has an address and a person, and the person's name wins. Buyer 2 has just the
    // address, so its search term is shown.
    CIMEinheit e;
    e.IDErwerber1 = a;
    e.IDErwerberP1 = p;
    e.IDErwerber2 = a;
    EXPECT_EQ(e.GetErwerber1Name(), "Max Muster");
    EXPECT_EQ(e.GetErwerber2Name(), "Firma 'Bau' & Co 🏠");
    e.IDErwerber2 = 0;
    EXPECT_EQ(e.GetErwerber2Name(), "");

    // The second share is the rest to 100: 60 gives 40,00 %. A first share of 0 prints as a bare "
    // %" while the second shows 100,00 %. Without a second buyer the first gets "100 %", whatever
    // share is stored.
    struct Case
    {
        int zweiter;
        double anteil;
        const char *erster, *zweiterText;
    } cases[] = {{a, 60, "60,00 %", "40,00 %"}, {a, 0, " %", "100,00 %"}, {0, 60, "100 %", ""}};
    for (const Case& c : cases)
    {
        e.IDErwerber2 = c.zweiter;
        e.PVAnteilErwerber1 = c.anteil;
        EXPECT_EQ(e.GetAnteilText(1), c.erster) << c.zweiter << "/" << c.anteil;
        EXPECT_EQ(e.GetAnteilText(2), c.zweiterText) << c.zweiter << "/" << c.anteil;
        EXPECT_EQ(e.GetAnteilText(3), "");
    }
}

TEST_F(IMTexteDbTest, SentencesOfTheSaleDocuments)
{
    CIMEinheit e;
    e.PVDatum = 20090315L;
    EXPECT_EQ(e.GetPVTermin(), "15.03.2009");
    // The time is an integer of hours, minutes and seconds; 143000 prints as 14:30. While it is
    // unset, the date stands alone.
    e.PVZeit = 143000L;
    EXPECT_EQ(e.GetPVTermin(), "15.03.2009, 14:30");

    e.PVFaelligkeitKP = "nach Eintragung";
    EXPECT_EQ(e.GetFaelligkeitText(), "nach Eintragung");
    e.PVMaBV = 1;
    // The MaBV sentence goes in front of the free text and does not replace it.
    EXPECT_EQ(e.GetFaelligkeitText(), "Der Kaufpreis wird fällig nach MaBV. nach Eintragung");
    EXPECT_EQ(e.GetBesichtigungText(), "Es erfolgt kein Besichtigungsservice.");
    e.PVBesichtigung = 1;
    EXPECT_EQ(e.GetBesichtigungText(), "Besichtigungsservice (ist) erfolgt.");
    EXPECT_EQ(e.GetMietpoolText(), "Mietenpool wird vom Erwerber nicht gewünscht.");
    e.PVMietpool = 1;
    e.PVMietpoolGebuehr = 1234.5;
    EXPECT_EQ(e.GetMietpoolText(),
              "Mietenpool wird vom Erwerber gewünscht. Die Mietenpoolgebühr beträgt € 1.234,50.");

    // The values 4 and -1 lie just outside the known range 0 to 3 and must both fall back to
    // "unbekannt".
    struct StatusCase
    {
        int status;
        const char* text;
    } status[] = {{0, "Ist-Miete"}, {1, "Soll-Miete"}, {2, "Wird-Miete"},
                  {3, "Leerstand"}, {4, "unbekannt"},  {-1, "unbekannt"}};
    for (const StatusCase& c : status)
    {
        CIMMiete m;
        m.Status = c.status;
        EXPECT_EQ(m.GetStatusText(), c.text) << c.status;
    }
}

TEST_F(IMTexteDbTest, RentSentencesAtTheSale)
{
    struct Zeile
    {
        bool garage;
        long ab;
        int status;
        double miete;
    };
    const std::string vermietet =
        "Das Objekt ist ab 01.01.2008 für eine Nettogesamtmiete in Höhe von € 550,00 vermietet.";
    // The sale date is 20090315. Rents running then are summed in the first sentence, 500 + 50 =
    // 550, and a row starting later adds a paragraph worded by its status. If no rent runs at the
    // sale, a later one is not mentioned. A garage let alone is named as such when the flat has a
    // vacancy row, but as "Das Objekt" when the flat has no rows.
    struct Case
    {
        const char* name;
        std::vector<Zeile> zeilen;
        const char* text;
    } cases[] = {
        {"flat and garage let", {{false, 20080101, 0, 500}, {true, 20080101, 0, 50}}, vermietet.c_str()},
        {"a target rent follows",
         {{false, 20080101, 0, 500}, {true, 20080101, 0, 50}, {false, 20090701, 1, 520}},
         "Das Objekt ist ab 01.01.2008 für eine Nettogesamtmiete in Höhe von € 550,00 vermietet.\r\n\r\nDas "
         "Objekt "
         "soll ab 01.07.2009 für eine Nettomiete in Höhe von € 520,00 vermietet werden."},
        {"an actual rent follows",
         {{false, 20080101, 0, 500}, {false, 20100101, 0, 510}},
         "Das Objekt ist ab 01.01.2008 für eine Nettogesamtmiete in Höhe von € 500,00 vermietet.\r\n\r\nDas "
         "Objekt "
         "ist ab 01.01.2010 für eine Nettomiete in Höhe von € 510,00 vermietet."},
        {"a future rent follows",
         {{false, 20080101, 0, 500}, {false, 20100101, 2, 530}},
         "Das Objekt ist ab 01.01.2008 für eine Nettogesamtmiete in Höhe von € 500,00 vermietet.\r\n\r\nFür "
         "das "
         "Objekt ist ab 01.01.2010 eine Nettomiete in Höhe von € 530,00 vereinbart."},
        {"a vacancy follows",
         {{false, 20080101, 0, 500}, {false, 20100101, 3, 0}},
         "Das Objekt ist ab 01.01.2008 für eine Nettogesamtmiete in Höhe von € 500,00 vermietet.\r\n\r\nAb "
         "01.01.2010 ist das Objekt unvermietet."},
        {"only the garage is let",
         {{false, 20080101, 3, 0}, {true, 20080101, 0, 50}},
         "Garagen / Stellplätze sind für eine Nettogesamtmiete in Höhe von € 50,00 vermietet."},
        {"garage let, flat without rows",
         {{true, 20080101, 0, 50}},
         "Das Objekt ist für eine Nettogesamtmiete in Höhe von € 50,00 vermietet."},
        {"nothing let at the sale",
         {{false, 20100101, 0, 500}},
         "Das Objekt ist zum Zeitpunkt des Verkaufs unvermietet."},
    };
    for (const Case& c : cases)
    {
        const int id = einheit("IDIMObjekt, PVDatum", "1, 20090315");
        const int g = garage(id, "TG");
        // Garage ID 0 makes the row a rent of the flat itself.
        for (const Zeile& z : c.zeilen)
            miete(id, z.garage ? g : 0, z.ab, z.status, z.miete);
        CIMEinheit e = laden(id);
        EXPECT_EQ(e.GetMietText(), c.text) << c.name;
    }

    // Without a sale date the rents of today count.
    const int id = einheit("IDIMObjekt", "1");
    // The rent starts yesterday by the fixed clock, so it is already running. The expected date is
    // formatted from the same tag(-1) and moves with the clock.
    miete(id, 0, tag(-1), 0, 400);
    CIMEinheit e = laden(id);
    CDatum seit(tag(-1));
    EXPECT_EQ(e.GetMietText(), "Das Objekt ist ab " + std::string(seit.Str(DATUM_STANDARD)) +
                                   " für eine Nettogesamtmiete in Höhe von € 400,00 vermietet.");
}
