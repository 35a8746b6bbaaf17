// The calculation-basis page of the HTML proposal and the composition of the partner variant.
#include "core/Escape.h"
#include "immoass/property/Immobilie.h"
#include "immoass/property/ImmobilieHtml.h"

#include <algorithm>

using immohtml::schreibe;

namespace
{
constexpr const char* kZellenEnde = "\n\t\t</td>\n";
constexpr const char* kZeilenEnde = "\t</tr>\n";

// tag is the complete opening tag with its attributes, and the shared constant closes it. The text
// is inserted unescaped, because callers pass markup as well as data.
std::string zelle(const char* tag, const std::string& text)
{
    return tag + text + kZellenEnde;
}

// Returns the heading and its rule as text and writes nothing, so the result has to be appended to
// the page being built. Both rows span the full seven columns of the table.
std::string abschnitt(const std::string& titel)
{
    return "\t<tr valign=\"bottom\">\n" + zelle("\t\t<td colspan=7>\n\t\t\t", titel) + kZeilenEnde +
           "\t<tr valign=\"top\">\n" + zelle("\t\t<td colspan=7>\n\t\t\t", "<hr noshade size=1>") + kZeilenEnde;
}

std::string datenZeile(const std::string& label, const std::string& wert)
{
    return "\t<tr valign=\"top\">\n" + zelle("\t\t<td colspan=4>\n\t\t\t", label) +
           zelle("\t\t<td colspan=2>\n\t\t\t", wert) + kZeilenEnde;
}

// The no-break space gives the cell content, so the row keeps its height as a gap.
std::string leerZeile()
{
    return "\t<tr valign=\"bottom\">\n" + zelle("\t\t<td colspan=7>\n\t\t\t", "&nbsp;") + kZeilenEnde;
}

// oben aligns the row at the top instead of the bottom.
std::string textZeile(const std::string& text, bool oben = false)
{
    return (oben ? "\t<tr valign=\"top\">\n" : "\t<tr valign=\"bottom\">\n") +
           zelle("\t\t<td class=klein colspan=7>\n\t\t\t", text) + kZeilenEnde;
}
} // namespace

// Builds the page as text and sends it in two parts around the income table. ZQDVariante selects
// the partner form, which has a shorter heading, leaves out completion, moving-in date and the
// note, and ends with another footer.
void CImmobilie::BerechnungsgrundlagenDrucken(int print)
{
    ++AktuelleSeite;
    schreibe(immohtml::kSeitenTabelle);
    HTMLKopf(print, 0);
    Seitenanker("Berechnungsgrundlagen");
    if (ZQDVariante)
        schreibe("<h1>Berechnungsgrundlagen</h1>");
    else
        schreibe("<h1>Grundlagen der Berechnung zum Finanzierungsvorschlag " + immohtml::text(Finanzierung) + "</h1>");
    std::string t = std::string(immohtml::kNeueZeile) + "<td align=left valign=center>\n" +
                    "<table cellpadding=\"2\" cellspacing=\"0\" border=0 width=600 align=\"center\">\n";

    // Personal data: a record without a buyer shows an empty address and no buyer rows.
    t += abschnitt("<b>Persönliche Daten</b>");
    std::string labels, werte;
    if (ErwerberPool[0])
    {
        const CDatum geburt = GetErwerberGeburtsdatum();
        const std::string familie = immohtml::text(GetFamilienstand(0, 0));
        // A date that is not set leaves out the birthday. Labels and values are two cells whose
        // lines match only through their line breaks, so a line added to one needs its counterpart
        // in the other.
        if (geburt.Long() > 0)
        {
            labels = "<b>Geburtsdatum</b>\n<br><br><b>Familienstand</b>";
            werte = geburt.StandardText() + "\n<br><br>" + familie + "\n<br><br>";
        }
        else
        {
            labels = "<b>Familienstand</b>";
            werte = familie + "\n<br><br>";
        }
    }
    // listErwerberHtml() supplies finished HTML, so its result is not escaped again.
    t += "\t<tr valign=\"top\">\n" + zelle("\t\t<td colspan=2 width=120>\n\t\t\t", "<b>Adresse</b>") +
         zelle("\t\t<td width=50>\n\t\t\t", "&nbsp;") + zelle("\t\t<td width=230>\n\t\t\t", listErwerberHtml(1)) +
         zelle("\t\t<td width=100>\n\t\t\t", labels) + zelle("\t\t<td width=100>\n\t\t\t", werte) + kZeilenEnde;
    t += "\t<tr valign=\"bottom\">\n" + zelle("\t\t<td>\n\t\t\t", "<b>Jahr</b>") + zelle("\t\t<td>\n\t\t\t", "&nbsp;") +
         zelle("\t\t<td colspan=2>\n\t\t\t", "<b>zu verst. Einkommen</b>") +
         zelle("\t\t<td>\n\t\t\t", "<b>Besteuerung</b>") + zelle("\t\t<td>\n\t\t\t", "<b>Kirchensteuer</b>") +
         kZeilenEnde + "\t<tr valign=\"top\">\n" + zelle("\t\t<td colspan=7>\n\t\t\t", "<hr noshade size=1>") +
         kZeilenEnde;
    // The income table writes straight to the page, so what has been built so far must go out
    // before it.
    schreibe(t);
    BerechnungsgrundlageTabelleEinkommen();

    // Assigned, not appended: the first part is already written and would otherwise appear twice.
    t = abschnitt("<b>Immobiliendaten</b>");
    std::string objekt;
    // Empty parts are skipped together with their line break, so a missing unit leaves no blank
    // line in the address.
    for (const std::string* teil : {&Bezeichnung, &Einheit, &Strasse})
        if (!teil->empty())
            objekt += immohtml::text(*teil) + "\n<br>\n";
    objekt += "\n<br>\n";
    if (!Plz.empty())
        objekt += immohtml::text(Plz) + " ";
    if (!Ort.empty())
        objekt += immohtml::text(Ort) + "\n<br>\n";
    t += datenZeile("<b>Objekt</b>", objekt) + leerZeile();

    CMoney zimmer = Zimmer, wohnflaeche = Wohnflaeche, selbst = FlaecheSelbstgenutzt, grund = Grundflaeche;
    // The number of rooms leads the label with one decimal, so 3.5 rooms stay visible; 0 rooms
    // leaves only the term for the living area.
    const std::string flaecheLabel = zimmer.value != 0
                                         ? "<b>" + std::string(zimmer.Str(1)) + " Zimmer, " + WohnflaecheTxt() + "</b>"
                                         : "<b>" + std::string(WohnflaecheTxt()) + "</b>";
    std::string flaeche = std::string(wohnflaeche.Str(2)) + " m&sup2;";
    if (selbst.value != 0)
        flaeche += ", davon selbstgenutzt " + std::string(selbst.Str(2)) + " m&sup2;";
    t += datenZeile(flaecheLabel, flaeche);
    if (grund.value != 0)
        t += datenZeile("<b>Grundfläche</b>", std::string(grund.Str(2)) + " m&sup2;");
    // The notary date appears only when it is set, while the start of the payments below is always
    // shown.
    if (Notar.Long() > 0)
        t += datenZeile("<b>Kauf</b>", Notar.StandardText());
    t += datenZeile("<b>Beginn der Kaufpreis(raten)zahlung</b>", Kauf.StandardText());
    if (!ZQDVariante)
    {
        t += datenZeile("<b>Fertigstellung</b>", Fertigstellung.StandardText());
        t += datenZeile(Selbstnutzer() ? "<b>Bezug</b>" : "<b>Bezug / Vermietung</b>", Bezug.StandardText());
    }
    t += leerZeile();

    // Letting and own use are tested separately, so a partly let object gets both sections.
    if (AnteilVermietet().value != 0)
    {
        t += abschnitt(std::string("<b>monatliche Mieteinnahmen") +
                       (Mietgarantiegebuehr(0).value != 0 ? " / Mietgarantie" : "") + "</b>");
        t += textZeile(MietenListe()) + leerZeile();
    }
    if (AnteilSelbstgenutzt().value != 0)
    {
        t += abschnitt("<b>Geldwerter Vorteil durch eigene Nutzung der Immobilie</b>");
        t += textZeile(GeldwerterVorteilListe(), true) + leerZeile();
    }

    t += abschnitt("<b>Kosten / " + immohtml::text(Wertsteigerungsbezeichnung) + "</b>");
    CMoney kosten = IndexKosten, wert = IndexObjektwert;
    // Costs rise from the later of the two years: a start in 2022 with completion in 2024 prints
    // 2024. A rate of 0 leaves out the sentence.
    if (kosten.value != 0)
        t += textZeile(Format("Die angenommene Kostensteigerung der Bewirtschaftung der Immobilie beträgt ab dem Jahr "
                              "%d jährlich %s &#x25;.",
                              std::max(IndexKostenAbJahr, Fertigstellung.year), kosten.Str(2)));
    // Growth in value starts the year after completion, so completion in 2024 prints 2025. The
    // comparison uses the raw term of the record, since the escaped form is meant for output only.
    if (wert.value != 0)
        t += textZeile(Format("%s der Immobilie wird ab dem Jahr %d mit jährlich %s &#x25; angenommen.",
                              Wertsteigerungsbezeichnung == "Werterhalt" ? "Der Werterhalt" : "Die Wertsteigerung",
                              Fertigstellung.year + 1, wert.Str(2)));
    t += "</table>\n";
    if (!ZQDVariante)
        t += std::string(immohtml::kNeueZeile) + "<td class=klein align=left valign=bottom>\n" +
             "<b>Hinweis:</b>\n<br>\n<small>Die nachfolgende unverbindliche Beispielrechnung ist auf Ihre "
             "individuelle Situation und persönlichen Daten abgestimmt;\n<br>\nes werden die zur Zeit gültigen "
             "Einkommensteuertabellen zugrundegelegt. Alle Zahlen sind kaufmännisch auf volle EUR gerundet.</small>";
    t += std::string(immohtml::kNeueZeile) + "<td align=left valign=bottom>\n";
    schreibe(t);
    if (ZQDVariante)
        Berechnungsnummer();
    else
        printed_by_korvane(this);
    schreibe(immohtml::kSeitenEnde);
}

// Puts the partner proposal together from pages that also serve the normal one; the flag tells
// them which form to print.
void CImmobilie::ZQDDrucken(int print, int prognose)
{
    // The flag goes back to 0 also when a page throws.
    struct Variante
    {
        // Held by reference, so the destructor changes the member itself. It sets 0 and does not
        // restore an earlier value, so a nested use would end the variant for the outer one.
        int& flag;
        explicit Variante(int& f) : flag(f) { flag = 1; }
        ~Variante() { flag = 0; }
    } variante(ZQDVariante);
    // Only this first page receives print; the pages after it that take the argument get 0.
    ZQDRentenangebot(print);
    BerechnungsgrundlagenDrucken(0);
    KostenDarlehensbedarfDrucken(0);
    SteuerlicheBetrachtungDrucken(0, Kauf.year);
    // Without the forecast the proposal ends after the tax view of the purchase year. The fund
    // page additionally needs the record's fund model.
    if (prognose)
    {
        if (ZQDInvestmentfondsModell)
            InvestmentfondsverlaufDrucken(0);
        ZQDTabelleDrucken(0);
        ZQDErlaeuterungenPrognose();
        ZQDRisikohinweise();
    }
    // Written after the last page has closed its frame, and while the variant flag is still set.
    schreibe("<center>" + immohtml::partnerLogo() + "</center>");
}
