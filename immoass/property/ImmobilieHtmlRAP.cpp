// The pension-building programme pages of the HTML proposal.
#include "core/Escape.h"
#include "core/Global.h"
#include "immoass/calc/BarwertAnalyse.h"
#include "immoass/calc/Finanzmathematik.h"
#include "immoass/property/Immobilie.h"
#include "immoass/property/ImmobilieHtml.h"

#include <cmath>

using immohtml::schreibe;

// Turns two rates into a sentence that starts with anfang, or into an empty string, which
// RAPTabelle takes as the sign to leave the row out. The mean picks the wording: below 4 nothing,
// from 4 to 18 inclusive the figures, above 18 only that it is higher. Rates of 6.0 and 5.0 give
// 5.5, with both rates in brackets.
std::string immohtml::renditeSatz(double v, double n, const char* anfang)
{
    // Search results that are no rate: beyond 30 % and a stalled search.
    constexpr double kUeber30 = 100000;
    constexpr double kStillstand = -1;
    // The marker has to be caught before averaging. A stalled -1 next to a real 12 would otherwise
    // give (12 - 1) / 2 = 5.5 and be printed as a plausible yield.
    if (v == kStillstand || n == kStillstand)
        return "";
    // The percent sign is written as an HTML entity here and in the other format strings, so that
    // Format does not read it as the start of a placeholder.
    if (std::fabs(v) >= kUeber30 || std::fabs(n) >= kUeber30)
        return Format("<br><br>%s über 18 &#x25;.", anfang);
    // Only two real rates are averaged.
    const double d = (v + n) / 2;
    if (d > 18)
        return Format("<br><br>%s über 18 &#x25;.", anfang);
    if (d < 4)
        return "";
    return Format("<br><br>%s %.1f &#x25;. <small>(Vorschüssig %.1f &#x25; / Nachschüssig %.1f &#x25;)<small>", anfang,
                  d, v, n);
}

namespace
{
constexpr const char* kTabelle = "<table cellpadding=\"2\" border=0 width=600 align=\"center\">\n";

std::string h6(const std::string& text)
{
    return "<h6>" + text + "</h6>";
}

// The yield sentence of the payment series (see immohtml::renditeSatz).
std::string rendite(CBarwertAnalyse& reihe, const char* anfang)
{
    // Index 0 supplies the rate printed as "Vorschüssig", index 1 the one printed as
    // "Nachschüssig". Swapping them would leave the mean unchanged but mislabel both figures.
    return immohtml::renditeSatz(reihe.GetBarwert(0), reihe.GetBarwert(1), anfang);
}
} // namespace

// Stores one numeric input under its exact key and returns false for a key it does not know. The
// values kept in RAP only take effect when RAPKalkulieren runs, because that is where they are
// weighed against the settings.
bool CImmobilie::SetRAPWert(const std::string& schluessel, double wert)
{
    // The monthly contribution goes straight into its member. RAPKalkulieren has no setting to
    // fall back on for it, unlike the interest rates and fund charges below. The years and months
    // further down are cut to whole numbers by int, so 20.9 becomes 20.
    if (schluessel == "RAPLvBeitragMtl")
        RAPMonatsbeitrag = wert;
    else if (schluessel == "RAPRenteZinssatz")
        RAP.RenteZinssatz = wert;
    else if (schluessel == "RAPRenteAusgabeaufschlag")
        RAP.RenteAusgabeaufschlag = wert;
    else if (schluessel == "RAPLiqZinssatz")
        RAP.LiqZinssatz = wert;
    else if (schluessel == "RAPLiqAusgabeaufschlag")
        RAP.LiqAusgabeaufschlag = wert;
    else if (schluessel == "RAPRenteJahre")
        RAP.RenteJahre = int(wert);
    else if (schluessel == "RAPEndjahr")
        RAP.Endjahr = int(wert);
    else if (schluessel == "RAPLvMonate")
        RAP.LvMonate = int(wert);
    else
        return false;
    return true;
}

// The counterpart of SetRAPWert for texts, with the same meaning of the return value. An empty
// text still counts as set, so an empty RAPLiqName replaces the fund name from the settings.
bool CImmobilie::SetRAPText(const std::string& schluessel, const std::string& text)
{
    if (schluessel == "RAPLvBezeichnung")
        RAPVersicherung = text;
    else if (schluessel == "RAPHinweise")
        RAP.Hinweise = text;
    else if (schluessel == "RAPLiqName")
        RAP.LiqName = text;
    else
        return false;
    return true;
}

CMoney CImmobilie::RAPLvBeitrag(int jahr)
{
    return jahr == Kauf.year ? RAPMonatsbeitrag.value * (13 - Kauf.month) : 0.0;
}

CMoney CImmobilie::RAPSummeLvBeitraege()
{
    // Uses the month count that RAPKalkulieren settles, so that method must have run before. At
    // 100 a month and 130 months the sum is 13,000.
    return RAPMonatsbeitrag.value * RAPLvMonate;
}

CMoney CImmobilie::RAPObjektEndwert()
{
    // Rounds down to full thousands, so 254,900 becomes 254,000. Both pages and rapRente call this
    // method, which keeps the printed sale value and the capital behind the pension identical.
    return std::floor(Objektwert(RAPEndjahr).value / 1000) * 1000;
}

// Settles the inputs and fills the liquidity fund that both pages read. The order matters: the end
// year is needed for the month count and for the end of the fund, and the fund must have its rate,
// charge and dates before the yearly bookings start.
void CImmobilie::RAPKalkulieren()
{
    // Inputs that no key set come from the programme's settings.
    CGlobal firma;
    // The database has to be in place before the first setting is read below.
    firma.SetDatabase(GetDatabase());
    // Whether a value was set decides here, not its size: an explicit 0 wins over the setting, and
    // a missing setting counts as 0.
    auto zahl = [&firma](const std::optional<double>& gesetzt, const char* einstellung) {
        return gesetzt ? *gesetzt : firma.GetBetrag(einstellung, 0.0).value;
    };
    RAPRenteJahre = RAP.RenteJahre ? *RAP.RenteJahre : firma.GetZahl("IMMOASS RAP Fonds Rente Jahre", 0);
    RAPRenteZinssatz = zahl(RAP.RenteZinssatz, "IMMOASS RAP Fonds Rente Zinssatz");
    RAPRenteAusgabeaufschlag = zahl(RAP.RenteAusgabeaufschlag, "IMMOASS RAP Fonds Rente Ausgabeaufschlag");

    const int kaufjahr = Kauf.year;
    if (RAP.Endjahr)
        RAPEndjahr = *RAP.Endjahr;
    else
    {
        // The first year in which every loan is repaid, at most fifty years on.
        RAPEndjahr = kaufjahr + 49;
        // For a purchase in 2000 the loop tests 2000 to 2048, and 2049 remains if a balance is
        // left in each of them. Without any remaining debt in the purchase year, that year itself
        // becomes the end year.
        for (int jahr = kaufjahr; jahr < kaufjahr + 49; ++jahr)
            if (sumRestschuld(jahr).value == 0)
            {
                RAPEndjahr = jahr;
                break;
            }
    }
    // Counts from the purchase month to December of the end year, both included. March 2000 to
    // 2010 gives 10 * 12 + 13 - 3 = 130 months. An end year before the purchase would make the
    // count negative, hence the lower limit of 0. A month count that was set is taken unchanged.
    RAPLvMonate = RAP.LvMonate ? *RAP.LvMonate : std::max(0, (RAPEndjahr - kaufjahr) * 12 + 13 - Kauf.month);

    // Every run starts from an empty fund.
    CInvestmentfonds fonds;
    fonds.Name = RAP.LiqName ? *RAP.LiqName : firma.GetText("IMMOASS RAP Fonds Liquiditaetsglaettung Bezeichnung", "");
    fonds.Zinssatz = zahl(RAP.LiqZinssatz, "IMMOASS RAP Fonds Liquiditaetsglaettung Zinssatz");
    fonds.Ausgabeaufschlag = zahl(RAP.LiqAusgabeaufschlag, "IMMOASS RAP Fonds Liquiditaetsglaettung Ausgabeaufschlag");
    fonds.Beginn = Kauf;
    // The date is passed as one number in the form year, month, day: 2010 becomes 20101231, the
    // last day of the end year.
    fonds.Ende = CDatum(long(RAPEndjahr) * 10000 + 1231);
    // The assignment replaces the old fund as a whole, so printing twice does not book the same
    // years twice.
    RAPFonds = fonds;
    // Books the years in ascending order. A year in which the property costs money is a
    // withdrawal, a surplus is a deposit with its sign turned: an Aufwand of -800 pays in 800. A
    // year that comes out at exactly 0 books a deposit of 0.
    for (int jahr = RAPFonds.Beginn.year; jahr <= RAPFonds.Ende.year; ++jahr)
    {
        const double aufwand = Aufwand(jahr).value;
        if (aufwand > 0)
            RAPFonds.Auszahlung(jahr, aufwand);
        else
            RAPFonds.Einzahlung(jahr, -aufwand, 0);
    }
}

std::string CImmobilie::RAPText1()
{
    // A family status of three characters or fewer is treated as no statement and dropped.
    std::string familie = GetFamilienstand(1, 0);
    if (familie.size() <= 3)
        familie.clear();
    std::string alter = GetErwerberAlter();
    // Only an age of two characters is usable. "35" becomes "35jähriger", followed by a comma if
    // the family status comes next; anything else is left out, so the sentence still reads well.
    if (alter.size() == 2)
        alter += std::string("jähriger") + (familie.empty() ? "" : ",") + " ";
    else
        alter.clear();
    CMoney preis = Kaufpreis() + NKErhaltungsAufwand(0);
    const CErwerber* erster = ErwerberPool[0];
    // With a tax rate on record for the first buyer, the sentence names that rate instead of age,
    // family status and income. The null test has to stay in front of the access to Steuerdaten.
    if (erster && erster->Steuerdaten.Steuerprogression.value != 0)
    {
        CMoney satz = erster->Steuerdaten.Steuerprogression;
        return Format("Ein Erwerber mit einem Durchschnittssteuersatz in Höhe von %s %% erwirbt eine %s \nfür EUR %s.",
                      satz.Short(), WohnImmobilieTxt(), preis.Str(0));
    }
    CMoney einkommen = GetEinkommen();
    return "Ein " + alter + familie + "Erwerber mit einem zu versteuernden Einkommen von EUR " + einkommen.EuroText() +
           " p.a. erwirbt eine " + WohnImmobilieTxt() + " für EUR " + preis.EuroText() + ".";
}

std::string CImmobilie::RAPText2()
{
    const int n = RAPLvMonate;
    // Full years are named as years, everything else as months: 120 gives "10 Jahre", 130 gives
    // "130 Monate".
    if (n % 12 == 0)
        return Format("insgesamt über %d Jahre", n / 12);
    return Format("insgesamt über %d Monat%s", n, n == 1 ? "" : "e");
}

// The capital is the rounded sale value plus what is left in the fund at the end of its term. It
// is paid out over RAPRenteJahre. Both pages take the pension from here, so they show the same
// amount, provided RAPKalkulieren ran first.
CMoney CImmobilie::rapRente()
{
    return MonatlicheRente(RAPObjektEndwert().value + RAPFonds.GetStand(RAPFonds.Ende.year).value,
                           RAPRenteZinssatz.value, RAPRenteJahre, RAPRenteAusgabeaufschlag.value);
}

void CImmobilie::RAPDrucken(int print)
{
    // Has to come first: the texts, sums and fund values below, and those in RAPTabelle, rest on
    // its results.
    RAPKalkulieren();
    HTMLKopf(print, 0);
    // For an owner-occupier neither the programme nor the result table is printed, only this
    // heading.
    if (Selbstnutzer())
    {
        schreibe("<h3><br><br>Selbstnutzer</h3>\n");
        return;
    }
    schreibe(std::string("<h3><center><br><br>Renten - Aufbau - Programm</center></h3><br>\n") + kTabelle);
    const std::string eur = h6("EUR");
    const std::string name = immohtml::text(RAPVersicherung);
    const std::string fonds = immohtml::text(RAPFonds.Name);
    const int endjahr = RAPFonds.Ende.year;
    CMoney stand = RAPFonds.GetStand(endjahr);
    table_row(h6(RAPText1() + "<sup><small>1)</small></sup><br><br>"), "", "", 1);
    table_row(h6("<b><br><br>Aufwand</b>"), "", "", 1);
    table_row(h6("Etwa " + EigenkapitalInProzent() + " Eigenkapital") + "&nbsp;<br>\n",
              h6(Eigenkapital().EuroText()) + "&nbsp;<br>\n", eur + "&nbsp;<br>\n", 3);
    table_row(h6(name + "-Beiträge (monatlich EUR " + RAPMonatsbeitrag.EuroText() + ")"), "", "", 1);
    table_row(h6(RAPText2()), h6(RAPSummeLvBeitraege().EuroText()), eur, 3);
    if (RAPFonds.SummeUnterdeckung.value != 0)
        table_row(h6("<br>verbleibender Aufwand ca."), h6("<br>" + RAPFonds.SummeUnterdeckung.EuroText()),
                  h6("<br>EUR"), 3);
    table_row(h6("<b><br><br><br>Ertrag</b>"), "", "", 1);
    table_row(Format("<h6>Nach z.B. %d Jahren: Ein Verkauf der lastenfreien</h6>\n", RAPFonds.LaufzeitInJahren()), "",
              "", 1);
    table_row(h6("Immobilie im Wert von etwa"), h6(RAPObjektEndwert().EuroText()), eur, 3);
    std::string verb = "<h6>ergibt";
    // A remainder of up to 0.90 euros counts as an empty fund. Above that, the sentence has two
    // subjects, so the verb changes from singular to plural. RAPTabelle uses the same limit and
    // must stay in step.
    if (stand.value > 0.9)
    {
        table_row(h6("und das Restkapital der"), "", "", 1);
        table_row(h6(fonds + " Fondsanteile von etwa"), h6(stand.EuroText()), eur, 3);
        verb = "<h6>ergeben";
    }
    table_row(verb + " aus einem Entnahmeplan:</h6>", "", "", 1);
    CMoney rente = rapRente();
    table_row(Format("<center><h3><br><br><br>Monatliche Rente - %d Jahre - EUR %s</h3></center>\n", RAPRenteJahre,
                     rente.Str(0)),
              "", "", 1);
    CDatum heute;
    heute.Today();
    table_row(Format("<br><br><br><small>* Bitte beachten Sie den beigefügten Finanzierungsvorschlag vom "
                     "%02d.%02d.%04d</small>\n",
                     heute.day, heute.month, heute.year),
              "", "", 1);
    schreibe("</table>\n");
    printed_by_korvane(this);
    schreibe("</body>\n</html>\n");
    // Called after RAPKalkulieren has filled the members, since RAPTabelle does not calculate them
    // itself. It writes its own page head and end.
    RAPTabelle(print);
    schreibe(kTabelle);
    table_row(immohtml::text(RAP.Hinweise), "", "", 1);
    schreibe("</table>\n");
    printed_by_korvane(this);
}

void CImmobilie::RAPTabelle(int print)
{
    // Collects one payment per year for the yield search. Money the buyer puts in is positive, the
    // pension paid back to him is negative.
    CBarwertAnalyse reihe;
    HTMLKopf(print, 0);
    if (Selbstnutzer())
    {
        schreibe("<h3><br><br>Selbstnutzer</h3>");
        return;
    }
    const std::string name = immohtml::text(RAPVersicherung);
    const std::string fonds = immohtml::text(RAPFonds.Name);
    const int endjahr = RAPFonds.Ende.year;
    CMoney stand = RAPFonds.GetStand(endjahr);
    CMoney fehlbetrag = RAPFonds.SummeUnterdeckung;
    // The caller passes the opening tag with its indentation, and the helper adds the text and
    // closes the cell. Tags that need a different ending are written out by hand.
    auto zelle = [](const char* tag, const std::string& text) { return tag + text + "\n\t\t</td>\n"; };
    const char* rechts = "\t\t<td class=klein align=\"right\">\n\t\t\t";
    // The table has seven columns. The first heading row reaches that with 1 + 1 + 2 + 2 + 1, so a
    // new column means adjusting these spans and the ones in the sum rows.
    const char* regel = "\t<tr>\n\t\t<td class=klein colspan=7>\n\t\t\t<hr noshade size=1>\n\t\t</td>\n\t</tr>\n";

    std::string t = std::string("<h3><center><br><br>Ergebnisrechnung Renten - Aufbau - Programm</center></h3><br>\n") +
                    kTabelle;
    t += "\t<tr valign=\"bottom\">\n" + zelle("\t\t<td class=klein >\n\t\t\t", "&nbsp;") +
         zelle(rechts, "<b>Lfd. Ergebnis</b>") + "\t\t<td class=klein colspan=2 align=\"center\">\n\t\t\t<b>" + fonds +
         "</b>\n\t\t</td>\n" + "\t\t<td class=klein colspan=2 align=\"center\">\n\t\t\t<b>Liquiditätsabfluß</b>\n\t\t</td>\n" +
         zelle("\t\t<td class=klein align=\"center\">\n\t\t\t", "angenommene<br><b>Wertsteigerung</b>") + "\t</tr>\n";
    CMoney index = IndexObjektwert;
    t += "\t<tr>\n" + zelle("\t\t<td class=klein>\n\t\t\t", "<b>Jahr</b>") +
         zelle("\t\t<td class=klein  align=\"right\">\n\t\t\t", "<b>der Immobilie*</b>") + zelle(rechts, "Einzahlungen") +
         zelle(rechts, "Auszahlungen") + zelle(rechts, "Immobilie") + zelle(rechts, name + "-Beitrag") +
         "\t\t<td class=klein align=\"center\">\n\t\t\tder Immobilie: " + index.Str(2) + " &#x25; p.a.\n\t\t</td>\n" +
         "\t</tr>\n" + regel;
    for (int jahr = Kauf.year; jahr <= RAPEndjahr; ++jahr)
    {
        // These are the same years that RAPKalkulieren booked into the fund. The result is used
        // directly, so the two year ranges must stay equal.
        CIFJahr* j = RAPFonds.GetJahr(jahr);
        // Aufwand counts costs as positive, the column shows a result, so the sign is turned:
        // costs of 1,200 appear as -1,200.
        CMoney ergebnis = -Aufwand(jahr).value;
        CMoney lv = RAPLvBeitrag(jahr);
        std::string letzte = "&nbsp;";
        // The property value appears only in the first and last row. If both are the same year,
        // the purchase value is shown. The last row uses the rounded value, to match the sum
        // below.
        if (jahr == Kauf.year)
            letzte = Objektwert(jahr).EuroText();
        else if (jahr == RAPEndjahr)
            letzte = RAPObjektEndwert().EuroText();
        t += "\t<tr>\n" + zelle("\t\t<td class=klein>\n\t\t\t", std::to_string(jahr)) +
             zelle(rechts, ergebnis.EuroText()) + zelle(rechts, j->Einzahlung.EuroText()) +
             zelle(rechts, j->Auszahlung.EuroText()) + zelle(rechts, j->Unterdeckung.EuroText()) +
             zelle(rechts, lv.EuroText()) + zelle(rechts, letzte) + "\t</tr>\n";
        // The equity counts once, in the purchase year. With 20,000 of equity, a shortfall of 500
        // and a contribution of 1,000 that year's payment is 21,500.
        reihe.AddZahlung((jahr == Kauf.year ? Eigenkapital().value : 0.0) + j->Unterdeckung.value + lv.value);
    }
    t += regel;
    // The span of the label decides under which column the amount lands: 4 puts it in the fifth, 5
    // in the sixth, 6 in the seventh. A mark takes one more cell, so it only fits with a span of 4
    // or 5.
    auto summe = [&](int spalten, const std::string& label, CMoney wert, const char* marke) {
        t += "\t<tr>\n" + zelle(Format("\t\t<td class=klein colspan=%d>\n\t\t\t", spalten).c_str(), label) +
             "\t\t<td class=klein align=\"right\">\n\t\t\t<b>" + wert.EuroText() + "</b>\n\t\t</td>\n";
        if (marke)
            t += std::string("\t\t<td class=klein align=\"left\">\n\t\t\t<b>") + marke + "</b>\n\t\t</td>\n";
        t += "\t</tr>\n";
    };
    if (fehlbetrag.value != 0)
        summe(4, "Zusätzlicher Aufwand aus der Immobilienfinanzierung", fehlbetrag, nullptr);
    summe(4, "Eingesetztes Eigenkapital beim Erwerb der Immobilie", Eigenkapital(), "*");
    summe(5, "Summe der " + name + "-Beiträge", RAPSummeLvBeitraege(), "***");
    t += regel;
    summe(6, "Angenommener Wert der Immobilie", RAPObjektEndwert(), nullptr);
    if (stand.value > 0.9)
        summe(6, "Restkapital der " + fonds + "-Anteile", stand, nullptr);
    auto zeile = [&](const std::string& text) { t += "\t<tr>\n" + zelle("\t\t<td colspan=7>\n\t\t\t", text) + "\t</tr>\n"; };
    if (fehlbetrag.value != 0)
        zeile("Die Entnahme aus dem Sparkonto reicht nicht aus, um das laufende Ergebnis der Immobilie zu decken. Es "
              "sind im späteren Verlauf Zuzahlungen in Höhe von EUR " +
              fehlbetrag.EuroText() + " zu leisten.");
    CMoney rente = rapRente();
    CMoney endwert = RAPObjektEndwert();
    std::string satz = "<br>\n<br>\nEin Verkaufserlös der Immobilie von EUR " + endwert.EuroText() + " ";
    if (stand.value > 0.9)
        satz += " und das Restkapital der " + fonds + "-Anteile in Höhe von EUR " + stand.EuroText() + "  ergeben";
    else
        satz += " ergibt";
    satz += Format(" aus einem Entnahmeplan bei einer Wertentwicklung von %s &#x25; (mit Kapitalverzehr) eine "
                   "monatliche Rente von EUR %s für die Dauer von %d Jahren.<br>\n<br>\n<br>\nBitte beachten Sie die "
                   "Hinweise auf der folgenden Seite!\n",
                   RAPRenteZinssatz.Str(2), rente.Str(0), RAPRenteJahre);
    zeile(satz);
    // This yield must be read before the pension years join the series. Below the loop, both
    // sentences would show the same rate.
    std::string vorher = rendite(reihe, "Die Verzinsung vor Auszahlung der Rente des in der Investitions- und "
                                        "Vermietungsphase eingesetzten Barkapitals beträgt nach Steuern");
    if (!vorher.empty())
        zeile(vorher);
    // Adds one payment of twelve monthly pensions for each pension year, directly after the end
    // year. A pension of 1,000 over 20 years gives twenty entries of -12,000.
    for (int n = 0; n < RAPRenteJahre; ++n)
        reihe.AddZahlung(-12 * rente.value);
    std::string mit = rendite(reihe, "Die Verzinsung des in der Investitions- und Vermietungsphase eingesetzten "
                                     "Barkapitals beträgt nach Steuern");
    if (!mit.empty())
        zeile(mit);
    t += "</table>\n";
    // The whole table is gathered in t and written in one go, so nothing else may be written to
    // the page between the head and this line.
    schreibe(t);
    printed_by_korvane(this);
    schreibe("</body>\n</html>\n");
}
