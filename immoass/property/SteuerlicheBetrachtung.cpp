/*
 * Prints a property's yearly tax view, one page per year, in three blocks: tax statement, buyers'
 * income and tax, and expense. Drucken resets the loss carry-forwards, runs the years before the
 * first printed one through VerlustVortragen and then calls Pdf year by year. On a page the
 * letting result comes first, the buyers' block derives the tax effect from it, and the expense
 * block takes that effect as input. Working out year Y stores the carry-forward for Y + 1 in the
 * buyers' tax data, so the years must run in ascending order.
 */
#include "immoass/property/SteuerlicheBetrachtung.h"

#include "core/Escape.h"
#include "immoass/property/Geldtext.h"
#include "immoass/property/PDFBlock.h"
#include "immoass/property/ImmoBild.h"
#include "immoass/property/Immobilie.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>
#include <utility>

namespace
{
// The tax routine reads the income stored for the year when given this value.
const CMoney kGespeichertesEinkommen(-1.77);

// Gives "Zinsen, 1 Monat" for one month and "Zinsen, 3 Monate" for three.
std::string monate(const char* label, int anzahl)
{
    std::string text = label;
    text += ", ";
    text += std::to_string(anzahl);
    text += anzahl == 1 ? " Monat" : " Monate";
    return text;
}

// A title followed by a year; the tax statement builds some on every page.
std::string mitJahr(const char* text, int jahr)
{
    return text + std::to_string(jahr);
}

// A buyer who holds the whole property needs no name on the rows; with shares the name tells them
// apart.
std::string anteilName(CErwerber& e)
{
    return e.Anteil.value != 100 ? ", " + e.Person.GetAnredeName(0) : std::string();
}

// A buyer's loss of the year (share of the letting result vuv and the carried loss) and the new
// taxable income it leaves; the uncovered rest goes to the next year, 0 when there is none.
double neuesEinkommen(CErwerber& e, int jahr, double vuv)
{
    // A loss is positive here. With vuv 20000, a share of 50 and 3000 carried over, l is 13000: an
    // income of 40000 falls to 27000, while an income of 10000 falls to 0 and passes 3000 on to
    // the next year. A letting surplus makes l negative and raises the income.
    const double l = vuv * e.Anteil.value / 100 + e.Steuerdaten.Verlustvortrag(jahr).value;
    const double einkommen = e.Steuerdaten.GetIncomeOfYear(jahr);
    CVerlustvortrag vortrag;
    vortrag.Jahr = jahr + 1;
    vortrag.Betrag = std::max(0.0, l - einkommen);
    // Stored even when it is 0, so that an amount from an earlier run for the same year is
    // overwritten.
    e.Steuerdaten.SetVerlustvortrag(vortrag);
    return std::max(0.0, einkommen - l);
}

// verlust, vuv, zinsen: the year's tax loss, letting result and interest, worked out once for
// the page.
void steuerrechnung(CImmobilie& i, PDFBlock& b, int Y, CMoney verlust, double vuv, CMoney zinsen)
{
    const int kaufjahr = i.Kauf.year;
    const bool selbst = i.Selbstnutzer() != 0;
    b.AddTitle(mitJahr("Steuerrechnung für ", Y), PDFROW_TITLE);
    // A zero amount hides its row: its label is not even copied.
    auto row = [&b](std::string_view label, const CMoney& betrag) {
        // The result is 0 when no row was added; the code further down uses this to decide whether
        // a line is needed above the total.
        return betrag.value != 0 ? b.AddRow(std::string(label), betrag, PDFROW_HIDE_ZERO, 0) : 0.0f;
    };
    if (!selbst)
    {
        // The amount is fetched in a statement of its own before the label is read from the
        // record. Keep that order: arguments of a single call have no fixed order of evaluation,
        // so a label that the calculation sets could be read too early.
        CMoney a = i.afaAltbau(Y);
        row(i.TextAfaAltbau, a);
        a = i.afaNeubau(Y);
        row(i.TextAfaNeubau, a);
        a = i.afaNeubau7b(Y);
        row(i.TextAfaNeubau7b, a);
        row("10,00 &#x25; AfA für Aussenanlagen", i.afaAussenanlagen(Y));
        a = i.afaNeubauGewerbe(Y);
        row(i.TextAfaNeubauGewerbe, a);
        a = i.afaSani(Y);
        row(i.TextAfaSani, a);
        a = i.afaErhaltungsaufwand(Y);
        row(i.TextAfaErhaltungsaufwand, a);
        // Labels worked out from the record only for the rows that show.
        a = i.afaKueche(Y);
        if (a.value != 0)
            row(i.AfAKuecheText(Y), a);
        a = i.afaMoebel(Y);
        if (a.value != 0)
            row(i.AfAMoebelText(Y), a);
    }
    {
        // This stands outside the blocks for let property, so owner-occupiers get the monument
        // depreciation too.
        CMoney a = i.afaDenkmal(Y);
        row(i.TextAfaDenkmal, a);
    }
    if (!selbst)
    {
        if (Y == kaufjahr)
            row("Kapitalbeschaffungskosten (Grundschuldeintragungskosten)", i.Kapitalbeschaffungskosten());
        row("Disagio", i.sumDisagio(Y));
        if (Y == kaufjahr)
        {
            if (const CMoney bearbeitung = i.sumBearbeitung(); bearbeitung.value != 0)
                row(i.BankGebBez(), bearbeitung);
            row("Marketing", i.Marketing);
            row("Abschlußgebühr Bausparvertrag", i.sumBSVAbschlussgebuehr(Y));
        }
        row("Bauzeitzinsen", i.BauzeitZinsen(Y));
        row("Bereitstellungszinsen", i.sumBereitstellungsZinsen(Y));
        if (zinsen.value != 0)
            row(Y == kaufjahr ? monate("Zinsen", i.MaxZinsMonate) : std::string("Zinsen"), zinsen);
        row("Erbpachtzinsen", i.ErbpachtZinsen_absetzbar(Y));
        CMoney v = i.Verwaltungskosten(Y);
        row(i.TextVerwaltungskosten, v);
        row("Erhaltungsaufwand", i.NKErhaltungsAufwand(Y));
        const CMoney instand = i.Instandhaltungskosten(Y);
        // The month of purchase counts in full: a purchase in October gives 13 - 10 = 3 months.
        if (instand.value != 0)
            row(Y == kaufjahr ? monate("Instandhaltung", 13 - i.Kauf.month) : std::string("Instandhaltung"), instand);
        if (const CMoney garantie = i.Mietgarantiegebuehr(Y); garantie.value != 0)
            row(i.MietGarantieText(), garantie);
        // The pool may hold null pointers, and its entries cover different years, so both are
        // tested before a row is added.
        for (size_t n = 0; n < i.WerbkostPool.size(); ++n)
            if (const CWerbungskosten* w = i.WerbkostPool[n]; w && w->Jahr == Y)
                row(w->Bezeichnung, w->Betrag);
    }

    if (verlust.value != 0)
    {
        b.AddMoneyLine();
        b.AddBlankRow(1);
        if (i.FlaecheSelbstgenutzt.value != 0 && !selbst)
        {
            // The share is a fraction and is shown as a percentage: 0.25 becomes 25.
            CMoney anteil(i.AnteilSelbstgenutzt().value * 100);
            b.AddBoldRow("Verlust ", verlust, Format("(abzgl. %s %% Selbstnutzung)", anteil.Str(2, false)),
                         PDFROW_HIDE_ZERO);
        }
        else
            b.AddBoldRow("Verlust", verlust, "", PDFROW_HIDE_ZERO);
    }
    {
        CMoney a = i.afaDenkmalSelbstnutzer(Y);
        row(i.TextAfaDenkmalSelbstnutzer, a);
    }
    const CMoney vortragBetrag = i.sumVerlustvortrag(Y);
    const float vortrag = vortragBetrag.value != 0 ? row(mitJahr("Verlustvortrag aus ", Y - 1), vortragBetrag) : 0;
    CMoney miete = i.Mieteinnahmen(Y);
    const float mieten = row(i.TextMieteinnahmen, miete);
    // Positive means a loss. With a letting result of -5000 and 2000 carried over, r is -3000 and
    // appears as income of 3000 with its sign turned.
    const CMoney r = CMoney(vuv) + vortragBetrag;
    if (r.value != 0)
    {
        // The line closes a list of amounts, so it is left out when neither the carried loss nor
        // the rent produced a row.
        if (vortrag != 0 || mieten != 0)
            b.AddMoneyLine();
        b.AddBlankRow(0.5);
        if (r.value < 0)
            b.AddBoldRow("Einkünfte aus Vermietung und Verpachtung", CMoney(-r.value), "", PDFROW_HIDE_ZERO);
        else
            b.AddBoldRow(selbst ? "steuerlicher Verlust" : "Verlust aus Vermietung und Verpachtung", r, "",
                         PDFROW_HIDE_ZERO);
        b.AddMoneyDoubleLine();
    }
    b.AddBlankRow(1);
}

// The year's tax effect, which the expense block shows again.
double einkommensteuer(CImmobilie& i, PDFBlock& b, int Y, double vuv)
{
    // The first pass shows each buyer's income and tax before the letting result, the second the
    // same figures after it.
    for (size_t n = 0; n < i.ErwerberPool.size(); ++n)
    {
        CErwerber* e = i.ErwerberPool[n];
        if (!e)
            continue;
        // A buyer with a fixed average rate gets just this line. The second pass skips such buyers
        // too, so no carry-forward is stored for them.
        if (e->Steuerdaten.Steuerprogression.value != 0)
        {
            b.AddRow(Format("%s %% Durchschnittsteuersatz", e->Steuerdaten.Steuerprogression.Str(2, false)), false, 0,
                     "left");
            continue;
        }
        b.AddRow("Zu versteuerndes Einkommen" + anteilName(*e), CMoney(e->Steuerdaten.GetIncomeOfYear(Y)),
                 PDFROW_SHOW_ZERO, 0);
        b.AddRow("Steuerlast", e->Steuerdaten.GetEinkommensteuer(Y, kGespeichertesEinkommen), PDFROW_SHOW_ZERO, 0);
    }
    for (size_t n = 0; n < i.ErwerberPool.size(); ++n)
    {
        CErwerber* e = i.ErwerberPool[n];
        if (!e || e->Steuerdaten.Steuerprogression.value != 0)
            continue;
        // This call does more than supply the figure to print: it also stores the buyer's
        // carry-forward for the next year, which the following page reads.
        const CMoney neu(neuesEinkommen(*e, Y, vuv));
        b.AddRow("Neu zu versteuerndes Einkommen" + anteilName(*e), neu, PDFROW_SHOW_ZERO, 0);
        b.AddRow("Steuerlast", e->Steuerdaten.GetEinkommensteuer(Y, neu), PDFROW_SHOW_ZERO, 0);
    }
    const double s = i.SteuerersparnisAusVuV(Y, CMoney(vuv)).value;
    if (s != 0)
    {
        // The monthly figure appears just in the year after completion: with completion in 2021
        // and an effect of 3600, the page for 2022 adds about EUR 300 per month.
        const bool monatlich = Y == i.Fertigstellung.year + 1;
        const CMoney betrag(std::fabs(s));
        CMoney zwoelftel(std::fabs(s) / 12);
        std::string label;
        if (s < 0)
            label = monatlich ? Format("Zusätzliche Steuerlast (monatlich ca. EUR %s)", zwoelftel.Str(0, false))
                              : std::string("Zusätzliche Steuerlast");
        else
            label = monatlich
                        ? Format("Voraussichtliche Steuererstattung (monatlich ca. EUR %s)", zwoelftel.Str(0, false))
                        : std::string("Voraussichtliche Steuererstattung");
        b.AddBoldRow(label, betrag, "", PDFROW_HIDE_ZERO);
        b.AddMoneyDoubleLine();
    }
    b.AddBlankRow(1);
    return s;
}

// ersparnis: the year's tax effect as the buyers' block worked it out; zinsen: the year's interest.
void aufwand(CImmobilie& i, PDFBlock& b, int Y, double ersparnis, CMoney zinsen)
{
    const int kaufjahr = i.Kauf.year;
    auto row = [&b](std::string_view label, const CMoney& betrag) {
        if (betrag.value != 0)
            b.AddRow(std::string(label), betrag, PDFROW_HIDE_ZERO, 0);
    };
    b.AddTitle(mitJahr("Aufwand in ", Y), PDFROW_TITLE);
    if (zinsen.value != 0)
        row(Y == kaufjahr ? monate("Zinsen", i.MaxZinsMonate) : std::string("Zinsen"), zinsen);
    // Interest during construction and commitment interest are listed as expense when they are not
    // financed. The tax statement shows them in either case.
    if (!i.BauzeitzinsenFinanzieren)
        row("Bauzeitzinsen", i.BauzeitZinsen(Y));
    if (!i.BereitstFinanzieren)
        row("Bereitstellungszinsen", i.sumBereitstellungsZinsen(Y));
    if (i.MietgaNichtFinanz)
        if (const CMoney garantie = i.Mietgarantiegebuehr(Y); garantie.value != 0)
            row(i.MietGarantieText(), garantie);
    row("Erbpachtzinsen", i.ErbpachtZinsen(Y));
    {
        CMoney tilgung = i.sumTilgung(Y);
        const CMoney kfw = i.WdZuschussNeutral(Y);
        std::string label = "Tilgung";
        if (kfw.value != 0)
        {
            // The KfW amount is added to the repayment, and the label names it so that the reader
            // can see why the sum is higher.
            tilgung += kfw;
            CMoney k = kfw;
            label = Format("Tilgung inklusive EUR %s Sondertilgung in KfW-Darlehen", k.Str(0, false));
        }
        row(label, tilgung);
    }
    const CMoney beitrag = i.sumBeitrag(Y);
    if (beitrag.value != 0)
        row(Y == kaufjahr ? monate("Tilgungsbeiträge", 13 - i.Kauf.month) : std::string("Tilgungsbeiträge"), beitrag);
    {
        CMoney v = i.Verwaltungskosten(Y);
        row(i.TextVerwaltungskosten, v);
        CMoney r = i.Instandhaltungsruecklage(Y);
        row(i.TextInstandhaltungsruecklage, r);
        CMoney z = i.ZusatzkostenMtlPA(Y);
        row(i.ZusatzKostenMtlText, z);
    }
    if (const CMoney einzahlung = i.InvestmentfondsEinzahlung(Y); einzahlung.value != 0)
        row("Einzahlung in " + i.IF_Bezeichnung, einzahlung);

    CMoney brutto = i.Bruttobelastung(Y);
    // A negative effect is additional tax. It raises the gross burden here, while a positive
    // effect is listed further down as a refund among the deductions.
    if (ersparnis < 0)
    {
        brutto += CMoney(-ersparnis);
        row("Zusätzliche Steuerlast", CMoney(-ersparnis));
    }
    if (brutto.value != 0)
    {
        b.AddMoneyLine();
        b.AddBlankRow(0.5);
        b.AddBoldRow("Bruttobelastung", brutto, "", PDFROW_HIDE_ZERO);
    }
    {
        CMoney m = i.Mieteinnahmen(Y);
        row(i.TextMieteinnahmen, m);
    }
    if (ersparnis > 0)
        row("./. Voraussichtliche Steuererstattung", CMoney(ersparnis));
    row("./. Mehrwertsteuererstattung", i.MwStErstattung(Y));
    row(i.InvZulG3a ? "./. Investitionszulage gemäß § 3a InvZulG" : "./. Investitionszulage gemäß § 3 InvZulG",
        i.Investitionszulage(Y));
    // With such a loan present, neither the home-owner allowance nor the child supplement is
    // listed as a deduction.
    if (!i.EHZDarlehenVorhanden())
    {
        row("./. Eigenheimzulage", i.Eigenheimzulage(Y));
        row("./. Baukindergeld", i.Baukindergeld(Y));
    }
    row("./. Fördermittelerstattung", i.Foerdermittelerstattung(Y));
    row("./. Zuschuss aus KfW-Förderprogramm", i.WdZuschuss(Y));
    if (const CMoney entnahme = i.InvestmentfondsAuszahlung(Y); entnahme.value != 0)
        row("./. Entnahme aus " + i.IF_Bezeichnung, entnahme);

    // The record's expense with the tax effect the page has already worked out.
    const double jahresaufwand = i.AufwandMitErsparnis(Y, CMoney(ersparnis)).value;
    // Read after AufwandMitErsparnis has run and kept as a copy, so the calls below cannot change
    // the figure that the last rows use.
    const CMoney monatlich = i.BetragAufwandMonatlich;
    // The company may want the results in marks beside the euros.
    auto dm = [&i](CMoney betrag) {
        // The fixed conversion rate of 1.95583 marks to the euro: 100 euros are 195.583 marks
        // before rounding.
        return i.ZusaetzlichDMAngabe ? geldtext::Betrag(betrag.value * 1.95583, -20) + " DM" : std::string();
    };
    b.AddMoneyLine();
    b.AddBlankRow(0.5);
    b.AddBoldRow(i.TextAufwand, i.BetragAufwand, dm(i.BetragAufwand), PDFROW_SHOW_ZERO);
    // Up to the year of completion the block may end with the yearly figure. The return also
    // leaves out the repayment share and the actual monthly result, which build on the monthly
    // one.
    if (i.MonatlicheWerteAbJahrNachFertigstellung && Y <= i.Fertigstellung.year)
        return;
    b.AddBoldRow(i.TextAufwandMonatlich, monatlich, dm(monatlich), PDFROW_SHOW_ZERO);
    b.AddMoneyDoubleLine();
    const CMoney tilgungsanteil = i.Tilgungsanteil(Y);
    if (tilgungsanteil.value != 0 && i.SteuerlicheBetrachtungTilgungsanteil)
    {
        b.AddBlankRow(0.5);
        b.AddBoldRow("Darin enthaltener Tilgungsanteil pro Monat", tilgungsanteil, "", PDFROW_HIDE_ZERO);
    }
    const double vk = i.sumVertrauteKostenN(Y).value;
    if (vk != 0)
    {
        b.AddBlankRow(0.5);
        // The sign comes from the yearly expense, where negative means a surplus. With a monthly
        // expense of 200 and vk of 3600 over 12 months, m is 200 - 300 = -100 and is printed as a
        // surplus of 100.
        double m = jahresaufwand < 0 ? -monatlich.value : monatlich.value;
        // A purchase after mid-December leaves no month of the purchase year to spread over.
        const int monateImJahr = Y == i.Kauf.year ? 13 - i.Kauf.monat() : 12;
        if (monateImJahr > 0)
            m -= vk / monateImJahr;
        b.AddBoldRow(m < 0 ? "Tatsächlicher Überschuss p.m." : "Tatsächlicher Aufwand p.m.", CMoney(std::fabs(m)), "",
                     PDFROW_HIDE_ZERO);
        b.AddMoneyDoubleLine();
        b.AddRow(Format("(%s)", i.GetVKTextN()), false, 8, "left");
    }
}
} // namespace

// Both years count, so 2020 to 2024 gives 5 pages. A reversed range gives 0, in line with Drucken,
// which then returns without printing.
int CSteuerlicheBetrachtung::Seiten(CImmoassPDF& dokument)
{
    return std::max(0, dokument.SteuerJahrBis - dokument.SteuerJahrVon + 1);
}

// Does the carry-forward step of a year without printing. It picks the same buyers as the printed
// block, and the new income that neuesEinkommen returns is not needed here.
void CSteuerlicheBetrachtung::VerlustVortragen(CImmobilie& immobilie, int jahr)
{
    const double vuv = immobilie.VerlustausVuV(jahr).value;
    for (size_t n = 0; n < immobilie.ErwerberPool.size(); ++n)
        if (CErwerber* e = immobilie.ErwerberPool[n]; e && e->Steuerdaten.Steuerprogression.value == 0)
            neuesEinkommen(*e, jahr, vuv);
}

void CSteuerlicheBetrachtung::Drucken(CImmoassPDF& dokument, int code)
{
    CImmobilie* i = dokument.Immobilie;
    if (!i || dokument.SteuerJahrBis < dokument.SteuerJahrVon)
        return;
    // The document takes ownership of the page object; the pointer kept here is for use during
    // this call.
    auto* seite = static_cast<CSteuerlicheBetrachtung*>(
        dokument.SeitenobjektAnlegen(code, std::make_unique<CSteuerlicheBetrachtung>()));
    seite->Assign(&dokument);
    dokument.SparkontoRechnen();
    // Looked up once for all pages. Pdf does its own lookup when this value is empty, as it is
    // when a page is printed without Drucken.
    seite->m_Kopfbild = int(CImmoBild().Get(unsigned(i->ID), kSeitencode));
    // Starts from empty carry-forwards, then builds them up from the year of purchase. With a
    // purchase in 2019 and a first page for 2022, the years 2019 to 2021 run here; without them
    // the first page would lack their losses.
    i->VerlustvortraegeZuruecksetzen();
    for (int jahr = i->Kauf.year; jahr < dokument.SteuerJahrVon; ++jahr)
        VerlustVortragen(*i, jahr);
    for (int jahr = dokument.SteuerJahrVon; jahr <= dokument.SteuerJahrBis; ++jahr)
    {
        // The year has to be set before Pdf, which takes it from the page object. The same object
        // serves all years, and the counter moves on once for each page.
        seite->SteuerJahr = jahr;
        dokument.SeiteWeiter();
        seite->Pdf();
    }
}

void CSteuerlicheBetrachtung::Pdf()
{
    if (!Immobilie)
        return;
    CImmobilie& i = *Immobilie;
    KopfbildID = m_Kopfbild ? *m_Kopfbild : int(CImmoBild().Get(unsigned(i.ID), kSeitencode));
    PDFBlock steuer(this), erwerber(this), kosten(this);
    RechterRand = 520;
    PdfPageHeader();
    Zeilenhoehe = 16;
    SparkontoRechnen();

    const int Y = SteuerJahr;
    // The year's letting result is the same for every block and buyer of the page.
    const double vuv = i.VerlustausVuV(Y).value;
    // Working out the letting result leaves the year's tax loss in the record.
    const CMoney verlust = i.BetragSteuerlicherVerlust;
    const CMoney zinsen = i.sumZinsen(Y);
    // The order matters: the buyers' block returns the tax effect that the expense block needs,
    // and it writes the carry-forward for the next year after the statement has read the one for
    // this year.
    steuerrechnung(i, steuer, Y, verlust, vuv, zinsen);
    const double ersparnis = einkommensteuer(i, erwerber, Y, vuv);
    aufwand(i, kosten, Y, ersparnis, zinsen);

    PDFPrintBlock seite;
    // The blocks are moved into the print block, so they must be complete by now and are not to be
    // used afterwards.
    seite.AddBlock(std::move(steuer), PDFBLOCK_BOTTOM);
    seite.AddBlock(std::move(erwerber), PDFBLOCK_CENTER);
    seite.AddBlock(std::move(kosten), PDFBLOCK_CENTER);
    seite.Print();
    PdfPageFooter();
}
