#include "telemarketing/TelefonmarketingTerminergebnisDlg.h"

#include "platform/afxbase/MessageBox.h"
#include "telemarketing/TLRes.h"

#include <cstdlib>

CTelefonmarketingTerminergebnisDlg::CTelefonmarketingTerminergebnisDlg(CWnd* parent)
    : CBkDialog(IDD_TERMINERGEBNIS_EDIT, parent)
{
}

void CTelefonmarketingTerminergebnisDlg::DoDataExchange(CDataExchange* dx)
{
    CBkDialog::DoDataExchange(dx);
    DDX_Control(dx, IDC_TE_ERGEBNIS, m_editErgebnis);
}

BOOL CTelefonmarketingTerminergebnisDlg::OnInitDialog()
{
    CBkDialog::OnInitDialog();
    // Digits only: the code is a whole number.
    m_editErgebnis.SetType(CVal::T_ULONG);
    if (!m_PK.GetByPerson(m_Termin.IDPerson))
        m_PK.Blank();
    m_nErgebnis = m_Termin.TerminErgebnis;
    m_editErgebnis.SetText(std::to_string(m_nErgebnis));
    CheckDlgButton(IDC_TE_GEKAUFT, m_PK.gekauft ? 1 : 0);
    return TRUE;
}

void CTelefonmarketingTerminergebnisDlg::OnOK()
{
    const std::string text = m_editErgebnis.GetWindowText().str();
    char* end = nullptr;
    const long code = std::strtol(text.c_str(), &end, 10);
    if (text.empty() || *end || code < 0 || code > 8)
    {
        AfxMessageBox("Bitte geben Sie eine ganze Zahl zwischen 0 und 8 ein.", MB_ICONEXCLAMATION);
        m_editErgebnis.SetFocus();
        return;
    }
    m_nErgebnis = int(code);
    m_Termin.TerminErgebnis = m_nErgebnis;
    // Only the result, over the appointment as the dialog read it. A result another desk stored
    // meanwhile, or an appointment it deleted, is told and nothing is written: the dialog stays
    // open and shows the result as it now is.
    if (!m_Termin.SaveChanged())
    {
        if (m_Termin.OthersChangedRow())
        {
            m_nErgebnis = m_Termin.TerminErgebnis;
            m_editErgebnis.SetText(std::to_string(m_nErgebnis));
        }
        return;
    }
    m_PK.gekauft = IsDlgButtonChecked(IDC_TE_GEKAUFT) ? 1 : 0;
    if (m_PK.ID)
        m_PK.UpdateKeepingPool();
    CBkDialog::OnOK();
}
