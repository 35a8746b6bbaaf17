#pragma once
// Splits the equity of a property offer into the liquid part and two named parts (columns of
// the property), writing each change at once.

#include "core/Global.h"
#include "platform/afx/Dialog.h"
#include "family/kvdata/windows/FieldControls.h"

class CImmobilie;

class CImmobilienEigenkapitalAufteilenDlg : public CDialog
{
  public:
    explicit CImmobilienEigenkapitalAufteilenDlg(CWnd* parent = nullptr);

    CImmobilie* m_pImmobilie = nullptr;
    CGlobal m_Global{0};
    CEditStandard m_editText2, m_editText3;
    CEditMoney m_editBetrag2, m_editBetrag3;

  protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    void OnOK() override;
    void OnKillfocusBetrag();
    void OnKillfocusText2();
    void OnKillfocusText3();

    DECLARE_MESSAGE_MAP()

  private:
    void show();
    void store();
    // A part's name becomes the company's default for empty names; only for a user with the
    // maximum rights.
    void setDefault(const char* key, const CEditStandard& edit);
};
