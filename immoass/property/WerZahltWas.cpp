/*
 * Works out who has carried a property's value by the last table year and shows it as a pie with
 * an explanation in German. Control runs in three steps: WerZahltWasBerechnen reads the property
 * into a plain input struct, WerZahltWasAufbauen turns that into figures, sectors and paragraphs
 * without touching the property, and Zeichnen puts the result on a PDF page. Sectors and
 * paragraphs are chosen by separate tests on the same figures, so a changed limit usually has to
 * be changed in both places.
 */
#include "immoass/property/WerZahltWas.h"

#include "core/Escape.h"
#include "immoass/property/Immobilie.h"

#include <cmath>

WerZahltWasInhalt WerZahltWasBerechnen(CImmobilie& i)
{
    WerZahltWasEingaben e;
    // Changes the state of the property, so it stays ahead of the reads below; all figures then
    // come from the same state.
    i.InvestmentfondsKalkulieren();
    e.P0 = i.Kauf.year;
    e.TB = i.TabellenBis;
    e.Bezug = i.Bezug.year;
    e.RS = i.sumRestschuld(e.TB);
    e.EK = i.Eigenkapital();
    e.A = i.Aufwand(e.P0, e.TB);
    e.T = i.Steuerersparnis(e.P0, e.TB);
    e.OW = i.Objektwert(e.TB);
    // G stays 0 without an own-use share, which later drops both its sector and its paragraph.
    // Both end years count: 2020 to 2030 adds eleven yearly amounts.
    if (i.AnteilSelbstgenutzt().value != 0)
        for (int y = e.P0; y <= e.TB; ++y)
            e.G += i.GeldwerterVorteilSelbsnutzer(y);
    e.IndexObjektwert = i.IndexObjektwert;
    e.Werterhalt = i.Wertsteigerungsbezeichnung == "Werterhalt";
    e.Sondertilgungen = i.ListSondertilgungen();
    return WerZahltWasAufbauen(e);
}

// Depends on its argument alone, so the same input gives the same content. The sign of A decides
// its meaning: negative is a surplus and goes to SUR, positive is a shortfall and goes to DEF, and
// at 0 both stay 0.
WerZahltWasInhalt WerZahltWasAufbauen(const WerZahltWasEingaben& e)
{
    WerZahltWasInhalt w;
    w.P0 = e.P0;
    w.TB = e.TB;
    w.RS = e.RS;
    w.EK = e.EK;
    // The sign picks the wording further down, while the text prints the amount without it.
    const CMoney EKa(std::fabs(w.EK.value));
    const CMoney A = e.A;
    if (A.value < 0)
        w.SUR = CMoney(-A.value);
    else if (A.value > 0)
        w.DEF = A;
    // Comes to EK plus A in either case. With EK 20000, an A of 8000 gives 28000 and an A of -5000
    // gives 15000. A negative X means that more was paid out than put in.
    w.X = CMoney(w.EK.value - w.SUR.value + w.DEF.value);
    const CMoney Xa(std::fabs(w.X.value));
    w.T = e.T;
    w.OW = e.OW;
    w.G = e.G;
    // T is not part of this sum, because the tax effect is already netted in X, as the tax
    // paragraphs tell the reader. With OW 200000, G 0, RS 120000 and X 28000 the profit is 52000.
    w.GW = CMoney(w.OW.value + w.G.value - w.RS.value - w.X.value);

    const double x = w.X.value, t = w.T.value, g = w.G.value, rs = w.RS.value, gw = w.GW.value;
    // One flag picks the first sector's label, the closing sentence and the heading of the first
    // paragraph, so the three agree. An X from -0.9 up to 0 still counts as own investment.
    const bool ausgezahlt = x < -0.9;
    // This first sector is added even at 0, so the list is never empty. It takes the absolute
    // amount because X may be negative.
    if (ausgezahlt)
        w.Sektoren.emplace_back(Xa.value, "Ausgezahlte Überschüsse", 0xFFD700);
    else
        w.Sektoren.emplace_back(Xa.value, "Eigene Investition\nnach Steuern", 0xFF0000);
    // At most one of the two tax sectors appears, both in the same colour; the extra burden is
    // negated to give a positive slice.
    if (t > 0)
        w.Sektoren.emplace_back(t, "Steuerersparnis", 0x00FF00);
    if (t < 0)
        w.Sektoren.emplace_back(-t, "Zusätzliche Steuerlast", 0x00FF00);
    if (g > 0)
        w.Sektoren.emplace_back(g, "Geldwerter Vorteil", 0x006600);
    if (rs > 0)
        w.Sektoren.emplace_back(rs, "Restschuld\nDarlehen", 0x6666FF);
    if (gw > 0.9)
        w.Sektoren.emplace_back(gw, "Gewinn", 0xF0F000);

    w.Einleitung =
        Format("Die dargestellte Grafik basiert auf einer Hochrechnung für das Jahr %d auf Grundlage "
               "ausführlicher und sorgfältiger Recherchen. Das tatsächliche Ergebnis ist von der realen "
               "wirtschaftlichen Entwicklung abhängig.",
               w.TB);

    std::string text;
    // Equity within 0.9 of zero gets no sentence. A negative EK means that the loans exceeded the
    // outlay, which needs a different wording rather than a minus sign.
    if (w.EK.value > 0.9)
        text += Format("Das in der Investitionsphase eingesetzte Eigenkapital beträgt EUR %s. ",
                       EKa.EuroText(true).c_str());
    else if (w.EK.value < -0.9)
        text += Format("Die Fremdmittel übersteigen den Gesamtaufwand der Investitionsphase um EUR %s.  ",
                       EKa.EuroText(true).c_str());
    if (w.SUR.value > 0.9)
        text += Format(
            "Aus der Bewirtschaftung der Immobilie ergeben sich nach Steuern Überschüsse von ca. EUR %s, "
            "die dem Erwerber in den jeweiligen Jahren anteilig zur Verfügung stehen. ",
            w.SUR.EuroText(true).c_str());
    else if (w.DEF.value > 0.9)
        text += Format(
            "Aus der Bewirtschaftung der Immobilie ergeben sich laufende Unterdeckungen nach Steuern von "
            "insgesamt EUR %s, die vom Erwerber getragen werden. ",
            w.DEF.EuroText(true).c_str());
    // This sentence is always written, so the first paragraph has text even when equity and
    // running result are both near zero.
    if (ausgezahlt)
        text += Format("Insgesamt fließen Überschüsse in Höhe von EUR %s an den Erwerber.\n",
                       Xa.EuroText(true).c_str());
    else
        text += Format("Die Höhe der eigenen Investition nach Steuern beträgt EUR %s.\n",
                       Xa.EuroText(true).c_str());
    w.Absaetze.push_back(
        {ausgezahlt ? "Ausgezahlte Überschüsse" : "Eigene Investition nach Steuern", {text}});

    if (g != 0)
        w.Absaetze.push_back(
            {"Geldwerter Vorteil",
             {Format(
                 "Die eigene Nutzung der Immobilie in den Jahren %d bis %d stellt einen Geldwerten Vorteil "
                 "in "
                 "Höhe EUR %s für den Erwerber dar. Angesetzt wurde hierbei die Nettomiete, die er für diese "
                 "Immobilie zahlen würde (siehe Berechnungsgrundlagen).\n",
                 e.Bezug, w.TB, w.G.EuroText(true).c_str())}});
    if (t > 0)
    {
        text = Format(
            "Durch den Erwerb der Immobilie reduziert sich die Steuerlast des Erwerbers in den Jahren %d "
            "bis %d um ca. EUR %s. ",
            w.P0, w.TB, w.T.EuroText(true).c_str());
        // The offset sentence names the side that already contains the tax effect, so readers do
        // not add the tax sector a second time. At exactly 0 there is no such side and the
        // sentence is left out.
        if (x > 0)
            text +=
                "Die ausgewiesene Steuerersparnis ist mit der eigenen Investition nach Steuern verrechnet.";
        else if (x < 0)
            text += "Die ausgewiesene Steuerersparnis ist mit den ausgezahlten Überschüssen verrechnet.";
        w.Absaetze.push_back({"Steuerersparnis", {text}});
    }
    if (t < 0)
    {
        text = Format(
            "Durch den Erwerb der Immobilie erhöht sich die Steuerlast des Erwerbers in den Jahren %d bis "
            "%d um ca. EUR %s. ",
            w.P0, w.TB, CMoney(-t).EuroText(true).c_str());
        if (x > 0)
            text += "Die zusätzliche Steuerlast ist mit der eigenen Investition nach Steuern verrechnet.";
        else if (x < 0)
            text += "Die zusätzliche Steuerlast ist mit den ausgezahlten Überschüssen verrechnet.";
        w.Absaetze.push_back({"Zusätzliche Steuerlast", {text}});
    }
    if (rs != 0)
    {
        WerZahltWasAbsatz a{"Restschuld Darlehen", {}};
        // The special repayments become a boxed text of their own ahead of the balance; without
        // any, the paragraph has one text.
        if (!e.Sondertilgungen.empty())
            a.Texte.push_back(e.Sondertilgungen);
        a.Texte.push_back(Format("Zum Ende des Jahres %d beträgt die Restschuld Darlehen EUR %s.\n", w.TB,
                                 w.RS.EuroText(true).c_str()));
        w.Absaetze.push_back(a);
    }
    // Uses the same limit as the profit sector, so slice and paragraph appear together. The
    // sentences retell the sum behind GW: value, own use, then what is deducted.
    if (gw > 0.9)
    {
        const bool erhalt = e.Werterhalt;
        if (e.IndexObjektwert.value != 0)
            text = Format(
                "Bei eine%s von %s %% p.a. beträgt der Wert Immobile zum Ende des Jahres %d ca. EUR %s. ",
                erhalt ? "m angenommenen Werterhalt" : "r angenommenen Wertsteigerung",
                CMoney(e.IndexObjektwert).Str(2), w.TB, w.OW.EuroText(true).c_str());
        else
            text = Format("Ohne %s beträgt der Wert Immobile zum Ende des Jahres %d ca. EUR %s. ",
                          erhalt ? "angenommenen Werterhalt" : "angenommene Wertsteigerung", w.TB,
                          w.OW.EuroText(true).c_str());
        if (g > 0.9)
            text += Format(
                "Hinzu kommt der Geldwerte Vorteil durch eigene Nutzung der Immobilie in Höhe von EUR %s. ",
                w.G.EuroText(true).c_str());
        if (x > 0.9 && rs > 0.9)
            text += Format(
                "Die eigene Investition nach Steuern in Höhe von EUR %s und die Restschuld Darlehen in "
                "Höhe von EUR %s stehen dem gegenüber. ",
                Xa.EuroText(true).c_str(), w.RS.EuroText(true).c_str());
        else if (x > 0.9 && rs < 0.9)
            text += Format("Die eigene Investition nach Steuern in Höhe von EUR %s steht dem gegenüber. ",
                           Xa.EuroText(true).c_str());
        else
        {
            // A paid-out surplus raises the profit, since GW subtracts a negative X: OW 200000, RS
            // 120000 and X -10000 with no own use give 90000.
            if (x < -0.9)
                text += Format("Hinzuzurechnen sind ausgezahlte Überschüsse in Höhe von EUR %s. ",
                               Xa.EuroText(true).c_str());
            if (rs > 0.9)
                text += Format("Dem gegenüberund steht die Restschuld Darlehen in Höhe von EUR %s. ",
                               w.RS.EuroText(true).c_str());
        }
        text += Format("Es errechnet sich ein Gewinn in Höhe von EUR %s.\n", w.GW.EuroText(true).c_str());
        w.Absaetze.push_back({"Gewinn", {text}});
    }
    return w;
}

void CWerZahltWas::Pdf()
{
    // Without a property no page is begun and the page counter stays as it is.
    if (!Immobilie)
        return;
    Zeichnen(WerZahltWasBerechnen(*Immobilie));
}

void CWerZahltWas::Zeichnen(const WerZahltWasInhalt& w)
{
    // Expects a document that is already open. Margins, line height and font size are set before
    // any text because nl, the boxes and the picture width rely on them.
    PDFlib& p = *PdfObjekt;
    p.begin_page(Papierbreite, Papierhoehe);
    PrintHintergrundbild(false);
    ++Seitenzaehler;
    Zeilenhoehe = 14;
    LinkerRand = TextX = 50;
    Schriftgroesse = 11;
    RechterRand = 520;

    CChartPie chart;
    chart.Clear();
    for (const CChartValue& v : w.Sektoren)
        chart.AddValue(v, 1);
    const MemBlock bild = chart.DrawToMemory(int(w.Sektoren.size()), int(RechterRand - LinkerRand), 400);
    // An empty picture only leaves the upper part of the page blank; the text below is drawn all
    // the same.
    if (bild.len > 0)
    {
        // The name denotes a file in PDFlib's virtual file system, not one on disk. Without the
        // copy option PDFlib keeps reading the caller's memory, so the chart is released only
        // after delete_pvf, and the image is closed before that.
        p.create_pvf(kBilddatei, bild.data, size_t(bild.len), "");
        const int image = p.load_image("auto", kBilddatei, "");
        if (image >= 0)
        {
            // The box is as wide as the text area, 520 less 50. The clip method cuts a picture
            // that is larger than the box instead of scaling it.
            p.fit_image(image, LinkerRand, 450, "boxsize {470 350} position 50 fitmethod clip");
            p.close_image(image);
        }
        p.delete_pvf(kBilddatei);
        chart.ReleaseChart();
    }

    // A fixed start below the picture box, whose lower edge is at 450, so the text sits at the
    // same height with or without a picture.
    TextY = 430;
    p.setfont(FontFett, 16);
    p.fit_textline("Erläuterungen zur Grafik", LinkerRand, TextY, "position {0 0}");
    nl(2.0f);
    // Writes one wrapped text and moves TextY to its lower end, read back from TiefstesY.
    // Resetting TiefstesY first keeps a lower point from earlier output out of the result.
    auto box = [&](const std::string& text) {
        p.setfont(FontNormal, Schriftgroesse);
        TiefstesY = TextY;
        ShowBoxed(text, LinkerRand, TextY, RechterRand - LinkerRand, "left", "");
        TextY = TiefstesY;
    };
    box(w.Einleitung);
    nl(2.0f);
    for (const WerZahltWasAbsatz& a : w.Absaetze)
    {
        p.setfont(FontFett, Schriftgroesse);
        p.fit_textline(a.Ueberschrift, LinkerRand, TextY, "position {0 0}");
        nl(1.0f);
        for (size_t n = 0; n < a.Texte.size(); ++n)
        {
            // Extra space goes only between the texts of one paragraph, not before the first.
            if (n)
                nl(1.0f);
            box(a.Texte[n]);
        }
        nl(2.0f);
    }
    p.setfont(FontNormal, Schriftgroesse);
    PdfPageFooter();
}
