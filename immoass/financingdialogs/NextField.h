#pragma once
// Enter in the assistant's edit dialogs moves to the next field. The arrow buttons beside a
// number field are no stop of the tab order there: they are worked with the mouse.

#include "platform/afx/Dialog.h"

#include <wx/spinbutt.h>

inline void MoveToNextField(CDialog& dialog)
{
    wxWindow* ersterPfeil = nullptr;
    for (;;)
    {
        dialog.NextDlgCtrl();
        CWnd* fokus = CWnd::GetFocus();
        wxWindow* w = fokus ? fokus->GetWx() : nullptr;
        if (!dynamic_cast<wxSpinButton*>(w) || w == ersterPfeil)
            return;
        if (!ersterPfeil)
            ersterPfeil = w;
    }
}

// Enter ends a dialog only on its OK button; in a field it moves on. True when it ends.
inline bool EnterOnOkButton(CDialog& dialog)
{
    CWnd* fokus = CWnd::GetFocus();
    CWnd* ok = dialog.GetDlgItem(IDOK);
    if (fokus && ok && fokus->GetWx() == ok->GetWx())
        return true;
    MoveToNextField(dialog);
    return false;
}
