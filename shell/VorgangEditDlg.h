#pragma once
// CVorgangEditDlg: the activities of one address ("Vorgänge bearbeiten"). Each change is
// written when its field is left, with undo records; Cancel takes back every insert, update
// and delete made while the dialog was open, OK keeps them.

#include "controls/XEdit.h"
#include "lists/ListeVorgang.h"
#include "family/kvdata/windows/FieldControls.h"
#include "family/kvdata/windows/User.h"
#include "family/kvdata/windows/Vorgang.h"
#include "family/kvimmoass/windows/ShowAdresse.h"
#include "shell/BkDialog.h"

class CVorgangEditDlg : public CBkDialog
{
  public:
    explicit CVorgangEditDlg(CWnd* parent = nullptr);
    ~CVorgangEditDlg() override;

    CVorgang m_Vorgang;
    CUser m_User;
    // The address worked on; the caller sets it.
    int m_nIDAdr = 0;
    // Carries Erledigt of the selected row to the next save; no control shows it.
    int m_nErledigt = 0;
    CShowAdresse m_ctrlAdresse;
    CShowTelefonblock m_ctrlTelefonblock;
    CShowBemerkung m_ctrlBemerkung;
    CXEdit m_editTitel;
    CEditStandard m_editZeit;
    CEditStandard m_editText;
    CXEdit m_editWiedervorlage;
    CEditDatum m_editDatum;
    CComboBoxBasis m_comboUser;
    CKvButton m_btnStandardBenutzen;
    CKvButton m_btnHinzufuegen;
    CKvButton m_btnStandardHinzufuegen;
    CKvButton m_btnLoeschen;
    CListeVorgang m_Liste;
    CString m_strUser;
    CString m_strDatum;
    CString m_strZeit;
    CString m_strText;
    CString m_strTitel;

  protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;

    void OnItemchangedListe(NMHDR* hdr, LRESULT* result);
    void OnChangeText();
    void OnChangeTitel();
    void OnChangeZeit();
    void OnChangeDatum();
    void OnEditchangeUser();
    void OnKillfocusText();
    void OnKillfocusTitel();
    void OnKillfocusZeit();
    void OnKillfocusDatum();
    void OnUser();
    void OnKillfocusWiedervorlage();
    void OnHinzufuegen();
    void OnStandardBenutzen();
    void OnStandardHinzufuegen();
    void OnKopieren();
    void OnLoeschen();

    DECLARE_MESSAGE_MAP()

  private:
    void readControls();
    void enableFields(bool enable);
    void markChanged();
    void save();
    void reload();

    bool m_bTextGeaendert = false;
    bool m_bTitelGeaendert = false;
    bool m_bZeitGeaendert = false;
    // The date text as shown last, to tell a changed date on leaving.
    CString m_strDatumVorher;
};
