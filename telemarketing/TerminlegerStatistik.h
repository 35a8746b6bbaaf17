#pragma once
// The ranking of the appointment setters over a period: appointments of the period per setter,
// split by result class (open, kept, cancelled, cancelled internally), and its CSV form with
// the totals and the period.

#include "core/Datum.h"

#include <string>
#include <utility>

class CTable;
class CTerminleger;

// The period a user sees first: the 20th of the previous month to the 20th of this one.
std::pair<CDatum, CDatum> defaultStatisticsPeriod(const CDatum& today);

// The list query for the period, formatted once; the list's own formatting pass is still to
// come (it holds no percent sign).
std::string statisticsQuery(CTerminleger& terminleger, const CDatum& von, const CDatum& bis);

// Fills the export table from the rows of the query: one row per setter, then the totals row
// ("Gesamt"), a blank row and the period row.
void fillStatisticsTable(CTable& table, CTerminleger& terminleger, const std::string& query,
                         const CDatum& von, const CDatum& bis);
