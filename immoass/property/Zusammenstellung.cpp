// The proposal composed from a print layout: the layout's page titles become page codes, the
// user tables page objects, and the document goes to the PDF output.
#include "core/Global.h"
#include "immoass/property/ImmoLayout.h"
#include "immoass/property/ImmoTabelle.h"
#include "immoass/property/ImmoassPDF.h"
#include "immoass/property/Immobilie.h"

#include <map>
#include <string>

namespace
{
const char* const kSchmaleTitellinien = "IMMOASS PDF Schmale Titellinien";
const char* const kSteuerlicheBetrachtung = "steuerliche Betrachtung";
const char* const kTabellen = "Tabellen";
const int kCodeSteuer = 7, kCodeTabellen = 8, kCodeGesamttabelle = 9;

// Layout titles and their page codes, compared whole and case-sensitively. The two titles with
// rules of their own are handled by Output.
const std::map<std::string, int>& seitencodes()
{
    static const std::map<std::string, int> codes = {
        {"Deckblatt", 0},
        {"Grafiken", 1},
        {"Wer zahlt was?", 2},
        {"Vermögenszuwachsbetrachtung", 3},
        {"Sparkonto Depotwertentwicklung", 4},
        {"Berechnungsgrundlagen", 5},
        {"Bemessungsgrundlagen", 6},
        {"Kosten- und Darlehensbedarfsrechnung", 10},
        {"Kurzbetrachtung", 11},
        {"Anlage V", 12},
        {"Haftungsausschluß", 13},
        {"Kaufvertragsdaten", 14},
        {"Tilgungspläne", 15},
        {"Beratungsprotokoll", 16},
        {"Einverständniserklärung", 17},
        {"Gesprächsprotokoll / SCHUFA-Klausel", 18},
        {"Auftragsbestätigung Einbauküche", 19},
        {"Angebot Mietschutzpolice", 20},
        {"Objektsteckbrief", 21},
        {"Vermittlungsauftrag", 22},
        {"Auftragsbest. TÜV Wohnungsabnahme", 23},
        {"Auftragsbestätigung Erstvermietung", 24},
        {"Tilgung in 12 Jahren", 25},
        {"KFW Einwilligung", 26},
    };
    return codes;
}

// The printable user tables of the layout by name, each with its columns in order.
void tabellenLesen(std::vector<CImmoTabelle>& ziel, unsigned int layout)
{
    CImmoassTab tab;
    MYSQL_RES* tabellen = tab.NewQuery("SELECT * FROM %s WHERE IDLayout=%u AND ToPrint ORDER BY Tabellenname",
                                       tab.GetFullTableName(), layout);
    if (!tabellen)
        return;
    while (MYSQL_ROW row = tab.FetchRow(tabellen))
    {
        tab.GetData(row);
        CImmoTabelle seite;
        seite.Name = tab.Tabellenname;
        seite.SubText = tab.SubText;
        CImmoassTabSpalte spalte;
        if (MYSQL_RES* spalten =
                spalte.NewQuery("SELECT * FROM %s WHERE IDImmoassTab=%u ORDER BY Reihenfolge",
                                spalte.GetFullTableName(), tab.ID))
        {
            while (MYSQL_ROW s = spalte.FetchRow(spalten))
            {
                spalte.GetData(s);
                seite.Spaltentitel.push_back(spalte.Spaltentitel);
            }
            spalte.FreeResult(spalten);
        }
        ziel.push_back(seite);
    }
    tab.FreeResult(tabellen);
}
} // namespace

bool CImmoassPDF::Output(const char* file, CImmobilie* obj, unsigned int IDLayout, std::string page,
                         bool internet)
{
    Ausgabedatei.clear();
    // Every page and the tax years are read from the property.
    if (!obj)
        return false;

    CImmoLayout layout;
    layout.Seek(int(IDLayout));
    Gesamttabelle = layout.ID == IDLayout && layout.Gesamttabelle != 0;
    TextGesamttabelle = layout.ID == IDLayout ? layout.TextGesamttabelle : std::string();

    SetImmobilie(obj);
    SchmaleTitellinien = CGlobal(0).GetZahl(kSchmaleTitellinien, 1) != 0;
    Seitencodes.clear();
    // The tables of an earlier output of this document are not the layout's of this one.
    ImmoTabellen.clear();

    CImmoPages seiten;
    for (;;)
    {
        const std::string titel = page.empty() ? seiten.GetPageToPrint(IDLayout) : page;
        if (titel.empty())
            break;
        if (titel == kSteuerlicheBetrachtung)
        {
            if (SteuerJahrVon == 0)
                SteuerJahrVon = obj->Kauf.year;
            // The caller's first year stands; the statement then covers it and two more.
            if (SteuerJahrBis < SteuerJahrVon)
                SteuerJahrBis = SteuerJahrVon + 2;
            Seitencodes.push_back(kCodeSteuer);
        }
        else if (titel == kTabellen)
        {
            if (Gesamttabelle)
                Seitencodes.push_back(kCodeGesamttabelle);
            Seitencodes.push_back(kCodeTabellen);
            tabellenLesen(ImmoTabellen, IDLayout);
        }
        else if (auto it = seitencodes().find(titel); it != seitencodes().end())
            Seitencodes.push_back(it->second);
        if (!page.empty())
            break;
    }

    if (Seitencodes.empty())
        return false;
    if (internet)
        return InternetOutput("");
    const bool ok = MakePdfFile(file, open);
    Ausgabedatei = ok ? GetFileName() : std::string();
    return ok;
}

void CImmoassPDF::KVCREMOutput(CImmobilie* obj, bool internet)
{
    if (!obj)
        return;
    SetImmobilie(obj);
    SchmaleTitellinien = true;
    Seitencodes = {0, 5, 11, 10, 6};
    SteuerJahrVon = obj->Kauf.year;
    SteuerJahrBis = obj->Kauf.year + 3;
    Seitencodes.insert(Seitencodes.end(), {kCodeSteuer, kCodeGesamttabelle, 12, 13});
    if (internet)
        InternetOutput("");
}
