#pragma once
// CEinkommensteuertabelleDlg: year, income range and step of the income-tax table, remembered
// per user; OK writes and opens the table, "Abbrechen" stores nothing.

#include "core/Global.h"
#include "core/UserVal.h"
#include "platform/afx/Controls.h"
#include "platform/afx/Dialog.h"
#include "family/kvdata/windows/FieldControls.h"

class CEinkommensteuertabelleDlg : public CDialog
{
  public:
    explicit CEinkommensteuertabelleDlg(CWnd* parent = nullptr);

    // The table's year of each entry of the year choice, in the choice's order.
    static int JahrDerAuswahl(int position);

  protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    void OnOK() override;

  public:
    CEditMoney m_editUnteres;
    CEditMoney m_editSchritt;
    CComboBox m_comboJahr;
    CEditMoney m_editOberes;
    CString m_strOberes;
    CString m_strSchritt;
    CString m_strUnteres;
    CUserVal m_UserVal;
};
