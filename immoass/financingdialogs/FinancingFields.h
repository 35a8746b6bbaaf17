#pragma once
// The field rules of the financing calculator's panels: money and percentages as money text,
// whole numbers as "%d" with 0 shown empty, dates as "dd.mm.yyyy". Text that is no number
// reads as 0; nothing is range-checked.

#include "controls/XEdit.h"
#include "core/Datum.h"
#include "core/Money.h"

#include <map>
#include <memory>
#include <string>

namespace financing
{
// Colours of the panels: white ground, grey labels, the edits' border.
constexpr COLORREF kWeiss = RGB(255, 255, 255);
constexpr COLORREF kGrau = RGB(120, 120, 120);
constexpr COLORREF kRahmen = 0xb4c0c2;

CMoney moneyFrom(const std::string& text);
// Base-10 reading that drops '.', so "1.000" is 1000 and an empty field 0.
int zahlFrom(const std::string& text);
std::string datumText(const CDatum& datum);
CDatum datumFrom(const std::string& text);

} // namespace financing
