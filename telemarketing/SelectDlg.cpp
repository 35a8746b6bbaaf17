/*
 * Keeps the entries in m_Entries until the dialog opens, copies them into the list box and follows
 * the selection by key. AddEntry and SetSelection therefore have to be called before the dialog
 * runs.
 */
#include "telemarketing/SelectDlg.h"
#include "telemarketing/SelectDlgRes.h"

BEGIN_MESSAGE_MAP(CSelectDlg, CDialog)
ON_LBN_SELCHANGE(IDC_SELECT_LISTE, OnSelChange)
ON_LBN_DBLCLK(IDC_SELECT_LISTE, OnDblClk)
END_MESSAGE_MAP()

CSelectDlg::CSelectDlg(CWnd* parent) : CDialog(IDD_SELECT_DLG, parent) {}

void CSelectDlg::AddEntry(std::string key, std::string text)
{
    m_Entries.emplace_back(std::move(key), std::move(text));
}

void CSelectDlg::SetSelection(std::string key)
{
    m_strSelection = key.c_str();
}

void CSelectDlg::DoDataExchange(CDataExchange* dx)
{
    CDialog::DoDataExchange(dx);
    DDX_Control(dx, IDC_SELECT_LISTE, m_List);
}

BOOL CSelectDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    int selected = -1;
    for (const auto& [key, text] : m_Entries)
    {
        int line = m_List.AddString((text.empty() ? key : text).c_str());
        // When keys repeat, the last one wins.
        if (CString(key.c_str()) == m_strSelection)
            selected = line;
    }
    if (selected >= 0)
        m_List.SetCurSel(selected);
    SetWindowText(m_strTitle);
    return TRUE;
}

// The line number serves as index into m_Entries, so the list box must keep the order in which the
// entries were added. With no line selected the preset key stays.
void CSelectDlg::OnSelChange()
{
    int line = m_List.GetCurSel();
    if (line >= 0 && size_t(line) < m_Entries.size())
        m_strSelection = m_Entries[size_t(line)].first.c_str();
}

void CSelectDlg::OnDblClk()
{
    OnSelChange();
    OnOK();
}
