// The tax form annex page: the form's entries, its headings, the tax block's rows and where
// they stand, and the continuation page for many buyers.
#include "ProposalPageFixture.h"
#include "immoass/property/AnlageV.h"
#include "immoass/property/tests/PropertyFixture.h"

#include <cmath>

using namespace pagetest;
using kvtest::PdfPicture;
using kvtest::PdfWords;

namespace
{

// Takes finished figures and calculates nothing, so a test decides exactly what the page has to
// print. Steuerprogression keeps its default; the average-rate case sets it afterwards.
AnlageVErwerber tarif(const char* name, double anteil, double e, double t, double neu, double tneu)
{
    AnlageVErwerber b;
    b.Name = name;
    b.Anteil = anteil;
    b.Einkommen = e;
    b.Steuer = t;
    b.NeuesEinkommen = neu;
    b.NeueSteuer = tneu;
    return b;
}

// Hand-made values for the purchase year 2024 that fit together: 9,500 costs less 6,000 income
// give the loss of 3,500, and 60,000 less that loss gives the new income of 56,500. Only the
// saving stands apart: the taxes differ by 1,200, yet Ersparnis is 1,234, so a page that worked
// out the saving itself instead of printing the given value would fail.
AnlageVWerte beispiel()
{
    AnlageVWerte w;
    w.Objekt = true;
    w.Jahr = 2024;
    w.Kaufjahr = true;
    w.Name = "Hans Muster";
    w.Lage = "12345 Musterstadt";
    w.Kauf = "15.03.2024";
    w.Fertigstellung = "01.06.2024";
    w.Einnahmen = 6000;
    w.Werbungskosten = 9500;
    w.Verlust = 3500;
    w.Ersparnis = 1234;
    w.Erwerber = {tarif("Herr Hans Muster", 100, 60000, 15000, 56500, 13800)};
    return w;
}

// A word's base line from its box: the box's bottom lies the font's descent below it.
double grundlinie(const kvtest::PdfWord& w, double groesse)
{
    // Text positions are set by base line while the PDF words carry boxes, so the descent has to
    // be added back. It scales with the font size: 2.12 at size 10, 6.36 at size 30. A caller
    // therefore has to pass the size the word was printed in.
    return w.yMin + 0.212 * groesse;
}

class AnlageVDb : public PageDb
{
  protected:
    // Prints the annex with the values given instead of having them calculated from the property,
    // which only serves as the document's record. Returns the file name; the document object is
    // gone by then, and the callers read the file itself.
    std::string drucken(const AnlageVWerte& w)
    {
        CImmobilie i = proptest::letFlat();
        i.Finanzierungsvorschlag = "Finanzierungsvorschlag";
        WerteDokument<CAnlageV, AnlageVWerte> doc(i, w);
        // EXPECT and not ASSERT, because ASSERT can only be used in a function returning void.
        EXPECT_TRUE(doc.MakePdfFile("AnlageV", false));
        return doc.GetFileName();
    }
};
} // namespace

// Postcode and town are joined by a blank, the street follows after a comma, and a separator
// appears only between two parts that are both set. With nothing set the result is empty. Lage is
// static, so no database or printed page is needed.
TEST(AnlageV, LocationTextDropsStrayBlanksAndCommas)
{
    const struct
    {
        const char *plz, *ort, *strasse, *lage;
    } cases[] = {
        {"12345", "Musterstadt", "", "12345 Musterstadt"},
        {"12345", "Musterstadt", "Hauptstr. 1", "12345 Musterstadt, Hauptstr. 1"},
        {"", "", "Hauptstr. 1", "Hauptstr. 1"},
        {"", "Musterstadt", "", "Musterstadt"},
        {"12345", "", "", "12345"},
        {"", "", "", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CAnlageV::Lage(c.plz, c.ort, c.strasse), c.lage)
            << c.plz << "|" << c.ort << "|" << c.strasse;
}

// The new income is the income less the buyer's share of the loss and less the carried loss, but
// at least 0. Half of 10,000 from 60,000 leaves 55,000; 8,000 less 10,000 stops at 0 instead of
// -2,000. A surplus is passed as a negative loss and raises the income: 60,000 + 4,000 = 64,000.
TEST(AnlageV, NewIncomeTakesTheShareOfTheLossAndTheCarriedLossNeverBelowZero)
{
    const struct
    {
        const char* row;
        double e, v, anteil, vortrag, neu;
    } cases[] = {
        {"whole share", 60000, 10000, 100, 0, 50000},
        {"half share", 60000, 10000, 50, 0, 55000},
        {"carried-forward loss", 60000, 10000, 100, 5000, 45000},
        {"loss larger than the income", 8000, 10000, 100, 0, 0},
        {"a surplus", 60000, -4000, 100, 0, 64000},
    };
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(AnlageVNeuesEinkommen(c.e, c.v, c.anteil, c.vortrag).value, c.neu) << c.row;
}

TEST_F(AnlageVDb, TheFormShowsTheYearsFiguresAndTheHeadingOfItsYear)
{
    const struct
    {
        const char* row;
        // Changes the sample values for this case; null leaves them as they are.
        std::function<void(AnlageVWerte&)> setzen;
        std::string titel, jahr;
        std::vector<std::pair<std::string, double>> rechts; // amount ending at 570 on this y
        bool block;
    } cases[] = {
        {"the purchase year",
         nullptr,
         "So könnte Ihre nächste Steuererklärung aussehen:",
         "2024",
         {{"6.000", 455}, {"9.500", 425}, {"-3.500", 395}},
         true},
        {"a later year",
         [](AnlageVWerte& w) {
             w.Jahr = 2025;
             w.Kaufjahr = false;
             // Verlust stays at 3,500 here, yet the form has to show -9.500: its result entry
             // comes from income less costs, 0 - 9,500, and not from the Verlust field.
             w.Einnahmen = 0;
         },
         "So könnte Ihre Steuererklärung 2025 aussehen:",
         "2025",
         {{"0", 455}, {"9.500", 425}, {"-9.500", 395}},
         true},
        {"no property",
         [](AnlageVWerte& w) { w = AnlageVRechnen(nullptr); },
         "So könnte Ihre Steuererklärung 2004 aussehen:",
         "2004",
         {},
         false},
    };
    for (const auto& c : cases)
    {
        AnlageVWerte w = beispiel();
        // Calling an empty std::function would throw.
        if (c.setzen)
            c.setzen(w);
        const std::string file = drucken(w);
        const auto words = PdfWords(file);
        const auto zeilen = Lines(words);
        const Line* titel = LineContaining(zeilen, c.titel);
        ASSERT_NE(titel, nullptr) << c.row;
        // The heading is centred, so its midpoint stays at 311 whatever the length of the text.
        EXPECT_NEAR((titel->words.front().xMin + titel->words.back().xMax) / 2, 311, 2) << c.row;
        const kvtest::PdfWord* jahr = nullptr;
        // The year also appears in other places, for example in the row with the tax saving, so
        // the large one is picked out by its base line, calculated for size 30. The pointer refers
        // into words, which therefore has to stay alive.
        for (const auto& word : words)
            if (word.text == c.jahr && std::abs(grundlinie(word, 30) - 678) < 3)
                jahr = &word;
        ASSERT_NE(jahr, nullptr) << c.row;
        EXPECT_NEAR(jahr->xMax, 572, 1.5) << c.row;
        // Text alone would not be enough, since an amount can occur in the form and again in the
        // tax block. Base line and right edge must match as well. Without a property the list is
        // empty and nothing is checked here.
        for (const auto& [betrag, y] : c.rechts)
        {
            bool gefunden = false;
            for (const auto& word : words)
                if (word.text == betrag && std::abs(grundlinie(word, 14) - y) < 2 &&
                    std::abs(word.xMax - 570) < 1.5)
                    gefunden = true;
            EXPECT_TRUE(gefunden) << c.row << ": " << betrag << " at " << y;
        }
        // AnlageVRechnen(nullptr) replaces the whole sample, including Objekt, so place, name and
        // date have to vanish while the form's fixed texts below remain.
        EXPECT_EQ(LineContaining(zeilen, "12345 Musterstadt") != nullptr, w.Objekt) << c.row;
        EXPECT_EQ(LineContaining(zeilen, "Hans Muster") != nullptr, w.Objekt) << c.row;
        EXPECT_EQ(LineContaining(zeilen, "15.03.2024") != nullptr, w.Objekt) << c.row;
        EXPECT_EQ(LineContaining(zeilen, "Steuerersparnis für") != nullptr, c.block) << c.row;
        EXPECT_NE(LineContaining(zeilen, "Einkünfte aus Vermietung und Verpachtung"), nullptr) << c.row;
        EXPECT_NE(LineContaining(zeilen, "Anlage V"), nullptr) << c.row;
        for (const auto& l : zeilen)
            EXPECT_FALSE(HasNonNumber(l.text)) << c.row << ": " << l.text;

        // Colours cannot be read from the words, so the page is sampled as a picture at points
        // clear of the text.
        const PdfPicture pic(file);
        EXPECT_TRUE(kvtest::Near(pic.at(30, 735), 5, 83, 141, 10)) << c.row << ": heading band";
        EXPECT_TRUE(kvtest::Near(pic.at(40, 600), 220, 219, 222, 6)) << c.row << ": form ground";
        EXPECT_TRUE(kvtest::Near(pic.at(560, 340), 221, 240, 232, 6)) << c.row << ": amount box";
        if (w.Objekt)
        {
            // The entries are blue.
            int blau = 0;
            for (double x = 520; x < 570; ++x)
                for (double y = 455; y < 467; ++y)
                {
                    const kvtest::Rgb p = pic.at(x, y);
                    blau += p.b - p.r > 60;
                }
            EXPECT_GT(blau, 10) << c.row;
        }
    }
}

// The rows have no fixed places but follow one another: 12 from an income to its tax, 22 to the
// next group. Each buyer with an income therefore moves the loss row down by 34 and the saving by
// 68: the saving stands at 160 with one buyer and at 92 with two. Without buyers the loss row
// moves to the top at 250.
TEST_F(AnlageVDb, TaxRowsStandWhereTheBuyersPutThem)
{
    const struct
    {
        const char* row;
        std::vector<AnlageVErwerber> erwerber;
        // Label start and base line, top down.
        std::vector<std::pair<std::string, double>> zeilen;
        // Texts that must not appear anywhere on the page, such as the name of a sole buyer, which
        // is left out of the tax rows.
        std::vector<std::string> fehlen;
    } cases[] = {
        {"one buyer with the whole share",
         {tarif("Herr Hans Muster", 100, 60000, 15000, 56500, 13800)},
         {{"Zu versteuerndes Einkommen € 60.000", 250},
          {"Steuerlast € 15.000", 238},
          {"./. Verlust aus Vermietung und Verpachtung € 3.500", 216},
          {"Neu zu versteuerndes Einkommen € 56.500", 194},
          {"./. neue Steuerlast € 13.800", 182},
          {"Steuerersparnis für 2024 € 1.234", 160}},
         {"Herr Hans Muster", "Fortsetzung"}},
        {"two buyers at half each",
         {tarif("Herr Hans Muster", 50, 60000, 15000, 58250, 14300),
          tarif("Frau Anna Muster", 50, 30000, 5000, 28250, 4500)},
         {{"Zu versteuerndes Einkommen, Herr Hans Muster € 60.000", 250},
          {"Steuerlast € 15.000", 238},
          {"Zu versteuerndes Einkommen, Frau Anna Muster € 30.000", 216},
          {"Steuerlast € 5.000", 204},
          {"./. Verlust aus Vermietung und Verpachtung € 3.500", 182},
          {"Neu zu versteuerndes Einkommen, Herr Hans Muster € 58.250", 160},
          {"./. neue Steuerlast € 14.300", 148},
          {"Neu zu versteuerndes Einkommen, Frau Anna Muster € 28.250", 126},
          {"./. neue Steuerlast € 4.500", 114},
          {"Steuerersparnis für 2024 € 1.234", 92}},
         {"Fortsetzung"}},
        {"an average-rate buyer first",
         [] {
             // The lambda is called on the spot because tarif has no parameter for the rate. A
             // buyer with a fixed rate gets one row with name and percentage above the loss and
             // none below it, so the following rows move up.
             AnlageVErwerber b = tarif("Herr Hans Muster", 50, 0, 0, 0, 0);
             b.Steuerprogression = 35;
             return std::vector<AnlageVErwerber>{b, tarif("Frau Anna Muster", 50, 30000, 5000, 28250, 4500)};
         }(),
         {{"Herr Hans Muster, 35,00 % Durchschittsteuersatz", 250},
          {"Zu versteuerndes Einkommen, Frau Anna Muster € 30.000", 228},
          {"Steuerlast € 5.000", 216},
          {"./. Verlust aus Vermietung und Verpachtung € 3.500", 194},
          {"Neu zu versteuerndes Einkommen, Frau Anna Muster € 28.250", 172},
          {"./. neue Steuerlast € 4.500", 160},
          {"Steuerersparnis für 2024 € 1.234", 138}},
         {"Neu zu versteuerndes Einkommen, Herr"}},
        {"no buyers",
         {},
         {{"./. Verlust aus Vermietung und Verpachtung € 3.500", 250},
          {"Steuerersparnis für 2024 € 1.234", 228}},
         {"Zu versteuerndes", "Steuerlast"}},
    };
    for (const auto& c : cases)
    {
        AnlageVWerte w = beispiel();
        w.Erwerber = c.erwerber;
        EXPECT_EQ(CAnlageV::PageCount(w), 1) << c.row;
        const auto zeilen = Lines(PdfWords(drucken(w)));
        for (const auto& [text, y] : c.zeilen)
        {
            // The amount is part of the text searched for, which keeps the rows of two buyers
            // apart: "Steuerlast € 15.000" and "Steuerlast € 5.000".
            const Line* l = LineStarting(zeilen, text);
            ASSERT_NE(l, nullptr) << c.row << ": " << text;
            // The saving is printed larger than the other rows, and grundlinie needs the right
            // size to find the base line.
            const double groesse = text.rfind("Steuerersparnis für", 0) == 0 ? 12 : 10;
            EXPECT_NEAR(grundlinie(l->words[0], groesse), y, 1) << c.row << ": " << text;
            // Matches the old and the new tax row, both indented by 10. The row with the saving is
            // not indented but shares their right-hand column.
            const bool eingerueckt = text.find("Steuerlast €") != std::string::npos;
            EXPECT_NEAR(l->words[0].xMin, eingerueckt ? 33 : 23, 1) << c.row << ": " << text;
            // Income amounts end at 423, tax amounts at the right edge.
            const bool steuerzeile = eingerueckt || text.rfind("Steuerersparnis", 0) == 0;
            // The row of an average-rate buyer has no amount and so no right edge to check.
            if (text.find("€") != std::string::npos)
            {
                EXPECT_NEAR(l->words.back().xMax, steuerzeile ? 572 : 423, 1) << c.row << ": " << text;
            }
        }
        for (const auto& f : c.fehlen)
            EXPECT_EQ(LineContaining(zeilen, f), nullptr) << c.row << ": " << f;
    }
}

TEST_F(AnlageVDb, ManyBuyersContinueOnASecondPageCountedByTheProposal)
{
    CImmobilie i = proptest::letFlat();
    proptest::setDates(i, "15.03.2024");
    i.Finanzierungsvorschlag = "Finanzierungsvorschlag";
    i.Plz = "12345";
    i.Ort = "Musterstadt";
    // Two buyers bring the saving down to 92. A third would need another 68 and put it at 24,
    // inside the footer, so from three buyers on a second page is needed.
    const struct
    {
        int erwerber;
        int seiten;
    } cases[] = {{1, 1}, {2, 1}, {3, 2}, {4, 2}};
    for (const auto& c : cases)
    {
        // The property is kept from case to case and only gains buyers, which is why the cases
        // have to rise in number. The count is read before the buyer is added, so the incomes run
        // 40,000, 50,000, 60,000 and 70,000.
        while (i.GetErwerberAnzahl() < c.erwerber)
            proptest::addBuyer(i, 100.0 / c.erwerber, 40000 + 10000 * i.GetErwerberAnzahl());
        // Buyers from earlier cases still carry their old share; with three buyers each has to
        // come down to a third.
        for (int n = 0; n < c.erwerber; ++n)
            i.GetErwerber(n)->Anteil = 100.0 / c.erwerber;
        // Here the values come from the property itself, so this also checks that the calculation
        // takes the year from the purchase date and income and costs from the property's own
        // methods.
        const AnlageVWerte w = AnlageVRechnen(&i);
        ASSERT_EQ(int(w.Erwerber.size()), c.erwerber);
        EXPECT_EQ(w.Jahr, 2024);
        EXPECT_EQ(w.Lage, "12345 Musterstadt");
        EXPECT_DOUBLE_EQ(w.Einnahmen.value, i.Mieteinnahmen(2024).value);
        EXPECT_DOUBLE_EQ(w.Werbungskosten.value, i.steuerlicherVerlust(2024).value);
        for (const AnlageVErwerber& b : w.Erwerber)
        {
            // Old and new tax must both follow the same year's tariff, otherwise the saving would
            // mix two tariffs.
            EXPECT_DOUBLE_EQ(b.Steuer.value, proptest::incomeTax(2024, b.Einkommen.value));
            EXPECT_DOUBLE_EQ(b.NeueSteuer.value, proptest::incomeTax(2024, b.NeuesEinkommen.value));
            EXPECT_GE(b.NeuesEinkommen.value, 0);
        }

        CImmoassPDF doc;
        doc.SetImmobilie(&i);
        // With this page code alone, the page count depends only on the annex.
        doc.Seitencodes = {CAnlageV::kSeitencode};
        ASSERT_TRUE(doc.MakePdfFile("Vorschlag", false));
        // GetSeitenanzahl is the total printed in the footers, GetSeite the page reached after
        // printing. If the annex announced a different number of pages than it prints, "Seite 1
        // von 2" would be wrong.
        EXPECT_EQ(doc.GetSeitenanzahl(), c.seiten) << c.erwerber;
        EXPECT_EQ(doc.GetSeite(), c.seiten) << c.erwerber;
        for (int s = 1; s <= c.seiten; ++s)
        {
            const auto zeilen = Lines(PdfWords(doc.GetFileName(), s));
            EXPECT_NE(
                LineContaining(zeilen, "Seite " + std::to_string(s) + " von " + std::to_string(c.seiten)),
                nullptr)
                << c.erwerber << " buyers, page " << s;
            // Nothing but the footer below y 70.
            for (const auto& l : zeilen)
            {
                // A tax row that ran on instead of moving to the next page would turn up here
                // without the word "Seite".
                if (l.y < 66)
                {
                    EXPECT_NE(l.text.find("Seite"), std::string::npos) << c.erwerber << ": " << l.text;
                }
            }
            EXPECT_EQ(LineContaining(zeilen, "Anlage V (Fortsetzung)") != nullptr, s == 2) << c.erwerber;
        }
        // Wherever the rows are split, the saving closes the block and so belongs on the last
        // page.
        const auto letzte = Lines(PdfWords(doc.GetFileName(), c.seiten));
        EXPECT_NE(LineStarting(letzte, "Steuerersparnis für 2024"), nullptr) << c.erwerber;
    }
}
