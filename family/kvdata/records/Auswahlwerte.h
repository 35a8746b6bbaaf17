#pragma once
// The choices of the drop-down lists, read from the table whose rows they offer.

#include "core/Tabelle.h"

#include <optional>
#include <string>
#include <vector>

struct CAuswahlwert
{
    unsigned ID = 0;
    std::string Text;
};

namespace Auswahlwerte
{
// The ID and the column of the rows that meet the condition (empty: every row), in the order
// (empty: as stored). Nothing when the statement was refused.
std::optional<std::vector<CAuswahlwert>> IDUndSpalte(CTabelle& tabelle, const std::string& column,
                                                    const std::string& where, const std::string& order);
// The different values of the column that are not empty, sorted. Nothing when refused.
std::optional<std::vector<std::string>> Verschiedene(CTabelle& tabelle, const std::string& column);
// The field of each row of the statement. Nothing when refused.
std::optional<std::vector<std::string>> Feld(const std::string& sql, const char* field);
} // namespace Auswahlwerte
