/*
 * Shows the text of a collective order and fills the candidate list from the SQL statement the
 * caller passes in. The bank account object stays the caller's and is held by plain pointer, so it
 * must outlive the dialog.
 */
#include "fibu/SammellastschriftWaehlenDlg.h"

#include "fibu/BankImportRes.h"

#include <utility>

CSammellastschriftWaehlenDlg::CSammellastschriftWaehlenDlg(CBankkonto* bankkonto, std::string sql,
                                                           std::string text, CWnd* parent)
    : CDialog(IDD_SAMMELLASTSCHRIFT_WAEHLEN, parent), m_pBankkonto(bankkonto), m_strSql(std::move(sql)),
      m_strText(std::move(text))
{
}

CSammellastschriftWaehlenDlg::~CSammellastschriftWaehlenDlg() = default;

void CSammellastschriftWaehlenDlg::DoDataExchange(CDataExchange* dx)
{
    CDialog::DoDataExchange(dx);
    DDX_Control(dx, IDC_SAMMELLASTSCHRIFT_TEXT, m_ctrlText);
    DDX_Control(dx, IDC_SAMMELLASTSCHRIFT_LISTE, m_Liste);
}

BOOL CSammellastschriftWaehlenDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    m_ctrlText.SetText(m_strText);
    // Without a bank account object the dialog still opens, with the text but no rows.
    if (m_pBankkonto)
    {
        m_Liste.Init(*m_pBankkonto);
        m_Liste.Reload(m_strSql);
    }
    return TRUE;
}
