// The short overview page printed from property records and read back from the PDF.
#include "ProposalPageFixture.h"
#include "immoass/property/Kurzbetrachtung.h"
#include "immoass/property/PDFBlock.h"
#include "immoass/property/tests/BeispielImmobilie.h"

#include <cmath>

using namespace pagetest;
using kvtest::PdfWords;

namespace
{
// The example property with its loans numbered in list order. The first becomes "1) Hausbank" and
// later ones are named Bausparkasse, so the tests can find each loan's line by number and bank.
CImmobilie kurzObjekt()
{
    CImmobilie i = proptest::letFlat();
    proptest::beispielImmobilie(i);
    i.ID = 93;
    i.Finanzierungsvorschlag = "Finanzierungsvorschlag";
    i.Bezeichnung = "Lindenhof";
    i.Einheit = "WE 4";
    int n = 0;
    for (CDarlehen* d : i.Darlehensliste)
    {
        d->Nummer = ++n;
        d->Kreditinstitut = n == 1 ? "Hausbank" : "Bausparkasse";
        d->SetBeginn(CDatum(20250401L));
        d->SetFestschreibung(10);
    }
    return i;
}

class KurzDb : public PageDb
{
  protected:
    std::vector<Line> zeilen(CImmobilie& i) { return Lines(PdfWords(Print<CKurzbetrachtung>(i))); }
};

// The amount at the end of a row.
std::string betragVon(const Line* l)
{
    // The last word of a row is the unit, the one before it the amount. A row that is missing or
    // has a single word yields an empty text, so the comparison fails instead of reading past the
    // line.
    return l && l->words.size() >= 2 ? l->words[l->words.size() - 2].text : "";
}
} // namespace

TEST_F(KurzDb, TheMonthlyViewNamesThePhaseAndTheYearAfterMovingIn)
{
    const struct
    {
        const char* name;
        double selbstgenutzt;
        const char* phase;
        const char* satz;
    } cases[] = {
        {"let", 0, "Vermietungsphase",
         "(Betrachtet wird hier das erste Jahr nach Beginn der Vermietung, also 2026)"},
        {"owner-occupied", 70, "Nutzungsphase",
         "(Betrachtet wird hier das erste Jahr nach Bezug des Objekts, also 2026)"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        CImmobilie i = kurzObjekt();
        // The owner-occupied area decides the wording: 0 gives the letting phase, 70 the phase of
        // use. The year named in the sentence is 2026 either way.
        i.FlaecheSelbstgenutzt = c.selbstgenutzt;
        const auto l = zeilen(i);
        const Line* phase = LineStarting(l, c.phase);
        ASSERT_NE(phase, nullptr);
        EXPECT_EQ(Index(l, LineStarting(l, c.satz)), Index(l, phase) + 1);
        // The headings and rows in the order of the page. The phase heading changes with the case,
        // so it is taken from there; the loop then asks for strictly growing positions.
        const char* reihenfolge[] = {"Kurzbetrachtung",
                                     "Investitionsphase",
                                     "Kaufpreis",
                                     "Gesamtaufwand",
                                     "Darlehen (Nettohypotheken)",
                                     "eingesetztes Eigenkapital",
                                     c.phase,
                                     "Monatliche Ausgaben",
                                     "Zinsen",
                                     "Bitte beachten Sie"};
        int vorher = -1;
        for (const char* t : reihenfolge)
        {
            const Line* z = LineStarting(l, t);
            ASSERT_NE(z, nullptr) << t;
            EXPECT_GT(Index(l, z), vorher) << t;
            vorher = Index(l, z);
        }
        for (const auto& z : l)
            EXPECT_FALSE(HasNonNumber(z.text)) << z.text;
    }
}

TEST_F(KurzDb, ATaxBurdenIsNamedAsSuchAndNoSavingRateEndsTheBlockAtTheResult)
{
    // Without loans the rent is taxable income: the tax effect is a burden and nothing repays.
    CImmobilie i = kurzObjekt();
    // Takes the first loan away until none is left, reading the beginning of the list afresh each
    // time because the removal changes it.
    while (i.countDarlehen() > 0)
        i.delDarlehen(*i.Darlehensliste.begin());
    // The result after repayment is switched on, so its absence below is due to the missing
    // repayment and not to the setting.
    i.KurzbetrachtungAufwandNachTilgung = 1;
    const int Y = 2026;
    // The expected value is worked out on a copy, so that i goes to the printer without having
    // been calculated here.
    CImmobilie rechnung = i;
    rechnung.InvestmentfondsKalkulieren();
    const double steuer = rechnung.Steuerersparnis(Y).value / 12;
    // A negative tax saving is a burden. The page must then change the label and print the amount
    // without its sign, which is why the expected text below uses -steuer.
    ASSERT_LT(steuer, 0) << "the fixture must yield a tax burden";
    const auto l = zeilen(i);
    const Line* last = LineStarting(l, "Zusätzliche Steuerlast für Einkünfte aus VuV (monatlich)");
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(betragVon(last), CMoney(-steuer).Str(0, false));
    EXPECT_EQ(LineStarting(l, "./. Voraussichtliche Steuererstattung"), nullptr);
    EXPECT_EQ(LineStarting(l, "Monatliche Sparrate"), nullptr);
    EXPECT_EQ(LineContaining(l, "nach Tilgung"), nullptr);
    EXPECT_EQ(LineStarting(l, "Darlehen (Nettohypotheken)"), nullptr) << "no loan block without loans";
}

TEST_F(KurzDb, TheSavingRateAndTheResultAfterRepaymentFollowTheSetting)
{
    for (int setting : {0, 1})
    {
        SCOPED_TRACE(setting);
        CImmobilie i = kurzObjekt();
        i.KurzbetrachtungAufwandNachTilgung = setting;
        const auto l = zeilen(i);
        // The saving rate must be there under both settings, directly followed by its first part.
        // The setting governs only the line with the result after repayment.
        const Line* rate = LineStarting(l, "Monatliche Sparrate (Tilgung)");
        ASSERT_NE(rate, nullptr);
        EXPECT_EQ(Index(l, LineStarting(l, "Annuitätentilgung")), Index(l, rate) + 1);
        EXPECT_EQ(LineContaining(l, "nach Tilgung") != nullptr, setting == 1);
    }
}

TEST_F(KurzDb, InterestStagesAndSpecialRepaymentsLayOutTheLoanBlock)
{
    CImmobilie i = kurzObjekt();
    CDarlehen* erstes = *i.Darlehensliste.begin();
    // Only the first loan gets stages and a special repayment. The second one shows where the next
    // loan starts after a loan of several lines, and that no sentence is printed for it.
    erstes->SetZinsstufen({{12, 3.1}, {24, 3.6}, {36, 4.2}});
    erstes->SetSondertilgPa(5);
    const auto l = zeilen(i);
    const Line* kopf = LineStarting(l, "Kondition Bruttodarlehen");
    const Line* eins = LineStarting(l, "1) Hausbank");
    const Line* zwei = LineStarting(l, "2) Bausparkasse");
    ASSERT_TRUE(kopf && eins && zwei);
    // Three stages 10 apart in the interest column, the next loan 12 below the third.
    const Line* stufe2 = &l[size_t(Index(l, eins) + 1)];
    // The lines of the later stages hold nothing but a rate, so they are found by their distance
    // from the loan's first line.
    const Line* stufe3 = &l[size_t(Index(l, eins) + 2)];
    EXPECT_EQ(stufe2->text, "3,60 %");
    EXPECT_EQ(stufe3->text, "4,20 %");
    EXPECT_NEAR(eins->y - stufe2->y, 10, 1);
    EXPECT_NEAR(stufe3->y - zwei->y, 12, 1);
    EXPECT_NEAR(kopf->y - eins->y, 18, 1);
    // The rate is centred in the interest column at 75 + 180 = 255, halfway between its outer
    // edges.
    EXPECT_NEAR((stufe3->words.front().xMin + stufe3->words.back().xMax) / 2, 75 + 180, 1.5);
    EXPECT_NE(eins->text.find("3,10 %"), std::string::npos);
    const Line* satz =
        LineStarting(l, "Für Kondition 1 wird eine jährliche Sondertilgung in Höhe von 5,00 % der "
                        "Darlehenssumme berücksichtigt.");
    ASSERT_NE(satz, nullptr);
    EXPECT_EQ(LineStarting(l, "Für Kondition 2"), nullptr);
    // The closing rule 6 below the last loan, the sentence 2 + 9 below the rule.
    EXPECT_NEAR(zwei->y - satz->y, 6 + 2 + 9, 1);

    CImmoassPDF doc;
    doc.Immobilie = &i;
    PDFBlock block(&doc);
    // The height must agree with the spacing measured above: the three stages take 10 + 10 + 12 =
    // 32, the second loan 12, and the sentence 9 + 2. With the fixed 54 this makes 109.
    EXPECT_FLOAT_EQ(KonditionenHoehe(&block), 54 + 32 + 12 + 9 + 2);
    // erstes points at the loan held by i, so the block sees the change without being set up
    // again. Without the sentence the height falls by 11 to 98.
    erstes->SetSondertilgPa(0);
    EXPECT_FLOAT_EQ(KonditionenHoehe(&block), 54 + 32 + 12);
}

TEST_F(KurzDb, FinancedBuildingPeriodAndCommitmentInterestStayOutOfTheMonthlyInterest)
{
    // Moved in during construction: the year after moving in still carries building-period
    // interest and commitment interest.
    for (int finanziert : {0, 1})
    {
        SCOPED_TRACE(finanziert);
        CImmobilie i = kurzObjekt();
        // Completion at the end of 2027 puts the year looked at, 2026, inside the building period
        // although the buyer moved in on 01.04.2025.
        proptest::setDates(i, "01.04.2025", "31.12.2027", "01.04.2025");
        i.ZinsUndTilgung = 1; // building-period interest until completion
        i.BauzeitzinsenArt = 1;
        i.BauzeitzinsenProzent = 4;
        i.BauzeitzinsenFinanzieren = finanziert;
        i.BereitstFinanzieren = finanziert;
        const int Y = 2026;
        CImmobilie rechnung = i;
        rechnung.InvestmentfondsKalkulieren();
        double zinsen = rechnung.sumZinsen(Y).value;
        const double bauzeit = rechnung.BauzeitZinsen(Y).value + rechnung.sumBereitstellungsZinsen(Y).value;
        // If this sum were 0, both settings would expect the same amount and the test could not
        // tell them apart.
        ASSERT_GT(bauzeit, 0) << "the fixture must carry building-period or commitment interest in the year";
        // Interest that is not financed has to be paid month by month and is added to the loan
        // interest. Financed interest is left out of the expected amount.
        if (!finanziert)
            zinsen += bauzeit;
        const auto l = zeilen(i);
        // The sums cover a whole year while the page shows a month, hence the division by 12
        // before rounding to whole euros.
        EXPECT_EQ(betragVon(LineStarting(l, "Zinsen")), CMoney(zinsen / 12).Str(0, false));
    }
}
