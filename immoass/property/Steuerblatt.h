#pragma once
// What the tax sheets (income-tax table, marriage comparison) share: the maker's links, the
// closing lines under a page and the German date of today.

#include "family/kvimmoass/records/PDF.h"

#include <string>

namespace steuerblatt
{
// The maker's web page of the path ("/Heiratsrechner.php").
std::string Link(const char* pfad);
// From the current y: a link over the line with the red `klickText` to `klickPfad`, the date
// line at y 60 with a second link to `zweiterPfad`, "gedruckt mit korvane" and the rights notice;
// ends the page.
void Schluss(CPDF& d, const char* klickPfad, const char* klickText, const char* zweiterPfad);
} // namespace steuerblatt
