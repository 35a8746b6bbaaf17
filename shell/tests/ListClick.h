#pragma once
// A double click on a row of a dialog's list, as the toolkit reports it.
#include "platform/afx/Dialog.h"

#include <wx/listctrl.h>

inline void doubleClickRow(CDialog& dialog, int listId, int item)
{
    wxWindow* w = dialog.GetDlgItem(listId)->GetWx();
    wxListEvent e(wxEVT_LIST_ITEM_ACTIVATED, w->GetId());
    e.SetEventObject(w);
    e.m_itemIndex = item;
    w->GetEventHandler()->ProcessEvent(e);
}
