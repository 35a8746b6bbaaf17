/*
 * Passes one text through a dialog: the data exchange fills the field from m_strText on opening
 * and copies it back on OK, while Escape leaves the member as it was.
 */
#include "immoass/financingdialogs/TextEditDlgStd.h"

#include "immoass/financingdialogs/FinancingRes.h"

// The plain text dialog

CTextEditDlgStd::CTextEditDlgStd(CWnd* parent) : CDialog(IDD_TEXTEDIT_STD, parent) {}

void CTextEditDlgStd::DoDataExchange(CDataExchange* dx)
{
    CDialog::DoDataExchange(dx);
    DDX_Text(dx, IDC_TES_TEXT, m_strText);
}

BOOL CTextEditDlgStd::OnInitDialog()
{
    CDialog::OnInitDialog();
    SetWindowText(m_strCaption);
    return TRUE;
}

// The hint text
