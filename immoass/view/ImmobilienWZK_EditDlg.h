#pragma once
// CImmobilienWZK_EditDlg: the company settings of the pension product that a property offer
// can be combined with (a unit-linked life insurance paid monthly, the pension paid out from
// a month and year for a number of years, a provision package up to an age, a rent-loss
// insurance and the assumed growth). It edits settings only, no record. Only a user with
// maximum rights may change company settings; anybody else sees them read-only.

#include "core/Global.h"
#include "core/UserVal.h"
#include "immoass/property/Immobilie.h"
#include "platform/afx/Controls.h"
#include "platform/afx/Dialog.h"
#include "family/kvdata/windows/FieldControls.h"

class CImmobilienWZK_EditDlg : public CDialog
{
  public:
    explicit CImmobilienWZK_EditDlg(CWnd* parent = nullptr);

  protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    void OnOK() override;
    void OnDeltaposMonat(NMHDR* hdr, LRESULT* result);
    void OnDeltaposJahr(NMHDR* hdr, LRESULT* result);
    void OnDeltaposDauer(NMHDR* hdr, LRESULT* result);
    void OnGeaendert();

    CUserVal m_UserVal;
    CGlobal m_Global;
    // Never loaded: its purchase date gives the defaults of the pension's start.
    CImmobilie m_Immobilie;

    CEditMoney m_editFLVBeitrag;
    CEditStandard m_editMonat;
    CEditStandard m_editJahr;
    CEditMoney m_editWertzuwachs;
    CEditStandard m_editDauer;
    CSpinButtonCtrl m_spinMonat;
    CSpinButtonCtrl m_spinJahr;
    CSpinButtonCtrl m_spinDauer;

    CString m_strFLVBeitrag;
    CString m_strMonat;
    CString m_strJahr;
    CString m_strWertzuwachs;
    CString m_strDauer;
    int m_nVorsorgepaket = 0;
    int m_nVersicherungsbedingungen = 0;
    int m_nLebensjahr = -1;
    int m_nMietausfall = -1;

    DECLARE_MESSAGE_MAP()

  private:
    // One arrow step on a number field: up or down by one, shown empty for 0. The month
    // never goes below 0, as no month lies before the first.
    void step(CSpinButtonCtrl& spin, CString& feld, bool nichtNegativ);
    void loadSettings();
    void storeSettings();
    bool m_bNurLesen = false;
};
