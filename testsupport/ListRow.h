#pragma once
// Choosing a row of a list through the screen.

#include <wx/gdicmn.h>

#include <string>

class wxListCtrl;

namespace kvtest
{
// Clicks a row of the list through the screen, as a user does (near its left edge, where the
// first column's text stands), twice for a double click; fails the test when the row cannot be
// reached.
void clickListRow(wxListCtrl* list, int row, bool doubleClick = false);
// Where that click goes: the row's spot near its left edge, from the list's visible centre;
// false when the row or the list is not on the screen.
bool listRowOffset(wxListCtrl* list, int row, wxPoint& offset);
// The column titles of the list that their column is too narrow to show whole, in the list's
// font with the header's margins; empty when every title fits.
std::string cutColumnTitles(wxListCtrl* list);
} // namespace kvtest
