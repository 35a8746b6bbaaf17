// The purchase and the sale notice of a unit, read back from the written PDF: page size, the
// anchor words at their places, the grey boxes, the dark-blue rules and the letter paper.

#include "core/Global.h"
#include "platform/pdf/tests/PdfProbe.h"
#include "propadmin/records/IMMeldungen.h"
#include "propadmin/records/tests/PropadminFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

using kvtest::FindWord;
using kvtest::PdfWord;
using kvtest::PdfWords;

namespace
{
// Serves as the general letter paper; the letter paper test expects blue where this picture shows
// at x 5, y 100.
const std::string kBild = std::string(KV_SOURCE_DIR) + "/resources/testpictures/quadrants.jpg";

// Words lying on the same line as `w` (within 2 points), left to right, from x on.
std::vector<std::string> zeileAb(const std::vector<PdfWord>& words, const PdfWord& w, double x)
{
    // Collects copies, so sorting below leaves the caller's page words in their order.
    std::vector<PdfWord> auf;
    // The one-point slack on x keeps a word that starts a fraction left of the column. The anchor
    // itself is kept too when x lies at or left of it, so passing the value column, such as 100
    // for "Lfd.", drops the label and leaves the value.
    for (const PdfWord& v : words)
        if (std::abs(v.yMin - w.yMin) < 2 && v.xMin >= x - 1)
            auf.push_back(v);
    std::sort(auf.begin(), auf.end(), [](const PdfWord& a, const PdfWord& b) { return a.xMin < b.xMin; });
    std::vector<std::string> texte;
    for (const PdfWord& v : auf)
        texte.push_back(v.text);
    return texte;
}

// The same line lookup by the anchor's text. A missing anchor gives one placeholder entry such as
// "<Lfd. fehlt>", so a failed comparison names the word that was not on the page. An anchor that
// is found but has nothing from x on gives an empty vector.
std::vector<std::string> zeileAb(const std::vector<PdfWord>& words, const std::string& anker, double x)
{
    const PdfWord* w = FindWord(words, anker);
    return w ? zeileAb(words, *w, x) : std::vector<std::string>{"<" + anker + " fehlt>"};
}

// Accepts a range of blues, so a rule softened by rendering still counts: (100, 100, 160) passes
// with a difference of 60. White and every grey fail, because there blue equals red.
bool dunkelBlau(const kvtest::Rgb& c)
{
    return c.b - c.r > 50 && c.r < 170;
}

// The darkest grey value in a small column of pixels around y.
int dunkelstes(const kvtest::PdfPicture& bild, double x, double y)
{
    // Starts at white and takes the lowest channel of five samples, y - 2 to y + 2, so a thin line
    // is found even when its rendered height is off by a point or two. A pixel of (200, 180, 90)
    // counts as 90; an empty column stays near 255.
    int min = 255;
    for (double d = -2; d <= 2; d += 1)
    {
        kvtest::Rgb c = bild.at(x, y + d);
        min = std::min(min, std::min(c.r, std::min(c.g, c.b)));
    }
    return min;
}

// Fills the database with one property, its addresses and contacts, then prints a notice for a
// unit. A test first creates its unit with einheitMit and then calls ankauf or verkauf, which
// return the name of the written file for the PDF probes.
class IMMeldungenDbTest : public PropadminDbTest
{
  protected:
    void SetUp() override
    {
        PropadminDbTest::SetUp();
        // A skip or fatal failure inside the base SetUp returns from that function alone, so it
        // has to be asked for here before any SQL runs.
        if (IsSkipped() || HasFatalFailure())
            return;
        ASSERT_EQ(CGlobal().Exists(1), 1);
        exec("INSERT INTO improjekte (ID, Projekt) VALUES (1, 'Parkviertel')");
        // IDAEigentum, IDASE and IDAGE point at the addresses 50, 60 and 61 inserted next. The IDs
        // must stay in step, as the tests expect these addresses' contacts on the notices.
        exec("INSERT INTO imobjekte (ID, IDIMProjekt, IDAEigentum, IDASE, IDAGE, Objekt, Strasse, Plz, Ort, "
             "WEGRueckstand, WEGRuecklage) VALUES (1, 1, 50, 60, 61, 'Haus A', 'Parkweg 1', '10115', "
             "'Berlin', "
             "150, 2500)");
        // The gaps are deliberate test data: 80 and 81 are buyers without a firm name, and 83 has
        // no name at all and stands for a second buyer who cannot be named. Filling them changes
        // what the sale tests expect.
        exec("INSERT INTO adressen (ID, FirmenName, Strasse, Plz, Ort, TelefonVorwahl, Telefon, FirmenEmail) "
             "VALUES (50, 'Eigner GmbH', 'Allee 5', '20095', 'Hamburg', '040', '5555', ''),"
             "(60, 'SE Verwaltung', 'Ring 2', '10117', 'Berlin', '030', '6060', 'se@firma.de'),"
             "(61, 'WEG Verwaltung', 'Ring 3', '10117', 'Berlin', '030', '6161', 'weg@firma.de'),"
             "(62, 'Makler AG', 'Markt 1', '10178', 'Berlin', '030', '6262', 'makler@firma.de'),"
             "(63, 'Notariat Klar', 'Platz 9', '10179', 'Berlin', '030', '6363', 'notar@firma.de'),"
             "(64, 'Alt Eigentum KG', 'Weg 4', '10243', 'Berlin', '030', '6464', ''),"
             "(80, '', 'Käuferweg 8', '14467', 'Potsdam', '0331', '8080', ''),"
             "(81, '', 'Zweitweg 9', '14469', 'Potsdam', '0331', '8181', ''),"
             "(82, 'Vertrieb Plus', 'Handelsweg 1', '10115', 'Berlin', '030', '8282', ''),"
             "(83, '', '', '', '', '', '', ''),"
             "(99, 'Eigene Firma', 'Hof 1', '10115', 'Berlin', '030', '9999', '')");
        // This number must turn up on the confirmation page, where the fax reply is asked for.
        exec("UPDATE adressen SET TelefaxVorwahl='030', Telefax='4711' WHERE ID=99");
        // Person 70 has no e-mail while 71 has one, which gives the purchase test both sides of
        // its e-mail fallback. Dates are yyyymmdd numbers, so 19700201 is printed as 01.02.1970,
        // and 0 stands for no date.
        exec("INSERT INTO personen (ID, IDAdr, Anrede, Titel, Vorname, Name, Email, Geburtsdatum, Staatsang) "
             "VALUES "
             "(70, 60, 'Frau', '', 'Sabine', 'Sorge', '', 0, ''),"
             "(71, 61, 'Herr', '', 'Willi', 'Wege', 'wege@person.de', 0, ''),"
             "(90, 80, 'Herr', 'Dr.', 'Karl', 'Käufer', '', 19700201, 'deutsch'),"
             "(91, 81, 'Frau', '', 'Zora', 'Zweit', '', 19750505, 'österreichisch'),"
             "(92, 82, 'Herr', '', 'Vito', 'Vertrieb', '', 0, '')");
        CIMEigentuemer eigentuemer;
        // The code "AB" becomes part of the running numbers, as in E7AB3/09.
        ASSERT_EQ(eigentuemer.SaveEigentuemer(50, "nicht hinterlegt", "AB"), 1);
        CGlobal().Set("STAMMDATEN ID der eigenen Adresse", 99);
    }

    // A unit of "Haus A" with the given extra columns.
    int einheitMit(const std::string& spalten, const std::string& werte)
    {
        // The extra columns are appended behind a trailing comma, so both arguments need at least
        // one entry and the same number of entries in the same order. VkObjekt 200000 is the total
        // price against which the sale tests work out shares and discounts.
        return einheit("IDIMObjekt, Einheit, Stockwerk, EKN1, EKN2, VKN1, VKN2, VkObjekt, " + spalten,
                       "1, 'WE 07', '2. OG', 7, 3, 8, 4, 200000, " + werte);
    }

    // Runs the same steps for either notice class: load the unit, set the letter paper, write the
    // PDF. The checks are EXPECT and not ASSERT because a fatal assertion needs a function
    // returning void; after a failure the file name is still returned, so callers test it
    // themselves.
    template <typename Doc> std::string drucken(int idEinheit, bool briefpapier, const char* name)
    {
        Doc doc;
        EXPECT_EQ(doc.m_Einheit.Seek(idEinheit), 1);
        doc.Briefpapier = briefpapier;
        // Read at each print, so a test can change the setting up to the moment it calls ankauf or
        // verkauf.
        doc.BriefpapierDatei = CGlobal().GetText("STAMMDATEN Briefpapier");
        EXPECT_TRUE(doc.MakePdfFile(name, false));
        return doc.GetFileName();
    }
    std::string ankauf(int id, bool briefpapier = false)
    {
        return drucken<CIMAnkaufsmeldung>(id, briefpapier, "Ankaufsmeldung");
    }
    std::string verkauf(int id, bool briefpapier = false)
    {
        return drucken<CIMVerkaufsmeldung>(id, briefpapier, "Verkaufsmeldung");
    }
    // Returns the plain text of pdfinfo with its error output dropped. The expected strings carry
    // the tool's column padding, so their runs of spaces matter.
    static std::string info(const std::string& file)
    {
        return kvtest::runCommand("pdfinfo '" + file + "' 2>/dev/null");
    }
};
} // namespace

TEST_F(IMMeldungenDbTest, PurchaseNoticeShowsTheRecordAtItsPlaces)
{
    // The three flags 1, 0, 1 must come back as Ja, Nein, Ja, and 62, 63 and 64 are the agent, the
    // notary and the previous owner from the fixture. The special-use text has six parts to make
    // that block long.
    const int id = einheitMit(
        "Gebauede, PADatum, PAZeit, PAAAVerfahren, PAVollmachtslos, PAAnnahme, IDEkVermittler, IDNotarPA, "
        "IDVoreigentuemer, PABearbeiter, AKM_Original, Sondernutzungsrechte, MietKuerzung, PAFaelligkeitKP",
        "'Altbau', 20090315, '00:00:00', 1, 0, 1, 62, 63, 64, 'Anna', 'Zentrale', "
        "'Garten\\nKeller 3\\nDachboden\\nStellfläche Rad\\nSauna\\nHobbyraum', 12.5, "
        "'Quote \"%n\" – Grüße ✓'");
    const std::string file = ankauf(id);
    ASSERT_FALSE(file.empty());
    EXPECT_NE(info(file).find("Page size:       555 x 812 pts"), std::string::npos) << info(file);
    EXPECT_NE(info(file).find("Pages:           2"), std::string::npos) << info(file);

    auto seite1 = PdfWords(file, 1);
    // The number is put together from E, EKN1 7, the owner's code AB, EKN2 3 and the two-digit
    // year of PADatum 20090315.
    EXPECT_EQ(zeileAb(seite1, "Lfd.", 100).front(), "E7AB3/09");
    EXPECT_EQ(zeileAb(seite1, "Mitarbeiter:", 100), std::vector<std::string>{"Anna"});
    // The flags of the offer procedure, the unauthorised agent and the acceptance.
    std::vector<PdfWord> flags;
    // Filtering on the column at x 380 keeps a Ja or Nein printed elsewhere on the page out of the
    // count.
    for (const PdfWord& w : seite1)
        if (std::abs(w.xMin - 380) < 1 && (w.text == "Ja" || w.text == "Nein"))
            flags.push_back(w);
    // PDF heights grow upwards, so descending yMin gives the flags in reading order from top to
    // bottom.
    std::sort(flags.begin(), flags.end(), [](const PdfWord& a, const PdfWord& b) { return a.yMin > b.yMin; });
    ASSERT_EQ(flags.size(), 3u);
    EXPECT_EQ(flags[0].text + flags[1].text + flags[2].text, "JaNeinJa");
    // A time of 00:00 leaves only the date and the slash.
    EXPECT_EQ(zeileAb(seite1, "15.03.2009", 380), (std::vector<std::string>{"15.03.2009", "/"}));

    // The long special-use text pushes the garage line, the agent block stays at 290.
    const PdfWord* hobby = FindWord(seite1, "Hobbyraum");
    const PdfWord* garage = FindWord(seite1, "Stellplatz");
    const PdfWord* vermittler = FindWord(seite1, "Vermittler");
    ASSERT_TRUE(hobby && garage && vermittler);
    // Lower on the page means a smaller y: the garage line has to start more than 15 points
    // beneath the last special-use line.
    EXPECT_LT(garage->yMin, hobby->yMin - 15);
    // The word box reaches about 2 points below the height at which the text is set, hence 290 -
    // 2.
    EXPECT_NEAR(vermittler->yMin, 290 - 2, 2.5);
    EXPECT_NEAR(vermittler->xMin, 20, 1);
    EXPECT_EQ(zeileAb(seite1, "makler@firma.de", 130), std::vector<std::string>{"makler@firma.de"});
    // Quotes, %n and umlauts reach the page; a sign outside code page 1252 does not break it.
    EXPECT_NE(kvtest::PdfText(file).find("Quote \"%n\" – Grüße"), std::string::npos);
    const PdfWord* eins = FindWord(seite1, "1/2");
    ASSERT_NE(eins, nullptr);
    EXPECT_NEAR(eins->xMin, 20, 1);

    // The grey boxes with the page white around them (no letter paper).
    kvtest::PdfPicture bild(file, 1);
    EXPECT_TRUE(kvtest::Near(bild.at(240, 100), 240, 240, 240, 6));
    EXPECT_TRUE(kvtest::Near(bild.at(5, 400), 255, 255, 255, 3));

    auto seite2 = PdfWords(file, 2);
    // Dividing a yyyymmdd number by 10000 leaves the year: 20240410 gives 2024, and the key date
    // is then 31.12.2023. The check after it makes sure that the year of the offer, 2009, is not
    // used instead.
    const int vorjahr = int(tag(0) / 10000) - 1;
    EXPECT_NE(FindWord(seite2, "31.12." + std::to_string(vorjahr)), nullptr);
    EXPECT_EQ(FindWord(seite2, "31.12.2009"), nullptr);
    // The rent reduction under its own label.
    EXPECT_EQ(zeileAb(seite2, "Mietkürzung", 20), (std::vector<std::string>{"Mietkürzung", "12,50"}));
    // The SE manager's contact has no e-mail: the address's is shown; the WEG contact's own one.
    EXPECT_EQ(zeileAb(seite2, "se@firma.de", 370), std::vector<std::string>{"se@firma.de"});
    EXPECT_NE(FindWord(seite2, "wege@person.de"), nullptr);
    EXPECT_NE(FindWord(seite2, "Sabine"), nullptr);
    EXPECT_NE(FindWord(seite2, "2/2"), nullptr);
}

// Runs four settings through both notices and both of the first two pages, 16 pictures in all.
// With the switch on, an owner's picture that is empty, marked as not deposited or not found gives
// way to the general one.
TEST_F(IMMeldungenDbTest, LetterPaperFollowsTheSwitchAndSkipsAnOwnerWithoutPicture)
{
    const int id = einheitMit("PADatum", "20090315");
    // Set for all cases, so the case with the switch off shows that a configured file alone does
    // not bring the picture onto the page.
    CGlobal().Set("STAMMDATEN Briefpapier", kBild);
    struct Case
    {
        const char* name;
        const char* papier2H; // the owner's picture
        bool schalter;
        bool bildErwartet;
    };
    const Case cases[] = {
        {"switch off", "nicht hinterlegt", false, false},
        {"owner without picture", "", true, true},
        {"owner 'nicht hinterlegt'", "nicht hinterlegt", true, true},
        {"owner's picture missing", "/nirgends/papier.jpg", true, true},
    };
    for (const Case& c : cases)
    {
        // Emptied per case, so a message found afterwards belongs to this case's four pages.
        boxes.clear();
        exec(std::string("UPDATE imeigentuemer SET Papier2H='") + c.papier2H + "'");
        for (int art = 0; art < 2; ++art)
        {
            const std::string file = art == 0 ? ankauf(id, c.schalter) : verkauf(id, c.schalter);
            for (int seite = 1; seite <= 2; ++seite)
            {
                kvtest::PdfPicture bild(file, seite);
                // Left of the boxes in the lower half the picture is blue.
                const kvtest::Rgb px = bild.at(5, 100);
                // Compares the finding with the expectation, so the one line checks both that the
                // picture is there and that it is absent.
                EXPECT_EQ(kvtest::Near(px, 0, 0, 255, 40), c.bildErwartet)
                    << c.name << " notice " << art << " page " << seite << ": " << px.r << "," << px.g << ","
                    << px.b;
            }
        }
        // The branch hangs on the case's name; renaming the case in the table means renaming it
        // here. A path that cannot be found must be reported with its name although the page still
        // gets the general picture, while the other three cases stay silent.
        if (std::string(c.name) == "owner's picture missing")
        {
            ASSERT_FALSE(boxes.empty()) << c.name;
            EXPECT_NE(boxes.front().find("/nirgends/papier.jpg"), std::string::npos) << boxes.front();
        }
        else
            EXPECT_TRUE(boxes.empty()) << c.name;
    }
}

TEST_F(IMMeldungenDbTest, SaleNoticeHasItsPageThePriceSplitAndTheConfirmation)
{
    // Buyer 1 is address 80 with person 0, so the person must be found through the address.
    // VkNotariell equals VkObjekt, which keeps the discount rows away, and the 25 sentences make
    // the special agreements long enough to push the footer down.
    const int id =
        einheitMit("IDErwerber1, IDErwerberP1, IDVertrieb, IDVertriebsleiter, PVKapitalanleger, PVMaBV, "
                   "PVFaelligkeitKP, "
                   "PVDatum, PVZeit, IDNotarPV, VkGrundPrz, VkNeubauPrz, VkNotariell, PVFinanzierung, "
                   "PVSonderabsprachen",
                   "80, 0, 82, 92, 1, 1, 'zum 1.3.', 20240410, '10:30:00', 63, 20, 80, 200000, '', "
                   "'Satz 1\\nSatz 2\\nSatz 3\\nSatz 4\\nSatz 5\\nSatz 6\\nSatz 7\\nSatz 8\\nSatz 9\\nSatz "
                   "10\\nSatz 11\\nSatz 12\\nSatz 13\\nSatz 14\\nSatz 15\\nSatz 16\\nSatz 17\\nSatz "
                   "18\\nSatz 19\\nSatz 20\\nSatz 21\\nSatz 22\\nSatz 23\\nSatz 24\\nSatz 25'");
    const std::string file = verkauf(id);
    ASSERT_FALSE(file.empty());
    EXPECT_NE(info(file).find("Pages:           3"), std::string::npos) << info(file);
    EXPECT_NE(info(file).find("Page size:       555 x 812 pts"), std::string::npos);

    auto seite1 = PdfWords(file, 1);
    // V, VKN1 8, the owner's code AB, VKN2 4 and the year of PVDatum 20240410.
    EXPECT_EQ(zeileAb(seite1, "Lfd.", 100).front(), "V8AB4/24");
    EXPECT_EQ(zeileAb(seite1, "Erwerber", 100), std::vector<std::string>{"Kapitalanleger"});
    // Buyer 1 without a chosen person: the person rows come from the address's contact.
    EXPECT_EQ(zeileAb(seite1, "Geburtsdatum", 100).front(), "01.02.1970");
    EXPECT_EQ(zeileAb(seite1, "Staatsangehörigkeit", 100).front(), "deutsch");
    EXPECT_EQ(zeileAb(seite1, "Titel", 100).front(), "Dr.");
    EXPECT_NE(kvtest::PdfText(file).find("Der Kaufpreis wird fällig nach MaBV. zum 1.3."), std::string::npos);
    EXPECT_EQ(zeileAb(seite1, "Vertriebsleiter:", 390),
              (std::vector<std::string>{"Herr", "Vito", "Vertrieb"}));
    // The dark-blue rules of the head: 1.5 points at y 800 and 720.
    kvtest::PdfPicture bild1(file, 1);
    // Sampling 0.4 points under the nominal height stays inside a stroke 1.5 points thick, while y
    // 803 further down is already clear of it.
    EXPECT_TRUE(dunkelBlau(bild1.at(200, 799.6)));
    EXPECT_TRUE(dunkelBlau(bild1.at(200, 719.6)));
    EXPECT_TRUE(kvtest::Near(bild1.at(200, 803), 255, 255, 255, 3));

    auto seite2 = PdfWords(file, 2);
    ASSERT_NE(FindWord(seite2, "Kaufpreisaufteilung"), nullptr);
    // The land share is 20 percent of 200000, hence 40.000,00. The unit gives no share for the old
    // building, so that row shows the euro sign without an amount.
    EXPECT_EQ(zeileAb(seite2, "Grundstück", 130), (std::vector<std::string>{"Grundstück", "40.000,00", "€"}));
    EXPECT_EQ(zeileAb(seite2, "Altbau", 130), (std::vector<std::string>{"Altbau", "€"}));
    const PdfWord* grund = FindWord(seite2, "40.000,00");
    ASSERT_NE(grund, nullptr);
    // Amounts are right-aligned, so the right edge is checked; the left one moves with the number
    // of digits.
    EXPECT_NEAR(grund->xMax, 300, 1);
    // The notarised price equals the total: no discount rows.
    EXPECT_EQ(FindWord(seite2, "Rabatt"), nullptr);
    EXPECT_EQ(FindWord(seite2, "Notarieller"), nullptr);
    EXPECT_NE(kvtest::PdfText(file).find("Finanzierung"), std::string::npos);
    EXPECT_EQ(kvtest::PdfText(file).find("Die Finanzierung erfolgt durch"), std::string::npos)
        << "no financier: the sentence is left out";
    // The long special agreements wrap and the footer follows their lowest line.
    const PdfWord* satzLetzter = nullptr;
    // Keeps the last match, the number of the closing sentence "Satz 25".
    for (const PdfWord& w : seite2)
        if (w.text == "25")
            satzLetzter = &w;
    const PdfWord* fuss = FindWord(seite2, "Seite");
    ASSERT_TRUE(satzLetzter && fuss);
    EXPECT_LT(satzLetzter->yMin, 60);
    EXPECT_LT(fuss->yMin, satzLetzter->yMin - 5);

    auto seite3 = PdfWords(file, 3);
    const PdfWord* titel = FindWord(seite3, "NOTARBESTÄTIGUNG");
    ASSERT_NE(titel, nullptr);
    // 277.5 is half the page width of 555 points, so the title is centred on the page.
    EXPECT_NEAR((titel->xMin + titel->xMax) / 2, 277.5, 1);
    EXPECT_EQ(zeileAb(seite3, "Hiermit", 100),
              (std::vector<std::string>{"Hiermit", "wird", "bestätigt,", "dass", "für", "den", "Kunden"}));
    EXPECT_EQ(zeileAb(seite3, "Vorname", 230), (std::vector<std::string>{"Käufer,", "Karl"}));
    EXPECT_EQ(zeileAb(seite3, "am", 230), (std::vector<std::string>{"10.04.2024,", "10:30:00"}));
    EXPECT_EQ(zeileAb(seite3, "EUR", 230), std::vector<std::string>{"200.000,00"});
    EXPECT_NE(kvtest::PdfText(file).find("Wir bitten um Fax-Rückantwort unter"), std::string::npos);
    EXPECT_NE(kvtest::PdfText(file).find("4711"), std::string::npos);
    // The signature lines run 100-220 and 335-455, 12 points above the captions.
    const PdfWord* stempel = FindWord(seite3, "Stempel");
    ASSERT_NE(stempel, nullptr);
    // The caption's middle must match the middle of the line above it: (100 + 220) / 2 = 160.
    EXPECT_NEAR((stempel->xMin + FindWord(seite3, "Notariat")->xMax) / 2, 160, 1);
    kvtest::PdfPicture bild3(file, 3);
    // Goes from the lower edge of the caption's word box up to its text height, about 2.5 points,
    // and then the 12 points to the line.
    const double ly = stempel->yMin + 2.5 + 12;
    // Two points inside each end must be dark and four points outside must be white; together the
    // eight samples pin down where both lines begin and end.
    for (double x : {102.0, 218.0, 337.0, 453.0})
        EXPECT_LT(dunkelstes(bild3, x, ly), 200) << x;
    for (double x : {96.0, 224.0, 331.0, 459.0})
        EXPECT_GT(dunkelstes(bild3, x, ly), 245) << x;
    // No letter paper, no rule: the confirmation page opens without the head.
    EXPECT_TRUE(kvtest::Near(bild3.at(200, 799.6), 255, 255, 255, 3));
}

// A couple's address that also holds their tax adviser, who was chosen as its contact: every
// page names the same buyer person, and the footer counts the three pages.
TEST_F(IMMeldungenDbTest, SaleNoticeNamesOneBuyerPersonOnEveryPage)
{
    exec("INSERT INTO adressen (ID, FirmenName, Strasse, Plz, Ort) VALUES (84, '', 'Lindenweg 3', '14467', "
         "'Potsdam')");
    exec("INSERT INTO personen (ID, IDAdr, Anrede, Vorname, Name) VALUES (93, 84, 'Herr', 'Thomas', 'Berger'), "
         "(94, 84, 'Frau', 'Anna', 'Berger'), (95, 84, 'Herr', 'Klaus', 'Weber')");
    // The contact is the last of the three persons, so taking the address's first person would
    // show up as a wrong name.
    exec("UPDATE adressen SET IDPerson=95 WHERE ID=84");
    struct Case
    {
        const char* name;
        int idPerson;
        const char* vorname;
        std::vector<std::string> notar;
    };
    // Person 0 falls back to the address's contact, 95; a chosen person, 94, takes precedence over
    // that contact. Page 3 puts the surname first, page 1 has the first name in a row of its own.
    const Case cases[] = {
        {"the address's contact", 0, "Klaus", {"Weber,", "Klaus"}},
        {"a chosen person", 94, "Anna", {"Berger,", "Anna"}},
    };
    for (const Case& c : cases)
    {
        const int id = einheitMit("IDErwerber1, IDErwerberP1", "84, " + std::to_string(c.idPerson));
        const std::string file = verkauf(id);
        ASSERT_FALSE(file.empty()) << c.name;
        auto seite1 = PdfWords(file, 1);
        EXPECT_EQ(zeileAb(seite1, "Vorname", 100).front(), c.vorname) << c.name;
        auto seite3 = PdfWords(file, 3);
        EXPECT_EQ(zeileAb(seite3, "Vorname", 230), c.notar) << c.name;
        for (int seite = 1; seite <= 3; ++seite)
            EXPECT_EQ(zeileAb(PdfWords(file, seite), "Seite", 0).at(1), std::to_string(seite))
                << c.name << ", page " << seite;
    }
}

// Covers a notarised price above, below and equal to the total of 200000, combined with one buyer,
// two buyers and a second buyer who has no name.
TEST_F(IMMeldungenDbTest, SaleNoticeEdgeCases)
{
    struct Case
    {
        const char* name;
        std::string spalten, werte;
        // page 2: discount rows and their amount; page 3: the article and buyer 2's column
        bool rabatt;
        const char* rabattBetrag;
        const char* artikel;
        bool zweiteSpalte;
        // The words of the date row on page 3: a lone comma when the unit has no PVDatum, and the
        // date with its comma when there is a date but no time.
        std::vector<std::string> am;
        // page 2: the financing sentence with the financier "Kreissparkasse"
        bool finanziert = false;
    };
    // The discount is the total less the notarised price: 200000 - 210000 gives -10.000,00 and
    // 200000 - 180000 gives 20.000,00. In the last case address 83 is nameless and person 91
    // belongs to address 81, so the page keeps the singular "den" and has no second column.
    const Case cases[] = {
        {"notarised above the total",
         "VkNotariell, IDErwerber1, IDErwerber2, IDErwerberP2",
         "210000, 80, 81, 91",
         true,
         "-10.000,00",
         "die",
         true,
         {","}},
        {"discount",
         "VkNotariell, IDErwerber1, PVDatum, PVFinanzierung",
         "180000, 80, 20240410, 'Kreissparkasse'",
         true,
         "20.000,00",
         "den",
         false,
         {"10.04.2024,"},
         true},
        {"second buyer without a name",
         "VkNotariell, IDErwerber1, IDErwerber2, IDErwerberP2",
         "200000, 80, 83, 91",
         false,
         "",
         "den",
         false,
         {","}},
    };
    for (const Case& c : cases)
    {
        const int id = einheitMit(c.spalten, c.werte);
        const std::string file = verkauf(id);
        auto seite2 = PdfWords(file, 2);
        // Both rows come and go together, and a notarised price above the total brings them up
        // just as a discount does.
        EXPECT_EQ(FindWord(seite2, "Rabatt") != nullptr, c.rabatt) << c.name;
        EXPECT_EQ(FindWord(seite2, "Notarieller") != nullptr, c.rabatt) << c.name;
        if (c.rabatt)
        {
            const PdfWord* b = FindWord(seite2, c.rabattBetrag);
            ASSERT_NE(b, nullptr) << c.name;
            EXPECT_NEAR(b->xMax, 300, 1) << c.name;
        }
        EXPECT_EQ(kvtest::PdfText(file).find("Die Finanzierung erfolgt durch Kreissparkasse.") != std::string::npos,
                  c.finanziert)
            << c.name;
        auto seite3 = PdfWords(file, 3);
        // Counted from 0, the sixth word after "Hiermit wird bestätigt, dass für" is the article;
        // at() throws if the line is shorter.
        EXPECT_EQ(zeileAb(seite3, "Hiermit", 100).at(5), c.artikel) << c.name;
        // Buyer 2's column starts at x 390, so a single word beginning within a point of it shows
        // that the column was printed.
        bool spalte = false;
        for (const PdfWord& w : seite3)
            spalte = spalte || (std::abs(w.xMin - 390) < 1);
        EXPECT_EQ(spalte, c.zweiteSpalte) << c.name;
        EXPECT_EQ(zeileAb(seite3, "am", 230), c.am) << c.name;
    }
}
