#pragma once
// CSammellastschriftWaehlenDlg: when several statement lines could belong to a collective
// order, the user picks one. The order's text above, the candidate lines below; selecting a
// row loads that line into the caller's line object.

#include "controls/XEdit.h"
#include "fibu/Bankkonto.h"
#include "fibu/ListeBankkonto.h"
#include "platform/afx/Dialog.h"

#include <string>

class CSammellastschriftWaehlenDlg : public CDialog
{
  public:
    CSammellastschriftWaehlenDlg(CBankkonto* bankkonto, std::string sql, std::string text,
                                 CWnd* parent = nullptr);
    ~CSammellastschriftWaehlenDlg() override;

    CBankkonto* m_pBankkonto;
    std::string m_strSql;
    std::string m_strText;
    CXEdit m_ctrlText;
    CListeBankkonto m_Liste;

  protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
};
