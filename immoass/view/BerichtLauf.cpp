/*
 * Turns the page titles of a print layout into a page total and into calls of the report
 * functions. One static table ties each title to a counting rule and, where there is one, a page
 * function. The counting pass and the output pass look titles up in it and pass over unknown ones.
 * Both only read the given BerichtDaten, and the output goes through CBerichtAufrufe, whose
 * virtual methods a recording caller can override.
 */
#include "immoass/view/BerichtLauf.h"

#include "immoass/property/ReportGrafikSeiten.h"
#include "immoass/property/ReportPages.h"
#include "immoass/property/ReportProperty.h"

// Tax years and tables have calls of their own, so their null seite does not make them absent.
bool BerichtTitel::vorhanden() const
{
    switch (zaehlung)
    {
    case BerichtZaehlung::JeSteuerjahr:
    case BerichtZaehlung::Tabellen:
        return true;
    default:
        return seite != nullptr;
    }
}

const std::vector<BerichtTitel>& BerichtTitelTabelle()
{
    using Z = BerichtZaehlung;
    // Built on first use and kept unchanged until the program ends, so the pointers
    // FindeBerichtTitel returns stay valid.
    static const std::vector<BerichtTitel> titel = {
        {"Deckblatt", Z::EineSeite, "Deckblatt", &::Deckblatt},
        {"Wer zahlt was?", Z::EineSeite, "WerZahltWas", &::WerZahltWas},
        {"Berechnungsgrundlagen", Z::EineSeite, "Berechnungsgrundlagen", &::Berechnungsgrundlagen},
        {"Kurzbetrachtung", Z::EineSeite, "Kurzbetrachtung", &::Kurzbetrachtung},
        {"Sparkonto Depotwertentwicklung", Z::EineSeite, "Investmentfondsverlauf", &::Investmentfondsverlauf},
        {"Vermögenszuwachsbetrachtung", Z::EineSeite, "Ergebnis", &::Ergebnis},
        {"Kosten- und Darlehensbedarfsrechnung", Z::EineSeite, "KostenUndDarlehensbedarf",
         &::KostenUndDarlehensbedarf},
        {"Bemessungsgrundlagen", Z::EineSeite, "Bemessungsgrundlage", &::Bemessungsgrundlage},
        {"steuerliche Betrachtung", Z::JeSteuerjahr, "SteuerlicheBetrachtung", nullptr},
        {"Tabellen", Z::Tabellen, "Tabellen", nullptr},
        {"Prognoseberechnung", Z::Prognose, "Prognoseberechnung", &::Prognoseberechnung},
        {"Grafiken", Z::Grafiken, "Grafiken", &::Grafiken},
        {"Haftungsausschluß", Z::EineSeite, "Hinweise", &::Hinweise},
    };
    return titel;
}

const BerichtTitel* FindeBerichtTitel(std::string_view titel)
{
    // The comparison is exact, so "deckblatt" finds nothing.
    for (const BerichtTitel& t : BerichtTitelTabelle())
        if (titel == t.titel)
            return &t;
    return nullptr;
}

int CBerichtAufrufe::Seite(const BerichtTitel& titel, int handle)
{
    return titel.seite ? titel.seite(handle) : 0;
}

int CBerichtAufrufe::SteuerlicheBetrachtung(int handle, int jahr)
{
    // The leading :: picks the free function; without it the method would call itself without end.
    // The wrappers below need it for the same reason.
    return ::SteuerlicheBetrachtung(handle, jahr);
}

int CBerichtAufrufe::GesamtTabelle(int handle)
{
    return ::GesamtTabelle(handle);
}

int CBerichtAufrufe::DeleteAllTableColumns(int handle)
{
    return ::DeleteAllTableColumns(handle);
}

int CBerichtAufrufe::AddTableColumn(int handle, const char* titel)
{
    return ::AddTableColumn(handle, titel);
}

int CBerichtAufrufe::Tabellen(int handle)
{
    return ::Tabellen(handle);
}

namespace
{
int aufgerundet(int zaehler, int nenner)
{
    // 21 years at 10 to a page give (21 + 9) / 10 = 3, and 20 give 2. Zero and negative counts
    // give 0.
    return zaehler <= 0 ? 0 : (zaehler + nenner - 1) / nenner;
}
} // namespace

int BerichtSeitenVon(const BerichtTitel& titel, const BerichtDaten& daten)
{
    if (!titel.vorhanden())
        return 0;
    switch (titel.zaehlung)
    {
    case BerichtZaehlung::EineSeite:
        return 1;
    case BerichtZaehlung::JeSteuerjahr:
        // Both ends count, so 2021 to 2023 is three pages. A reversed range gives 0, just as the
        // loop in the output pass then makes no call.
        return daten.steuerBis >= daten.steuerVon ? daten.steuerBis - daten.steuerVon + 1 : 0;
    case BerichtZaehlung::Tabellen:
        return (daten.gesamttabelle ? 1 : 0) + int(daten.tabellen.size());
    case BerichtZaehlung::Prognose:
        return aufgerundet(daten.prognoseJahre, 10);
    case BerichtZaehlung::Grafiken:
        return aufgerundet(daten.grafiken, 2);
    }
    return 0;
}

int BerichtSeitenZaehlen(const BerichtDaten& daten)
{
    int seiten = 0;
    // A title listed twice is counted twice, as the output pass also visits it twice.
    for (const std::string& s : daten.seiten)
        if (const BerichtTitel* titel = FindeBerichtTitel(s))
            seiten += BerichtSeitenVon(*titel, daten);
    return seiten;
}

void BerichtSeitenSchreiben(const BerichtDaten& daten, int handle, CBerichtAufrufe& aufrufe)
{
    for (const std::string& s : daten.seiten)
    {
        const BerichtTitel* titel = FindeBerichtTitel(s);
        if (!titel || !titel->vorhanden())
            continue;
        switch (titel->zaehlung)
        {
        case BerichtZaehlung::JeSteuerjahr:
            for (int jahr = daten.steuerVon; jahr <= daten.steuerBis; ++jahr)
                aufrufe.SteuerlicheBetrachtung(handle, jahr);
            break;
        case BerichtZaehlung::Tabellen:
            if (daten.gesamttabelle)
                aufrufe.GesamtTabelle(handle);
            for (const auto& spalten : daten.tabellen)
            {
                // The columns are handed over one at a time under the same handle, so those of the
                // previous table are cleared first.
                aufrufe.DeleteAllTableColumns(handle);
                for (const std::string& spalte : spalten)
                    aufrufe.AddTableColumn(handle, spalte.c_str());
                aufrufe.Tabellen(handle);
            }
            break;
        default:
            // A forecast range before the purchase or no chart to print writes no page.
            if (BerichtSeitenVon(*titel, daten) > 0)
                aufrufe.Seite(*titel, handle);
            break;
        }
    }
}
