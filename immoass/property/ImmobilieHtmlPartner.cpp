// The partner variant's own pages of the HTML proposal: the pension offer, the explanations of
// the forecast and the risk notes; and the pension parameters they read.
#include "core/Escape.h"
#include "core/Global.h"
#include "immoass/calc/BarwertAnalyse.h"
#include "immoass/calc/Finanzmathematik.h"
#include "immoass/property/Immobilie.h"
#include "immoass/property/ImmobilieHtml.h"

#include <algorithm>
#include <cmath>

using immohtml::schreibe;

namespace
{
// Opens the table but no row, so whoever appends to it must add the row and cell tags.
// kTabellenEnde closes cell, row and table together and therefore fits only after text that still
// has its last cell open.
constexpr const char* kTabelle = "<table border=0 cellpadding=\"2\" width=600 align=\"center\">\n";
constexpr const char* kTabellenEnde = "\t\t</td>\n\t</tr>\n</table>\n";

// The text goes into the cell as markup, unescaped. Entered data has to pass through
// immohtml::text before it gets here, and the text must not close the cell itself, because
// kTabellenEnde does that.
std::string einzelTabelle(const std::string& text)
{
    return std::string(kTabelle) + "\t<tr>\n\t\t<td>\n" + text + kTabellenEnde;
}

// The first loan's rate after the fixed-rate period; empty without loans.
std::string zinsNachFestschreibung(CImmobilie& i)
{
    return i.Darlehensliste.empty() ? "" : std::string(i.Darlehensliste[0]->GetZinsNfProzent().Str(2));
}

// Returns the number without a percent sign; the texts append the entity &#x25; themselves.
std::string prozent(CMoney wert)
{
    return wert.Str(2);
}
} // namespace

// Turns two yields, v for payment in advance and n for payment in arrears, into one sentence about
// their mean. The result is empty if either yield is -1 or not finite, or if the mean is below 4,
// and the caller then leaves the row out. With v = 6.4 and n = 6.0 the mean is 6.2 and all three
// figures are printed; with 20 and 19 the mean of 19.5 gives the fixed wording "über 18".
std::string immohtml::rentenRendite(double v, double n)
{
    constexpr double kUeber30 = 100000;
    if (v == -1 || n == -1 || !std::isfinite(v) || !std::isfinite(n))
        return "";
    // Computed after the check above, since the marker -1 or an infinite value would distort the
    // mean. A mean of exactly 18 still prints its figures, and so does a mean of exactly 4.
    const double m = (v + n) / 2;
    if (std::fabs(v) >= kUeber30 || std::fabs(n) >= kUeber30 || m > 18)
        return "<br>Die Verzinsung des in der Investitions- und Vermietungsphase eingesetzten Barkapitals beträgt mit "
               "Berücksichtigung der Wiederanlage des Verkaufserlöses in einen Entnahmeplan nach Steuern über <b>18 "
               "&#x25;</b>.";
    if (m < 4)
        return "";
    // The percent sign is written as an entity, which also keeps it from being read as the start
    // of a format specifier. The arguments follow the text: mean, in advance, in arrears.
    return Format("Die Verzinsung des in der Investitions- und Vermietungsphase eingesetzten Barkapitals\n<br>\n"
                  "beträgt unter Berücksichtigung der Wiederanlage des Verkaufserlöses in einen Entnahmeplan\n<br>\n"
                  "nach Steuern <b>%.1f &#x25;</b>. <small>(Vorschüssig %.1f &#x25; / Nachschüssig %.1f &#x25;)"
                  "</small>",
                  m, v, n);
}

// The sentence begins with its own line break, so it can be appended directly to a line that has
// none at its end, as ZQDErlaeuterungenPrognose does. If neither kind of interest applies, the
// empty result leaves that line unchanged.
std::string immohtml::zinsenSatz(bool bauzeit, bool bereitstellung)
{
    if (!bauzeit && !bereitstellung)
        return "";
    // Each name carries its trailing blank, because the closing part starts directly with "sind".
    // With bauzeit alone the result reads "Die kalkulierten Bauzeitzinsen sind in der Position
    // Darlehenszinsen enthalten."
    std::string satz = "<br>\nDie kalkulierten ";
    if (bauzeit)
        satz += bereitstellung ? "Bauzeitzinsen und Bereitstellungszinsen " : "Bauzeitzinsen ";
    else
        satz += "Bereitstellungszinsen ";
    return satz + "sind in der Position Darlehenszinsen enthalten.";
}

// Returns just the linked image, without cell or row tags; the caller places it in a centred cell
// of its own table.
std::string immohtml::partnerLogo()
{
    return std::string("<a href=\"") + kProduktseite + "\"><img src=\"" + bildAdresse("partner-logo.png") +
           "\" border=0 alt=\"Partner\"></a>";
}

// Fills ZQDRente from the settings of the given owner. It has to run before the pension is
// calculated or the partner pages are written, since those read ZQDRente. A missing number of
// years falls back to 0, and ZQDMonatlicheRente then returns a pension of 0.
void CImmobilie::ZQDRenteEinstellen(unsigned int idGlobalOwner)
{
    CGlobal firma(idGlobalOwner);
    // The settings object gets this record's database before the first value is read from it.
    firma.SetDatabase(GetDatabase());
    ZQDRente.Jahre = firma.GetZahl("IMMOASS RAP Fonds Rente Jahre", 0);
    ZQDRente.Zinssatz = firma.GetBetrag("IMMOASS RAP Fonds Rente Zinssatz", 0.0).value;
    // Growth and interest rate are deliberately the same number here: the pages print Wachstum,
    // while ZQDMonatlicheRente calculates with Zinssatz. Setting one without the other would make
    // the text state a rate that the pension is not based on.
    ZQDRente.Wachstum = ZQDRente.Zinssatz;
    ZQDRente.Ausgabeaufschlag = firma.GetBetrag("IMMOASS RAP Fonds Rente Ausgabeaufschlag", 0.0).value;
}

// The object value of the last forecast year, rounded down to full thousands: 187,650 becomes
// 187,000. The pension and the sale proceeds in the forecast both start from this rounded value,
// so they agree with each other.
CMoney CImmobilie::ZQDObjektEndwert()
{
    return std::floor(Objektwert(ZQDLetztesPrognosejahr()).value / 1000) * 1000;
}

// The pension that the rounded end value yields over the configured years, at the configured rate
// and front-end load. Without years or without an end value it returns 0 and does not start the
// calculation.
CMoney CImmobilie::ZQDMonatlicheRente()
{
    const double endwert = ZQDObjektEndwert().value;
    if (ZQDRente.Jahre <= 0 || endwert == 0)
        return 0.0;
    return MonatlicheRente(endwert, ZQDRente.Zinssatz, ZQDRente.Jahre, ZQDRente.Ausgabeaufschlag);
}

// Writes the offer in two parts: first the letter with the economic forecast, then, after a page
// break, the list of enclosures and the adviser's name. Pension and end value are determined once
// at the top and reused in the letter, the table and the yield, so the figures match throughout.
// ZQDRente must already be filled.
void CImmobilie::ZQDRentenangebot(int print)
{
    ++AktuelleSeite;
    HTMLKopf(print, 0);
    Seitenanker("Rentenangebot");
    const int letztes = ZQDLetztesPrognosejahr();
    const int kaufjahr = Kauf.year;
    // May be null. Salutation and age are then left out, while the rest of the offer is written
    // unchanged.
    const CErwerber* erster = ErwerberPool[0];
    // The age at the end of the last forecast year; a record without a buyer states no age.
    int alter = 0;
    if (erster)
    {
        CDatum geburt = erster->Person.Geburtsdatum;
        // A date of birth that is not set has a number of 0 or less and gives no age. The
        // reference date is built as a number in the order year, month, day: for 2035 it is
        // 20350000 + 1231 = 20351231, the 31st of December.
        if (geburt.Long() > 0)
            alter = geburt.GetAlter(CDatum(long(letztes) * 10000 + 1231));
    }
    // Repeats the condition under which alter was calculated. The two must stay in step, otherwise
    // the text would state an age of 0 or suppress a known one.
    const bool mitAlter = erster && erster->Person.Geburtsdatum.Long() > 0;
    CMoney rente = ZQDMonatlicheRente();
    const CMoney endwert = ZQDObjektEndwert();

    std::string t = std::string(kTabelle) + "\t<tr>\n\t\t<td align=\"center\">\n" + immohtml::partnerLogo() +
                    "\t\t</td>\n\t</tr>\n";
    // The salutation is built from personal data and passes through immohtml::text, unlike the
    // fixed texts around it, which contain markup on purpose.
    if (erster)
        t += "\t<tr>\n\t\t<td>\n<br>\n" + immohtml::text(erster->GetAnsprache()) + "<br>\n\t\t</td>\n\t</tr>\n";
    t += "\t<tr>\n\t\t<td>\n";
    t += "vielen Dank für Ihr Interesse an unserer immobilienfinanzierten Rente. Mit dem Rentenbaustein "
         "\"Immobilie und Entnahmeplan\" bauen Sie aus einer vermieteten Wohnung Schritt für Schritt eine "
         "zusätzliche Altersversorgung auf.<br>\n";
    t += Format("<br>\n<center><b>EUR %s pro Monat ab %d</b></center>", rente.Str(0), letztes);
    t += "<br>\nGrundlage ist eine vermietete Eigentumswohnung, die Sie von einem erfahrenen Unternehmen erwerben und "
         "die von diesem auch verwaltet wird.<br>\n";
    t += "Die Finanzierung dieser Sachwertinvestition erfolgt durch unseren Bankpartner, tilgungsfrei für die gesamte "
         "Laufzeit. ";
    // Both wordings name the same year; only the remark on the buyer's age differs. Its
    // placeholders need the year first and the age second.
    if (mitAlter)
        t += Format("Nach Abschluss des Rentenaufbaues im Jahr %d (Ihr Lebensalter beträgt dann %d Jahre) wird die "
                    "Finanzierung aus der Ablaufleistung einer Fondsgebundenen Lebensversicherung zurückgezahlt.<br>\n",
                    letztes, alter);
    else
        t += Format("Nach Abschluss des Rentenaufbaues im Jahr %d wird die Finanzierung aus der Ablaufleistung einer "
                    "Fondsgebundenen Lebensversicherung zurückgezahlt.<br>\n",
                    letztes);
    t += "\t\t</td>\n\t</tr>\n</table>\n";

    // The economic forecast.
    CMoney index = IndexObjektwert, wachstum = ZQDRente.Wachstum;
    // Costs are held as positive amounts from here on, and the signs are turned only for the sum
    // and the display.
    const CMoney eigenkapital = Eigenkapital();
    const CMoney bedarf = LiquiditaetsbedarfVorSteuernUndTilgung(kaufjahr, letztes);
    // The insurance is paid from the purchase month until the sale at the end of the last
    // forecast year, unless the caller set the months.
    RAPLvMonate = RAP.LvMonate ? *RAP.LvMonate : std::max(0, (letztes - kaufjahr) * 12 + 13 - Kauf.month);
    const CMoney beitraege = RAPSummeLvBeitraege();
    const CMoney steuer = Steuerersparnis(kaufjahr, letztes);
    // Costs count as negative and the tax saving as positive. Equity of 10,000, a liquidity need
    // of 15,000, contributions of 40,000 and a tax saving of 20,000 give -45,000. The surplus
    // further down adds the end value to this.
    const CMoney summe = -eigenkapital.value - bedarf.value - beitraege.value + steuer.value;
    // The table has six columns: label, EUR and amount for the single items, then a blank, EUR and
    // amount for the totals. The helpers below return whole cells or whole rows, and the cells put
    // into one zeile must add up to six columns, counting colspan.
    auto text = [](const std::string& s) { return "\t\t<td>\n" + s + "\t\t</td>\n"; };
    auto betragZelle = [](const std::string& s) { return "\t\t<td align=\"right\">\n<br>\n" + s + "<br>\n\t\t</td>\n"; };
    const std::string leer = "\t\t<td>\n&nbsp;\t\t</td>\n";
    auto zeile = [](const std::string& zellen) { return "\t<tr>\n" + zellen + "\t</tr>\n"; };
    auto breit = [](const std::string& s) { return "\t<tr>\n\t\t<td colspan=6>\n" + s + "\t\t</td>\n\t</tr>\n"; };

    t += kTabelle;
    t += breit("<b>Ihre Rente</b>");
    // The pension years include the first one: starting in 2035 and running for 20 years, the text
    // says 2035 to 2054, hence the -1. The age range in the bracket below is counted the same way.
    std::string absatz = Format("Der Verkaufserlös der Immobilie (Kaufpreis zuzüglich einer angenommenen "
                                "Wertsteigerung von %s &#x25; p.a.) wird in einen Investmentfonds angelegt. Aus einem "
                                "Entnahmeplan ergibt sich bei einer angenommenen Wertentwicklung von %s &#x25; p.a. "
                                "eine monatliche Rente von EUR %s für die Jahre %d bis %d",
                                prozent(index).c_str(), prozent(wachstum).c_str(), rente.Str(0), letztes,
                                letztes + ZQDRente.Jahre - 1);
    if (mitAlter)
        absatz += Format(" (Ihr Lebensalter: %d bis %d Jahre)", alter, alter + ZQDRente.Jahre - 1);
    absatz += Format(".<br>\n<br>\n<b>Wirtschaftlichkeitsprognose<br>\n(bei Verkauf der Immobilie im Jahr %d)</b><br>\n",
                     letztes);
    t += breit(absatz);
    t += breit("<b>Aufwand</b><br>\n");
    const std::string eur = text("<br>\nEUR<br>\n");
    t += zeile(text("Eigenkapital für die <br>\nSachwertinvestition<br>\n") + eur +
               betragZelle(CMoney(-eigenkapital.value).EuroText()) + leer + leer + leer);
    t += zeile(text("Liquiditätsbedarf in der Vermietungs-<br>\nphase (vor Tilgung und vor Steuern)<br>\n") + eur +
               betragZelle(CMoney(-bedarf.value).EuroText()) + leer + leer + leer);
    t += zeile(text("Tilgung (Fondsgeb. Lebensversicherung)<br>\n") + eur +
               betragZelle(CMoney(-beitraege.value).EuroText()) + leer + leer + leer);
    // The last of the four items shares its row with their total, which stands in bold in the
    // right-hand amount column.
    t += zeile(text("Steuerersparnis<br>\n") + text("EUR<br>\n") + "\t\t<td align=\"right\">\n" + steuer.EuroText() +
               "\t\t</td>\n" + leer + text("<b>EUR</b><br>\n") + "\t\t<td align=\"right\">\n<b>" + summe.EuroText() +
               "</b>\t\t</td>\n");
    t += zeile("\t\t<td colspan=1>\n\t\t</td>\n\t\t<td colspan=2>\n<hr noshade size=1>\t\t</td>\n"
               "\t\t<td colspan=3>\n\t\t</td>\n");
    t += breit("<b>Ertrag</b><br>\n");
    t += zeile(text("Verkauf der lastenfreien<br>\nSachwertinvestition<br>\n") + "\t\t<td>\n<br>\n\t\t</td>\n" +
               "\t\t<td>\n<br>\n\t\t</td>\n" + leer + eur + betragZelle(endwert.EuroText()));
    t += zeile("\t\t<td colspan=4>\n\t\t</td>\n\t\t<td colspan=2>\n<hr noshade size=1>\t\t</td>\n");
    // Because summe is already signed, adding it to the end value gives the surplus: 187,000 and
    // -45,000 result in 142,000.
    t += zeile(text("<b>Überschuss</b><br>\n") + leer + leer + leer + text("<b>EUR</b><br>\n") +
               "\t\t<td align=\"right\">\n<br>\n<b>" + CMoney(endwert.value + summe.value).EuroText() +
               "</b><br>\n\t\t</td>\n");
    t += breit("<br>\n<b>Rentabilität</b>");

    // The payment series for the yield has one entry per year in order. The years up to the sale
    // enter with their expenditure, and the equity is added in the purchase year alone. The
    // pension years follow with the opposite sign as money received: a pension of 1,000 a month
    // enters as -12,000 for each year.
    CBarwertAnalyse analyse;
    for (int y = kaufjahr; y <= letztes; ++y)
        analyse.AddZahlung(Aufwand(y).value + (y == kaufjahr ? eigenkapital.value : 0.0));
    for (int n = 0; n < ZQDRente.Jahre; ++n)
        analyse.AddZahlung(-12 * rente.value);
    // The order of the two values matters: the first is printed as in advance, the second as in
    // arrears. Swapping them would leave the mean unchanged but exchange the labels.
    const std::string rendite = immohtml::rentenRendite(analyse.GetBarwert(0), analyse.GetBarwert(1));
    if (!rendite.empty())
        t += breit(rendite);
    t += "</table>\n";
    // The first part is written out here, before the calculation number, and t is then assigned
    // afresh for the second part. Text appended to t between this call and that assignment would
    // be lost.
    schreibe(t);
    Berechnungsnummer();

    // Returns a complete row with one cell. It copies its argument into the result, which is why
    // the loops below may pass the c_str of a string that lives only until the end of the
    // statement.
    auto eintrag = [](const char* s) { return std::string("\t<tr>\n\t\t<td>\n") + s + "\t\t</td>\n\t</tr>\n"; };
    t = "<h3 style=\"page-break-before:always\">&nbsp;</h3>" + std::string(kTabelle);
    t += eintrag("Bitte beachten Sie die beigefügten, ausführlichen Informationen:<br>\n<br>\n");
    t += eintrag("<br>\n<b>Finanzierungsvorschlag</b><br>\n");
    for (const char* s : {"Berechnungsgrundlagen", "Kosten- und Darlehensbedarf nebst Erläuterungen",
                          "Prognoseberechnung nebst Erläuterungen"})
        t += eintrag((std::string("\n") + s).c_str());
    t += eintrag("<br>\n<b>Risikohinweise</b><br>\n");
    for (const char* s : {"Finanzierungsvorschlag", "Fondsgebundene Lebensversicherung", "Entnahmeplan",
                          "Immobilieninvestition"})
        t += eintrag((std::string("\n") + s).c_str());
    // The adviser's name is entered data and is escaped. This last block also closes the table,
    // the body and the document, so further content has to go in before it.
    t += "\t<tr>\n\t\t<td>\n<br>\nWir empfehlen Ihnen unsere immobilienfinanzierte Rente als sichere Ergänzung Ihrer "
         "Altersversorgung und beraten Sie gern persönlich.<br>\n<br>\n<center><b>Ihr Berater: " +
         immohtml::text(Vermittler) +
         "</b></center>\n<br>\nWeitere Informationen finden Sie auf unserer Internetseite.<br>\n<br>\n<b>Diese "
         "Zusammenfassung gilt nur in Verbindung mit den vollständigen Angebotsunterlagen der Produktpartner.</b>"
         "\t\t</td>\n\t</tr>\n</table>\n</body>\n</html>\n";
    schreibe(t);
}

// Explains the rows of the partner forecast, mostly in fixed wording. Two parts depend on the
// record: the loan conditions, which need at least one loan, and the paragraph on the investment
// fund, which needs ZQDInvestmentfondsModell.
void CImmobilie::ZQDErlaeuterungenPrognose()
{
    ++AktuelleSeite;
    HTMLKopf(0, 0);
    Seitenanker("ErlaeuterungenPrognose");
    std::string t = "<big><b>Erläuterungen zur Prognoseberechnung</b></big>\n<br>\n<br>\n"
                    "Die Prognoseberechnung ist eine Vorausschau; das tatsächliche Ergebnis hängt von der "
                    "wirtschaftlichen Entwicklung ab und kann davon abweichen.<br>\n<br>\n"
                    "<b>Einnahmen<br>\nNetto-Kaltmiete</b><br>\n"
                    "Angesetzt ist die Netto-Kaltmiete ohne die Nebenkosten, die der Mieter trägt.<br>\n<br>\n"
                    "<b>Ausgaben<br>\nDarlehenszinsen</b><br>\n"
                    "Für die Finanzierung liegen freibleibende Angebote deutscher Kreditinstitute vor.<br>\n";
    if (!Darlehensliste.empty())
    {
        // The conditions printed are those of the first loan; further loans are not listed here.
        CDarlehen* d = Darlehensliste[0];
        // Each kind of interest is mentioned if it is not financed and its amount is not 0. The
        // financing flags are tested as in prognoseZinsen, which adds these amounts to the row
        // Darlehenszinsen, so the sentence and the table agree.
        const std::string zinsen =
            immohtml::zinsenSatz(!BauzeitzinsenFinanzieren && BauzeitZinsen(0).value != 0,
                                 !BereitstFinanzieren && sumBereitstellungsZinsen(0).value != 0);
        t += Format("Nominalzins %s &#x25;<br>\nAuszahlung %s &#x25;<br>\nZinsbindungsdauer %d Jahre<br>\n"
                    "Anfänglicher effektiver Zinssatz (gemäß PangV) %s &#x25;",
                    d->GetNominalProzent().Str(2), d->Auszahlung().ShortText(2).c_str(), d->GetFestschreibung(),
                    d->Effektivzins().Str(2)) +
             zinsen;
    }
    t += "<br>\n<br>\n<b>Hausverwaltung (WEG)</b><br>\nDie Kosten beruhen auf einem abgeschlossenen Vertrag oder einem "
         "verbindlichen Angebot der Hausverwaltung.<br>\n<br>\n"
         "<b>Sondereigentumsverwaltung (SE)</b><br>\nDie Sondereigentumsverwaltung betreut Vermietung, Mietinkasso und "
         "Abrechnung der Wohnung; ihre Kosten beruhen auf einem Vertrag oder einem verbindlichen Angebot.<br>\n<br>\n"
         "<b>Instandhaltung</b><br>\nDie Instandhaltungsrücklage ist pauschal nach den Sätzen der II. "
         "Berechnungsverordnung angesetzt.<br>\n<br>\n"
         "<b>Saldo Einnahmen / Ausgaben</b><br>\nDer Saldo stellt die Einnahmen den Ausgaben gegenüber; beide sind "
         "gleichmäßig über jedes Kalenderjahr verteilt.<br>\n<br>\n"
         "<b>Steuerliches Ergebnis / V. u. V. / Steuererstattung</b><br>\nDas steuerliche Ergebnis ergibt sich nach "
         "Abzug der Absetzung für Abnutzung und der Werbungskosten; die Steuererstattung ist mit dem angenommenen "
         "persönlichen Steuersatz berechnet.<br>\n<br>\n"
         "<b>Liquidität vor Kosten FLV / nach Steuern</b><br>\nDiese Zeile zeigt, was nach Einnahmen, Ausgaben und "
         "Steuern vor den Kosten der Lebensversicherung verbleibt.<br>\n<br>\n"
         "Die Liquidität kann in einzelnen Jahren positiv oder negativ sein; ein Fehlbetrag ist aus eigenen Mitteln zu "
         "tragen.<br>\n<br>\n"
         "<b>Kosten Fondsgebundene Lebensversicherung (FLV)</b><br>\nDie Darlehen werden am Ende der Ansparphase des "
         "Rentenprodukts aus einer fondsgebundenen Lebensversicherung zurückgezahlt. Ihr Beitrag enthält einen "
         "Risikoschutz, so dass die Darlehen im Todesfall vollständig abgedeckt sind.<br>\n<br>\n";
    // The 5 percent are part of the fixed wording and are not read from the record, so a different
    // rate in the calculation does not change this text.
    if (ZQDInvestmentfondsModell)
        t += "<b>Einzahlung in Investmentfonds</b><br>\nDie Liquidität wird nicht ausgezahlt, sondern bis zum Ende der "
             "Zinsbindung in einen Investmentfonds eingezahlt; angenommen ist ein Guthabenszins von netto "
             "5&#x25;. Das Guthaben wird zur Sondertilgung verwendet.<br>\n<br>\n";
    t += "<b>Liquidität nach Kosten FLV / Steuern</b><br>\nDiese Zeile zeigt den monatlichen und jährlichen Aufwand, der "
         "sich für den Erwerber ergibt.<br>\n";
    schreibe(einzelTabelle(t) + "</body>\n</html>\n");
}

// Collects the notes on financing, withdrawal plan and property in tabelle and writes them in one
// go. Growth rate, appreciation and follow-up interest rate are taken from the same fields as in
// the other pages and calculations, so the warnings quote the assumed values.
void CImmobilie::ZQDRisikohinweise()
{
    ++AktuelleSeite;
    HTMLKopf(0, 0);
    Seitenanker("Risikohinweise");
    std::string tabelle;
    const CErwerber* erster = ErwerberPool[0];
    std::string steuertabelle;
    // The tax table belongs to the income of the purchase year. Its text is inserted as markup,
    // without escaping, and stays empty if there is no buyer.
    if (erster)
        steuertabelle = erster->Steuerdaten.GetEinkommen(Kauf.year).GetSteuertabelleHTML();
    std::string t = "<big><b>Risikohinweise</b></big>\n<br>\n<br>\n<big><b>Hinweise zum Finanzierungsvorschlag</b>"
                    "</big>\n<br>\n<br>\n"
                    "Die Berechnungen sind unverbindlich.<br>\n"
                    "Die Darlehenskonditionen können sich bis zur Auszahlung ändern. ";
    t += "Der Zinssatz nach Festschreibung in Höhe von " + zinsNachFestschreibung(*this) +
         " &#x25; ist ein angenommener Zinssatz und dient lediglich zur Fortführung der Berechnung.<br>\n"
         "Der Anteil von Grund und Boden beruht auf Erfahrungswerten.<br>\n"
         "Einkommensteuer/ Kirchensteuer gemäß " +
         steuertabelle +
         ", Solidaritätszuschlag.<br>\n"
         "Die Erwerbsnebenkosten können von den kalkulierten Beträgen abweichen.<br>\n"
         "Die Tilgung der Darlehen erfolgt über die fondsgebundene Lebensversicherung; reicht deren Ablaufleistung "
         "nicht aus, ist der Rest aus eigenen Mitteln zu tilgen.<br>\n"
         "Das steuerliche Ergebnis und sein Zeitpunkt hängen von der Anerkennung durch das Finanzamt ab.<br>\n"
         "Höhere Kostensteigerungen als angenommen mindern das Ergebnis.<br>\n<br>\n"
         "<b>Beiträge</b><br>\nDie Beiträge zur fondsgebundenen Lebensversicherung sind über die gesamte Laufzeit zu "
         "zahlen.<br>\n<br>\n"
         "<b>Ablaufleistung</b><br>\nDie Ablaufleistung ist mit einer angenommenen Wertentwicklung von 6 &#x25; p.a. "
         "berechnet und nicht garantiert.<br>\n";
    CMoney wachstum = ZQDRente.Wachstum, index = IndexObjektwert;
    // This closes its own cell and row but leaves the table open. The block on the withdrawal plan
    // adds another row to the same table, and kTabellenEnde at its end closes both.
    tabelle = std::string(kTabelle) + "\t<tr>\n\t\t<td>\n" + t + "\t\t</td>\n\t</tr>\n";
    tabelle += "<h4 style=\"page-break-before:always\">&nbsp;</h4>";
    tabelle += "\t<tr>\n\t\t<td>\n<big><b>Hinweise zum Entnahmeplan</b></big>\n<br>\n<br>\n"
               "Die Berechnungen basieren auf einer angenommenen Wertentwicklung von " +
               prozent(wachstum) +
               " &#x25; p.a. Die tatsächliche Wertentwicklung kann höher oder niedriger sein; "
               "bei niedrigeren durchschnittlichen Wertentwicklungen als " +
               prozent(wachstum) +
               " &#x25; p.a. verringert sich die Rente oder ihre Laufzeit.<br>\n<br>\n"
               "<big><b>Hinweise zur Immobilien - Investition</b></big>\n<br>\n<br>\n"
               "<b>Allgemeines</b><br>\nEine Immobilie ist eine langfristige Anlage; ein vorzeitiger Verkauf kann mit "
               "Verlusten verbunden sein.<br>\n" +
               kTabellenEnde;
    // From here on each block is a complete table of its own, which requires that the one before
    // has been closed.
    tabelle += einzelTabelle(
        "<b>Standort</b><br>\nDie Entwicklung des Standorts beeinflusst Vermietbarkeit und Wert der Immobilie.<br>\n<br>\n"
        "<b>Wertsteigerung</b><br>\nDie angenommene Wertsteigerung der Immobilie von " +
        prozent(index) +
        " &#x25; p.a. ist eine unverbindliche Prognose und kann nicht garantiert werden. Die Werte von Wohnimmobilien "
        "haben sich langfristig unterschiedlich entwickelt.<br>\n<br>\n"
        "<b>Vermietung</b><br>\nLeerstand und Mietausfälle mindern die Einnahmen.<br>\n<br>\n"
        "<b>Finanzierung</b><br>\nNach Ablauf der Zinsbindung gilt der dann übliche Marktzins. Dieser kann höher sein "
        "als der kalkulierte Anschlusszins von " +
        zinsNachFestschreibung(*this) +
        " &#x25;. Der langfristige Durchschnitt lag bei ca. 7,5 &#x25;.<br>\n<br>\n"
        "<b>Steuerliche Wirkung</b><br>\nÄnderungen der Steuergesetze können die steuerliche Wirkung mindern.<br>\n<br>\n"
        "<b>Verwaltung</b><br>\nDie Qualität der Verwaltung beeinflusst Kosten und Werterhalt der Immobilie.<br>\n");
    tabelle += einzelTabelle("<b>Instandhaltung</b><br>\nReicht die Instandhaltungsrücklage nicht aus, sind "
                             "Sonderumlagen möglich.<br>\n<br>\n<big><b>Wichtiger Hinweis</b></big><br>\nDiese "
                             "Zusammenfassung gilt nur in Verbindung mit den vollständigen Angebotsunterlagen der "
                             "Produktpartner.<br>\n");
    // The notes are written before the footer call, and the closing tags come last, so that the
    // footer stays inside the body.
    schreibe(tabelle);
    printed_by_korvane(this);
    schreibe("</body>\n</html>\n");
}
