/*
 * Holds the fixed table that ties each settings key to its store, its default and the place in the
 * property record it fills. A reader walks the rows from begin to end, or picks one by number, and
 * finds in the variant whether the value is a whole number, a text or an amount. The row itself
 * reads and writes nothing: its target is a function that, given a record, returns a reference to
 * the member to set. The row number doubles as the position in the table, so both must be changed
 * together.
 */
#include "immoass/property/ImmobilieEinstellungen.h"

#include "immoass/property/Immobilie.h"

#include <iterator>

namespace immoeinstellungen
{
namespace
{
using enum Speicher;

// Turns a member into a plain function pointer of the type ZahlZiel; the plus sign forces that
// conversion of the lambda. The argument may be a whole path, such as Grafiken[0].Drucken, because
// it is pasted behind the record. Keys 2 and 3 carry a null pointer instead, so code that uses a
// target must test it first.
#define ZAHL(member) +[](CImmobilie& i) -> int& { return i.member; }
// The same for texts. The chart rows, keys 33 to 50, do not follow the chart index: they run
// through Grafiken 0, 4, 3, 5, 2 and 1. For chart 0 the title comes before the text, for the
// others the text comes first, so check both index and member when editing a row.
#define TEXT(member) +[](CImmobilie& i) -> std::string& { return i.member; }
// The same for amounts. The default beside it is a plain double, while the target is a CMoney in
// the record.
#define BETRAG(member) +[](CImmobilie& i) -> CMoney& { return i.member; }

// The chart settings default to what the record's constructor gave the chart.
// clang-format off
const Schluessel kSchluessel[] = {
    {1, "IMMOASS Disagio über 5% sofort abschreibbar", Benutzer, Zahl{0, ZAHL(DisagioUeber5SofortAbschreibbar)}},
    {2, "IMMOASS Eigenkapital in Hoehe der Nebenkosten", Benutzer, Zahl{0, nullptr}},
    {3, "IMMOASS Darlehen runden", Benutzer, Zahl{0, nullptr}},
    {4, "IMMOASS Druckoptionen Finanzierungsvorschlag", Benutzer, Text{"Finanzierungsvorschlag", TEXT(Finanzierungsvorschlag)}},
    {5, "IMMOASS Tilgung in 12 Jahren Zinssatz", Benutzer, Betrag{7.71, BETRAG(TilgungIn12JahrenZinssatz)}},
    {6, "IMMOASS alte Kaufvetragsdaten verwenden", Benutzer, Zahl{0, ZAHL(AlteKaufvertragsdatenVerwenden)}},
    {7, "IMMOASS Denkmalschutztabelle Renditebetrachtung", Benutzer, Zahl{0, ZAHL(DenkmalschutztabelleRenditebetrachtung)}},
    {8, "IMMOASS Denkmalschutztabelle ohne Ertragsbetrachtung", Benutzer, Zahl{0, ZAHL(DenkmalschutztabelleOhneErtragsbetrachtung)}},
    {9, "IMMOASS Maklergebühr-Bezeichnung", Benutzer, Text{"Maklergebühr", TEXT(Maklergebuehrbezeichnung)}},
    {10, "IMMOASS Dezimalstellen in PDF-Ausdruck", Firma, Zahl{0, ZAHL(DezimalstellenPDF)}},
    {11, "IMMOASS Investitionstext unter Tabelle Aufwandsumme ohne vertraute Kosten", Firma, Zahl{0, ZAHL(InvestitionstextOhneVertrauteKosten)}},
    {12, "IMMOASS Spaltentitel des Depots mit mögl. beschriften", Firma, Zahl{0, ZAHL(SpaltentitelDepotBeschriften)}},
    {13, "IMMOASS Barwert drucken ab", Firma, Betrag{4.0, BETRAG(BarwertDruckenAb)}},
    {14, "IMMOASS monatliche Werte ab Jahr nach Fertigstellung", Firma, Zahl{0, ZAHL(MonatlicheWerteAbJahrNachFertigstellung)}},
    {15, "IMMOASS Verwaltung WEG und SE ausschreiben", Firma, Zahl{0, ZAHL(VerwaltungWEGundSEAusschreiben)}},
    {16, "IMMOASS Kaufpreis und Sanierungskosten zusammenfassen", Firma, Zahl{0, ZAHL(KPzusammenfassen)}},
    {17, "IMMOASS Beratungsprotokoll Folgeberatungen", Firma, Zahl{0, ZAHL(BeratungsprotokollFolgeberatungen)}},
    {18, "IMMOASS Nur Barwertanalyse drucken", Firma, Zahl{0, ZAHL(NurBarwertanalyseDrucken)}},
    {19, "IMMOASS steuerliche Betrachtung Tilgungsanteil drucken", Firma, Zahl{1, ZAHL(SteuerlicheBetrachtungTilgungsanteil)}},
    {20, "IMMOASS Kurzbetrachtung Aufwand nach Tilgung drucken", Firma, Zahl{0, ZAHL(KurzbetrachtungAufwandNachTilgung)}},
    {21, "IMMOASS Zusätzlich DM - Angabe für Aufwand / Überschuss", Firma, Zahl{0, ZAHL(ZusaetzlichDMAngabe)}},
    {22, "IMMOASS Text Inflationsbeding", Firma, Zahl{0, ZAHL(TextInflationsbedingt)}},
    {23, "IMMOASS Fördermittelerstattung pro m² Wohnfläche", Firma, Betrag{155.0, BETRAG(FoerdermittelerstattungProQm)}},
    {24, "IMMOASS Instandhaltungskosten steuerlich absetzen", Firma, Zahl{0, ZAHL(InstandhaltungskostenSteuerlichAbsetzen)}},
    {25, "IMMOASS Wertsteigerung-Bezeichnung", Firma, Text{"Wertsteigerung", TEXT(Wertsteigerungsbezeichnung)}},
    {26, "IMMOASS Aufwand mit/ohne VK", Firma, Text{"ohne", TEXT(AufwandMitOhneVK)}},
    {27, "IMMOASS Bezeichnung Zuschuss", Firma, Text{"", TEXT(ZuschussBezeichnung)}},
    {28, "IMMOASS Sanierungsbezeichnung", Firma, Text{"Sanierung laut Baubeschreibung", TEXT(SanierungsbezeichnungText)}},
    {29, "IMMOASS Fertigstellungsbezeichnung", Firma, Text{"Fertigstellung", TEXT(FertigstellungsbezeichnungText)}},
    {30, "IMMOASS Bezugsbezeichnung", Firma, Text{"Bezug / Vermietung", TEXT(BezugsbezeichnungText)}},
    {31, "IMMOASS Angebot Mietschutzpolice Partnerbüro", Firma, Zahl{0, ZAHL(AngebotMietschutzpolicePartnerbuero)}},
    {32, "IMMOASS Vermittlungsauftrag Vermittleranschrift", Firma, Text{"", TEXT(VermittlerAnschrift)}},
    {33, "IMMOASS Grafik Gewinnentwicklung drucken", Firma, Zahl{1, ZAHL(Grafiken[0].Drucken)}},
    {34, "IMMOASS Grafik Gewinnentwicklung Titel", Firma, Text{nullptr, TEXT(Grafiken[0].Titel)}},
    {35, "IMMOASS Grafik Gewinnentwicklung Text", Firma, Text{nullptr, TEXT(Grafiken[0].Text)}},
    {36, "IMMOASS Grafik Gesamtaufwand Objektwert drucken", Firma, Zahl{1, ZAHL(Grafiken[4].Drucken)}},
    {37, "IMMOASS Grafik Gesamtaufwand Objektwert Text", Firma, Text{nullptr, TEXT(Grafiken[4].Text)}},
    {38, "IMMOASS Grafik Gesamtaufwand Objektwert Titel", Firma, Text{nullptr, TEXT(Grafiken[4].Titel)}},
    {39, "IMMOASS Grafik Miet- Kostenentwicklung drucken", Firma, Zahl{1, ZAHL(Grafiken[3].Drucken)}},
    {40, "IMMOASS Grafik Miet- Kostenentwicklung Text", Firma, Text{nullptr, TEXT(Grafiken[3].Text)}},
    {41, "IMMOASS Grafik Miet- Kostenentwicklung Titel", Firma, Text{nullptr, TEXT(Grafiken[3].Titel)}},
    {42, "IMMOASS Grafik Restschuld Objektwert drucken", Firma, Zahl{1, ZAHL(Grafiken[5].Drucken)}},
    {43, "IMMOASS Grafik Restschuld Objektwert Text", Firma, Text{nullptr, TEXT(Grafiken[5].Text)}},
    {44, "IMMOASS Grafik Restschuld Objektwert Titel", Firma, Text{nullptr, TEXT(Grafiken[5].Titel)}},
    {45, "IMMOASS Grafik Steuerlicher Vergleich drucken", Firma, Zahl{1, ZAHL(Grafiken[2].Drucken)}},
    {46, "IMMOASS Grafik Steuerlicher Vergleich Text", Firma, Text{nullptr, TEXT(Grafiken[2].Text)}},
    {47, "IMMOASS Grafik Steuerlicher Vergleich Titel", Firma, Text{nullptr, TEXT(Grafiken[2].Titel)}},
    {48, "IMMOASS Grafik Zinsen Tilgung drucken", Firma, Zahl{1, ZAHL(Grafiken[1].Drucken)}},
    {49, "IMMOASS Grafik Zinsen Tilgung Text", Firma, Text{nullptr, TEXT(Grafiken[1].Text)}},
    {50, "IMMOASS Grafik Zinsen Tilgung Titel", Firma, Text{nullptr, TEXT(Grafiken[1].Titel)}},
};
// clang-format on
#undef ZAHL
#undef TEXT
#undef BETRAG
// Catches a row added or dropped without adjusting the count. It does not compare the numbers with
// the positions, so a new key belongs at the end with the next number, and two swapped rows would
// still compile.
static_assert(std::size(kSchluessel) == 50);
} // namespace

// The table is local to this unit, so callers reach it through these functions. The rows come in
// ascending key number.
const Schluessel* begin()
{
    return std::begin(kSchluessel);
}

// Points one past the last row and must not be dereferenced.
const Schluessel* end()
{
    return std::end(kSchluessel);
}

// Finds the row by position without searching: key 10 is element 9, the PDF decimals. The number
// must lie between 1 and 50. The reference points into the constant table and stays valid while
// the program runs.
const Schluessel& nummer(int n)
{
    return kSchluessel[n - 1];
}
} // namespace immoeinstellungen
