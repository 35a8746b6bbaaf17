// The data sheet for the notary printed from property records and read back from the PDF.
#include "ProposalPageFixture.h"
#include "immoass/property/Kaufvertragsdaten.h"
#include "immoass/property/tests/PropertyFixture.h"

using namespace pagetest;
using kvtest::PdfWords;

namespace
{
// The text of the sheet runs from x 75 to x 490. Values start 120 right of the left edge, at 195,
// a second buyer's column starts at 355, and the amounts and the living area end at 490.
constexpr double kL = 75, kR = 490;

// Adds a buyer with the given share and fills in the personal data. Apart from the names, all
// buyers get the same values, so with two of them the row Geburtsdatum must show the same date
// twice.
CErwerber* kaeufer(CImmobilie& i, double anteil, const char* vorname, const char* name)
{
    CErwerber* e = proptest::addBuyer(i, anteil);
    e->Person.Anrede = "Herr";
    e->Person.Vorname = vorname;
    e->Person.Name = name;
    e->Person.Geburtsname = std::string(name) + "-Geburt";
    e->Person.Geburtsdatum = CDatum("03.04.1970");
    e->Person.Geburtsort = "Kiel";
    e->Person.Beruf = "Lehrer";
    e->Adresse.Strasse = "Lindenweg 3";
    e->Adresse.Plz = "20095";
    e->Adresse.Ort = "Hamburg";
    return e;
}

CImmobilie vertragsObjekt()
{
    CImmobilie i = proptest::letFlat();
    proptest::setDates(i, "15.03.2025");
    i.ID = 95;
    i.Bezeichnung = "Lindenhof";
    i.Einheit = "WE 4";
    i.Strasse = "Parkallee 7";
    i.Plz = "28195";
    i.Ort = "Bremen";
    i.Grundbuch = "Bremen-Mitte";
    i.Blatt = "1234";
    i.Flur = "5";
    i.Flurstueck = "67/8";
    i.Wohnflaeche = 72.5;
    i.Miteigentumsanteil = "125/10000";
    i.KpGrund = 40000;
    i.KpNeubau = 160000;
    i.KuecheBezeichnung = "Einbauküche";
    i.MoebelBezeichnung = "Möblierung";
    i.Notar = CDatum("20.05.2025");
    i.AlteKaufvertragsdatenVerwenden = 0;
    return i;
}

// Expected amounts are formatted by CMoney too, so the price test checks which amounts are printed
// and in which row, not how an amount is written.
std::string geld(double wert)
{
    return CMoney(wert).Str(-1, false);
}

class VertragDb : public PageDb
{
  protected:
    // Prints the sheet and groups the words read back from the PDF into lines. The list runs from
    // the top of the page down while y counts upwards, so an upper line's y minus a lower one's is
    // positive.
    std::vector<Line> zeilen(CImmobilie& i) { return Lines(PdfWords(Print<CKaufvertragsdaten>(i))); }
};
} // namespace

TEST_F(VertragDb, TheBuyerHeadingsCarryTheSharesOnlyWithACoBuyer)
{
    const struct
    {
        const char* name;
        int erwerber;
        const char* kopf;
    } cases[] = {
        {"no buyer", 0, "Erwerber"},
        {"one buyer", 1, "Erwerber"},
        {"two buyers 50/50", 2, "Erwerber (Anteil 50 %) Miterwerber (Anteil 50 %)"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        CImmobilie i = vertragsObjekt();
        if (c.erwerber > 0)
            kaeufer(i, 100, "Hans", "Muster");
        // The first buyer was added with 100, so the share must be cut to 50 once the second one
        // joins. Otherwise the shares would add up to 150 and the heading would not read 50 %
        // twice.
        if (c.erwerber > 1)
        {
            kaeufer(i, 50, "Erika", "Beispiel");
            i.GetErwerber(0)->Anteil = 50;
        }
        const auto l = zeilen(i);
        const Line* titel = LineStarting(l, "Kaufvertragsdaten zur Protokollierung am 20.05.2025");
        ASSERT_NE(titel, nullptr);
        // The heading is found by its place right after the title, not by its text, because the
        // text is what the case checks.
        const Line* kopf = &l[size_t(Index(l, titel) + 1)];
        EXPECT_EQ(kopf->text, c.kopf);
        EXPECT_NEAR(titel->y - kopf->y, 28, 1.5);
        if (c.erwerber == 2)
        {
            // words[1] is "(Anteil", so the first buyer's share starts in the value column at 195.
            // The co-buyer's heading starts at 355.
            EXPECT_NEAR(kopf->words[1].xMin, kL + 120, 1);
            EXPECT_NEAR(kvtest::FindWord(kopf->words, "Miterwerber")->xMin, kL + 280, 1);
        }
        const Line* name = LineStarting(l, "Name");
        ASSERT_NE(name, nullptr);
        EXPECT_NEAR(kopf->y - name->y, 18, 1);
        const Line* mobil = LineStarting(l, "Mobiltelefon");
        ASSERT_NE(mobil, nullptr);
        // Steps of 1.5, 1, 1, 1.5, 1.5, 1, 1.5, 1 and 1 lines of 12 between Name and Mobiltelefon.
        EXPECT_NEAR(name->y - mobil->y, 11 * 12, 1);
        const Line* geburt = LineStarting(l, "Geburtsdatum");
        ASSERT_NE(geburt, nullptr);
        EXPECT_EQ(geburt->text, c.erwerber == 0   ? "Geburtsdatum"
                                : c.erwerber == 1 ? "Geburtsdatum 03.04.1970"
                                                  : "Geburtsdatum 03.04.1970 03.04.1970");
        EXPECT_EQ(LineStarting(l, "Name")->text, c.erwerber == 0 ? "Name"
                                                 : c.erwerber == 1
                                                     ? "Name Herr Hans Muster"
                                                     : "Name Herr Hans Muster Herr Erika Beispiel");
        // rfind with position 0 matches only at the start of the text. With two buyers the second
        // town follows in the same line and is not compared here.
        EXPECT_EQ(LineStarting(l, "PLZ Ort")->text.rfind(c.erwerber ? "PLZ Ort 20095 Hamburg" : "PLZ Ort", 0),
                  0u);
    }
}

// Each case changes the object, then names the rows expected between the heading and the total.
// The amounts in the list must add up to summe: 40000 + 160000 + 12000.5 gives 212000.5 for the
// upkeep case.
TEST_F(VertragDb, ThePriceListsThePartsThatAreSetAndAddsThemAll)
{
    const struct
    {
        const char* name;
        std::function<void(CImmobilie&)> setzen;
        std::vector<std::pair<const char*, double>> zeilen;
        double summe;
    } cases[] = {
        {"land and new building", [](CImmobilie&) {}, {{"Grundstück", 40000}, {"Neubau", 160000}}, 200000},
        {"listed renovation without upkeep",
         [](CImmobilie& i) { i.Denkmal = 30000; },
         {{"Grundstück", 40000}, {"Neubau", 160000}, {"Sanierungskosten (Denkmalschutz)", 30000}},
         230000},
        {"upkeep without listed renovation",
         [](CImmobilie& i) { i.KpErhaltungsaufwand = 12000.5; },
         {{"Grundstück", 40000}, {"Neubau", 160000}, {"Erhaltungsaufwand", 12000.5}},
         212000.5},
        {"kitchen and furniture",
         [](CImmobilie& i) {
             i.Kueche = 9000;
             i.Moebel = 4000;
         },
         {{"Grundstück", 40000}, {"Neubau", 160000}, {"Einbauküche", 9000}, {"Möblierung", 4000}},
         213000},
        {"kitchen and furniture supplied separately",
         [](CImmobilie& i) {
             i.Kueche = 9000;
             i.Moebel = 4000;
             // The same 9000 and 4000 as in the case before, but flagged as supplied separately.
             // They must vanish from the rows and from the sum alike, so the price falls back from
             // 213000 to 200000.
             i.KuecheSupp = 1;
             i.MoebelSupp = 1;
         },
         {{"Grundstück", 40000}, {"Neubau", 160000}},
         200000},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        CImmobilie i = vertragsObjekt();
        c.setzen(i);
        const auto l = zeilen(i);
        const Line* kopf = LineStarting(l, "Kaufpreisermittlung");
        // The blank at the end matters: without it the search text would also fit the heading
        // "Kaufpreisermittlung".
        const Line* preis = LineStarting(l, "Kaufpreis ");
        ASSERT_TRUE(kopf && preis);
        // Counting the lines between heading and total catches a surplus row, which comparing the
        // expected rows alone would miss. It also keeps the index in the loop below within the
        // rows of the price.
        ASSERT_EQ(Index(l, preis) - Index(l, kopf) - 1, int(c.zeilen.size()));
        for (size_t n = 0; n < c.zeilen.size(); ++n)
        {
            const Line& z = l[size_t(Index(l, kopf)) + 1 + n];
            EXPECT_EQ(z.text, std::string(c.zeilen[n].first) + " " + geld(c.zeilen[n].second));
            EXPECT_NEAR(z.words.back().xMax, kR, 1);
        }
        EXPECT_EQ(preis->text, "Kaufpreis " + geld(c.summe));
    }
}

TEST_F(VertragDb, TheExtraTextSitsBetweenNameAndUnit)
{
    for (const char* zusatz : {"", "Dachgeschoss links"})
    {
        SCOPED_TRACE(zusatz);
        CImmobilie i = vertragsObjekt();
        i.Zusatztext = zusatz;
        const auto l = zeilen(i);
        const Line* bez = LineStarting(l, "Bezeichnung Lindenhof");
        const Line* einheit = LineStarting(l, "Einheit WE 4");
        ASSERT_TRUE(bez && einheit);
        if (*zusatz)
        {
            const Line* z = LineStarting(l, zusatz);
            ASSERT_NE(z, nullptr);
            EXPECT_NEAR(z->words.front().xMin, kL + 120, 1);
            // The extra text takes a line of 9.6 of its own, which widens the gap between name and
            // unit from 12 to 21.6.
            EXPECT_NEAR(bez->y - einheit->y, 12 + 9.6, 1.5);
        }
        else
            EXPECT_NEAR(bez->y - einheit->y, 12, 1);
        // The living area shares the line of the land register and ends at the right edge. The
        // stored 72.5 must appear with two decimals.
        const Line* wohn = LineStarting(l, "Grundbuch von");
        ASSERT_NE(wohn, nullptr);
        EXPECT_EQ(wohn->text, "Grundbuch von Bremen-Mitte Wohnfläche 72,50 m²");
        EXPECT_NEAR(wohn->words.back().xMax, kR, 1);
    }
}

TEST_F(VertragDb, TheOldAndTheNewClosingForms)
{
    // Fields without a value are printed as runs of underscores to be filled in by hand. The
    // length differs by field: 20 for the date, 26 for the notary, 34 for the notary's office.
    const std::string u20(20, '_'), u26(26, '_'), u34(34, '_'), u43(43, '_');
    {
        SCOPED_TRACE("new form, fields empty");
        CImmobilie i = vertragsObjekt();
        // A default date stands for no appointment, so the sentence must show the 20 underscores
        // in its place.
        i.Notar = CDatum();
        const auto l = zeilen(i);
        EXPECT_NE(LineStarting(l, "Kaufvertragsdaten zur Protokollierung am"), nullptr);
        EXPECT_NE(LineStarting(l, u43), nullptr);
        EXPECT_NE(LineStarting(l, "Notartermin findet statt am " + u20 + ", Notar " + u26 + ","), nullptr);
        EXPECT_NE(LineStarting(l, "Notariat " + u34 + "."), nullptr);
        const Line* erwerber = LineContaining(l, "Unterschrift(en) Erwerber");
        const Line* vermittler = LineContaining(l, "Unterschrift Vermittler");
        ASSERT_TRUE(erwerber && vermittler);
        // Signature lines at 160 and 92, captions one line lower.
        EXPECT_NEAR(erwerber->y, 148 - 2.2, 2);
        // 92 less one line of 12 gives the 80. The lower caption is the broker's, the upper one
        // the buyers'.
        EXPECT_NEAR(vermittler->y, 80 - 2.2, 2);
    }
    {
        SCOPED_TRACE("new form, fields filled");
        CImmobilie i = vertragsObjekt();
        i.Finanzierungszusage = "Hausbank";
        i.NotarPerson = "Dr. Brandt";
        i.Notariat = "Am Markt";
        const auto l = zeilen(i);
        EXPECT_NE(LineStarting(l, "Finanzierungszusage wurde erteilt von Hausbank."), nullptr);
        // In this sentence the month is written out, whereas the title prints the same notary date
        // in digits.
        EXPECT_NE(LineStarting(l, "Notartermin findet statt am 20. Mai 2025, Notar Dr. Brandt,"), nullptr);
        EXPECT_NE(LineStarting(l, "Notariat Am Markt."), nullptr);
    }
    {
        SCOPED_TRACE("old form");
        CImmobilie i = vertragsObjekt();
        i.AlteKaufvertragsdatenVerwenden = 1;
        const auto l = zeilen(i);
        const Line* notariat = LineStarting(l, "Notariat / Notar / KV-Datum:");
        ASSERT_NE(notariat, nullptr);
        // The object still has its notary date, yet the old form must leave the whole line blank
        // as 75 underscores.
        EXPECT_EQ(l[size_t(Index(l, notariat) + 1)].text, std::string(75, '_'));
        EXPECT_NE(LineStarting(l, "Finanzierungszusage liegt vor von:"), nullptr);
        const Line* kunde = LineContaining(l, "Unterschrift Kunde/ Vermittler");
        ASSERT_NE(kunde, nullptr);
        EXPECT_NEAR(kunde->y, 88 - 2.2, 2);
        // The buyers' signature and the appointment sentence belong to the new form, so finding
        // either here would mean that the two forms were mixed.
        EXPECT_EQ(LineContaining(l, "Unterschrift(en) Erwerber"), nullptr);
        EXPECT_EQ(LineStarting(l, "Notartermin"), nullptr);
    }
}
