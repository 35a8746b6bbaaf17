// The marriage comparison: its sentences for default and own names, incomes of 0, the working
// years' default, income growth and the sums against the tariff computed here.
#include "PrivateFolder.h"
#include "core/Datum.h"
#include "immoass/calc/Einkommensteuer.h"
#include "immoass/property/Heiratsrechner.h"
#include "platform/pdf/tests/PdfProbe.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace
{
// Expected years are built from today's date, so the sentences with a year in them match whenever
// the tests run.
int diesesJahr()
{
    CDatum d;
    d.Today();
    return d.year;
}

// Whole euros with thousands points and ",--", as the sheet prints amounts.
std::string euro(double betrag)
{
    // Rounding is done on the absolute amount, so the sign stays out of the digit string and can't
    // upset the grouping below. llround takes halves away from zero: 1234.5 becomes 1235.
    long long v = std::llround(std::fabs(betrag));
    std::string ziffern = std::to_string(v), out;
    for (size_t n = 0; n < ziffern.size(); ++n)
    {
        // A point goes before a digit when the digits still to come are a multiple of three. For
        // 40000 that is n = 2 with three left, giving "40.000"; the test on n keeps 400 from
        // becoming ".400".
        if (n && (ziffern.size() - n) % 3 == 0)
            out += '.';
        out += ziffern[n];
    }
    return (betrag < 0 ? "-" : "") + out + ",--";
}

// Tax of one person assessed alone: the tariff of that year on the whole income.
double grund(int jahr, double zvE)
{
    return double(incometax::tariffTax(jahr, zvE));
}

// Joint tax: half of the common income is taxed by the same tariff and the result doubled. Two
// partners of 35000 each therefore pay 2 x tax(35000), exactly what grund() gives them separately.
double splitting(int jahr, double zvE)
{
    return 2.0 * double(incometax::tariffTax(jahr, zvE / 2));
}

// The tests fill this by position, so the order of the members is fixed: names, incomes, growth in
// percent, working years, each time his before hers. Swapping members would silently feed the
// wrong partner.
struct Eingaben
{
    const char *er = "", *sie = "";
    double einkommenEr = 0, einkommenSie = 0, steigerungEr = 0, steigerungSie = 0, jahreEr = 0, jahreSie = 0;
};

// The sheet's text, words joined by single blanks.
std::string Blatt(const Eingaben& e)
{
    pdftest::PrivateFolder ordner("kvheirat");
    CHeiratsrechnerPDF d;
    d.Braeutigam = e.er;
    d.Braut = e.sie;
    d.EinkommenBraeutigam = e.einkommenEr;
    d.EinkommenBraut = e.einkommenSie;
    d.SteigerungBraeutigam = e.steigerungEr;
    d.SteigerungBraut = e.steigerungSie;
    d.JahreBraeutigam = e.jahreEr;
    d.JahreBraut = e.jahreSie;
    EXPECT_TRUE(d.MakePdfFile("Heiratsrechner", false));
    // tr squeezes the padding pdfinfo puts after the label, so the comparison depends on the page
    // count alone. The sheet has to fit on one page for every input.
    EXPECT_EQ(kvtest::runCommand("pdfinfo '" + d.GetFileName() + "' | grep '^Pages:' | tr -s ' '"), "Pages: 1\n");
    std::string text;
    // Joining the words with blanks lets a sentence that wraps over several lines of the sheet be
    // found as one string.
    for (const auto& w : kvtest::PdfWords(d.GetFileName()))
        text += w.text + " ";
    return text;
}

// Does not stop the test on a miss, so one run reports every missing sentence together with the
// text it was looked for in.
void Enthaelt(const std::string& text, const std::string& satz)
{
    EXPECT_NE(text.find(satz), std::string::npos) << satz << "\n in: " << text;
}
} // namespace

TEST(Heiratsrechner, DefaultNamesTakeTheirArticleAndOwnNamesStandAlone)
{
    const int y0 = diesesJahr();
    // He earns 40000, she nothing; growth and working years stay 0.
    const std::string leer = Blatt({"", "", 40000, 0, 0, 0, 0, 0});
    Enthaelt(leer, "Wieviel Steuern sparen Braut und Bräutigam, wenn sie in " + std::to_string(y0) + " heiraten?");
    Enthaelt(leer, "Der Bräutigam versteuert in diesem Jahr ca. € 40.000,--.");
    Enthaelt(leer, "Die Braut versteuert kein Einkommen.");
    Enthaelt(leer, "Für sein zu versteuerndes Einkommen zahlt der Bräutigam nach Grundtabelle € " +
                       euro(grund(y0, 40000)) + ".");
    Enthaelt(leer, "Die Braut zahlt keine Einkommensteuer.");
    Enthaelt(leer, "Heiraten Braut und Bräutigam, beträgt");
    // Income 0 gets no retirement or growth line and no long-term lines of her own.
    EXPECT_EQ(leer.find("wird sie aus dem Berufsleben"), std::string::npos);
    EXPECT_EQ(leer.find("Die Braut wird insgesamt"), std::string::npos);
    EXPECT_EQ(leer.find("Steigerung"), std::string::npos);

    // Both have an income here, with 10 working years for him and 12 for her, so each gets a
    // retirement year of their own.
    const std::string eigen = Blatt({"Paul", "Anna", 40000, 30000, 0, 0, 10, 12});
    Enthaelt(eigen, "Wieviel Steuern sparen Anna und Paul, wenn sie in");
    Enthaelt(eigen, "Paul versteuert in diesem Jahr ca. € 40.000,--.");
    Enthaelt(eigen, "Für ihr zu versteuerndes Einkommen zahlt Anna nach Grundtabelle € " + euro(grund(y0, 30000)));
    Enthaelt(eigen, "Im Jahr " + std::to_string(y0 + 10) + " wird er aus dem Berufsleben ausscheiden.");
    Enthaelt(eigen, "Im Jahr " + std::to_string(y0 + 12) + " wird sie aus dem Berufsleben ausscheiden.");
    // The projection starts the year after the current one. The later partner's last working year
    // is y0 + 12, so the first year in which neither works is y0 + 13.
    Enthaelt(eigen, "Von " + std::to_string(y0 + 1) + " bis beide im Jahr " + std::to_string(y0 + 13) +
                        " nicht mehr arbeiten");
    // With own names the article must be gone as well; the trailing blank limits the search to
    // "Der" as a whole word.
    EXPECT_EQ(eigen.find("Der "), std::string::npos);
    EXPECT_EQ(eigen.find("Die Braut"), std::string::npos);
}

// Computes every sum a second time from the tariff and looks for the printed result, so the
// expected amounts follow the tariff of the current year instead of being fixed numbers.
TEST(Heiratsrechner, SumsFollowTheTariffWithGrowthAndTheWorkingYears)
{
    const int y0 = diesesJahr();
    const struct
    {
        const char* name;
        Eingaben e;
    } cases[] = {
        {"growth, 30 years by default", {"", "", 40000, 20000, 2, 0, 0, 0}},
        {"different working years", {"Paul", "Anna", 60000, 25000, 1.5, 3, 5, 8}},
        {"one income only", {"", "", 0, 50000, 0, 2, 0, 4}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        const Eingaben& e = c.e;
        // Fewer than 1 working year counts as 30; otherwise the fraction is cut off.
        const int jahreEr = e.jahreEr < 1 ? 30 : int(e.jahreEr), jahreSie = e.jahreSie < 1 ? 30 : int(e.jahreSie);
        const std::string text = Blatt(e);
        const double a = grund(y0, e.einkommenEr), b = grund(y0, e.einkommenSie);
        const double j = splitting(y0, e.einkommenEr + e.einkommenSie);
        if (a + b != 0)
            Enthaelt(text, "Unverheiratet müssen beide insgesamt € " + euro(a + b) + " Einkommensteuer zahlen.");
        Enthaelt(text, "beträgt die Einkommensteuer nach Splittingtabelle € " + euro(j) + ".");
        if (a + b - j != 0)
            Enthaelt(text, "Es ergibt sich eine Steuerersparnis von € " + euro(a + b - j) + " für das Jahr " +
                               std::to_string(y0) + ".");

        // Each partner's income grows from the first projected year on: 40000 at 2 % gives
        // 40800, then 41616.
        auto einkommen = [&](double basis, double prozent, int t) { return basis * std::pow(1 + prozent / 100, t - y0); };
        double ledig = 0, gemeinsam = 0;
        // The projection lasts until the later partner stops: 5 and 8 years give y0 + 8. A partner
        // without income still counts with the default, so "one income only" runs to y0 + 30
        // although she stops after 4 years.
        const int y2 = y0 + std::max(jahreEr, jahreSie);
        const struct
        {
            double basis, prozent;
            int letztes;
        } partner[] = {{e.einkommenEr, e.steigerungEr, y0 + jahreEr}, {e.einkommenSie, e.steigerungSie, y0 + jahreSie}};
        for (const auto& p : partner)
        {
            // A partner without income has no sentences of their own and adds nothing to the
            // separate tax.
            if (p.basis == 0)
                continue;
            double summe = 0, steuer = 0;
            // The current year is left out and the last one included, so 5 working years give
            // exactly the five terms y0 + 1 to y0 + 5.
            for (int t = y0 + 1; t <= p.letztes; ++t)
            {
                summe += einkommen(p.basis, p.prozent, t);
                // Each year is taxed by its own year's tariff, not by the current one.
                steuer += grund(t, einkommen(p.basis, p.prozent, t));
            }
            Enthaelt(text, "wird insgesamt € " + euro(summe) + " zu versteuerndes Einkommen erarbeiten.");
            Enthaelt(text, "dafür € " + euro(steuer) + " Einkommensteuer nach Grundtabelle.");
            ledig += steuer;
        }
        // Joint tax runs over all the years in which at least one of them works. With 5 and 8
        // years, the last three hold her income alone, still taxed by splitting.
        for (int t = y0 + 1; t <= y2; ++t)
        {
            double zvE = 0;
            for (const auto& p : partner)
                if (t <= p.letztes)
                    zvE += einkommen(p.basis, p.prozent, t);
            gemeinsam += splitting(t, zvE);
        }
        Enthaelt(text, "Nach Grundtabelle müßten sie zusammen € " + euro(ledig) + " Einkommensteuer");
        Enthaelt(text, "Durch Heirat sinkt die gemeinsame Steuerlast auf € " + euro(gemeinsam) + " nach Splttingtabelle.");
        Enthaelt(text, "beträgt € " + euro(ledig - gemeinsam) + ".");
        Enthaelt(text, "Von " + std::to_string(y0 + 1) + " bis beide im Jahr " + std::to_string(y2 + 1));
    }
    EXPECT_DOUBLE_EQ(40000 * std::pow(1.02, 1), 40800);
    // Rounded first, because the power need not come out as exactly 41616 in floating point.
    EXPECT_DOUBLE_EQ(std::round(40000 * std::pow(1.02, 2)), 41616);
}

TEST(Heiratsrechner, EqualSingleAndJointTaxPrintNoSavingLine)
{
    // Two equal incomes: splitting gives the same tax as two single assessments.
    const std::string text = Blatt({"", "", 35000, 35000, 0, 0, 0, 0});
    // Both the sentence for the current year and the long-term one have to drop out when the
    // difference is 0.
    EXPECT_EQ(text.find("Es ergibt sich eine Steuerersparnis"), std::string::npos);
    EXPECT_EQ(text.find("Die erzielte Steuerersparnis"), std::string::npos);
    // The closing lines still appear, so leaving out the savings does not cut the sheet short.
    Enthaelt(text, "Bitte klicken Sie hier, um Ihre persönliche Berechnung zu erstellen.");
    Enthaelt(text, "gedruckt mit korvane");
}
