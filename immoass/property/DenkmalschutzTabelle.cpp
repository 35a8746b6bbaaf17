/*
 * Draws a property's yearly figures as a table on landscape pages, with a note and two summaries
 * below it, and can run the same layout without output to count the pages. Pdf settles the years
 * and columns, prints rows and totals and then decides whether the text below still fits. While
 * m_Messen is set, the drawing helpers only move the positions, so a step that changes TextY must
 * run in both modes or the count differs from the print. Both runs share the document's
 * GesamtTilgungen, where the count leaves repayments and summary figures for the print.
 */
#include "immoass/property/DenkmalschutzTabelle.h"

#include "core/Escape.h"
#include "core/Global.h"
#include "immoass/property/Geldtext.h"
#include "immoass/property/ImmoTabelle.h"
#include "immoass/property/ImmoTeile.h"
#include "immoass/property/Immobilie.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <optional>

namespace
{
// Red sits in the lowest byte, then green, then blue: 255 is pure red, 65280 pure green.
void setzeFarbe(PDFlib& p, const char* art, unsigned long farbe)
{
    p.setcolor(art, "rgb", float(farbe & 0xFF) / 255.0f, float((farbe >> 8) & 0xFF) / 255.0f,
               float((farbe >> 16) & 0xFF) / 255.0f, 0);
}
} // namespace

void CDenkmalschutzTabelle::SetFillColor(std::string spalte)
{
    // Colour 0 counts as no colour, so the grey fills the box instead.
    const unsigned long farbe = GesamtTabFarbe(spalte);
    if (farbe)
        setzeFarbe(*PdfObjekt, "fill", farbe);
    else
        PdfObjekt->setcolor("fill", "rgb", kGrau[0] / 255.0f, kGrau[1] / 255.0f, kGrau[2] / 255.0f, 0);
}

void CDenkmalschutzTabelle::PrintWert(const std::string& text, const std::string& spalte)
{
    // A single cell from outside the row loop: it looks up its own colour, and passing false for
    // schwarz makes zelle set black again afterwards. The text is parsed as a year only in the
    // year column.
    const bool jahr = spalte == kJahr;
    zelle(text, {GesamtTabFarbe(spalte), jahr, spalte == kLfdErgebnis}, jahr ? std::atoi(text.c_str()) : 0, false);
}

void CDenkmalschutzTabelle::zelle(const std::string& text, const Spaltenart& art, int jahr, bool schwarz)
{
    PDFlib& p = *PdfObjekt;
    if (art.farbe)
        setzeFarbe(p, "fillstroke", art.farbe);
    if (!art.jahr)
    {
        p.fit_textline(text, TextX - 10, TextY, kTextRechts);
        // The result column supplies the x and the row of the third year the y of the point where
        // the arrow in Zusammenfassungen starts. For a purchase in 2020 that is the row of 2022.
        if (art.ergebnis)
            ErgebnisMarkeX = TextX;
    }
    else
    {
        p.fit_textline(text, TextX, TextY, kTextLinks);
        const CImmobilie* i = Immobilie ? Immobilie : (Dokument ? Dokument->Immobilie : nullptr);
        if (i && jahr == i->Kauf.year + 2)
            ErgebnisMarkeY = TextY;
    }
    // A cell in black needs no colour set back when black was set before it.
    if (art.farbe || !schwarz)
        p.setcolor("fillstroke", "rgb", 0, 0, 0, 0);
}

void GesamtTabFarbenEintragen(CImmoassPDF& dokument)
{
    // The label completes the name of the setting, the second entry is the column name that
    // colours are looked up by, so it must match the spelling used in Pdf. The three AfA columns
    // share one setting.
    static const struct
    {
        const char* label;
        const char* spalte;
    } spalten[] = {
        {"Ausgaben", "Ausgaben"},
        {"Einnahmen", "Einnahmen"},
        {"Jahr", "Jahr"},
        {"Einkommen", "Einkommen"},
        {"Steuerlast", "Steuerlast"},
        {"Zinsen", "Zinsen"},
        {"Tilgungsbeiträge", "Tilgung"},
        {"Verwaltung", "Verwaltung"},
        {"Instandhaltung", "Instandhaltung"},
        {"AfA", "AfA Altbau"},
        {"AfA", "AfA Neubau"},
        {"AfA", "AfA Denkmalschutz"},
        {"Steuerl. Verlust", "Steuerlicher Verlust"},
        {"Steuererspar.", "Steuerersparnis"},
        {"Mietein.", "Mieteinnahmen"},
        {"Lfd. Ergebnis", "Lfd. Ergebnis der Immobilie"},
        {"Depotwert", "Depotwert"},
    };
    CGlobal firma(0);
    for (const auto& s : spalten)
        dokument.AddGesamtTabFarbSpalte(s.spalte, static_cast<unsigned int>(firma.GetZahl(
                                                      std::string("IMMOASS Gesamttab Farbe ") + s.label, 0)));
}

namespace
{
using geldtext::Betrag;
using geldtext::Kurz;

const std::string& kLinks = kTextLinks;
const std::string& kRechts = kTextRechts;
const char* const kFarbeText = "IMMOASS Gesamttab Farbe Text unter der Darlehensauflistung";
constexpr float kBreite = 842, kHoehe = 595;

// Null when neither the page nor its document has a property. Pdf tests for that; the page head
// and the summaries dereference the result and rely on it.
CImmobilie* immobilieVon(CImmoassPDF& seite)
{
    return seite.Immobilie ? seite.Immobilie : (seite.Dokument ? seite.Dokument->Immobilie : nullptr);
}

// The letting result and the tax saving of a row's year, worked out once for the columns that
// show them or build on them, and its repayment, which the table sums before its first row.
class Jahreswerte
{
  public:
    Jahreswerte(CImmobilie& i, int jahr, std::optional<double> tilgung = std::nullopt)
        : m_i(i), m_Jahr(jahr), m_Tilgung(tilgung)
    {
    }
    double Tilgung()
    {
        if (!m_Tilgung)
            m_Tilgung = m_i.sumTilgung(m_Jahr).value + m_i.sumBeitrag(m_Jahr).value;
        return *m_Tilgung;
    }
    CMoney VerlustausVuV()
    {
        if (!m_Vuv)
            m_Vuv = m_i.VerlustausVuV(m_Jahr);
        return *m_Vuv;
    }
    CMoney Steuerersparnis()
    {
        // The saving is worked out from the same letting result that the loss column shows, so
        // both columns of a row cost only one calculation of it.
        if (!m_Ersparnis)
            m_Ersparnis = m_i.SteuerersparnisAusVuV(m_Jahr, VerlustausVuV());
        return *m_Ersparnis;
    }

  private:
    CImmobilie& m_i;
    int m_Jahr;
    std::optional<double> m_Tilgung;
    std::optional<CMoney> m_Vuv, m_Ersparnis;
};

// Gives a column's amount for one year by its name. Names without a branch here, such as
// "Einkommen" or "Verwaltung", go to CImmoTabelle::Spaltenwert, and one it doesn't know either
// counts as 0.
double wertImJahr(CImmobilie& i, const std::string& n, int Y, int denkmalJahre, Jahreswerte& jahr)
{
    if (n == "Zinsen")
    {
        double w = i.sumZinsen(Y).value + i.ErbpachtZinsen(Y).value;
        // Commitment and construction-period interest enter the column only when the record
        // doesn't mark them as financed.
        if (!i.BereitstFinanzieren)
            w += i.sumBereitstellungsZinsen(Y).value;
        if (!i.BauzeitzinsenFinanzieren)
            w += i.BauzeitZinsen(Y).value;
        return w;
    }
    if (n == "Tilgung")
        return jahr.Tilgung();
    if (n == "AfA Altbau")
    {
        double w = i.afaAltbau(Y).value;
        // With monument years the table has no column "AfA Neubau", since Pdf puts "AfA
        // Denkmalschutz" in its place. The new building's depreciation is therefore added here,
        // and titel names it in the heading.
        if (denkmalJahre && immoteile::NeubauKaufpreis(i).value != 0)
            w += i.afaNeubau7b(Y).value + i.afaNeubau(Y).value;
        if (i.GetKueche().value != 0)
            w += i.afaKueche(Y).value;
        if (i.GetMoebel().value != 0)
            w += i.afaMoebel(Y).value;
        if (i.KpErhaltungsaufwand.value != 0)
            w += i.afaErhaltungsaufwand(Y).value;
        if (i.Sanierung.value != 0)
            w += i.afaSani(Y).value;
        return w;
    }
    if (n == "AfA Neubau")
        return i.afaNeubau7b(Y).value + i.afaNeubau(Y).value;
    if (n == "AfA Denkmalschutz")
    {
        const double w = i.afaDenkmal(Y).value * i.AnteilVermietet().value + i.afaDenkmalSelbstnutzer(Y).value;
        // Amounts of less than one cent either way, such as 0.004, become exactly 0.
        return std::fabs(w) < 0.01 ? 0 : w;
    }
    if (n == "Steuerlicher Verlust")
        return i.sumVerlustvortrag(Y).value + jahr.VerlustausVuV().value;
    if (n == "Steuerersparnis")
        return jahr.Steuerersparnis().value;
    // The record returns an expense, the column shows a result, so the sign is turned: an expense
    // of -500 appears as 500.
    if (n == CDenkmalschutzTabelle::kLfdErgebnis)
        return -i.AufwandVorInvestmentfondsMitErsparnis(Y, jahr.Steuerersparnis()).value;
    if (n == "Depotwert")
    {
        double w = i.sumBSVGuthaben(Y).value;
        // The fund's balance counts only from its first to its last year, and only when it has an
        // entry for the year.
        if (Y >= i.Investmentfonds.Beginn.year && Y <= i.Investmentfonds.Ende.year)
            if (const CIFJahr* j = i.Investmentfonds.GetJahr(Y))
                w += j->Stand.value;
        return w;
    }
    CMoney wert;
    return CImmoTabelle::Spaltenwert(i, n, Y, wert) ? wert.value : 0.0;
}

std::string titel(CImmobilie& i, const std::string& n, int denkmalJahre)
{
    if (n == "Zinsen")
        return i.Erbpachtzinsen.value != 0 ? "Zinsen inkl. Erbpachtzinsen" : n;
    // The blank after the hyphen gives the narrow column a place to break the word.
    if (n == "Tilgung")
        return "Tilgungs- beiträge";
    if (n == "Verwaltung")
        return i.Mietschutzpolice ? "Verwaltung und Mietschutzpolice" : n;
    if (n == "AfA Altbau")
    {
        std::vector<std::string> teile;
        if (immoteile::AltbauKaufpreis(i).value != 0)
            teile.push_back("Altbau");
        if (denkmalJahre && immoteile::NeubauKaufpreis(i).value != 0)
            teile.push_back("Neubau");
        if (i.GetKueche().value != 0)
            teile.push_back(i.KuecheBezeichnung);
        if (i.GetMoebel().value != 0)
            teile.push_back(i.MoebelBezeichnung);
        if (i.KpErhaltungsaufwand.value != 0 && !i.Selbstnutzer())
            teile.push_back("Erhaltungsaufwand");
        if (i.Sanierung.value != 0)
            teile.push_back("Sanierung");
        // The heading lists only the parts the record has: an old building with renovation reads
        // "AfA Altbau / Sanierung". With no part at all the heading stays empty.
        if (teile.empty())
            return "";
        std::string t = "AfA ";
        for (size_t k = 0; k < teile.size(); ++k)
            t += (k ? " / " : "") + teile[k];
        return t;
    }
    if (n == "AfA Denkmalschutz")
        return i.Foerdergebiet ? "AfA §7h EStG Sanierungsgebiet" : "AfA §7i EStG Denkmalschutz";
    if (n == "Depotwert")
    {
        std::string t;
        // Pdf adds this column under the same two conditions, so at least one of them supplies a
        // heading.
        if (i.Investmentfonds.EsLiegenEinzahlungenVor())
            t = "Depotwert " + (i.IF_Bezeichnung.empty() ? std::string() : " " + i.IF_Bezeichnung + " ");
        if (i.sumBSVGuthaben(0).value != 0)
            t += "BSV-Guthaben";
        return t;
    }
    return n;
}
} // namespace

void CDenkmalschutzTabelle::text(const std::string& t, float x, float y, const std::string& position)
{
    // TiefstesY falls even when nothing is drawn, because zusammenfassungenHoehe gets the height
    // of the text from it.
    if (!m_Messen)
        PdfObjekt->fit_textline(t, x, y, position);
    TiefstesY = std::min(TiefstesY, y);
}

void CDenkmalschutzTabelle::linie(float x1, float y1, float x2, float y2, float breite)
{
    if (m_Messen)
        return;
    PdfObjekt->setlinewidth(breite);
    PdfObjekt->moveto(x1, y1);
    PdfObjekt->lineto(x2, y2);
    PdfObjekt->stroke();
}

void CDenkmalschutzTabelle::kasten(const std::string& t, float x, float y, float w, const char* modus)
{
    // With "blind" the text is broken into lines but not drawn, so measuring meets the same line
    // ends as printing.
    ShowBoxed(t, x, y, w, modus, m_Messen ? "blind" : "");
}

void CDenkmalschutzTabelle::neueSeite(bool kopf)
{
    // Counted in both modes: Seiten returns the number, and the print compares it with
    // m_MarkeSeite to learn whether the arrow's row is on the current page.
    ++m_Seiten;
    if (kopf)
    {
        PdfPageHeader();
        return;
    }
    // The text under a table that filled its page: a plain landscape page.
    if (!m_Messen)
    {
        SeiteWeiter();
        PdfObjekt->begin_page(kBreite, kHoehe);
    }
    TextY = kHoehe - 45;
}

void CDenkmalschutzTabelle::spaltenLinien()
{
    // Draws the column lines of the page being finished, from the head down to just below the
    // current row. It uses that page's KopfY and TextY, so it has to run before the next page is
    // begun.
    float x = LinkerRand + 20;
    for (size_t s = 0; s < Spalten.size(); ++s)
    {
        linie(x, KopfY, x, TextY - 3, 0.5f);
        x += Spaltenbreite;
    }
}

void CDenkmalschutzTabelle::PdfPageHeader()
{
    CImmobilie& i = *immobilieVon(*this);
    PDFlib& p = *PdfObjekt;
    if (!m_Messen)
    {
        SeiteWeiter();
        p.begin_page(kBreite, kHoehe);
    }
    // The table is centred by its width: twelve columns give 20 + 12 * 60 = 740, so the margins
    // lie at 51 and 791.
    LinkerRand = (kBreite - Tabellenbreite) / 2;
    RechterRand = LinkerRand + Tabellenbreite;
    TextX = LinkerRand;
    // The head starts 20 higher when the layout's text and the yield summary can both follow,
    // which leaves them more room below the table.
    const bool hoch = !TextGesamttabelle.empty() && i.Denkmal.value >= 1 && !i.DenkmalschutztabelleOhneErtragsbetrachtung;
    TextY = kHoehe - (hoch ? 25 : 45);
    const int t = TilgungSpalte ? 1 : 0;
    const float w = Spaltenbreite, fs = Schriftgroesse, L = LinkerRand;
    // The formula stands under the number of the column "Steuerlicher Verlust" and names the
    // columns it is made of. With repayments these are interest 3, administration 5, and
    // depreciation 7 and 8, less rent 11; without them every number from 4 on is one lower. A
    // change to the column order in Pdf has to be followed here.
    const size_t formelSpalte = TilgungSpalte ? 9 : 8;
    const char* formel = TilgungSpalte ? "(3 + 5 + 7 + 8 ./. 11)" : "(3 + 4 + 6 + 7 ./. 10)";

    if (!m_Messen)
        p.setlinewidth(0.5f);
    p.setfont(FontFett, fs);
    auto gruppe = [&](const char* name, float von, float bis) {
        if (!m_Messen)
        {
            SetFillColor(name);
            p.moveto(von, TextY + fs + 2);
            p.lineto(bis, TextY + fs + 2);
            p.lineto(bis, TextY - 4);
            p.lineto(von, TextY - 4);
            p.closepath();
            p.fill_stroke();
            // The box is filled in the group's colour, so the fill goes back to black before its
            // name is written.
            p.setcolor("fill", "rgb", 0, 0, 0, 0);
        }
        kasten(name, von, TextY, bis - von, "center");
    };
    // The frame spans columns 3 to 6 with repayments and 3 to 5 without: interest, repayment if
    // shown, administration and maintenance. "Einnahmen" covers tax saving and rent, columns 10
    // and 11 or 9 and 10.
    gruppe("Ausgaben", L + 20 + 2 * w, L + 20 + float(5 + t) * w);
    gruppe("Einnahmen", L + 20 + float(8 + t) * w, L + 20 + float(10 + t) * w);
    nl(1);
    TextY += 4;
    // The column lines start here, above the column numbers and below the group boxes.
    KopfY = TextY + fs;
    float x = L + 20;
    for (size_t s = 1; s <= Spalten.size(); ++s)
    {
        kasten(std::to_string(s), x + 2.5f, TextY, w - 5, "center");
        if (s == formelSpalte)
        {
            p.setfont(FontNormal, fs - 1);
            kasten(formel, x + 2.5f, TextY - fs, w - 5, "center");
            p.setfont(FontFett, fs);
        }
        x += w;
    }
    nl(1);
    // Headings wrap to different heights. The lowest end of them all, collected in TiefstesY,
    // decides where the line under the head goes.
    TiefstesY = TextY;
    kasten(kJahr, L, TextY, w, "left");
    x = L + 20;
    const int denkmalJahre = i.GetDenkmalschutzJahre();
    for (const std::string& s : Spalten)
    {
        kasten(titel(i, s, denkmalJahre), x + 2.5f, TextY, w - 5, "center");
        x += w;
    }
    TextY = TiefstesY;
    linie(LinkerRand, TextY - 3, RechterRand, TextY - 3, 0.5f);
    p.setfont(FontNormal, fs + 1);
}

// Runs Zusammenfassungen without output to learn its height, then restores every position it
// moved. The old m_Messen is put back rather than cleared, because this also runs during a page
// count.
float CDenkmalschutzTabelle::zusammenfassungenHoehe()
{
    const bool messen = m_Messen;
    const float y = TextY, tief = TiefstesY, x = ErgebnisMarkeX, my = ErgebnisMarkeY;
    m_Messen = true;
    TiefstesY = TextY;
    Zusammenfassungen();
    // The second summary may end higher than the first, so TextY alone isn't the lower edge. With
    // a start at 300 and a lowest text at 120 the height is 180.
    const float unten = std::min(TiefstesY, TextY);
    m_Messen = messen;
    TextY = y;
    TiefstesY = tief;
    ErgebnisMarkeX = x;
    ErgebnisMarkeY = my;
    return y - unten;
}

int CDenkmalschutzTabelle::Seiten()
{
    // m_Messen suppresses the output; m_Zaehlen marks a true count. The print also measures for a
    // moment, and zahlen must not take that for a count.
    m_Messen = m_Zaehlen = true;
    Pdf();
    m_Messen = m_Zaehlen = false;
    return m_Seiten;
}

void CDenkmalschutzTabelle::Pdf()
{
    CImmobilie* immo = immobilieVon(*this);
    if (!immo)
        return;
    Immobilie = immo;
    CImmobilie& i = *immo;
    PDFlib& p = *PdfObjekt;
    // Marks, page number and figures belong to one run. Resetting them lets the same object print
    // again from the record as it is then.
    ErgebnisMarkeX = 0;
    ErgebnisMarkeY = 0;
    m_MarkeSeite = 0;
    m_Seiten = 0;
    m_Zahlen.reset();

    const int F = i.Kauf.year;
    const int denkmalJahre = i.GetDenkmalschutzJahre();
    int L = i.TabellenBis;
    m_Jahre = L - F + 1;
    if (denkmalJahre)
    {
        // With monument years the table ends with the last of them, and m_Jahre counts those
        // years, not the rows. Bought in 2020, completed in 2021 and 12 years: the rows run from
        // 2020 to 2032, but m_Jahre is 12.
        L = i.Fertigstellung.year + denkmalJahre - 1;
        m_Jahre = denkmalJahre;
    }
    m_ErsterJahr = F;
    m_LetzterJahr = L;
    SparkontoRechnen();

    // Counting and printing in one run of the document see the same record: the count's
    // repayments serve the print.
    std::vector<double> eigeneTilgungen;
    std::vector<double>* tilgungen = &eigeneTilgungen;
    if (Dokument)
    {
        CImmoassPDF::Jahrestilgungen& t = Dokument->GesamtTilgungen;
        // The stored repayments fit only the same PDF object, first year and number of years.
        // Otherwise the whole entry is replaced, which also drops the summary figures stored with
        // it.
        if (t.kit != PdfObjekt || t.erstesJahr != F || t.werte.size() != size_t(std::max(0, L - F + 1)))
            t = {PdfObjekt, F, {}, nullptr};
        tilgungen = &t.werte;
    }
    // All repayments are needed before the first page, because their sum decides whether the
    // column exists, and with it the table's width and the numbering in the head.
    if (tilgungen->empty())
        for (int Y = F; Y <= L; ++Y)
            tilgungen->push_back(Jahreswerte(i, Y).Tilgung());
    double tilgung = 0;
    for (double t : *tilgungen)
        tilgung += t;
    TilgungSpalte = tilgung != 0;
    Spalten = {"Einkommen", "Steuerlast", "Zinsen"};
    if (TilgungSpalte)
        Spalten.push_back("Tilgung");
    Spalten.insert(Spalten.end(), {"Verwaltung", "Instandhaltung", "AfA Altbau"});
    // Exactly one of the two columns is added, so the numbers of the columns behind it don't
    // depend on the kind of depreciation.
    Spalten.push_back(denkmalJahre == 0 && immoteile::NeubauKaufpreis(i).value != 0 ? "AfA Neubau"
                                                                                     : "AfA Denkmalschutz");
    Spalten.insert(Spalten.end(), {"Steuerlicher Verlust", "Steuerersparnis", "Mieteinnahmen", kLfdErgebnis});
    if (i.Investmentfonds.EsLiegenEinzahlungenVor() || i.sumBSVGuthaben(0).value != 0)
        Spalten.push_back("Depotwert");

    Spaltenbreite = 60;
    Tabellenbreite = 20 + float(Spalten.size()) * Spaltenbreite;
    Zeilenhoehe = 16;
    Schriftgroesse = 7;
    // The head reads columns, widths and font size, so all of them must be set before the first
    // page.
    neueSeite(true);
    // The accumulators belong to the property and outlive this page; without clearing, the totals
    // of an earlier print would remain in them.
    i.ClearITabellenSpalten();

    // Each column's accumulator; a name the record has none for sums in one of the page's own.
    const size_t n = Spalten.size();
    // Created at full size, because akku keeps pointers to its elements and growth would make them
    // invalid.
    std::vector<CITabellenSpalte> eigene(n);
    std::vector<CITabellenSpalte*> akku(n);
    for (size_t s = 0; s < n; ++s)
    {
        akku[s] = i.GetITabellenSpalte(Spalten[s].c_str());
        if (!akku[s])
        {
            eigene[s] = CITabellenSpalte(Spalten[s] != "Depotwert", Spalten[s]);
            akku[s] = &eigene[s];
        }
    }

    // Each column's colour and kind, looked up once for all its cells.
    std::vector<Spaltenart> arten(n);
    for (size_t s = 0; s < n; ++s)
        arten[s] = {GesamtTabFarbe(Spalten[s]), Spalten[s] == kJahr, Spalten[s] == kLfdErgebnis};
    const Spaltenart jahrArt{GesamtTabFarbe(kJahr), true, false};

    const float unten = UntererRand;
    int zeile = 0;
    for (int Y = F; Y <= L; ++Y, ++zeile)
    {
        // A row that would reach below the bottom margin goes to a new page under the head.
        if (TextY - Zeilenhoehe - 3 < unten)
        {
            spaltenLinien();
            if (!m_Messen)
                PdfPageFooter();
            neueSeite(true);
        }
        nl(1);
        TextX = LinkerRand;
        // The bands follow the running row number, not the position on the page, so the
        // alternation carries on across a page break.
        if (!m_Messen && zeile % 2 == 0)
            Zeilenband(*this, TextY);
        // A count needs only the height of the rows. The costly yearly figures are skipped and the
        // accumulators stay untouched.
        if (m_Messen)
            continue;
        // Fill and stroke are black here: the band and every cell set them back.
        zelle(std::to_string(Y), jahrArt, Y, true);
        if (Y == F + 2)
            m_MarkeSeite = m_Seiten;
        // TextX is now the right edge of the first column, and zelle sets amounts 10 to its left.
        // With the left margin at 51 the edge is 131 and the text ends at 121.
        TextX += 20 + Spaltenbreite;
        // The list holds one repayment per year from F to L, so the distance from the first year
        // is the index.
        Jahreswerte jahr(i, Y, (*tilgungen)[size_t(Y - F)]);
        for (size_t s = 0; s < n; ++s)
        {
            akku[s]->SetWert(wertImJahr(i, Spalten[s], Y, denkmalJahre, jahr));
            const std::string t = Betrag(akku[s]->Wert, 0);
            if (!t.empty())
                zelle(t, arten[s], 0, true);
            TextX += Spaltenbreite;
        }
    }
    linie(LinkerRand, TextY - 3, RechterRand, TextY - 3, 0.5f);

    // The 0.8 line heights are those of the nl below; both must change together.
    if (TextY - 0.8f * Zeilenhoehe - 3 < unten)
    {
        spaltenLinien();
        if (!m_Messen)
            PdfPageFooter();
        neueSeite(true);
    }
    nl(0.8f);
    p.setfont(FontFett, Schriftgroesse + 1);
    TextX = LinkerRand + 20 + Spaltenbreite;
    for (size_t s = 0; s < n; ++s)
    {
        if (!m_Messen)
            if (const std::string t = Betrag(akku[s]->Summe, 0); !t.empty())
                zelle(t, arten[s], 0, true);
        TextX += Spaltenbreite;
    }
    // The column lines are placed from the table's left margin, so they come before the margins
    // are widened for the text.
    spaltenLinien();
    // The text below gets at least the width from 50 to 792. A table of eleven columns lies
    // between 81 and 761 and is widened; with thirteen the margins 21 and 821 stay.
    LinkerRand = std::min(LinkerRand, 50.0f);
    RechterRand = std::max(RechterRand, kBreite - 50);

    // The note and both summaries stay together below the table, or go to a page of their own.
    if (TextY - zusammenfassungenHoehe() < unten)
    {
        if (!m_Messen)
            PdfPageFooter();
        neueSeite(false);
    }
    // Counting is done here: the text adds no page of its own.
    if (m_Messen)
        return;
    Zusammenfassungen();
    PdfPageFooter();
}

const CDenkmalschutzTabelle::Zahlen& CDenkmalschutzTabelle::zahlen()
{
    if (m_Zahlen)
        return *m_Zahlen;
    // The count of the same run worked the figures out for the same years (Pdf has matched the
    // document's entry to them): the first print after it takes them over, any later print of
    // the table works them out again from the record as it is then.
    CImmoassPDF::Jahrestilgungen* lauf = Dokument ? &Dokument->GesamtTilgungen : nullptr;
    // The note is part of the figures and contains the layout's text, so figures worked out for
    // another text can't be used. Moving them out of the document makes sure they serve only once.
    if (lauf && !m_Zaehlen && lauf->zahlen && lauf->zahlen->text == TextGesamttabelle)
    {
        m_Zahlen = std::move(lauf->zahlen);
        return *m_Zahlen;
    }
    auto neu = std::make_shared<Zahlen>();
    zahlenRechnen(*neu);
    m_Zahlen = neu;
    // The count keeps and shares one object with the document, where the print finds it.
    if (lauf && m_Zaehlen)
        lauf->zahlen = m_Zahlen;
    return *m_Zahlen;
}

// Works out all the figures of the note and both summaries in one go. Zusammenfassungen then only
// lays them out, so measuring, counting and printing needn't repeat the calculation.
void CDenkmalschutzTabelle::zahlenRechnen(Zahlen& z)
{
    CImmobilie& i = *immobilieVon(*this);
    const int F = m_ErsterJahr, L = m_LetzterJahr;
    z.text = TextGesamttabelle;
    z.jahre = m_Jahre;

    // The note: rent guarantee, the layout's text and how far the rent carries the loan.
    std::string& notiz = z.notiz;
    notiz = TextGesamttabelle;
    if (i.MietgaNichtFinanz && i.Mietgarantiegebuehr(0).value != 0)
    {
        notiz = Format("Im Jahr %d fallen EUR %s %s an. Diese sind im laufenden Ergebnis der Immobilie enthalten.",
                       i.MietgarantieJahr, Betrag(i.Mietgarantiegebuehr(0).value, 0).c_str(),
                       i.MietGarantieText().c_str());
        // The sentence about the rent guarantee has replaced the layout's text in notiz, so that
        // text is appended again after a blank line.
        if (!TextGesamttabelle.empty())
            notiz += "\n\n" + TextGesamttabelle;
    }
    {
        CMoney bedarf = i.Darlehensbedarf();
        const std::string k = Betrag(bedarf.value, -2, true);
        // The first full calendar year after moving in is used. The record returns an expense, so
        // the turned sign gives the surplus.
        const double ueberschuss = -i.AufwandVorInvestmentfonds(i.Bezug.year + 1).value;
        CMoney miete = i.GetMieteProQm();
        const std::string m = miete.Str(-1, true);
        const double prozent = bedarf.value != 0 ? 100 * ueberschuss / bedarf.value : 0;
        const std::string s = Kurz(prozent, -1);
        // The sentence computes with the figures as printed.
        const double K = CMoney::Parse(k.c_str()), P = CMoney::Parse(s.c_str());
        const double A = K * P / 100;
        const std::string satz =
            Format("Darlehen € %s x %s%% Tilgung = € %s das heißt: Aus der Vermietung mit € %s/m² trägt sich die "
                   "Immobilie mit ca. %s%% Tilgung.",
                   k.c_str(), Kurz(P, -1).c_str(), Betrag(A, -1, true).c_str(), m.c_str(), s.c_str());
        notiz = notiz.empty() ? satz : notiz + "\n\n" + satz;
    }
    z.farbe = static_cast<unsigned long>(CGlobal(0).GetZahl(kFarbeText, 0));

    // The figures of both summaries.
    double& b1 = z.b1;
    double& b2 = z.b2;
    for (CDarlehen* d : i.Darlehensliste)
    {
        if (!d || d->GetTilgungsart() != 3)
            continue;
        // Contracts of the last year go into b1, those of later years with their balance at that
        // time into b2; earlier ones are left out.
        if (d->GetBSV_Jahr() == L)
            b1 += d->TilgungDurchBSV(L);
        else if (d->GetBSV_Jahr() > L)
            b2 += d->GetBSV_Guthaben(L).value;
    }
    z.g = i.Investmentfonds.GetStand(L).value;
    // b1 is added to the debt here and deducted again for d, so the statement shows the debt
    // before the credit. A debt of 100,000 with b1 of 20,000 prints as 120,000 less 20,000. The
    // fund's balance g is treated alike when it ends in the last year.
    z.r = i.sumRestschuld(L).value + b1;
    if (i.IF_Verwendung == 0 && i.Investmentfonds.Ende.year == L)
        z.r += z.g;
    z.e1 = i.GetSSPEinmalig().value;
    z.e2 = i.GetSSPMonatlich().value;
    z.d = z.r - z.g - z.e1 - z.e2 - b1 - b2;
    if (i.countDarlehen() > 0)
        for (int y = i.GetDarlehensbeginn().year + 3; y <= L; ++y)
            if (i.sumRestschuld(y).value <= 0)
            {
                z.j = y;
                break;
            }
    if (z.j)
        z.jahre = z.j - F + 1;
    const double brutto = i.sumBrutto().value;
    // The part of the gross price no longer owed: 50,000 left of 200,000 gives 75. With a credit
    // left over, d is negative and the value exceeds 100.
    z.prozent = brutto != 0 ? 100 - z.d * 100 / brutto : 0;
    z.proQm = i.Wohnflaeche.value != 0 ? z.d / i.Wohnflaeche.value : 0;
    z.mieteL = i.Mieteinnahmen(L).value;
    z.verwL = i.Verwaltungskosten(L).value;
    z.instL = i.Instandhaltungsruecklage(L).value;
    z.rendite = z.d != 0 ? (z.mieteL - z.verwL - z.instL) * 100 / z.d : 0;
    z.sondertilgungen = i.ListSondertilgungen();
    // The same condition ends Zusammenfassungen before its second summary, so the fields not
    // filled below aren't read there.
    if (i.DenkmalschutztabelleOhneErtragsbetrachtung || z.d == z.r)
        return;

    // The yield after the table's last year, with and without repayment.
    // Without a loan the remaining debt bears no interest.
    z.zins = i.Darlehensliste.empty() || !i.Darlehensliste[0] ? 0.0 : i.Darlehensliste[0]->GetZinsNfProzent().value;
    const int naechstes = L + 1;
    z.verwN = i.Verwaltungskosten(naechstes).value;
    z.instN = i.Instandhaltungsruecklage(naechstes).value;
    z.mieteN = i.Mieteinnahmen(naechstes).value;
    // With repayment only the remaining debt d bears interest, without it the whole debt r. At 4
    // %, d of 50,000 and r of 120,000 give 2,000 and 4,800; administration of 600 and maintenance
    // of 400 raise them to 3,000 and 5,800.
    z.x1s = z.d > 0 ? z.d / 100 * z.zins : 0;
    z.x2s = z.r / 100 * z.zins;
    for (const double v : {z.verwN, z.instN})
        if (v != 0)
        {
            z.x1s += v;
            z.x2s += v;
        }
    // The tax saving rests on costs less rent. With costs of 3,000 and 5,800 and a rent of 4,000
    // the amounts passed are -1,000 and 1,800.
    z.s1 = i.Steuerersparnis(naechstes, CMoney(z.x1s - z.mieteN)).value;
    z.s2 = i.Steuerersparnis(naechstes, CMoney(z.x2s - z.mieteN)).value;
}

// Runs once to be measured and once to be drawn, so each move of TextY must be the same both
// times. Both summaries start at the height y0, the first on the left and the second from x = 430.
void CDenkmalschutzTabelle::Zusammenfassungen()
{
    CImmobilie& i = *immobilieVon(*this);
    PDFlib& p = *PdfObjekt;
    const float x0 = LinkerRand, x1 = RechterRand;
    const Zahlen& zahl = zahlen();
    const std::string& notiz = zahl.notiz;
    const unsigned long farbe = zahl.farbe;
    auto setzeFarbe = [&](unsigned long f) {
        if (!m_Messen)
            p.setcolor("fillstroke", "rgb", float(f & 0xFF) / 255.0f, float((f >> 8) & 0xFF) / 255.0f,
                       float((f >> 16) & 0xFF) / 255.0f, 0);
    };
    if (farbe)
        setzeFarbe(farbe);
    TextY -= 18;
    p.setfont(FontNormal, 10);
    TiefstesY = TextY;
    kasten(notiz, x0, TextY, x1 - x0, "left");
    TextY = TiefstesY;
    if (farbe)
    {
        // The arrow from the third year's result, only when that stands on this page.
        if (!m_Messen && ErgebnisMarkeX != 0 && ErgebnisMarkeY != 0 && m_MarkeSeite == m_Seiten)
        {
            // The line leaves the result on its right side, runs down past the note, turns left
            // below it and rises to the note's lower edge, where the filled triangle forms the
            // head.
            p.setlinewidth(0.5f);
            p.moveto(ErgebnisMarkeX + 8, ErgebnisMarkeY + 2);
            p.lineto(ErgebnisMarkeX + 18, ErgebnisMarkeY + 2);
            p.lineto(ErgebnisMarkeX + 18, TextY - 13);
            p.lineto(x0 + 203, TextY - 13);
            p.lineto(x0 + 203, TextY - 1);
            p.stroke();
            p.moveto(x0 + 203, TextY - 1);
            p.lineto(x0 + 205, TextY - 7);
            p.lineto(x0 + 201, TextY - 7);
            p.closepath();
            p.fill_stroke();
        }
        // The room for the arrow is taken even when none is drawn, which keeps the measured height
        // equal to the printed one.
        TextY -= 10;
        setzeFarbe(0);
    }
    TextY -= 18;
    const float y0 = TextY;

    const double b1 = zahl.b1, b2 = zahl.b2, g = zahl.g, r = zahl.r, e1 = zahl.e1, e2 = zahl.e2, d = zahl.d;
    const int j = zahl.j, jahre = zahl.jahre;
    const double prozent = zahl.prozent, proQm = zahl.proQm, mieteL = zahl.mieteL, verwL = zahl.verwL,
                 instL = zahl.instL, rendite = zahl.rendite;

    auto zeile = [&](const std::string& label, float x, const std::string& betrag, float bx) {
        text(label, x, TextY, kLinks);
        if (!betrag.empty())
            text(betrag, bx, TextY, kRechts);
    };

    p.setfont(FontNormal, 8);
    if (const std::string& liste = zahl.sondertilgungen; !liste.empty())
    {
        TiefstesY = TextY;
        kasten(liste, x0, TextY, x1 - x0, "left");
        TextY = TiefstesY;
        nl(1);
    }
    p.setfont(FontFett, 10);

    // The first summary appears only when at least 20 % of the gross price is cleared.
    if (prozent >= 20)
    {
        const float bx = x0 + 368;
        std::string titelzeile;
        // Full repayment is claimed either when a year without debt was found or when the credits
        // cover the rest; otherwise the percentage is named.
        if (j || prozent >= 100)
            titelzeile = Format("Nach nur %d Jahren ist eine vollständige Entschuldung der Immobilie möglich:", jahre);
        else
            titelzeile = Format("Nach nur %d Jahren ist eine Entschuldung der Immobilie um %s %% möglich:", jahre,
                                Kurz(prozent, 1).c_str());
        text(titelzeile, x0, TextY, kLinks);
        TextY -= 20;
        p.setfont(FontNormal, 10);
        zeile("Restschuld Darlehen", x0, Betrag(r, 0, true), bx);
        auto guthaben = [&](const std::string& label, double betrag, const std::string& klein) {
            nl(1);
            p.setfont(FontNormal, 10);
            zeile(label, x0, Betrag(betrag, 0), bx);
            TextY -= 8;
            p.setfont(FontNormal, 8);
            text(klein, x0 + 12, TextY, kLinks);
        };
        if (g != 0)
            guthaben(Format("./. Guthaben aus %s", i.IF_Bezeichnung.c_str()), g,
                     Format("angenommene Verzinsung %s %% ", Kurz(i.IF_Zinssatz.value, -1).c_str()));
        if (e1 != 0)
            guthaben("./. Guthaben aus angelegter Zusatzsicherheit", e1,
                     Format("%s, angenommene Verzinsung %s %% ", Betrag(i.SSP_EinmaligeEinzahlung.value, 0).c_str(),
                            Kurz(i.SSP_Zinssatz.value, -1).c_str()));
        if (e2 != 0)
        {
            CDatum beginn = i.GetSSPMonatlichBeginn();
            guthaben("./. Guthaben aus Sparplan", e2,
                     Format("monatlich %s ab %02d.%02d.%04d, angenommene Verzinsung %s %%",
                            Betrag(i.SSP_MonatlicheEinzahlung.value, 0).c_str(), beginn.day, beginn.month, beginn.year,
                            Kurz(i.SSP_Zinssatz.value, -1).c_str()));
        }
        if (b1 + b2 != 0)
        {
            nl(1);
            p.setfont(FontNormal, 10);
            zeile("./. Guthaben aus BSV", x0, Betrag(b1 + b2, 0), bx);
        }
        linie(x0, TextY - 3, bx, TextY - 3, 0.5f);
        p.setfont(FontFett, 10);
        nl(1);
        // A negative rest means that the credits exceed the debt, so it is printed as a credit
        // with its sign turned.
        if (d < 0)
            zeile("Verbleibendes Guthaben", x0, Betrag(-d, 0), bx);
        else
            zeile("Verbleibende Restschuld", x0, Betrag(d, 0, true), bx);
        linie(x0, TextY - 3, bx, TextY - 3, 0.5f);
        linie(x0, TextY - 5, bx, TextY - 5, 0.5f);
        if (prozent < 100)
        {
            TextY -= 25;
            p.setfont(FontFett, 10);
            text(Format("Es verbleibt eine Restbelastung von nur %s pro m² %s.", Betrag(proQm, 0).c_str(),
                        i.WohnflaecheTxt()),
                 x0, TextY, kLinks);
            p.setfont(FontNormal, 10);
        }
        // The yield is rounded to the two decimals it is printed with before the comparison: 5.004
        // counts as 5.00 and prints nothing, 5.006 counts as 5.01 and does.
        if (i.DenkmalschutztabelleRenditebetrachtung && std::round(rendite * 100) / 100 > 5)
        {
            nl(1);
            p.setfont(FontFett, 10);
            text(Format("Zur verbleibenden Restschuld ergibt sich eine Nettomietrendite von %s %%.",
                        Kurz(rendite, 2).c_str()),
                 x0, TextY, kLinks);
            TextY -= 10;
            p.setfont(FontNormal, 8);
            text(Format("(Mieteinnahmen %s ./. Verwaltung %s ./. Instandhaltung %s) * 100 / Restschuld %s",
                        Betrag(mieteL, 0).c_str(), Betrag(verwL, 0).c_str(), Betrag(instL, 0).c_str(),
                        Betrag(d, 0).c_str()),
                 x0, TextY, kLinks);
            p.setfont(FontNormal, 10);
        }
        // The second summary starts beside the first. The lower edge of the first isn't lost, as
        // text has recorded it in TiefstesY.
        TextY = y0;
    }

    if (i.DenkmalschutztabelleOhneErtragsbetrachtung || d == r)
        return;
    const double z = zahl.zins;
    // The first summary ends at x0 + 368, and x0 is at most 50, so it stays left of 430.
    const float xl = 430, xm = x1 - 100;
    const double x1s = zahl.x1s, x2s = zahl.x2s;
    // The two income sums grow with each line printed below and are totalled under "Summe
    // Einnahmen".
    double e1s = 0, e2s = 0;
    auto zwei = [&](const std::string& label, double mit, double ohne) {
        text(label, xl, TextY, kLinks);
        text(Betrag(mit, 0), xm, TextY, kRechts);
        text(Betrag(ohne, 0), x1, TextY, kRechts);
    };
    p.setfont(FontFett, 10);
    // With 12 monument years the heading names the 13th year.
    text(Format("Ertrag ab dem %d. Jahr:", i.GetDenkmalschutzJahre() + 1), xl, TextY, kLinks);
    text("mit Tilgung", xm, TextY, kRechts);
    text("ohne Tilgung", x1, TextY, kRechts);
    TextY -= 20;
    p.setfont(FontNormal, 10);
    if (d < 0)
        zwei("Verbliebenes Guthaben / Restschuld", -d, r);
    else
        zwei("Verbliebene Restschuld", d, r);
    TextY -= 20;
    p.setfont(FontNormal, 8);
    // These amounts repeat the calculation in zahlenRechnen, whose x1s and x2s are printed as
    // their sum. A change to the interest has to be made in both places.
    zwei(Format("%s %% Darlehenszinsen", Kurz(z, -1).c_str()), d > 0 ? d / 100 * z : 0, r / 100 * z);
    const std::pair<const char*, double> kosten[] = {{"Verwaltung", zahl.verwN}, {"Instandhaltung", zahl.instN}};
    for (const auto& [name, v] : kosten)
        if (v != 0)
        {
            TextY -= 10;
            zwei(name, v, v);
        }
    linie(xl, TextY - 3, x1, TextY - 3, 0.5f);
    nl(1);
    zwei("Summe Ausgaben", x1s, x2s);
    linie(xl, TextY - 3, x1, TextY - 3, 0.5f);
    linie(xl, TextY - 5, x1, TextY - 5, 0.5f);
    TextY -= 10;
    const double miete = zahl.mieteN;
    if (miete != 0)
    {
        TextY -= 10;
        zwei("Mieteinnahmen", miete, miete);
        e1s = e2s = miete;
    }
    TextY -= 10;
    zwei("Steuerersparnis", zahl.s1, zahl.s2);
    e1s += zahl.s1;
    e2s += zahl.s2;
    if (d < 0 || e1 + e2 + g != 0)
    {
        TextY -= 10;
        const double zins = i.IF_Zinssatz.value;
        // With repayment only a credit left over earns interest, without it the untouched credits
        // do. At 5 %, a credit of 10,000 left over brings 500, while 70,000 in fund and savings
        // bring 3,500.
        const double mit = d < 0 ? -d / 100 * zins : 0;
        const double ohne = (e2 + e1 + g) / 100 * zins;
        text(Format("%s %% Zinsen aus Guthaben", Kurz(zins, -1).c_str()), xl, TextY, kLinks);
        if (d < 0)
            text(Betrag(mit, 0), xm, TextY, kRechts);
        text(Betrag(ohne, 0), x1, TextY, kRechts);
        e1s += mit;
        e2s += ohne;
    }
    linie(xl, TextY - 3, x1, TextY - 3, 0.5f);
    nl(1);
    zwei("Summe Einnahmen", e1s, e2s);
    linie(xl, TextY - 3, x1, TextY - 3, 0.5f);
    linie(xl, TextY - 5, x1, TextY - 5, 0.5f);
    TextY -= 20;
    p.setfont(FontFett, 10);
    // Income less expenses for each way, with the sums printed above.
    zwei("Ertrag", e1s - x1s, e2s - x2s);
    nl(1);
}

int GesamttabelleSeiten(CImmoassPDF& dokument)
{
    if (!dokument.Immobilie || !dokument.PdfObjekt)
        return 0;
    // The count uses a page object of its own, so it creates none in the document. Colours and
    // text are copied as in GesamttabelleDrucken; with another text the pages could differ and
    // zahlen would refuse the count's figures.
    CDenkmalschutzTabelle seite;
    seite.Immobilie = dokument.Immobilie;
    seite.Assign(&dokument);
    seite.GesamtTabFarbSpalten = dokument.GesamtTabFarbSpalten;
    seite.TextGesamttabelle = dokument.TextGesamttabelle;
    return seite.Seiten();
}

void GesamttabelleDrucken(CImmoassPDF& dokument, int code)
{
    if (!dokument.Immobilie)
        return;
    CImmoassPDF* seite = dokument.SeitenobjektAnlegen(code, std::make_unique<CDenkmalschutzTabelle>());
    seite->Assign(&dokument);
    seite->GesamtTabFarbSpalten = dokument.GesamtTabFarbSpalten;
    seite->TextGesamttabelle = dokument.TextGesamttabelle;
    seite->Pdf();
}
