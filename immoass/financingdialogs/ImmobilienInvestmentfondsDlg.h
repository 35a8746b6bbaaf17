#pragma once
// CImmobilienInvestmentfondsDlg: the savings account of a property, edited on the caller's copy
// of the record. The radio buttons of the result write the record at once; OK writes what was
// changed and fits the main loan to the equity of the opening; Cancel takes every write back.

#include "core/Global.h"
#include "core/Money.h"
#include "core/UserVal.h"
#include "immoass/property/Immobilie.h"
#include "platform/afx/Dialog.h"
#include "family/kvdata/windows/FieldControls.h"

class CImmobilienInvestmentfondsDlg : public CDialog
{
  public:
    explicit CImmobilienInvestmentfondsDlg(CWnd* parent = nullptr);

    CImmobilie m_Immobilie;

  protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    void OnOK() override;
    void OnCancel() override;

    void OnUeberschuesse();
    void OnUnterdeckung();
    void OnGesondert();
    void OnEnde();
    void OnUmbenennen();
    void OnSpin(NMHDR* hdr, LRESULT* result);

    DECLARE_MESSAGE_MAP()

  private:
    void anzeigen();
    void speichern();
    void umbenennen();
    void freigeben();

    CUserVal m_UserVal;
    CMoney m_Eigenkapital;
    int m_nKaufjahr = 0;

    CEditMoney m_editEinmalig;
    CEditMoney m_editMonatlich;
    CEditMoney m_editZinssatz;
    CEditMoney m_editAufschlag;
    CEditStandard m_editBezeichnung;
    CEditStandard m_editEndjahr;
    CEditStandard m_editAbMonat;
    CEditStandard m_editAbJahr;
    CSpinButtonCtrl m_spinEndjahr;
    CSpinButtonCtrl m_spinAbMonat;
    CSpinButtonCtrl m_spinAbJahr;

    CString m_strBezeichnung;
    int m_nUeberschuesse = 0;
    int m_nAbzglEK = 0;
    int m_nUnterdeckung = 0;
    int m_nAutomatik = 0;
    int m_nGesondert = 0;
    int m_nEnde = -1;
    int m_nVerwendung = -1;
};
