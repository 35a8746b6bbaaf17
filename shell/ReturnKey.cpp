/*
 * Decides by focus whether Return may close a dialog, and recognizes a button by its label.
 */
#include "shell/ReturnKey.h"

bool ReturnClosesAt(CDialog& dialog, int buttonId)
{
    // A button that does not exist counts as not focused.
    CWnd* button = dialog.GetDlgItem(buttonId);
    if (button && CWnd::GetFocus() == button)
        return true;
    dialog.NextDlgCtrl();
    return false;
}

bool ButtonOneReadsSpeichern(CDialog& dialog)
{
    CString text;
    dialog.GetDlgItemText(IDOK, text);
    return text == "S&peichern";
}
