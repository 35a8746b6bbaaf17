#pragma once
// Lookups the film editor and the label file make in the video catalogue.

#include "family/kvdata/records/Video.h"

#include <optional>
#include <string>
#include <vector>

namespace VideoKatalog
{
// The values one column of the catalogue holds, each once, sorted (a NULL reads as empty).
// Empty when the column is not one of the record's or the lookup failed.
std::vector<std::string> Werte(const std::string& spalte);

// The largest capacity among the films of a cassette (0 when it has none); nothing when the
// lookup failed.
std::optional<int> KassettenMinuten(int kassette);

struct SerienAngaben
{
    std::string Land;
    std::string Regie;
};
// Country and director of a film of the series; nothing when no film has that series or the
// lookup failed.
std::optional<SerienAngaben> Serie(const std::string& serie);

// The films of a cassette in the order they were entered.
std::vector<CVideo> FilmeDerKassette(int kassette);
} // namespace VideoKatalog
