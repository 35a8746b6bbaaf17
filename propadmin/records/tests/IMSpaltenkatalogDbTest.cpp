// The catalogue's cell texts for a unit, and the list table filled from them: every column of a
// fixture unit, the position texts, the yes/no marks and the rents at the list's key date.
#include "propadmin/records/IMList.h"
#include "propadmin/records/IMSpaltenkatalog.h"
#include "propadmin/records/tests/PropadminFixture.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace
{
// Adds the building, tenant and fully filled unit that the catalogue tests read back as cell
// texts. The key dates of its rents hang on the day of the run, so expected dates are computed,
// not written out.
class IMSpaltenkatalogDbTest : public PropadminDbTest
{
  protected:
    void SetUp() override
    {
        PropadminDbTest::SetUp();
        // A skip or fatal failure in the base SetUp merely returns from it, so without this test
        // the lines below would go on to use a database that may not be there.
        if (IsSkipped() || HasFatalFailure())
            return;
        // Lists and their columns are stored in tables of their own; if either is not available
        // the tests cannot say anything, so a result other than 1 ends them here.
        ASSERT_EQ(CIMList().Exists(1), 1);
        ASSERT_EQ(CIMListCol().Exists(1), 1);
    }
    // The reserve of 1234.5 appears in its cell as "1.234,50", while the arrears of 0 appear as
    // empty text. The returned ID goes into the unit's IDIMObjekt.
    int objekt()
    {
        return insert("INSERT INTO imobjekte (Objekt, Strasse, Plz, Ort, WEGRuecklage, WEGRueckstand) VALUES "
                      "('Haus am See', 'Seeweg 1', '24103', 'Kiel', 1234.5, 0)");
    }
    // Returns the new address's ID for a rent row's IDMieter; the search term is what the Mieter
    // column shows.
    int mieter(const std::string& suchbegriff)
    {
        CAdresse a;
        a.SetSuchbegriff(suchbegriff);
        return int(a.QuickInsert(false));
    }
    // The fixture unit: every text column its own text, flags set and unset alternately, a
    // garage with its rent, the unit's rent today, and a future rent from day 40 on.
    int fixture()
    {
        const int o = objekt();
        // The values below follow this column list position by position, so a column added here
        // needs its value at the same place. PADatum, PAZeit, EKN1 and EKN2 are left out, and the
        // first two are expected as empty cells.
        const int e = einheit(
            "IDIMObjekt, Einheit, Zimmer, Gewerbe, Gebauede, Stockwerk, Balkon, Sondernutzungsrechte, Wohnflaeche, "
            "WohnflaecheMV, EkObjekt, EkNebenkostenPrz, EkProvisionPrz, VkNotariell, VkRabattVertriebPrz, "
            "VkObjekt, VkGrundPrz, VkAltbauPrz, VkNeubauPrz, VkNeubauGewerbePrz, VkAussenanlagenPrz, "
            "VkSanierungPrz, VkDenkmalPrz, Instandhaltung, Wohngeld, VerwaltungSE, VerwaltungGE, "
            "NKVorauszahlung, Kaution, KautionArt, MietRueckstand, MietKuerzung, PAUrNummer, PAAAVerfahren, "
            "PAFaelligkeitKP, PANutzenLasten, PASonstVereinb, PASonstiges, PAVollmachtslos, PAAnnahme, "
            "PVAnteilErwerber1, PVUrNummer, PVAAVerfahren, PVFaelligkeitKP, PVNutzenLasten, PVZusatzinfo, "
            "PVSonderabsprachen, PVDatum, PVZeit, PVBesichtigung, PVMaBV, PVKapitalanleger, PVMietpool, "
            "PVMietpoolGebuehr, PVFinanzierung, Energieausweis, Bemerkungen, Grundsteuer, "
            "GrundsteuerFolgejahre, VKN1, VKN2",
            num(o) +
                ", '12', '3 Zimmer', 1, 'Haus B', '2. OG', 'Süd', 'Garten', 80, 0, 150000, 5, 3, 210000, 2, "
                "200000, 10, 20, 30, 5, 15, 12, 8, 111, 222, 33, 44, 155, 2400, 'Bürgschaft', 66, 77, 'UR 1/25', "
                "1, 'sofort', 'ab Übergabe', 'keine', 'Sonstiges A', 0, 1, 50, 'UR 2/25', 0, 'bei Eintragung', "
                "'ab Zahlung', 'Zusatz', 'Absprache', 20250315, 103000, 1, 0, 1, 0, 12.5, 'Bank', 'B 120', "
                "'ruhig', 310, 320, 7, 2");
        // The last argument is the selling price: 200,000 for the unit and 15,000 for the garage
        // make the 215,000 of the total price column.
        const int g = garage(e, "TG 4", 10000, 15000);
        const int m = mieter("MUELLER");
        // This row carries a tenant and a text, which feed the columns for Mieter and for the
        // remarks on the rent.
        exec("INSERT INTO immieten (IDIMEinheit, IDIMGarage, IDMieter, Ab, Miete, Status, Text) VALUES (" +
             num(e) + ",0," + num(m) + "," + num(tag(-10)) + ",800,0,'Staffel')");
        miete(e, g, tag(-10), 0, 50);
        // Status 2 from day 40 on: today's cells must not show the 900, but a list with a key date
        // of day 45 must.
        miete(e, 0, tag(40), 2, 900);
        return e;
    }
    // Formats a yyyymmdd number the way the catalogue prints a date, so the expected start of the
    // rent can follow the current day.
    static std::string datumText(long d)
    {
        CDatum x(d);
        return x.Str(1);
    }
};
} // namespace

TEST_F(IMSpaltenkatalogDbTest, EveryColumnOfTheFixtureUnit)
{
    const int e = fixture();
    const std::string mietbeginn = datumText(tag(-10));
    // Money cells keep their column's decimals: the percentages are stored with six.
    // Ist-Miete is the unit's 800 and the garage's 50; the unit is commercial, so 19 % on top.
    const std::vector<std::pair<std::string, std::string>> erwartet = {
        {"Lage", "Haus B, 2. OG"},
        {"Gebäude", "Haus B"},
        {"Art", "3 Zimmer"},
        {"Art der\r\nKaution", "Bürgschaft"},
        {"Sonder\r\nnutzungsrechte", "Garten"},
        {"Mieter", "MUELLER"},
        {"WE-Nr.", "12"},
        {"Energieausweis", "B 120"},
        {"Balkon", "Süd"},
        {"Bemerkungen", "ruhig"},
        {"PV UrNummer", "UR 2/25"},
        {"PV Sonderabsprachen", "Absprache"},
        {"PV Nutzen u. Lasten", "ab Zahlung"},
        {"PV Zusatzinfo", "Zusatz"},
        {"PV Finanzierung", "Bank"},
        {"PV Fälligkeit KP", "bei Eintragung"},
        {"PA UrNummer", "UR 1/25"},
        {"PA Fälligkeit KP", "sofort"},
        {"PA Nutzen u. Lasten", "ab Übergabe"},
        {"PA Sonstiges", "Sonstiges A"},
        {"PA SonstVereinb", "keine"},
        {"PV Datum", "15.03.2025"},
        {"PV Zeit", "10:30:00"},
        {"PA Datum", ""},
        {"PA Zeit", ""},
        {"Grundsteuer", "310,00"},
        {"Grundsteuer\r\nFolgejahre", "320,00"},
        {"vermietet", "Ja"},
        {"Soll-Miete", ""},
        {"Soll-Miete\r\nm²", ""},
        {"Ist-Miete", "850,00"},
        {"Ist-Miete\r\nm²", "10,00"},
        {"WE-Preis\r\nm²", "2.500,00"},
        {"Kaufpreis\r\nGesamt", "215.000,00"},
        {"Kaufpreis\r\nGarage", "15.000,00"},
        {"Kaufpreis\r\nObjekt", "200.000,00"},
        {"Mietpool-\r\nGebühr", "12,50"},
        {"Wohnfläche", "80,00"},
        {"WFL\r\nm²", "80,00"},
        {"Instandhaltung", "111,00"},
        {"Wohngeld", "222,00"},
        {"SE -\r\nVerwaltung", "33,00"},
        {"GE -\r\nVerwaltung", "44,00"},
        {"NK-\r\nVorausz.", "155,00"},
        {"Miet-\r\nrückstand", "66,00"},
        {"Miet-\r\nkürzung", "77,00"},
        {"Kaution", "2.400,00"},
        {"PV Anteil Erwerber 1", "50,00"},
        {"EkObjekt", "150.000,00"},
        {"Vk Notariell", "210.000,00"},
        {"Ek Nebenk.", "5,000000"},
        {"Rendite", "4,74"},
        {"EkProvisionPrz", "3,000000"},
        {"VkRabattVertriebPrz", "2,000000"},
        {"VkGrundPrz", "10,000000"},
        {"VkAltbauPrz", "20,000000"},
        {"VkNeubauPrz", "30,000000"},
        {"VkNeubauGewerbePrz", "5,000000"},
        {"VkAussenanlagenPrz", "15,000000"},
        {"VkSanierungPrz", "12,000000"},
        {"VkDenkmalPrz", "8,000000"},
        {"PA AAVerfahren", "Ja"},
        {"PV Besichtigung", "Ja"},
        {"PV AAVerfahren", "Nein"},
        {"PV Mietpool", "Nein"},
        {"PV MaBV", "Nein"},
        {"PV Kapitalanleger", "Ja"},
        {"V-Nummer", "V72/25"},
        {"E-Nummer", ""},
        {"PA Vollmachtslos", "Nein"},
        {"PA Annahme", "Ja"},
        {"Gewerbe", "Ja"},
        {"WEG\r\nRückstand", ""},
        {"WEG\r\nRücklage", "1.234,50"},
        {"Objekt", "Haus am See"},
        {"Strasse", "Seeweg 1"},
        {"Plz", "24103"},
        {"Ort", "Kiel"},
        {"Netto-\r\nmiete", "800,00"},
        {"TG/StP/\r\nGA-Miete", "50,00"},
        {"USt.", "161,50"},
        {"Brutto-\r\nmiete", "1.011,50"},
        {"Nettom.\r\nm²", "10,00"},
        {"Mietbeginn", mietbeginn},
        {"Mietstatus", "Ist-Miete"},
        {"Miete\r\nBemerkungen", "Staffel"},
    };
    CIMSpaltenkatalog katalog;
    // Must hold before the loop, which uses the index of an expected entry to reach into the
    // catalogue's columns.
    ASSERT_EQ(katalog.GetSpalten().size(), erwartet.size());
    std::set<std::string> namen;
    for (size_t i = 0; i < erwartet.size(); ++i)
    {
        const auto& [name, text] = erwartet[i];
        EXPECT_EQ(katalog.GetSpalten()[i].Name, name) << i;
        EXPECT_EQ(katalog.GetWert(e, name), text) << name;
        namen.insert(name);
    }
    // GetWert finds a column by its name, so two columns with one name could not be told apart;
    // the set shrinks if a name occurs twice.
    EXPECT_EQ(namen.size(), erwartet.size());
}

// The position joins building and floor with a comma only when both are filled, so neither a
// leading nor a trailing comma appears. Two kinds of nothing are kept apart: a missing rent gives
// empty text, whereas an unknown column or unreadable unit gives "-1".
TEST_F(IMSpaltenkatalogDbTest, PositionAndFailureTexts)
{
    const int o = objekt();
    struct Fall
    {
        const char* gebaeude;
        const char* stockwerk;
        const char* lage;
    };
    for (const Fall& f : {Fall{"Haus B", "EG", "Haus B, EG"}, Fall{"Haus B", "", "Haus B"},
                          Fall{"", "EG", "EG"}, Fall{"", "", ""}})
    {
        const int e = einheit("IDIMObjekt, Gebauede, Stockwerk",
                              num(o) + ",'" + f.gebaeude + "','" + f.stockwerk + "'");
        CIMSpaltenkatalog katalog;
        EXPECT_EQ(katalog.GetWert(e, "Lage"), f.lage) << f.gebaeude << "|" << f.stockwerk;
        // No rent row at all.
        EXPECT_EQ(katalog.GetWert(e, "vermietet"), "Nein");
        // Without a rent row the amount is empty rather than "0,00", and the start date is empty
        // too.
        EXPECT_EQ(katalog.GetWert(e, "Netto-\r\nmiete"), "");
        EXPECT_EQ(katalog.GetWert(e, "Mietbeginn"), "");
        EXPECT_EQ(katalog.GetWert(e, "Miete\r\nBemerkungen"), "");
        EXPECT_EQ(katalog.GetWert(e, "Mietstatus"), "");
        EXPECT_EQ(katalog.GetWert(e, "Keine Spalte"), "-1");
    }
    // The unit itself exists and has the number '1', yet without a building even its own columns
    // read "-1", just like the unknown ID below.
    const int ohneObjekt = einheit("IDIMObjekt, Einheit", "0, '1'");
    CIMSpaltenkatalog katalog;
    EXPECT_EQ(katalog.GetWert(ohneObjekt, "WE-Nr."), "-1");
    EXPECT_EQ(katalog.GetWert(987654, "WE-Nr."), "-1");
    // An unknown name does not fail in GetSpalte: it yields a column with the default width 80 and
    // format 4.
    EXPECT_EQ(katalog.GetSpalte("Lage").Width, 84);
    EXPECT_EQ(katalog.GetSpalte("Unbekannt").Width, 80);
    EXPECT_EQ(katalog.GetSpalte("Unbekannt").Format, 4);
}

// Builds a stored list of two units and six columns, then fills it for today and for day 45. Rows
// come in the order the units were added, followed by a row of sums.
TEST_F(IMSpaltenkatalogDbTest, TheFilledTableShowsMarksSumsAndRentsAtTheKeyDate)
{
    const int e = fixture();
    const int zweite = einheit("IDIMObjekt, Einheit, Gewerbe, Kaution", num(objekt()) + ", '13', 0, 600");
    CIMList l;
    l.Titel = "Übersicht";
    l.QuickInsert();
    CIMSpaltenkatalog katalog;
    for (const char* name : {"WE-Nr.", "Gewerbe", "vermietet", "Netto-\r\nmiete", "Mietstatus", "Kaution"})
    {
        CIMSpalte s = katalog.GetSpalte(name);
        // The cells must read "Ja" and "Nein" even though the column carries a number format here.
        if (std::string(name) == "Gewerbe")
            s.Format = 5; // as lists defined with the amount format carry it
        // Starts at -1 again for each column; the checks below find the columns in the order they
        // were added.
        int pos = -1;
        l.AddColumn(s, pos);
    }
    // Changes the stored title alone. The heading then shows "Nr.", while the value is still found
    // under the name "WE-Nr.", so the cell reads "13".
    exec("UPDATE imlistcol SET Titel='Nr.' WHERE Name='WE-Nr.'");
    l.AddEinheit(zweite);
    l.AddEinheit(e);

    struct Fall
    {
        long stichtag; // 0: unset, today
        const char* vermietet;
        const char* netto;
        const char* status;
    };
    // On day 45 the row of status 2 is in force: the list shows its 900 and "Wird-Miete", but the
    // unit does not count as let.
    for (const Fall& f : {Fall{0, "Ja", "800,00", "Ist-Miete"}, Fall{tag(45), "Nein", "900,00", "Wird-Miete"}})
    {
        l.Stichtag = f.stichtag ? CDatum(f.stichtag) : CDatum();
        // The same list is filled twice, so three rows in the second pass also show that the
        // earlier rows were replaced and not added to.
        l.FillTable();
        CTable* t = l.GetTable();
        // The sizes are asserted first because the lines below index straight into columns and
        // rows.
        ASSERT_EQ(t->GetColumnCount(), 6);
        ASSERT_EQ(t->GetRowCount(), 3); // two units and the sums
        EXPECT_EQ(t->GetColumn(0)->Title, "Nr.");
        EXPECT_EQ(t->GetColumn(1)->Title, "Gewerbe");
        // A row's Tag holds the ID of its unit, which ties it to the record regardless of the
        // texts shown.
        EXPECT_EQ(t->GetRow(0)->Tag, zweite);
        EXPECT_EQ(t->GetRow(1)->Tag, e);
        EXPECT_EQ(t->GetCellText(0, 0), "13");
        EXPECT_EQ(t->GetCellText(0, 1), "Nein");
        EXPECT_EQ(t->GetCellText(1, 1), "Ja");
        EXPECT_EQ(t->GetCellText(1, 2), f.vermietet);
        EXPECT_EQ(t->GetCellText(1, 3), f.netto);
        EXPECT_EQ(t->GetCellText(1, 4), f.status);
        // The sum of the deposits: 600 for the second unit and 2,400 for the fixture unit.
        EXPECT_EQ(t->GetCellText(2, 5), "3.000,00");
    }
}

namespace
{
// Units read together: each unit's building cells come from its own building, a unit without
// one shows "-1" as when read alone.
TEST_F(IMSpaltenkatalogDbTest, PreloadedUnitsShowTheirOwnBuildings)
{
    const int see = objekt();
    const int berg = insert("INSERT INTO imobjekte (Objekt, Strasse, Plz, Ort) VALUES "
                            "('Haus am Berg', 'Bergweg 7', '80331', 'München')");
    const int a = einheit("IDIMObjekt, Einheit", num(berg) + ", '1'");
    const int b = einheit("IDIMObjekt, Einheit", num(see) + ", '2'");
    const int ohne = einheit("IDIMObjekt, Einheit", "0, '3'");
    const int c = einheit("IDIMObjekt, Einheit", num(berg) + ", '4'");
    CIMSpaltenkatalog katalog;
    // The order differs from that of the IDs, two units share a building, and one unit has none; a
    // result matched to units by position instead of by ID would show up below. The unknown ID
    // must not spoil the others.
    katalog.Vorladen({c, ohne, b, a, 987654});
    struct Fall
    {
        int einheit;
        const char* nummer;
        const char* objekt;
        const char* ort;
    };
    // Read in yet another order, with the first unit asked again at the end, after two failing
    // units, so that nothing left from the unit read before can pass as an answer.
    for (const Fall& f : {Fall{a, "1", "Haus am Berg", "München"}, Fall{b, "2", "Haus am See", "Kiel"},
                          Fall{ohne, "-1", "-1", "-1"}, Fall{c, "4", "Haus am Berg", "München"},
                          Fall{987654, "-1", "-1", "-1"}, Fall{a, "1", "Haus am Berg", "München"}})
    {
        EXPECT_EQ(katalog.GetWert(f.einheit, "WE-Nr."), f.nummer) << f.einheit;
        EXPECT_EQ(katalog.GetWert(f.einheit, "Objekt"), f.objekt) << f.einheit;
        EXPECT_EQ(katalog.GetWert(f.einheit, "Ort"), f.ort) << f.einheit;
    }
}
} // namespace
