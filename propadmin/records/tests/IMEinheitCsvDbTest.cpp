// The unit CSV file: the writer's header, fields and quoting, and the import that replaces the
// units by the lines of a file.

#include "core/CsvField.h"
#include "core/Table.h"
#include "platform/afxbase/CodePage.h"
#include "propadmin/records/IMEinheitCsv.h"
#include "propadmin/records/IMEinheitImport.h"
#include "propadmin/records/tests/PropadminFixture.h"
#include "testsupport/TempPath.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace
{
// Exports units to CSV and imports them again, checking both against a test database. One fixture
// stores a unit with its related rows, collects what the writer streams as file bytes, and either
// splits these into raw lines or parses them with the reader the import uses. The fixture derived
// from it pads hand-written lines to the full header, runs the import and compares the tables
// through SQL. Where old data matters, a test stores a full unit before importing, so that both
// its replacement and its survival after a refused or failed import can be seen.
class IMEinheitCsvDbTest : public PropadminDbTest
{
  protected:
    // Inserts without looking for an existing search term, so two calls with one term make two
    // rows. Tests that count addresses by term depend on calling it once per name.
    static int adresse(const std::string& suchbegriff, const std::string& vorwahl = "",
                       const std::string& telefon = "")
    {
        CAdresse a;
        a.Suchbegriff = suchbegriff;
        a.TelefonVorwahl = vorwahl;
        a.Telefon = telefon;
        return int(a.QuickInsert());
    }
    // A rent with garage 0 belongs to the unit itself, otherwise to that garage. Status 0 is the
    // actual rent (Ist) and 1 the target rent (Soll); tenant 0 means none. `ab` is a date number
    // as tag() gives it.
    static int mieteRow(int einheit, int garage, long ab, int status, double betrag, int mieter)
    {
        CIMMiete m;
        m.IDIMEinheit = einheit;
        m.IDIMGarage = garage;
        m.Ab = CDatum(ab);
        m.Status = status;
        m.Miete = CMoney(betrag);
        m.IDMieter = mieter;
        return int(m.QuickInsert());
    }
    // The description ends up in the export's "Garage" column and `nr` in "Garage Einheit", where
    // the values of several garages are joined.
    static int garageRow(int einheit, const std::string& beschreibung, const std::string& nr, double vk)
    {
        CIMGarage g;
        g.IDIMEinheit = einheit;
        g.Beschreibung = beschreibung;
        g.EinheitGarage = nr;
        g.VkGarage = CMoney(vk);
        return int(g.QuickInsert());
    }

    // A unit with every kind of value: a building whose name holds ";", a quoted unit name,
    // garages, rents of both states, land register, addresses and one that is missing.
    int volleEinheit()
    {
        // Project, building and unit are inserted in this order because each needs the ID that its
        // parent's insert returns.
        CIMProjekt p;
        p.Projekt = "Parkblick";
        CIMObjekt o;
        o.IDIMProjekt = int(p.QuickInsert());
        o.Objekt = "Haus; A";
        o.Strasse = "Amselweg 1";
        o.Plz = "50667";
        o.Ort = "Köln";
        o.WEGRueckstand = CMoney(1234.5);
        o.IDAEigentum = adresse("Müller Eigentum");
        o.IDABank = adresse("Stadtbank");
        o.IDASE = 9999; // no such address
        CIMEigentuemer eigentuemer;
        eigentuemer.SaveEigentuemer(o.IDAEigentum, "", "MU");
        CIMEinheit e;
        e.IDIMObjekt = int(o.QuickInsert());
        e.Einheit = "Nr. \"3\"";
        e.Gewerbe = 1;
        e.Wohnflaeche = CMoney(75.5);
        e.VkObjekt = CMoney(250000.0);
        e.EkObjekt = CMoney(200000.0);
        e.Instandhaltung = CMoney(12.5);
        e.EKN1 = 3;
        e.EKN2 = 4;
        // Date and time are packed decimal numbers: 20230110 is exported as 10.01.2023 and 143000
        // as 14:30:00.
        e.PADatum = CDatum(20230110L);
        e.PAZeit = CZeit(143000L);
        e.IDVertrieb = adresse("Vertrieb Nord");
        e.IDNotarPA = adresse("Notar Dr. Paul");
        // A bare line feed inside a value: the export has to quote it, and zeilen() must not split
        // there, as it cuts only at CR LF.
        e.Zimmer = "3 Zi.\nmit Küche";
        // Percent signs would be swallowed or misread if the text were ever used as a format
        // string.
        e.Bemerkungen = "50% %n";
        const int id = int(e.QuickInsert());
        // Two garages, so that joining and adding show: 10000 + 5000 gives VK Garage 15.000,00,
        // and with the unit's 250000 a VK Gesamt of 265.000,00.
        const int stellplatz = garageRow(id, "Stellplatz 1", "G1", 10000);
        garageRow(id, "Carport", "G2", 5000);
        // Of these rents the ones in force count: 500 for the unit and 60 for the parking space
        // make an actual rent of 560, and 550 is the target rent. The exported tenant and
        // telephone are those of the target rent, which began later than the actual one.
        mieteRow(id, 0, tag(-10), 0, 500, adresse("Ist Mieter"));
        mieteRow(id, 0, tag(-5), 1, 550, adresse("Soll Mieterin", "0221", "123456"));
        mieteRow(id, stellplatz, tag(-10), 0, 60, 0);
        mieteRow(id, 0, tag(30), 1, 999, 0); // not yet in force
        CGrundbuch g;
        g.IDIMEinheit = id;
        g.GrundbuchVon = "Köln";
        g.Blatt = "12";
        g.Flur = "3";
        g.Flurstueck = "45/1";
        g.Nutzflaeche = CMoney(80.0);
        g.Miteigentumsanteil = "125/1000";
        g.QuickInsert();
        return id;
    }

    // The text the writer gives for the units, one call each, on a stream that starts with `vorher`.
    static std::string schreiben(const std::vector<int>& ids, const std::string& vorher = "")
    {
        // The writer adds the header only at the start of a stream, so a non-empty `vorher` stands
        // for a file that is being appended to.
        std::ostringstream os;
        os << vorher;
        for (int id : ids)
        {
            // Only the ID is set; the writer loads the remaining values itself. An ID without a
            // row still gives a line, with all its fields empty.
            CIMEinheit e;
            e.ID = unsigned(id);
            os << e;
        }
        // The stream holds UTF-8. This step picks the encoding of the file: code page 1252, or
        // UTF-8 with a byte order mark when a character does not fit.
        return CsvFileText(os.str());
    }

    // The file read back by the import's reader: the header's titles and each line's fields.
    struct Gelesen
    {
        std::vector<std::string> titel;
        std::vector<std::map<std::string, std::string>> zeilen;
        // Counted apart from the map, because fields beyond the header never reach the map and a
        // shifted or overlong line would go unnoticed there.
        std::vector<int> felderJeZeile;
    };
    // Expects the bytes of a code page 1252 file and converts them first, so titles and values can
    // be compared with the UTF-8 literals of the tests.
    static Gelesen lesen(const std::string& cp1252)
    {
        CTable t;
        std::istringstream is(Cp1252ToUtf8(cp1252));
        t.ParseCsv(is, ";");
        Gelesen g;
        for (int c = 0; c < t.GetColumnCount(); ++c)
            g.titel.push_back(t.GetColumn(UINT(c))->Title);
        for (int r = 0; r < t.GetRowCount(); ++r)
        {
            CTableRow* row = t.GetRow(UINT(r));
            std::map<std::string, std::string> felder;
            // Stops at the shorter of line and header, since a field without a title has no key.
            for (UINT c = 0; c < row->GetCellCount() && c < g.titel.size(); ++c)
                felder[g.titel[c]] = row->GetCell(c)->text;
            g.zeilen.push_back(felder);
            g.felderJeZeile.push_back(int(row->GetCellCount()));
        }
        return g;
    }
    // Splits the raw text without interpreting quotes, which keeps the quoting visible to the
    // tests.
    static std::vector<std::string> zeilen(const std::string& text)
    {
        std::vector<std::string> out;
        size_t start = 0;
        // `end` is set in the condition and `start` then moves past both characters: for
        // "a\r\nb\r\n" it goes 0, 3, 6, and 6 is the size. Text after the last CR LF leaves
        // `start` short of the size, which the check below reports.
        for (size_t end; (end = text.find("\r\n", start)) != std::string::npos; start = end + 2)
            out.push_back(text.substr(start, end - start));
        EXPECT_EQ(start, text.size()) << "every line ends with CR LF";
        return out;
    }
};
} // namespace

// Two units on an empty stream give three lines, the header once and a line each; on a stream that
// already holds text the header stays away.
TEST_F(IMEinheitCsvDbTest, TheHeaderComesOnlyAtTheStartOfTheStream)
{
    const int a = einheit("Einheit", "'1'");
    const int b = einheit("Einheit", "'2'");
    const std::vector<std::string> neu = zeilen(schreiben({a, b}));
    ASSERT_EQ(neu.size(), 3u);
    const std::string anfang = "E-Nummer;V-Nummer;Eigent\xFCmer;Projekt;";
    // The literal is cut after \xE4 because the following "c" is a hexadecimal digit and would be
    // read as part of the escape.
    const std::string ende = "Nutzfl\xE4"
                             "che;Miteigentumsanteil;";
    EXPECT_EQ(neu[0].substr(0, anfang.size()), anfang);
    ASSERT_GE(neu[0].size(), ende.size());
    EXPECT_EQ(neu[0].substr(neu[0].size() - ende.size()), ende);
    EXPECT_NE(neu[0].find(";Wohnfl\xE4"
                          "che;"),
              std::string::npos)
        << "umlauts are single bytes";
    // 62 separators make 63 fields, the last one empty. Counting plain semicolons works here
    // because none of these values contains one.
    for (const std::string& z : neu)
        EXPECT_EQ(std::count(z.begin(), z.end(), ';'), 62) << z;
    // Five empty fields (E-Nummer, V-Nummer, Eigentümer, Projekt, Objekt) come before the unit's
    // name, which is quoted although nothing in it needs it: five semicolons and three characters
    // make the eight compared.
    EXPECT_EQ(neu[1].substr(0, 8), ";;;;;\"1\"");

    const std::vector<std::string> angehaengt = zeilen(schreiben({b}, "schon da\r\n"));
    ASSERT_EQ(angehaengt.size(), 2u);
    EXPECT_EQ(angehaengt[0], "schon da");
    EXPECT_EQ(angehaengt[1].substr(0, 8), ";;;;;\"2\"");
}

// Exports a full unit, one with nothing but a living area, and an ID without a row, then looks
// values up by column title, so that a value in the wrong column fails.
TEST_F(IMEinheitCsvDbTest, EveryFieldTakesItsFormAndNoColumnShifts)
{
    const int voll = volleEinheit();
    const int leer = einheit("Wohnflaeche", "80");
    const std::string text = schreiben({voll, leer, 424242});
    const Gelesen g = lesen(text);
    // Every line ends with the separator: an empty last field under an empty title.
    ASSERT_EQ(g.titel.size(), 63u);
    EXPECT_EQ(g.titel.back(), "");
    ASSERT_EQ(g.zeilen.size(), 3u);
    EXPECT_EQ(g.felderJeZeile, (std::vector<int>{63, 63, 63}));

    // The expected E-Nummer comes from the record itself: the test fixes that the column carries
    // this number, not how it is formed.
    CIMEinheit e;
    ASSERT_TRUE(e.Seek(voll));
    const std::map<std::string, std::string>& v = g.zeilen[0];
    // Zero amounts are written as empty fields, as EK Garage and WEG-Rücklage show, and so is a
    // reference to an address that does not exist: Verwaltung SE points at 9999. Sollmiete Garage
    // is empty because the garage has only an actual rent, which leaves Sollmiete Gesamt at the
    // unit's 550,00.
    const std::pair<const char*, std::string> erwartet[] = {
        {"E-Nummer", e.GetENummer()},
        {"Eigentümer", "Müller Eigentum"},
        {"Projekt", "Parkblick"},
        {"Objekt", "Haus; A"},
        {"Einheit", "Nr. \"3\""},
        {"Gewerbeeinheit", "1"},
        {"Wohnfläche", "75,5"},
        {"Garage", "Stellplatz 1 Carport"},
        {"Garage Einheit", "G1, G2"},
        {"VK Objekt", "250.000,00"},
        {"VK Garage", "15.000,00"},
        {"VK Gesamt", "265.000,00"},
        {"Miete Objekt", "500,00"},
        {"Miete Garage", "60,00"},
        {"Miete Gesamt", "560,00"},
        {"Sollmiete Objekt", "550,00"},
        {"Sollmiete Garage", ""},
        {"Sollmiete Gesamt", "550,00"},
        {"EK Objekt", "200.000,00"},
        {"EK Garage", ""},
        {"WEG-Rückstand", "1.234,50"},
        {"WEG-Rücklage", ""},
        {"Instandhaltung", "12,50"},
        {"Bank", "Stadtbank"},
        {"Verwaltung SE", ""},
        {"Verwaltung WEG", ""},
        {"Mieter", "Soll Mieterin"},
        {"Telefon", "0221 / 123456"},
        {"Vertrieb", "Vertrieb Nord"},
        {"Strasse", "Amselweg 1"},
        {"Plz", "50667"},
        {"Ort", "Köln"},
        {"Zimmer", "3 Zi.\nmit Küche"},
        {"PA Notariat", "Notar Dr. Paul"},
        {"PA Datum", "10.01.2023"},
        {"PA Zeit", "14:30:00"},
        {"PV Datum", ""},
        {"PV Zeit", ""},
        {"Grundbuch", "Köln"},
        {"Flurstück", "45/1"},
        {"Nutzfläche", "80,00"},
        {"Miteigentumsanteil", "125/1000"},
    };
    // at() throws for a title the header lacks, so a renamed or dropped column fails instead of
    // passing as an empty value.
    for (const auto& [titel, wert] : erwartet)
        EXPECT_EQ(v.at(titel), wert) << titel;

    // A unit without rents, garages and prices, and one that does not exist.
    for (size_t z : {size_t(1), size_t(2)})
        for (const auto& [titel, wert] : g.zeilen[z])
        {
            if (titel != "Wohnfläche" || z == 2)
            {
                EXPECT_EQ(wert, "") << titel << " of line " << z;
            }
        }
    // The area drops needless decimals (80 and 75,5), while amounts keep two (80,00 for
    // Nutzfläche).
    EXPECT_EQ(g.zeilen[1].at("Wohnfläche"), "80");

    // Only fields that need it are quoted; the unit's name always is.
    const std::vector<std::string> roh = zeilen(text);
    ASSERT_GE(roh.size(), 2u);
    // The building is quoted for its semicolon. In the unit's name each inner quote is doubled, so
    // Nr. "3" becomes "Nr. ""3""" with the outer pair.
    EXPECT_NE(roh[1].find(";\"Haus; A\";\"Nr. \"\"3\"\"\";1;75,5;"), std::string::npos) << roh[1];
    EXPECT_NE(roh[1].find(";Parkblick;"), std::string::npos);
}

// A character the Windows code page lacks turns the whole file into UTF-8 with a byte order mark,
// so nothing becomes '?'; a field a spreadsheet would run as a formula starts with an apostrophe,
// an amount with a minus stays a number.
TEST_F(IMEinheitCsvDbTest, NoCharacterIsLostAndNoFieldRunsAsAFormula)
{
    // The euro sign exists in code page 1252; the clef and the sun do not, and they force the
    // whole file into UTF-8.
    const int id = einheit("Einheit, Stockwerk, Balkon", "'Zi € 2', 'EG 𝄞', 'Süd ☀'");
    const std::string text = schreiben({id});
    // An ASSERT, because the mark's three bytes are cut off below before the text is parsed.
    ASSERT_EQ(text.compare(0, 3, "\xEF\xBB\xBF"), 0) << "a byte order mark";
    EXPECT_NE(text.find(";\"Zi € 2\";"), std::string::npos) << text;
    EXPECT_NE(text.find(";EG 𝄞;Süd ☀;"), std::string::npos) << text;
    // The text is already UTF-8 while lesen() converts from the code page, so only the number of
    // fields is compared here.
    EXPECT_EQ(lesen(text.substr(3)).felderJeZeile, std::vector<int>{63});

    // Three cases in one row: in the always quoted name the apostrophe goes inside the quotes, the
    // unquoted field gets it in front, and -3 is left alone because it reads as a number.
    const int formel = einheit("Einheit, Stockwerk, Balkon", "'=1+2', '@SUM(A1)', '-3'");
    const std::string gefahr = schreiben({formel});
    EXPECT_NE(gefahr.find(";\"'=1+2\";"), std::string::npos) << gefahr;
    EXPECT_NE(gefahr.find(";'@SUM(A1);-3;"), std::string::npos) << gefahr;
    EXPECT_NE(gefahr.compare(0, 3, "\xEF\xBB\xBF"), 0) << "what the code page holds stays in it";
}

namespace
{
// The import's file: the header and lines of a spreadsheet that uses the import's column names.
const char* const kKopf = "Objekt;PLZ;Standort;Bank;Eigentümer;SE;GE;Mieter;Telefon;Vertrieb;WE;Balkon;"
                          "Stockwerk;Wohnflaeche;Betriebskosten;Wohngeld;Energieausweis;Bemerkungen;EKGesamt;"
                          "VKObjekt;Garage;VKGarage\n";

// Adds the import to the CSV fixture, inheriting volleEinheit() and the row helpers. A test that
// wants old data calls bisherige() before importieren().
class IMEinheitImportDbTest : public IMEinheitCsvDbTest
{
  protected:
    // A spreadsheet writes every field of the header in each line: the lines below are padded
    // with empty fields to the header's count.
    static std::string alleFelder(const std::string& zeilen)
    {
        // The header's 22 columns are joined by 21 separators, and each line is filled up to that
        // number.
        const std::string kopf = kKopf;
        const long felder = std::count(kopf.begin(), kopf.end(), ';');
        std::string out;
        std::istringstream in(zeilen);
        for (std::string z; std::getline(in, z);)
        {
            // Semicolons inside quotes are data and are not counted. A doubled quote flips the
            // state twice and so changes nothing. As lines are cut at every line feed, the input
            // must not hold a quoted line break.
            long n = 0;
            bool quoted = false;
            for (char c : z)
                if (c == '"')
                    quoted = !quoted;
                else if (c == ';' && !quoted)
                    ++n;
            // A line with 13 separators gets 8 more. The lower bound of 0 matters for a line that
            // is too long: a negative count cast to size_t would ask for a huge string.
            out += z + std::string(size_t(std::max(0L, felder - n)), ';') + "\n";
        }
        return out;
    }
    // When `schritte` is given, it receives each progress call as a pair of current line and
    // total.
    IMImportErgebnis importieren(const std::string& zeilen,
                                 std::vector<std::pair<int, int>>* schritte = nullptr)
    {
        CTable t;
        std::istringstream is(kKopf + alleFelder(zeilen));
        // A parse error is reported with the reader's own message, but the import still runs; the
        // test's later checks then fail as well.
        EXPECT_TRUE(t.ParseCsv(is, ";")) << t.CsvError();
        return ImportiereEinheiten(&m_db, t, [&](int i, int n) {
            if (schritte)
                schritte->emplace_back(i, n);
        });
    }
    // What the import replaces, with rows pointing at the unit.
    void bisherige()
    {
        // Leaves two garages, four rents and one land register entry, to which one reservation and
        // one commission row are added. The rollback test expects exactly these counts, so a
        // change here has to be carried over there.
        m_alt = volleEinheit();
        reservierung(m_alt, tag(-1), tag(10));
        exec("INSERT INTO imvertriebskond (IDIMVertrieb, IDIMEinheit) VALUES (1, " + num(m_alt) + ")");
    }
    // ID of the unit stored by bisherige(); 0 until that has run.
    int m_alt = 0;
};
} // namespace

TEST_F(IMEinheitImportDbTest, EachLineBecomesAUnitInABuildingFoundOrCreated)
{
    bisherige();
    // Stored before the import, which has to find this row by its search term and not add a second
    // one.
    const int bank = adresse("Kreissparkasse");
    std::vector<std::pair<int, int>> schritte;
    const IMImportErgebnis r = importieren(
        "Haus A;50667;Köln;Kreissparkasse;Eigner GmbH;SE Verwalter;;Mieter Max;0221 55;Vertrieb Nord; 3 ;"
        "Süd;2. OG;75,5;1.234,50;210;B;Ecke \"hell\";180.000;1.234,50;TG 1;12.000,00\n"
        "Haus A;99999;Bonn;Andere Bank;;;;;;;4;;;;;;;;;123.450;;7.000\n"
        "Haus B;;;;;;;Mieter Max;;;5;;;;;;;;;;  ;\n",
        &schritte);
    EXPECT_TRUE(r.ok);
    EXPECT_EQ(r.Meldung(), "Von insgesamt 3 Einheiten wurden 3 importiert.");
    // Progress is reported once per line, counted from 1, with the total alongside.
    EXPECT_EQ(schritte, (std::vector<std::pair<int, int>>{{1, 3}, {2, 3}, {3, 3}}));

    // The old units went, with everything that pointed at them; projects stay.
    for (const char* tabelle : {"immieten", "imreservierungen", "imvertriebskond", "grundbuch"})
        EXPECT_EQ(value(std::string("SELECT COUNT(*) FROM ") + tabelle), "0") << tabelle;
    EXPECT_EQ(value("SELECT COUNT(*) FROM imeinheiten WHERE ID=" + num(m_alt)), "0");
    EXPECT_EQ(value("SELECT COUNT(*) FROM improjekte"), "1");

    EXPECT_EQ(value("SELECT GROUP_CONCAT(CONCAT_WS('|', Objekt, Strasse, Plz, Ort, IDABank, IDAEigentum<>0, "
                    "IDASE<>0, IDAGE) ORDER BY ID SEPARATOR ' / ') FROM imobjekte"),
              "Haus A|Haus A|50667|Köln|" + num(bank) + "|1|1|0 / Haus B|Haus B|||0|0|0|0");
    // The point groups thousands, so 180.000 is 180000.00 and not 180; the comma starts the
    // decimals. Betriebskosten is stored in NKVorauszahlung and EKGesamt in EkObjekt. Empty number
    // fields become 0.00.
    EXPECT_EQ(
        value("SELECT GROUP_CONCAT(CONCAT_WS('|', O.Objekt, E.Einheit, E.Balkon, E.Stockwerk, E.Wohnflaeche, "
              "E.NKVorauszahlung, E.Wohngeld, E.Energieausweis, E.Bemerkungen, E.EkObjekt, E.VkObjekt) "
              "ORDER BY E.ID SEPARATOR ' / ') FROM imeinheiten E JOIN imobjekte O ON O.ID=E.IDIMObjekt"),
        "Haus A|3|Süd|2. OG|75.50|1234.50|210.00|B|Ecke \"hell\"|180000.00|1234.50 / "
        "Haus A|4|||0.00|0.00|0.00|||0.00|123450.00 / Haus B|5|||0.00|0.00|0.00|||0.00|0.00");
    EXPECT_EQ(
        value("SELECT GROUP_CONCAT(CONCAT_WS('|', G.Beschreibung, G.VkGarage, E.Einheit)) FROM imgaragen G "
              "JOIN imeinheiten E ON E.ID=G.IDIMEinheit"),
        "TG 1|12000.00|3");
    // Addresses are found by their search term or made once; an empty value makes none.
    EXPECT_EQ(value("SELECT COUNT(*) FROM adressen WHERE Suchbegriff='Kreissparkasse'"), "1");
    EXPECT_EQ(value("SELECT COUNT(*) FROM adressen WHERE Suchbegriff='Andere Bank'"), "0")
        << "a building that exists keeps its addresses";
    EXPECT_EQ(value("SELECT COUNT(*) FROM adressen WHERE Suchbegriff=''"), "0");
    EXPECT_EQ(value("SELECT CONCAT_WS('|', FirmenName, Telefon, Strasse, Plz, Ort) FROM adressen WHERE "
                    "Suchbegriff='Mieter Max'"),
              "Mieter Max|0221 55|Haus A|50667|Köln");
    EXPECT_EQ(value("SELECT COUNT(*) FROM adressen WHERE Suchbegriff='Mieter Max'"), "1");
    EXPECT_EQ(value("SELECT COUNT(*) FROM imeinheiten E JOIN adressen A ON A.ID=E.IDVertrieb WHERE "
                    "A.Suchbegriff='Vertrieb Nord'"),
              "1")
        << "the existing partner address";
}

TEST_F(IMEinheitImportDbTest, AFailedLineLeavesTheOldDataWhole)
{
    bisherige();
    const std::string vorher = value("SELECT COUNT(*) FROM adressen");
    const std::string zulang(60, 'x');
    // Ten separators stand before "WE" and eleven after it, together the header's 21.
    const std::string rest(11, ';'); // the fields after "WE"
    const IMImportErgebnis r =
        importieren("Haus A;;;Neue Bank;;;;;;;1" + rest + "\n" + zulang + ";;;;;;;;;;2" + rest + "\n");
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.Meldung(), "Der Import ist in Zeile 2 fehlgeschlagen und wurde vollständig zurückgenommen; "
                           "Einheiten, Objekte, Garagen und Grundbucheinträge sind unverändert.");
    ASSERT_FALSE(boxes.empty()) << "the layer names the value that does not fit";
    EXPECT_EQ(value("SELECT GROUP_CONCAT(ID) FROM imeinheiten"), num(m_alt));
    EXPECT_EQ(value("SELECT GROUP_CONCAT(Objekt) FROM imobjekte"), "Haus; A");
    for (const auto& [tabelle, zahl] :
         std::vector<std::pair<std::string, std::string>>{{"imgaragen", "2"},
                                                          {"immieten", "4"},
                                                          {"imreservierungen", "1"},
                                                          {"imvertriebskond", "1"},
                                                          {"grundbuch", "1"}})
        EXPECT_EQ(value("SELECT COUNT(*) FROM " + tabelle), zahl) << tabelle;
    EXPECT_EQ(value("SELECT COUNT(*) FROM adressen"), vorher) << "no address of the import stays";
}

// These values are found when the file is checked, before the first write, so the message says the
// import was not carried out, not that it was taken back.
TEST_F(IMEinheitImportDbTest, ANumberInAnotherFormThanGermanRefusesTheFileBeforeAnythingChanges)
{
    bisherige();
    // Packs the unit IDs and three row counts into one string, so a single comparison covers all
    // four tables.
    const std::string stand =
        "SELECT CONCAT_WS('|',(SELECT GROUP_CONCAT(ID) FROM imeinheiten),(SELECT COUNT(*) "
        "FROM imobjekte),(SELECT COUNT(*) FROM imgaragen),(SELECT COUNT(*) FROM adressen))";
    const std::string vorher = value(stand);
    struct Case
    {
        const char* wert;
        const char* form;
    };
    const Case cases[] = {
        {"1234.50", "a point before the decimals"},
        {"1,234.56", "English grouping"},
        {"12,50-", "a minus behind"},
        {"EUR 12,50", "a currency in front"},
        {"(12,50)", "brackets"},
        {"−12,50", "a Unicode minus"},
        {"1e400", "an exponent"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.form);
        const IMImportErgebnis r = importieren("Haus A;;;Neue Bank;;;;;;;1\nHaus A;;;;;;;;;;2;;;;;;;;;" +
                                               std::string(c.wert) + "\n");
        EXPECT_FALSE(r.ok);
        EXPECT_EQ(r.Meldung(), "Der Import wurde nicht ausgef\xC3\xBChrt; Einheiten, Objekte, Garagen und "
                               "Grundbucheintr\xC3\xA4ge sind unver\xC3\xA4ndert.\n\nZeile 3, Spalte 20: \"" +
                                   std::string(c.wert) +
                                   "\" ist kein Betrag der Form 1.234,56 oder -1.234,56.");
        // Since a refusal leaves the tables alone, all cases can share the rows stored before the
        // loop.
        EXPECT_EQ(value(stand), vorher);
    }
}

// A file of many units in a few buildings with the same partners: each building and address is
// made once, every line becomes its unit, and the statements do not grow by several per line.
TEST_F(IMEinheitImportDbTest, ManyLinesOfFewBuildingsMakeEachOnceWithAboutAStatementPerLine)
{
    constexpr int kZeilen = 300;
    std::string zeilen;
    // The remainder by 3 spreads the lines over three buildings with 100 units each, first seen in
    // the order A, B, Ö; the remainder by 7 gives seven tenants. The quotes in the building's name
    // and the apostrophe in the bank's test the escaping in the statements.
    for (int i = 1; i <= kZeilen; ++i)
        zeilen += std::string(i % 3 == 0   ? "Haus \"Ö\""
                              : i % 3 == 1 ? "Haus A"
                                           : "Haus B") +
                  ";;;Bank O'Hara;;;;Mieter " + std::to_string(i % 7) + ";;Vertrieb Süd;" +
                  std::to_string(i) + std::string(11, ';') + "\n";
    const long vorher = statementMark();
    const IMImportErgebnis r = importieren(zeilen);
    // Taken directly after the import, because the value() queries below send statements too.
    const long gesendet = statementsSince(vorher);
    EXPECT_TRUE(r.ok);
    EXPECT_EQ(r.Meldung(), "Von insgesamt 300 Einheiten wurden 300 importiert.");
    // Allows 300 statements for the lines and fewer than 60 for everything else, such as clearing
    // tables, buildings and addresses. A second statement per line would already come to 600.
    EXPECT_LT(gesendet, kZeilen + 60) << "statements sent for " << kZeilen << " lines";
    EXPECT_EQ(value("SELECT GROUP_CONCAT(Objekt ORDER BY ID SEPARATOR '|') FROM imobjekte"),
              "Haus A|Haus B|Haus \"Ö\"");
    EXPECT_EQ(value("SELECT COUNT(*) FROM imeinheiten"), "300");
    EXPECT_EQ(value("SELECT COUNT(DISTINCT Einheit) FROM imeinheiten"), "300");
    // Units whose number is divisible by 3 were written for this building, so a count of 100 shows
    // that no line was attached to a neighbour's building.
    EXPECT_EQ(value("SELECT COUNT(*) FROM imeinheiten E JOIN imobjekte O ON O.ID=E.IDIMObjekt WHERE "
                    "O.Objekt='Haus \"Ö\"' AND E.Einheit MOD 3 = 0"),
              "100");
    // The doubled apostrophe is SQL's way to write one inside a literal; the stored name is Bank
    // O'Hara.
    for (const char* name : {"Bank O''Hara", "Vertrieb Süd", "Mieter 0", "Mieter 6"})
        EXPECT_EQ(value(std::string("SELECT COUNT(*) FROM adressen WHERE Suchbegriff='") + name + "'"), "1")
            << name;
    EXPECT_EQ(value("SELECT COUNT(DISTINCT IDVertrieb) FROM imeinheiten"), "1");
}

// Goes through a real file, where the reader has to recognise the encoding itself. The header has
// three columns only: the import accepts a file that lacks the others.
TEST_F(IMEinheitImportDbTest, ValuesOfACodePageFileArriveWhole)
{
    const std::filesystem::path dir = kvtest::uniqueTempDir("imcsv");
    struct Case
    {
        const char* name;
        std::string bytes; // the file as it lies on disk
        const char* einheit;
        // Byte 0x80 is the euro sign in code page 1252. Both files have a semicolon inside a
        // quoted field; the first adds doubled quotes, the second a line break within a field.
        const char* bemerkung;
    } cases[] = {
        {"code page 1252", "Objekt;WE;Bemerkungen\r\nK\xF6ln;\"3;a\";\"Er sagte \"\"%n\"\" \x80\"\r\n", "3;a",
         "Er sagte \"%n\" €"},
        {"UTF-8", "Objekt;WE;Bemerkungen\nKöln;\"3;a\";\"𝄞 und\nZeile\"\n", "3;a", "𝄞 und\nZeile"},
    };
    for (const Case& c : cases)
    {
        const std::filesystem::path datei = dir / "einheiten.csv";
        // Binary mode keeps the line ends as given, and the temporary stream closes the file at
        // the end of the statement, before it is read.
        std::ofstream(datei, std::ios::binary) << c.bytes;
        CTable t;
        ASSERT_TRUE(t.ReadCsvFile(datei.c_str(), ";", 0)) << c.name;
        const IMImportErgebnis r = ImportiereEinheiten(&m_db, t);
        EXPECT_TRUE(r.ok) << c.name;
        // Returns a single row in the second round as well, because that import has replaced the
        // unit of the first.
        EXPECT_EQ(value("SELECT CONCAT_WS('|', O.Objekt, E.Einheit, E.Bemerkungen) FROM imeinheiten E JOIN "
                        "imobjekte O ON O.ID=E.IDIMObjekt"),
                  std::string("Köln|") + c.einheit + "|" + c.bemerkung)
            << c.name;
    }
    std::filesystem::remove_all(dir);
}
