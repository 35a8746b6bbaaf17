// The savings-account page printed from property records: assumptions, year table, shading
// and the closing sentence.
#include "ProposalPageFixture.h"
#include "immoass/property/Investmentfonsverlauf.h"
#include "immoass/property/PDFBlock.h"
#include "immoass/property/tests/PropertyFixture.h"

using namespace pagetest;
using kvtest::PdfPicture;
using kvtest::PdfWords;

namespace
{
// Left and right edge of the printed text in points; the column positions below are measured from
// them.
constexpr double kL = 75, kR = 520;

// An account from 2024 to 2043 with 200 a month at 5 %.
CImmobilie depotObjekt()
{
    // The tests start from this record and change only the fields they are about, so a new value
    // here shifts the expected rows, sentences and amounts of all of them.
    CImmobilie i = proptest::letFlat();
    proptest::setDates(i, "10.01.2024");
    i.ID = 94;
    i.Finanzierungsvorschlag = "Finanzierungsvorschlag";
    i.Bezeichnung = "Lindenhof";
    i.Einheit = "WE 4";
    i.KpGrund = 50000;
    i.KpNeubau = 150000;
    i.TabellenVon = 2024;
    i.TabellenBis = 2043;
    i.IF_Bezeichnung = "Fondsdepot";
    i.IF_MonatlicheEinzahlungen = 200;
    i.IF_Zinssatz = 5;
    i.IF_Ende = 1;
    i.IF_Endjahr = 2043;
    i.IF_Verwendung = 1;
    return i;
}

// Each channel may differ by up to 7 from the shade 220, 219, 222, which leaves room for rendering
// but keeps white (255) and black text out.
bool grau(kvtest::Rgb c)
{
    return std::abs(c.r - 220) < 8 && std::abs(c.g - 219) < 8 && std::abs(c.b - 222) < 8;
}

class DepotDb : public PageDb
{
  protected:
    std::string datei(CImmobilie& i) { return Print<CInvestmentfonsverlauf>(i); }
};
} // namespace

TEST_F(DepotDb, EveryYearHasARowAndEverySecondRowIsShaded)
{
    CImmobilie i = depotObjekt();
    const std::string file = datei(i);
    const auto l = Lines(PdfWords(file));
    const Line* kopf = LineStarting(l, "Jahr Einzahlungen Auszahlungen Depotwert");
    ASSERT_NE(kopf, nullptr);
    EXPECT_NEAR(kopf->words.back().xMax, kR, 1);
    PdfPicture pic(file);
    // The expected figures come from a separate calculation on a copy, so the page is compared
    // with the model and not with itself.
    CImmobilie rechnung = i;
    rechnung.InvestmentfondsKalkulieren();
    for (int n = 1; n <= 20; ++n)
    {
        SCOPED_TRACE(n);
        // Counting from the heading also proves that no line slips in between the years, which a
        // search for the year alone would miss.
        const Line& z = l[size_t(Index(l, kopf) + n)];
        ASSERT_FALSE(z.words.empty());
        EXPECT_EQ(z.words.front().text, std::to_string(2023 + n));
        EXPECT_NEAR(z.words.front().xMin, kL, 1);
        CIFJahr* j = rechnung.Investmentfonds.GetJahr(2023 + n);
        EXPECT_EQ(z.words.back().text, std::string(j->Stand.Str(0, false)));
        EXPECT_NEAR(z.words.back().xMax, kR, 1);
        // The band behind the row, between the words' feet and one font size up.
        const double y = z.words.front().yMin + 4;
        // Even n are shaded, so 2024 is plain and 2025 is grey. Two points far apart, at 115 and
        // 400, show that the band runs across the columns and is not limited to one cell.
        EXPECT_EQ(grau(pic.at(kL + 40, y)), n % 2 == 0) << z.text;
        EXPECT_EQ(grau(pic.at(kR - 120, y)), n % 2 == 0) << z.text;
    }
    // The totals line has no label in front: its first word is already the sum of the deposits,
    // set flush right at 520 - 300 = 220.
    const Line& summe = l[size_t(Index(l, kopf) + 21)];
    EXPECT_EQ(summe.words.front().text,
              std::string(rechnung.Investmentfonds.SummeEinzahlungen.Str(0, false)));
    EXPECT_NEAR(summe.words.front().xMax, kR - 300, 1);

    CImmoassPDF doc;
    doc.Immobilie = &rechnung;
    doc.Zeilenhoehe = 16;
    PDFBlock block(&doc);
    // The height is 12 + 16 * 21 = 348: one line for each of the 20 years and one more, plus 12
    // points. It has to agree with the rows checked above, or a block placed by this height would
    // not fit its table.
    EXPECT_FLOAT_EQ(DepotverlaufHoehe(&block), 12 + 16 * 21);
}

TEST_F(DepotDb, TheAssumptionsNameOnlyWhatIsSet)
{
    const char* wachstum = "Die durchschnittliche jährliche Wertentwicklung wurde mit 5,00 % angenommen.";
    // The sentences are listed in printing order. The second case keeps the 200 a month of the
    // base record, while the first sets it to 0 and so loses that sentence.
    const struct
    {
        const char* name;
        std::function<void(CImmobilie&)> setzen;
        std::vector<const char*> saetze;
    } cases[] = {
        {"growth only",
         [](CImmobilie& i) {
             i.IF_MonatlicheEinzahlungen = 0;
             i.IF_EinmaligeEinzahlung = 10000;
         },
         {"Zusätzlich wurde im Erwerbsjahr eine Einzahlung in das Depot in Höhe von EUR 10.000,--",
          wachstum}},
        {"everything",
         [](CImmobilie& i) {
             i.IF_UeberschuesseEinzahlen = 1;
             i.IF_EinmaligeEinzahlung = 5000;
             i.IF_Augabeaufschlag = 2.5;
         },
         {"Die laufenden Einzahlungen in das Depot betragen monatlich EUR 200,--",
          "Eventuelle Überschüsse aus dem Immobilienerwerb wurden in das Depot eingezahlt.",
          "Zusätzlich wurde im Erwerbsjahr", wachstum,
          "Ein Ausgabeaufschlag in Höhe von 2,50 % wurde bei der Berechnung des Depotwertes"}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        CImmobilie i = depotObjekt();
        c.setzen(i);
        const auto l = Lines(PdfWords(datei(i)));
        const Line* titel = LineStarting(l, "Depotwertentwicklung Fondsdepot");
        ASSERT_NE(titel, nullptr);
        int vorher = Index(l, titel);
        for (const char* s : c.saetze)
        {
            const Line* z = LineStarting(l, s);
            ASSERT_NE(z, nullptr) << s;
            // Each sentence must stand on the line right after the one before. This checks the
            // order and also that no unexpected sentence appears and none wraps onto a second
            // line.
            EXPECT_EQ(Index(l, z), vorher + 1) << s;
            vorher = Index(l, z);
        }
        // The table heading closes the chain, so nothing may follow the last expected sentence
        // either.
        EXPECT_EQ(Index(l, LineStarting(l, "Jahr Einzahlungen")), vorher + 1);
    }
    // Without monthly deposits, surpluses or a load, their sentences have to be left out entirely,
    // not printed with a zero amount.
    CImmobilie nur = depotObjekt();
    nur.IF_MonatlicheEinzahlungen = 0;
    const auto l = Lines(PdfWords(datei(nur)));
    EXPECT_EQ(LineStarting(l, "Die laufenden"), nullptr);
    EXPECT_EQ(LineStarting(l, "Eventuelle"), nullptr);
    EXPECT_EQ(LineStarting(l, "Ein Ausgabeaufschlag"), nullptr);
}

TEST_F(DepotDb, TheClosingSentenceFollowsTheUseAtTheEnd)
{
    const struct
    {
        int verwendung;
        const char* satz; // null: none
    } cases[] = {
        {1, "Am Ende des Jahres 2043 wird der Depotwert in Höhe von EUR %s ausgezahlt."},
        {0, "Am Ende des Jahres 2043 wird der Depotwert in Höhe von EUR %s zur Tilgung verwendet."},
        {2, nullptr},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.verwendung);
        CImmobilie i = depotObjekt();
        i.IF_Verwendung = c.verwendung;
        // The copy is taken before printing, so the expected amount does not depend on anything
        // the output may do to the record.
        CImmobilie rechnung = i;
        rechnung.InvestmentfondsKalkulieren();
        const auto l = Lines(PdfWords(datei(i)));
        EXPECT_EQ(LineStarting(l, "Am Ende des Jahres") != nullptr, c.satz != nullptr);
        // Leaving here keeps the null pattern away from Format below.
        if (!c.satz)
            continue;
        // The use decides which figure the sentence quotes: 1 takes the payout, 0 the special
        // repayment. A page that quoted the wrong one would still read well, so the whole line is
        // compared.
        const CMoney betrag = c.verwendung == 1 ? rechnung.InvestmentfondsAuszahlungAmEndeDerLaufzeit()
                                                : rechnung.InvestmentfondsSondertilgungAmEndeDerLaufzeit();
        const std::string erwartet = Format(c.satz, CMoney(betrag).Str(0, false));
        const Line* z = LineStarting(l, "Am Ende des Jahres");
        EXPECT_EQ(z->text, erwartet);
    }
}

TEST_F(DepotDb, AnAccountEndingBeforeItStartsPrintsAnEmptyTable)
{
    CImmobilie i = depotObjekt();
    // The account ends four years before the tables begin. The heading still prints, but there is
    // no row, and the closing sentence is missing although the use is still 1.
    i.IF_Endjahr = 2020;
    const auto l = Lines(PdfWords(datei(i)));
    const Line* kopf = LineStarting(l, "Jahr Einzahlungen");
    ASSERT_NE(kopf, nullptr);
    EXPECT_EQ(LineStarting(l, "2024"), nullptr);
    EXPECT_EQ(LineStarting(l, "Am Ende des Jahres"), nullptr);
    for (const auto& z : l)
        EXPECT_FALSE(HasNonNumber(z.text)) << z.text;
}
