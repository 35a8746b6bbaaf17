#pragma once
// The chooser of the unit list's list definitions: lists them and adds, copies, deletes, prints
// and exports them; CIMListEditDlg edits one. Both are modeless panes that the unit list creates
// once and keeps hidden until they are opened.

#include "controls/XLink.h"
#include "controls/XWnd.h"
#include "propadmin/IMListEditDlg.h"
#include "propadmin/ListeIMList.h"
#include "propadmin/records/IMList.h"
#include "shell/BkDialog.h"

class CIMListSelectDlg : public CBkDialog
{
  public:
    // parent: the unit list, which also becomes the owner.
    explicit CIMListSelectDlg(CWnd* parent);
    ~CIMListSelectDlg() override;

    // The editor works as this pane's child; set once after both are made.
    void SetEditDlg(CIMListEditDlg* editor) { m_pEditDlg = editor; }
    CIMListEditDlg* GetEditDlg() const { return m_pEditDlg; }

    void Reload();
    void ReloadAndSelect(int idIMList);

    CIMList m_List;
    CXWnd m_Ueberschrift;
    CListeIMList m_Liste;

  protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    void enableLinks();

    void OnItemchangedListe(NMHDR* hdr, LRESULT* result);
    void OnDblclkListe(NMHDR* hdr, LRESULT* result);
    void OnHinzufuegen();
    void OnBearbeiten();
    void OnLoeschen();
    void OnKopieren();
    void OnPdf();
    void OnCsv();
    void OnSchliessen();

    CWnd* m_pOwner = nullptr;
    CIMListEditDlg* m_pEditDlg = nullptr;
    CXLink m_Hinzufuegen, m_Bearbeiten, m_Loeschen, m_Kopieren, m_PdfLink, m_CsvLink, m_SchliessenLink;

    DECLARE_MESSAGE_MAP()
};
