#pragma once
// "Adressdaten bearbeiten": an address and one of its persons, created or edited together.
// The dialog writes through: leaving a name, address or telephone field stores the address or
// the person at once, with undo records. OK keeps what was written, Cancel undoes all of it,
// including the address inserted when the dialog opened on a new one.
//
// Callers copy a loaded address into m_Adresse (or leave it empty for a new one), run the dialog
// and on IDOK copy m_Adresse back; it holds the ID and, through getIDPerson, the chosen person.

#include "addresses/AddressEntryRules.h"
#include "addresses/AdresseBereitsVorhandenDlg.h"
#include "addresses/CallAssignments.h"
#include "core/Global.h"
#include "core/UserVal.h"
#include "lists/ListePersonen.h"
#include "platform/afx/Dialog.h"
#include "family/kvdata/windows/FieldControls.h"
#include "family/kvdata/windows/Ort.h"
#include "family/kvdata/windows/Plz.h"
#include "family/kvdata/records/Vermittler.h"
#include "family/kvdata/windows/Vorgang.h"
#include "family/kvimmoass/records/Adresse.h"
#include "family/kvimmoass/records/PAZ.h"
#include "family/kvimmoass/records/Person.h"

#include <array>

class CAdresseEditDlg : public CDialog
{
  public:
    explicit CAdresseEditDlg(CWnd* parent = nullptr);
    ~CAdresseEditDlg() override;

    CAdresse m_Adresse;

    void SaveAdresse();
    void SavePerson();
    void ShowPerson();
    void LoadMobilVorwahlen();

  protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;

    void OnKillfocusVorname();
    void OnKillfocusName();
    void OnKillfocusFirmenname();
    void OnKillfocusPlz();
    void OnKillfocusOrtOderStrasse();
    void OnKillfocusTelefonVorwahl();
    void OnKillfocusTelefon();
    void OnKillfocusDurchwahl();
    LRESULT OnDurchwahlVerlassen(WPARAM, LPARAM);
    void OnKillfocusAnsprache();
    void OnKillfocusKundennummer();
    void OnSetfocusKundennummer();
    void OnPersonFeld();
    void OnSelchangeFamilienanrede();
    void OnPersonHinzufuegen();
    void OnPersonLoeschen();
    void OnItemchangedPersonen(NMHDR* hdr, LRESULT* result);

    CString text(int id);
    void show(int id, const std::string& value);
    void showAdresse();
    void duplicateCheck();
    void reloadPersonen();
    // Whether the address is still there to add a person to; else the user is told.
    bool adresseVorhanden();
    bool closing() const { return m_bClosing || !GetSafeHwnd(); }

    CPerson m_Person;
    // The address and the person as last read or written: a store writes only what differs,
    // so that it keeps what another desk changed in the other fields meanwhile.
    CAdresse m_AdresseGelesen;
    CPerson m_PersonGelesen;
    CPerson m_Partner;
    CPAZ m_PAZ;
    CPlz m_Plz;
    COrt m_Ort;
    CVorgangStandard m_VorgangStandard;
    CVermittler m_Vermittler;
    CGlobal m_Global{0};
    CUserVal m_UserVal;
    CListePersonen m_ListePersonen;
    CAdresseBereitsVorhandenDlg m_Vorhanden;
    addressentry::CallAssignments m_Anrufe;

    static const std::array<int, 32> kEdits;
    std::array<CEditStandard, 32> m_Edits;
    CEditDatum m_Geburtsdatum;
    CComboBoxBasis m_FirmenAnrede, m_Anrede, m_Titel, m_MobilVorwahl, m_Familienstand, m_Kontaktereignis,
        m_ComboVermittler;
    CKvButton m_Postanschrift, m_Wichtig, m_PersonHinzufuegen, m_PersonLoeschen;

    bool m_bNeu = false;
    // The letter salutation typed for the person in this run; derived from Anrede and Name
    // until then.
    bool m_bAnspracheGetippt = false;
    bool m_bClosing = false;
    bool m_bLoadingList = false;

    DECLARE_MESSAGE_MAP()
};

// Runs the editor on the address (a new one when it has no ID); true after OK, when the address
// holds the stored one.
bool EditAdresse(CAdresse& adresse);
