#pragma once
// CWiedervorlagenDlg: the follow-up list ("Wiedervorlagen"): the activities with a follow-up
// date, filtered by date range, user, title and done state. The text and the follow-up date
// of the selected one are written when their field is left.

#include "controls/XEdit.h"
#include "lists/ListeVorgang.h"
#include "family/kvdata/windows/FieldControls.h"
#include "family/kvdata/windows/User.h"
#include "family/kvdata/windows/Vorgang.h"
#include "family/kvimmoass/windows/ShowAdresse.h"
#include "shell/BkDialog.h"

class CWiedervorlagenDlg : public CBkDialog
{
  public:
    explicit CWiedervorlagenDlg(CWnd* parent = nullptr);
    ~CWiedervorlagenDlg() override;

    // Narrows the list to the current user's follow-ups due up to today; their number. Loads
    // nothing into the list.
    int LoadForCurrentUser();

    CVorgang m_Vorgang;
    CVorgangStandard m_VorgangStandard;
    CUser m_User;
    CKvButton m_btnVorgaenge;
    CKvButton m_btnErledigt;
    CComboBoxBasis m_comboStandard;
    CComboBoxBasis m_comboUser;
    CListeWiedervorlagen m_Liste;
    CEditAutokorrektur m_editText;
    CXEdit m_editVon;
    CXEdit m_editBis;
    CXEdit m_editWiedervorlage;
    CShowTelefonblock m_ctrlTelefonblock;
    CShowAdresse m_ctrlAdresse;
    CShowBemerkung m_ctrlBemerkung;
    CString m_strText;
    CString m_strUser;
    CString m_strTitel;
    BOOL m_bAutostart = TRUE;
    BOOL m_bErledigte = FALSE;
    // The address of the selected follow-up.
    int m_nIDAdr = 0;

  protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    void OnOK() override;

    void OnFilter();
    void OnItemchangedListe(NMHDR* hdr, LRESULT* result);
    void OnKillfocusText();
    void OnKillfocusWiedervorlage();
    void OnErledigt();
    void OnVorgaenge();
    void OnAutostart();
    void OnSchliessen();
    LRESULT OnShowAdresse(WPARAM, LPARAM);

    DECLARE_MESSAGE_MAP()

  private:
    void readControls();
    void reload();
    void enableFields(bool enable);
    void showAdresse();
    // Writes what was changed of the loaded follow-up; false when refused (another desk changed
    // or deleted it meanwhile: told, and the list reloaded).
    bool write();
    CVorgang& Vorgang() { return m_Liste.m_Vorgang; }

    bool m_bGeladen = false;
};
