/*
 * Makes saving a settings page depend on where the focus is. OnApply goes through OnOK, which
 * either saves or moves the focus on.
 */
#include "shell/SettingsPage.h"
#include "family/kvdata/windows/KvApp.h"

CSettingsPage::CSettingsPage(UINT templateId) : CPropertyPage(templateId), m_UserVal(CKvApp::GetCurrentUserID()) {}

bool CSettingsPage::SheetOkHasFocus() const
{
    return GetSheet() && GetSheet()->OkHasFocus();
}

void CSettingsPage::MoveFocusOn()
{
    CWnd* focus = CWnd::GetFocus();
    CWnd* parent = focus ? focus->GetParent() : nullptr;
    // Without a focused control, or one with a parent, nothing moves.
    if (CWnd* next = parent ? parent->GetNextDlgTabItem(focus) : nullptr)
        next->SetFocus();
}

void CSettingsPage::OnOK()
{
    if (!SheetOkHasFocus())
    {
        MoveFocusOn();
        return;
    }
    SaveOnOK();
    CPropertyPage::OnOK();
}

BOOL CSettingsPage::OnApply()
{
    OnOK();
    // FALSE tells the sheet that the page was not applied.
    return SheetOkHasFocus();
}

void CSettingsPage::OnCancel()
{
    m_Global.UndoChanges(false);
    CPropertyPage::OnCancel();
}
