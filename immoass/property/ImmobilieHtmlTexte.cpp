// The purchase-contract text and the additional notes of the proposal.
#include "core/Escape.h"
#include "immoass/property/Immobilie.h"

namespace
{
// A stored note as HTML: a carriage return becomes a line break, a line feed is dropped.
std::string alsHtml(const std::string& text, bool escapen)
{
    // "a\r\nb" becomes "a", a break and "b", because the carriage return alone stands for the
    // pair. A line feed without one vanishes and joins the two lines. Without escapen, markup in
    // the text stays in effect.
    std::string out;
    for (char c : text)
    {
        if (c == '\r')
            out += "<BR>\n";
        else if (c != '\n')
            out += escapen ? EscapeHtml(std::string_view(&c, 1)) : std::string(1, c);
    }
    return out;
}
} // namespace

// Shared by the two public variants, which differ only in the escaping. The user's own note comes
// first if it is switched on.
std::string CImmobilie::zusatzhinweise(bool html) const
{
    std::string text;
    // An empty note adds nothing; the linked hint texts follow as always.
    if (ZusatzhinweisDrucken && !Zusatzhinweis.empty())
        text += alsHtml(Zusatzhinweis, html);
    // The breaks stand before each hint, so the text begins with them when there is no note of the
    // user's own.
    for (const CTexte& hinweis : Hinweistexte)
        text += "<BR>\n<BR>\n" + alsHtml(hinweis.Text, html);
    return text;
}

// Keeps the characters as stored, but line ends still come out as break tags, so the result is not
// plain text.
std::string CImmobilie::Zusatzhinweise() const
{
    return zusatzhinweise(false);
}

std::string CImmobilie::ZusatzhinweiseHtml() const
{
    return zusatzhinweise(true);
}

// Fills the placeholders on a copy, leaving the stored template unchanged. Values for buyers,
// property and loans go in first; a second pass removes what is left.
std::string CImmobilie::KaufvertragsdatenText()
{
    std::string text = Kaufvertragsdaten;
    auto ersetze = [&text](const std::string& platzhalter, const std::string& wert) {
        Replace(text, platzhalter, wert, false);
    };
    // Each name belongs to the value at the same position in werte below. The loop takes its
    // length from this list, so an entry must be added to or removed from both.
    const char* const felder[] = {"Anrede", "Nachname",  "Vorname",       "Geburtsname", "Geburtsort",
                                  "Beruf",  "Geburtsdatum", "PLZ",        "Strasse",     "Ort",
                                  "Telefon", "Telefax",  "Mobiltelefon", "Familienstand", "Güterstand"};
    // Buyers are counted from 0, placeholders from 1: GetErwerber(0) fills "«Erwerber1 Nachname»".
    // A missing buyer is skipped here and its placeholders are emptied later.
    for (int n = 0; n < 2; ++n)
    {
        CErwerber* e = GetErwerber(n);
        if (!e)
            continue;
        const std::string werte[] = {e->Person.Anrede,
                                     e->Person.Name,
                                     e->Person.Vorname,
                                     e->Person.Geburtsname,
                                     e->Person.Geburtsort,
                                     e->Person.Beruf,
                                     e->Person.Geburtsdatum.StandardText(),
                                     e->Adresse.Plz,
                                     e->Adresse.Strasse,
                                     e->Adresse.Ort,
                                     e->Adresse.GetTelefon(),
                                     e->Adresse.GetTelefax(),
                                     e->Person.GetMobiltelefon(),
                                     e->GetFamilienstand(0, 0),
                                     e->GetGueterstand()};
        for (size_t f = 0; f < std::size(felder); ++f)
            ersetze("«Erwerber" + std::to_string(n + 1) + " " + felder[f] + "»", werte[f]);
    }
    // "«Kaufpreis Möbel" has no closing mark of its own: the closed form goes first, so no
    // stray mark is left behind.
    const std::pair<const char*, std::string> objekt[] = {
        {"«Objekt Bezeichnung»", Bezeichnung},
        {"«Objekt Einheit»", Einheit},
        {"«Objekt Zusatztext»", Zusatztext},
        {"«Objekt Strasse»", Strasse},
        {"«Objekt Plz»", Plz},
        {"«Objekt Ort»", Ort},
        {"«Objekt Garage/Stellplatz»", TextGaragenStellplaetze()},
        {"«Notartermin»", Notar.StandardText()},
        {"«Fertigstellung»", Fertigstellung.StandardText()},
        {"«Kaufpreis Grundstück»", KpGrund.Text()},
        {"«Kaufpreis Wohnung»", KaufpreisNurObjekt().Text()},
        {"«Kaufpreis Garage/Stellplatz»", CMoney(KaufpreisGarage() + KaufpreisStellplatz()).Text()},
        {"«Kaufpreis Küche»", GetKueche().Text()},
        {"«Kaufpreis Möbel»", GetMoebel().Text()},
        {"«Kaufpreis Möbel", GetMoebel().Text()},
        {"«Kaufpreis Gesamt»", CMoney(KaufpreisObjekt() + GetKueche() + GetMoebel()).Text()},
    };
    for (const auto& [platzhalter, wert] : objekt)
        ersetze(platzhalter, wert);
    // The template knows three loans at most. With one loan only the placeholders of Darlehen1 are
    // filled, and a fourth loan is ignored.
    for (size_t n = 0; n < 3 && n < Darlehensliste.size(); ++n)
    {
        const std::string gruppe = "«Darlehen" + std::to_string(n + 1);
        ersetze(gruppe + " Kreditinstitut»", Darlehensliste[n]->Kreditinstitut);
        ersetze(gruppe + " Nettobetrag»", Darlehensliste[n]->GetNettobetrag().Text());
    }
    // Placeholders of a missing buyer or loan vanish.
    for (int n = 1; n <= 2; ++n)
        for (const char* feld : felder)
            ersetze("«Erwerber" + std::to_string(n) + " " + feld + "»", "");
    for (const auto& [platzhalter, wert] : objekt)
        ersetze(platzhalter, "");
    // Covers the same three numbers as the filling loop; raising the limit there means raising it
    // here too, or unused placeholders stay in the contract text.
    for (int n = 1; n <= 3; ++n)
    {
        ersetze("«Darlehen" + std::to_string(n) + " Kreditinstitut»", "");
        ersetze("«Darlehen" + std::to_string(n) + " Nettobetrag»", "");
    }
    // Emptied placeholders at the start or end can leave spaces behind.
    return Trim(text, ' ');
}

// Builds a blank form with lines to sign and fill in. It holds no placeholders, so the filling
// above has nothing to replace in it.
std::string CImmobilie::KaufvertragsdatenDefaultText()
{
    const std::string zeile = "\r\n";
    // The second signature line starts after 57 characters, its caption below after 75. They line
    // up only in a font whose space is narrower than its underscore, so the counts must be changed
    // together.
    const std::string unterschriften = std::string(26, '_') + std::string(31, ' ') + std::string(28, '_') + zeile;
    const std::string strich = std::string(61, '_') + zeile;
    std::string text = zeile + zeile + zeile;
    text += unterschriften;
    text += "Ort, Datum" + std::string(65, ' ') + "Unterschrift Kunde" + zeile;
    text += zeile + zeile + "Notariat / Notar / KV-Datum:" + zeile;
    text += zeile + zeile + strich;
    text += zeile + zeile + "Finanzierungszusage liegt vor von:" + zeile;
    text += zeile + zeile + strich;
    text += zeile + zeile + zeile + zeile + unterschriften;
    // The last caption ends the text without a line break, unlike the first one.
    text += "Ort, Datum" + std::string(65, ' ') + "Unterschrift Kunde/ Vermittler";
    return text;
}
