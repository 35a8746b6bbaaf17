#pragma once
// CImmobilienSeparaterSparplanDlg: the buyer's separate savings plan of a property (one-off
// deposit, monthly deposits, assumed yearly return), edited on the caller's copy of the record.
// OK writes only what was changed; Cancel takes the record's writes back.

#include "immoass/property/Immobilie.h"
#include "platform/afx/Dialog.h"
#include "family/kvdata/windows/FieldControls.h"

class CImmobilienSeparaterSparplanDlg : public CDialog
{
  public:
    explicit CImmobilienSeparaterSparplanDlg(CWnd* parent = nullptr);

    CImmobilie m_Immobilie;

  protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    void OnOK() override;
    void OnCancel() override;

    CEditMoney m_editEinmalig;
    CEditMoney m_editMonatlich;
    CEditMoney m_editZinssatz;
};
