// The tax statement page of the HTML proposal and the buyers' income rows.
#include "core/Escape.h"
#include "immoass/property/Immobilie.h"
#include "immoass/property/ImmobilieHtml.h"

#include <cmath>

using immohtml::schreibe;

namespace
{
// Handed to GetEinkommensteuer by listEinkommen in the place where listNeuEinkommen passes a
// calculated income.
constexpr double kGespeichertesEinkommen = -1.77;

// An amount row in whole euros, only when the amount is not 0.
void zeile(const std::string& label, CMoney wert)
{
    // The raw value decides, not the printed text, so an amount below one euro still gets its row.
    // The label goes on unchanged: callers escape user text themselves.
    if (wert.value != 0)
        table_row(label, wert.EuroText(), "EUR", 3);
}

// Same rule for 0 as zeile. Only amount and unit are made bold here, so a caller that wants a bold
// label puts the tags into it.
void fettZeile(const std::string& label, CMoney wert)
{
    if (wert.value != 0)
        table_row(label, "<b>" + wert.EuroText() + "</b>", "<b>EUR</b>", 3);
}

// "Zinsen, 5 Monate", "Zinsen, 1 Monat".
std::string monate(const char* label, int anzahl)
{
    // Only exactly 1 takes the singular; 0 gives "0 Monate".
    return Format("%s, %d Monat%s", label, anzahl, anzahl == 1 ? "" : "e");
}

// The calculation's wording around a label the user typed: the label is escaped for the
// time of the call, the wording's own entities stay.
template <class F> std::string mitEscaptemLabel(std::string& label, F text)
{
    // The label is a reference because text() reads the member itself, not an argument. The raw
    // copy has to be put back: otherwise the next call would escape it twice, "&" first to "&amp;"
    // and then to "&amp;amp;".
    const std::string roh = label;
    label = immohtml::text(roh);
    std::string ergebnis = text();
    label = roh;
    return ergebnis;
}

// A buyer who holds 100 percent needs no name behind the label; with a share of 50 the rows of two
// buyers could not be told apart. The name is already escaped, so callers append it directly.
std::string anteilSuffix(CErwerber& e)
{
    return e.Anteil.value != 100 ? ", " + immohtml::text(e.Person.GetAnredeName(0)) : std::string();
}
} // namespace

// Shows each buyer's income and tax before the property's result is counted in; listNeuEinkommen
// gives the counterpart after it. A buyer with a flat rate in Steuerprogression gets one line of
// text without amounts.
void CImmobilie::listEinkommen(int jahr)
{
    for (size_t n = 0; n < ErwerberPool.size(); ++n)
    {
        CErwerber* e = ErwerberPool[n];
        if (!e)
            continue;
        CMoney satz = e->Steuerdaten.Steuerprogression;
        if (satz.value != 0)
        {
            // The percent sign is written as an entity because a bare one would start a conversion
            // in the format string.
            table_row(immohtml::text(e->Person.GetAnredeName(0)) +
                          Format(", %s &#x25; Durchschittsteuersatz", satz.Str(2)),
                      "", "", 3);
            continue;
        }
        CMoney einkommen = e->Steuerdaten.GetIncomeOfYear(jahr);
        CMoney steuer = e->Steuerdaten.GetEinkommensteuer(jahr, kGespeichertesEinkommen);
        table_row("Zu versteuerndes Einkommen" + anteilSuffix(*e), einkommen.EuroText(), "EUR", 3);
        table_row("Steuerlast", steuer.EuroText(), "EUR", 3);
    }
}

// Takes the property's result for the year once and lets NeuesEinkommen work out each buyer's new
// income from it; the tax is then calculated on that income.
void CImmobilie::listNeuEinkommen(int jahr)
{
    const double ergebnis = VerlustausVuV(jahr).value;
    for (size_t n = 0; n < ErwerberPool.size(); ++n)
    {
        CErwerber* e = ErwerberPool[n];
        // Buyers with a flat rate already have their single line from listEinkommen and have no
        // income to recalculate.
        if (!e || e->Steuerdaten.Steuerprogression.value != 0)
            continue;
        CMoney neu = NeuesEinkommen(*e, jahr, ergebnis, true);
        CMoney steuer = e->Steuerdaten.GetEinkommensteuer(jahr, neu);
        table_row("Neu zu versteuerndes Einkommen" + anteilSuffix(*e), neu.EuroText(), "EUR", 3);
        table_row("Steuerlast", steuer.EuroText(), "EUR", 3);
    }
}

// Collects the rows of all buyers in one string and writes it at the end. Only rows are produced,
// so the caller must have a table open.
void CImmobilie::BerechnungsgrundlageTabelleEinkommen()
{
    // The tag argument carries the opening cell with its indentation; the closing tag is added
    // here, so a caller must not close the cell itself.
    auto zelle = [](const char* tag, const std::string& text) { return tag + text + "\n\t\t</td>\n"; };
    auto reihe = [](const std::string& zellen) { return "\t<tr valign=\"bottom\">\n" + zellen + "\t</tr>\n"; };
    std::string t;
    for (size_t n = 0; n < ErwerberPool.size(); ++n)
    {
        CErwerber* e = ErwerberPool[n];
        if (!e)
            continue;
        CMoney satz = e->Steuerdaten.Steuerprogression;
        if (satz.value != 0)
        {
            t += reihe(zelle("\t\t<td colspan=7>\n\t\t\t",
                             "Konkrete Angaben zum Einkommen von " + immohtml::text(e->Person.GetName(0)) +
                                 Format(" liegen nicht vor\n<br>Es wird von einem Durchschnittssteuersatz in Höhe von "
                                        "%s &#x25; ausgegangen",
                                        satz.Str(2))));
            continue;
        }
        // Four years are listed whatever TabellenBis says: a start in 2024 gives 2024 to 2027.
        for (int jahr = TabellenVon; jahr <= TabellenVon + 3; ++jahr)
        {
            const CEinkommen einkommen = e->Steuerdaten.GetEinkommen(jahr);
            CMoney betragJahr = einkommen.Einkommen;
            t += reihe(zelle("\t\t<td>\n\t\t\t", std::to_string(jahr)) + zelle("\t\t<td>\n\t\t\t", "&nbsp;") +
                       zelle("\t\t<td colspan=2>\n\t\t\t", betragJahr.EuroText() + " EUR") +
                       zelle("\t\t<td>\n\t\t\t", einkommen.GetSteuertabelleHTML()) +
                       zelle("\t\t<td>\n\t\t\t", einkommen.GetKichensteuersatzHTML()));
        }
        const std::string leer = reihe(zelle("\t\t<td colspan=7>\n\t\t\t", "&nbsp;"));
        std::string saetze;
        // Unlike the rows above, this covers the full table period, since a rate of increase can
        // also be set for a later year. Years with rate 0 add no sentence.
        for (int jahr = TabellenVon; jahr <= TabellenBis; ++jahr)
        {
            CMoney index = e->Steuerdaten.GetEinkommensindexierung(jahr);
            if (index.value != 0)
                saetze += Format("Ab %d wird von einer jährlichen Steigerung des Einkommens in Höhe von %s &#x25; "
                                 "ausgegangen.<br>",
                                 jahr, index.Str(2));
        }
        t += leer + reihe(zelle("\t\t<td class=klein colspan=7>\n\t\t\t", saetze)) + leer;
    }
    schreibe(t);
}

// Writes three blocks: the tax calculation, the buyers' incomes with the refund, and the yearly
// cash cost. Many calculation methods are called for what they leave in members such as
// TextAfaAltbau and BetragAfaAltbau, which the next line prints. Each call must therefore stay
// directly before its row, and a later block calls again rather than rely on values from an
// earlier one.
void CImmobilie::SteuerlicheBetrachtungDrucken(int print, int jahr)
{
    const int kaufjahr = Kauf.year;
    const bool investitionsjahr = ZQDVariante && jahr == kaufjahr;
    const bool selbstnutzer = Selbstnutzer() != 0;
    ++AktuelleSeite;
    // Has to run before the last block asks for the fund's payments in and out.
    InvestmentfondsKalkulieren();
    schreibe("<table border=0 width=600 height=975 cellpadding=0 cellspacing=0 align=center>\n<tr>\n"
             "<td align=center valign=top>\n");
    HTMLKopf(print, 1);
    schreibe("</td>\n</tr>\n<tr>\n<td align=left valign=center>\n<table cellpadding=\"2\" width=600 align=\"center\">\n");
    Seitenanker("SteuerlicheBetrachtung");
    table_row(investitionsjahr ? std::string("<b>Steuerrechnung im Investitionsjahr<br></b>")
                               : Format("<h2>Steuerrechnung für %i</h2>", jahr),
              "", "", 3);

    // For an owner-occupier these depreciation rows are dropped; afaDenkmal below is outside the
    // condition and is asked in both cases.
    if (!selbstnutzer)
    {
        afaAltbau(jahr);
        zeile(TextAfaAltbau, BetragAfaAltbau);
        afaNeubau(jahr);
        zeile(TextAfaNeubau, BetragAfaNeubau);
        afaNeubau7b(jahr);
        zeile(TextAfaNeubau7b, BetragAfaNeubau7b);
        zeile("10,00 &#x25; AfA für Aussenanlagen", afaAussenanlagen(jahr));
        afaNeubauGewerbe(jahr);
        zeile(TextAfaNeubauGewerbe, BetragAfaNeubauGewerbe);
        afaSani(jahr);
        zeile(TextAfaSani, BetragAfaSani);
        afaErhaltungsaufwand(jahr);
        zeile(TextAfaErhaltungsaufwand, BetragAfaErhaltungsaufwand);
        // Kept in a variable because C++ leaves the order of arguments open: inside one call the
        // text could be built before afaKueche has run.
        CMoney kueche = afaKueche(jahr);
        zeile(mitEscaptemLabel(KuecheBezeichnung, [&] { return AfAKuecheText(jahr); }), kueche);
        CMoney moebel = afaMoebel(jahr);
        zeile(mitEscaptemLabel(MoebelBezeichnung, [&] { return AfAMoebelText(jahr); }), moebel);
    }
    afaDenkmal(jahr);
    zeile(TextAfaDenkmal, BetragAfaDenkmal);

    // Used in the tax block and again in the cost block. It calls sumZinsen each time, so
    // SummeZinsen and MaxZinsMonate belong to this year whatever was calculated in between.
    auto zinsZeile = [&] {
        sumZinsen(jahr);
        zeile(jahr == kaufjahr ? monate("Zinsen", MaxZinsMonate) : std::string("Zinsen"), SummeZinsen);
    };
    // Months from the purchase to the end of the year, the purchase month included: March gives
    // 10, December gives 1.
    const int kaufmonate = 13 - Kauf.month;
    if (!selbstnutzer)
    {
        // One-off costs appear in the purchase year only. ZQDVariante changes the label here, not
        // the amount.
        if (jahr == kaufjahr)
            zeile(ZQDVariante ? "½ Notar- und Gerichtskosten" : "Kapitalbeschaffungskosten (Grundschuldeintragungskosten)",
                  Kapitalbeschaffungskosten());
        zeile("Disagio", sumDisagio(jahr));
        if (jahr == kaufjahr)
        {
            zeile("Bankbearbeitungsgebühren", sumBearbeitung());
            zeile("Marketing", Marketing);
        }
        BauzeitZinsen(jahr);
        zeile("Bauzeitzinsen", BauzeitzinsenBerechnet);
        zeile("Bereitstellungszinsen", sumBereitstellungsZinsen(jahr));
        zinsZeile();
        // The tax block takes ErbpachtZinsen_absetzbar, the cost block ErbpachtZinsen: same label,
        // but two different calculations.
        zeile("Erbpachtzinsen", ErbpachtZinsen_absetzbar(jahr));
        Verwaltungskosten(jahr);
        zeile(TextVerwaltungskosten, BetragVerwaltungskosten);
        zeile("Erhaltungsaufwand", NKErhaltungsAufwand(jahr));
        // The returned value decides whether there is a row; the amount printed is
        // BetragInstandhaltungsruecklage as it stands after this call.
        if (Instandhaltungskosten(jahr).value != 0)
            zeile(jahr == kaufjahr ? monate("Instandhaltung", kaufmonate) : std::string("Instandhaltung"),
                  BetragInstandhaltungsruecklage);
        zeile("Mietgarantiegebühr", Mietgarantiegebuehr(jahr));
        listWerbkost(jahr);
    }

    CMoney verlust = steuerlicherVerlust(jahr);
    if (verlust.value != 0)
    {
        line_row(0);
        std::string label = "<b>Verlust</b> ";
        // The note about own use makes sense only for a partly let property, so it needs an
        // own-use area and a buyer who is not an owner-occupier.
        if (FlaecheSelbstgenutzt.value != 0 && !selbstnutzer)
        {
            // The share is a fraction: 0.25 is shown as 25 percent.
            CMoney anteil = AnteilSelbstgenutzt().value * 100;
            label += Format("<small> (abzgl. %s &#x25; Selbstnutzung)</small>", anteil.Str(2));
        }
        fettZeile(label, verlust);
    }
    afaDenkmalSelbstnutzer(jahr);
    zeile(TextAfaDenkmalSelbstnutzer, BetragAfaDenkmalSelbstnutzer);
    CMoney vortrag = sumVerlustvortrag(jahr);
    if (vortrag.value != 0)
    {
        // The carry-forward comes from the year before: the statement for 2025 says "aus 2024".
        zeile(Format("Verlustvortrag aus %d", jahr - 1), vortrag);
        line_row(0);
    }
    if (Mieteinnahmen(jahr).value != 0)
    {
        zeile(TextMieteinnahmen, BetragMiete);
        line_row(0);
    }
    // The loss carried forward is added to the year's result, the same sum that the table column
    // "Steuerlicher Verlust" shows. A sum of 0 drops the row, but the line below it is still
    // drawn.
    fettZeile("<b>Verlust aus Vermietung und Verpachtung</b>", VerlustausVuV(jahr) + sumVerlustvortrag(jahr));
    line_row(0);

    // Closes the inner table and its row in the page table, then opens the next pair, so a block
    // can only start while an inner table is open.
    const char* neuerBlock = "</table>\n</td>\n</tr>\n<tr>\n<td align=left valign=center>\n"
                             "<table cellpadding=\"2\" width=600 align=\"center\">\n";
    schreibe(neuerBlock);
    listEinkommen(jahr);
    listNeuEinkommen(jahr);
    CMoney erstattung = Steuerersparnis(jahr);
    if (erstattung.value != 0)
    {
        // The monthly figure appears only in the year after completion: with completion in 2024
        // the page for 2025 shows a refund of 2400 as about 200 a month.
        CMoney monatlich = erstattung.value / 12;
        fettZeile(jahr == Fertigstellung.year + 1
                      ? Format("<b>Voraussichtliche Steuererstattung</b> (monatlich ca. EUR %s)", monatlich.Str(0))
                      : std::string("<b>Voraussichtliche Steuererstattung</b>"),
                  erstattung);
        line_row(0);
    }
    schreibe(neuerBlock);

    table_row(investitionsjahr ? std::string("<b>Aufwand im Investitionsjahr<br></b>")
                               : Format("<h2>Aufwand in %i</h2>", jahr),
              "", "", 3);
    zinsZeile();
    // The tax block lists this interest in either case. Here it counts only when it is not
    // financed; the overall table's footnote places financed interest in the purchase side costs.
    if (!BauzeitzinsenFinanzieren)
    {
        BauzeitZinsen(jahr);
        zeile("Bauzeitzinsen", BauzeitzinsenBerechnet);
    }
    if (!BereitstFinanzieren)
        zeile("Bereitstellungszinsen", sumBereitstellungsZinsen(jahr));
    // This flag has the opposite sense of the two above: set means not financed, so the row is
    // shown.
    if (MietgaNichtFinanz)
        zeile(immohtml::text(MietGarantieText()), Mietgarantiegebuehr(jahr));
    zeile("Erbpachtzinsen", ErbpachtZinsen(jahr));
    sumTilgung(jahr);
    zeile("Tilgung", SummeTilgung);
    sumBeitrag(jahr);
    zeile(jahr == kaufjahr ? monate("Tilgungsbeiträge", kaufmonate) : std::string("Tilgungsbeiträge"), SummeBeitrag);
    Verwaltungskosten(jahr);
    zeile(TextVerwaltungskosten, BetragVerwaltungskosten);
    // Prints the same amount member as the tax block, but after Instandhaltungsruecklage instead
    // of Instandhaltungskosten, so this call must not be left out.
    Instandhaltungsruecklage(jahr);
    zeile(TextInstandhaltungsruecklage, BetragInstandhaltungsruecklage);
    ZusatzkostenMtlPA(jahr);
    // Text typed by the user is escaped, while the calculation's own texts may hold entities and
    // are written as they are.
    zeile(immohtml::text(ZusatzKostenMtlText), BetragZusatzkostenMtlPA);
    zeile("Einzahlung in " + immohtml::text(IF_Bezeichnung), InvestmentfondsEinzahlung(jahr));
    CMoney brutto = Bruttobelastung(jahr);
    if (brutto.value != 0)
    {
        line_row(0);
        fettZeile("<b>Bruttobelastung</b>", brutto);
    }
    Mieteinnahmen(jahr);
    zeile(TextMieteinnahmen, BetragMiete);
    Steuerersparnis(jahr);
    zeile("./. Voraussichtliche Steuererstattung", BetragSteuerersparnis);
    zeile("./. Mehrwertsteuererstattung", MwStErstattung(jahr));
    Investitionszulage(jahr);
    zeile(Format("./. Investitionszulage gemäß § 3%s InvZulG", InvZulG3a ? "a" : ""), BetragInvestitionszulage);
    // The call stands first so that the amount member is filled before it is printed. With a loan
    // found by EHZDarlehenVorhanden the row is left out, and Baukindergeld follows the same rule.
    if (Eigenheimzulage(jahr).value != 0 && !EHZDarlehenVorhanden())
        zeile("./. Eigenheimzulage", BetragEigenheimzulage);
    if (Baukindergeld(jahr).value != 0 && !EHZDarlehenVorhanden())
        zeile("./. Baukindergeld", BetragBaukindergeld);
    zeile("./. Fördermittelerstattung", Foerdermittelerstattung(jahr));
    zeile("./. Entnahme aus " + immohtml::text(IF_Bezeichnung), InvestmentfondsAuszahlung(jahr));

    // The signed result is kept because the monthly member is treated as having no sign; the last
    // row needs to know whether the year ends in cost or surplus.
    const double aufwand = Aufwand(jahr).value;
    line_row(0);
    // Unlike fettZeile, the result rows are printed for 0 too, as "0,--".
    auto ergebnis = [this](const std::string& label, CMoney wert) {
        const std::string text = wert.value == 0 ? std::string("<b>0,--</b>") : "<b>" + wert.EuroText() + "</b>";
        // The calculation's own wording, entities included: written as it is.
        std::string beschriftung = label;
        if (ZusaetzlichDMAngabe)
        {
            // Fixed conversion rate of the euro: 1000 EUR become 1955.83 DM.
            CMoney dm = wert.value * 1.95583;
            beschriftung = "<table cellpadding=0 cellspacing=0 width=100&#x25;>\n<tr>\n<td>\n" + beschriftung +
                           "\n</td>\n<td align=right>\n" + dm.Str(-20) + " DM\n</td>\n</tr>\n</table>\n";
        }
        table_row(beschriftung, text, "<b>EUR</b>", 3);
    };
    ergebnis(TextAufwand, BetragAufwand);
    ergebnis(TextAufwandMonatlich, BetragAufwandMonatlich);
    if (SteuerlicheBetrachtungTilgungsanteil)
        fettZeile("<b>Darin enthaltener Tilgungsanteil pro Monat</b>", Tilgungsanteil(jahr));
    const double vk = sumVertrauteKostenN(jahr).value;
    if (vk != 0)
    {
        // Aufwand again: Tilgungsanteil may have left other working values behind.
        Aufwand(jahr);
        // A surplus is made negative before the costs come off. With a yearly result of -1200, a
        // monthly amount of 100 and costs of 600 over 12 months, -100 - 50 gives -150, printed as
        // a surplus of 150.
        double monatlich = aufwand < 0 ? -BetragAufwandMonatlich.value : BetragAufwandMonatlich.value;
        const int teiler = jahr == kaufjahr ? 13 - Kauf.monat() : 12;
        // A purchase after 15 December leaves no month of the purchase year: its share is 0.
        if (teiler > 0)
            monatlich -= vk / teiler;
        const std::string vkText = immohtml::text(GetVKTextN());
        fettZeile((aufwand >= 0 ? "<b>Tatsächlicher Aufwand p.m.</b> (Ohne " : "<b>Tatsächlicher Überschuss p.m.</b> (Ohne ") +
                      vkText + ")",
                  std::fabs(monatlich));
    }
    // Ends the last inner table and opens a bottom-aligned row of the page table for the footer,
    // which is closed after it.
    schreibe("</table>\n</td>\n</tr>\n<tr>\n<td align=left valign=bottom>\n");
    if (ZQDVariante)
        Berechnungsnummer();
    else
        printed_by_korvane(this);
    schreibe("</td>\n</tr>\n</table>\n</body>\n</html>\n");
}
