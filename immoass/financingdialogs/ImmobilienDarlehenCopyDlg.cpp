/*
 * Asks a yes-or-no question and keeps the switch that decides whether it is asked at all. Callers
 * test FrageStellen() before they open the dialog.
 */
#include "immoass/financingdialogs/ImmobilienDarlehenCopyDlg.h"

#include "core/Global.h"
#include "immoass/financingdialogs/FinancingRes.h"
#include "platform/afx/Controls.h"
#include "family/kvdata/windows/KvApp.h"

BEGIN_MESSAGE_MAP(CImmobilienDarlehenCopyDlg, CDialog)
ON_BN_CLICKED(IDC_DC_NICHT_FRAGEN, OnNichtFragen)
END_MESSAGE_MAP()

CImmobilienDarlehenCopyDlg::CImmobilienDarlehenCopyDlg(CWnd* parent) : CDialog(IDD_DARLEHEN_COPY, parent) {}

bool CImmobilienDarlehenCopyDlg::FrageStellen()
{
    return CGlobal(0).GetZahl(kFragen, 1) != 0;
}

BOOL CImmobilienDarlehenCopyDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    CheckDlgButton(IDC_DC_NICHT_FRAGEN, FrageStellen() ? BST_UNCHECKED : BST_CHECKED);
    // The switch holds for the whole company.
    if (CWnd* box = GetDlgItem(IDC_DC_NICHT_FRAGEN))
        box->EnableWindow(CKvApp::CurrentUserHasMaxRights());
    return TRUE;
}

void CImmobilienDarlehenCopyDlg::OnNichtFragen()
{
    // The handler checks the right itself and doesn't rely on the box being disabled.
    if (!CKvApp::CurrentUserHasMaxRights())
        return;
    // The box is the inverse of the switch: ticked stores 0, cleared stores 1.
    CGlobal(0).Set(kFragen, IsDlgButtonChecked(IDC_DC_NICHT_FRAGEN) ? 0 : 1);
}
