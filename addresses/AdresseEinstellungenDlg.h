#pragma once
// CAdresseEinstellungenDlg: the page "Adressverwaltung" of the settings sheet. Every control
// writes its value at once: when clicked, or when the field is left.

#include "family/kvdata/windows/FieldControls.h"
#include "shell/SettingsPage.h"

class CAdresseEinstellungenDlg : public CSettingsPage
{
  public:
    CAdresseEinstellungenDlg();

    CKvButton m_btnAutomatisch;
    CKvButton m_btnKontaktereignis;
    CKvButton m_btnTelefax;
    CKvButton m_btnAktienclub;
    CKvButton m_btnNurEigene;
    int m_bAutomatisch = 0;
    int m_nBeginn = 0;
    CString m_strWerk;
    CString m_strBezirk;
    int m_bKontaktereignisPflicht = 0;
    int m_bTelefaxAutomatisch = 1;
    int m_bAktienclub = 0;
    int m_bNurEigeneSichtbar = 0;

  protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;

    void OnAutomatisch();
    void OnKillfocusBeginn();
    void OnKillfocusWerk();
    void OnKillfocusBezirk();
    void OnKontaktereignis();
    void OnTelefax();
    void OnAktienclub();
    void OnNurEigene();

    DECLARE_MESSAGE_MAP()

  private:
    void enableNumbering();
};
