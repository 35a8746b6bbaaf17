/*
 * Lets a user with the highest rights edit the level stored for one control of one dialog. Show
 * checks the user's rights before it creates the dialog. The dialog reads the level for the pair
 * of element and dialog id from CElementRights, and OK writes it back under the same pair. It
 * closes with IDOK only after the level was stored.
 */
#include "family/kvdata/windows/KvButtonRights.h"

#include "core/InsertFailure.h"
#include "platform/afx/Dialog.h"
#include "family/kvdata/windows/ElementRights.h"
#include "family/kvdata/windows/KvApp.h"
#include "family/kvdata/windows/KvButtonRightsRes.h"
#include "family/kvdata/windows/User.h"

namespace
{
class CKvButtonRightsDlg : public CDialog
{
  public:
    CKvButtonRightsDlg(CKvButtonRights& rights, CWnd* parent)
        : CDialog(IDD_KV_BUTTON_RIGHTS, parent), m_Rights(rights)
    {
    }

  protected:
    BOOL OnInitDialog() override
    {
        CDialog::OnInitDialog();
        SetDlgItemText(IDC_KV_RIGHTS_TITLE, m_Rights.m_strTitle);
        CElementRights table;
        m_nLevel = int(table.GetRights(m_Rights.m_nIDElement, m_Rights.m_nIDDialog, 1));
        UpdateData(FALSE);
        return TRUE;
    }
    void DoDataExchange(CDataExchange* dx) override
    {
        CDialog::DoDataExchange(dx);
        DDX_Text(dx, IDC_KV_RIGHTS_LEVEL, m_nLevel);
        // Checked only on the way from the control to m_nLevel, not when the dialog is filled.
        // PrepareCtrl comes before Fail so that the failure points at this field; UpdateData then
        // returns FALSE and OnOK leaves the dialog open.
        if (dx->m_bSaveAndValidate && (m_nLevel < 0 || m_nLevel > int(CUser::kMaxRightsLevel)))
        {
            AfxMessageBox("Bitte geben Sie eine Rechteebene von 0 bis 10 ein.", MB_ICONEXCLAMATION);
            dx->PrepareCtrl(IDC_KV_RIGHTS_LEVEL);
            dx->Fail();
        }
    }
    void OnOK() override
    {
        if (!UpdateData(TRUE))
            return;
        CElementRights table;
        CInsertFailureToldByCaller toldHere;
        if (!table.SetRights(m_Rights.m_nIDElement, m_Rights.m_nIDDialog, 1, UINT(m_nLevel)))
        {
            AfxMessageBox("Die Rechteebene konnte nicht gespeichert werden.", MB_ICONEXCLAMATION);
            return;
        }
        table.ClearUndoList();
        EndDialog(IDOK);
    }

  private:
    // A reference, not a copy: the object must outlive the dialog, which holds because Show runs
    // it modally.
    CKvButtonRights& m_Rights;
    int m_nLevel = 0;
};
} // namespace

int CKvButtonRights::Show(CWnd* parent)
{
    if (!CKvApp::CurrentUserHasMaxRights())
        return IDCANCEL;
    CKvButtonRightsDlg dlg(*this, parent);
    return int(dlg.DoModal());
}

int CKvButtonRights::Show(HWND parent)
{
    return Show(parent ? CWnd::FromHandle(parent) : nullptr);
}
