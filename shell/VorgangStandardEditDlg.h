#pragma once
// CVorgangStandardEditDlg: the ready-made activity titles. Every change is written at once
// with undo records; Cancel takes back what was done while the dialog was open, and the
// chosen title goes back to the caller's text.

#include "lists/ListeVorgang.h"
#include "family/kvdata/windows/FieldControls.h"
#include "family/kvdata/windows/Vorgang.h"
#include "shell/BkDialog.h"

class CVorgangStandardEditDlg : public CBkDialog
{
  public:
    explicit CVorgangStandardEditDlg(CWnd* parent = nullptr);
    ~CVorgangStandardEditDlg() override;

    // Receives the chosen title after IDOK; none after construction.
    CString* m_pstrTitel = nullptr;
    CVorgangStandard m_VorgangStandard;
    CListeVorgangStandard m_Liste;
    CKvButton m_btnUebernehmen;
    CKvButton m_btnHinzufuegen;
    CKvButton m_btnLoeschen;
    CString m_strTitel;
    BOOL m_bKontaktereignis = FALSE;
    BOOL m_bVersandvorgang = FALSE;

  protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;

    void OnItemchangedListe(NMHDR* hdr, LRESULT* result);
    void OnDblclkListe(NMHDR* hdr, LRESULT* result);
    void OnHinzufuegen();
    void OnLoeschen();
    void OnUebernehmen();
    void OnChangeTitel();
    void OnKillfocusTitel();
    void OnFlag();

    DECLARE_MESSAGE_MAP()

  private:
    void readControls();
    void showRecord();
    void enableFields(bool enable);
    void save();
    void handBack();

    bool m_bTitelGeaendert = false;
    bool m_bNeuLaden = false;
};
