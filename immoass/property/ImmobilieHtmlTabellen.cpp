// The year tables of the HTML proposal: the user's layout tables and the overall table.
#include "core/Escape.h"
#include "immoass/property/Immobilie.h"
#include "immoass/property/ImmobilieHtml.h"

#include <array>

using immohtml::schreibe;

namespace
{
// Whole euros, "&nbsp;" for zero.
std::string zelle(CMoney wert)
{
    return wert.value == 0 ? std::string("&nbsp;") : wert.EuroText();
}
} // namespace

// Gives the monthly amount a sign: cost positive, surplus negative. BetragAufwandMonatlich is
// filled by Aufwand, so that call must come first and for the same year. A yearly result of -1200
// with a monthly amount of 100 returns -100.
CMoney CImmobilie::aufwandMonatlich(int jahr)
{
    const double aufwand = Aufwand(jahr).value;
    return aufwand < 0 ? -BetragAufwandMonatlich.value : BetragAufwandMonatlich.value;
}

// Spreads the year's costs over the months owned and takes them off the signed monthly amount.
// With 300 a month and costs of 1200, a full year gives 300 - 100 = 200; a purchase year with
// monat() 10 has 3 months and gives 300 - 400 = -100, a surplus.
CMoney CImmobilie::aufwandMonatlichOhneVK(int jahr)
{
    CMoney monatlich = aufwandMonatlich(jahr);
    const double vk = sumVertrauteKostenN(jahr).value;
    if (vk != 0)
    {
        // A purchase after 15 December leaves no month of the purchase year: its share is 0.
        const int monate = jahr == Kauf.year ? 13 - Kauf.monat() : 12;
        // Guards the division: monat() can reach 13, which makes the divisor 0.
        if (monate > 0)
            monatlich -= vk / monate;
    }
    return monatlich;
}

// Adds to the loan repayments what sumAblaufleistung yields for the year and, under the condition
// below, the fund's balance. Both table pages use it, so their repayment columns agree.
CMoney CImmobilie::tilgungMitDepot(int jahr)
{
    double tilgung = sumTilgung(jahr).value + sumAblaufleistung(jahr).value;
    // The balance counts in the fund's final year only. Added in other years as well, it would
    // enter the column total several times.
    if (IF_Verwendung == 0 && jahr == Investmentfonds.Ende.year)
        tilgung += Investmentfonds.GetStand(jahr).value;
    return tilgung;
}

// Adds construction and commitment interest to the loan interest only where it is not financed.
// Financed amounts are reported in the footnotes of the overall table, so counting them here would
// show them twice.
CMoney CImmobilie::zinsenMitBauzeit(int jahr)
{
    double zinsen = sumZinsen(jahr).value;
    if (!BauzeitzinsenFinanzieren)
        zinsen += BauzeitZinsen(jahr).value;
    if (!BereitstFinanzieren)
        zinsen += sumBereitstellungsZinsen(jahr).value;
    return zinsen;
}

// Maps a column title to its calculation. The title is a key compared exactly, so renaming one
// here cuts off stored layouts that use it. Only the matching branch calculates. An unknown title
// returns false and leaves wert untouched.
bool CImmobilie::tabellenWert(const std::string& titel, int jahr, CMoney& wert)
{
    // Both end years belong to the fund's term: with 2020 to 2030, the year 2031 gives null. The
    // depot branches turn null into 0, which shows as an empty cell.
    auto depotJahr = [this, jahr]() -> CIFJahr* {
        if (jahr < Investmentfonds.Beginn.year || jahr > Investmentfonds.Ende.year)
            return nullptr;
        return Investmentfonds.GetJahr(jahr);
    };
    const CIFJahr* depot = nullptr;
    // Some branches do more than pass a result on. "AfA Denkmalschutz" scales by the let share
    // before adding the owner-occupier's part: 10000 at a share of 0.6 plus 1500 gives 7500. "Lfd.
    // Ergebnis der Immobilie" turns the sign round, so a cost of 1200 appears as -1200.
    if (titel == "AfA")
        wert = sumAfA(jahr);
    else if (titel == "AfA Altbau")
        wert = afaAltbau(jahr);
    else if (titel == "AfA Denkmalschutz")
        wert = afaDenkmal(jahr).value * AnteilVermietet().value + afaDenkmalSelbstnutzer(jahr).value;
    else if (titel == "AfA Gewerbeneubau")
        wert = afaNeubauGewerbe(jahr);
    else if (titel == "AfA Neubau")
        wert = afaNeubau(jahr) + afaNeubau7b(jahr);
    else if (titel == "AfA Aussenanlagen")
        wert = afaAussenanlagen(jahr);
    else if (titel == "AfA Sanierung")
        wert = afaSani(jahr);
    else if (titel == "AfA Erhaltungsaufwand")
        wert = afaErhaltungsaufwand(jahr);
    else if (titel == "Aufwand p.a.")
        wert = Aufwand(jahr);
    else if (titel == "Aufwand p.a. ohne Vertraute Kosten")
        wert = AufwandOhneVK(jahr);
    else if (titel == "Aufwand p.m.")
        wert = aufwandMonatlich(jahr);
    else if (titel == "Aufwand p.m. ohne Vertraute Kosten")
        wert = aufwandMonatlichOhneVK(jahr);
    else if (titel == "Beiträge")
        wert = sumBeitrag(jahr);
    else if (titel == "Depotauszahlungen")
        wert = (depot = depotJahr()) ? depot->Auszahlung.value : 0.0;
    else if (titel == "Depoteinzahlungen")
        wert = (depot = depotJahr()) ? depot->Einzahlung.value : 0.0;
    else if (titel == "Depotwert")
        wert = (depot = depotJahr()) ? depot->Stand.value : 0.0;
    else if (titel == "Einkommen")
        wert = sumEinkommen(jahr);
    else if (titel == "Einkommen neu")
        wert = sumNeuEinkommen(jahr);
    else if (titel == "Erbpachtzinsen")
        wert = ErbpachtZinsen(jahr);
    else if (titel == "Gewinn / Verlust")
        wert = GewinnVerlust(jahr);
    else if (titel == "Instandhaltung")
        wert = Instandhaltungsruecklage(jahr);
    else if (titel == "Lfd. Ergebnis der Immobilie")
        wert = -AufwandVorInvestmentfonds(jahr).value;
    else if (titel == "Mieteinnahmen")
        wert = Mieteinnahmen(jahr);
    else if (titel == "Objektwert")
        wert = Objektwert(jahr);
    else if (titel == "Objektwert - Restschuld")
        wert = ObjektwertMinusRestschuld(jahr);
    else if (titel == "Restschuld")
        wert = sumRestschuld(jahr);
    else if (titel == "Steuerersparnis")
        wert = Steuerersparnis(jahr);
    else if (titel == "Steuerlast")
        wert = sumSteuern(jahr);
    else if (titel == "Steuerlast neu")
        wert = sumNeuSteuern(jahr);
    else if (titel == "Steuerlicher Verlust")
        wert = VerlustausVuV(jahr) + sumVerlustvortrag(jahr);
    else if (titel == "Tilgung")
        wert = tilgungMitDepot(jahr);
    else if (titel == "Vertraute Kosten")
        wert = sumVertrauteKostenN(jahr);
    else if (titel == "Verwaltung")
        wert = Verwaltungskosten(jahr);
    else if (titel == "Zinsen")
        wert = zinsenMitBauzeit(jahr);
    else
        return false;
    return true;
}

// Prints the columns chosen in SpaltenPool, one row per year and a totals row. With ohneRahmen
// set, only the table itself is written, without page head, anchor, closing tags and footer, so
// that it can stand inside another page.
void CImmobilie::TabellenDrucken(int print, int ohneRahmen)
{
    ++AktuelleSeite;
    // Must come before the year loop, whose depot columns read the fund's years.
    InvestmentfondsKalkulieren();
    if (!ohneRahmen)
    {
        HTMLKopf(print, 0);
        Seitenanker("Tabellen");
    }
    std::vector<std::string> titel;
    // Empty slots are left out once, here. Heading, year rows and totals all walk through this
    // list, which keeps the columns aligned.
    for (size_t n = 0; n < SpaltenPool.size(); ++n)
        if (const CSpalte* spalte = SpaltenPool[n])
            titel.push_back(spalte->Titel);

    std::string t = "<table class=immotabelle cellspacing=0 cellpadding=4 border=1 align=center>\n"
                    "\t<tr class=immotabelle>\n\t\t<td class=klein align=center>\n\t\t\t<b>Jahr</b>\n\t\t</td>\n";
    const std::string vk = immohtml::text(GetVKTextN());
    for (const std::string& name : titel)
    {
        std::string kopf;
        // Only the visible heading changes; the title stays the key for the lookup below. Headings
        // with their own line breaks are put together from fixed markup and escaped user text, and
        // the remaining titles are escaped whole.
        if (name == "Vertraute Kosten")
            kopf = vk;
        else if (name == "Lfd. Ergebnis der Immobilie")
            kopf = "Lfd. Ergebnis<br>\nder Immobilie";
        else if (name == "Aufwand p.a. ohne Vertraute Kosten")
            kopf = "Aufwand p.a. ohne <br>\n" + vk;
        else if (name == "Aufwand p.m. ohne Vertraute Kosten")
            kopf = "Aufwand p.m. ohne <br>\n" + vk;
        else if (name == "Depotwert")
            kopf = IF_Bezeichnung.empty() ? "Depotwert" : "Depotwert<br>\n" + immohtml::text(IF_Bezeichnung);
        else
            kopf = immohtml::text(UmlautToUTF8(name));
        t += "\t\t<td  class=klein align=center>\n\t\t\t<b>" + kopf + "</b>\n\t\t</td>\n";
    }
    t += "\t</tr>\n";
    schreibe(t);

    // Has to happen before the loop: the totals row reads Summe from these columns, and amounts
    // from an earlier printout must not be in it.
    ClearITabellenSpalten();
    for (int jahr = TabellenVon; jahr <= TabellenBis; ++jahr)
    {
        t = Format("\t<tr>\n\t\t<td class=klein align=\"center\">\n\t\t\t%d\n\t\t</td>\n", jahr);
        for (const std::string& name : titel)
        {
            CITabellenSpalte* spalte = GetITabellenSpalte(name.c_str());
            CMoney wert;
            // A title without accumulator shows empty cells rather than failing the page.
            const bool bekannt = spalte && tabellenWert(name, jahr, wert);
            // bekannt also implies that spalte is not null, because tabellenWert is asked only
            // when the column exists. The cell then reads its amount back from the column, so the
            // cell and the total have the same source.
            if (bekannt)
                spalte->SetWert(wert);
            t += "\t\t<td nowrap class=klein align=right>\n\t\t\t" +
                 (bekannt && spalte->Wert != 0 ? CMoney(spalte->Wert).EuroText() : std::string("&nbsp;")) +
                 "\n\t\t</td>\n";
        }
        t += "\t</tr>\n";
        schreibe(t);
    }
    t = "\t<tr>\n\t\t<td class=klein align=\"center\">\n\t\t\t&nbsp;\n\t\t</td>\n";
    for (const std::string& name : titel)
    {
        // The total is taken from the column and not added up here, so CITabellenSpalte decides
        // what a column's sum is. A missing column or a sum of 0 leaves the cell blank.
        const CITabellenSpalte* spalte = GetITabellenSpalte(name.c_str());
        t += "\t\t<td nowrap class=klein align=\"right\">\n\t\t\t" +
             (spalte && spalte->Summe != 0 ? "<b>" + CMoney(spalte->Summe).EuroText() + "</b>" : std::string("&nbsp;")) +
             "\n\t\t</td>\n";
    }
    t += "\t</tr>\n</table>\n";
    schreibe(t);
    if (!ohneRahmen)
    {
        schreibe("</body>\n</html>\n");
        printed_by_korvane(this);
    }
}

// Prints a fixed set of columns, independent of the user's layout, and adds up the totals itself
// instead of using the column accumulators.
void CImmobilie::GesamtTabelleDrucken(int print)
{
    ++AktuelleSeite;
    HTMLKopf(print, 0);
    InvestmentfondsKalkulieren();
    Seitenanker("Tabellen");

    // These are the same conditions, with the same year argument 0, as for the two interest
    // footnotes below, so the asterisk appears exactly when at least one of them is printed.
    const bool sternchen = (BauzeitzinsenFinanzieren && BauzeitZinsen(0).value != 0) ||
                           (BereitstFinanzieren && sumBereitstellungsZinsen(0).value != 0);
    const bool erbpacht = Erbpachtzinsen.value != 0;
    // The order here must match the order in which werte is filled in the year loop; nothing else
    // ties a heading to its amount.
    std::vector<std::string> koepfe = {"Einkommen", "Steuerschuld", "Tilgung",
                                       sternchen ? "Zinsen<sup>*</sup>" : "Zinsen"};
    // The same flag adds the value in the year loop. Changing only one of the two places would
    // shift the columns behind it.
    if (erbpacht)
        koepfe.emplace_back("Erbpachtzinsen");
    for (const char* k : {"Verwaltung", "Instandhaltungs-<br>rücklage", "Minderung der<br>Steuerlast", "Mieteinnahmen"})
        koepfe.emplace_back(k);

    std::string t = "<table width=100&#x25; cellspacing=0 cellpadding=4 border=1 align=center>\n"
                    "\t<tr>\n\t\t<td nowrap class=klein valign=center align=center>\n\t\t\t<b>Jahr</b>\n\t\t</td>\n";
    for (const std::string& kopf : koepfe)
        t += (kopf == "Mieteinnahmen" ? "\t\t<td width=10&#x25; nowrap class=klein align=center>\n"
                                      : "\t\t<td width=10&#x25; nowrap class=klein valign=center align=center>\n") +
             std::string("\t\t\t<b>") + kopf + "</b>\n\t\t</td>\n";
    // The last heading spans two cells, the yearly and the monthly result, and labels them through
    // a small table of its own.
    t += "\t\t<td nowrap colspan=2 class=klein valign=center align=center>\n"
         "\t\t\t<b>(-) Aufwand / Überschuss</b>\n"
         "<table cellspacing=0 cellpadding=0 border=0 width=100&#x25; align=center>\n"
         "\t<tr>\n\t\t<td width=50&#x25; class=klein align=left>\n\t\t\t<b>jährlich</b>\n\t\t</td>\n"
         "\t\t<td width=50&#x25; class=klein align=right>\n\t\t\t<b>monatlich</b>\n\t\t</td>\n\t</tr>\n</table>\n"
         "\t\t</td>\n\t</tr>\n";
    schreibe(t);

    // One more than the headings, for the yearly result that has its heading in the spanning cell.
    // Without ground rent there are 8 headings and 9 sums, with it 9 and 10. werte must not grow
    // beyond this size, since the loop indexes both alike.
    std::vector<double> summen(koepfe.size() + 1, 0.0);
    for (int jahr = TabellenVon; jahr <= TabellenBis; ++jahr)
    {
        std::vector<CMoney> werte = {sumEinkommen(jahr), sumSteuern(jahr), tilgungMitDepot(jahr),
                                     zinsenMitBauzeit(jahr)};
        if (erbpacht)
            werte.push_back(ErbpachtZinsen(jahr));
        werte.push_back(Verwaltungskosten(jahr));
        werte.push_back(Instandhaltungsruecklage(jahr));
        werte.push_back(Steuerersparnis(jahr));
        werte.push_back(Mieteinnahmen(jahr));
        // Sign turned round to suit the heading, where cost is negative: a cost of 2400 a year and
        // 200 a month shows -2400 and -200.
        const double jaehrlich = -Aufwand(jahr).value;
        werte.push_back(jaehrlich);
        // Read straight after Aufwand, before another calculation can replace the member. The sign
        // is taken from the yearly figure.
        const CMoney monatlich = jaehrlich < 0 ? -BetragAufwandMonatlich.value : BetragAufwandMonatlich.value;

        t = Format("\t<tr>\n\t\t<td class=klein align=\"center\">\n\t\t\t%d\n\t\t</td>\n", jahr);
        for (size_t n = 0; n < werte.size(); ++n)
        {
            // The exact amounts are added, so a total can differ from the sum of the whole euros
            // printed above it.
            summen[n] += werte[n].value;
            t += (n + 1 == werte.size() ? "\t\t<td width=10&#x25; nowrap class=klein align=\"right\">\n"
                                        : "\t\t<td nowrap class=klein align=\"right\">\n") +
                 zelle(werte[n]) + "\t\t</td>\n";
        }
        // The monthly amount stays outside werte and so gets no sum; the totals row ends with a
        // blank cell in its place.
        t += "\t\t<td width=10&#x25; nowrap class=klein align=\"right\">\n" + zelle(monatlich) + "\t\t</td>\n\t</tr>\n";
        schreibe(t);
    }
    t = "\t<tr>\n\t\t<td class=klein align=\"center\">\n\t\t\t&nbsp;\n\t\t</td>\n";
    for (size_t n = 0; n < summen.size(); ++n)
        t += (n == 0 ? "\t\t<td class=klein align=\"right\"><b>\n" : "\t\t<td nowrap class=klein align=\"right\"><b>\n") +
             zelle(summen[n]) + "</b>\t\t</td>\n";
    t += "\t\t<td nowrap class=klein align=\"right\"><b>\n&nbsp;</b>\t\t</td>\n\t</tr>\n</table>\n";

    // Appends to the string still being built, so notes must be added between opening the notes
    // table and closing it.
    auto notiz = [&t](const std::string& text) {
        t += "\t<tr>\n\t\t<td nowrap class=klein>\n" + text + "\t\t</td>\n\t</tr>\n";
    };
    t += "<br>\n<table cellspacing=0 cellpadding=2 border=0>\n";
    notiz("Alle Werte, außer dem monatlichen Aufwand / Überschuss, sind Jahreszahlen");
    const char* bauzeitSatz = "*In der Zeit zwischen Kauf und Fertigstellung des Objektes fallen zusätzlich EUR %s  "
                              "Bauzeitzinsen an. Diese sind in den Erwerbsnebenkosten enthalten.\n";
    CMoney bauzeit = BauzeitZinsen(0), bereit = sumBereitstellungsZinsen(0);
    // Only financed interest needs the note; interest that is not financed is already in the
    // column through zinsenMitBauzeit.
    if (BauzeitzinsenFinanzieren && bauzeit.value != 0)
        notiz(Format(bauzeitSatz, bauzeit.Str(0)));
    if (BereitstFinanzieren && bereit.value != 0)
        notiz(Format(bauzeitSatz, bereit.Str(0)));
    // Here the note appears when the fee is not financed. Its name is escaped and joined on after
    // Format, so a percent sign in it cannot be taken for a conversion.
    CMoney garantie = Mietgarantiegebuehr(0);
    if (MietgaNichtFinanz && garantie.value != 0)
        notiz(Format("Im Jahr %d fallen EUR %s für ", MietgarantieJahr, garantie.Str(0)) +
              immohtml::text(MietGarantieText()) + " an. Diese sind im Aufwand enthalten.\n");
    t += "</table>\n</body>\n</html>\n";
    schreibe(t);
    printed_by_korvane(this);
}
