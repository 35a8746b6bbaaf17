/*
 * Copies the typed account into m_strKonto before the base class closes the dialog, so the caller
 * can read it after DoModal.
 */
#include "fibu/FibuUmbuchenDlg.h"

#include "fibu/BankImportRes.h"

CFibuUmbuchenDlg::CFibuUmbuchenDlg(CWnd* parent) : CDialog(IDD_FIBU_UMBUCHEN, parent) {}

CFibuUmbuchenDlg::~CFibuUmbuchenDlg() = default;

void CFibuUmbuchenDlg::DoDataExchange(CDataExchange* dx)
{
    CDialog::DoDataExchange(dx);
    DDX_Control(dx, IDC_FIBU_UMBUCHEN_KONTO, m_ctrlKonto);
}

void CFibuUmbuchenDlg::OnOK()
{
    m_strKonto = m_ctrlKonto.Str();
    CDialog::OnOK();
}
