/*
 * Sends the row's ID synchronously, so the dialog's handler has finished before true lets the
 * deletion go on.
 */
#include "telemarketing/PkPoolListe.h"

#include "telemarketing/AdminRes.h"

bool CPkPoolListe::WhenDeleteObject(UINT id)
{
    if (CWnd* parent = GetParent())
        parent->SendMessage(WM_TMA_PK_LOESCHEN, WPARAM(GetDlgCtrlID()), LPARAM(id));
    return true;
}
