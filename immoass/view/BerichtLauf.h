#pragma once
// The HTML report run of the print dialog: which page function each page title of a print
// layout calls and how many pages it adds. Both passes read the one title table below, so the
// page total always matches the pages written. A title whose page function is not part of
// the program yet counts no page and is not called.

#include <string>
#include <string_view>
#include <vector>

enum class BerichtZaehlung
{
    EineSeite,    // one page
    JeSteuerjahr, // one page per year of the tax view
    Tabellen,     // the overall table (when set) and one page per printed table
    Prognose,     // one page per ten forecast years, rounded up
    Grafiken,     // two charts to a page, rounded up
};

struct BerichtTitel
{
    const char* titel;
    BerichtZaehlung zaehlung;
    // The name of the report function, as a recording caller sees it.
    const char* funktion;
    // The page function of a one-page title; null while it is not part of the program.
    int (*seite)(int handle);
    // Whether the title writes anything.
    bool vorhanden() const;
};

// The titles of the HTML pages in no particular order; titles not listed are PDF pages.
const std::vector<BerichtTitel>& BerichtTitelTabelle();
// The table's entry for the title, null for a PDF-only page.
const BerichtTitel* FindeBerichtTitel(std::string_view titel);

// What the two passes need of the layout and the report property.
struct BerichtDaten
{
    // The printed pages of the layout in order.
    std::vector<std::string> seiten;
    bool gesamttabelle = false;
    // The column titles of each printed table, the tables ordered by name.
    std::vector<std::vector<std::string>> tabellen;
    int steuerVon = 0;
    int steuerBis = 0;
    // The forecast's years: from the report property's purchase year to its last table year.
    int prognoseJahre = 0;
    // How many of the six chart print flags are set.
    int grafiken = 0;
};

// The calls of the output pass; the program's report functions by default.
class CBerichtAufrufe
{
  public:
    virtual ~CBerichtAufrufe() = default;
    virtual int Seite(const BerichtTitel& titel, int handle);
    virtual int SteuerlicheBetrachtung(int handle, int jahr);
    virtual int GesamtTabelle(int handle);
    virtual int DeleteAllTableColumns(int handle);
    virtual int AddTableColumn(int handle, const char* titel);
    virtual int Tabellen(int handle);
};

// The pages the title adds to the total.
int BerichtSeitenVon(const BerichtTitel& titel, const BerichtDaten& daten);
// The counting pass: the total pages of the layout.
int BerichtSeitenZaehlen(const BerichtDaten& daten);
// The output pass: the calls in the order of the layout's pages.
void BerichtSeitenSchreiben(const BerichtDaten& daten, int handle, CBerichtAufrufe& aufrufe);
