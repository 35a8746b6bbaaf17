#pragma once
// Enabling and showing a control of a dialog or form by its id; a missing control is left alone.

#include "platform/afx/Wnd.h"

namespace trade
{
inline void EnableItem(CWnd& parent, int id, bool on)
{
    if (CWnd* w = parent.GetDlgItem(id))
        w->EnableWindow(on);
}

inline void ShowItem(CWnd& parent, int id, bool on)
{
    if (CWnd* w = parent.GetDlgItem(id))
        w->ShowWindow(on ? SW_SHOW : SW_HIDE);
}
} // namespace trade
