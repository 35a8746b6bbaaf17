#pragma once
// CFibuUmbuchenDlg: asks for the account the bookings of the selected statement lines move to.

#include "controls/XEdit.h"
#include "platform/afx/Dialog.h"

class CFibuUmbuchenDlg : public CDialog
{
  public:
    explicit CFibuUmbuchenDlg(CWnd* parent = nullptr);
    ~CFibuUmbuchenDlg() override;

    CXEdit m_ctrlKonto;
    // The typed account, read when the dialog closes.
    std::string m_strKonto;

  protected:
    void DoDataExchange(CDataExchange* dx) override;
    void OnOK() override;
};
