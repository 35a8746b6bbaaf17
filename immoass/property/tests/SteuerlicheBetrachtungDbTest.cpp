// The tax statement pages printed through the page dispatcher and read back from the PDF: the
// rows of each block by their conditions, and the losses carried from year to year.
#include "ProposalLoans.h"
#include "ProposalPageFixture.h"
#include "immoass/property/SteuerlicheBetrachtung.h"
#include "immoass/property/tests/BeispielImmobilie.h"

#include <cmath>
#include <functional>
#include <regex>

using namespace pagetest;
using kvtest::PdfWords;

namespace
{
// The sample property bought in April 2024 with one buyer whose income covers the property's
// loss only from 2026 on.
CImmobilie steuerObjekt()
{
    CImmobilie i = proptest::letFlat();
    proptest::beispielImmobilie(i);
    proptest::setDates(i, "01.04.2024");
    i.ID = 95;
    i.TabellenVon = 2024;
    i.TabellenBis = 2030;
    // The rents are replaced by a single entry from 2024, so the sample's own rents cannot disturb
    // the size of the loss.
    i.Mieten = CMiete();
    CMietJahr miete;
    miete.Jahr = 2024;
    miete.Objekt = 400;
    i.Mieten.AddMietJahr(miete);
    // Removes the second buyer until none is left at index 1, which leaves the first buyer alone
    // whatever number the sample brings.
    while (i.GetErwerber(1))
        i.delErwerber(i.GetErwerber(1));
    CErwerber* e = i.GetErwerber(0);
    e->Anteil = 100;
    // Starts from empty tax data; otherwise incomes entered by the sample would survive beside the
    // five years set below.
    e->Steuerdaten = CSteuerdaten();
    // Incomes for 2024 to 2028. The 500 of the first two years is too small to absorb the loss, so
    // it piles up and is carried into 2026, where 60000 can take it.
    const double einkommen[] = {500, 500, 60000, 60000, 60000};
    for (int n = 0; n < 5; ++n)
    {
        CEinkommen jahr;
        jahr.Jahr = 2024 + n;
        jahr.Einkommen = einkommen[n];
        e->Steuerdaten.AddEinkommen(jahr);
    }
    return i;
}

// Record texts carry bold tags that the text read from the PDF does not have, so they are removed
// before comparing.
std::string ohneMarken(std::string text)
{
    static const std::regex marke("</?b>");
    return std::regex_replace(text, marke, "");
}

// The page's text without its page number, which depends on where the range starts.
std::string ohneSeitenzahl(std::string text)
{
    static const std::regex seite("Seite [0-9]+ von [0-9]+");
    return std::regex_replace(text, seite, "");
}

// Prints only the tax pages, one page per year, so page n of a range shows the year von + n - 1.
class SteuerDb : public PageDb
{
  protected:
    // The tax pages of the years von..bis through the dispatcher; the file.
    std::string drucken(CImmobilie& i, int von, int bis, const char* name = "Steuer")
    {
        // The document is new for each call but works on the caller's record through its address,
        // so anything the printing changes in the record is still there for the next call. The
        // test of repeated printing depends on this.
        CImmoassPDF d;
        d.SetImmobilie(&i);
        d.Seitencodes = {CSteuerlicheBetrachtung::kSeitencode};
        d.SteuerJahrVon = von;
        d.SteuerJahrBis = bis;
        EXPECT_TRUE(d.MakePdfFile(name, false));
        return d.GetFileName();
    }
};

// The amount at the end of a row ("... 1.234,-- EUR").
std::string betragVon(const Line* l)
{
    // The last word of such a row is the currency, so the amount is the one before it. A row that
    // was not found, or one with fewer than two words, gives an empty text, which then fails the
    // comparison instead of crashing.
    return l && l->words.size() >= 2 ? l->words[l->words.size() - 2].text : "";
}
} // namespace

TEST_F(SteuerDb, CarriedLossesAreTheSameHoweverTheRangeIsPrinted)
{
    CImmobilie i = steuerObjekt();
    const std::string einmal = drucken(i, 2024, 2027, "einmal");
    // With the range starting in 2024, page 3 is 2026 and page 4 is 2027.
    const std::string text2026 = ohneSeitenzahl(pdftest::pageText(einmal, 3));
    const std::string text2027 = ohneSeitenzahl(pdftest::pageText(einmal, 4));
    ASSERT_NE(text2026.find("Steuerrechnung für 2026"), std::string::npos);
    ASSERT_NE(text2027.find("Steuerrechnung für 2027"), std::string::npos);

    // 2025 could not use its loss: 2026 deducts it; 2026 used it up, so 2027 carries none.
    const auto l2026 = Lines(PdfWords(einmal, 3));
    const Line* vortrag = LineStarting(l2026, "Verlustvortrag aus 2025");
    ASSERT_NE(vortrag, nullptr);
    EXPECT_EQ(LineStarting(Lines(PdfWords(einmal, 4)), "Verlustvortrag aus 2026"), nullptr);

    // The same record printed again, and the range printed from 2026 only.
    const std::string zweimal = drucken(i, 2024, 2027, "zweimal");
    EXPECT_EQ(ohneSeitenzahl(pdftest::pageText(zweimal, 3)), text2026);
    EXPECT_EQ(ohneSeitenzahl(pdftest::pageText(zweimal, 4)), text2027);
    // This range leaves out the years in which the loss arose. The pages must still match, so the
    // carried loss has to be worked out from the purchase year and not from the first printed
    // year.
    const std::string ab2026 = drucken(i, 2026, 2027, "ab2026");
    EXPECT_EQ(ohneSeitenzahl(pdftest::pageText(ab2026, 1)), text2026);
    EXPECT_EQ(ohneSeitenzahl(pdftest::pageText(ab2026, 2)), text2027);

    // The record's own tax effect, worked out from the purchase year, agrees with the pages.
    CImmobilie rechnung = steuerObjekt();
    // Both calls come before the first year is calculated: the fund has to be worked out and the
    // carried losses reset, since the loop below builds them up again year by year.
    rechnung.InvestmentfondsKalkulieren();
    rechnung.VerlustvortraegeZuruecksetzen();
    double vortrag2026 = 0;
    // The years must run upwards from the purchase, because each one leaves its unused loss for
    // the next. 2024 and 2025 are calculated for that effect only and are not compared with a
    // page.
    for (int jahr = 2024; jahr <= 2027; ++jahr)
    {
        const double s = rechnung.Steuerersparnis(jahr).value;
        // Read after 2025 has been calculated and before 2026 is, so it is the amount that enters
        // 2026.
        if (jahr == 2025)
            vortrag2026 = rechnung.sumVerlustvortrag(2026).value;
        if (jahr < 2026)
            continue;
        // Page number from year: 2026 - 2023 = 3, 2027 - 2023 = 4.
        const auto l = Lines(PdfWords(einmal, jahr - 2023));
        // The sign of the tax effect picks the row: a saving is printed as a refund, zero or less
        // as an extra burden. The page shows the amount without its sign, hence the fabs below.
        const Line* z = s > 0 ? LineStarting(l, "Voraussichtliche Steuererstattung")
                              : LineStarting(l, "Zusätzliche Steuerlast");
        ASSERT_NE(z, nullptr) << jahr << " " << s << ": " << pdftest::pageText(einmal, jahr - 2023);
        EXPECT_EQ(betragVon(z), CMoney(std::fabs(s)).Str(0, false)) << jahr;
    }
    // Without a carried loss the comparison would only match two zeros and prove nothing about
    // carrying.
    ASSERT_GT(vortrag2026, 0);
    EXPECT_EQ(betragVon(vortrag), CMoney(vortrag2026).Str(0, false));
}

TEST_F(SteuerDb, RowsFollowTheirYearAndUse)
{
    // The month count runs from the purchase month to December: 1 for December, 2 for November.
    // The blank after "1 Monat" and the ban on "Monate" pin the singular. In a full year the label
    // has no comma and no month count.
    const struct
    {
        const char* name;
        const char* kauf;
        double selbstgenutzt;
        int jahr;
        std::vector<const char*> da;
        std::vector<const char*> fehlt;
    } cases[] = {
        {"purchase in December", "01.12.2024", 0, 2024, {"Instandhaltung, 1 Monat "}, {"Monate"}},
        {"purchase in November", "01.11.2024", 0, 2024, {"Instandhaltung, 2 Monate"}, {}},
        {"year after the purchase", "01.11.2024", 0, 2025, {"Instandhaltung ", "Zinsen "}, {"Instandhaltung,"}},
        {"wholly self-used", "01.04.2024", 70, 2025, {"Steuerrechnung für 2025"},
         {"Instandhaltung", "AfA für Altbau", "Verwalter", "Verlust aus Vermietung"}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        CImmobilie i = steuerObjekt();
        proptest::setDates(i, c.kauf);
        // Covers the last case, where no part is let: the heading stays, but the rows for
        // maintenance, depreciation, administration and the letting loss must all be gone.
        i.FlaecheSelbstgenutzt = c.selbstgenutzt;
        i.InstandhaltungskostenSteuerlichAbsetzen = 1;
        std::string text = pdftest::pageText(drucken(i, c.jahr, c.jahr), 1);
        // The first block only: up to the buyers' rows.
        text = text.substr(0, text.find("Zu versteuerndes Einkommen"));
        // When the cut above finds no buyers' rows, find returns npos and the whole page text is
        // kept.
        for (const char* t : c.da)
            EXPECT_NE(text.find(t), std::string::npos) << t << " in " << text;
        for (const char* t : c.fehlt)
            EXPECT_EQ(text.find(t), std::string::npos) << t << " in " << text;
        EXPECT_FALSE(HasNonNumber(text)) << text;
    }
}

TEST_F(SteuerDb, RowsLabelledFromTheRecordStandExactlyWhenTheirAmountIsNotZero)
{
    // Kitchen and furniture depreciation, the rent guarantee and the fund's deposits carry labels
    // the record builds: each row is on the page of 2025 when its amount is, and only then.
    const struct
    {
        // setzen changes the record before printing, label reads the text the record itself
        // builds, and da says whether the row is expected. Taking the label from the record keeps
        // the test valid when its wording changes.
        const char* name;
        std::function<void(CImmobilie&)> setzen;
        std::function<std::string(CImmobilie&)> label;
        bool da;
    } cases[] = {
        {"kitchen",
         [](CImmobilie& i) {
             i.Kueche = 8000;
             i.KuecheAfAJahre = 10;
         },
         [](CImmobilie& i) { return i.AfAKuecheText(2025); }, true},
        {"no kitchen",
         [](CImmobilie& i) {
             i.Kueche = 0;
             i.KuecheAfAJahre = 10;
         },
         [](CImmobilie& i) { return i.AfAKuecheText(2025); }, false},
        {"furniture",
         [](CImmobilie& i) {
             i.Moebel = 5000;
             i.MoebelAfAJahre = 10;
         },
         [](CImmobilie& i) { return i.AfAMoebelText(2025); }, true},
        {"rent guarantee in its year",
         [](CImmobilie& i) {
             i.MietgarantieMonate = 12;
             // The guarantee year equals the printed year 2025 here; the next case differs only in
             // the year 2026 and must lose the row.
             i.MietgarantieJahr = 2025;
         },
         [](CImmobilie& i) { return i.MietGarantieText(); }, true},
        {"rent guarantee in another year",
         [](CImmobilie& i) {
             i.MietgarantieMonate = 12;
             i.MietgarantieJahr = 2026;
         },
         [](CImmobilie& i) { return i.MietGarantieText(); }, false},
        {"fund deposits",
         [](CImmobilie& i) {
             i.IF_Bezeichnung = "Fondsdepot";
             i.IF_MonatlicheEinzahlungen = 100;
             i.IF_Zinssatz = 4;
         },
         [](CImmobilie&) { return std::string("Einzahlung in Fondsdepot"); }, true},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        CImmobilie i = steuerObjekt();
        c.setzen(i);
        const std::string text = pdftest::pageText(drucken(i, 2025, 2025), 1);
        // The label as printed, up to its first mark; a long one may wrap after it.
        std::string label = c.label(i);
        // Cuts at the first '&', where a character entity begins, and at 12 characters at most.
        // Without an '&' find returns npos, the largest size_t, so 12 wins: "Einzahlung in
        // Fondsdepot" becomes "Einzahlung i".
        label = label.substr(0, std::min(label.find('&'), size_t(12)));
        // An empty text is found in every page, so it would make the row look present in each
        // case.
        ASSERT_FALSE(label.empty());
        EXPECT_EQ(text.find(label) != std::string::npos, c.da) << label << " in " << text;
        EXPECT_FALSE(HasNonNumber(text)) << text;
    }
}

TEST_F(SteuerDb, BuyersAreListedByShareAndAnAverageRateStandsAlone)
{
    CImmobilie i = steuerObjekt();
    CErwerber* a = i.GetErwerber(0);
    // Two buyers with half each: one is taxed by entered incomes, the other by a fixed average
    // rate of 30 %.
    a->Anteil = 50;
    a->Person.Name = "Albers";
    CErwerber* b = i.addErwerber(1);
    b->Anteil = 50;
    b->Person.Name = "Brandt";
    b->Steuerdaten.Steuerprogression = 30;
    const auto l = Lines(PdfWords(drucken(i, 2026, 2026), 1));
    // The comma and blank after the label select the form that is followed by a buyer's name.
    const Line* zvE = LineStarting(l, "Zu versteuerndes Einkommen, ");
    ASSERT_NE(zvE, nullptr);
    EXPECT_NE(zvE->text.find("Albers"), std::string::npos);
    EXPECT_NE(LineStarting(l, "30,00 % Durchschnittsteuersatz"), nullptr);
    // The buyer with the average rate takes no part in the new income.
    int neu = 0;
    // rfind with position 0 matches only at the start of the line, and the bool adds 0 or 1, so
    // neu counts the rows of the new income. One is expected for two buyers.
    for (const Line& z : l)
        neu += z.text.rfind("Neu zu versteuerndes Einkommen", 0) == 0;
    EXPECT_EQ(neu, 1);

    // A sole buyer with share 100 is listed without a name; an income of 0 still prints.
    CImmobilie allein = steuerObjekt();
    // Empty tax data means an income of 0 in each year, which must lead to a printed row and not
    // to a left-out one.
    allein.GetErwerber(0)->Steuerdaten = CSteuerdaten();
    const auto m = Lines(PdfWords(drucken(allein, 2026, 2026), 1));
    const Line* null = LineStarting(m, "Zu versteuerndes Einkommen");
    ASSERT_NE(null, nullptr);
    // The whole line is compared, which shows that neither a name nor a comma stands between label
    // and amount.
    EXPECT_EQ(null->text, "Zu versteuerndes Einkommen 0,-- EUR");
    const Line* nullNeu = LineStarting(m, "Neu zu versteuerndes Einkommen");
    ASSERT_NE(nullNeu, nullptr);
    // The new income is expected to stop at 0, although the property's loss is set against an
    // income of 0.
    EXPECT_EQ(betragVon(nullNeu), "0,--");
}

TEST_F(SteuerDb, TheMonthlyValuesStartAfterCompletionWhenTheSettingSaysSo)
{
    for (int setting : {0, 1})
    {
        SCOPED_TRACE(setting);
        CImmobilie i = steuerObjekt();
        // Completion falls in October 2025, so page 1 is the year of completion and page 2 the
        // year after.
        proptest::setDates(i, "01.04.2024", "01.10.2025");
        i.MonatlicheWerteAbJahrNachFertigstellung = setting;
        const std::string datei = drucken(i, 2025, 2026);
        // Aufwand fills the monthly text as a side effect for the year asked, so the text has to
        // be copied before the call for 2026 overwrites it.
        i.Aufwand(2025);
        const std::string monat2025 = ohneMarken(i.TextAufwandMonatlich);
        const std::string vor = pdftest::pageText(datei, 1), nach = pdftest::pageText(datei, 2);
        ASSERT_FALSE(monat2025.empty());
        // Only setting 0 prints the monthly value in the completion year. The comparison works
        // both ways: the text must be there for 0 and must be absent for 1.
        EXPECT_EQ(vor.find(monat2025) != std::string::npos, setting == 0) << vor;
        i.Aufwand(2026);
        EXPECT_NE(nach.find(ohneMarken(i.TextAufwandMonatlich)), std::string::npos) << nach;
        // The year after completion names the monthly share of the tax effect.
        EXPECT_NE(nach.find("(monatlich ca. EUR"), std::string::npos) << nach;
        // The monthly share of the tax effect is missing in the completion year under both
        // settings, unlike the monthly expense text checked above.
        EXPECT_EQ(vor.find("(monatlich ca. EUR"), std::string::npos) << vor;
    }
}

TEST_F(SteuerDb, ALettingIncomeIsNamedAsIncomeWithItsPositiveAmount)
{
    CImmobilie i = steuerObjekt();
    i.Mieten = CMiete();
    CMietJahr miete;
    miete.Jahr = 2024;
    // 3000 in place of the usual 400 turns the letting loss into an income.
    miete.Objekt = 3000;
    i.Mieten.AddMietJahr(miete);
    const auto l = Lines(PdfWords(drucken(i, 2026, 2026)));
    // A fresh record is calculated beside the printed one, so nothing left over from printing
    // enters the expected amount.
    CImmobilie r = steuerObjekt();
    r.Mieten = i.Mieten;
    r.InvestmentfondsKalkulieren();
    r.VerlustvortraegeZuruecksetzen();
    // Losses are positive here, so an income comes out negative. The carried loss is added because
    // the page's result already includes it.
    const double ergebnis = r.VerlustausVuV(2026).value + r.sumVerlustvortrag(2026).value;
    ASSERT_LT(ergebnis, 0) << "the fixture must yield an income from letting";
    const Line* z = LineStarting(l, "Einkünfte aus Vermietung und Verpachtung");
    ASSERT_NE(z, nullptr);
    // The label already says income, so the printed amount has the opposite sign of the calculated
    // value.
    EXPECT_EQ(betragVon(z), CMoney(-ergebnis).Str(0, false));
    EXPECT_EQ(LineStarting(l, "Verlust aus Vermietung und Verpachtung"), nullptr);
    // The extra tax of the income is a burden of the year's expense.
    const Line* last = LineStarting(l, "Zusätzliche Steuerlast");
    ASSERT_NE(last, nullptr);
    for (const Line& z : l)
        EXPECT_FALSE(HasNonNumber(z.text)) << z.text;
}

TEST_F(SteuerDb, TheResultsNameTheirMarksWhenTheCompanyAsks)
{
    for (int dm : {0, 1})
    {
        SCOPED_TRACE(dm);
        CImmobilie i = steuerObjekt();
        i.ZusaetzlichDMAngabe = dm;
        const auto l = Lines(PdfWords(drucken(i, 2026, 2026)));
        // Fills the yearly and monthly expense amounts of the record, which are read on the next
        // line.
        i.Aufwand(2026);
        const double jahr = i.BetragAufwand.value, monat = i.BetragAufwandMonatlich.value;
        for (double betrag : {jahr, monat})
        {
            // Uses the fixed rate of 1.95583 marks to the euro and rounds to whole marks: 100 EUR
            // become 195.583 and are shown as 196.
            const std::string mark = std::string(CMoney(std::round(betrag * 1.95583)).Str(-20)) + " DM";
            // Both amounts must be there with the setting on and both must be gone with it off.
            EXPECT_EQ(LineContaining(l, mark) != nullptr, dm == 1) << mark;
        }
    }
}

TEST_F(SteuerDb, OneOffCostsStandOnlyOnThePurchaseYearsPage)
{
    CImmobilie i = steuerObjekt();
    // One cost entered directly and one derived from a loan fee of 1 %. Both belong to the
    // purchase year alone.
    i.Marketing = 1000;
    (*i.Darlehensliste.begin())->SetBearbeitungProzent(1);
    // The fee's label comes from the record. It must not be empty, because every line starts with
    // an empty text and the search would then match any row.
    const std::string bank = i.BankGebBez();
    ASSERT_FALSE(bank.empty());
    const std::string datei = drucken(i, 2024, 2025);
    const auto kauf = Lines(PdfWords(datei, 1)), danach = Lines(PdfWords(datei, 2));
    const Line* marketing = LineStarting(kauf, "Marketing");
    ASSERT_NE(marketing, nullptr);
    EXPECT_EQ(betragVon(marketing), "1.000,--");
    const Line* gebuehr = LineStarting(kauf, bank);
    ASSERT_NE(gebuehr, nullptr);
    EXPECT_EQ(betragVon(gebuehr), CMoney(i.sumBearbeitung()).Str(0, false));
    EXPECT_EQ(LineStarting(danach, "Marketing"), nullptr);
    EXPECT_EQ(LineStarting(danach, bank), nullptr);
}

TEST_F(SteuerDb, FinancedBuildingPeriodInterestIsDeductedButNotPaidFromTheExpense)
{
    const struct
    {
        const char* name;
        int finanziert;
        bool imAufwand;
    } cases[] = {
        {"paid by the buyer", 0, true},
        {"financed by the loans", 1, false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        CImmobilie i = steuerObjekt();
        // Purchase in April 2024 and completion in December 2025 leave a building period that
        // covers the rest of the printed year.
        proptest::setDates(i, "01.04.2024", "01.12.2025");
        i.ZinsUndTilgung = 1;
        i.BauzeitzinsenArt = 1;
        i.BauzeitzinsenProzent = 4;
        i.BauzeitzinsenFinanzieren = c.finanziert;
        // Calculated on a temporary copy, so the check leaves the record untouched for the
        // printing that follows.
        ASSERT_NE(CImmobilie(i).BauzeitZinsen(2024).value, 0) << "the fixture has a building period";
        const std::string text = pdftest::pageText(drucken(i, 2024, 2024), 1);
        // This heading splits the page: the tax calculation stands before it, the buyer's expense
        // from it onwards.
        const size_t aufwand = text.find("Aufwand in 2024");
        ASSERT_NE(aufwand, std::string::npos) << text;
        EXPECT_NE(text.substr(0, aufwand).find("Bauzeitzinsen"), std::string::npos)
            << "the tax calculation deducts it either way: " << text;
        // Searching from the heading on ignores the deduction row above it. Interest financed by
        // the loans is no cash expense of the buyer, so it must not appear in this part.
        EXPECT_EQ(text.find("Bauzeitzinsen", aufwand) != std::string::npos, c.imAufwand) << text;
        EXPECT_FALSE(HasNonNumber(text)) << text;
    }
}

TEST_F(SteuerDb, TheLettingResultGetsASingleRuleOnlyUnderACarriedLossOrRents)
{
    // Each case isolates one reason for the rule: rents alone, then a carried loss alone, then
    // neither. The purchase year has no earlier loss, so 2024 serves for the cases without one.
    const struct
    {
        const char* name;
        bool mieten;
        int jahr;
        const char* ueber; // the row right above the result
        int regeln;
    } cases[] = {
        {"rents in the purchase year", true, 2024, "./. Mieteinnahmen", 1},
        {"a carried loss without rents", false, 2025, "Verlustvortrag", 1},
        {"neither carried loss nor rents", false, 2024, "Verlust", 0},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        CImmobilie i = steuerObjekt();
        // Without rents the 2025 page still carries the loss that 2024 could not use.
        if (!c.mieten)
            i.Mieten = CMiete();
        const std::string datei = drucken(i, c.jahr, c.jahr);
        const std::vector<Line> zeilen = Lines(PdfWords(datei, 1));
        size_t n = 0;
        // Finds the result row under either label, as loss or as income. If neither is printed, n
        // ends at the number of lines and the check below shows the whole page.
        while (n < zeilen.size() && zeilen[n].text.rfind("Verlust aus Vermietung und Verpachtung", 0) != 0 &&
               zeilen[n].text.rfind("Einkünfte aus Vermietung und Verpachtung", 0) != 0)
            ++n;
        std::string alle;
        for (const Line& l : zeilen)
            alle += l.text + "\n";
        ASSERT_LT(n, zeilen.size()) << "the letting result is printed:\n" << alle;
        // The row above is read at n - 1, which would wrap around for an unsigned 0.
        ASSERT_GT(n, 0u);
        const Line& oben = zeilen[n - 1];
        const Line& ergebnis = zeilen[n];
        EXPECT_EQ(oben.text.rfind(c.ueber, 0), 0u) << oben.text;
        // Only rules can lie between the two rows (a rule may touch the upper row's box): count
        // the dark bands across them.
        const kvtest::PdfPicture bild(datei, 1);
        // The scan is as wide as the result row's text, from its first word to its last.
        const double links = ergebnis.words.front().xMin, rechts = ergebnis.words.back().xMax;
        int baender = 0;
        bool dunkel = false;
        // y grows upwards, so the loop climbs from the top of the result row to the bottom of the
        // row above it, one unit per step. Starting one unit higher keeps the letters of the
        // result out of the scan.
        for (int y = int(ergebnis.words.front().yMax) + 1; y < int(oben.words.front().yMin); ++y)
        {
            bool zeile = false;
            // One dark point is enough to mark the level as dark, and the scan then stops. Dark
            // means a red value below 128, sampled in the middle of the step.
            for (double x = links; x <= rechts && !zeile; x += 1)
                zeile = bild.at(x, y + 0.5).r < 128;
            // Counts only the change from light to dark, so a rule several steps thick is one
            // band: light, dark, dark, light, dark gives 2.
            baender += zeile && !dunkel ? 1 : 0;
            dunkel = zeile;
        }
        EXPECT_EQ(baender, c.regeln) << oben.text << " / " << ergebnis.text;
    }
}
