/*
 * Prints a one-page summary that follows the money from the purchase to a typical month of use.
 * CKurzbetrachtung::Pdf() first derives all amounts from the record, then fills one block per
 * section and lets PDFPrintBlock place them. The loan section is drawn by KonditionenDrucken(),
 * with its room reserved by KonditionenHoehe(); the two must agree step by step. Signs carry
 * meaning throughout: the sign of a result picks the label, and the amount is then printed without
 * it.
 */
#include "immoass/property/Kurzbetrachtung.h"

#include "core/Escape.h"
#include "core/Global.h"
#include "immoass/property/PDFBlock.h"
#include "immoass/property/ImmoBild.h"
#include "immoass/property/Immobilie.h"

#include <cmath>
#include <string>

namespace
{
const char* const kLinks = "position {0 0}";
const char* const kRechts = "position {100 0}";
const char* const kMitte = "position {50 0}";

CMoney monatlich(CMoney jahr)
{
    return CMoney(jahr.value / 12);
}

// Drops the sign, because the label beside the amount already says whether it is a surplus or an
// expense.
CMoney betrag(CMoney m)
{
    return CMoney(std::fabs(m.value));
}

std::string prozent(CMoney m, int stellen)
{
    return Format("%s %%", m.Str(stellen, false));
}
} // namespace

// Adds up the same steps that KonditionenDrucken() takes. The fixed 54 is 20 + 22 + 6 + 6 for the
// sum line, the heading and the two rules. A loan with three rates takes 12 + 10 + 10 = 32, which
// is 10 * 3 + 2, and one without rate steps takes 12.
float KonditionenHoehe(PDFBlock* block)
{
    CImmobilie& i = *block->Dokument->Immobilie;
    float h = 54;
    bool sondertilgung = false;
    for (CDarlehen* d : i.Darlehensliste)
    {
        if (!d)
            continue;
        const int stufen = d->GetAnzahlZinssaetze();
        h += stufen == 0 ? 12 : 10.0f * float(stufen) + 2;
        if (d->GetSondertilgPa().value != 0)
        {
            h += 9;
            sondertilgung = true;
        }
    }
    // The extra 2 is the single gap before the first special repayment sentence, however many
    // follow.
    return sondertilgung ? h + 2 : h;
}

void KonditionenDrucken(PDFBlock* block)
{
    CImmoassPDF& doc = *block->Dokument;
    CImmobilie& i = *doc.Immobilie;
    PDFlib& p = *doc.PdfObjekt;
    const float x0 = doc.LinkerRand, xr = doc.RechterRand, fs = doc.Schriftgroesse;
    // A reference, so each step down also moves the document's own text position and later output
    // continues below this block.
    float& y = doc.TextY;

    p.setfont(doc.FontNormal, fs);
    y -= 20;
    p.fit_textline("Darlehen (Nettohypotheken)", x0, y, kLinks);
    p.fit_textline(i.sumNettodarlehen().Text(0), xr - 30, y, kRechts);
    p.fit_textline("EUR", xr, y, kRechts);
    y -= 22;

    p.setfont(doc.FontFett, fs - 2);
    p.fit_textline("Kondition", x0, y, kLinks);
    p.fit_textline("Bruttodarlehen", x0 + 145, y, kRechts);
    p.fit_textline("Zinsen", x0 + 180, y, kMitte);
    p.fit_textline("Festschreibung", x0 + 240, y, kMitte);
    p.fit_textline("Auszahlung", x0 + 310, y, kMitte);
    p.fit_textline("Tilgung ", x0 + 370, y, kMitte);
    p.fit_textline("anf. eff. Zins", xr, y, kRechts);
    y -= 6;
    auto regel = [&] {
        p.setlinewidth(1.0f);
        p.moveto(x0, y);
        p.lineto(xr, y);
        p.stroke();
    };
    regel();
    p.setfont(doc.FontNormal, fs - 2);

    // Null entries are skipped without using up a number. The second loop counts in the same way,
    // so the number in a special repayment sentence matches the loan's line in the table.
    int nummer = 0;
    for (CDarlehen* d : i.Darlehensliste)
    {
        if (!d)
            continue;
        ++nummer;
        y -= 12;
        // Keeps the loan's first line, because further rates move y down while the other columns
        // belong beside the first rate.
        const float erste = y;
        const int stufen = d->GetAnzahlZinssaetze();
        if (stufen == 0)
            p.fit_textline(prozent(d->GetNominalProzent(), 2), x0 + 180, y, kMitte);
        for (int s = 0; s < stufen; ++s)
        {
            if (s > 0)
                y -= 10;
            p.fit_textline(prozent(d->GetZinssatz(s), -1), x0 + 180, y, kMitte);
        }
        p.fit_textline(Format("%d) %s", nummer, d->Kreditinstitut.c_str()), x0, erste, kLinks);
        p.fit_textline(Format("%s EUR", d->GetBrutto().Str(0, false)), x0 + 145, erste, kRechts);
        p.fit_textline(Format("%d Jahre", d->GetFestschreibung()), x0 + 240, erste, kMitte);
        p.fit_textline(Format("%s %%", d->Auszahlung().Short(-1, false)), x0 + 310, erste, kMitte);
        std::string tilgung;
        switch (d->GetTilgungsart())
        {
        case 0:
            tilgung = prozent(d->GetAnfaenglichenTilgungssatz(), 2);
            break;
        case 1:
            tilgung = d->LVText;
            break;
        case 2:
            tilgung = Format("%s EUR", d->GetTilgungsbetrag().Str(0, false));
            break;
        case 3:
            tilgung = "BSV";
            break;
        default:
            break;
        }
        p.fit_textline(tilgung, x0 + 370, erste, kMitte);
        p.fit_textline(prozent(d->Effektivzins(), 2), xr - 20, erste, kMitte);
    }
    y -= 6;
    regel();

    bool erste = true;
    nummer = 0;
    for (CDarlehen* d : i.Darlehensliste)
    {
        if (!d)
            continue;
        ++nummer;
        if (d->GetSondertilgPa().value == 0)
            continue;
        // Only the first sentence gets the additional gap below the rule; KonditionenHoehe()
        // counts it once as well.
        if (erste)
            y -= 2;
        erste = false;
        y -= 9;
        p.fit_textline(Format("Für Kondition %d wird eine jährliche Sondertilgung in Höhe von %s %% der "
                              "Darlehenssumme berücksichtigt.",
                              nummer, d->GetSondertilgPa().Str(2, false)),
                       x0, y, kLinks);
    }
    // Restores the normal size, since the table was set two points smaller.
    p.setfont(doc.FontNormal, fs);
}

void CKurzbetrachtung::Pdf()
{
    // Without a record nothing is printed, not even the header.
    if (!Immobilie)
        return;
    CImmobilie& i = *Immobilie;
    CDatum heute;
    heute.Today();
    KopfbildID = int(CImmoBild().Get(unsigned(i.ID), kSeitencode));
    SparkontoRechnen();
    PdfPageHeader();
    RechterRand = 520;
    Zeilenhoehe = 20;
    nl(1.0f);
    const float fs = Schriftgroesse;

    // The monthly view uses the year after moving in, so that twelve full months are covered:
    // moving in during 2024 gives 2025.
    const int K = i.Kauf.year, F = i.Fertigstellung.year, Y = i.Bezug.year + 1;
    const CMoney A = i.AufwandVorInvestmentfonds(K, F);
    const CMoney B = i.Aufwand(K, F);
    // The fund payment is the difference between the expense with and without the fund. With A =
    // -3000 and B = -1000, C is 2000; equity of 20000 then makes L = 19000, which equals the
    // printed rows 20000 + 2000 - 3000.
    const CMoney C(B.value - A.value);
    const CMoney EK = i.Eigenkapital();
    const CMoney L(B.value + EK.value);

    // Interest that is financed already sits in the costs covered by the loans, so only the part
    // that isn't financed counts as a monthly expense.
    const double bauzeit = i.BauzeitzinsenFinanzieren ? 0 : i.BauzeitZinsen(Y).value;
    const double bereit = i.BereitstFinanzieren ? 0 : i.sumBereitstellungsZinsen(Y).value;
    const CMoney Z = monatlich(CMoney(i.sumZinsen(Y).value + bauzeit + bereit));
    const CMoney N = monatlich(CMoney(i.ErbpachtZinsen(Y).value + i.Verwaltungskosten(Y).value +
                                      i.Instandhaltungsruecklage(Y).value));
    const CMoney E(Z.value + N.value);
    const CMoney I = monatlich(i.Mieteinnahmen(Y));
    const CMoney IW = monatlich(i.MieteinnahmenWohnung(Y));
    const CMoney IG = monatlich(i.MieteinnahmenGarageStellplatz(Y));
    const CMoney S = monatlich(i.Steuerersparnis(Y));
    // Income plus tax effect minus expenses; a positive result is a surplus. With I = 900, S = 200
    // and E = 1000, R is 100. Savings of P = 200 then turn it into R2 = -100, printed as an
    // expense of 100 after repayment.
    const CMoney R(I.value + S.value - E.value);
    const CMoney T = monatlich(i.sumTilgung(Y));
    const CMoney LV = monatlich(i.sumLvBeitrag(Y));
    const CMoney D = i.IF_MonatlicheEinzahlungen;
    const CMoney P(T.value + LV.value + D.value);
    const CMoney R2(I.value + S.value - E.value - T.value - LV.value - D.value);

    PDFBlock titel(this), investition(this), konditionen(this), liquiditaet(this), monat(this), schluss(this);
    titel.AddRow("Kurzbetrachtung", false, fs + 8, "center");

    investition.AddRow("Investitionsphase", false, fs + 8, "left");
    investition.AddBlankRow(-0.5f);
    investition.AddRow(
        Format("(Die Investitionsphase beginnt mit Kauf im Jahr %d und endet mit Fertigstellung im "
               "Jahr %d)",
               K, F),
        false, fs - 2, "left");
    investition.AddLine();
    investition.AddRow("Kaufpreis", i.Kaufpreis(), PDFROW_HIDE_ZERO, 0);
    investition.AddRow("Nebenkosten", i.Nebenkosten(), PDFROW_HIDE_ZERO, 0);
    investition.AddLine();
    investition.AddRow("Gesamtaufwand", i.Gesamtaufwand(), PDFROW_HIDE_ZERO, 0);

    // The loan table is drawn by callbacks instead of rows, because it has its own columns and
    // line steps.
    konditionen.HoehenFunktion = KonditionenHoehe;
    konditionen.DruckFunktion = KonditionenDrucken;

    liquiditaet.AddRow("eingesetztes Eigenkapital", EK, PDFROW_HIDE_ZERO, 0);
    if (C.value != 0)
        liquiditaet.AddRow(Format("Einzahlung in %s", i.IF_Bezeichnung.c_str()), C, PDFROW_HIDE_ZERO, 0);
    // A negative expense is a surplus and gets the deducting label; zero falls under the expense
    // label.
    liquiditaet.AddRow(A.value < 0 ? "./. Überschuss aus der Investitionsphase nach Steuern"
                                   : "zzgl. Aufwand in der Investitionsphase",
                       betrag(A), PDFROW_HIDE_ZERO, 0);
    liquiditaet.AddLine();
    liquiditaet.AddRow(L.value < 0 ? "Liquiditätszuwachs in der Investitionsphase nach Steuern"
                                   : "Liquiditätsbedarf in der Investitionsphase nach Steuern",
                       betrag(L), PDFROW_HIDE_ZERO, 0);

    // Owner-occupiers and landlords get a different heading and sentence, while the rows below are
    // the same for both.
    if (i.Selbstnutzer())
    {
        monat.AddRow("Nutzungsphase", false, fs + 8, "left");
        monat.AddBlankRow(-0.5f);
        monat.AddRow(Format("(Betrachtet wird hier das erste Jahr nach Bezug des Objekts, also %d)", Y),
                     false, fs - 2, "left");
    }
    else
    {
        monat.AddRow("Vermietungsphase", false, fs + 8, "left");
        monat.AddBlankRow(-0.5f);
        monat.AddRow(Format("(Betrachtet wird hier das erste Jahr nach Beginn der Vermietung, also %d)", Y),
                     false, fs - 2, "left");
    }
    monat.AddLine();
    monat.AddBoldRow("Monatliche Ausgaben", E, "", PDFROW_HIDE_ZERO);
    monat.AddTightRow("Zinsen", Z, PDFROW_HIDE_ZERO);
    monat.AddTightRow("Nebenkosten", N, PDFROW_HIDE_ZERO);
    monat.AddLine();
    monat.AddBoldRow("./. Monatliche Einnahmen", I, "", PDFROW_HIDE_ZERO);
    monat.AddTightRow(i.WohnungTxt(), IW, PDFROW_HIDE_ZERO);
    monat.AddTightRow(i.TextGaragenStellplaetze(), IG, PDFROW_HIDE_ZERO);
    monat.AddLine();
    // A negative tax effect is an additional burden, so label and sign are turned together and the
    // printed amount stays positive.
    if (S.value < 0)
        monat.AddBoldRow("Zusätzliche Steuerlast für Einkünfte aus VuV (monatlich)", CMoney(-S.value), "",
                         PDFROW_HIDE_ZERO);
    else
        monat.AddBoldRow("./. Voraussichtliche Steuererstattung (monatlich)", S, "", PDFROW_HIDE_ZERO);
    monat.AddLine();
    monat.AddBoldRow(R.value > 0 ? "Monatlicher Überschuss" : "Monatlicher Aufwand", betrag(R), "",
                     PDFROW_HIDE_ZERO);
    // Without any saving the result after repayment would equal the one just printed, so the whole
    // group is left out.
    if (P.value != 0)
    {
        monat.AddBoldRow("Monatliche Sparrate (Tilgung)", P, "", PDFROW_HIDE_ZERO);
        monat.AddTightRow("Annuitätentilgung", T, PDFROW_HIDE_ZERO);
        monat.AddTightRow("Beiträge", LV, PDFROW_HIDE_ZERO);
        if (D.value != 0)
            monat.AddTightRow(i.IF_Bezeichnung, D, PDFROW_HIDE_ZERO);
        if (i.KurzbetrachtungAufwandNachTilgung != 0)
            monat.AddBoldRow(R2.value > 0 ? "Monatlicher Überschuss nach Tilgung"
                                          : "Monatlicher Aufwand nach Tilgung",
                             betrag(R2), "", PDFROW_HIDE_ZERO);
    }

    schluss.AddRow(Format("Bitte beachten Sie den beigefügten Finanzierungsvorschlag vom %s.", heute.Str(1)),
                   false, fs - 2, "left");
    schluss.AddBlankRow(1.0f);

    PDFPrintBlock seite;
    seite.AddBlock(titel, PDFBLOCK_CENTER);
    seite.AddBlock(investition, PDFBLOCK_CENTER);
    // Without net loans there are no conditions to show, and the block is not placed at all.
    if (i.sumNettodarlehen().value != 0)
        seite.AddBlock(konditionen, PDFBLOCK_CENTER);
    seite.AddBlock(liquiditaet, PDFBLOCK_CENTER);
    seite.AddBlock(monat, PDFBLOCK_CENTER);
    seite.AddBlock(schluss, PDFBLOCK_BOTTOM);
    seite.Print();
    PdfPageFooter();
}
