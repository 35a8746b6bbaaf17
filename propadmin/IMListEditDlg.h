#pragma once
// The editor of one list definition of the unit list, with a preview of its table over the units
// the unit list handed over; a modeless pane of the chooser CIMListSelectDlg.

#include "controls/XButton.h"
#include "controls/XEdit.h"
#include "controls/XLink.h"
#include "controls/XListBox.h"
#include "controls/XListCtrl.h"
#include "controls/XWnd.h"
#include "propadmin/records/IMList.h"
#include "propadmin/records/IMSpaltenkatalog.h"
#include "shell/BkDialog.h"

class CIMListSelectDlg;

// The preview: a heading click goes to the editor instead of sorting the table.
class CIMListVorschau : public CXListCtrl
{
  public:
    // Scrolls rows and heading so that the view starts `pixels` from the left edge.
    void ScrollTo(int pixels);
    // How far the view starts from the left edge, in pixels.
    int GetScrollX() const;

  protected:
    void OnHeadingClick(NMHDR* hdr, LRESULT* result);

    DECLARE_MESSAGE_MAP()
};

// Sent to the editor by its preview: wParam the clicked column.
#define WM_IMLIST_HEADING (WM_USER + 497)

class CIMListEditDlg : public CBkDialog
{
  public:
    // parent: the chooser, which also becomes the owner.
    explicit CIMListEditDlg(CIMListSelectDlg* parent);
    ~CIMListEditDlg() override;

    void Open(int idIMList);
    void PrintList(int idIMList);
    void ExportList(int idIMList);
    void ShowHeader();
    void SaveHeader();
    void ShowColumn();
    void SaveColumn();
    void Reload();
    void FillCatalogList();
    void EnableButtons();
    void OnKillFocusHandler() override;

    // The column whose heading is highlighted; -1 for none.
    int GetSelected() const { return m_Vorschau.HighlightColumn; }

    CIMList m_List;
    CIMListCol m_Spalte;
    CIMSpaltenkatalog m_Katalog;

    CXWnd m_Ueberschrift;
    CXEdit m_Titel;
    CXEdit m_Obertext;
    CXEdit m_Untertext;
    CXEdit m_Spaltentitel;
    CXEdit m_Original;
    CXEdit m_Breite;
    CXEdit m_Fussnote;
    CXLink m_Links;
    CXLink m_Rechts;
    CXLink m_Entfernen;
    CXListBox m_KatalogListe;
    CIMListVorschau m_Vorschau;
    CXButton m_Zusammenfassen;
    CXLink m_Pdf;
    CXLink m_Csv;
    CXLink m_Schliessen;

  protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;

    void setSelected(int pos);
    // Brings the selected column into view as the fourth visible one.
    void scrollToSelected();
    void scrollBefore(int pos);
    // The definition and its table, for output without showing the pane.
    void load(int idIMList);
    void printPdf();
    void exportCsv();

    void OnKillfocusTitel();
    void OnZusammenfassen();
    void OnDblclkKatalog();
    LRESULT OnHeading(WPARAM column, LPARAM);
    void OnLinks();
    void OnRechts();
    void OnEntfernen();
    void OnKillfocusFussnote();
    void OnKillfocusSpalte();
    void OnPdf();
    void OnCsv();
    void OnSchliessen();

    CIMListSelectDlg* m_pOwner = nullptr;

    DECLARE_MESSAGE_MAP()
};
