#pragma once
// The list definitions of the unit list: the chooser CIMListSelectDlg lists them and adds,
// copies, deletes, prints and exports them; the editor CIMListEditDlg edits one with a preview
// of its table over the units the unit list handed over. Both are modeless panes that the unit
// list creates once and keeps hidden until they are opened.

#include "controls/XButton.h"
#include "controls/XEdit.h"
#include "controls/XLink.h"
#include "controls/XListBox.h"
#include "controls/XListCtrl.h"
#include "controls/XWnd.h"
#include "lists/MyList.h"
#include "propadmin/ListeIMList.h"
#include "propadmin/records/IMList.h"
#include "propadmin/records/IMSpaltenkatalog.h"
#include "shell/BkDialog.h"

#include <string>
#include <vector>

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
