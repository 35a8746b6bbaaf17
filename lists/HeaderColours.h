#pragma once
// Column headers in a list's own colours, for lists that are not CMyList: the header is
// painted flat in the background colour with the titles in the text colour.

#include "platform/afxbase/WinTypes.h"

class CListe;
class wxListCtrl;
class wxWindow;

namespace kvlists
{
// The column-title bar of the toolkit's list; null when the list has none.
wxWindow* ListHeaderWindow(wxListCtrl* list);
// Sets the colours and repaints; the first call takes over the header's painting.
void SetHeaderColours(CListe& list, COLORREF back, COLORREF text);
} // namespace kvlists
