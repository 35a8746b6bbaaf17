#pragma once
// What the print options read of the layouts: the statements of their lists and the column
// titles of the tables a report prints.

#include "immoass/property/ImmoLayout.h"

#include <string>
#include <vector>

namespace immolayout
{
// The statement of the layout list: the user's layouts by name.
std::string LayoutListe(CImmoLayout& layout, unsigned idUser);
// The statement of the table list of a layout by name, the print flag also as the symbol column.
std::string TabellenListe(CImmoassTab& tab, unsigned idLayout);
// The statement of the page list of a layout in print order. PrintSymbol is the print flag, plus 2
// when the page has no form of the kind listed (PDF or HTML).
std::string SeitenListe(CImmoPages& seiten, int idLayout, bool pdf);
// The column titles of a table in their order; none when they cannot be read.
std::vector<std::string> SpaltenTitel(unsigned idTab);
// The column titles of every printed table of the layout: tables by name, columns in their
// order. A table whose columns cannot be read has none; no table when the tables cannot be read.
std::vector<std::vector<std::string>> GedruckteTabellen(unsigned idLayout);
} // namespace immolayout
