/*
 * Sets up a property record with its defaults, report columns, settable fields and chart texts,
 * copies it in two depths, and deletes the rows that depend on it. One macro list of columns
 * drives both the database registration and the copying, so a new column reaches them together,
 * while other members have to be added by hand. The full copy takes owned rows and calculated
 * values along; assignment from a pointer takes the columns and a few wordings and settings. The
 * defaults must be set before the chart texts, which read one of them.
 */
#include "immoass/property/Immobilie.h"

#include "core/Escape.h"
#include "immoass/property/Tilgungssatz.h"
#include "immoass/property/Zinssatz.h"
#include "immoass/property/ImmoErwerberText.h"
#include "immoass/property/ImmoHinweisTexte.h"
#include "immoass/property/MietJahr.h"
#include "immoass/property/Reservierung.h"
#include "immoass/property/RowQueries.h"

#include <algorithm>
#include <cstring>

namespace
{
const char* const kVariablen[] = {"Anrede",  "Nachname",     "Vorname",       "Geburtsdatum",
                                  "PLZ",     "Strasse",      "Ort",           "Telefon",
                                  "Telefax", "Mobiltelefon", "Familienstand", "Güterstand"};

struct Berichtsspalte
{
    const char* titel;
    // Tells whether adding the column up over the years makes sense. It is passed on to the report
    // column together with the title.
    bool summieren;
};

// The titles are also keys: GetITabellenSpalte compares them exactly, and the default tables in
// ImmoassTab.cpp use the same spelling. Renaming one here would leave stored column titles without
// a match. Values that describe a state, such as Depotwert, Objektwert and Restschuld, and the
// monthly figures are not summed.
const Berichtsspalte kBerichtsspalten[] = {
    {"AfA", true},
    {"AfA Altbau", true},
    {"AfA Denkmalschutz", true},
    {"AfA Gewerbeneubau", true},
    {"AfA Neubau", true},
    {"AfA Aussenanlagen", true},
    {"AfA Sanierung", true},
    {"AfA Erhaltungsaufwand", true},
    {"Aufwand p.a.", true},
    {"Aufwand p.a. ohne Vertraute Kosten", true},
    {"Aufwand p.m.", false},
    {"Aufwand p.m. ohne Vertraute Kosten", false},
    {"Beiträge", true},
    {"Depotauszahlungen", true},
    {"Depoteinzahlungen", true},
    {"Depotwert", false},
    {"Einkommen", true},
    {"Einkommen neu", true},
    {"Erbpachtzinsen", true},
    {"Gewinn / Verlust", false},
    {"Instandhaltung", true},
    {"Lfd. Ergebnis der Immobilie", true},
    {"Mieteinnahmen", true},
    {"Objektwert", false},
    {"Objektwert - Restschuld", false},
    {"Restschuld", false},
    {"Steuerersparnis", true},
    {"Steuerlast", true},
    {"Steuerlast neu", true},
    {"Steuerlicher Verlust", true},
    {"Tilgung", true},
    {"Vertraute Kosten", true},
    {"Verwaltung", true},
    {"Zinsen", true},
};

// A settable field, registered right after the column named first.
struct Setzbar
{
    // Compared with the member name from the column list, so it must be spelled exactly like the
    // member.
    const char* nachSpalte;
    // The name under which GetSetValueByFieldName finds the entry. It usually equals the column,
    // but the entry after Erhaltungsaufwand is called NKErhaltungsaufwand.
    const char* feld;
    const char* bezeichnung;
    int flag;
};

// The entries must stand in the same order as the columns in KV_IMMOBILIE_SPALTEN. Registration
// looks only at the next pending entry, so one that is misplaced or misspelled is never matched
// and holds back the entries after it as well.
const Setzbar kSetzbar[] = {
    {"Bezeichnung", "Bezeichnung", "Objekt Bezeichnung", 0},
    {"Zusatztext", "Zusatztext", "", 0},
    {"Strasse", "Strasse", "Straße", 0},
    {"Plz", "Plz", "", 0},
    {"Ort", "Ort", "", 0},
    {"Zusatzhinweis", "Zusatzhinweis", "", 1},
    {"KuecheBezeichnung", "KuecheBezeichnung", "Küche Bezeichnung ", 0},
    {"ZusatzKostenText", "ZusatzKostenText", "Text einmalige Kosten steuerneutral", 0},
    {"ZusatzKostenMtlText", "ZusatzKostenMtlText", "Text monatliche Kosten steuerneutral", 0},
    {"IF_Bezeichnung", "IF_Bezeichnung", "Sparkonto Bezeichnung", 0},
    {"KpGrund", "KpGrund", "Kaufpreis Grundstück", 0},
    {"KpNeubau", "KpNeubau", "Kaufpreis Neubau", 0},
    {"KpNeubauGewerbe", "KpNeubauGewerbe", "Kaufpreis Neubau Gewerbe", 0},
    {"KpAltbau", "KpAltbau", "Kaufpreis Altbau", 0},
    {"Sanierung", "Sanierung", "Kaufpreis Sanierung", 0},
    {"Denkmal", "Denkmal", "Kaufpreis Denkmalschutz", 0},
    {"KpGarage", "KpGarage", "Kaufpreis pro Garage", 0},
    {"KpStellplatz", "KpStellplatz", "Kaufpreis pro Stellplatz", 0},
    {"Zimmer", "Zimmer", "", 0},
    {"Wohnflaeche", "Wohnflaeche", "Wohnfläche", 0},
    {"Instandhaltung", "Instandhaltung", "Instandhaltungsrücklage monatlich in EUR/qm", 0},
    {"Verwaltung", "Verwaltung", "Verwaltungskosten (WEG) jährlich", 0},
    {"VerwaltungSE", "VerwaltungSE", "Verwaltung SE", 0},
    {"VerwaltungSO", "VerwaltungSO", "Verwaltung sonst. nicht umlagefähige NK", 0},
    {"VerwaltungGA", "VerwaltungGA", "Verwaltung Garage", 0},
    {"VerwaltungST", "VerwaltungST", "Verwaltung Stellplatz", 0},
    {"NotarProzent", "NotarProzent", "Notar und Gericht in %", 0},
    {"KapitalbeschaffungProzent", "KapitalbeschaffungProzent", "Kapitalbeschaffung in %", 0},
    {"MaklerProzent", "MaklerProzent", "Maklergebühr in %", 0},
    {"Kueche", "Kueche", "Küche Betrag", 0},
    {"IndexKosten", "IndexKosten", "Steigerung Kosten in % p.a.", 0},
    {"IndexObjektwert", "IndexObjektwert", "Steigerung Objektwert in % p.a.", 0},
    {"ZusatzKosten", "ZusatzKosten", "einmalige Kosten steuerneutral", 0},
    {"ZusatzKostenMtl", "ZusatzKostenMtl", "monatliche Kosten steuerneutral", 0},
    {"Erbpachtzinsen", "Erbpachtzinsen", "Erbpachtzinsen jährlich", 0},
    {"Marketing", "Marketing", "Kosten für Marketing", 0},
    {"IF_EinmaligeEinzahlung", "IF_EinmaligeEinzahlung", "Sparkonto einmalige Einzahlung", 0},
    {"IF_MonatlicheEinzahlungen", "IF_MonatlicheEinzahlungen", "Sparkonto monatliche  Einzahlungen", 0},
    {"IF_Augabeaufschlag", "IF_Augabeaufschlag", "Sparkonto Augabeaufschlag", 0},
    {"IF_Zinssatz", "IF_Zinssatz", "Sparkonto angenommene Wertentwicklung in % p.a.", 0},
    {"ZusatzKostenMtlJahr", "ZusatzKostenMtlJahr", "monatliche Kosten steuerneutral ab Jahr", 0},
    {"Baujahr", "Baujahr", "Baujahr des Altbaus", 0},
    {"TabellenVon", "TabellenVon", "Zeitraum Tabellen von Jahr", 0},
    {"TabellenBis", "TabellenBis", "Zeitraum Tabellen bis Jahr", 0},
    {"MietgarantieMonate", "MietgarantieMonate", "Mietgarantie Anzahl Monatsmieten", 0},
    {"MietgarantieJahr", "MietgarantieJahr", "Mietgarantie fällig ab Jahr", 0},
    {"AnzahlGarage", "AnzahlGarage", "Garagen Anzahl", 0},
    {"AnzahlStellplatz", "AnzahlStellplatz", "Stellplatz Anzahl", 0},
    {"Notar", "Notar", "Datum Notartermin", 0},
    {"Kauf", "Kauf", "Datum Kauf", 0},
    {"Fertigstellung", "Fertigstellung", "Datum Fertigstellung", 0},
    {"Bezug", "Bezug", "Datum Bezug", 0},
    {"MindesteigenkapitalProzent", "MindesteigenkapitalProzent", "Mindesteigenkapital in %", 0},
    {"ZinssatzNachFestschreibung", "ZinssatzNachFestschreibung", "Zins nach Festschreibung", 0},
    {"Grundflaeche", "Grundflaeche", "Grundfäche (nur falls größer Wohnfläche)", 0},
    {"KpAussenanlagen", "KpAussenanlagen", "Kaufpreis Außenanlagen", 0},
    {"Erhaltungsaufwand", "NKErhaltungsaufwand", "Erhaltungsaufwand", 0},
    {"IF_MtlEinzAbMonat", "IF_MtlEinzAbMonat", "Sparkonto monatliche  Einzahlungen ab Monat", 0},
    {"IF_MtlEinzAbJahr", "IF_MtlEinzAbJahr", "Sparkonto monatliche  Einzahlungen ab Jahr", 0},
    {"KuecheAfAJahre", "KuecheAfAJahre", "Küche AfA Jahre", 0},
    {"KuecheAfAabMonat", "KuecheAfAabMonat", "Küche AfA ab Monat", 0},
    {"KuecheAfAabJahr", "KuecheAfAabJahr", "Küche AfA ab Jahr", 0},
    {"VKText", "VKText", "Text vertraute Kosten", 0},
    {"BzFaelligkeit1", "BzFaelligkeit1", "Bauzeitzinsen 1. Fälligkeit", 0},
    {"BzAnteil1", "BzAnteil1", "Bauzeitzinsen 1. Fälligkeit in %", 0},
    {"BzFaelligkeit2", "BzFaelligkeit2", "Bauzeitzinsen 2. Fälligkeit", 0},
    {"BzAnteil2", "BzAnteil2", "Bauzeitzinsen 2. Fälligkeit in %", 0},
    {"BzFaelligkeit3", "BzFaelligkeit3", "Bauzeitzinsen 3. Fälligkeit", 0},
    {"BzAnteil3", "BzAnteil3", "Bauzeitzinsen 3. Fälligkeit in %", 0},
    {"BzFaelligkeit4", "BzFaelligkeit4", "Bauzeitzinsen 4. Fälligkeit", 0},
    {"BzAnteil4", "BzAnteil4", "Bauzeitzinsen 4. Fälligkeit in %", 0},
    {"BzFaelligkeit5", "BzFaelligkeit5", "Bauzeitzinsen 5. Fälligkeit", 0},
    {"BzAnteil5", "BzAnteil5", "Bauzeitzinsen 5. Fälligkeit in %", 0},
    {"BzFaelligkeit6", "BzFaelligkeit6", "Bauzeitzinsen 6. Fälligkeit", 0},
    {"BzAnteil6", "BzAnteil6", "Bauzeitzinsen 6. Fälligkeit in %", 0},
    {"BzFaelligkeit7", "BzFaelligkeit7", "Bauzeitzinsen 7. Fälligkeit", 0},
    {"BzAnteil7", "BzAnteil7", "Bauzeitzinsen 7. Fälligkeit in %", 0},
    {"WDZuschuss", "WDZuschuss", "Zuschuss aus KfW", 0},
    {"WDZuschussJahr", "WDZuschussJahr", "Zuschuss aus KfW im Jahr", 0},
    {"BankgebBez", "BankgebBez", "Text Bankbearbeitungsgebühren", 0},
    {"MietgarantieText", "MietgarantieText", "Text Mietgarantiegebühr", 0},
    {"BezGarageSingular", "BezGarageSingular", "Text Garage Singular", 0},
    {"BezGaragePlural", "BezGaragePlural", "Text Garage Plural", 0},
    {"BezStellplatzSingular", "BezStellplatzSingular", "Text Stellplatz Singular", 0},
    {"BezStellplatzPlural", "BezStellplatzPlural", "Text Stellplatz Plural", 0},
    {"TextVerwaltungSO", "TextVerwaltungSO", "Text Verw. sonst. nicht umlagefähige NK", 0},
    {"AnlageVJahr", "AnlageVJahr", "Anlage V Jahr", 0},
    {"MoebelAfAJahre", "MoebelAfAJahre", "Möblierung AfA Jahre", 0},
    {"MoebelAfAabMonat", "MoebelAfAabMonat", "Möblierung AfA ab Monat", 0},
    {"MoebelAfAabJahr", "MoebelAfAabJahr", "Möblierung AfA ab Jahr", 0},
    {"MoebelBezeichnung", "MoebelBezeichnung", "Möblierung Bezeichnung", 0},
    {"Moebel", "Moebel", "Möblierung Betrag", 0},
    {"MoebelMietzuschlag", "MoebelMietzuschlag", "Möblierung Mietzuschlag in EUR/qm", 0},
    {"KuecheMietzuschlag", "KuecheMietzuschlag", "Küche Mietzuschlag in EUR/qm", 0},
    {"FGMZuschuss", "FGMZuschuss", "Zuschuss aus Förderprogramm gebundener Mietwohnraum", 0},
};

// This text is a format string with one %s for the wording of the value growth. The percent sign
// after 3,5 is therefore written as a character entity, since a bare one would be taken for the
// start of another placeholder.
const char* const kTextGesamtaufwandObjektwert =
    "Das Schaubild zeigt die Entwicklung des Verkehrswerts der Immobilie im Vergleich zum Gesamtaufwand "
    "bei Kauf.\r\nDer Gesamtaufwand liegt anfangs um die mit dem Erwerb der Immobilien anfallenden "
    "Nebenkosten (zum Beispiel 3,5 &#x25; Grunderwerbsteuer, Disagio, etc.) höher.\r\nDurch %s liegt der "
    "Objektwert nach wenigen Jahren über dem ursprünglichen Gesamtaufwand.";
} // namespace

// Builds a complete empty property: report columns, default values, chart texts and then the
// registered database columns. The copy constructor does not pass through here and takes the lists
// from its source instead.
CImmobilie::CImmobilie()
{
    for (const char* erwerber : {"Erwerber1", "Erwerber2"})
        for (const char* name : kVariablen)
            AddVariablenname(std::string("«") + erwerber + "_" + name + "»");
    for (const Berichtsspalte& s : kBerichtsspalten)
        AddTabellenSpalte(s.titel, s.summieren);
    // Must run before SetGrafiken, which builds one chart text from Wertsteigerungsbezeichnung.
    SetDefaults();
    SetGrafiken();
    m_strTable = "immobilien";
    RegisterColumns();
}

// Sets just the members whose starting value matters here; the others keep what their declaration
// gives them.
void CImmobilie::SetDefaults()
{
    BauzeitzinsenProzent = 3;
    NotarProzent = 1.5;
    KapitalbeschaffungProzent = 50;
    ZinsUndTilgung = 1;
    GrunderwerbsteuerAuf = 3;
    GwStPrz = 3.5;
    // These four amounts are kept with six decimals. The loop goes over their addresses because
    // the setting has to reach the members themselves and not copies.
    for (CMoney* sechs : {&NotarProzent, &MaklerProzent, &MietgarantieMonate, &DenkmalzuschussProQm})
        sechs->decimals = 6;
    Kauf = 20020501L;
    Fertigstellung = 20020501L;
    Bezug = 20020501L;
    KuecheBezeichnung = "Küche";
    MoebelBezeichnung = "Möblierung";
    VKText = "LV des Kunden";
    Wertsteigerungsbezeichnung = "Wertsteigerung";
    Maklergebuehrbezeichnung = "Maklergebühr";
    RAPVersicherung = "FLV";
}

// Fills the six charts with key, title and explanation. The texts are fixed at the time of the
// call, so a later change of Wertsteigerungsbezeichnung shows up in the fifth one only after
// another call.
void CImmobilie::SetGrafiken()
{
    // The three arrays run in parallel: index 4 is the key, title and text of the same chart. An
    // insertion or a new order has to be made in each of them.
    const char* schluessel[6] = {"Gewinnentwicklung",        "Zinsen Tilgung",
                                 "Steuerlicher Vergleich",   "Miet- Kostenentwicklung",
                                 "Gesamtaufwand Objektwert", "Restschuld Objektwert"};
    const char* titel[6] = {"Gewinnentwicklung",          "Zinsen & Tilgung",
                            "Steuerlicher Vergleich",     "Miet- & Kostenentwicklung",
                            "Gesamtaufwand / Objektwert", "Restschuld / Objektwert"};
    // With exactly "Werterhalt" as the wording the text speaks of that alone. Any other value,
    // including the default "Wertsteigerung", gives "Wertsteigerungen / Werterhalt".
    const std::string werterhalt =
        Wertsteigerungsbezeichnung == "Werterhalt" ? "Werterhalt" : "Wertsteigerungen / Werterhalt";
    const std::string texte[6] = {
        "Das Schaubild zeigt im jeweiligen Jahr den beim Verkauf der Immobilien zu erwartenden Gewinn.\r\n"
        "Hierbei wird dem angenommenen Verkehrswert die Summe aus eingesetztem Eigenkapital, kumuliertem "
        "Aufwand und verbliebener Restschuld gegenübergestellt.",
        "Die Grafik zeigt den Verlauf der zu zahlenden Zinsen und der eingesetzten Tilgungsrate.\r\n"
        "Bei einem annuitätisch getilgten Darlehen bildet die Summe aus Zinsen und Tilgung die "
        "\"Annuität\".\r\nWird ein Darlehen endfällig getilgt (z.B. Tilgung per Kapitallebensversicherung), "
        "werden die Zinsen über die gesamte Laufzeit in voller Höhe gezahlt und können bei Vermietung "
        "steuerlich als Aufwand geltend gemacht werden.",
        "Der hintere Teil der Grafik zeigt die steuerliche Belastung ohne Erwerb der Immobilien.\r\n"
        "Im vorderen Teil der Grafik ist die durch die Steuervorteile der Immobilien reduzierte Steuerlast "
        "dargestellt.\r\nVergleicht man nun die beiden Grafiken, kann man die sich für den Käufer ergebende "
        "Steuerersparnis ablesen.",
        "Das Diagramm verdeutlicht den Vorteil kontinuierlich steigender Mieteinnahmen im Vergleich zu den "
        "ebenfalls steigenden Kosten für Instandhaltung und Verwaltung.\r\nDa die Mieteinnahmen die Kosten "
        "übersteigen, wird die Kluft zwischen Miete und Kosten mit der Zeit größer.",
        Format(kTextGesamtaufwandObjektwert, werterhalt.c_str()),
        "Die Gegenüberstellung von Restschuld und Verkehrswert ermöglicht eine Bewertung der Liquidität bei "
        "Verkauf."};
    // Only key, title and text are written. The Drucken mark of each chart stays as it was, so
    // calling this again does not undo a selection.
    for (int i = 0; i < 6; ++i)
    {
        Grafiken[i].Schluessel = schluessel[i];
        Grafiken[i].Titel = titel[i];
        Grafiken[i].Text = texte[i];
    }
}

// Registers the columns with the base class and, in the same pass, the settable fields. ID is
// registered by hand because the macro list does not carry it, which is also why the copies assign
// it separately.
void CImmobilie::RegisterColumns()
{
    m_Felder.Add("ID", &ID, 'i', 0, 0, 0);
    // Index of the first settable entry not yet registered. It only moves forward, so each entry
    // is added at most once.
    size_t naechstes = 0;
    // Called after each column with that column's name. A column without a settable field does not
    // match the pending entry and leaves the index where it is.
    auto setzbareNach = [&](const char* spalte) {
        // A loop instead of a single test, so several entries may follow the same column. The
        // bound is checked first, because after the last entry there are still calls for the
        // remaining columns.
        while (naechstes < std::size(kSetzbar) && std::strcmp(kSetzbar[naechstes].nachSpalte, spalte) == 0)
        {
            const Setzbar& s = kSetzbar[naechstes++];
            AddSetValue(s.feld, s.bezeichnung, s.flag);
        }
    };
// Expands to two statements for each column. The member name is turned into text and serves as the
// database column name as well as the key for the settable entries, so renaming a member also
// changes the column that is read and written.
#define KV_IMMOBILIE_ADD(typ, name, code, len, dec, key)                                                     \
    m_Felder.Add(#name, &name, code, len, dec, key);                                                         \
    setzbareNach(#name);
    KV_IMMOBILIE_SPALTEN(KV_IMMOBILIE_ADD)
#undef KV_IMMOBILIE_ADD
}

// The base class is copied first, then the values declared in this class.
CImmobilie::CImmobilie(const CImmobilie& other) : CTabelle(other)
{
    copyValues(other);
}

CImmobilie& CImmobilie::operator=(const CImmobilie& other)
{
    // Without this test, assigning a property to itself would drop the recurring costs it has
    // already read, because copyValues empties them.
    if (this == &other)
        return *this;
    CTabelle::operator=(other);
    copyValues(other);
    return *this;
}

// Shared by the copy constructor and the assignment, so both give the same result. The columns
// come through the macro, but a new member that is not a column is missing from copies until it
// gets a line of its own here.
void CImmobilie::copyValues(const CImmobilie& o)
{
    // Not part of the macro list. The copy therefore stands for the same database row as its
    // source.
    ID = o.ID;
#define KV_IMMOBILIE_COPY(typ, name, code, len, dec, key) name = o.name;
    KV_IMMOBILIE_SPALTEN(KV_IMMOBILIE_COPY)
#undef KV_IMMOBILIE_COPY
    // What is not a column, by kind.
    // The settings of the report and the calculation, loaded before a calculation.
    MonatlicheWerteAbJahrNachFertigstellung = o.MonatlicheWerteAbJahrNachFertigstellung;
    VerwaltungWEGundSEAusschreiben = o.VerwaltungWEGundSEAusschreiben;
    SpaltentitelDepotBeschriften = o.SpaltentitelDepotBeschriften;
    InvestitionstextOhneVertrauteKosten = o.InvestitionstextOhneVertrauteKosten;
    AngebotMietschutzpolicePartnerbuero = o.AngebotMietschutzpolicePartnerbuero;
    NurBarwertanalyseDrucken = o.NurBarwertanalyseDrucken;
    DezimalstellenPDF = o.DezimalstellenPDF;
    BeratungsprotokollFolgeberatungen = o.BeratungsprotokollFolgeberatungen;
    DenkmalschutztabelleOhneErtragsbetrachtung = o.DenkmalschutztabelleOhneErtragsbetrachtung;
    DenkmalschutztabelleRenditebetrachtung = o.DenkmalschutztabelleRenditebetrachtung;
    AlteKaufvertragsdatenVerwenden = o.AlteKaufvertragsdatenVerwenden;
    DisagioUeber5SofortAbschreibbar = o.DisagioUeber5SofortAbschreibbar;
    ZusaetzlichDMAngabe = o.ZusaetzlichDMAngabe;
    KurzbetrachtungAufwandNachTilgung = o.KurzbetrachtungAufwandNachTilgung;
    SteuerlicheBetrachtungTilgungsanteil = o.SteuerlicheBetrachtungTilgungsanteil;
    TextInflationsbedingt = o.TextInflationsbedingt;
    FoerdermittelerstattungProQm = o.FoerdermittelerstattungProQm;
    BarwertDruckenAb = o.BarwertDruckenAb;
    InstandhaltungskostenSteuerlichAbsetzen = o.InstandhaltungskostenSteuerlichAbsetzen;
    // The report's wording, loaded from the settings.
    Wertsteigerungsbezeichnung = o.Wertsteigerungsbezeichnung;
    AufwandMitOhneVK = o.AufwandMitOhneVK;
    BerechnungsNummer = o.BerechnungsNummer;
    VermittlerAnschrift = o.VermittlerAnschrift;
    Maklergebuehrbezeichnung = o.Maklergebuehrbezeichnung;
    ZuschussBezeichnung = o.ZuschussBezeichnung;
    SanierungsbezeichnungText = o.SanierungsbezeichnungText;
    FertigstellungsbezeichnungText = o.FertigstellungsbezeichnungText;
    BezugsbezeichnungText = o.BezugsbezeichnungText;
    // The rows the property owns (rents, buyers, expenses, loans) and the report's columns; the
    // pools copy their rows, so the copy shares none.
    ITabellenSpalten = o.ITabellenSpalten;
    // The copy constructor does not run RegisterColumns, so the settable fields come from the
    // source, in the order that SortSetValuesByName may have left there.
    SetValueListe = o.SetValueListe;
    Mieten = o.Mieten;
    ErwerberPool = o.ErwerberPool;
    WerbkostPool = o.WerbkostPool;
    MaxZinsMonate = o.MaxZinsMonate;
    Darlehensliste = o.Darlehensliste;
    SpaltenPool = o.SpaltenPool;
    // The savings accounts.
    Investmentfonds = o.Investmentfonds;
    RAPFonds = o.RAPFonds;
    RAPVersicherung = o.RAPVersicherung;
    RAPMonatsbeitrag = o.RAPMonatsbeitrag;
    RAP = o.RAP;
    RAPRenteJahre = o.RAPRenteJahre;
    RAPEndjahr = o.RAPEndjahr;
    RAPLvMonate = o.RAPLvMonate;
    RAPRenteZinssatz = o.RAPRenteZinssatz;
    RAPRenteAusgabeaufschlag = o.RAPRenteAusgabeaufschlag;
    m_IFAutomatikAnteil = o.m_IFAutomatikAnteil;
    // The page state of the proposal.
    AnzahlSeiten = o.AnzahlSeiten;
    SeitenzahlDrucken = o.SeitenzahlDrucken;
    AktuelleSeite = o.AktuelleSeite;
    ErsteSeite = o.ErsteSeite;
    ZQDVariante = o.ZQDVariante;
    ZQDInvestmentfondsModell = o.ZQDInvestmentfondsModell;
    noLine = o.noLine;
    TilgungIn12JahrenZinssatz = o.TilgungIn12JahrenZinssatz;
    // The working values of the last calculation.
    BetragZusatzkostenMtlPA = o.BetragZusatzkostenMtlPA;
    BetragKaufpreis = o.BetragKaufpreis;
    BetragKaufpreisObjekt = o.BetragKaufpreisObjekt;
    BetragKaufpreisNurObjekt = o.BetragKaufpreisNurObjekt;
    BetragSanierungskosten = o.BetragSanierungskosten;
    BetragGrunderwerbsteuer = o.BetragGrunderwerbsteuer;
    BetragNotargebuehr = o.BetragNotargebuehr;
    BetragMaklergebuehr = o.BetragMaklergebuehr;
    BetragGesamtaufwand = o.BetragGesamtaufwand;
    BauzeitzinsenBerechnet = o.BauzeitzinsenBerechnet;
    BetragFinanzierungsbedarf = o.BetragFinanzierungsbedarf;
    BetragDarlehensbedarf = o.BetragDarlehensbedarf;
    BetragMiete = o.BetragMiete;
    TextMieteinnahmen = o.TextMieteinnahmen;
    BetragObjektwert = o.BetragObjektwert;
    BetragSteuerlicherVerlust = o.BetragSteuerlicherVerlust;
    BetragVerlustausVuV = o.BetragVerlustausVuV;
    BetragSteuerersparnis = o.BetragSteuerersparnis;
    BetragBruttobelastung = o.BetragBruttobelastung;
    BetragInvestitionszulage = o.BetragInvestitionszulage;
    BetragAfaAltbau = o.BetragAfaAltbau;
    TextAfaAltbau = o.TextAfaAltbau;
    BetragAfaNeubau = o.BetragAfaNeubau;
    TextAfaNeubau = o.TextAfaNeubau;
    BetragAfaNeubau7b = o.BetragAfaNeubau7b;
    TextAfaNeubau7b = o.TextAfaNeubau7b;
    BetragAfaNeubauGewerbe = o.BetragAfaNeubauGewerbe;
    TextAfaNeubauGewerbe = o.TextAfaNeubauGewerbe;
    BetragAfaErhaltungsaufwand = o.BetragAfaErhaltungsaufwand;
    TextAfaErhaltungsaufwand = o.TextAfaErhaltungsaufwand;
    BetragAfaSani = o.BetragAfaSani;
    TextAfaSani = o.TextAfaSani;
    BetragAfaDenkmal = o.BetragAfaDenkmal;
    TextAfaDenkmal = o.TextAfaDenkmal;
    BetragAfaDenkmalSelbstnutzer = o.BetragAfaDenkmalSelbstnutzer;
    TextAfaDenkmalSelbstnutzer = o.TextAfaDenkmalSelbstnutzer;
    BetragEigenheimzulage = o.BetragEigenheimzulage;
    BetragBaukindergeld = o.BetragBaukindergeld;
    SummeAfA = o.SummeAfA;
    BetragVerwaltungskosten = o.BetragVerwaltungskosten;
    TextVerwaltungskosten = o.TextVerwaltungskosten;
    BetragInstandhaltungsruecklage = o.BetragInstandhaltungsruecklage;
    TextInstandhaltungsruecklage = o.TextInstandhaltungsruecklage;
    BetragAufwand = o.BetragAufwand;
    TextAufwand = o.TextAufwand;
    BetragAufwandMonatlich = o.BetragAufwandMonatlich;
    TextAufwandMonatlich = o.TextAufwandMonatlich;
    BetragTilgungsanteil = o.BetragTilgungsanteil;
    SummeWerbkost = o.SummeWerbkost;
    SummeZinsen = o.SummeZinsen;
    SummeRestschuld = o.SummeRestschuld;
    SummeTilgung = o.SummeTilgung;
    SummeAblaufleistung = o.SummeAblaufleistung;
    SummeBeitrag = o.SummeBeitrag;
    SummeDisagio = o.SummeDisagio;
    SummeBearbeitung = o.SummeBearbeitung;
    SummeBrutto = o.SummeBrutto;
    // The proposal's pictures and texts.
    Hinweistexte = o.Hinweistexte;
    Navigationsanker = o.Navigationsanker;
    EkZusatztext = o.EkZusatztext;
    DeckblattBild = o.DeckblattBild;
    for (int i = 0; i < 6; ++i)
        Grafiken[i] = o.Grafiken[i];
    // A copy reads the recurring costs itself when it first needs them.
    m_VKosten.clear();
    // The mark falls together with the list. Left set, it would make the emptied list pass for
    // costs that have been read.
    m_VKostenGeladen = false;
    m_VKostenFuerID = 0;
}

// The narrower of the two copies. Rents, buyers, expenses, loans, charts and calculated values of
// this property stay as they are, so a caller who needs them must use the assignment from a
// reference. Null and the property itself are ignored.
void CImmobilie::operator=(const CImmobilie* other)
{
    if (!other || other == this)
        return;
    // The macro overwrites the columns without exception, so the own value is set aside here and
    // put back after the copying.
    const std::string finanzierung = Finanzierung;
    ID = other->ID;
#define KV_IMMOBILIE_COPY(typ, name, code, len, dec, key) name = other->name;
    KV_IMMOBILIE_SPALTEN(KV_IMMOBILIE_COPY)
#undef KV_IMMOBILIE_COPY
    Finanzierung = finanzierung;
    // Of what is not a column only the wording and settings that the proposal's pages read.
    Maklergebuehrbezeichnung = other->Maklergebuehrbezeichnung;
    ZuschussBezeichnung = other->ZuschussBezeichnung;
    SanierungsbezeichnungText = other->SanierungsbezeichnungText;
    VermittlerAnschrift = other->VermittlerAnschrift;
    BarwertDruckenAb = other->BarwertDruckenAb;
    TilgungIn12JahrenZinssatz = other->TilgungIn12JahrenZinssatz;
    AngebotMietschutzpolicePartnerbuero = other->AngebotMietschutzpolicePartnerbuero;
    AlteKaufvertragsdatenVerwenden = other->AlteKaufvertragsdatenVerwenden;
    DenkmalschutztabelleOhneErtragsbetrachtung = other->DenkmalschutztabelleOhneErtragsbetrachtung;
    DenkmalschutztabelleRenditebetrachtung = other->DenkmalschutztabelleRenditebetrachtung;
    // A store of the copy decides over the row as the source read it; Finanzierung, which
    // may still be another property's, is no change of this desk.
    TakeReadRow(*other, {"Finanzierung"});
}

CImmobilie::~CImmobilie()
{
    // The loans go first, while the other pools of the property still exist.
    delDarlehen(nullptr);
    ErwerberPool.clear();
    WerbkostPool.clear();
    SpaltenPool.clear();
}

void CImmobilie::AddVariablenname(std::string /*name*/) {}

// A null title becomes an empty one, since a std::string must not be built from a null pointer.
void CImmobilie::AddTabellenSpalte(const char* titel, bool summieren)
{
    ITabellenSpalten.emplace_back(summieren, titel ? titel : "");
}

void CImmobilie::AddSetValue(std::string feldname, std::string bezeichnung, int flag)
{
    SetValueListe.push_back(CSetValue{std::move(feldname), std::move(bezeichnung), flag});
}

// Finds a report column by its exact title; the first match wins and an unknown or null title
// gives null. The pointer leads into the property's own list, so callers can write the year's
// values through it but must not keep it once the list changes or the property is gone.
CITabellenSpalte* CImmobilie::GetITabellenSpalte(const char* titel)
{
    if (!titel)
        return nullptr;
    for (CITabellenSpalte& s : ITabellenSpalten)
        if (s.Titel == titel)
            return &s;
    return nullptr;
}

// Resets the values of the report columns but keeps their titles and the setting for summing, so
// the same columns can be filled again.
void CImmobilie::ClearITabellenSpalten()
{
    for (CITabellenSpalte& s : ITabellenSpalten)
    {
        s.Text.clear();
        s.Wert = 0;
        s.Summe = 0;
    }
}

// Returns a copy, so changing the result does not change the list. An unknown name gives a
// default-constructed entry instead of an error.
CSetValue CImmobilie::GetSetValueByFieldName(std::string feldname) const
{
    for (const CSetValue& v : SetValueListe)
        if (v.Feldname == feldname)
            return v;
    return CSetValue();
}

// Entries with equal names keep their previous order because the sort is stable. The sort changes
// the list itself, so the order of registration is gone afterwards.
void CImmobilie::SortSetValuesByName()
{
    std::stable_sort(SetValueListe.begin(), SetValueListe.end(),
                     [this](const CSetValue& a, const CSetValue& b) { return (*this)(a, b); });
}

// The names are compared byte by byte. Capitals therefore come before small letters, and umlauts
// come after the plain letters: "Küche" stands behind "Kosten". As equal names give false, the
// comparison is a valid strict order for the sort.
bool CImmobilie::operator()(CSetValue a, CSetValue b) const
{
    return std::strcmp(a.GetName().c_str(), b.GetName().c_str()) < 0;
}

int CImmobilie::GrafikPageCount() const
{
    int n = 0;
    for (const CImmoGrafik& g : Grafiken)
        if (g.Drucken)
            ++n;
    // Two charts share a page and an odd one gets a page of its own. Three selected charts give (3
    // + 1) / 2 = 2 pages, six give 3, and none gives 0.
    return (n + 1) / 2;
}

// Builds the query without running it. It selects one property by number together with a range: 5,
// 10 and 12 give the rows 5, 10, 11 and 12. If the start lies above the end, just the single
// number counts.
std::string CImmobilie::KopierenListeSql(int id, int idFrom, int idTo)
{
    // KpSumme is calculated by the database from six price columns. The prices for garages,
    // parking spaces and outdoor facilities are not part of it.
    return Format("SELECT I.*, I.KpGrund + I.KpAltbau + I.KpNeubau + I.KpNeubauGewerbe + I.Sanierung + I.Denkmal "
                  "AS KpSumme FROM %s I WHERE I.ID=%d OR (I.ID>=%d AND I.ID<=%d) ORDER BY I.Bezeichnung, "
                  "I.Einheit",
                  GetFullTableName(), id, idFrom, idTo);
}

// Deletes what belongs to a property in the other tables. The row of the property itself is not
// touched here and remains the caller's task.
void CImmobilie::AbhaengigeLoeschen(unsigned idImmobilie)
{
    // The tables that refer directly to the property share this condition. The number is formatted
    // as unsigned, so no text from outside gets into the statement.
    const std::string condition = Format("IDImmobilie=%u", idImmobilie);
    CImmoErwerberText erwerberText;
    erwerberText.Delete(condition.c_str());
    CImmoHinweisTexte hinweise;
    hinweise.Delete(condition.c_str());
    CWerbungskosten werbungskosten;
    werbungskosten.Delete(condition.c_str());
    CMietJahr mieten;
    mieten.Delete(condition.c_str());
    CDepotEinzahlung depot;
    depot.Delete(condition.c_str());

    CDarlehen darlehen;
    CZinssatz zinssatz;
    CTilgungssatz tilgungssatz;
    // Interest and repayment steps refer to the loan and not to the property. The loan numbers
    // must therefore be read while the loan rows still exist.
    for (unsigned idDarlehen : rowquery::keys(darlehen, Format("SELECT * FROM %s WHERE IDImmobilie=%u ",
                                                              darlehen.GetFullTableName(), idImmobilie)))
    {
        const std::string stufen = Format("IDDarlehen=%u", idDarlehen);
        zinssatz.Delete(stufen.c_str());
        tilgungssatz.Delete(stufen.c_str());
    }
    // Only now may the loans go. Deleted earlier, they would leave steps behind whose loan numbers
    // could no longer be found from the property.
    darlehen.Delete(condition.c_str());
    CReservierung reservierung;
    // The cast starts the name lookup in CTabelle, so the delete by condition is found even if
    // CReservierung declares a Delete of its own, which would hide it.
    static_cast<CTabelle&>(reservierung).Delete(condition.c_str());
}
