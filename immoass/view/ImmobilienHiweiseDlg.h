#pragma once
// CImmobilienHiweiseDlg: the notes a property's disclaimer page prints, its additional text,
// whether the page is printed at all, and the named hint texts linked to the property. The
// record is the caller's copy and is written on OK; the hint texts and their links are written
// the moment they change and stay so after Abbrechen.

#include "controls/KVCtrlActiveText.h"
#include "core/Global.h"
#include "immoass/lists/ListImmoHinweisTexte.h"
#include "immoass/property/Immobilie.h"
#include "platform/afx/Dialog.h"
#include "family/kvdata/windows/FieldControls.h"

class CImmobilienHiweiseDlg : public CDialog
{
  public:
    explicit CImmobilienHiweiseDlg(CWnd* parent = nullptr);

    CImmobilie m_Immobilie;
    CListImmoHinweisTexte m_Liste;

  protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    void OnOK() override;

    void OnHinzufuegen();
    void OnBearbeiten();
    void OnLoeschen();
    void OnAuswahl();
    void OnGeaendert();
    void OnDblclkListe(NMHDR* hdr, LRESULT* result);

    DECLARE_MESSAGE_MAP()

  private:
    // False when the property was not written and the dialog stays (the user has been told);
    // a property deleted meanwhile gets nothing and the dialog may close.
    bool speichern();
    // The property's hint fields into the controls.
    void zeigen();
    // Runs the hint-text editor; on its OK the list is reloaded with the text selected.
    void bearbeiten(const CTexte* vorlage);

    CGlobal m_Global;
    CKVCtrlActiveText m_ctrlHinzufuegen;
    CKVCtrlActiveText m_ctrlBearbeiten;
    CKVCtrlActiveText m_ctrlLoeschen;
    CKVCtrlActiveText m_ctrlAuswahl;
    CEditAutokorrektur m_editZusatz;
    int m_bSchaetz = 0;
    int m_bEigenkapital = 0;
    int m_bZinssatz = 0;
    int m_bZusatzDrucken = 0;
    int m_bUnterdruecken = 0;
    CString m_strZusatz;
};
