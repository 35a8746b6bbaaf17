#pragma once
// CEBWertePruefenDlg: the balances of the three carry-forward accounts of the opening
// postings and their sum; complete opening balances cancel out to zero.

#include "core/Money.h"
#include "shell/BkDialog.h"

class CEBWertePruefenDlg : public CBkDialog
{
  public:
    explicit CEBWertePruefenDlg(CWnd* parent = nullptr);
    ~CEBWertePruefenDlg() override;

    // The balance over all periods of the account a setting names; 0 when the setting is
    // empty or the account is not in the chart.
    static CMoney SaldoVon(const char* einstellung);

    CString m_strSachkonten, m_strDebitoren, m_strKreditoren, m_strSumme;

  protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
};
