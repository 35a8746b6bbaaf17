#pragma once
// CUserEditDlg: the user administration ("Benutzerverwaltung"). Lists the users and edits the
// selected one; every change is written when a field is left and undone again by Cancel.
// Only users with the highest rights level change anything here; everybody else may only
// pick a user (OK, a double click or "Übernehmen...").

#include "controls/KVCtrlActiveText.h"
#include "lists/ListeUser.h"
#include "family/kvdata/windows/FieldControls.h"
#include "family/kvimmoass/records/Adresse.h"
#include "family/kvimmoass/windows/ShowAdresse.h"
#include "shell/AddressLink.h"
#include "shell/BkDialog.h"

class CUserEditDlg : public CBkDialog
{
  public:
    explicit CUserEditDlg(CWnd* parent = nullptr);
    ~CUserEditDlg() override;

    // The user in the record: the last selected or saved one.
    UINT GetSelectedID() const { return m_User.ID; }

    bool m_bUebernehmenZeigen = false;
    CKVCtrlActiveText m_ctrlUebernehmen;
    CKVCtrlActiveText m_ctrlHinzufuegen;
    CKVCtrlActiveText m_ctrlLoeschen;
    CKVCtrlActiveText m_ctrlZuordnen;
    CKVCtrlActiveText m_ctrlAdresse;
    CShowTelefonblock m_ctrlTelefonblock;
    CShowAdresse m_ctrlBriefkopf;
    CShowBemerkung m_ctrlBemerkung;
    CListeUser m_Liste;
    CSpinButtonCtrl m_spinRechte;
    CEditStandard m_editPasswort;
    CEditStandard m_editName;
    CString m_strName;
    CString m_strPasswort;
    int m_nRechte = 0;
    // The rights text last refused, so its message is not repeated while it stays.
    CString m_strRechteAbgelehnt;
    CUser m_User;
    CAdresse m_Adresse;
    int m_nSelected = 0;

  protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;

    void OnKillfocusFeld();
    void OnChangeRechte();
    void OnTimer(UINT_PTR id);
    void OnHinzufuegen();
    void OnLoeschen();
    void OnAdresse();
    void OnZuordnen();
    void OnUebernehmen();
    void OnItemchangedListe(NMHDR* hdr, LRESULT* result);
    void OnDblclkListe(NMHDR* hdr, LRESULT* result);

    DECLARE_MESSAGE_MAP()

  private:
    void Refresh();
    // Writes the record (update or add), reloads the list and selects the record's row.
    void SaveRecord();
    void ReloadList();
    void KeepChanges();
    void ShowAddress();
    void LinkAddress(const std::optional<AddressLink>& link);
    void EnableFields(bool enable);
    // Shows name, password and rights of the members; these changes are not the user's.
    void showFields();
    // Writes a rights level set with the arrows that is not written yet.
    void saveChangedRechte();

    // Whether the user still has the highest rights level, read anew for each change; when not,
    // the fields turn grey and the user is told.
    bool darfNochAendern();

    // Whether the logged-in user may change users: the highest rights level.
    bool m_bDarfAendern = false;
    bool m_bFelderAktiv = false;
    bool m_bZeigeFelder = false;
    bool m_bRechteGeaendert = false;
};
