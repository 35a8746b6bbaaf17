#include "shell/TableBrowserDlg.h"

#include "shell/ToolsRes.h"

CTableBrowserDlg::CTableBrowserDlg(CWnd* parent) : CDialog(IDD_TABLEBROWSER, parent) {}

CTableBrowserDlg::~CTableBrowserDlg() = default;

void CTableBrowserDlg::DoDataExchange(CDataExchange* dx)
{
    CDialog::DoDataExchange(dx);
    DDX_Control(dx, IDC_TABLEBROWSER_LISTE, m_List);
}

BOOL CTableBrowserDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    m_List.SetFont("Arial", 8, 400);
    m_List.OddRowColor = RGB(222, 222, 222);
    m_List.LoadData(&m_Table);
    return TRUE;
}

void CTableBrowserDlg::OnOK()
{
    // What the user sees selected is what is taken, however it was selected.
    m_List.MarkSelection();
    CDialog::OnOK();
}
