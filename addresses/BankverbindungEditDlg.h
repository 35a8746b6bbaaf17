#pragma once
// "Bankverbindungen bearbeiten": the bank connections of one address. Every change of a field
// is written at once; "Abbrechen" takes back everything written since the dialog opened.

#include "controls/XEdit.h"
#include "addresses/ListeBankverbindung.h"
#include "platform/afx/Dialog.h"
#include "family/kvdata/windows/FieldControls.h"
#include "family/kvimmoass/records/Adresse.h"
#include "addresses/ComboKontoauswahl.h"
#include "family/kvimmoass/records/Bankverbindung.h"
#include "family/kvimmoass/windows/ShowAdresse.h"

class CBankverbindungEditDlg : public CDialog
{
  public:
    explicit CBankverbindungEditDlg(CWnd* parent = nullptr);
    ~CBankverbindungEditDlg() override;

    // The caller copies the address in before the modal run.
    CAdresse m_Adresse;
    CBankverbindung m_Bankverbindung;
    CBankverbindung m_Auszahlungskonto;

    CEdit m_ctrlFibukonto;
    CEditStandard m_ctrlMandatsreferenz;
    CXEdit m_ctrlEinzugserm;
    CEditStandard m_ctrlIBAN;
    CEditStandard m_ctrlBIC;
    CComboKontoauswahl m_ctrlKonto;
    CEditStandard m_ctrlKontonummer;
    CEditStandard m_ctrlKontoinhaber;
    CKvButton m_ctrlAuszahlungskonto;
    CEditStandard m_ctrlBankleitzahl;
    CEditStandard m_ctrlBank;
    CKvButton m_ctrlLoeschen;
    CKvButton m_ctrlHinzufuegen;
    CShowAdresse m_ctrlAdresse;
    CListeBankverbindung m_ctrlListe;

    CString m_strBank;
    CString m_strBankleitzahl;
    CString m_strKontoinhaber;
    CString m_strKontonummer;
    int m_bAuszahlungskonto = 0;
    CString m_strBIC;
    CString m_strIBAN;
    CString m_strMandatsreferenz;
    CString m_strFibukonto;

  protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;

    void OnItemchangedListe(NMHDR* hdr, LRESULT* result);
    void OnChangeFeld();
    void OnKillfocusFeld();
    void OnKillfocusBankleitzahl();
    void OnKillfocusEinzugserm();
    void OnSelchangeKonto();
    void OnAuszahlungskonto();
    void OnHinzufuegen();
    void OnLoeschen();
    LRESULT OnIbanFokus(WPARAM, LPARAM);

    DECLARE_MESSAGE_MAP()

  private:
    void Speichern();
    // Whether the IBAN typed is empty or valid; else says why at the field.
    bool ibanAnnehmbar();
    void enableFelder(bool enable);
    // Reloads the list and marks the connection being edited again, without reloading the form.
    void reloadListe();

    // A text field was changed by the user since it got the focus.
    bool m_bFeldGeaendert = false;
    // The list is being reloaded: its selection changes are the program's, not the user's.
    bool m_bLadeListe = false;
};
