#pragma once
// The element-rights editor: a user with the highest rights sets the level a control needs
// (title, the control's id and its dialog's id).

#include "platform/afxbase/String.h"

class CWnd;

class CKvButtonRights
{
  public:
    CKvButtonRights() = default;
    CKvButtonRights(const CString& title, UINT idElement, UINT idDialog)
        : m_strTitle(title), m_nIDElement(idElement), m_nIDDialog(idDialog)
    {
    }

    void Set(const CString& title, UINT idElement, UINT idDialog)
    {
        m_strTitle = title;
        m_nIDElement = idElement;
        m_nIDDialog = idDialog;
    }
    // Runs the editor modally over the parent; IDOK when a level was stored. Users without
    // the highest rights get nothing (IDCANCEL).
    int Show(HWND parent);
    int Show(CWnd* parent);

    CString m_strTitle;
    uint32_t m_nIDElement = 0;
    uint32_t m_nIDDialog = 0;
};
