#pragma once
// CVermittlerEditDlg: the sales agent administration ("Vermittlerverwaltung"). The list's row
// object is the agent being edited; every change is written when a name field is left and
// undone again by Cancel. Only users with the highest rights level change anything here.

#include "controls/XLink.h"
#include "lists/ListeUser.h"
#include "family/kvdata/windows/FieldControls.h"
#include "family/kvimmoass/records/Adresse.h"
#include "family/kvimmoass/windows/ShowAdresse.h"
#include "shell/AddressLink.h"
#include "shell/BkDialog.h"

class CVermittlerEditDlg : public CBkDialog
{
  public:
    explicit CVermittlerEditDlg(CWnd* parent = nullptr);
    ~CVermittlerEditDlg() override;

    CXLink m_linkAdresse;
    CShowTelefonblock m_ctrlTelefonblock;
    CShowAdresse m_ctrlBriefkopf;
    CShowBemerkung m_ctrlBemerkung;
    CXLink m_linkZuordnen;
    CListeVermittler m_Liste;
    CEditStandard m_editName;
    CEditStandard m_editVorname;
    CKvButton m_btnHinzufuegen;
    CKvButton m_btnLoeschen;
    CString m_strVorname;
    CString m_strName;
    CAdresse m_Adresse;

  protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;

    void OnKillfocusName();
    void OnHinzufuegen();
    void OnLoeschen();
    void OnAdresse();
    void OnZuordnen();
    void OnItemchangedListe(NMHDR* hdr, LRESULT* result);

    DECLARE_MESSAGE_MAP()

  private:
    CVermittler& Vermittler() { return m_Liste.m_Vermittler; }
    void RefreshAdresse();
    void LinkAddress(const std::optional<AddressLink>& link);
    // Follows the list's selection: the selected row into the row object and the fields.
    void SelectionChanged();
    void EnableFields(bool enable);
    // Updates the row object's row, reloads the list and selects that row again.
    void SaveRow();
    void ReloadList();

    bool m_bDarfAendern = false;
    bool m_bFelderAktiv = false;
};
