/*
 * Prints the page stating what the proposal's calculation rests on: buyers and their incomes, the
 * property's data, then texts on rent, benefits, running costs, assumed increases and a closing
 * notice. Pdf() opens the page, sets the layout values, fills the blocks and passes them to a
 * PDFPrintBlock. The text blocks are made of rows, while buyers and property are drawn by
 * functions attached to their blocks, which write straight to the document and move its TextY
 * downwards. ErwerberblockHoehe() repeats the steps of ErwerberblockDrucken() to find the height,
 * so a change to one needs the same change in the other.
 */
#include "immoass/property/Berechnungsgrundlagen.h"

#include "core/Escape.h"
#include "immoass/property/PDFBlock.h"
#include "immoass/property/Immobilie.h"

#include <algorithm>
#include <string>

namespace
{
// PDFlib option that puts the lower left corner of a text at the given point, so the x values here
// are left edges.
const char* const kLinks = "position {0 0}";

// The income years a buyer's block shows around the purchase.
constexpr int kJahreVorKauf = 6;
// Both ends of the window are included: a purchase in 2010 covers 2004 to 2040. Incomes and
// increases outside it are neither printed nor counted in the height.
constexpr int kJahreNachKauf = 30;

// Serves percentages and areas alike, so the caller adds the unit.
std::string zweiStellen(CMoney m)
{
    return m.Str(2, false);
}

// The text goes to a PDF, not to a browser, so HTML marks are turned into plain characters or
// dropped. Only these four are handled; other marks pass through, and line breaks are the caller's
// task.
std::string ohneMarken(std::string text)
{
    text = ReplaceEachOnce(text, "&#x25;", "%");
    text = ReplaceEachOnce(text, "&sup2;", "²");
    text = ReplaceEachOnce(text, "<b>", "");
    return ReplaceEachOnce(text, "</b>", "");
}

// A full-width title printed directly by a block's own print function.
void titel(PDFBlock* block, const char* text)
{
    // This row is printed at once and never added to the block, so the block's own row list does
    // not contain it.
    PDFRow row;
    row.Typ = PDFROW_TITLE_FULLLINE;
    row.Text = text;
    row.Block = block;
    row.Print();
}

// Draws the address on the left and the personal details on the right, both starting at the same
// height. However many details are printed, the method ends four lines below its start, and
// ErwerberblockHoehe() relies on that fixed amount.
void erwerberKopf(CImmoassPDF& d, CErwerber& e)
{
    PDFlib& p = *d.PdfObjekt;
    const float L = d.LinkerRand, s = d.Schriftgroesse;
    const float y0 = d.TextY;
    p.setfont(d.FontFett, s);
    p.fit_textline("Erwerber", L, d.TextY, kLinks);

    std::string adresse = ReplaceEachOnce(e.GetAdresse(), "Herrn", "Herr");
    // Both spellings of the break must become newlines here, because ohneMarken() leaves them
    // alone.
    adresse = ReplaceEachOnce(adresse, "<br>", "\n");
    adresse = ReplaceEachOnce(adresse, "<BR>", "\n");
    p.setfont(d.FontNormal, s);
    d.SetLowestY(d.TextY);
    d.ShowBoxed(ohneMarken(adresse), L + 75, d.TextY, 180, "left", "");

    // Writes label and value on the current line without moving on. The callers advance only after
    // a detail that exists, so a missing one leaves no gap.
    auto angabe = [&](const char* label, const std::string& wert) {
        p.setfont(d.FontFett, s);
        p.fit_textline(label, L + 240, d.TextY, kLinks);
        p.setfont(d.FontNormal, s);
        p.fit_textline(wert, L + 350, d.TextY, kLinks);
    };
    const CDatum& geboren = e.Person.Geburtsdatum;
    if (!geboren.IsUnset())
    {
        std::string text = Format("%02d.%02d.%04d", geboren.day, geboren.month, geboren.year);
        angabe("Geburtsdatum", text);
        d.nl(0.8f);
    }
    if (const std::string stand = e.GetFamilienstand(0, 0); !stand.empty())
    {
        angabe("Familienstand", stand);
        d.nl(0.8f);
    }
    if (const std::string gueter = e.GetGueterstand(); !gueter.empty())
    {
        angabe("Güterstand", gueter);
        d.nl(0.8f);
    }
    if (e.Steuerdaten.Kinder.value > 0)
    {
        CMoney kinder = e.Steuerdaten.Kinder;
        angabe("unterhaltspfl. Kinder", kinder.Short());
    }
    // Back to the start before moving down, which cancels the steps taken by the details.
    d.TextY = y0;
    d.nl(4.0f);
}

// Goes through the years twice: first a row for each year with an entered income, then a sentence
// in smaller type for each year with an income increase. Years without an entry are skipped, so
// the rows need not be consecutive.
void einkommenstabelle(CImmoassPDF& d, CErwerber& e, int von, int bis)
{
    PDFlib& p = *d.PdfObjekt;
    const float L = d.LinkerRand, s = d.Schriftgroesse;
    p.setfont(d.FontFett, s);
    p.fit_textline("ab Jahr", L, d.TextY, kLinks);
    p.fit_textline("zu verst. Einkommen", L + 75, d.TextY, kLinks);
    p.fit_textline("Besteuerung", L + 240, d.TextY, kLinks);
    p.fit_textline("Kirchensteuer", L + 350, d.TextY, kLinks);
    p.setfont(d.FontNormal, s);
    p.setlinewidth(d.SchmaleTitellinien ? 0.5f : 1.0f);
    p.moveto(L, d.TextY - 3);
    p.lineto(d.RechterRand, d.TextY - 3);
    p.stroke();
    const CSteuerdaten& st = e.Steuerdaten;
    for (int jahr = von; jahr <= bis; ++jahr)
    {
        if (!st.IstEingegebenesEinkommensjahr(jahr))
            continue;
        d.nl(1.0f);
        const CEinkommen ek = st.GetEinkommen(jahr);
        CMoney betrag = ek.Einkommen;
        p.fit_textline(std::to_string(jahr), L, d.TextY, kLinks);
        p.fit_textline(std::string(betrag.Str(0, false)) + " EUR", L + 75, d.TextY, kLinks);
        p.fit_textline(ek.GetSteuertabelleHTML(), L + 240, d.TextY, kLinks);
        std::string kirche = ReplaceEachOnce(ek.GetKichensteuersatzHTML(), "&#x25;", "%");
        kirche = ReplaceEachOnce(kirche, "&sup2;", "²");
        p.fit_textline(ReplaceEachOnce(kirche, "Keine", "keine"), L + 350, d.TextY, kLinks);
    }
    p.setfont(d.FontNormal, s - 2);
    // Taken even when no increase follows; the height function adds this line unconditionally as
    // well.
    d.nl(1.0f);
    for (int jahr = von; jahr <= bis; ++jahr)
    {
        const CMoney steigerung = st.GetEinkommensindexierung(jahr);
        if (steigerung.value == 0)
            continue;
        std::string satz;
        satz =
            Format("Ab %d wird von einer jährlichen Steigerung des Einkommens in Höhe von %s %% ausgegangen.",
                   jahr, zweiStellen(steigerung).c_str());
        p.fit_textline(satz, L, d.TextY, kLinks);
        // One point more than the small font's size: with size 10 the sentences are set in 8 and
        // stand 9 apart. ErwerberblockHoehe() adds the same s - 1.
        d.TextY -= s - 1;
    }
}

// The buyers in the record's order; a record without buyers has none to read.
template <class F> void jederErwerber(CImmobilie& i, F f)
{
    // Drawing and measuring both use this loop, so they see the same buyers. Null entries are
    // skipped.
    for (int n = 0; n < i.GetErwerberAnzahl(); ++n)
        if (CErwerber* e = i.GetErwerber(n))
            f(*e);
}
} // namespace

// A buyer with a Steuerprogression other than 0 gets two sentences naming that average rate, and
// any incomes entered for him are not printed. Otherwise his income table follows.
void ErwerberblockDrucken(PDFBlock* block)
{
    CImmoassPDF& d = *block->Dokument;
    CImmobilie& i = *d.Immobilie;
    PDFlib& p = *d.PdfObjekt;
    const float L = d.LinkerRand, s = d.Schriftgroesse;
    const int von = i.Kauf.year - kJahreVorKauf, bis = i.Kauf.year + kJahreNachKauf;
    d.nl(1.0f);
    titel(block, "Persönliche Angaben");
    d.nl(1.0f);
    jederErwerber(i, [&](CErwerber& e) {
        erwerberKopf(d, e);
        const CMoney satz = e.Steuerdaten.Steuerprogression;
        if (satz.value != 0)
        {
            std::string text = Format("Konkrete Angaben zum Einkommen von %s liegen nicht vor.",
                                      e.Person.GetName(0).c_str());
            p.fit_textline(text, L, d.TextY, kLinks);
            d.nl(1.0f);
            text = Format("Es wird von einem Durchschnittssteuersatz in Höhe von %s %% ausgegangen.",
                          zweiStellen(satz).c_str());
            p.fit_textline(text, L, d.TextY, kLinks);
            d.nl(2.0f);
            // Leaves only the lambda; the loop goes on with the next buyer.
            return;
        }
        einkommenstabelle(d, e, von, bis);
        // The table returns with the small font still set.
        p.setfont(d.FontNormal, s);
        d.nl(2.0f);
    });
}

// The six lines per buyer are the four of the head and the two after his figures. With line height
// 16 and font size 10, three entered incomes and one increase give 96 + 48 + 16 + 9 = 169 points;
// a buyer with an average rate gives 96 + 32 = 128.
float ErwerberblockHoehe(PDFBlock* block)
{
    CImmoassPDF& d = *block->Dokument;
    CImmobilie& i = *d.Immobilie;
    const float h = d.Zeilenhoehe, s = d.Schriftgroesse;
    const int von = i.Kauf.year - kJahreVorKauf, bis = i.Kauf.year + kJahreNachKauf;
    float H = 0;
    jederErwerber(i, [&](CErwerber& e) {
        H += 6 * h;
        if (e.Steuerdaten.Steuerprogression.value != 0)
        {
            H += 2 * h;
            return;
        }
        for (int jahr = von; jahr <= bis; ++jahr)
            if (e.Steuerdaten.IstEingegebenesEinkommensjahr(jahr))
                H += h;
        H += h;
        for (int jahr = von; jahr <= bis; ++jahr)
            if (e.Steuerdaten.GetEinkommensindexierung(jahr).value != 0)
                H += s - 1;
    });
    return H;
}

// Writes labels at the left margin and values 220 points further right. Optional details move
// TextY only when present, so the height really used depends on the record.
void ObjektblockDrucken(PDFBlock* block)
{
    CImmoassPDF& d = *block->Dokument;
    CImmobilie& i = *d.Immobilie;
    PDFlib& p = *d.PdfObjekt;
    const float L = d.LinkerRand, s = d.Schriftgroesse, V = L + 220;
    auto zeile = [&](const std::string& label, const std::string& wert) {
        p.setfont(d.FontFett, s);
        p.fit_textline(label, L, d.TextY, kLinks);
        p.setfont(d.FontNormal, s);
        p.fit_textline(wert, V, d.TextY, kLinks);
    };

    titel(block, "Immobiliendaten");
    d.nl(1.0f);
    p.setfont(d.FontFett, s);
    p.fit_textline("Objekt", L, d.TextY, kLinks);
    p.setfont(d.FontNormal, s);
    if (!i.Bezeichnung.empty())
    {
        std::string name = i.Bezeichnung;
        if (!i.Einheit.empty())
            name += ", " + i.Einheit;
        // The name may wrap in its box. Resetting the lowest y first and reading it back
        // afterwards lets the next line start below the last one written.
        d.SetLowestY(d.TextY);
        d.ShowBoxed(name, V, d.TextY, d.RechterRand - V, "left", "");
        d.TextY = d.GetLowestY();
    }
    else if (!i.Einheit.empty())
        p.fit_textline(i.Einheit, V, d.TextY, kLinks);
    if (!i.Zusatztext.empty())
    {
        p.setfont(d.FontNormal, s - 2);
        d.TextY -= s - 2;
        p.fit_textline(i.Zusatztext, V, d.TextY, kLinks);
        p.setfont(d.FontNormal, s);
    }
    if (!i.Strasse.empty())
    {
        d.TextY -= s;
        p.fit_textline(i.Strasse, V, d.TextY, kLinks);
    }
    std::string ort = i.Plz + " " + i.Ort;
    if (!ort.empty())
    {
        // Without a postcode the text starts with the joining blank, which is cut off here; with
        // neither part, the whole string is erased.
        ort.erase(0,
                  ort.find_first_not_of(' ') == std::string::npos ? ort.size() : ort.find_first_not_of(' '));
        d.TextY -= 2 * s;
        p.fit_textline(ort, V, d.TextY, kLinks);
    }

    d.nl(1.5f);
    std::string label = i.WohnflaecheTxt();
    if (i.Zimmer.value != 0)
    {
        CMoney zimmer = i.Zimmer;
        label = std::string(zimmer.Short()) + " Zimmer, " + label;
    }
    std::string flaeche = zweiStellen(i.Wohnflaeche) + " m²";
    if (i.FlaecheSelbstgenutzt.value != 0)
        flaeche += ", davon selbstgenutzt " + zweiStellen(i.FlaecheSelbstgenutzt) + " m²";
    zeile(label, flaeche);
    if (i.Grundflaeche.value != 0)
    {
        d.nl(1.0f);
        zeile("Grundfläche", zweiStellen(i.Grundflaeche) + " m²");
    }

    const CDatum beginn = i.GetBeginnKaufpreisratenzahlung();
    // If payment starts on the purchase date, the notary date is labelled as the purchase and the
    // purchase date as the start of payment. Otherwise the notary date, purchase and start of
    // payment each get their own row. The notary row is left out when its date is unset.
    const bool abKauf = beginn == i.Kauf;
    if (!i.Notar.IsUnset())
    {
        d.nl(1.0f);
        zeile(abKauf ? "Kauf" : "Notartermin", i.Notar.StandardText());
    }
    if (abKauf)
    {
        d.nl(1.0f);
        zeile("Beginn der Kaufpreis(raten)zahlung", i.Kauf.StandardText());
    }
    else
    {
        d.nl(1.0f);
        zeile("Kauf", i.Kauf.StandardText());
        d.nl(1.0f);
        zeile("Beginn der Kaufpreis(raten)zahlung", beginn.StandardText());
    }
    d.nl(1.0f);
    zeile(i.FertigstellungsbezeichnungText.empty() ? "Fertigstellung" : i.FertigstellungsbezeichnungText,
          i.Fertigstellung.StandardText());
    d.nl(1.0f);
    // For an owner-occupier the fixed word wins, even if the record has its own text for this
    // date.
    const std::string bezug =
        i.Selbstnutzer() ? "Bezug"
                         : (i.BezugsbezeichnungText.empty() ? "Bezug / Vermietung" : i.BezugsbezeichnungText);
    zeile(bezug, i.Bezug.StandardText());
}

// Needs Immobilie to be set, as it is dereferenced at once. The page is begun and counted here
// directly.
void CBerechnungsgrundlagen::Pdf()
{
    CImmobilie& i = *Immobilie;
    PdfObjekt->begin_page(Papierbreite, Papierhoehe);
    PrintHintergrundbild(false);
    // These values have to stand before the blocks are filled: the small font size and the
    // property block's fixed height are derived from them.
    RechterRand = 520;
    Schriftgroesse = 10;
    Zeilenhoehe = 16;
    ++Seitenzaehler;
    TextY = 745;
    PdfObjekt->setfont(FontFett, Schriftgroesse + 4);
    // Hides the function titel() for the rest of this method.
    std::string titel =
        Format("Grundlagen der Berechnung zum Finanzierungsvorschlag %s", i.Finanzierung.c_str());
    PdfObjekt->fit_textline(titel, LinkerRand, 745, kLinks);
    PdfObjekt->setfont(FontNormal, Schriftgroesse);

    const float klein = Schriftgroesse - 2;
    PDFBlock erwerber(this), objekt(this), mieten(this), vorteil(this), kosten(this), steigerung(this),
        hinweis(this);
    // The functions receive only the block and reach document and property through it. The buyers'
    // height is computed on request since it varies with the entries; the property block gets a
    // fixed 10 lines, 160 points at line height 16.
    erwerber.DruckFunktion = ErwerberblockDrucken;
    erwerber.HoehenFunktion = ErwerberblockHoehe;
    objekt.DruckFunktion = ObjektblockDrucken;
    objekt.Hoehe = 10 * Zeilenhoehe;

    if (i.AnteilVermietet().value != 0)
    {
        const std::string pool = i.MietpoolText();
        mieten.AddTitle(std::string("Monatliche Mieteinnahmen") + (pool.empty() ? "" : " / " + pool),
                        PDFROW_TITLE_FULLLINE);
        mieten.AddRow(i.MietenListe(), false, klein, "left");
        if (!i.Miettext.empty())
            mieten.AddRow(i.Miettext, false, klein, "left");
        mieten.AddBlankRow(1.0f);
    }
    // As with the running costs below, the text is fetched first, so no title is printed with
    // nothing beneath it.
    if (const std::string t = i.GeldwerterVorteilListe(); !t.empty())
    {
        vorteil.AddTitle("Geldwerter Vorteil durch eigene Nutzung der Immobilie", PDFROW_TITLE_FULLLINE);
        vorteil.AddRow(t, false, klein, "left");
        vorteil.AddBlankRow(1.0f);
    }
    if (const std::string t = i.VerwaltungTextAufgeteilt() + i.InstandhaltungsText(); !t.empty())
    {
        kosten.AddTitle("Verwalter und sonstige laufende Gebühren", PDFROW_TITLE_FULLLINE);
        kosten.AddRow(t, false, klein, "left");
        kosten.AddBlankRow(1.0f);
    }
    const bool kostenIndex = i.IndexKosten.value != 0, wertIndex = i.IndexObjektwert.value != 0;
    if (kostenIndex || wertIndex)
    {
        const std::string wert =
            i.Wertsteigerungsbezeichnung.empty() ? "Wertsteigerung" : i.Wertsteigerungsbezeichnung;
        // The slash appears only when both increases are set; one alone gives just its own word.
        steigerung.AddTitle(std::string("<b>") + (kostenIndex ? "Kostensteigerung" : "") +
                                (kostenIndex && wertIndex ? " / " : "") + (wertIndex ? wert : ""),
                            PDFROW_TITLE_FULLLINE);
        std::string t;
        if (kostenIndex)
        {
            // The later of the two years counts: an index from 2012 with completion in 2014 is
            // announced from 2014.
            t = Format(
                "Die angenommene Kostensteigerung der Bewirtschaftung der Immobilie beträgt ab dem Jahr %d "
                "jährlich %s %%.<BR>",
                std::max(i.IndexKostenAbJahr, i.Fertigstellung.year), zweiStellen(i.IndexKosten).c_str());
        }
        if (wertIndex)
        {
            // Only the exact designation "Werterhalt" switches the wording and allows the
            // inflation remark. The value increase is stated from the year after completion, 2015
            // for completion in 2014, whereas costs can start in the completion year itself.
            const bool erhalt = wert == "Werterhalt";
            t += Format("%s der Immobilie wird %sab dem Jahr %d mit jährlich %s %% angenommen.",
                        erhalt ? "Der Werterhalt" : "Die Wertsteigerung",
                        erhalt && i.TextInflationsbedingt ? "aufgrund der Inflation " : "",
                        i.Fertigstellung.year + 1, zweiStellen(i.IndexObjektwert).c_str());
        }
        steigerung.AddRow(t, false, klein, "left");
        steigerung.AddBlankRow(1.0f);
    }
    hinweis.AddRow("Hinweis:", true, klein, "left");
    hinweis.AddRow(
        "Die nachfolgende unverbindliche Beispielrechnung ist auf Ihre individuelle Situation und "
        "persönlichen Daten abgestimmt;<BR>es werden die zur Zeit gültigen Einkommensteuertabellen "
        "zugrundegelegt. Alle Zahlen sind kaufmännisch auf volle EUR gerundet.",
        false, klein, "left");

    PDFPrintBlock seite;
    // Sets the sequence of the blocks on the page. Those left empty above are passed along too.
    for (PDFBlock* b : {&erwerber, &objekt, &mieten, &vorteil, &kosten, &steigerung, &hinweis})
        seite.AddBlock(*b, PDFBLOCK_CENTER);
    seite.Print();
    PdfPageFooter();
}
