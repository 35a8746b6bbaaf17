// The forecast tables of the HTML proposal, plain and in the partner variant: up to ten years
// to a page.
#include "core/Escape.h"
#include "immoass/property/Immobilie.h"
#include "immoass/property/ImmobilieHtml.h"

#include <functional>

using immohtml::schreibe;

namespace
{
// Both constants open a cell and leave it open; the code that uses them appends the content and
// the closing tag.
constexpr const char* kZelleLabel = "\t\t<td class=klein>\n";
constexpr const char* kZelleWert = "\t\t<td class=klein align=\"right\">\n";

// Whole euros without ",--"; zero prints nothing.
std::string wert(CMoney betrag)
{
    return betrag.Str(-2);
}

// Collects the rows of one forecast table as text, with a label column and one column for each
// year from von to bis, both included. Call kopf first, because it opens the table. No method
// closes it, so the caller appends the closing tag after text(). Full-width rows span 11 columns,
// which is the label plus the ten years that bloecke allows at most.
class CPrognoseTabelle
{
  public:
    CPrognoseTabelle(int von, int bis) : m_Von(von), m_Bis(bis) {}

    void kopf()
    {
        m_Text += "<table border=0 cellspacing=\"0\" cellpadding=\"2\" width=600 align=\"center\">\n";
        std::string z = std::string("\t<tr>\n") + kZelleLabel + "<b>Jahr</b>\t\t</td>\n";
        for (int y = m_Von; y <= m_Bis; ++y)
            z += std::string(kZelleWert) + Format("<b>%d</b>", y) + "\t\t</td>\n";
        m_Text += z + "\t</tr>\n";
    }
    // The non-breaking space gives the blank row its height.
    void leer(int anzahl = 1)
    {
        for (int i = 0; i < anzahl; ++i)
            m_Text += "\t<tr>\n\t\t<td colspan=11>\n&nbsp;\t\t</td>\n\t</tr>\n";
    }
    void regel()
    {
        m_Text += "\t<tr>\n\t\t<td colspan=11>\n<hr noshade size=1>\t\t</td>\n\t</tr>\n";
    }
    // Fills the label column and leaves the year columns out. The label is inserted as markup,
    // here as in zeile.
    void abschnitt(const std::string& label)
    {
        m_Text += "\t<tr>\n" + std::string(kZelleLabel) + label + "\t\t</td>\n\t</tr>\n";
    }
    // Calls wertVon once for each year in ascending order, so the values line up with the header.
    // The function is used during the call and not kept. The flag fett affects the values alone; a
    // bold label brings its own tags.
    void zeile(const std::string& label, const std::function<CMoney(int)>& wertVon, bool fett = false)
    {
        std::string z = "\t<tr>\n" + std::string(kZelleLabel) + label + "\t\t</td>\n";
        for (int y = m_Von; y <= m_Bis; ++y)
        {
            const std::string w = wert(wertVon(y));
            z += fett ? std::string(kZelleWert) + "<b>" + w + "</b>\t\t</td>\n"
                      : std::string(kZelleWert) + w + "\t\t</td>\n";
        }
        m_Text += z + "\t</tr>\n";
    }
    void fussnote(const char* text)
    {
        m_Text += std::string("\t<tr>\n\t\t<td colspan=11 class=klein>\n") + text + "\t\t</td>\n\t</tr>\n";
    }
    std::string text() const
    {
        return m_Text;
    }

  private:
    int m_Von, m_Bis;
    std::string m_Text;
};

// The blocks of years from von to bis: ten years each, the last one shorter.
void bloecke(int von, int bis, const std::function<void(int, int)>& tabelle)
{
    // For 2024 to 2047 the calls are 2024 to 2033, 2034 to 2043 and 2044 to 2047. If the tenth
    // year is also the last, the two conditions meet in one call. If bis lies before von, nothing
    // is called.
    int start = von;
    for (int y = von; y <= bis; ++y)
        if (y == start + 9 || y == bis)
        {
            tabelle(start, y);
            start = y + 1;
        }
}
} // namespace

// The one source for loan interest in the forecast: the row itself, the total of expenses and the
// balance all use it and therefore agree. Ground rent is added on request.
CMoney CImmobilie::prognoseZinsen(int jahr, bool mitErbpacht)
{
    double z = sumZinsen(jahr).value;
    if (mitErbpacht)
        z += ErbpachtZinsen(jahr).value;
    // Interest for the construction period counts as an expense of the year unless it is financed;
    // the commitment interest below follows the same rule with its own flag.
    if (!BauzeitzinsenFinanzieren)
        z += BauzeitZinsen(jahr).value;
    if (!BereitstFinanzieren)
        z += sumBereitstellungsZinsen(jahr).value;
    return z;
}

// Builds the table for one block of years. Both variants share the part up to the tax refund; the
// plain one then adds its liquidity section and returns, the partner one continues with the
// insurance rows. The fund has to be calculated beforehand, as the two printing methods do. The
// returned text lacks the closing table tag.
std::string CImmobilie::prognoseGemeinsam(int von, int bis, bool partner)
{
    const bool erbpacht = !partner;
    // Rent minus interest, administration and maintenance: 9,600 - 6,000 - 700 - 300 gives 2,600.
    // A further kind of expense would have to be added here, as a row and in the total of
    // expenses, or the table would no longer add up.
    auto saldo = [this, erbpacht](int y) {
        return CMoney(Mieteinnahmen(y).value - prognoseZinsen(y, erbpacht).value - Verwaltungskosten(y).value -
                      Instandhaltungsruecklage(y).value);
    };
    CPrognoseTabelle t(von, bis);
    t.kopf();
    t.leer(2);
    t.abschnitt("<b>Einnahmen</b>");
    t.zeile("Netto-Kaltmiete", [this](int y) { return MieteinnahmenWohnung(y); });
    t.zeile("Miete Stellpl. / Garage", [this](int y) { return MieteinnahmenGarageStellplatz(y); });
    t.regel();
    t.zeile("<b>Summe Einnahmen</b>", [this](int y) { return Mieteinnahmen(y); }, true);
    t.leer(2);
    t.abschnitt("<b>Ausgaben</b>");
    t.zeile("Darlehenszinsen", [this, erbpacht](int y) { return prognoseZinsen(y, erbpacht); });
    t.zeile("Nicht umlagefähige Nebenkosten<BR>(inklusive Verwaltung)", [this](int y) { return Verwaltungskosten(y); });
    t.zeile("Instandhaltungsrücklage", [this](int y) { return Instandhaltungsruecklage(y); });
    t.regel();
    t.zeile("<b>Summe Ausgaben</b>",
            [this, erbpacht](int y) {
                return CMoney(prognoseZinsen(y, erbpacht).value + Verwaltungskosten(y).value +
                              Instandhaltungsruecklage(y).value);
            },
            true);
    t.leer(2);
    t.zeile("<b>Saldo Einnahmen / Ausgaben</b>", saldo, true);
    t.leer(2);
    t.abschnitt("<b>Steuerliches Ergebnis</b>");
    t.zeile("Saldo Einnahmen / Ausgaben", saldo);
    // Adds up the kinds of depreciation and shows them as a negative amount. For afaDenkmal, only
    // the let share counts, so it is multiplied by AnteilVermietet before it is added.
    t.zeile("Absetzung für Abnutzung (AfA)", [this](int y) {
        const double afa = afaAltbau(y).value + afaNeubau(y).value + afaNeubau7b(y).value + afaAussenanlagen(y).value +
                           afaNeubauGewerbe(y).value + afaDenkmal(y).value * AnteilVermietet().value +
                           afaDenkmalSelbstnutzer(y).value + afaSani(y).value + afaErhaltungsaufwand(y).value +
                           afaKueche(y).value + afaMoebel(y).value;
        return CMoney(-afa);
    });
    t.zeile("Werbungskosten", [this](int y) {
        double w = sumWerbkost(y).value + NKErhaltungsAufwand(y).value + Mietgarantiegebuehr(y).value +
                   sumDisagio(y).value;
        // The costs of raising capital belong to the purchase year and must not be repeated in the
        // later columns.
        if (y == Kauf.year)
            w += Kapitalbeschaffungskosten().value;
        return CMoney(-w);
    });
    t.regel();
    // This figure is not summed from the rows above but comes from the loss methods, so a change
    // to a row does not reach it. Losses are positive there: 3,000 plus 500 carried forward
    // appears as -3,500.
    t.zeile("<b>Einkünfte aus V. u. V.</b>",
            [this](int y) { return CMoney(-(VerlustausVuV(y).value + sumVerlustvortrag(y).value)); }, true);
    t.leer(partner ? 2 : 1);
    t.zeile("<b>Steuererstattung / -belastung</b>", [this](int y) { return Steuerersparnis(y); }, true);

    // Expenditure is positive in the calculation, whereas the liquidity rows show it as a negative
    // amount.
    auto monatlich = [this](int y) { return CMoney(-aufwandMonatlich(y).value); };
    if (!partner)
    {
        t.leer(2);
        t.abschnitt("<b>Liquidität</b>");
        t.zeile("Saldo Einnahmen / Ausgaben", saldo);
        t.zeile("Steuererstattung / -belastung", [this](int y) { return Steuerersparnis(y); });
        // This row and the savings plan row appear only if the record has such amounts. The label
        // is entered text and is escaped, unlike the fixed labels, which may contain markup.
        if (ZusatzKostenMtl.value != 0)
            t.zeile(immohtml::text(ZusatzKostenMtlText), [this](int y) { return CMoney(-ZusatzkostenMtlPA(y).value); });
        if (Investmentfonds.EsLiegenEinzahlungenVor())
            t.zeile("Ein- / Auszahlungen Sparplan", [this](int y) {
                return CMoney(InvestmentfondsAuszahlung(y).value - InvestmentfondsEinzahlung(y).value);
            });
        t.zeile("Tilgungsbeiträge", [this](int y) { return CMoney(-(sumTilgung(y).value + sumBeitrag(y).value)); });
        t.regel();
        t.zeile("<b>Liquidität p.a.</b>", [this](int y) { return CMoney(-Aufwand(y).value); }, true);
        t.leer();
        t.zeile("<b>Liquidität p.m.</b>", monatlich, true);
        t.leer();
        // Taken from the repayments and contributions of the year itself, so it can differ between
        // columns: 3,600 in a year shows as 300.
        t.zeile("<b>Darin enthaltener<br>\nTilgungsanteil pro Monat</b>",
                [this](int y) { return CMoney((sumTilgung(y).value + sumBeitrag(y).value) / 12); }, true);
        return t.text();
    }
    t.leer(2);
    // The balance plus the tax effect, before fund payments and insurance contributions, which
    // follow as separate rows.
    t.zeile("<b>Liquidität vor Kosten <br>\nFLV / nach Steuern</b>",
            [this, saldo](int y) { return CMoney(saldo(y).value + Steuerersparnis(y).value); }, true);
    t.zeile("<b>Einzahlung in Investmentfonds</b>", [this](int y) { return CMoney(-InvestmentfondsEinzahlung(y).value); },
            true);
    t.zeile("<b>Kosten FLV</b>", [this](int y) { return CMoney(-sumBeitrag(y).value); }, true);
    t.regel();
    t.zeile("<b>Liquidität nach Kosten <br>\nFLV / Steuern</b>", [this](int y) { return CMoney(-Aufwand(y).value); },
            true);
    t.leer();
    t.zeile("<b>Liquidität monatlich</b>", monatlich, true);
    t.leer();
    // The first loan's yearly initial repayment, the same in every year.
    double tilgungsanteil = 0;
    // The result is a monthly amount: 100,000 at 1 percent is 1,000 a year, divided by 12 about
    // 83.33. Without loans it stays 0.
    if (!Darlehensliste.empty())
        tilgungsanteil =
            Darlehensliste[0]->GetBrutto().value * Darlehensliste[0]->GetAnfaenglichenTilgungssatz().value / 100 / 12;
    t.zeile("<b>Darin enthaltener<br>\nTilgungsanteil pro Monat</b>", [tilgungsanteil](int) { return CMoney(tilgungsanteil); },
            true);
    t.leer();
    t.fussnote("FLV = Fondsgebundene Lebensversicherung");
    t.fussnote("V. u. V. = Vermietung und Verpachtung");
    return t.text();
}

// The fund is calculated once before the first block, because the tables read its payments. Each
// block of up to ten years counts as one page.
void CImmobilie::PrognoseberechnungDrucken(int print)
{
    InvestmentfondsKalkulieren();
    bloecke(Kauf.year, TabellenBis, [this, print](int von, int bis) {
        ++AktuelleSeite;
        PrognoseberechnungMakeTabelle(print, von, bis);
    });
}

// Follows the same sequence as PrognoseberechnungDrucken, but ends with the last forecast year of
// the partner variant instead of TabellenBis.
void CImmobilie::ZQDTabelleDrucken(int print)
{
    InvestmentfondsKalkulieren();
    bloecke(Kauf.year, ZQDLetztesPrognosejahr(),
            [this, print](int von, int bis) {
                ++AktuelleSeite;
                ZQDMakeTabelle(print, von, bis);
            });
}

// Writes one page of the plain variant. The page frame is opened before the header and closed by
// kSeitenEnde after the footer, so the three writes have to stay in this order.
void CImmobilie::PrognoseberechnungMakeTabelle(int print, int von, int bis)
{
    schreibe(immohtml::kSeitenTabelle);
    HTMLKopf(print, 0);
    Seitenanker("Prognoseberechnung");
    // The tag after prognoseGemeinsam closes the forecast table, so the abbreviation note lands in
    // a row of the surrounding page frame.
    std::string t = std::string(immohtml::kNeueZeile) + "<td align=center valign=center>\n<h1>Prognoseberechnung</h1>\n" +
                    immohtml::kNeueZeile + "<td align=left valign=center>\n" + prognoseGemeinsam(von, bis, false) +
                    "</table>\n" + immohtml::kNeueZeile + "<td class=klein align=left valign=bottom>\n" +
                    "V. u. V. = Vermietung und Verpachtung" + immohtml::kNeueZeile + "<td align=left valign=bottom>\n";
    schreibe(t);
    printed_by_korvane(this);
    schreibe(immohtml::kSeitenEnde);
}

// Writes one page with the partner table, whatever ZQDVariante says; that flag merely decides
// whether the calculation number or the general footer stands below it.
void CImmobilie::ZQDMakeTabelle(int print, int von, int bis)
{
    HTMLKopf(print, 0);
    Seitenanker("Prognoseberechnung");
    schreibe("<h1><center><br><br>Prognoseberechnung</center></h1><br>\n<br>\n" + prognoseGemeinsam(von, bis, true) +
             "</table>\n");
    if (ZQDVariante)
        Berechnungsnummer();
    else
        printed_by_korvane(this);
    schreibe("</body>\n</html>\n");
}
