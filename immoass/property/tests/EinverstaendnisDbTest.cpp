// The consent form and the KfW consent printed from property records: buyer columns, town
// lines, check boxes of the use, the request sentence and the expert's lookups.
#include "FormularFixture.h"
#include "immoass/property/Einverstaendnis.h"
#include "immoass/property/KFWEinwilligung.h"

using namespace formtest;

namespace
{
// A complete address: the post code 20095 and the town are checked as separate words further down.
const Anschrift kHans{"Hans", "Muster", "Lindenweg 3", "20095", "Hamburg"};
// The empty post code is deliberate: the town line must then begin with "Bremen" itself and not
// with the blank that would separate the two.
const Anschrift kErika{"Erika", "Beispiel", "Am Deich 9", "", "Bremen"};

// The word of the line that starts at x (within 1.5 points); null without one.
const kvtest::PdfWord* WortBei(const Line& l, double x)
{
    // The first word within the tolerance wins. The result points into l.words, so the line must
    // outlive it.
    for (const auto& w : l.words)
        if (std::abs(w.xMin - x) < 1.5)
            return &w;
    // Callers read null as an empty column, which is how a missing second buyer is recognised.
    return nullptr;
}

// Supplies the same let flat to the tests, so that what changes between cases is the number of
// buyers and the fields a test overwrites.
class FormularDb : public FormDb
{
  protected:
    // Meaningful for 0, 1 or 2 buyers; a larger number still gives two. Hans is added first and
    // therefore fills the left column, Erika the right one.
    CImmobilie objekt(int kaeuferAnzahl)
    {
        CImmobilie i = proptest::letFlat();
        proptest::setDates(i, "15.03.2025");
        i.ID = 97;
        i.Bezeichnung = "Lindenhof";
        i.Ort = "Neustadt";
        i.Strasse = "Am Markt 3";
        i.Einheit = "W 12";
        i.Wohnflaeche = 80;
        if (kaeuferAnzahl > 0)
        {
            CErwerber* e = kaeufer(i, kHans);
            e->Person.Geburtsdatum = CDatum("01.02.1970");
            e->Person.Staatsang = "deutsch";
        }
        if (kaeuferAnzahl > 1)
        {
            // Erika gets a nationality but no birth date, so one line of the form has a filled and
            // an empty column side by side.
            CErwerber* e = kaeufer(i, kErika, 0, "Frau");
            e->Person.Staatsang = "österreichisch";
        }
        return i;
    }
};
} // namespace

// Both columns are found by their left edge, 180 for the first buyer and 340 for the second. The
// same checks run with one and with two buyers, so a leftover word in the right column fails the
// first case.
TEST_F(FormularDb, TheConsentFormFillsOneColumnPerBuyer)
{
    const struct
    {
        int kaeufer;
        const char* name2;   // the second column of the name line, empty when none
        const char* ort2;    // the second buyer's town line
        const char* staat2;
    } cases[] = {
        {1, "", "", ""},
        {2, "Frau", "Bremen", "österreichisch"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.kaeufer);
        CImmobilie i = objekt(c.kaeufer);
        const auto l = PageLines(Print<CEinverstaendnis>(i), 1);
        const Line* titel = LineStarting(l, "Einverständniserklärung");
        ASSERT_NE(titel, nullptr);
        EXPECT_NEAR(titel->words.front().xMin, 60, 1);
        EXPECT_NE(LineStarting(l, "Mit der Verarbeitung und Nutzung meiner/unserer vorstehend gelieferten"), nullptr);

        const Line* name = LineStarting(l, "Name Herrn Hans Muster");
        ASSERT_NE(name, nullptr);
        ASSERT_NE(WortBei(*name, 180), nullptr);
        EXPECT_EQ(WortBei(*name, 180)->text, "Herrn");
        const kvtest::PdfWord* zweit = WortBei(*name, 340);
        // A missing word is turned into an empty text, so one comparison covers both cases: with
        // one buyer nothing may start at 340, with two it must be "Frau".
        EXPECT_EQ(zweit ? zweit->text : "", c.name2);

        const Line* strasse = LineStarting(l, "Anschrift Lindenweg 3");
        ASSERT_NE(strasse, nullptr);
        // The town has no label to search for, so its line is taken as the one following the
        // street. It lies 12 points lower, and since y grows upwards the street's y is the larger
        // one.
        const Line& ort = l[size_t(Index(l, strasse) + 1)];
        ASSERT_NE(WortBei(ort, 180), nullptr);
        EXPECT_EQ(WortBei(ort, 180)->text, "20095");
        EXPECT_NEAR(strasse->y - ort.y, 12, 1);
        zweit = WortBei(ort, 340);
        EXPECT_EQ(zweit ? zweit->text : "", c.ort2) << "a town without post code has no leading blank";

        // The second buyer has no birth date: its column stays empty on that line.
        const Line* geburt = LineStarting(l, "Geburtsdatum");
        ASSERT_NE(geburt, nullptr);
        // Comparing the whole line, not just its start, is what proves that nothing was printed
        // for the second buyer.
        EXPECT_EQ(geburt->text, "Geburtsdatum 01.02.1970");
        const Line* staat = LineStarting(l, "Staatsangehörigkeit deutsch");
        ASSERT_NE(staat, nullptr);
        zweit = WortBei(*staat, 340);
        EXPECT_EQ(zweit ? zweit->text : "", c.staat2);
        // Ten line steps of 12 points, 120 in total, lie between name and nationality. The
        // distance must not depend on the number of buyers.
        EXPECT_NEAR(name->y - staat->y, 10 * 12, 1);

        const Line* unterschrift = LineStarting(l, "Datum, Unterschrift Antragsteller");
        ASSERT_NE(unterschrift, nullptr);
        // The co-applicant's signature caption is part of the printed form and is expected even
        // with a single buyer.
        EXPECT_NE(unterschrift->text.find("Datum, Unterschrift Mitantragsteller"), std::string::npos);
        EXPECT_NEAR(staat->y - unterschrift->y, 6.2 * 12, 2);
        EXPECT_NE(LineStarting(l, "Nur vom Vermittler auszufüllen"), nullptr);
        EXPECT_NE(LineStarting(l, "Die Genehmigung nach § 34c GewO liegt vor"), nullptr);
        EXPECT_NE(LineStarting(l, "Datum, Unterschrift Vermittler"), nullptr);
    }
}

// With an empty buyer list the form must still print through to the agent's signature. The name
// line then consists of its label alone.
TEST_F(FormularDb, TheConsentFormWithoutBuyersPrintsEmptyFields)
{
    CImmobilie i = objekt(0);
    const auto l = PageLines(Print<CEinverstaendnis>(i), 1);
    const Line* name = LineStarting(l, "Name");
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(name->text, "Name");
    EXPECT_NE(LineStarting(l, "Datum, Unterschrift Vermittler"), nullptr);
}

TEST_F(FormularDb, TheKfwConsentTicksTheUseByTheUnroundedAreas)
{
    // Letting is ticked while some area is left over, own use as soon as some area is self-used.
    // With 80 and 30 both hold, with 0 and 0 neither does. 79.996 of 80 leaves 0.004 let: rounded
    // to two decimals it would be 80.00 and the letting tick would vanish.
    const struct
    {
        double wohnflaeche, selbst;
        bool vermietung, eigennutzung;
    } cases[] = {
        {80, 0, true, false}, {80, 80, false, true}, {80, 30, true, true}, {0, 0, false, false},
        {80, 79.996, true, true},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.wohnflaeche << "/" << c.selbst);
        CImmobilie i = objekt(1);
        // The areas are set through value itself, because the last case depends on its third
        // decimal.
        i.Wohnflaeche.value = c.wohnflaeche;
        i.FlaecheSelbstgenutzt.value = c.selbst;
        const std::string file = Print<CKFWEinwilligung>(i);
        const auto words = kvtest::PdfWords(file);
        const kvtest::PdfPicture bild(file);
        const std::pair<const char*, bool> kaesten[] = {{"Vermietung", c.vermietung},
                                                         {"Eigennutzung", c.eigennutzung}};
        for (const auto& [label, gesetzt] : kaesten)
        {
            const kvtest::PdfWord* w = kvtest::FindWord(words, label);
            ASSERT_NE(w, nullptr) << label;
            // The box's lower left lies 12 points left of the label and about its base line.
            const double x = w->xMin - 12, y = w->yMin;
            // Counts dark points on a grid of about 4 by 7 inside the box. It starts 2.5 points
            // from the left and 1 point above the lower edge, since the box's own frame must not
            // count: an unticked box has to give exactly 0. The tolerance of 120 lets softened
            // grey edges of the tick pass as dark.
            int dunkel = 0;
            for (double px = x + 2.5; px <= x + 5.5; ++px)
                for (double py = y + 1; py <= y + 7; ++py)
                    dunkel += kvtest::Near(bild.at(px, py), 0, 0, 0, 120);
            EXPECT_EQ(dunkel > 0, gesetzt) << label << " dark pixels " << dunkel;
        }
    }
}

TEST_F(FormularDb, TheKfwConsentNamesApplicantsExpertAndTheFlat)
{
    // The returned key of the stored address goes into IDKFWSachv below. Adding 1000 to it gives a
    // key without a record.
    const unsigned sachv = adresse({"Sven", "Gutachter", "Prüfweg 1", "10115", "Berlin", "Gutachten GmbH"});
    const struct
    {
        const char* name;
        int kaeufer;
        int idSachv;
        const char* name2; // second column of the surname row
        const char* ort2;
        const char* sachvName;
    } cases[] = {
        {"one buyer, expert", 1, int(sachv), "", "", "Sven Gutachter"},
        {"two buyers", 2, int(sachv), "Beispiel", "Bremen", "Sven Gutachter"},
        {"expert not found", 1, int(sachv) + 1000, "", "", ""},
        {"no expert", 1, 0, "", "", ""},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        CImmobilie i = objekt(c.kaeufer);
        i.IDKFWSachv = c.idSachv;
        const std::string file = Print<CKFWEinwilligung>(i);
        const auto l = PageLines(file, 1);
        const Line* titel = LineStarting(l, "Einwilligung zur Übermittlung und Nutzung vorhabenbezogener Daten");
        ASSERT_NE(titel, nullptr);
        const Line* nachname = LineStarting(l, "Muster");
        ASSERT_NE(nachname, nullptr);
        EXPECT_NEAR(nachname->words.front().xMin, 70, 1);
        const kvtest::PdfWord* zweit = WortBei(*nachname, 360);
        // The surname row has its columns at 70 and 360, unlike the consent form with 180 and 340.
        EXPECT_EQ(zweit ? zweit->text : "", c.name2);
        const Line* plz = LineStarting(l, "20095 Hamburg");
        ASSERT_NE(plz, nullptr);
        ASSERT_NE(WortBei(*plz, 155), nullptr);
        // Post code and town are separate columns here, so the town must start at 155 whatever the
        // width of the post code.
        EXPECT_EQ(WortBei(*plz, 155)->text, "Hamburg");
        zweit = WortBei(*plz, 360);
        EXPECT_EQ(zweit ? zweit->text : "", c.ort2);

        const Line* sachvKopf = LineStarting(l, "Sachverständiger");
        ASSERT_NE(sachvKopf, nullptr);
        // The name is expected two lines below the heading. When the expert's fields are empty no
        // text line arises for the name, and the next label, "Firma/Unternehmen", moves up to this
        // index.
        const Line& sachvName = l[size_t(Index(l, sachvKopf) + 2)];
        // Tests the first character: an empty expected name selects the branch for an expert who
        // is not found or not set.
        if (*c.sachvName)
        {
            EXPECT_EQ(sachvName.text, c.sachvName);
            EXPECT_NE(LineStarting(l, "Gutachten GmbH"), nullptr);
            EXPECT_NE(LineStarting(l, "10115 Berlin"), nullptr);
        }
        else
            EXPECT_EQ(sachvName.text, "Firma/Unternehmen") << "an expert not found leaves his fields empty";

        std::string text = AllText(file);
        // Town, street and unit of the record, "Neustadt", "Am Markt 3" and "W 12", must be joined
        // into the sentence in this order and with these separators.
        EXPECT_NE(text.find("für Neustadt, Am Markt 3, Wohnung W 12. "), std::string::npos) << text;
        const Line* unterschrift = LineStarting(l, "Ort, Datum Unterschrift Antragsteller/Kreditnehmer");
        ASSERT_NE(unterschrift, nullptr);
        EXPECT_NEAR(unterschrift->words.front().xMin, 130, 1);
        // Centred on x 396.
        EXPECT_NEAR((unterschrift->words[2].xMin + unterschrift->words.back().xMax) / 2, 396, 1.5);
    }
}

// The resource folder is chosen by the environment variable KV_RESOURCES, which holds for the
// whole process. Every case therefore sets it just around the printing.
TEST_F(FormularDb, TheKfwLogoStandsTopRightOnlyWhenItsFileExists)
{
    CImmobilie i = objekt(1);
    const char* vorher = std::getenv("KV_RESOURCES");
    // The text is copied because a later setenv may invalidate the pointer from getenv. After that
    // the pointer serves merely to tell whether the variable was set.
    const std::string alt = vorher ? vorher : "";
    const struct
    {
        const char* name;
        const char* ordner; // the resource folder, null for the program's own
        bool logo;
    } cases[] = {{"own placeholder", nullptr, true}, {"red logo", "rot", true}, {"no logo file", "leer", false}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        if (c.ordner)
        {
            const std::string ordner = m_folder.root + "/" + c.ordner;
            // The folder must exist before convert writes into it. In the case without a logo it
            // stays empty, so the lookup of KFW.jpg finds no file.
            std::filesystem::create_directories(ordner + "/pictures");
            if (c.logo)
                kvtest::runCommand("convert -size 150x55 xc:'#ff0000' '" + ordner + "/pictures/KFW.jpg'");
            setenv("KV_RESOURCES", ordner.c_str(), 1);
        }
        const std::string file = Print<CKFWEinwilligung>(i);
        // Restored before the checks and the next case. A variable that was not set before is
        // removed again rather than set to an empty text.
        if (vorher)
            setenv("KV_RESOURCES", alt.c_str(), 1);
        else
            unsetenv("KV_RESOURCES");
        const kvtest::PdfPicture bild(file);
        // The box of 75 x 27.25 points from (455, 770): the picture fills it keeping its shape.
        int bunt = 0;
        // The loops visit 66 x 22 = 1452 points inside the box. More than 300 coloured ones prove
        // a logo, while the plain red picture must reach over 1000.
        for (double x = 460; x <= 525; ++x)
            for (double y = 773; y <= 794; ++y)
                bunt += !kvtest::Near(bild.at(x, y), 255, 255, 255, 10);
        EXPECT_EQ(bunt > 300, c.logo) << bunt;
        if (c.ordner && c.logo)
        {
            EXPECT_GT(RedPixels(bild, 460, 773, 525, 794), 1000);
        }
        // The area to the left of and below the box must stay free of red, so the picture does not
        // spill over its edges.
        EXPECT_EQ(RedPixels(bild, 380, 700, 450, 769), 0);
        // The form itself must print in every case, also when the logo is missing.
        EXPECT_NE(LineStarting(Lines(kvtest::PdfWords(file)), "Antragsteller"), nullptr);
    }
}
