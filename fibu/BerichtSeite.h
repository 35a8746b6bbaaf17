#pragma once
// What the bookkeeping reports share: amounts to the cent, rule rows, and the page body of
// company line, heading and table.

#include "controls/HtmlReport.h"

#include <string>
#include <vector>

// German money text of the amount rounded to the cent (float residue of long sums becomes 0),
// two decimals; empty for 0, "0,00" with zeigeNull.
std::string BerichtGeld(double value, bool zeigeNull = false);
// A row of one cell across the columns holding "<hr noshade size=2>".
void BerichtLinie(CHtmlTabelle& tabelle, int spalten);
// "company, city" of the open data set, two breaks, the heading, two breaks, then between the
// lines given and the table.
void BerichtSeite(std::vector<CString>& fragments, const CString& ueberschrift, CHtmlTabelle& tabelle,
                  const std::vector<CString>& davor = {});
