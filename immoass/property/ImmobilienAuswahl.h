#pragma once
// The selection of properties that the mass assignments work on: the column
// immobilien.selected, shared by all users and replaced by each confirmed selection.

#include "immoass/property/Immobilie.h"

#include <string>
#include <vector>

namespace immobilienauswahl
{
// The rows of the selection list (every property with its purchase price as the sum of the
// nine price parts, rounded to whole units), by name and unit. A format of no arguments: the
// list formats it once more.
std::string ListQuery(CImmobilie& immobilie);
// Clears the selection and marks the properties in the given order; the walk stops at the
// first one that is gone. One transaction, so no reader sees half a selection. False when
// nothing was written.
bool Speichern(CDatenbank* db, const std::vector<unsigned>& ids);
} // namespace immobilienauswahl
