// The wealth-growth, short-view and savings-account pages of the HTML proposal.
#include "core/Escape.h"
#include "immoass/calc/BarwertAnalyse.h"
#include "immoass/property/Immobilie.h"
#include "immoass/property/ImmobilieHtml.h"

#include <cmath>

using immohtml::schreibe;

namespace
{
// Opens a table that the user of the constant has to close with its own end tag.
constexpr const char* kTabelle = "<table cellpadding=\"2\" border=0 width=600 align=\"center\">\n";
constexpr const char* kRegel = "<hr noshade size=1>";

// An amount row in whole euros; with nurWennNichtNull a zero amount leaves the row out.
void zeile(const std::string& label, CMoney wert, bool nurWennNichtNull = false)
{
    if (nurWennNichtNull && wert.value == 0)
        return;
    table_row(label, wert.EuroText(), "EUR", 3);
}

// The bold tags are set in each of the three cells, because markup cannot span cells. Unlike zeile
// there is no way to leave out a zero: a headline amount of 0 stays visible.
void fettZeile(const std::string& label, CMoney wert)
{
    table_row("<b>" + label + "</b>", "<b>" + wert.EuroText() + "</b>", "<b>EUR</b>", 3);
}

// The system date at the time of printing, so the reference to the attached proposal carries the
// print day and not a date stored in the record.
std::string heute()
{
    CDatum d;
    d.Today();
    return d.StandardText();
}

// A payment series' rate that is a real number, else 0 (a search that went astray).
double rate(CBarwertAnalyse& reihe, int offset)
{
    // Both a NaN and an infinity become 0, which keeps the mean of two rates a number. It also
    // pulls the mean down: 0 and 6 give 3, which is under the limit for printing the analysis.
    const double r = reihe.GetBarwert(offset);
    return std::isfinite(r) ? r : 0.0;
}
} // namespace

// Sets the property value at the end of the table years against the money put in, and prints the
// return on it when the return is high enough to show. The amounts are gathered first and the page
// body is written from them afterwards.
void CImmobilie::VermoegenszuwachsbetrachtungDrucken(int print)
{
    // The fund is calculated before its payout and its special repayment are read further down.
    InvestmentfondsKalkulieren();
    ++AktuelleSeite;
    schreibe(immohtml::kSeitenTabelle);
    HTMLKopf(print, 0);
    Seitenanker("Vermoegenszuwachsbetrachtung");
    schreibe("<h3>Vermögenszuwachsbetrachtung</h3>");

    // The period runs from the purchase year p to the last table year z, both included. With z
    // before p the loop does not run and the sums stay 0.
    const int p = Kauf.year, z = TabellenBis;
    CMoney summeAufwand = 0.0, summeSteuer = 0.0, summeVorteil = 0.0;
    CBarwertAnalyse analyse;
    {
        // lauf lives only for the loop; the block around it ends its life before the closing
        // values are read.
        YearRun lauf(*this);
        for (int y = p; y <= z; ++y)
        {
            const double aufwand = Aufwand(y).value, vorteil = GeldwerterVorteilSelbsnutzer(y).value;
            summeAufwand += aufwand;
            summeSteuer += Steuerersparnis(y).value;
            summeVorteil += vorteil;
            // The payment of a year is its cost less the benefit of own use, and the equity is
            // added in the purchase year only. Equity 20000, cost 3000 and no benefit give 23000
            // for the first year and the plain cost later on. The equity is not part of
            // summeAufwand, so g subtracts it separately.
            analyse.AddZahlung(aufwand - vorteil + (y == p ? Eigenkapital().value : 0.0));
        }
    }
    const CMoney auszahlung = InvestmentfondsAuszahlungAmEndeDerLaufzeit();
    const CMoney objektwert = Objektwert(z), restschuld = sumRestschuld(z), eigenkapital = Eigenkapital();
    // Tax savings and payout have rows of their own, so they are added back to the cost here to
    // keep the column adding up to g. Value 300000, debt 200000, equity 20000, cost 30000, tax
    // savings 25000, no payout or benefit: x is 55000, and 300000 - 200000 - 20000 + 25000 - 55000
    // gives 50000, the same as g.
    const double x = std::fabs(summeAufwand.value + summeSteuer.value + auszahlung.value);
    const CMoney g = objektwert.value + summeVorteil.value - eigenkapital.value - summeAufwand.value - restschuld.value;
    // The value left after paying off the debt closes the payment series, 100000 in the example
    // above. It has to be set before the two rates are asked for.
    analyse.Endwert = objektwert.value - restschuld.value;
    // Offset 0 gives the rate in advance and offset 1 the rate in arrears; 6.2 and 5.8 give a mean
    // of 6.0.
    const double r0 = rate(analyse, 0), r1 = rate(analyse, 1), r = (r0 + r1) / 2.0;

    schreibe(std::string(immohtml::kNeueZeile) + "<td align=left valign=top>\n" + kTabelle);
    table_row("<h6>" + RAPText1() + "<sup><small>1)</small></sup><br><br></h6>", "", "", 1);
    CMoney index = IndexObjektwert;
    // The percent sign is written as an entity because a bare one would start a conversion in the
    // format. The wording depends on the exact word "Werterhalt" in the record; any other term
    // reads as growth in value.
    zeile(Format("Wert der Immobilie im Jahr %d, bei %s von %s &#x25; p.a.", z,
                 Wertsteigerungsbezeichnung == "Werterhalt" ? "einem <br>angenommenen Werterhalt"
                                                            : "einer <br>angenommenen Wertsteigerung",
                 // Whole percent would show 1,5 % as 2 %: the rate keeps its decimals.
                 index.Short(2, true)),
          objektwert);
    // When fund money went into repayment, the label says so and names the amount. The fund's name
    // is data and is escaped before it joins the markup.
    std::string rest = "./. Darlehensrestschuld";
    CMoney sondertilgung = InvestmentfondsSondertilgungAmEndeDerLaufzeit();
    if (sondertilgung.value != 0)
        rest += "<small><br>EUR " + sondertilgung.EuroText() + " wurden aus dem " +
                immohtml::text(IF_Bezeichnung) + " entnommen und zur Tilgung verwendet.</small>";
    zeile(rest, restschuld);
    zeile("./. Eigenkapitaleinsatz in der Investitionsphase", eigenkapital, true);
    // The purchase year's tax saving stands alone here; the later years follow in one row below,
    // so no year is counted twice.
    zeile("Steuerersparnis der Investitionsphase", Steuerersparnis(p), true);
    zeile(Format("%s (vor Steuern) in der %s",
                 summeAufwand.value + summeSteuer.value > 0 ? "./. Liquiditätsbedarf" : "Überschuss",
                 Selbstnutzer() ? "Bewirtschaftungsphase" : "Vermietungsphase"),
          x, true);
    // With a single table year there is no later span: p and z both 2020 would otherwise read "von
    // 2021 bis 2020".
    if (z > p)
        zeile(Format("Steuerersparnis von %d bis %d durch den Erwerb der Immobilie", p + 1, z), Steuerersparnis(p + 1, z),
              true);
    zeile("Auszahlung aus dem Sparplan", auszahlung, true);
    zeile("Geldwerter Vorteil durch eigene Nutzung der Immobilie", summeVorteil, true);
    table_row(kRegel, "", "", 1);
    zeile("Überschuss", g);
    schreibe("</table>\n");

    const bool selbst = AnteilSelbstgenutzt().value != 0;
    // Under a mean of 4 the whole analysis box is left out, heading included.
    if (r >= 4.0)
    {
        std::string t = std::string(kTabelle) + "\t<tr>\n\t\t<td align=\"center\">\n<h3>Barwertanalyse</h3><br>\n";
        const char* satz = "Die Verzinsung des in der Investitions- und Vermietungsphase eingesetzten Barkapitals "
                           "beträgt nach Steuern";
        // Above 18 the text names only the limit and no figure. Exactly 18 still counts as inside
        // the range and is printed with its value.
        if (r > 18.0)
            t += std::string("<h6>") + satz + " über 18 &#x25;.</h6>";
        else
            t += Format("<h6>%s %s &#x25;.</h6>", satz, CMoney(r).Str(1));
        t += Format("<big>Die Berechnung erfolgte nach der Methode der Internen Kapitalverzinsung. Hierbei wurden die "
                    "sich aus dem beigefügten Finanzierungsvorschlag ergebenden Jahreswerte%s sowohl vorschüssig wie "
                    "nachschüssig verzinst und der Mittelwert gebildet.",
                    selbst ? "<sup><small>2)</small></sup>" : "");
        if (r <= 18.0)
            t += Format("<br><br>Bei vor(nach)schüssiger Verzinsung ergibt sich ein Wert von %s &#x25; (%s &#x25;).</big>",
                        CMoney(r0).Str(1), CMoney(r1).Str(1));
        t += "\n\t\t</td>\n\t</tr>\n</table>\n";
        schreibe(t);
    }

    std::string fuss = std::string(immohtml::kNeueZeile) + "<td class=klein align=left valign=bottom>\n<sup>1)</sup> ";
    // Footnote 1 belongs to the mark in the table heading. It breaks the price into purchase price
    // and maintenance expense only when there is such an expense; otherwise it consists of the
    // reference to the proposal.
    CMoney erhaltung = NKErhaltungsAufwand(0);
    if (erhaltung.value != 0)
        fuss += "Kaufpreis in Höhe von EUR " + Kaufpreis().EuroText() +
                " zzgl. Erhaltungsaufwand in Höhe von EUR " + erhaltung.EuroText() +
                ".<br>\n&nbsp;&nbsp;&nbsp;&nbsp;";
    fuss += "Bitte beachten Sie den beigefügten Finanzierungsvorschlag vom " + heute() + ".";
    if (selbst)
        fuss += "<br>\n<sup>2)</sup> Der Geldwerte Vorteil durch eigene Nutzung der Immobilie wurde hierbei "
                "berücksichtigt.";
    fuss += std::string(immohtml::kNeueZeile) + "<td align=left valign=bottom>\n";
    schreibe(fuss);
    printed_by_korvane(this);
    schreibe(immohtml::kSeitenEnde);
}

// Condenses the proposal to one page: the investment phase up to completion, the loans, then one
// year of use broken down to a month.
void CImmobilie::KurzbetrachtungDrucken(int print)
{
    ++AktuelleSeite;
    schreibe(immohtml::kSeitenTabelle);
    HTMLKopf(print, 1);
    // The fund has to be calculated before the costs with and without it are compared further
    // down.
    InvestmentfondsKalkulieren();
    Seitenanker("Kurzbetrachtung");
    schreibe("<center><h6>Kurzbetrachtung</h6></center>");
    schreibe(std::string(immohtml::kNeueZeile) + "<td align=left valign=top>\n" + kTabelle);
    const std::string regel2 = "<hr noshade size=2>";

    table_row("<h6>Investitionsphase</h6>", "", "", 1);
    table_row(regel2, "", "", 1);
    zeile("Kaufpreis", Kaufpreis());
    zeile("Nebenkosten", Nebenkosten());
    line_row(0);
    zeile("Gesamtaufwand", Gesamtaufwand());
    table_row("&nbsp;", "", "", 1);
    zeile("Darlehen (Nettohypotheken)", sumNettodarlehen());
    schreibe("</table>\n");

    // The loans with a gross amount.
    std::string t = "<table cellpadding=\"2\" border=0 width=600 align=\"center\">\n";
    // The text goes into the cell as it is, so data has to be escaped by the caller, as the
    // repayment column does with LVText.
    auto zelle = [](const std::string& text, const char* ausrichtung = "right") {
        return std::string("\t\t<td class=klein align=\"") + ausrichtung + "\">\n\t\t\t" + text + "\n\t\t</td>\n";
    };
    const std::string regel = "\t<tr>\n\t\t<td class=klein colspan=8>\n\t\t\t<hr noshade size=1>\n\t\t</td>\n\t</tr>\n";
    t += regel + "\t<tr>\n\t\t<td class=klein colspan=2 align=\"right\">\n\t\t\t<b>Bruttodarlehen</b>\n\t\t</td>\n";
    for (const char* kopf : {"<b>Auszahlung</b>", "<b>Festschreibung</b>", "<b>Tilgung</b>", "<b>Zinsen</b>",
                             "<b>anf. Eff. Zins</b>"})
        t += zelle(kopf);
    t += "\t</tr>\n" + regel;
    // A loan with a gross amount of 0 gets no row; without any other loan the table consists of
    // its head and rules.
    for (CDarlehen* d : Darlehensliste)
    {
        CMoney brutto = d->GetBrutto();
        if (brutto.value == 0)
            continue;
        std::string tilgung;
        // The kind of repayment decides what the column holds: a rate, a text, an amount or a
        // fixed abbreviation. An unknown kind leaves the text empty but the cell is still written,
        // so the interest columns stay under their headings.
        switch (d->GetTilgungsart())
        {
        case 0: {
            CMoney satz = d->GetAnfaenglichenTilgungssatz();
            tilgung = std::string(satz.Str()) + " &#x25;";
            break;
        }
        case 1:
            tilgung = "per " + immohtml::text(d->LVText);
            break;
        case 2:
            tilgung = d->GetTilgungsbetrag().EuroText();
            break;
        case 3:
            tilgung = "BSV";
            break;
        default:
            break;
        }
        // The order of the cells has to follow the headings above. The amount and its "EUR" take
        // two cells, which the first heading spans.
        t += "\t<tr>\n" + zelle(brutto.EuroText()) + zelle("EUR", "left") +
             zelle(d->Auszahlung().ShortText(2) + " &#x25;") + zelle(Format("%d Jahre", d->GetFestschreibung())) +
             zelle(tilgung) + zelle(d->GetNominalProzent().CentText() + " &#x25;") +
             zelle(d->Effektivzins().CentText() + " &#x25;") + "\t</tr>\n";
    }
    t += regel + "</table>\n";
    schreibe(t);

    schreibe(kTabelle);
    const int kaufjahr = Kauf.year, fertig = Fertigstellung.year;
    // v is the cost before the fund and w the cost including it, both from purchase to completion,
    // so w - v is what went into the fund. With v 5000, w 8000 and equity 20000 the rows show
    // 20000, 3000 and 5000, and their sum 28000 equals bedarf.
    const CMoney v = AufwandVorInvestmentfonds(kaufjahr, fertig), w = Aufwand(kaufjahr, fertig);
    const CMoney eigenkapital = Eigenkapital();
    zeile("eingesetztes Eigenkapital", eigenkapital, true);
    zeile("Einzahlung in " + immohtml::text(IF_Bezeichnung), w.value - v.value, true);
    // The sign goes into the wording and the amount is printed without it. The same pattern is
    // used for bedarf and for the monthly results below.
    zeile(v.value >= 0 ? "zzgl. Aufwand in der Investitionsphase"
                       : "./. Überschuss aus der Investitionsphase nach Steuern",
          std::fabs(v.value));
    line_row(0);
    const double bedarf = w.value + eigenkapital.value;
    zeile(bedarf >= 0 ? "Liquiditätsbedarf in der Investitionsphase nach Steuern"
                      : "Liquiditätszuwachs in der Investitionsphase nach Steuern",
          std::fabs(bedarf));

    // The first calendar year after moving in is a full one, which is what makes dividing by 12 a
    // fair monthly figure. Moving in during 2023 shows 2024.
    const int y = Bezug.year + 1;
    table_row(Format(Selbstnutzer() ? "<h6>Nutzungsphase</h6>(Betrachtet wird hier das erste Jahr nach Bezug des "
                                      "Objekts, also %d)"
                                    : "<h6>Vermietungsphase</h6>(Betrachtet wird hier das erste Jahr nach Beginn der "
                                      "Vermietung, also %d)",
                     y),
              "", "", 1);
    table_row(regel2, "", "", 1);
    // Commitment and building-period interest count only when they are not financed; financed,
    // they add nothing to the monthly burden here. Loan interest of 6000 and unfinanced commitment
    // interest of 600 give 550 a month.
    const double bereit = BereitstFinanzieren ? 0.0 : sumBereitstellungsZinsen(y).value;
    const double bauzeit = BauzeitzinsenFinanzieren ? 0.0 : BauzeitZinsen(y).value;
    const double zinsen = (sumZinsen(y).value + bereit + bauzeit) / 12.0;
    const double neben =
        (ErbpachtZinsen(y).value + Verwaltungskosten(y).value + Instandhaltungsruecklage(y).value) / 12.0;
    // The bold row is the total of the two plain rows beneath it, not a further amount to add.
    fettZeile("Monatliche Ausgaben", zinsen + neben);
    zeile("Zinsen", zinsen);
    zeile("Nebenkosten", neben);
    line_row(0);
    const double einnahmen = Mieteinnahmen(y).value / 12.0;
    fettZeile("./. Monatliche Einnahmen", einnahmen);
    zeile(WohnungTxt(), MieteinnahmenWohnung(y).value / 12.0);
    zeile(immohtml::text(TextGaragenStellplaetze()), MieteinnahmenGarageStellplatz(y).value / 12.0);
    line_row(0);
    const double erstattung = Steuerersparnis(y).value / 12.0;
    fettZeile("./. Voraussichtliche Steuererstattung (monatlich)", erstattung);
    line_row(0);
    // Income and tax refund less expenses: 800 + 150 - (700 + 200) leaves a surplus of 50. Exactly
    // 0 is labelled as a cost.
    const double e = einnahmen + erstattung - (zinsen + neben);
    fettZeile(e > 0 ? "Monatlicher Überschuss" : "Monatlicher Aufwand", std::fabs(e));

    const double tilgung = sumTilgung(y).value / 12.0, beitraege = sumLvBeitrag(y).value / 12.0;
    // This amount is monthly already and is not divided by 12, unlike the two yearly sums above.
    const double einzahlung = IF_MonatlicheEinzahlungen.value;
    const double s = tilgung + beitraege + einzahlung;
    if (s != 0)
    {
        fettZeile("Monatliche Sparrate (Tilgung)", s);
        zeile("Annuitätentilgung", tilgung, true);
        zeile("Beiträge", beitraege, true);
        zeile(immohtml::text(IF_Bezeichnung), einzahlung, true);
        // The record decides whether the result after saving is shown. With a surplus of 50 and
        // savings of 300 the row reads as a monthly cost of 250.
        if (KurzbetrachtungAufwandNachTilgung)
            fettZeile(e - s > 0 ? "Monatlicher Überschuss nach Tilgung" : "Monatlicher Aufwand nach Tilgung",
                      std::fabs(e - s));
    }
    schreibe("</table>\n");
    schreibe(std::string(immohtml::kNeueZeile) + "<td align=left valign=bottom>\n" +
             "<small>Bitte beachten Sie den beigefügten Finanzierungsvorschlag vom " + heute() + "</small>\n");
    printed_by_korvane(this);
    schreibe(immohtml::kSeitenEnde);
}

// Describes the fund's assumptions in sentences and lists its years in a table, closing with what
// happens to the final balance.
void CImmobilie::InvestmentfondsverlaufDrucken(int print)
{
    ++AktuelleSeite;
    schreibe(immohtml::kSeitenTabelle);
    HTMLKopf(print, 1);
    // The table below reads its years, balances and totals from Investmentfonds, so the
    // calculation has to come first.
    InvestmentfondsKalkulieren();
    Seitenanker("Sparkonto Depotwertentwicklung");
    schreibe("<h6>Depotwertentwicklung " + immohtml::text(IF_Bezeichnung) + "</h6>");

    CMoney monatlich = IF_MonatlicheEinzahlungen, einmalig = IF_EinmaligeEinzahlung, zins = IF_Zinssatz,
           aufschlag = IF_Augabeaufschlag;
    // The assumptions are gathered as separate sentences, and an amount of 0 drops its sentence.
    // The rate of growth is stated even when it is 0.
    std::string t = std::string(immohtml::kNeueZeile) + "<td class=klein align=left valign=top>\n";
    if (monatlich.value != 0)
        t += Format("Die laufenden Einzahlungen in das Depot betragen monatlich EUR %s während der Gesamtlaufzeit.<br>\n",
                    monatlich.Str(0));
    if (IF_UeberschuesseEinzahlen)
        t += "Eventuelle Überschüsse aus dem Immobilienerwerb wurden in das Depot eingezahlt.<br>\n";
    if (einmalig.value != 0)
        t += Format("Zusätzlich wurde im Erwerbsjahr eine Einzahlung in das Depot in Höhe von EUR %s "
                    "berücksichtigt.<br>\n",
                    einmalig.Str(0));
    t += Format("Die durchschnittliche jährliche Wertentwicklung wurde mit %s &#x25; %sangenommen.<br>\n", zins.Str(2),
                ZQD() ? "netto " : "");
    if (aufschlag.value != 0)
        t += Format("Ein Ausgabeaufschlag in Höhe von %s &#x25; wurde bei der Berechnung des Depotwertes "
                    "verrechnet.<br>\n",
                    aufschlag.Str(2));

    auto zelle = [](const std::string& text, bool rechts) {
        return std::string(rechts ? "\t\t<td class=klein align=\"right\">\n\t\t\t" : "\t\t<td class=klein>\n\t\t\t") +
               text + "\n\t\t</td>\n";
    };
    const std::string regel = "\t<tr>\n\t\t<td class=klein colspan=4>\n\t\t\t<hr noshade size=1>\n\t\t</td>\n\t</tr>\n";
    t += "<table cellpadding=\"2\" border=0 width=600 align=\"center\">\n\t<tr>\n" + zelle("<b>Jahr</b>", false) +
         zelle("<b>Einzahlungen</b>", true) + zelle("<b>Auszahlungen</b>", true) + zelle("<b>Depotwert</b>", true) +
         "\t</tr>\n" + regel;
    // The rows follow the fund's own start and end, which need not be the purchase year and the
    // last table year used on the other pages.
    const int von = Investmentfonds.Beginn.year, bis = Investmentfonds.Ende.year;
    // A fund whose end lies before its start has no rows and so no last balance.
    bool hatStand = false;
    CMoney stand = 0.0;
    for (int jahr = von; jahr <= bis; ++jahr)
    {
        // The result is used without a test, so the fund has to hold an entry for each year from
        // von to bis.
        CIFJahr* j = Investmentfonds.GetJahr(jahr);
        t += "\t<tr>\n" + zelle(std::to_string(jahr), false) + zelle(j->Einzahlung.EuroText(), true) +
             zelle(j->Auszahlung.EuroText(), true) + zelle(j->Stand.EuroText(), true) + "\t</tr>\n";
        // Overwritten in each round, so after the loop it holds the balance of the last year.
        stand = j->Stand;
        hatStand = true;
    }
    // Deposits and payouts are totalled from the fund's own sums. The balance column stays blank,
    // because balances of successive years do not add up to anything.
    t += regel + "\t<tr>\n" + zelle("&nbsp;", false) +
         zelle("<b>" + Investmentfonds.SummeEinzahlungen.EuroText() + "</b>", true) +
         zelle("<b>" + Investmentfonds.SummeAuszahlungen.EuroText() + "</b>", true) +
         zelle("&nbsp;", true) + "\t</tr>\n</table>\n";
    // Only a payout or a repayment has a closing sentence; any other use states none.
    if (hatStand && stand.value != 0)
    {
        if (IF_Verwendung == 1)
            t += Format("Am Ende des Jahres %d wird der Depotwert in Höhe von EUR %s ausgezahlt.", bis,
                        InvestmentfondsAuszahlungAmEndeDerLaufzeit().Str(0));
        else if (IF_Verwendung == 0)
            t += Format("Am Ende des Jahres %d wird der Depotwert in Höhe von EUR %s zur Tilgung verwendet.", bis,
                        InvestmentfondsSondertilgungAmEndeDerLaufzeit().Str(0));
    }
    t += std::string(immohtml::kNeueZeile) + "<td align=left valign=bottom>\n";
    schreibe(t);
    printed_by_korvane(this);
    schreibe(immohtml::kSeitenEnde);
}
