/*
 * Edits the title and body of one text record. Leaving either field copies both into m_Texte and
 * saves them, so the row exists before OK is pressed. OK therefore just drops the undo list, while
 * Cancel uses it to take the writes back.
 */
#include "immoass/financingdialogs/TexteEditDlg.h"

#include "immoass/financingdialogs/FinancingRes.h"

BEGIN_MESSAGE_MAP(CTexteEditDlg, CDialog)
ON_EN_KILLFOCUS(IDC_TXE_TITEL, OnKillfocusFeld)
ON_EN_KILLFOCUS(IDC_TXE_TEXT, OnKillfocusFeld)
END_MESSAGE_MAP()

CTexteEditDlg::CTexteEditDlg(CWnd* parent) : CDialog(IDD_TEXTE_EDIT, parent) {}

void CTexteEditDlg::DoDataExchange(CDataExchange* dx)
{
    CDialog::DoDataExchange(dx);
    DDX_Control(dx, IDC_TXE_TITEL, m_editTitel);
    DDX_Control(dx, IDC_TXE_TEXT, m_editText);
}

BOOL CTexteEditDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    m_editText.SetMultiLine(true);
    LimitToColumn(&m_editTitel, m_Texte, "Titel");
    m_editTitel.SetText(CString(m_Texte.Titel.c_str()));
    m_editText.SetText(CString(m_Texte.Text.c_str()));
    return TRUE;
}

void CTexteEditDlg::OnKillfocusFeld()
{
    m_Texte.Titel = m_editTitel.GetWindowText().str();
    m_Texte.Text = m_editText.GetWindowText().str();
    m_Texte.SaveChanged();
    // If another desk changed the row, the fields are filled again from the record so that they
    // show what it now holds.
    if (m_Texte.OthersChangedRow())
    {
        m_editTitel.SetText(CString(m_Texte.Titel.c_str()));
        m_editText.SetText(CString(m_Texte.Text.c_str()));
    }
}

void CTexteEditDlg::OnOK()
{
    CWnd* fokus = GetFocus();
    CWnd* ok = GetDlgItem(IDOK);
    // Enter outside the OK button moves to the next field instead of closing.
    if (!fokus || !ok || fokus->GetWx() != ok->GetWx())
    {
        NextDlgCtrl();
        return;
    }
    m_Texte.ClearUndoList();
    EndDialog(IDOK);
}

void CTexteEditDlg::OnCancel()
{
    m_Texte.UndoChanges();
    EndDialog(IDCANCEL);
}
