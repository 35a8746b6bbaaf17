#pragma once
// CWerbungskostenDlg: edits one income-related cost item of a property. The caller fills the
// record before showing it: only IDImmobilie for a new item, the selected item to edit one.

#include "immoass/property/Werbungskosten.h"
#include "platform/afx/Controls.h"
#include "platform/afx/Dialog.h"
#include "family/kvdata/windows/FieldControls.h"

class CWerbungskostenDlg : public CDialog
{
  public:
    explicit CWerbungskostenDlg(CWnd* parent = nullptr);

    CWerbungskosten m_Werbungskosten;

  protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    // Enter moves on through the fields; only on button 1 does it close, storing the item
    // when an edit has relabelled that button.
    void OnOK() override;
    // The item's values into the dialog's members.
    void werteAusPosten();

    CSpinButtonCtrl m_spinJahr;
    CEditStandard m_editJahr;
    CEditStandard m_editBezeichnung;
    CEditMoney m_editBetrag;
    CString m_strBezeichnung;
    CString m_strBetrag;
    int m_nJahr;
    // The item as it was read when the dialog opened, then as last stored or read again.
    CWerbungskosten m_Gelesen;
};
