#pragma once
// CFibuUmbuchenKtoDlg: moves every booking line of the current data set from one account
// number to another, on both sides and in the keyed six-character form. The postings keep the
// old account until they are rebuilt from the lines.

#include "shell/BkDialog.h"

// Whether an account number may be moved: 4 to 6 digits and nothing else.
bool UmbuchenKontoGueltig(const CString& konto);

class CFibuUmbuchenKtoDlg : public CBkDialog
{
  public:
    explicit CFibuUmbuchenKtoDlg(CWnd* parent = nullptr);
    ~CFibuUmbuchenKtoDlg() override;

    // Runs the moves from von to auf in one transaction; false when refused or failed.
    static bool Umbuchen(const CString& von, const CString& auf);

    CString m_strVon;
    CString m_strAuf;

  protected:
    void DoDataExchange(CDataExchange* dx) override;
    void OnOK() override;
};
