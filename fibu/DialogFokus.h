#pragma once
// Whether the control of a dialog holds the keyboard focus: the booking dialogs let Enter and
// Escape act only on their buttons.

#include "platform/afx/Wnd.h"

inline bool FokusAuf(const CWnd& dialog, int id)
{
    CWnd* control = dialog.GetDlgItem(id);
    CWnd* focus = CWnd::GetFocus();
    return control && focus && focus->GetWx() == control->GetWx();
}
