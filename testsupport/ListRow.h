#pragma once
// Choosing a row of a list through the screen.

class wxListCtrl;

namespace kvtest
{
// Clicks a row of the list through the screen, as a user does (near its left edge, where the
// first column's text stands), twice for a double click; fails the test when the row cannot be
// reached.
void clickListRow(wxListCtrl* list, int row, bool doubleClick = false);
} // namespace kvtest
