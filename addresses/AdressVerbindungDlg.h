#pragma once
// "Adressen verbinden": relates the address the dialog was opened for to another one, with a
// word for each side. Each side is a directed row; rows that exist already are never changed.

#include "addresses/ComboAdressVerbindung.h"
#include "platform/afx/Dialog.h"
#include "family/kvdata/records/AdressVerbindung.h"
#include "family/kvdata/windows/FieldControls.h"
#include "family/kvimmoass/records/Adresse.h"
#include "family/kvimmoass/windows/ShowAdresse.h"

class CAdressVerbindungDlg : public CDialog
{
  public:
    explicit CAdressVerbindungDlg(CWnd* parent = nullptr);
    ~CAdressVerbindungDlg() override;

    CAdresse m_Adresse;
    CAdresse m_AdresseVerbindung;
    CAdressVerbindung m_AdressVerbindung;
    CAdressVerbindungText m_AdressVerbindungText;
    // Set by the caller before the modal run.
    int m_nIDAdr = 0;

    CKvButton m_ctrlSuchen;
    CKvButton m_ctrlHinzufuegen;
    CKvButton m_ctrlLoeschen;
    CComboAdressVerbindung m_ctrlTextRechts;
    CComboAdressVerbindung m_ctrlTextLinks;
    CShowAdresse m_ctrlAdresseRechts;
    CShowAdresse m_ctrlAdresseLinks;
    // What the own address is for the other one (left) and the other one for it (right).
    CString m_strTextLinks;
    CString m_strTextRechts;

  protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    void OnOK() override;

    void OnSuchen();
    void OnHinzufuegen();
    void OnLoeschen();

    DECLARE_MESSAGE_MAP()

  private:
    // Shows the other address and the words of the rows that relate it already.
    void showVerbindung();
    void setRelationExists(bool exists);
    // Whether the row from -> to exists; it is then loaded into m_AdressVerbindung.
    bool related(int from, int to);
    // false when a relation word is missing; the user was told.
    bool save();
};
