/*
 * Prints a year table of a property as PDF pages: the column names choose the values, each year
 * becomes a row, and sums, notes and an optional investment summary follow. The page format
 * depends on the number of columns, and the page count is worked out separately from the printing,
 * so the row limits of both must agree. Column names are plain strings that serve as keys for the
 * value, the heading and the running sum. The header sets the margins and text position that the
 * rows then build on, and is repeated after every page break.
 */
#include "immoass/property/ImmoTabelle.h"

#include "core/Escape.h"
#include "immoass/property/Geldtext.h"
#include "immoass/property/ImmoTeile.h"
#include "immoass/property/Immobilie.h"

#include <cmath>

namespace
{
// In fit_textline these options say which point of the text sits on the given coordinate: its left
// end, its right end or its middle.
const char* const kLinks = "position {0 0}";
const char* const kRechts = "position {100 0}";
const char* const kMitte = "position {50 0}";
const float kGrau[3] = {220 / 255.0f, 219 / 255.0f, 222 / 255.0f};

bool istAufwand(const std::string& name)
{
    return name == "Aufwand p.a." || name == "Aufwand p.m." || name == "Aufwand p.a. ohne Vertraute Kosten" ||
           name == "Aufwand p.m. ohne Vertraute Kosten";
}

// The monthly expense with the sign of the year's expense; 0 up to completion when the monthly
// values start after it.
double monatlich(CImmobilie& i, int jahr, bool ohneVK)
{
    // The completion year itself still yields 0; the first monthly value appears in the year after
    // it.
    if (i.MonatlicheWerteAbJahrNachFertigstellung && jahr <= i.Fertigstellung.year)
        return 0;
    const double aufwand = i.Aufwand(jahr).value;
    // The year's Aufwand supplies only the sign; the size comes from BetragAufwandMonatlich.
    double m = aufwand < 0 ? -i.BetragAufwandMonatlich.value : i.BetragAufwandMonatlich.value;
    if (ohneVK)
    {
        // The year's cost is spread over the months from the purchase on, counting the purchase
        // month: with monat() at 10 there are 13 - 10 = 3 months, so 300 takes 100 off each. In
        // other years it is divided by 12.
        const double vk = i.sumVertrauteKostenN(jahr).value;
        // A purchase after mid-December leaves no month of the purchase year to spread over.
        const int monate = jahr == i.Kauf.year ? 13 - i.Kauf.monat() : 12;
        if (vk != 0 && monate > 0)
            m -= vk / monate;
    }
    return m;
}
} // namespace

CImmoTabelle::CImmoTabelle(const CImmoTabelle& other) : CImmoassPDF()
{
    *this = other;
}

// The copy constructor works through this operator too, so a new member that copies must carry
// needs a line here.
CImmoTabelle& CImmoTabelle::operator=(const CImmoTabelle& other)
{
    if (this == &other)
        return *this;
    ZustandUebernehmen(other);
    Name = other.Name;
    SubText = other.SubText;
    Spaltentitel = other.Spaltentitel;
    Spaltenbreite = other.Spaltenbreite;
    Tabellenbreite = other.Tabellenbreite;
    Seitenhoehe = other.Seitenhoehe;
    Seitenbreite = other.Seitenbreite;
    KopfY = other.KopfY;
    AufwandSpalte = other.AufwandSpalte;
    return *this;
}

// Uses the table's own property if set and otherwise the document's, the same choice as in Pdf, so
// that both see the same years.
int CImmoTabelle::PageCount()
{
    const CImmobilie* i = Immobilie ? Immobilie : (Dokument ? Dokument->Immobilie : nullptr);
    const int zeilen = i ? i->TabellenBis - i->TabellenVon + 1 : 0;
    // Must be the same test as in Pdf: 8 columns still fit portrait, the ninth turns the page to
    // landscape.
    const bool quer = Spaltentitel.size() > kSpaltenHoch;
    const int erste = quer ? kZeilenQuerErste : kZeilenHochErste;
    const int weitere = quer ? kZeilenQuer : kZeilenHoch;
    if (zeilen <= erste)
        return 1;
    // Rounds the remaining rows up to whole pages. In portrait, 77 years leave 39 after the first
    // page and give 1 + 77 / 39 = 2 pages; 78 years leave 40 and give 1 + 78 / 39 = 3.
    return 1 + (zeilen - erste + weitere - 1) / weitere;
}

// Lets Pdf decide before the first row whether a column has a value source. The list has to hold
// the same names as the chain in Spaltenwert: a name missing here prints as an empty column even
// if Spaltenwert could fill it.
bool CImmoTabelle::HatWert(const std::string& n)
{
    static const char* const namen[] = {
        "Zinsen", "Tilgung", "Beiträge", "Restschuld", "Erbpachtzinsen", "Vertraute Kosten", "Instandhaltung",
        "Verwaltung", "Mieteinnahmen", "Objektwert", "Objektwert - Restschuld", "Gewinn / Verlust",
        "Depoteinzahlungen", "Depotauszahlungen", "Depotwert", "Einkommen", "Einkommen neu", "Steuerlast",
        "Steuern", "Steuerlast neu", "Steuern neu", "Steuerersparnis", "Steuerlicher Verlust",
        "Lfd. Ergebnis der Immobilie", "Aufwand p.a.", "Aufwand p.a. ohne Vertraute Kosten", "Aufwand p.m.",
        "Aufwand p.m. ohne Vertraute Kosten", "AfA", "AfA Altbau", "AfA Neubau", "AfA Gewerbeneubau",
        "AfA Aussenanlagen", "AfA Denkmalschutz", "AfA Sanierung", "AfA Erhaltungsaufwand", "Eigenheimzulage",
        "Baukindergeld"};
    for (const char* name : namen)
        if (n == name)
            return true;
    return false;
}

// Maps a column name to its figure for year Y. An unknown name returns false and leaves wert as it
// was, so the caller must check the result before using it.
bool CImmoTabelle::Spaltenwert(CImmobilie& i, const std::string& n, int Y, CMoney& wert)
{
    // Yields null outside the fund's first to last year, which the depot columns turn into 0.
    auto depot = [&i, Y]() -> const CIFJahr* {
        if (Y < i.Investmentfonds.Beginn.year || Y > i.Investmentfonds.Ende.year)
            return nullptr;
        return i.Investmentfonds.GetJahr(Y);
    };
    double w = 0;
    if (n == "Zinsen")
    {
        // Interest of the building period and commitment interest are added only where they are
        // not financed.
        w = i.sumZinsen(Y).value;
        if (!i.BauzeitzinsenFinanzieren)
            w += i.BauzeitZinsen(Y).value;
        if (!i.BereitstFinanzieren)
            w += i.sumBereitstellungsZinsen(Y).value;
    }
    else if (n == "Tilgung")
    {
        w = i.sumTilgung(Y).value + i.sumAblaufleistung(Y).value + i.sumSondertilgungen(Y).value;
        // With IF_Verwendung at 0 the balance of the fund counts as repayment in the fund's last
        // year, on top of the regular, maturity and special repayments.
        if (i.IF_Verwendung == 0 && Y == i.Investmentfonds.Ende.year)
            w += i.Investmentfonds.GetStand(Y).value;
    }
    else if (n == "Beiträge")
        w = i.sumBeitrag(Y).value;
    else if (n == "Restschuld")
        w = i.sumRestschuld(Y).value;
    else if (n == "Erbpachtzinsen")
        w = i.ErbpachtZinsen(Y).value;
    else if (n == "Vertraute Kosten")
        w = i.sumVertrauteKostenN(Y).value;
    else if (n == "Instandhaltung")
        w = i.Instandhaltungsruecklage(Y).value;
    else if (n == "Verwaltung")
        w = i.Verwaltungskosten(Y).value;
    else if (n == "Mieteinnahmen")
        w = i.Mieteinnahmen(Y).value;
    else if (n == "Objektwert")
        w = i.Objektwert(Y).value;
    else if (n == "Objektwert - Restschuld")
        w = i.ObjektwertMinusRestschuld(Y).value;
    else if (n == "Gewinn / Verlust")
        w = i.GewinnVerlust(Y).value;
    else if (n == "Depoteinzahlungen")
        w = depot() ? depot()->Einzahlung.value : 0.0;
    else if (n == "Depotauszahlungen")
        w = depot() ? depot()->Auszahlung.value : 0.0;
    else if (n == "Depotwert")
        w = depot() ? depot()->Stand.value : 0.0;
    else if (n == "Einkommen")
        w = i.sumEinkommen(Y).value;
    else if (n == "Einkommen neu")
        w = i.sumNeuEinkommen(Y).value;
    else if (n == "Steuerlast" || n == "Steuern")
        w = i.sumSteuern(Y).value;
    else if (n == "Steuerlast neu" || n == "Steuern neu")
        w = i.sumNeuSteuern(Y).value;
    else if (n == "Steuerersparnis")
        w = i.Steuerersparnis(Y).value;
    else if (n == "Steuerlicher Verlust")
        w = i.VerlustausVuV(Y).value + i.sumVerlustvortrag(Y).value;
    else if (n == "Lfd. Ergebnis der Immobilie")
        w = -i.AufwandVorInvestmentfonds(Y).value;
    else if (n == "Aufwand p.a.")
        w = i.Aufwand(Y).value;
    else if (n == "Aufwand p.a. ohne Vertraute Kosten")
        w = immoteile::AufwandOhneVK(i, Y).value;
    else if (n == "Aufwand p.m.")
        w = monatlich(i, Y, false);
    else if (n == "Aufwand p.m. ohne Vertraute Kosten")
        w = monatlich(i, Y, true);
    else if (n == "AfA")
        w = i.sumAfA(Y).value;
    else if (n == "AfA Altbau")
        w = i.afaAltbau(Y).value;
    else if (n == "AfA Neubau")
        w = i.afaNeubau(Y).value + i.afaNeubau7b(Y).value;
    else if (n == "AfA Gewerbeneubau")
        w = i.afaNeubauGewerbe(Y).value;
    else if (n == "AfA Aussenanlagen")
        w = i.afaAussenanlagen(Y).value;
    else if (n == "AfA Denkmalschutz")
        w = i.afaDenkmal(Y).value * i.AnteilVermietet().value + i.afaDenkmalSelbstnutzer(Y).value;
    else if (n == "AfA Sanierung")
        w = i.afaSani(Y).value;
    else if (n == "AfA Erhaltungsaufwand")
        w = i.afaErhaltungsaufwand(Y).value;
    else if (n == "Eigenheimzulage")
        w = i.Eigenheimzulage(Y).value;
    else if (n == "Baukindergeld")
        w = i.Baukindergeld(Y).value;
    else
        return false;
    wert = w;
    return true;
}

// Besides returning the title it sets aufwand for an expense column but never clears it, so one
// flag can be passed through all columns and tells at the end whether any of them was an expense.
std::string CImmoTabelle::SpaltenUeberschrift(CImmobilie& i, const std::string& n, bool& aufwand)
{
    if (istAufwand(n))
        aufwand = true;
    if (n == "Vertraute Kosten")
        return i.GetVKTextN();
    if (n == "Aufwand p.a. ohne Vertraute Kosten" || n == "Aufwand p.m. ohne Vertraute Kosten")
    {
        // The first 12 characters are exactly "Aufwand p.a." or "Aufwand p.m."; the wording for
        // the excluded costs is added only if the property has such costs.
        std::string t = n.substr(0, 12);
        if (i.HasVKosten())
            t += " " + (i.AufwandMitOhneVK.empty() ? std::string("ohne") : i.AufwandMitOhneVK) + " " +
                 i.GetVKTextN();
        return t;
    }
    if (n == "Objektwert")
    {
        std::string t = "möglicher Objektwert";
        // The furniture is named only if it has a value, counts towards the object value and
        // MoebelKP is off.
        if (i.Moebel.value != 0 && i.MoebelZumObjektwert && !i.MoebelKP)
            t += " inkl. " + i.MoebelBezeichnung;
        return t;
    }
    const std::string moeglich = i.SpaltentitelDepotBeschriften ? "mögl. " : "";
    if (n == "Depotwert")
        return moeglich + "Depotwert" + (i.IF_Bezeichnung.empty() ? "" : " " + i.IF_Bezeichnung);
    if (n == "Depotauszahlungen")
        return moeglich + "Depot- auszahlungen";
    if (n == "Depoteinzahlungen")
        return moeglich + "Depot- einzahlungen";
    if (n == "Verwaltung")
        return i.Mietschutzpolice ? "Verwaltung und Mietschutzpolice" : i.TextSpalteVerwaltung();
    if (n == "AfA Denkmalschutz")
        return i.Foerdergebiet ? "AfA §7h EStG Sanierungsgebiet" : "AfA §7i EStG Denkmalschutz";
    return n;
}

// Needs Immobilie, PdfObjekt, the page size, the table width and the font size, all in place
// before the call; Pdf sets the sizes first. Leaves the normal font selected and TextY at the
// bottom of the headings, where the rows begin.
void CImmoTabelle::PdfPageHeader()
{
    CImmobilie& i = *Immobilie;
    PDFlib& p = *PdfObjekt;
    SeiteWeiter();
    p.begin_page(Seitenbreite, Seitenhoehe);
    // The background picture is for portrait pages only.
    if (Seitenbreite < Seitenhoehe)
        PrintHintergrundbild(false);
    // Centres the table: five columns make 20 + 5 * 60 = 320 wide, so on a page 595 wide the edges
    // are 137.5 and 457.5. This also undoes the wider margins that Pdf sets for the footer of the
    // page before.
    LinkerRand = (Seitenbreite - Tabellenbreite) / 2;
    RechterRand = LinkerRand + Tabellenbreite;
    TextX = LinkerRand;
    TextY = Seitenhoehe - 70;
    p.setfont(FontFett, Schriftgroesse + 8);
    p.fit_textline(Name, LinkerRand + (RechterRand - LinkerRand) / 2, TextY, kMitte);
    nl(2);
    // Remembered as the upper end of the vertical rules, which Pdf draws after the last row.
    KopfY = TextY + Schriftgroesse;
    p.setfont(FontFett, Schriftgroesse);
    // The lowest line of this page's title boxes, whatever earlier pages left.
    TiefstesY = TextY;
    ShowBoxed("Jahr", LinkerRand, TextY, Spaltenbreite, "left", "");
    // The first 20 units belong to the year, the columns follow at equal width.
    float x = LinkerRand + 20;
    for (const std::string& n : Spaltentitel)
    {
        ShowBoxed(SpaltenUeberschrift(i, n, AufwandSpalte), x + 2.5f, TextY, Spaltenbreite - 5, "center", "");
        x += Spaltenbreite;
    }
    // Headings wrap to different heights, so the rule and the rows start under the deepest one.
    TextY = TiefstesY;
    p.setlinewidth(0.5f);
    p.moveto(LinkerRand, TextY - 3);
    p.lineto(RechterRand, TextY - 3);
    p.stroke();
    p.setfont(FontNormal, Schriftgroesse + 1);
}

// Does nothing without a property. Otherwise the order matters: sizes, first header, column sums,
// year rows, totals and rules, then the notes and the summary.
void CImmoTabelle::Pdf()
{
    CImmobilie* immo = Immobilie ? Immobilie : (Dokument ? Dokument->Immobilie : nullptr);
    if (!immo)
        return;
    Immobilie = immo;
    CImmobilie& i = *immo;
    PDFlib& p = *PdfObjekt;
    SparkontoRechnen();
    const size_t n = Spaltentitel.size();
    Spaltenbreite = 60;
    Tabellenbreite = 20 + float(n) * Spaltenbreite;
    Zeilenhoehe = 16;
    Schriftgroesse = 7;
    const bool quer = n > kSpaltenHoch;
    // Landscape swaps the two paper sides.
    Seitenbreite = quer ? Papierhoehe : Papierbreite;
    Seitenhoehe = quer ? Papierbreite : Papierhoehe;
    // The first page's limit serves for all pages; the later ones get their extra row from the way
    // zeile is reset below.
    const int proSeite = quer ? kZeilenQuerErste : kZeilenHochErste;
    PdfPageHeader();
    // Clears the property's column sums, which are shared between tables, before this table adds
    // its own.
    i.ClearITabellenSpalten();

    // Each column's accumulator; the names without one in the record get one of the table's
    // own (summed where they have a value source), so nothing carries over between tables.
    std::vector<CITabellenSpalte> eigene(n);
    std::vector<CITabellenSpalte*> spalten(n);
    std::vector<bool> bekannt(n);
    for (size_t s = 0; s < n; ++s)
    {
        bekannt[s] = HatWert(Spaltentitel[s]);
        spalten[s] = i.GetITabellenSpalte(Spaltentitel[s].c_str());
        if (!spalten[s])
        {
            eigene[s] = CITabellenSpalte(bekannt[s], Spaltentitel[s]);
            spalten[s] = &eigene[s];
        }
    }

    double sondertilgungen = 0, aufwand = 0;
    int zeile = 0, gesamt = 0;
    for (int Y = i.TabellenVon; Y <= i.TabellenBis; ++Y)
    {
        ++zeile;
        sondertilgungen += i.sumSondertilgungen(Y).value;
        // Both totals run over every table year whether or not a matching column was chosen; they
        // are needed only for the investment summary.
        aufwand += i.InvestitionstextOhneVertrauteKosten ? immoteile::AufwandOhneVK(i, Y).value : i.Aufwand(Y).value;
        if (zeile > proSeite)
        {
            // The footer uses wider margins than a narrow table; the header right after it sets
            // them back to the table's edges, so the rows stay aligned.
            LinkerRand = std::min(LinkerRand, 50.0f);
            RechterRand = std::max(RechterRand, Seitenbreite - 50);
            PdfPageFooter();
            PdfPageHeader();
            // Zero and not one, although the current year still prints on the new page: in
            // portrait the count then runs from 0 to 38, which gives 39 rows against 38 on the
            // first page, as PageCount assumes.
            zeile = 0;
        }
        nl(1);
        TextX = LinkerRand;
        // gesamt counts on across page breaks, so the bands keep alternating. The band is painted
        // before the text because it would otherwise cover it.
        if (gesamt++ % 2 == 0)
            Zeilenband(*this, TextY);
        p.fit_textline(Format("%d", Y), LinkerRand, TextY, kLinks);
        // x is the right edge of the column; amounts end 10 units to the left of it.
        float x = LinkerRand + 20 + Spaltenbreite;
        for (size_t s = 0; s < n; ++s)
        {
            CMoney wert;
            if (bekannt[s] && Spaltenwert(i, Spaltentitel[s], Y, wert))
                spalten[s]->SetWert(wert);
            else
                spalten[s]->Wert = 0;
            if (spalten[s]->Wert != 0)
                p.fit_textline(geldtext::Betrag(spalten[s]->Wert, 0), x - 10, TextY, kRechts);
            x += Spaltenbreite;
        }
    }
    p.setlinewidth(0.5f);
    p.moveto(LinkerRand, TextY - 3);
    p.lineto(RechterRand, TextY - 3);
    p.stroke();

    nl(0.8f);
    p.setfont(FontFett, Schriftgroesse + 1);
    float x = LinkerRand + 20 + Spaltenbreite;
    for (size_t s = 0; s < n; ++s)
    {
        // A sum of zero stays blank like a zero value in the rows.
        if (spalten[s]->Summe != 0)
            p.fit_textline(geldtext::Betrag(spalten[s]->Summe, 0), x - 10, TextY, kRechts);
        x += Spaltenbreite;
    }
    // One rule at the left of each column, the first one dividing off the year. KopfY comes from
    // the latest header, so the rules belong to the page now open.
    x = LinkerRand + 20;
    for (size_t s = 0; s < n; ++s)
    {
        p.setlinewidth(0.5f);
        p.moveto(x, KopfY);
        p.lineto(x, TextY - 3);
        p.stroke();
        x += Spaltenbreite;
    }

    // Only now, after the rules were placed from the table's own left edge, are the margins
    // widened: 137.5 and 457.5 on a page 595 wide become 50 and 545 for the notes and the footer.
    LinkerRand = std::min(LinkerRand, 50.0f);
    RechterRand = std::max(RechterRand, Seitenbreite - 50);
    p.setfont(FontNormal, Schriftgroesse + 1);
    // Resets TiefstesY first, so that TextY afterwards lands at the bottom of this box and the
    // next note starts below it.
    auto kasten = [this](const std::string& text) {
        nl(1);
        TiefstesY = TextY;
        ShowBoxed(text, LinkerRand, TextY, RechterRand - LinkerRand, "left", "");
        TextY = TiefstesY;
    };
    // AufwandSpalte was set while the headings were printed, so this test relies on the header
    // having run.
    if (AufwandSpalte && i.MietgaNichtFinanz && i.Mietgarantiegebuehr(0).value != 0)
        kasten(Format("Im Jahr %d fallen EUR %s %s an. Diese sind im Aufwand enthalten.", i.MietgarantieJahr,
                      geldtext::Betrag(i.Mietgarantiegebuehr(0).value, 0).c_str(),
                      i.MietGarantieText().c_str()));
    bool zinsOderTilgung = false;
    for (const std::string& s : Spaltentitel)
        zinsOderTilgung = zinsOderTilgung || s == "Zinsen" || s == "Tilgung";
    if (zinsOderTilgung)
        if (const std::string liste = i.ListSondertilgungen(); !liste.empty())
            kasten(liste);
    if (!i.FinanzText.empty())
        kasten(i.FinanzText);

    if (SubText)
    {
        double s = sondertilgungen;
        // The subsidy reduces the special repayments but never below zero: 10000 less 15000 gives
        // 0, and the line for them is then left out.
        if (i.WDZuschussNeutral)
            s = std::max(0.0, s - i.WDZuschuss.value);
        const double eigenkapital = i.Eigenkapital().value;
        // Expenses enter with their sign, so a surplus lowers the total: 20000 equity, no special
        // repayments and -3000 make 17000. The surplus is then shown as a positive 3000 under its
        // own "./." label.
        const double t = eigenkapital + s + aufwand;
        p.setfont(FontFett, Schriftgroesse + 1);
        nl(2);
        TiefstesY = TextY;
        ShowBoxed("Ihre Aufwendungen und Beiträge für diese Investition sind:", LinkerRand, TextY,
                  RechterRand - LinkerRand, "left", "");
        TextY = TiefstesY;
        p.setfont(FontNormal, Schriftgroesse + 1);
        auto zeileMit = [&](const std::string& label, double betrag) {
            p.fit_textline(label, LinkerRand, TextY, kLinks);
            p.fit_textline(geldtext::Betrag(betrag, 0, true), LinkerRand + 400, TextY, kRechts);
        };
        nl(1);
        zeileMit("Das Eigenkapital einmalig zu Beginn", eigenkapital);
        if (s != 0)
        {
            nl(1);
            zeileMit("Von Ihnen geleistete oder dargestellte Sondertilgungen", s);
        }
        nl(1);
        if (aufwand < 0)
            zeileMit("./. Ihre Überschüsse über die dargestellten Jahre hinweg kumuliert", -aufwand);
        else
            zeileMit("Ihre monatlichen Aufwendungen über die dargestellten Jahre hinweg kumuliert", aufwand);
        p.setlinewidth(1);
        p.moveto(LinkerRand, TextY - 5);
        p.lineto(LinkerRand + 400, TextY - 5);
        p.stroke();
        nl(1);
        zeileMit("Summe Ihrer gesamten Aufwendungen und Beiträge", t);
        nl(1.2f);
        p.setfont(FontFett, Schriftgroesse + 1);
        // The proceeds are those of the last table year, the object value less the remaining debt.
        zeileMit("Ihr möglicher Erlös aus dieser Investition", i.ObjektwertMinusRestschuld(i.TabellenBis).value);
        p.setfont(FontNormal, Schriftgroesse + 1);
    }
    PdfPageFooter();
}

// Reaches from 3 below the base line to 2 above the font size, using the margins currently set in
// seite, so it must be called while these are the table's edges.
void Zeilenband(CImmoassPDF& seite, float y)
{
    PDFlib& p = *seite.PdfObjekt;
    const float oben = y + seite.Schriftgroesse + 2, unten = y - 3;
    p.setlinewidth(0.5f);
    p.setcolor("fillstroke", "rgb", kGrau[0], kGrau[1], kGrau[2], 0);
    p.moveto(seite.LinkerRand, oben);
    p.lineto(seite.RechterRand, oben);
    p.lineto(seite.RechterRand, unten);
    p.lineto(seite.LinkerRand, unten);
    p.closepath();
    p.fill_stroke();
    // The colour stays in force on the page, so without this the row's text would come out grey.
    p.setcolor("fillstroke", "rgb", 0, 0, 0, 0);
}

int ImmoTabellenSeiten(CImmoassPDF& dokument)
{
    int seiten = 0;
    for (CImmoTabelle& t : dokument.ImmoTabellen)
    {
        // The property has to be set before PageCount, which takes the number of years from it.
        t.Immobilie = dokument.Immobilie;
        seiten += t.PageCount();
    }
    return seiten;
}

void ImmoTabellenDrucken(CImmoassPDF& dokument, int)
{
    for (CImmoTabelle& t : dokument.ImmoTabellen)
    {
        t.Immobilie = dokument.Immobilie;
        // Pdf uses PdfObjekt without testing it, so the table is tied to the document before it
        // prints.
        t.Assign(&dokument);
        t.Pdf();
    }
}
