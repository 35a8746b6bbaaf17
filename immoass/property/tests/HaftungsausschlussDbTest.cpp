// The legal notes page printed through the dispatcher from property records.
#include "PictureFixture.h"
#include "core/tests/FixedClock.h"
#include "immoass/property/Haftungsausschluss.h"
#include "immoass/property/tests/PropertyFixture.h"

#include <cstdio>

using namespace pagetest;
using kvtest::PdfWords;

namespace
{
// Opening words of single notes. They are looked up within one printed line, so a line break
// inside such a phrase would make the lookup fail although the note is there.
const char* const kStueck1 = "Die zugrundegelegten Darlehenskonditionen sind freibleibend.";
const char* const kStueck2 = "Von Bank zu Bank unterschiedlich";
const char* const kStueck4 = "Diese Finanzierungsberechnungen sind nicht verbindlich.";
const char* const kStueck5 = "Die zugrunde gelegte Berechnung erfordert Eigenkapital";
const char* const kStueck6 = "Der Zinssatz nach Festschreibung in Höhe von";

// Call it while the fixture's clock is in place, so that the expected day and the printed day come
// from the same date.
std::string heute()
{
    CDatum d;
    d.Today();
    return d.Str(1);
}

// The switches are off and no agent is named. A test turns on just what it checks, so a piece that
// then appears comes from that setting.
CImmobilie hinweisObjekt()
{
    CImmobilie i = proptest::letFlat();
    proptest::setDates(i, "15.03.2025");
    i.ID = 92;
    i.Finanzierungsvorschlag = "Finanzierungsvorschlag";
    i.Bezeichnung = "Lindenhof";
    i.Einheit = "WE 4";
    i.KpGrund = 50000;
    i.KpNeubau = 200000;
    i.HaftungsausschlussUnterdruecken = 0;
    i.SchaetzBearbeitungskosten = 0;
    i.EigenkapitalSicherheiten = 0;
    i.ZinssatzNachFestschreibung = 0;
    i.Vermittler = "";
    return i;
}

CDarlehen* darlehen(CImmobilie& i, double zinsNf)
{
    CDarlehen* d = i.addDarlehen();
    // Counted after the add, so the first loan gets number 1 and the second number 2.
    d->Nummer = i.countDarlehen();
    d->SetBeginn(CDatum(20250401L));
    d->SetBrutto(200000);
    d->SetNominalProzent(3);
    d->SetTilgungProzent(2);
    d->SetFestschreibung(10);
    d->SetZinsNfProzent(zinsNf);
    return d;
}

// All words of the file's pages, page by page.
std::vector<std::vector<Line>> seiten(const std::string& file, int anzahl)
{
    std::vector<std::vector<Line>> s;
    // Pages count from 1 and the vector from 0, so page p is found at s[p - 1].
    for (int p = 1; p <= anzahl; ++p)
        s.push_back(Lines(PdfWords(file, p)));
    return s;
}

// Reads the number behind "Pages:" in the output of pdfinfo; the 6 skips the label and atoi the
// blanks after it. Without the label, as when the command fails, the result is -1, which no test
// accepts.
int pdfSeiten(const std::string& file)
{
    const std::string info = kvtest::runCommand("pdfinfo '" + file + "' 2>&1");
    const auto pos = info.find("Pages:");
    return pos == std::string::npos ? -1 : std::atoi(info.c_str() + pos + 6);
}

class HinweisDb : public PictureDb
{
  protected:
    // The notes are dated today.
    kvtest::FixedClock m_clock{2026, 3, 14};
    // The document ends with this function, so only the file name is handed out and the callers
    // read the file afterwards. Several codes put several kinds of pages into one file.
    std::string drucken(CImmobilie& i, std::vector<int> codes = {CHaftungsausschluss::kSeitencode})
    {
        CImmoassPDF doc;
        doc.SetImmobilie(&i);
        doc.Seitencodes = std::move(codes);
        EXPECT_TRUE(doc.MakePdfFile("Hinweise", false));
        return doc.GetFileName();
    }
    std::vector<Line> zeilen(CImmobilie& i) { return Lines(PdfWords(drucken(i))); }
};
} // namespace

TEST_F(HinweisDb, TheSwitchesChooseThePieces)
{
    const struct
    {
        const char* name;
        std::function<void(CImmobilie&)> setzen;
        // Texts that must be on the page and texts that must not.
        std::vector<const char*> mit, ohne;
    } cases[] = {
        {"all switches off", [](CImmobilie&) {}, {kStueck1, kStueck4}, {kStueck2, kStueck5, kStueck6}},
        {"general notes left out",
         [](CImmobilie& i) { i.HaftungsausschlussUnterdruecken = 1; },
         {},
         {kStueck1, kStueck2, kStueck4, kStueck5, kStueck6}},
        {"valuation fees",
         [](CImmobilie& i) { i.SchaetzBearbeitungskosten = 1; },
         {kStueck1, "(ca. 1 %) berechnet werden.", kStueck4},
         {kStueck5}},
        {"equity or collateral",
         [](CImmobilie& i) { i.EigenkapitalSicherheiten = 1; },
         {kStueck1, kStueck4, kStueck5},
         {kStueck2, kStueck6}},
        {"rate after the fixed period",
         [](CImmobilie& i) {
             // The first loan's rate must be printed, as 6,50 %. The second loan is there to be
             // noticed: 9,00 % would appear if the page took the wrong loan or listed both.
             i.ZinssatzNachFestschreibung = 1;
             darlehen(i, 6.5);
             darlehen(i, 9);
         },
         {"Der Zinssatz nach Festschreibung in Höhe von 6,50 % ist ein angenommener"},
         {"9,00 %"}},
        {"rate switch without loans",
         [](CImmobilie& i) { i.ZinssatzNachFestschreibung = 1; },
         {kStueck1},
         {kStueck6}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        CImmobilie i = hinweisObjekt();
        c.setzen(i);
        const auto l = zeilen(i);
        for (const char* t : c.mit)
            EXPECT_NE(LineContaining(l, t), nullptr) << t;
        for (const char* t : c.ohne)
            EXPECT_EQ(LineContaining(l, t), nullptr) << t;
        // The date is expected in every case, even with the general notes left out. The adviser
        // line needs an agent, and hinweisObjekt names none.
        EXPECT_NE(LineStarting(l, heute()), nullptr);
        EXPECT_EQ(LineContaining(l, "Finanzierungsberater"), nullptr);
        for (const auto& z : l)
            EXPECT_FALSE(HasNonNumber(z.text)) << z.text;
    }
}

TEST_F(HinweisDb, TheAdviserLineFollowsTheAgentAndTheCompanySettings)
{
    const struct
    {
        const char* name;
        const char* vermittler;
        int schalter;      // -1: unset
        const char* label; // null: unset
        const char* zeile; // null: no adviser line
    } cases[] = {
        {"label unset", "Maklerbüro Nord", -1, nullptr, "Ihr Finanzierungsberater Maklerbüro Nord"},
        {"own label", "Maklerbüro Nord", 1, "Ihre Ansprechpartnerin",
         "Ihre Ansprechpartnerin Maklerbüro Nord"},
        {"switched off", "Maklerbüro Nord", 0, nullptr, nullptr},
        {"agent of blanks", "   ", 1, nullptr, nullptr},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Both settings written below begin with this text, so each case starts from unset.
        // Otherwise the label of the second case would still be stored in the ones after it.
        exec("DELETE FROM global WHERE Wert LIKE 'IMMOASS Vermittler%'");
        CGlobal firma(0);
        // With -1 nothing is written. The first case expects the adviser line all the same, so an
        // unset switch counts as on and only a stored 0 turns it off.
        if (c.schalter >= 0)
            firma.Set("IMMOASS Vermittler im Haftungsausschluss", c.schalter);
        if (c.label)
            firma.Set("IMMOASS Vermittler-Bezeichnung", std::string(c.label));
        CImmobilie i = hinweisObjekt();
        i.Vermittler = c.vermittler;
        const auto l = zeilen(i);
        const Line* berater = LineContaining(l, "Maklerbüro Nord");
        if (!c.zeile)
        {
            EXPECT_EQ(berater, nullptr);
            continue;
        }
        ASSERT_NE(berater, nullptr);
        // The whole line is compared, so the label and the agent's name must stand alone on it.
        EXPECT_EQ(berater->text, c.zeile);
        // The date follows after one empty line (the notes' leading is 10).
        const Line* datum = LineStarting(l, heute());
        ASSERT_NE(datum, nullptr);
        EXPECT_NEAR(berater->y - datum->y, 2 * 10, 1);
    }
}

TEST_F(HinweisDb, MarksOfTheNotesAreTranslatedAndOtherMarkupStaysText)
{
    CImmobilie i = hinweisObjekt();
    // This leaves out the general notes but not the additional note, which has its own switch on
    // the next line.
    i.HaftungsausschlussUnterdruecken = 1;
    i.ZusatzhinweisDrucken = 1;
    // The bold marks vanish, &#x25; becomes a percent sign, and the line break mark works in
    // capitals and in small letters. The italic marks are printed as they stand, while &sup2; in
    // the same line becomes ².
    i.Zusatzhinweis = "Zeile <b>eins</b> mit 5 &#x25;<BR>Zeile zwei<br>Zeile drei <i>kursiv</i> 80 m&sup2;";
    const auto l = zeilen(i);
    const Line* eins = LineStarting(l, "Zeile eins mit 5 %");
    const Line* zwei = LineStarting(l, "Zeile zwei");
    const Line* drei = LineStarting(l, "Zeile drei <i>kursiv</i> 80 m²");
    ASSERT_TRUE(eins && zwei && drei);
    // Neighbouring indexes show that no other text was printed between the three lines.
    EXPECT_EQ(Index(l, zwei), Index(l, eins) + 1);
    EXPECT_EQ(Index(l, drei), Index(l, zwei) + 1);
}

TEST_F(HinweisDb, LongNotesContinueOnNumberedPagesAndTheTotalCountsThem)
{
    CImmobilie i = hinweisObjekt();
    i.SeitenzahlDrucken = 1;
    i.ZusatzhinweisDrucken = 1;
    // The \r ends a line of the note. The 140 lines fill three pages, and the page of code 10 in
    // front makes four.
    for (int n = 1; n <= 140; ++n)
        i.Zusatzhinweis += "Hinweiszeile " + std::to_string(n) + "\r";
    const std::string file = drucken(i, {10, CHaftungsausschluss::kSeitencode});
    ASSERT_EQ(pdfSeiten(file), 4);
    const auto s = seiten(file, 4);
    for (int p = 2; p <= 4; ++p)
        EXPECT_NE(LineStarting(s[size_t(p - 1)], "Seite " + std::to_string(p) + " von 4"), nullptr) << p;
    EXPECT_NE(LineStarting(s[0], "Seite 1 von 4"), nullptr);

    // The notes start three lines of 16 below the header's last line on the first page, three
    // lines of 14 on a continuation page; none runs below y 70.
    for (int p = 2; p <= 4; ++p)
    {
        SCOPED_TRACE(p);
        const auto& l = s[size_t(p - 1)];
        const Line* kopf = LineStarting(l, "Wohnfläche:");
        ASSERT_NE(kopf, nullptr);
        // "Wohnfläche:" is the header's last line, so the line after it is the first of the notes.
        const Line* erste = &l[size_t(Index(l, kopf) + 1)];
        EXPECT_NEAR(kopf->y - erste->y, p == 2 ? 48 : 42, 1) << erste->text;
        for (const auto& z : l)
        {
            if (z.text.rfind("Hinweiszeile", 0) == 0)
            {
                // The limit is 70, with 3 points of tolerance for the y read back from the file.
                EXPECT_GT(z.y + 3, 70) << z.text;
            }
        }
    }
    EXPECT_NE(LineStarting(s[3], "Hinweiszeile 140"), nullptr);
    EXPECT_NE(LineStarting(s[3], heute()), nullptr);
    // Every line of the notes is printed once.
    int zeilen = 0;
    // The sum runs over the whole file, so a line dropped or repeated at a page break changes it.
    for (const auto& l : s)
        for (const auto& z : l)
            zeilen += z.text.rfind("Hinweiszeile", 0) == 0;
    EXPECT_EQ(zeilen, 140);
}

TEST_F(HinweisDb, APictureOfThePageTakesTheHeader)
{
    const int bild = addPicture(QuadrantsJpeg(80, 60));
    CImmobilie i = hinweisObjekt();
    // The link joins the property's ID, the page's code and the picture. Add returns 0 on failure,
    // and without the link the page would keep its standard header.
    ASSERT_NE(CImmoBild().Add(unsigned(i.ID), CHaftungsausschluss::kSeitencode, unsigned(bild)), 0u);
    const auto w = PdfWords(drucken(i));
    // The header sets a comma behind the name, so the searched word has one too. The words are
    // kept in w because the result points into them.
    const auto* objekt = kvtest::FindWord(w, "Lindenhof,");
    ASSERT_NE(objekt, nullptr);
    EXPECT_NEAR(objekt->xMin, 75 + 105, 1) << "the label column of the picture header";
    EXPECT_NE(LineContaining(Lines(w), kStueck1), nullptr);
}

TEST_F(HinweisDb, TheCountedTotalMatchesThePagesAtEveryLengthWithEitherHeader)
{
    // Lengths around the page breaks: the blind count and the printing must break alike, under
    // the standard header and under the picture header with its narrower object lines.
    const int bild = addPicture(QuadrantsJpeg(80, 60));
    for (bool mitBild : {false, true})
    {
        // The first pass needs a page without a picture, and the second adds its own link, so old
        // links go first.
        exec("DELETE FROM immobild");
        CImmobilie vorlage = hinweisObjekt();
        // A long name makes the object lines of the header sensitive to the width they get, and
        // with them the room left for the notes.
        vorlage.Bezeichnung = "Wohnanlage Lindenhof mit einem recht langen Namen am Stadtpark";
        if (mitBild)
        {
            ASSERT_NE(CImmoBild().Add(unsigned(vorlage.ID), CHaftungsausschluss::kSeitencode, unsigned(bild)),
                      0u);
        }
        // Twelve lengths, 38 to 60 in steps of 2, are printed under each of the two headers.
        for (int zeilen = 38; zeilen <= 60; zeilen += 2)
        {
            SCOPED_TRACE(std::string(mitBild ? "picture header, " : "standard header, ") +
                         std::to_string(zeilen));
            // A fresh copy for each length; on the template itself the note would grow from one
            // round to the next.
            CImmobilie i = vorlage;
            i.SeitenzahlDrucken = 1;
            i.ZusatzhinweisDrucken = 1;
            for (int n = 1; n <= zeilen; ++n)
                i.Zusatzhinweis += "Hinweiszeile " + std::to_string(n) + "\r";
            const std::string file = drucken(i);
            const int anzahl = pdfSeiten(file);
            ASSERT_GE(anzahl, 1);
            // The total in the page line was counted before printing, while anzahl comes from the
            // finished file. If the two broke the pages differently, the line would not be found.
            for (int p = 1; p <= anzahl; ++p)
                EXPECT_NE(LineStarting(Lines(PdfWords(file, p)),
                                       "Seite " + std::to_string(p) + " von " + std::to_string(anzahl)),
                          nullptr)
                    << p;
        }
    }
}
