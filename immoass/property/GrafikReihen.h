#pragma once
// The six charts of a proposal as year series of the prepared property, in the order of its
// chart settings: profit on sale, interest and repayment, tax without and with the property,
// rents against running costs, total expense against value, residual debt against value.
// The PDF page and the HTML report draw the same series.

#include "platform/chart/YearChart.h"

class CImmobilie;

constexpr int kGrafikAnzahl = 6;

// Chart `nummer` (0 to 5) over the years TabellenVon..TabellenBis; no years when that range
// is empty.
YearChart GrafikReihen(CImmobilie& immobilie, int nummer);
