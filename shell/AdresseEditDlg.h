#pragma once
// The address dialogs that the administration opens: the address editor ("Adressdaten
// bearbeiten"), the address search and the person picker ("Person wählen"). They hold only
// what the administration needs of them: an address with one contact person.

#include "lists/ListeAdresse.h"
#include "lists/ListePersonen.h"
#include "platform/afx/CommonControls.h"
#include "platform/afx/Dialog.h"
#include "platform/kvimmoass/Adresse.h"

// Edits one address and its contact person. Assign m_Adresse before the modal run to edit an
// existing address; after IDOK it holds the saved address with its ID and chosen person.
class CAdresseEditDlg : public CDialog
{
  public:
    explicit CAdresseEditDlg(CWnd* parent = nullptr);

    CAdresse m_Adresse;

  protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    void DoDataExchange(CDataExchange* dx) override;

    CString m_strFirma, m_strAnrede, m_strTitel, m_strVorname, m_strName, m_strStrasse, m_strPlz, m_strOrt,
        m_strVorwahl, m_strTelefon, m_strEmail, m_strBemerkung;

  private:
    bool Speichern();
};

// Picks one address, optionally narrowed by the beginning of its search term. Position
// m_Adresse (Seek) before the modal run to preselect an address; after IDOK it holds the
// chosen address, with no person chosen.
class CAdresseSuchen : public CDialog
{
  public:
    explicit CAdresseSuchen(CWnd* parent = nullptr);

    CAdresse m_Adresse;

  protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    void DoDataExchange(CDataExchange* dx) override;
    void OnChangeSuchbegriff();
    void OnDblclkListe(NMHDR* hdr, LRESULT* result);

    CListeAdresse m_Liste;

    DECLARE_MESSAGE_MAP()
};

// Lists the persons of an address (m_nIDAdr). Whenever a row's state changes, that row is
// loaded into the list's person; after IDOK (OK or a double click) it is the picked person,
// whose ID m_nIDPerson repeats.
class CPersonWaehlenDlg : public CDialog
{
  public:
    explicit CPersonWaehlenDlg(CWnd* parent = nullptr);

    int m_nIDAdr = 0;
    int m_nIDPerson = 0;
    CListePersonen m_Liste;

  protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    void DoDataExchange(CDataExchange* dx) override;
    void OnItemchangedListe(NMHDR* hdr, LRESULT* result);
    void OnDblclkListe(NMHDR* hdr, LRESULT* result);

    DECLARE_MESSAGE_MAP()
};
