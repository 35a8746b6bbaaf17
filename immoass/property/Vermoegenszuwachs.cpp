/*
 * Works out what the purchase of a property yields by the last table year and prints it on one
 * page. VermoegenszuwachsRechnen runs through the years once and gathers sums and two payment
 * series, from which the yearly returns with and without the familiar costs follow. Zeichnen
 * calculates no new totals but decides from these values which rows, analyses and footnotes
 * appear. The page is built as three blocks, the statement, the present-value analysis and the
 * footnotes, which are filled first and printed together at the end. Footnote marks and footnotes
 * are chosen in separate places and have to be changed together.
 */
#include "immoass/property/Vermoegenszuwachs.h"

#include "core/Escape.h"
#include "core/Global.h"
#include "immoass/calc/BarwertAnalyse.h"
#include "immoass/property/PDFBlock.h"
#include "immoass/property/Immobilie.h"

#include <cmath>
#include <memory>

namespace
{
// Key of the global setting that chooses between the statement with separate tax rows (0) and the
// short one.
const char* const kEinfach = "IMMOASS Vermoegenszuwachsbetrachtung einfach";

// An analysis that found nothing gives a rate the comparisons can handle; amounts that are not
// finite print as nothing rather than "nan".
double endlich(double v)
{
    return std::isfinite(v) ? v : -1;
}

// Drops the sign, because the row's label already says whether the amount is a need or a surplus.
CMoney betrag(CMoney m)
{
    return CMoney(std::isfinite(m.value) ? std::fabs(m.value) : 0);
}

std::string rate(double r)
{
    return CMoney(r).Str(1);
}

// The mark is put directly behind "Jahreswerte" and points to a footnote; an empty string leaves
// it out.
std::string methodensatz(const std::string& marke)
{
    return "Die Berechnung erfolgte nach der Methode der Internen Kapitalverzinsung. Grundlage der "
           "Verzinsung "
           "sind die Jahreswerte" +
           marke + " des beigefügten Finanzierungsvorschlags.";
}
} // namespace

// Changes the property as well as reading it: a missing least rate is filled in and the fund is
// calculated. The fund calculation comes before the yearly figures and the fund's payout are read.
VermoegenszuwachsWerte VermoegenszuwachsRechnen(CImmobilie& i)
{
    VermoegenszuwachsWerte w;
    // A least rate of zero or less becomes 4 percent and stays so on the property. The limit is
    // thus positive, which lets the -1 of a failed analysis fall below it.
    if (i.BarwertDruckenAb.value <= 0)
        i.BarwertDruckenAb = CMoney(4.0);
    w.m = i.BarwertDruckenAb.value;
    w.P0 = i.Kauf.year;
    w.TB = i.TabellenBis;

    i.InvestmentfondsKalkulieren();
    w.Eigenkapital = i.Eigenkapital();
    CBarwertAnalyse analyse1, analyse2;
    for (int y = w.P0; y <= w.TB; ++y)
    {
        const CMoney aufwand = i.Aufwand(y);
        const CMoney vorteil = i.GeldwerterVorteilSelbsnutzer(y);
        w.SA += aufwand;
        w.SS += i.Steuerersparnis(y);
        w.SG += vorteil;
        // The buyer's net payment of the year, with the equity added in the purchase year. With
        // equity of 20000, a yearly expense of 5000 and a benefit of 1000, the series is 24000,
        // 4000, 4000 and so on.
        double z = aufwand.value - vorteil.value;
        if (y == w.P0)
            z += w.Eigenkapital.value;
        analyse1.AddZahlung(z);
        // The second series is lowered by the year's familiar costs. If there are none, both
        // series and so both rates are equal, and the second analysis is not printed.
        analyse2.AddZahlung(z - i.sumVertrauteKostenN(y).value);
    }
    w.Objektwert = i.Objektwert(w.TB);
    w.Restschuld = i.sumRestschuld(w.TB);
    // For example, a value of 300000 with no benefit, equity of 50000, expenses of 40000 and a
    // remaining debt of 150000 leaves 60000.
    w.W = CMoney(w.Objektwert.value + w.SG.value - w.Eigenkapital.value - w.SA.value - w.Restschuld.value);
    w.AuszahlungSparplan = i.InvestmentfondsAuszahlungAmEndeDerLaufzeit();
    w.SondertilgungSparplan = i.InvestmentfondsSondertilgungAmEndeDerLaufzeit();
    // The savings plan's payout and the tax savings are added back to the expense because they get
    // rows of their own. With expenses of 40000, a payout of 10000 and tax savings of 15000, L is
    // 65000; the rows then give -65000 + 10000 + 15000 = -40000, the expense contained in W.
    w.SA2 = CMoney(w.SA.value + w.AuszahlungSparplan.value);
    w.L = CMoney(std::fabs(w.SA2.value + w.SS.value));
    // The tax effect is split into the purchase year (S0) and the years after it (T1), which is
    // zero when the table ends with the purchase year.
    w.T1 = w.P0 + 1 <= w.TB ? i.Steuerersparnis(w.P0 + 1, w.TB) : CMoney(0);
    w.S0 = i.Steuerersparnis(w.P0);

    // Both series end with the same final value, what is left of the property's value after the
    // debt.
    analyse1.Endwert = analyse2.Endwert = w.Objektwert.value - w.Restschuld.value;
    w.a1 = endlich(analyse1.GetBarwert(0));
    w.b1 = endlich(analyse1.GetBarwert(1));
    // The rate shown is the mean of the two interest methods: 6.2 and 5.8 give 6.0. If neither
    // method finds a rate, the mean is -1 and the analysis is left out.
    w.R1 = (w.a1 + w.b1) / 2;
    w.a2 = endlich(analyse2.GetBarwert(0));
    w.b2 = endlich(analyse2.GetBarwert(1));
    w.R2 = (w.a2 + w.b2) / 2;

    w.AnteilSelbstgenutzt = i.AnteilSelbstgenutzt();
    w.NKErhaltungsaufwand = i.NKErhaltungsAufwand(0);
    w.Kaufpreis = i.Kaufpreis();
    w.Selbstnutzer = i.Selbstnutzer();
    return w;
}

// No page without a property or when GetUeberschuss yields nothing. Drucken asks the same
// function, so the announced and the printed page agree.
int CVermoegenszuwachs::Seiten(CImmoassPDF& dokument)
{
    return dokument.Immobilie && dokument.Immobilie->GetUeberschuss() ? 1 : 0;
}

void CVermoegenszuwachs::Drucken(CImmoassPDF& dokument, int code)
{
    if (!Seiten(dokument))
        return;
    // The document takes ownership of the page object, and the returned pointer is used only to
    // bind and print it.
    CImmoassPDF* seite = dokument.SeitenobjektAnlegen(code, std::make_unique<CVermoegenszuwachs>());
    dokument.SeiteWeiter();
    seite->Assign(&dokument);
    seite->Pdf();
}

void CVermoegenszuwachs::Pdf()
{
    if (!Immobilie)
        return;
    Zeichnen(VermoegenszuwachsRechnen(*Immobilie));
}

// Needs Immobilie and PdfObjekt to be set. Margin and line height are changed before the blocks
// are created, as these work on this page object.
void CVermoegenszuwachs::Zeichnen(const VermoegenszuwachsWerte& w)
{
    CImmobilie& i = *Immobilie;
    PDFlib& p = *PdfObjekt;
    const float fs = Schriftgroesse;
    const double m = w.m;
    const bool eigen = w.AnteilSelbstgenutzt.value != 0;
    const std::string vk = i.VKText;
    const std::string phase = w.Selbstnutzer ? "Bewirtschaftungsphase" : "Vermietungsphase";

    p.begin_page(Papierbreite, Papierhoehe);
    PrintHintergrundbild(false);
    ++Seitenzaehler;
    TextY = ErsteZeile;
    RechterRand = 520;
    Zeilenhoehe = 20;
    p.setfont(FontFett, fs + 10);
    p.fit_textline("Vermögenszuwachsbetrachtung", (LinkerRand + RechterRand) / 2, TextY, "position {50 0}");
    nl(2.0f);

    PDFBlock wert(this), barwert(this), fussnoten(this);
    if (!i.NurBarwertanalyseDrucken)
    {
        p.setfont(FontNormal, 18);
        TiefstesY = TextY;
        ShowBoxed(i.RAPText1(), LinkerRand, TextY, RechterRand - LinkerRand, "left", "");
        TextY = TiefstesY;
        p.setfont(FontNormal, 8);
        // "textx" is the horizontal position where PDFlib's last text output ended, so the raised
        // 1 follows the final word. Nothing else may be written between the box and this line.
        p.fit_textline("1", static_cast<float>(p.get_value("textx", 0)), TextY + 6, "position {0 0}");
        p.setfont(FontNormal, fs);
        nl(1.0f);

        const bool erhalt = i.Wertsteigerungsbezeichnung == "Werterhalt";
        std::string label;
        // Without an index the label says that no change in value is assumed; otherwise it names
        // the yearly percentage. The article changes with the noun, hence the two complete
        // phrases.
        if (i.IndexObjektwert.value == 0)
            label = Format("Wert der Immobilie im Jahr %d (ohne %s)", w.TB,
                           erhalt ? "angenommenen Werterhalt" : "angenommene Wertsteigerung");
        else
            label =
                Format("Wert der Immobilie im Jahr %d, bei %s von %s &#x25; p.a.", w.TB,
                       erhalt ? "einem <br>angenommenen Werterhalt" : "einer <br>angenommenen Wertsteigerung",
                       CMoney(i.IndexObjektwert).Str(2));
        wert.AddRow(label, w.Objektwert, PDFROW_HIDE_ZERO);
        wert.AddRow("./. Darlehensrestschuld", w.Restschuld, PDFROW_HIDE_ZERO);
        if (w.SondertilgungSparplan.value != 0)
        {
            wert.AddBlankRow(-0.3f);
            wert.AddRow(Format("EUR %s wurden aus dem %s entnommen und zur Tilgung verwendet.",
                               CMoney(w.SondertilgungSparplan).Str(0), i.IF_Bezeichnung.c_str()),
                        false, fs - 2, "left");
        }
        if (const std::string liste = i.ListSondertilgungen(); !liste.empty())
        {
            wert.AddBlankRow(-0.3f);
            wert.AddRow(liste, false, fs - 2, "left");
        }
        wert.AddRow("./. Eigenkapitaleinsatz in der Investitionsphase", w.Eigenkapital, PDFROW_HIDE_ZERO);
        // The detailed form shows the need before tax and the tax effects in separate rows; the
        // short form shows one sum over the expenses.
        if (CGlobal(0).GetZahl(kEinfach, 0) == 0)
        {
            // A negative saving is an additional tax burden, so the label changes and the amount
            // is printed positive.
            if (w.S0.value < 0)
                wert.AddRow("./. Zusätzliche Steuerlast der Investitionsphase", CMoney(-w.S0.value),
                            PDFROW_HIDE_ZERO);
            else
                wert.AddRow("Steuerersparnis der Investitionsphase", w.S0, PDFROW_HIDE_ZERO);
            if (w.L.value != 0)
                wert.AddRow(Format("%s (vor Steuern) in der %s",
                                   w.SA2.value + w.SS.value > 0 ? "./. Liquiditätsbedarf" : "Überschuss",
                                   phase.c_str()),
                            betrag(w.L), PDFROW_HIDE_ZERO);
            if (w.T1.value != 0)
            {
                if (w.T1.value < 0)
                    wert.AddRow(Format("./. Zusätzliche Steuerlast von %d bis %d für Einkünfte aus VuV",
                                       w.P0 + 1, w.TB),
                                CMoney(-w.T1.value), PDFROW_HIDE_ZERO);
                else
                    wert.AddRow(Format("Steuerersparnis von %d bis %d durch den Erwerb der Immobilie",
                                       w.P0 + 1, w.TB),
                                w.T1, PDFROW_HIDE_ZERO);
            }
        }
        else
            wert.AddRow(Format("%s in der %s", w.SA.value > 0 ? "./. Liquiditätsbedarf" : "Überschuss",
                               phase.c_str()),
                        betrag(w.SA), PDFROW_HIDE_ZERO);
        wert.AddRow("Auszahlung aus dem Sparplan", w.AuszahlungSparplan, PDFROW_HIDE_ZERO);
        wert.AddRow("Geldwerter Vorteil durch eigene Nutzung der Immobilie", w.SG, PDFROW_HIDE_ZERO);
        wert.AddLine();
        wert.AddRow("Überschuss", w.W, PDFROW_HIDE_ZERO);
        wert.AddMoneyDoubleLine();
    }

    // The present-value block.
    const bool erste = w.R1 >= m;
    // The second analysis needs a rate that reaches the limit and differs from the first, and it
    // is dropped when the first is already above kHoechsteRate. With a limit of 4, rates of 3.5
    // and 5 print only the second, 6 and 7.5 print both.
    const bool zweite = w.R2 >= m && w.R2 != w.R1 && w.R1 <= kHoechsteRate;
    std::string k;
    if (erste)
    {
        barwert.AddRow("Barwertanalyse", true, fs + 10, "center");
        if (w.R1 > kHoechsteRate)
            barwert.AddRow(
                "Die Verzinsung des in der Investitions- und Vermietungsphase eingesetzten Barkapitals "
                "beträgt nach Steuern über 18 &#x25;.",
                false, fs + 8, "left");
        else
            barwert.AddRow(Format("Die Verzinsung des in der Investitions- und Vermietungsphase eingesetzten "
                                  "Barkapitals beträgt nach Steuern %s &#x25;.",
                                  rate(w.R1).c_str()),
                           false, fs + 8, "left");
        barwert.AddRow(methodensatz(eigen ? "²" : ""), false, fs + 2, "left");
        if (w.R1 <= kHoechsteRate)
            barwert.AddRow(
                Format("Bei vor(nach)schüssiger Verzinsung ergibt sich ein Wert von %s &#x25; (%s &#x25;).",
                       rate(w.a1).c_str(), rate(w.b1).c_str()),
                false, fs + 2, "left");
    }
    if (zweite)
    {
        // If the first analysis was left out, this one has to bring the heading itself, and
        // further down the sentence on the method too.
        if (w.R1 < m)
            barwert.AddRow("Barwertanalyse", true, fs + 10, "center");
        else
            barwert.AddBlankRow(1.0f);
        // The first analysis uses "²" for the buyers' own use, so the familiar costs move on to
        // "³" when both appear. Without a text for these costs there is no mark.
        if (!vk.empty())
            k = w.R1 >= m && eigen ? "³" : "²";
        if (w.R2 > kHoechsteRate)
            barwert.AddRow(Format("Unter Berücksichtigung vertrauter Kosten%s beträgt die Verzinsung des "
                                  "eingesetzten Barkapitals nach Steuern über 18 &#x25;.",
                                  k.c_str()),
                           false, fs + 8, "left");
        else
            barwert.AddRow(Format("Unter Berücksichtigung vertrauter Kosten%s beträgt die Verzinsung des "
                                  "eingesetzten Barkapitals nach Steuern %s &#x25;.",
                                  k.c_str(), rate(w.R2).c_str()),
                           false, fs + 8, "left");
        // Here the familiar costs already hold "²", so the sentence on own use takes "³", the
        // reverse of the numbering when the first analysis is printed.
        if (w.R1 < m)
            barwert.AddRow(methodensatz(eigen && !vk.empty() ? "³" : ""), false, fs + 2, "left");
        if (w.R2 <= kHoechsteRate)
            barwert.AddRow(
                Format("Bei vor(nach)schüssiger Verzinsung ergibt sich ein Wert von %s &#x25; (%s &#x25;).",
                       rate(w.a2).c_str(), rate(w.b2).c_str()),
                false, fs + 2, "left");
    }

    // Footnotes; the familiar-costs ones compare with the same least rate as the analyses.
    auto fussnote = [&](const char* marke) {
        // The blank row of -0.9 takes back most of the mark's line, so the text starts beside it;
        // the leading blanks of the footnote texts leave room for the mark.
        fussnoten.AddBlankRow(-0.5f);
        fussnoten.AddRow(marke, false, fs - 4, "left");
        fussnoten.AddBlankRow(-0.9f);
    };
    const std::string ohne = Format("    Ohne %s", vk.c_str());
    CDatum heute;
    heute.Today();
    const std::string datum = kvdate::standardText(heute.day, heute.month, heute.year);
    fussnoten.AddRow("1)", false, fs - 4, "left");
    fussnoten.AddBlankRow(-0.9f);
    // Footnote 1 belongs to the raised 1 of the opening text and carries the date of printing, not
    // a stored one.
    if (w.NKErhaltungsaufwand.value != 0)
        fussnoten.AddRow(
            Format("    Kaufpreis in Höhe von EUR %s zzgl. Erhaltungsaufwand in Höhe von EUR %s.<br>    "
                   "Bitte beachten Sie den beigefügten Finanzierungsvorschlag vom %s.",
                   CMoney(w.Kaufpreis).Str(0), CMoney(w.NKErhaltungsaufwand).Str(0), datum.c_str()),
            false, fs - 2, "left");
    else
        fussnoten.AddRow(
            Format("    Bitte beachten Sie den beigefügten Finanzierungsvorschlag vom %s.", datum.c_str()),
            false, fs - 2, "left");
    if (eigen)
    {
        fussnote("2)");
        // With the first analysis left out, footnote 2 explains the familiar costs and footnote 3
        // the own use, matching the marks set above.
        if (!vk.empty() && w.R2 != w.R1 && w.R1 < m)
        {
            fussnoten.AddRow(ohne, false, fs - 2, "left");
            fussnote("3)");
        }
        fussnoten.AddRow(
            "    Der Geldwerte Vorteil durch eigene Nutzung der Immobilie wurde hierbei berücksichtigt.",
            false, fs - 2, "left");
        // The second analysis marked its familiar costs with "³": the footnote that mark points at.
        if (zweite && k == "³")
        {
            fussnote("3)");
            fussnoten.AddRow(ohne, false, fs - 2, "left");
        }
    }
    else if (!vk.empty() && w.R2 != w.R1 && w.R2 >= m && w.R1 <= kHoechsteRate)
    {
        fussnote("2)");
        fussnoten.AddRow(ohne, false, fs - 2, "left");
    }
    fussnoten.AddBlankRow(1.0f);

    PDFPrintBlock seite;
    // An analysis below the limit leaves its block without rows, while statement and footnotes
    // keep their places at the top and the bottom.
    seite.AddBlock(wert, PDFBLOCK_TOP);
    seite.AddBlock(barwert, PDFBLOCK_CENTER);
    seite.AddBlock(fussnoten, PDFBLOCK_BOTTOM);
    seite.Print();
    PdfPageFooter();
}
