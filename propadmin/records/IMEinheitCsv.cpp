/*
 * Writes a unit as one line of a semicolon-separated table, preceded by a heading line at the
 * start of the stream. operator<< takes just the database and the ID from the unit it is given;
 * felder loads the row afresh, follows it to the building, project, land register and addresses,
 * and returns the values as text. Each value then passes SpreadsheetCell and CsvField, and the
 * finished text goes to the stream in one write. Headings and values are matched by position
 * alone.
 */
#include "propadmin/records/IMEinheitCsv.h"

#include "core/CsvField.h"
#include "family/kvimmoass/records/Adresse.h"
#include "propadmin/records/Grundbuch.h"
#include "propadmin/records/IMTabellen.h"

#include <ostream>
#include <string>
#include <vector>

namespace
{
// A heading and its value share an index, so a new column needs an entry here and one at the same
// place in the list felder returns.
const char* const kKopf[] = {"E-Nummer",
                             "V-Nummer",
                             "Eigentümer",
                             "Projekt",
                             "Objekt",
                             "Einheit",
                             "Gewerbeeinheit",
                             "Wohnfläche",
                             "Garage",
                             "Garage Einheit",
                             "VK Objekt",
                             "VK Garage",
                             "VK Gesamt",
                             "Miete Objekt",
                             "Miete Garage",
                             "Miete Gesamt",
                             "Sollmiete Objekt",
                             "Sollmiete Garage",
                             "Sollmiete Gesamt",
                             "EK Objekt",
                             "EK Garage",
                             "EK Summe",
                             "Kauf-NK",
                             "Provision",
                             "EK Gesamt",
                             "WEG-Rückstand",
                             "WEG-Rücklage",
                             "Instandhaltung",
                             "Wohngeld",
                             "SE-Verwaltung",
                             "WEG-Verwaltung",
                             "NK-Vorauszahlung",
                             "Bank",
                             "Verwaltung SE",
                             "Verwaltung WEG",
                             "Mieter",
                             "Telefon",
                             "Erwerber 1",
                             "Erwerber 2",
                             "Vertrieb",
                             "Strasse",
                             "Plz",
                             "Ort",
                             "Zimmer",
                             "Gebäude",
                             "Stockwerk",
                             "Balkon",
                             "PA Notariat",
                             "PA UR-Nummer",
                             "PA Datum",
                             "PA Zeit",
                             "PV Notariat",
                             "PV UR-Nummer",
                             "PV Datum",
                             "PV Zeit",
                             "PV Finanzierung",
                             "Grundbuch",
                             "Blatt",
                             "Flur",
                             "Flurstück",
                             "Nutzfläche",
                             "Miteigentumsanteil"};
constexpr size_t kFelder = sizeof kKopf / sizeof kKopf[0];
// Stops the build when a heading is added or dropped without changing this number. It counts the
// headings only; the values are a vector filled at run time, so adapt that list in the same step.
static_assert(kFelder == 62);
// Index of "Einheit" counted from 0: E-Nummer 0, V-Nummer 1, Eigentümer 2, Projekt 3, Objekt 4,
// Einheit 5. A heading inserted before it moves this number.
constexpr size_t kNameFeld = 5;

// Written after each field and also handed to CsvField, so the quoting fits the separator in use.
const char* const kTrenner = ";";

// The search term of the address; empty for 0 or a missing address.
std::string suchbegriff(CDatenbank* db, int idAdr)
{
    if (!idAdr)
        return {};
    CAdresse a;
    a.SetDatabase(db);
    return a.Get(idAdr) ? a.Suchbegriff : std::string();
}

// Works from the ID, so the line shows the stored row and not unsaved values in the caller's
// object.
std::vector<std::string> felder(CDatenbank* db, unsigned id)
{
    CIMEinheit e;
    e.SetDatabase(db);
    // An ID of 0 or a row that cannot be loaded gives 62 empty values, so the line keeps its full
    // number of columns.
    if (!id || !e.Seek(int(id)))
        return std::vector<std::string>(kFelder);
    CGrundbuch g;
    g.SetDatabase(db);
    g.SeekEinheit(int(e.ID));
    CIMObjekt o;
    o.SetDatabase(db);
    o.Seek(e.IDIMObjekt);
    CIMProjekt p;
    p.SetDatabase(db);
    // The project is reached only through the building, which is reached through the unit, so e, o
    // and p must be loaded in this order.
    p.Seek(o.IDIMProjekt);

    // An unset date makes the rent lookups take today.
    const CDatum heute;
    // The tenant belongs to the rent with status 1, the status also used for the "Sollmiete"
    // columns below; the "Miete" columns ask for status 0. It is looked up once and serves both
    // the name and the telephone column.
    CAdresse mieter = e.GetMieteStatusStichtag(1, heute).GetMieter();
    // The order must follow kKopf entry by entry: the eleventh value, e.VkObjekt, stands under the
    // eleventh heading, "VK Objekt". A value that does not apply stays in the list as an empty
    // string, as with a missing tenant, since leaving it out would shift the columns after it.
    return {e.GetENummer(),
            e.GetVNummer(),
            suchbegriff(db, o.IDAEigentum),
            p.Projekt,
            o.Objekt,
            e.Einheit,
            e.Gewerbe ? "1" : "",
            e.Wohnflaeche.Short(),
            e.GetGaragenText(),
            e.GetGaragenEinheiten(),
            e.VkObjekt.CentText(),
            e.GetVkGaragen().CentText(),
            e.GetGesamtpreis().CentText(),
            e.GetMieteStatusStichtag(0, heute).Miete.CentText(),
            e.GetGaragenMiete(0, heute).CentText(),
            e.GetGesamtmiete(0, heute).CentText(),
            e.GetMieteStatusStichtag(1, heute).Miete.CentText(),
            e.GetGaragenMiete(1, heute).CentText(),
            e.GetGesamtmiete(1, heute).CentText(),
            e.EkObjekt.CentText(),
            e.GetEkGaragen().CentText(),
            e.GetEkSumme().CentText(),
            e.GetEkNebenkosten().CentText(),
            e.GetEkProvision().CentText(),
            e.GetEkGesamt().CentText(),
            o.WEGRueckstand.CentText(),
            o.WEGRuecklage.CentText(),
            e.Instandhaltung.CentText(),
            e.Wohngeld.CentText(),
            e.VerwaltungSE.CentText(),
            e.VerwaltungGE.CentText(),
            e.NKVorauszahlung.CentText(),
            suchbegriff(db, o.IDABank),
            suchbegriff(db, o.IDASE),
            suchbegriff(db, o.IDAGE),
            mieter.ID ? mieter.Suchbegriff : std::string(),
            mieter.ID ? mieter.GetTelefon() : std::string(),
            e.GetErwerber1Name(),
            e.GetErwerber2Name(),
            suchbegriff(db, e.IDVertrieb),
            o.Strasse,
            o.Plz,
            o.Ort,
            e.Zimmer,
            e.Gebauede,
            e.Stockwerk,
            e.Balkon,
            suchbegriff(db, e.IDNotarPA),
            e.PAUrNummer,
            e.PADatum.Str(DATUM_STANDARD),
            e.PAZeit.Str(ZEIT_LANG),
            suchbegriff(db, e.IDNotarPV),
            e.PVUrNummer,
            e.PVDatum.Str(DATUM_STANDARD),
            e.PVZeit.Str(ZEIT_LANG),
            e.PVFinanzierung,
            g.GrundbuchVon,
            g.Blatt,
            g.Flur,
            g.Flurstueck,
            g.Nutzflaeche.Str(),
            g.Miteigentumsanteil};
}
} // namespace

std::ostream& operator<<(std::ostream& os, CIMEinheit& einheit)
{
    std::string text;
    // Position 0 means nothing has been written yet, so units streamed one after another get a
    // single heading line. A stream that cannot tell its position returns -1 and gets no headings,
    // nor does one that already holds other text.
    if (os.tellp() == std::streampos(0))
    {
        for (const char* titel : kKopf)
            text += std::string(titel) + kTrenner;
        text += "\r\n";
    }
    const std::vector<std::string> werte = felder(einheit.GetDatabase(), einheit.ID);
    for (size_t i = 0; i < werte.size(); ++i)
    {
        // A value holding ";", a quote or a line break is quoted so no column shifts; the
        // unit's name is quoted always, as readers of the file expect.
        const std::string zelle = SpreadsheetCell(werte[i]);
        // Quoting comes after SpreadsheetCell, so it is decided on the text that is really
        // written.
        std::string feld = CsvField(zelle, kTrenner);
        // Equality means CsvField added no quotes, so they are put on here: the cell 12 becomes
        // "12". A name CsvField has already quoted differs from its cell and is left alone, which
        // avoids a second pair of quotes.
        if (i == kNameFeld && feld == zelle)
            feld = "\"" + feld + "\"";
        // The separator follows the last value too, as it does in the heading line, so both kinds
        // of line end in ";" before the line break.
        text += feld + kTrenner;
    }
    text += "\r\n";
    // The text is complete before anything is written, so an exception while the values are read
    // leaves no partial line in the stream.
    os << text;
    return os;
}
