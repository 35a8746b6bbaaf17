/*
 * Prints a sheet comparing the income tax two people pay while single with what they pay as a
 * couple. Pdf fills missing inputs with defaults, turns them into two Partner records and prints
 * the assumptions, the current year and then the totals from next year to the later of the two
 * last working years. Both comparisons go through one tax calculator, with table 0 for each income
 * alone and table 1 for the incomes added together. Text is placed at TextY, which nl moves on,
 * and Regel draws relative to it; Fusszeile then closes the sheet at a fixed height.
 */
#include "immoass/property/Heiratsrechner.h"

#include "core/Datum.h"
#include "core/Escape.h"
#include "immoass/calc/Einkommensteuer.h"
#include "immoass/calc/Finanzmathematik.h"
#include "immoass/property/Steuerblatt.h"

#include <algorithm>
#include <ctime>

namespace
{
// One partner: name, salutation for the default names and the years of his or her income.
struct Partner
{
    std::string name;
    std::string anrede; // "Der " / "Die ", empty for an own name
    // Taxable income of the current year; 0 marks a partner without income, for whom no single
    // total is printed.
    double einkommen;
    double steigerung;
    // Last year with income, itself counted: the current year plus the whole years entered.
    int letztesJahr;

    std::string gross() const { return anrede + name; }
    std::string klein() const
    {
        // Lowers only the capital, "Der " becoming "der ", for use inside a sentence. The shift is
        // right for A to Z, which the two articles keep to, and an empty salutation has no first
        // letter to change.
        std::string a = anrede;
        if (!a.empty())
            a[0] = char(a[0] - 'A' + 'a');
        return a + name;
    }
    // Income in year t after the current year y0: grown once in y0 + 1.
    double einkommenIm(int t, int y0) const { return ZinsesZins(einkommen, steigerung, double(t - y0)); }
};

int aktuellesJahr()
{
    CDatum heute;
    heute.Today();
    return heute.year;
}
} // namespace

// The inputs are changed in place: after the call the members hold the defaults that replaced
// empty names and years below 1. PdfObjekt must be set beforehand.
void CHeiratsrechnerPDF::Pdf()
{
    PDFlib& p = *PdfObjekt;
    if (Braeutigam.empty())
        Braeutigam = "Bräutigam";
    if (Braut.empty())
        Braut = "Braut";
    // A value below 1, so also 0, counts as 30 years. This keeps each last year at y1 or later, so
    // the projection has at least one year per partner.
    if (JahreBraeutigam.value < 1)
        JahreBraeutigam = 30;
    if (JahreBraut.value < 1)
        JahreBraut = 30;
    const int y0 = aktuellesJahr(), y1 = y0 + 1;
    // The article depends on the name matching the default, so the defaults must be filled in
    // first. Years are cut to whole ones: with y0 2024, 12.7 years give 2036 as the last year of
    // income.
    const Partner er{Braeutigam, Braeutigam == "Bräutigam" ? "Der " : "", EinkommenBraeutigam.value,
                     SteigerungBraeutigam.value, y0 + int(JahreBraeutigam.value)};
    const Partner sie{Braut, Braut == "Braut" ? "Die " : "", EinkommenBraut.value, SteigerungBraut.value,
                      y0 + int(JahreBraut.value)};
    // The later of the two last years, whether or not that partner has income. With y0 2024 and 30
    // and 20 years it is 2054, and the second heading names 2055 as the first year without work.
    const int y2 = y0 + int(std::max(JahreBraeutigam.value, JahreBraut.value));

    p.set_info("Subject", "Wieviel Steuern sparen Braut und Bräutigam, wenn sie heiraten?");
    p.set_info("Keywords", "Grundtabelle / Splittingtabelle, \nBerechnung der Einkommensteuer, §32a EStG, "
                           "Hochzeit, Argumente für heiraten, Argumente gegen heiraten");
    PdfPageHeader();
    // Set after the header, so the body starts at 720 with lines of 12 whatever the header left in
    // these members.
    Zeilenhoehe = 12;
    TextY = 720;
    // Prints at the current TextY without moving it; two calls need an nl between them or they
    // land on each other.
    auto zeile = [&](const std::string& t) { p.fit_textline(t, LinkerRand, TextY, "position {0 0}"); };
    auto regel = [&] { Regel(); };
    CEinkommensteuer steuer;
    // The calculator keeps income and table as members, so both are set anew before each
    // Berechnen. The printed sentences show that table 0 is the basic table and 1 splitting.
    auto rechnen = [&](int jahr, double zvE, int tabelle) {
        steuer.zvE = zvE;
        steuer.Tabelle = tabelle;
        return steuer.Berechnen(jahr).value;
    };

    p.setfont(FontFett, 14);
    zeile(Format("Wieviel Steuern sparen %s und %s, wenn sie in %d heiraten?", Braut.c_str(), Braeutigam.c_str(),
                 y0));
    nl(4);
    p.setfont(FontFett, Schriftgroesse);
    nl(2);
    zeile("Annahmen:");
    p.setfont(FontNormal, Schriftgroesse);
    nl(2);
    for (const Partner* x : {&er, &sie})
    {
        // The address tells which partner is on turn, and so which pronoun fits; the names could
        // be equal.
        const bool maennlich = x == &er;
        if (x->einkommen != 0)
        {
            zeile(Format("%s versteuert in diesem Jahr ca. € %s.", x->gross().c_str(),
                         CMoney(x->einkommen).EuroText().c_str()));
            nl(1);
            zeile(Format("Im Jahr %d wird %s aus dem Berufsleben ausscheiden.", x->letztesJahr,
                         maennlich ? "er" : "sie"));
            if (x->steigerung != 0)
            {
                nl(1);
                zeile(Format("Bis dahin, gehen wir von einer jährlichen Steigerung %s Einkommens in Höhe von %s %% aus.",
                             maennlich ? "seines" : "ihres", CMoney(x->steigerung).ShortText().c_str()));
            }
        }
        else
            zeile(x->gross() + " versteuert kein Einkommen.");
        nl(2);
    }

    p.setfont(FontFett, Schriftgroesse + 4);
    nl(6);
    zeile(Format("Die Situation im Jahr %d", y0));
    p.setfont(FontNormal, Schriftgroesse);
    nl(1);
    regel();
    nl(1);
    const double a = rechnen(y0, er.einkommen, 0);
    zeile(a != 0 ? Format("Für sein zu versteuerndes Einkommen zahlt %s nach Grundtabelle € %s.",
                          er.klein().c_str(), CMoney(a).EuroText().c_str())
                 : er.gross() + " zahlt keine Einkommensteuer.");
    nl(1);
    const double b = rechnen(y0, sie.einkommen, 0);
    zeile(b != 0 ? Format("Für ihr zu versteuerndes Einkommen zahlt %s nach Grundtabelle € %s.",
                          sie.klein().c_str(), CMoney(b).EuroText().c_str())
                 : sie.gross() + " zahlt keine Einkommensteuer.");
    const double s = a + b;
    if (s != 0)
    {
        nl(2);
        zeile(Format("Unverheiratet müssen beide insgesamt € %s Einkommensteuer zahlen.",
                     CMoney(s).EuroText().c_str()));
    }
    // Joint assessment takes the sum of both incomes: 60000 and 20000 go in once as 80000 under
    // table 1.
    const double j = rechnen(y0, er.einkommen + sie.einkommen, 1);
    nl(2);
    zeile(j != 0 ? Format("Heiraten %s und %s, beträgt die Einkommensteuer nach Splittingtabelle € %s.",
                          Braut.c_str(), Braeutigam.c_str(), CMoney(j).EuroText().c_str())
                 : Format("Heiraten %s und %s, fällt nach Splittingtabelle keine Einkommensteuer an.",
                          Braut.c_str(), Braeutigam.c_str()));
    // Left out when there is no difference, for instance because neither pays tax.
    if (const double d = s - j; d != 0)
    {
        nl(2);
        zeile(Format("Es ergibt sich eine Steuerersparnis von € %s für das Jahr %d.",
                     CMoney(d).EuroText().c_str(), y0));
    }

    p.setfont(FontFett, Schriftgroesse + 4);
    nl(6);
    zeile(Format("Von %d bis beide im Jahr %d nicht mehr arbeiten", y1, y2 + 1));
    p.setfont(FontNormal, Schriftgroesse);
    nl(1);
    regel();
    double ledig = 0;
    for (const Partner* x : {&er, &sie})
    {
        if (x->einkommen == 0)
            continue;
        const bool maennlich = x == &er;
        nl(1);
        double summe = 0, steuern = 0;
        // The tax is worked out year by year and then added, since a progressive tariff applied to
        // the whole sum would give far more. The current year is not included; the section above
        // covers it.
        for (int t = y1; t <= x->letztesJahr; ++t)
        {
            // An income of 50000 rising by 2 % counts as 51000 in y1.
            const double e = x->einkommenIm(t, y0);
            summe += e;
            steuern += rechnen(t, e, 0);
        }
        zeile(Format("%s wird insgesamt € %s zu versteuerndes Einkommen erarbeiten.", x->gross().c_str(),
                     CMoney(summe).EuroText().c_str()));
        nl(1);
        if (steuern != 0)
            zeile(Format(maennlich ? "Als Lediger zahlt er dafür € %s Einkommensteuer nach Grundtabelle."
                                   : "Als Ledige zahlt sie dafür € %s Einkommensteuer nach Grundtabelle.",
                         CMoney(steuern).EuroText().c_str()));
        else
            zeile(maennlich ? "Bereits als Lediger zahlt er keine Einkommensteuer."
                            : "Bereits als Ledige zahlt sie keine Einkommensteuer.");
        nl(1);
        ledig += steuern;
    }
    // Without single tax there is nothing marriage could lower, so the joint total is not
    // calculated.
    if (ledig != 0)
    {
        nl(1);
        zeile(Format("Nach Grundtabelle müßten sie zusammen € %s Einkommensteuer an den Fiskus abführen.",
                     CMoney(ledig).EuroText().c_str()));
        nl(1);
        nl(1);
        double gemeinsam = 0;
        // A partner drops out of the sum after his or her own last year. With 2054 and 2044 as
        // last years, 2045 to 2054 are assessed on one income but still under splitting.
        for (int t = y1; t <= y2; ++t)
        {
            double e = 0;
            for (const Partner* x : {&er, &sie})
                if (t <= x->letztesJahr)
                    e += x->einkommenIm(t, y0);
            gemeinsam += rechnen(t, e, 1);
        }
        zeile(Format("Durch Heirat sinkt die gemeinsame Steuerlast auf € %s  nach Splttingtabelle.",
                     CMoney(gemeinsam).EuroText().c_str()));
        nl(1);
        if (const double r = ledig - gemeinsam; r != 0)
        {
            nl(1);
            zeile(Format("Die erzielte Steuerersparnis durch Bemessung nach Splittingtalle beträgt € %s.",
                         CMoney(r).EuroText().c_str()));
        }
    }
    Fusszeile();
}

void CHeiratsrechnerPDF::Regel()
{
    PDFlib& p = *PdfObjekt;
    p.setlinewidth(2);
    p.setcolor("stroke", "rgb", 0, 0, 0.6f, 0);
    // y grows upwards, so with a line height of 12 the rule lies 6 points above TextY, clear of
    // the line printed there.
    p.moveto(LinkerRand, TextY + Zeilenhoehe - 6);
    p.lineto(RechterRand, TextY + Zeilenhoehe - 6);
    p.stroke();
    // Back to black and width 1, or later strokes would come out blue and thick.
    p.setcolor("fillstroke", "rgb", 0, 0, 0, 0);
    p.setlinewidth(1);
}

void CHeiratsrechnerPDF::Fusszeile()
{
    // The closing block starts at this height however much was printed above it.
    TextY = 100;
    Regel();
    nl(2);
    steuerblatt::Schluss(*this, "/Heiratsrechner.php",
                         "Bitte klicken Sie hier, um Ihre persönliche Berechnung zu erstellen.",
                         "/Einkommensteuertabelle.php");
}
