#pragma once
// CZinsberechnungDlg asks for the rate and the account of the interest calculation, kept
// company-wide.

#include "family/kvdata/windows/FieldControls.h"
#include "fibu/EditKonto.h"
#include "platform/afx/Dialog.h"

class CZinsberechnungDlg : public CDialog
{
  public:
    explicit CZinsberechnungDlg(CWnd* parent = nullptr);
    ~CZinsberechnungDlg() override;

    void WriteZinsberechnung();

    CEditMoney m_ctrlZinssatz;
    CEditKonto m_ctrlKonto;
    CString m_strZinssatz;
    CString m_strKonto;

  protected:
    void DoDataExchange(CDataExchange* dx) override;
    void OnOK() override;
};
