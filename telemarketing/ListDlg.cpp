/*
 * Keeps a modeless list window alive between showings: the constructor creates it at once, every
 * way of closing merely hides it, and the destructor destroys it.
 */
#include "telemarketing/ListDlg.h"
#include "shell/resource.h"

BEGIN_MESSAGE_MAP(CListDlg, CBkDialog)
ON_STN_CLICKED(IDC_LISTDLG_SCHLIESSEN, OnSchliessen)
ON_WM_SIZE()
END_MESSAGE_MAP()

CListDlg::CListDlg(CWnd* parent) : CBkDialog(IDD_LISTDLG, parent)
{
    m_bSavePosition = 1;
    Create(IDD_LISTDLG, parent);
}

CListDlg::~CListDlg()
{
    DestroyWindow();
}

void CListDlg::DoDataExchange(CDataExchange* dx)
{
    CBkDialog::DoDataExchange(dx);
    DDX_Control(dx, IDC_LISTDLG_TITEL, m_Title);
    DDX_Control(dx, IDC_LISTDLG_LISTE, m_List);
}

BOOL CListDlg::OnInitDialog()
{
    return CBkDialog::OnInitDialog();
}

// The window is kept for the next showing.
void CListDlg::OnOK()
{
    ShowWindow(SW_HIDE);
}

void CListDlg::OnCancel()
{
    ShowWindow(SW_HIDE);
}

void CListDlg::OnSchliessen()
{
    ShowWindow(SW_HIDE);
}

// The first size is only remembered, as there is nothing to compare it with. After that the close
// control follows the right edge: from width 400 to 450 it moves 50.
void CListDlg::OnSize(UINT, int cx, int cy)
{
    if (m_sizeLast.cy != 0)
        MoveCtrl(IDC_LISTDLG_SCHLIESSEN, cx - m_sizeLast.cx, 0);
    m_sizeLast = CSize(cx, cy);
    if (m_List.GetWx())
    {
        m_List.MoveWindow(7, 50, cx - 7, cy - 50, TRUE);
        m_List.Invalidate();
    }
}
