/*
 * Runs a notice dialog whose text and check box travel between members and controls through
 * DoDataExchange. The caller sets m_strHinweis before the dialog opens.
 */
#include "controls/HinweisDlg.h"
#include "controls/resource.h"

BEGIN_MESSAGE_MAP(CHinweisDlg, CDialog)
ON_EN_SETFOCUS(IDC_HINWEIS_TEXT, OnSetfocusHinweis)
ON_BN_CLICKED(IDC_HINWEIS_NICHTMEHR, OnNichtMehr)
END_MESSAGE_MAP()

CHinweisDlg::CHinweisDlg(CWnd* parent) : CDialog(IDD_HINWEIS, parent) {}

void CHinweisDlg::DoDataExchange(CDataExchange* dx)
{
    CDialog::DoDataExchange(dx);
    DDX_Control(dx, IDC_HINWEIS_NICHTMEHR, m_btnNichtMehr);
    DDX_Check(dx, IDC_HINWEIS_NICHTMEHR, m_bNichtMehrAnzeigen);
    DDX_Text(dx, IDC_HINWEIS_TEXT, m_strHinweis);
}

BOOL CHinweisDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    UpdateData(FALSE);
    return TRUE;
}

// The notice is not for editing: the focus goes on to OK.
void CHinweisDlg::OnSetfocusHinweis()
{
    if (CWnd* ok = GetDlgItem(IDOK))
        ok->SetFocus();
}

// Fetches the box at each click, so m_bNichtMehrAnzeigen follows it however the dialog is closed
// later.
void CHinweisDlg::OnNichtMehr()
{
    UpdateData(TRUE);
}
