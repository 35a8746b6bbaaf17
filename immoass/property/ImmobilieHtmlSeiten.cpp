// The cover, the costs and loan need and the hints page of the HTML proposal.
#include "core/Escape.h"
#include "core/Global.h"
#include "immoass/property/Immobilie.h"
#include "immoass/property/ImmobilieHtml.h"

using immohtml::schreibe;

namespace
{
using immohtml::kNeueZeile;
using immohtml::kSeitenEnde;
using immohtml::kSeitenTabelle;

// An amount row in whole euros, only when the amount is not 0.
bool betragZeile(const std::string& label, CMoney wert)
{
    // Any amount other than exactly 0 gets a row, negative ones too. The return value lets a
    // caller tie a further row to this one.
    if (wert.value == 0)
        return false;
    table_row(label, wert.EuroText(), "EUR", 3);
    return true;
}

// The grant label: the setting, else the page's own word, and the rate per m².
std::string zuschussLabel(const std::string& einstellung, const char* standard, CMoney proQm)
{
    // The chosen label passes through immohtml::text, whether it comes from the setting or from
    // the default. The rate is shown with two decimals.
    return Format("./. %s %s EUR/m&sup2;", immohtml::text(einstellung.empty() ? standard : einstellung).c_str(),
                  proQm.Str(2));
}
} // namespace

void CImmobilie::DeckblattDrucken(int print)
{
    // The cover counts as a page although it shows no number, so the pages printed after it number
    // on from there.
    ++AktuelleSeite;
    schreibe(kSeitenTabelle);
    HTMLKopf(print, 0);
    Seitenanker("Deckblatt");
    schreibe("<h3>" + immohtml::text(Finanzierungsvorschlag) + "<br><br>\nfür</h3>\n");
    schreibe(std::string(kNeueZeile) + "<td align=center valign=center>\n<h5>" + listErwerberHtml(1) + "</h5>\n");
    schreibe(std::string("\n") + kNeueZeile + "<td align=center valign=center>\n<img src=\"" +
             immohtml::bildAdresse(kDeckblattBild) + "\" alt=\"korvane - Immobilienassistent\">\n");
    // Without an agent the whole block goes, including the words "überreicht von".
    if (!Vermittler.empty())
        schreibe(std::string("\n") + kNeueZeile + "<td align=center valign=center>\n<h5>überreicht von<BR><BR>\n" +
                 immohtml::text(Vermittler) + "</h5>\n");
    schreibe(std::string(kNeueZeile) + "<td valign=bottom>\n");
    // The cover carries the imprint but no page number.
    const int seitenzahl = SeitenzahlDrucken;
    SeitenzahlDrucken = 0;
    printed_by_korvane(this);
    // The switch is a member that later pages read as well. Without putting the old value back,
    // they would lose their page numbers too.
    SeitenzahlDrucken = seitenzahl;
    schreibe(kSeitenEnde);
}

// Writes one row per entry of the pool and returns how many were written. Year 0 stands for all
// years; 2005 would list only the entries of 2005. Unlike betragZeile, it also shows entries with
// an amount of 0.
int CImmobilie::listWerbkost(int jahr)
{
    int anzahl = 0;
    for (size_t i = 0; i < WerbkostPool.size(); ++i)
    {
        CWerbungskosten* w = WerbkostPool[i];
        // Empty slots in the pool are skipped, and the null test must come before the look at the
        // year.
        if (!w || (jahr != 0 && w->Jahr != jahr))
            continue;
        table_row(immohtml::text(w->Bezeichnung), w->Betrag.EuroText(), "EUR", 3);
        ++anzahl;
    }
    return anzahl;
}

// Prints the cost items, then the totals, then the loan table. ZQDVariante selects shorter labels
// and puts explanations below the loans. Most items go through betragZeile, so what does not apply
// leaves no empty row.
void CImmobilie::KostenDarlehensbedarfDrucken(int print)
{
    ++AktuelleSeite;
    schreibe(kSeitenTabelle);
    HTMLKopf(print, ZQDVariante ? 0 : 1);
    schreibe(std::string(kNeueZeile) + "<td align=left valign=bottom>\n");
    Seitenanker("KostenUndDarlehensbedarf");
    schreibe(std::string(kNeueZeile) + "<td align=left valign=top>\n" +
             (ZQDVariante ? "<table border=0 cellpadding=\"2\" width=600 align=\"center\">\n"
                          : "<table border=0 cellpadding=\"4\" width=600 align=\"center\">\n"));

    table_row(ZQDVariante ? "<b>Kosten und Darlehensbedarf nebst Erläuterungen</b>"
                          : "<h2>Kosten und Darlehensbedarf</h2>",
              "", "", 3);
    std::string kaufpreis;
    if (ZQDVariante)
        kaufpreis = "Kaufpreis Wohnung (inkl. Grundstücksanteil)";
    else
    {
        // The three building parts are shown as one figure: 100,000 + 50,000 + 0 reads "Gebäude
        // 150.000" or similar. This split is only part of the label; the amount of the row comes
        // from KaufpreisNurObjekt.
        CMoney gebaeude = KpAltbau + KpNeubau + KpNeubauGewerbe;
        CMoney grund = KpGrund, aussen = KpAussenanlagen;
        // Outdoor facilities are mentioned only when they have a price, with the comma as part of
        // the text, so that no stray separator remains.
        const std::string aussenText = aussen.value != 0 ? Format(", Aussenanlagen %s", aussen.Str(0)) : "";
        kaufpreis = Format("Kaufpreis<small><br>\nGebäude %s, Grundstück %s", gebaeude.Str(0), grund.Str(0)) +
                    aussenText + "</small>";
    }
    betragZeile(kaufpreis, KaufpreisNurObjekt());
    betragZeile(immohtml::text(TextGaragen()), KaufpreisGarage());
    betragZeile(immohtml::text(TextStellplaetze()), KaufpreisStellplatz());
    // The three grant rows share the configured label and the rate per square metre and differ in
    // their default word and amount. Once a label is configured, they can only be told apart by
    // position and amount.
    betragZeile(zuschussLabel(ZuschussBezeichnung, "Kostenzuschuss", DenkmalzuschussProQm), AltbauZuschuss());
    betragZeile(zuschussLabel(ZuschussBezeichnung, "Herstellungskostenzuschuss", DenkmalzuschussProQm),
                NeubauZuschuss());
    betragZeile("Marketing", Marketing);
    // The renovation grant is only shown beneath a renovation cost row. If the cost is 0, the
    // grant row is left out as well, whatever its amount.
    auto sanierung = [this] {
        if (betragZeile("Sanierungskosten", Sanierungskosten()))
            betragZeile(zuschussLabel(ZuschussBezeichnung, "Sanierungskostenzuschuss", DenkmalzuschussProQm),
                        DenkmalZuschuss());
    };
    // The renovation rows stand either here, above the transfer tax, or after the broker's fee.
    // The two conditions exclude each other, so the rows appear once; a change to one test needs
    // the same change in the other.
    if (GrunderwerbsteuerAuf == 3)
        sanierung();
    std::string steuer = "Grunderwerbsteuer";
    // The ZQD labels carry no percentages, because ZQDErlaeuterungenKostenDarlehensbedarf states
    // the tax and notary rates in its text. The note on ground rent belongs only to the long
    // label.
    if (!ZQDVariante)
    {
        steuer = GrunderwerbsteuerProzent().ShortText(2) + " &#x25; Grunderwerbsteuer";
        if (Erbpachtzinsen.value != 0)
            steuer += "<small> (zzgl. 0,36 &#x25; auf kapitalisierte Erbpachtzinsen)</small>";
    }
    betragZeile(steuer, Grunderwerbsteuer());
    CMoney notar = NotarProzent, makler = MaklerProzent;
    betragZeile(ZQDVariante ? std::string("Notar- und Gerichtskosten")
                            : Format("ca. %s &#x25; Notar- und Gerichtskosten", notar.Str(2)),
                Notargebuehr());
    betragZeile(ZQDVariante ? immohtml::text(Maklergebuehrbezeichnung)
                            : Format("%s &#x25; ", makler.Str(2)) + immohtml::text(Maklergebuehrbezeichnung),
                Maklergebuehr());
    if (GrunderwerbsteuerAuf != 3)
        sanierung();
    // Interest during construction is listed only if it is to be financed, and the same goes for
    // commitment interest below.
    if (BauzeitzinsenFinanzieren)
        betragZeile("Bauzeitzinsen", BauzeitZinsen(0));
    if (BereitstFinanzieren)
        betragZeile("Bereitstellungszinsen", sumBereitstellungsZinsen(0));
    // This switch works the other way round from the two above: 0 means that the rental guarantee
    // fee is financed and therefore listed.
    if (MietgaNichtFinanz == 0)
        betragZeile(immohtml::text(MietGarantieText()), Mietgarantiegebuehr(0));
    betragZeile("Erhaltungsaufwand", NKErhaltungsAufwand(0));
    betragZeile("Bankgebühren", sumBearbeitung());
    betragZeile(immohtml::text(KuecheBezeichnung), GetKueche());
    betragZeile(immohtml::text(MoebelBezeichnung), GetMoebel());
    betragZeile(immohtml::text(ZusatzKostenText), ZusatzKosten);
    betragZeile("Einzahlung in " + immohtml::text(IF_Bezeichnung) + ".<br>\n", IF_EinmaligeEinzahlung);
    // Year 0 lists the income-related expenses of all years. The count it returns is not needed
    // here.
    listWerbkost(0);
    table_row("./. Förderprogramm gebundener Mietwohnraum (Eigenkapitalersatz)", FGMZuschuss.EuroText(), "EUR", 3);
    line_row(0);
    // The totals come from their own calculations and are not added up from the printed rows. A
    // new cost row therefore does not change them; the calculation has to be extended as well.
    CMoney gesamt = Gesamtaufwand();
    if (gesamt.value != 0)
        table_row("<b>Gesamtkosten</b>", "<b>" + gesamt.EuroText() + "</b>", "<b>EUR</b>", 3);
    betragZeile("./. Eigenkapital", Eigenkapital());
    line_row(0);
    CMoney disagio = sumDisagio(), bedarf = Finanzierungsbedarf();
    // The step from financing need to loan need is worth showing only when a discount lies between
    // them. If either amount is 0, the page goes straight to the loan need.
    if (disagio.value != 0 && bedarf.value != 0)
    {
        table_row("<b>Finanzierungsbedarf</b>", bedarf.EuroText(), "EUR", 3);
        table_row("+ Disagio", disagio.EuroText(), "EUR", 3);
        line_row(0);
    }
    CMoney darlehen = Darlehensbedarf();
    if (darlehen.value != 0)
        table_row(ZQDVariante ? "<b>Fremdkapital</b>" : "<b>Darlehensbedarf</b>", "<b>" + darlehen.EuroText() + "</b>",
                  "<b>EUR</b>", 3);

    schreibe(std::string("</table>\n") + kNeueZeile + "<td align=left valign=bottom>\n");
    // The loan table stands in a cell of its own, opened just above, because it has eight columns
    // and the cost table is already closed.
    listDarlehen();
    if (ZQDVariante)
    {
        schreibe(std::string(kNeueZeile) + "<td align=left valign=center>\n");
        ZQDErlaeuterungenKostenDarlehensbedarf();
    }
    else
    {
        schreibe(std::string(kNeueZeile) + "<td align=left valign=bottom>\n");
        printed_by_korvane(this);
    }
    schreibe(kSeitenEnde);
}

// Builds the loan table in one string and writes it at the end. The eight columns are number and
// lender under a shared heading, the gross loan, four conditions and the effective rate.
void CImmobilie::listDarlehen()
{
    // A format string whose only placeholder is the thickness of the line: 1 above the headings, 2
    // below them. The span of 8 must follow the number of columns.
    const char* regel = "\t<tr>\n\t\t<td colspan=8>\n\t\t\t<hr noshade size=%d>\n\t\t</td>\n\t</tr>\n";
    std::string t = "<table border=0 cellspacing=\"0\" cellpadding=\"2\" width=600 align=\"center\">\n";
    t += Format(regel, 1);
    t += "\t<tr>\n\t\t<td colspan=2  width=20&#x25;>\n";
    // The mark "(*1)" refers to the note of that number which HinweiseDrucken writes; the ZQD
    // heading goes without it.
    t += ZQDVariante ? "\t\t\t<small><b>Kondition</b></small>\n" : "\t\t\t<small><b>Kondition (*1)</b></small>\n";
    t += "\t\t</td>\n\t\t<td width=15&#x25; align=\"right\">\n\t\t\t<small>Bruttodarlehen</small>\n\t\t</td>\n";
    for (const char* kopf : {"Zinsen", "Festschreibung", "Auszahlung", "Tilgung"})
        t += std::string("\t\t<td width=12&#x25; align=\"center\">\n\t\t\t<small>") + kopf + "</small>\n\t\t</td>\n";
    t += "\t\t<td nowrap width=12&#x25; align=\"right\">\n\t\t\t<small>anf. eff. Zins</small>\n\t\t</td>\n\t</tr>\n";
    t += Format(regel, 2);
    const std::string zelle = "\t\t<td valign=top width=12&#x25; align=\"center\">\n";
    const std::string ende = "\t\t</td>\n";
    int nummer = 0;
    for (CDarlehen* d : Darlehensliste)
    {
        // Counted before the test for 0, so a skipped loan still uses up its number: if the second
        // of three loans is 0, the others appear as 1 and 3. A number stored in the loan itself
        // takes precedence.
        ++nummer;
        CMoney brutto = d->GetBrutto();
        if (brutto.value == 0)
            continue;
        t += "\t<tr>\n\t\t<td valign=top align=\"left\">\n\t\t\t<small>" +
             std::to_string(d->Nummer ? d->Nummer : nummer) + ")</small>\n" + ende;
        t += "\t\t<td nowrap valign=top align=\"left\">\n\t\t\t<small>" + immohtml::text(d->Kreditinstitut) +
             "</small>\n" + ende;
        t += "\t\t<td  nowrap valign=top width=15&#x25; align=\"right\">\n\t\t\t<small>" + brutto.EuroText() +
             " EUR</small>\n" + ende;
        t += zelle + "\t\t\t<small>";
        // A loan with several interest rates lists them below each other in one cell. One without
        // any shows its nominal rate instead.
        if (d->GetAnzahlZinssaetze() == 0)
            t += d->GetNominalProzent().CentText() + " &#x25;<br>\n";
        else
            for (int j = 0; j < d->GetAnzahlZinssaetze(); ++j)
                t += d->GetZinssatz(j).Text() + " &#x25;<br>\n";
        t += "</small>\n" + ende;
        t += zelle + Format("\t\t\t<small>%i Jahre</small>\n", d->GetFestschreibung()) + ende;
        t += zelle + "\t\t\t<small>" + d->Auszahlung().ShortText(2) + " &#x25;</small>\n" + ende;
        t += zelle;
        // The kind of repayment decides what the cell shows: 0 the initial rate in percent, 1 the
        // loan's own text, 2 an amount in euros, 3 a fixed wording. Any other kind leaves the cell
        // empty, but it is still closed below, so the columns stay aligned.
        switch (d->GetTilgungsart())
        {
        case 0:
            t += "\t\t\t<small>" + d->GetAnfaenglichenTilgungssatz().CentText() + " &#x25;</small>\n";
            break;
        case 1:
            t += "\t\t\t<small>per " + immohtml::text(d->LVText) + "</small>\n";
            break;
        case 2:
            t += "\t\t\t<small>" + d->GetTilgungsbetrag().EuroText() + "</small>\n";
            break;
        case 3:
            t += "\t\t\t<small>per BSV</small>\n";
            break;
        default:
            break;
        }
        t += ende;
        t += zelle + "\t\t\t<small>" + d->Effektivzins().CentText() + " &#x25;</small>\n" + ende + "\t</tr>\n";
    }
    t += "</table>\n";
    schreibe(t);
}

// Joins the notes into one string, each paragraph depending on its own switch, and writes them as
// a single table cell. Date and calculation number follow at the foot of the page.
void CImmobilie::HinweiseDrucken(int print)
{
    ++AktuelleSeite;
    schreibe(kSeitenTabelle);
    HTMLKopf(print, 1);
    schreibe(std::string(kNeueZeile) + "<td align=left valign=top>\n");
    Seitenanker("Hinweise");
    schreibe(std::string(kNeueZeile) + "<td align=left valign=top>\n<table cellpadding=\"2\" width=600 align=\"center\">\n");

    std::string t;
    // This switch governs two places: the numbered notes here and the disclaimer further down. The
    // note on bank charges between them has a switch of its own.
    if (!HaftungsausschlussUnterdruecken)
        t += "*1: Die zugrundegelegten Darlehenskonditionen sind freibleibend.<br>\n<br>\n"
             "*2: Der angegebene Grundstücksanteil basiert auf Erfahrungswerten. Für eine Anerkennung<br>"
             "durch die Finanzverwaltung / Gerichtsbarkeit wird keine Haftung übernommen.<br>";
    if (SchaetzBearbeitungskosten)
        t += "<br>\nVon Bank zu Bank unterschiedlich, können auch noch Schätz- und Bearbeitungsgebühren<br>\n"
             "(ca. 1 &#x25;) berechnet werden.<br>\n";
    t += "<br>\n";
    if (!HaftungsausschlussUnterdruecken)
        t += "Diese Finanzierungsberechnungen sind nicht verbindlich. Sie sind als Vorschlag zu qualifizieren,<br>\n"
             "die gleichwohl mit größter Sorgfalt erstellt wurden. Sie beruhen auf den Angaben des Erwerbers<br>\n"
             "und den zum Zeitpunkt der Berechnung geltenden Steuergesetzen. Eine spätere Änderung dieser<br>\n"
             "Gesetze ist in den Berechnungen nicht berücksichtigt.<br>\n"
             "Eine Haftung für die Richtigkeit der Berechnungen wird ausgeschlossen.<br>\n"
             "<br>\n";
    if (EigenkapitalSicherheiten)
        t += "Die zugrunde gelegte Berechnung erfordert Eigenkapital oder Zusatzsicherheiten. Weitere<br>\n"
             "Einzelheiten sollten wir in einem persönlichen Gespräch klären.<br>\n<br>\n";
    // The test for an empty list must stay, since the text reads the first loan. Only that loan's
    // rate is quoted, even if there are several.
    if (ZinssatzNachFestschreibung && !Darlehensliste.empty())
        t += "Der Zinssatz nach Festschreibung in Höhe von " + Darlehensliste[0]->GetZinsNfProzent().CentText() +
             " &#x25; ist ein angenommener Zinssatz und<br>\n"
             "dient lediglich zur Fortführung der Berechnung. Sie ist demnach ohne Gewähr.<br>\n<br>\n";
    t += ZusatzhinweiseHtml();
    // The settings are consulted only when there is an agent to name. The line then also needs a
    // setting other than 0; if it is missing, the default of 0 keeps the agent out.
    if (!Vermittler.empty())
    {
        CGlobal firma;
        firma.SetDatabase(GetDatabase());
        if (firma.GetZahl("IMMOASS Vermittler im Haftungsausschluss", 0) != 0)
            t += "<br>\n<br>\n<br>\n" +
                 immohtml::text(firma.GetText("IMMOASS Vermittler-Bezeichnung", "Ihr Finanzierungsberater")) + " " +
                 immohtml::text(Vermittler);
    }
    t += "<br>\n<br>\n<br>\n";
    schreibe("\t<tr>\n\t\t<td>\n\t\t\t" + t + "\n\t\t</td>\n\t</tr>\n</table>\n");

    // The date is the day of printing, filled with zeros: 5 March 2024 reads 05.03.2024.
    CDatum heute;
    heute.Today();
    schreibe(std::string(kNeueZeile) + "<td align=left valign=bottom>\n" +
             Format("%02d.%02d.%04d", heute.day, heute.month, heute.year) + "<br>\n");
    // Belongs in the cell opened just above, after the date and before the imprint, so the order
    // of these calls is the order on the page.
    Berechnungsnummer();
    printed_by_korvane(this);
    schreibe(kSeitenEnde);
}

// Writes the explanations as a table of its own. KostenDarlehensbedarfDrucken must have opened the
// surrounding cell and finishes the page afterwards.
void CImmobilie::ZQDErlaeuterungenKostenDarlehensbedarf()
{
    std::string t = "<table border=0 cellpadding=\"2\" width=600 align=\"center\">\n\t<tr>\n\t\t<td>\n";
    // Without loans there is no first entry to read a rate from, and the sentence is dropped. The
    // remaining paragraphs do not depend on the loans.
    if (!Darlehensliste.empty())
        t += "Angenommener Zinssatz nach Ablauf der Zinsbindungsfrist: nominal " +
             Darlehensliste[0]->GetZinsNfProzent().Text() + " &#x25;<br>\n";
    // Only these two rates vary in the text that follows. They come from the same sources as the
    // percentages in the long cost labels, so both variants quote the same figures.
    CMoney steuer = GrunderwerbsteuerProzent(), notar = NotarProzent;
    t += "<b>Grund und Boden</b><br>\n"
         "Der Wert von Grund und Boden ist den amtlichen Bodenrichtwerttabellen entnommen.<br>\n<br>\n"
         "<b>Gebäude</b><br>\n"
         "Der Gebäudeanteil ergibt sich als Differenz der Positionen \"Kaufpreis Wohnung\" und \"Grund und "
         "Boden\".<br>\n<br>\n"
         "<b>Kaufpreis Wohnung</b><br>\nDer Kaufpreis ist ein Festpreis.<br>\n<br>\n"
         "<b>Kaufpreis Garage / Stellplatz</b><br>\nDer Kaufpreis ist ein Festpreis.<br>\n<br>\n"
         "<b>Grunderwerbsteuer</b><br>\n";
    // The sentences with a rate go through Format one by one, while the fixed text is appended
    // directly. Text moved into a Format call needs its percent signs as entities.
    t += Format("Die Grunderwerbsteuer beträgt %s &#x25; des Kaufpreises für Wohnung und Garage / Stellplatz.",
                steuer.Str(2));
    t += "<br>\n<br>\n<b>Notar- und Gerichtskosten</b><br>\n";
    t += Format("Die Notar- und Gerichtskosten sind mit %s &#x25; des Kaufpreises pauschal kalkuliert und vom Käufer "
                "direkt zu zahlen.",
                notar.Str(2));
    t += " Sie umfassen die Beurkundung des Kaufvertrags, die Eintragungen im Grundbuch und die Bestellung der "
         "Grundschulden.";
    t += "<br>\n<br>\n<b>Fremdkapital</b><br>\nDas Fremdkapital dient der Finanzierung des Kaufpreises sowie der "
         "Nebenkosten des Erwerbs (u.a. Notar- und Gerichtskosten, Grunderwerbsteuer).";
    t += "\n\t\t</td>\n\t</tr>\n</table>\n";
    schreibe(t);
}
