/*
 * Builds the queries that list layouts, their tables and their pages, and reads the column titles
 * of the tables marked for printing. The three list functions only return SQL text, while
 * SpaltenTitel() and GedruckteTabellen() run their queries and free the results themselves.
 */
#include "immoass/property/LayoutAbfragen.h"

#include "core/Escape.h"

namespace immolayout
{
std::string LayoutListe(CImmoLayout& layout, unsigned idUser)
{
    return Format("SELECT * FROM %s WHERE IDUser=%u ORDER BY Name, ID", layout.GetFullTableName(), idUser);
}

std::string TabellenListe(CImmoassTab& tab, unsigned idLayout)
{
    return Format("SELECT *, ToPrint AS PrintSymbol FROM %s WHERE IDLayout=%u ORDER BY Tabellenname, ID",
                  tab.GetFullTableName(), idLayout);
}

// PrintSymbol packs two facts into one number: the print flag, plus 2 when the page is not enabled
// for the chosen output. A page with Drucken = 1 gives 1 if enabled and 3 if not.
std::string SeitenListe(CImmoPages& seiten, int idLayout, bool pdf)
{
    return Format(
        pdf ? "SELECT *, Drucken + IF(PDF, 0, 2) AS PrintSymbol FROM %s WHERE IDLayout=%d ORDER BY "
              "Reihenfolge"
            : "SELECT *, Drucken + IF(HTML, 0, 2) AS PrintSymbol FROM %s WHERE IDLayout=%d ORDER BY "
              "Reihenfolge",
        seiten.GetFullTableName(), idLayout);
}

std::vector<std::string> SpaltenTitel(unsigned idTab)
{
    CImmoassTabSpalte spalte;
    std::vector<std::string> titel;
    if (MYSQL_RES* res = spalte.NewQuery("SELECT * FROM %s WHERE IDImmoassTab=%u ORDER BY Reihenfolge",
                                         spalte.GetFullTableName(), idTab))
    {
        while (MYSQL_ROW row = spalte.FetchRow(res))
            titel.push_back(spalte.GetField(row, "Spaltentitel"));
        spalte.FreeResult(res);
    }
    return titel;
}

std::vector<std::vector<std::string>> GedruckteTabellen(unsigned idLayout)
{
    CImmoassTab tab;
    std::vector<unsigned> tabellen;
    if (MYSQL_RES* res = tab.NewQuery("SELECT * FROM %s WHERE IDLayout=%u AND ToPrint ORDER BY Tabellenname",
                                      tab.GetFullTableName(), idLayout))
    {
        while (MYSQL_ROW row = tab.FetchRow(res))
            tabellen.push_back(unsigned(tab.GetIntField(row, "ID")));
        tab.FreeResult(res);
    }
    std::vector<std::vector<std::string>> titel;
    // The IDs are collected and the result freed before the titles are queried, so no two results
    // are open together. A table without columns still adds an empty list.
    for (unsigned idTab : tabellen)
        titel.push_back(SpaltenTitel(idTab));
    return titel;
}
} // namespace immolayout
