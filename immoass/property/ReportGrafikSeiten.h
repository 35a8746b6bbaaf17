#pragma once
// The two picture pages of the HTML proposal: "Wer zahlt was?" with its pie, and the flagged
// charts, two to a page. The pictures are embedded in the page (PNG as data address), so the
// report stays one file, also as a mail attachment. Each gives 0 for an unknown or released
// handle and while no report file is open, else 1.

#include <string>
#include <vector>

int WerZahltWas(int handle);
int Grafiken(int handle);

namespace immohtml
{
// The bytes as a "data:image/png;base64," address.
std::string pngAdresse(const std::vector<unsigned char>& png);
} // namespace immohtml
