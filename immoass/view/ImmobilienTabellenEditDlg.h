#pragma once
// CImmobilienTabellenEditDlg: "Tabelle bearbeiten", the name and the columns of one
// calculation table of a print layout. Every change is stored at once, so the dialog has no
// cancel: Escape and the close box leave it open, "Schließen" closes it. The caller loads the
// table (m_Tab.Seek) before DoModal.

#include "controls/XEdit.h"
#include "immoass/lists/ListeImmoassTabellenSpalte.h"
#include "immoass/property/ImmoLayout.h"
#include "platform/afx/Controls.h"
#include "platform/afx/Dialog.h"

class CImmobilienTabellenEditDlg : public CDialog
{
  public:
    explicit CImmobilienTabellenEditDlg(CWnd* parent = nullptr);
    ~CImmobilienTabellenEditDlg() override;

    CImmoassTab m_Tab;
    CImmoassTabSpalte m_Spalte;
    CListeImmoassTabellenSpalte m_Vorschau;
    CListBox m_Titel;
    CXEdit m_editName;

    // The list box and the preview anew from the stored columns.
    void Refresh();

  protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    void OnOK() override;
    void OnCancel() override;
    void OnNameVerlassen();
    void OnTitelDblclk();
    void OnVorschauKopfklick(NMHDR* hdr, LRESULT* result);

    DECLARE_MESSAGE_MAP()
};
