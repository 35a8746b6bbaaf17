/*
 * Runs two modeless windows for list definitions: a chooser that lists them and an editor that
 * changes one and previews its table. The chooser passes the ID of its current record to the
 * editor, which reads the definition, builds the table and loads it into the preview. The editor
 * reports back through ReloadAndSelect once a title has been stored. The preview's highlighted
 * column is the only record of which column is being edited. Field contents therefore have to be
 * stored before the highlight moves or the fields are refilled.
 */
#include "propadmin/IMListSelectDlg.h"

#include "core/CleanForFilename.h"
#include "core/Escape.h"
#include "core/Val.h"
#include "platform/afx/FileDialog.h"
#include "platform/afxbase/MessageBox.h"
#include "platform/afx/WaitCursor.h"
#include "propadmin/IMListEditDlg.h"
#include "propadmin/IMListSelectRes.h"

#include <wx/listctrl.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <initializer_list>
#include <system_error>

namespace
{
constexpr COLORREF kEditorHintergrund = RGB(192, 201, 208);
constexpr COLORREF kChooserHintergrund = RGB(250, 192, 124);
constexpr COLORREF kGrau = RGB(90, 90, 90);

void headingLook(CXWnd& heading, const char* text)
{
    heading.SetFont("Arial bold", 18, 700);
    heading.SetTextcolor(RGB(255, 255, 255));
    heading.SetText(text);
}
} // namespace

// ---- preview

BEGIN_MESSAGE_MAP(CIMListVorschau, CXListCtrl)
ON_NOTIFY_REFLECT(LVN_COLUMNCLICK, OnHeadingClick)
END_MESSAGE_MAP()

void CIMListVorschau::OnHeadingClick(NMHDR* hdr, LRESULT* result)
{
    *result = 0;
    // For a column click iSubItem holds the column index. SendMessage returns only after the
    // editor has stored its fields and rebuilt the table, so the list is reloaded while this
    // handler is still running.
    if (CWnd* parent = GetParent())
        parent->SendMessage(WM_IMLIST_HEADING, WPARAM(reinterpret_cast<NMLISTVIEW*>(hdr)->iSubItem), 0);
}

int CIMListVorschau::GetScrollX() const
{
    // Without a wx list control behind this window the position counts as 0, the left edge.
    auto* l = dynamic_cast<wxListCtrl*>(GetWx());
    if (!l)
        return 0;
    int start = 0, ppu = 0;
    l->GetViewStart(&start, nullptr);
    l->GetScrollPixelsPerUnit(&ppu, nullptr);
    // The view start is counted in scroll units: start 4 at 15 pixels per unit gives 60.
    if (ppu > 0)
        return start * ppu;
    // The generic list scrolls its inner window in steps of 15 pixels.
    return l->GetScrollPos(wxHORIZONTAL) * 15;
}

void CIMListVorschau::ScrollTo(int pixels)
{
    auto* l = dynamic_cast<wxListCtrl*>(GetWx());
    if (!l)
        return;
    // The generic list ignores the sideways part of ScrollList: it scrolls in whole units.
    int ppu = 0;
    l->GetScrollPixelsPerUnit(&ppu, nullptr);
    // Rounds to the nearest whole unit: at 15 pixels per unit, 100 becomes (100 + 7) / 15 = 7
    // units, which is 105 pixels. Negative input goes to the left edge, and -1 leaves the vertical
    // position alone.
    if (ppu > 0)
        l->Scroll((std::max(pixels, 0) + ppu / 2) / ppu, -1);
    // The heading is a window of its own that follows the rows' scroll position when painted.
    GetHeader().Invalidate();
}

// ---- editor

BEGIN_MESSAGE_MAP(CIMListEditDlg, CBkDialog)
ON_EN_KILLFOCUS(IDC_IMLE_LISTENTITEL, OnKillfocusTitel)
ON_BN_CLICKED(IDC_IMLE_ZUSAMMENFASSEN, OnZusammenfassen)
ON_LBN_DBLCLK(IDC_IMLE_KATALOG, OnDblclkKatalog)
ON_MESSAGE(WM_IMLIST_HEADING, OnHeading)
ON_BN_CLICKED(IDC_IMLE_LINKS, OnLinks)
ON_BN_CLICKED(IDC_IMLE_RECHTS, OnRechts)
ON_BN_CLICKED(IDC_IMLE_ENTFERNEN, OnEntfernen)
ON_EN_KILLFOCUS(IDC_IMLE_FUSSNOTE, OnKillfocusFussnote)
ON_EN_KILLFOCUS(IDC_IMLE_SPALTENTITEL, OnKillfocusSpalte)
ON_EN_KILLFOCUS(IDC_IMLE_BREITE, OnKillfocusSpalte)
ON_BN_CLICKED(IDC_IMLE_PDF, OnPdf)
ON_BN_CLICKED(IDC_IMLE_CSV, OnCsv)
ON_BN_CLICKED(IDC_IMLE_SCHLIESSEN, OnSchliessen)
END_MESSAGE_MAP()

CIMListEditDlg::CIMListEditDlg(CIMListSelectDlg* parent) : CBkDialog(IDD_IMLISTEDITDLG, parent), m_pOwner(parent)
{
    m_bSavePosition = 1;
    // The window exists from construction on, so Open, PrintList and ExportList can use the
    // controls without creating anything first.
    Create(IDD_IMLISTEDITDLG, parent);
}

CIMListEditDlg::~CIMListEditDlg()
{
    // Destroyed here, while the control members still exist; by the time the base destructor runs
    // they are already gone.
    DestroyWindow();
}

void CIMListEditDlg::DoDataExchange(CDataExchange* dx)
{
    CBkDialog::DoDataExchange(dx);
    DDX_Control(dx, IDC_IMLE_TITEL, m_Ueberschrift);
    DDX_Control(dx, IDC_IMLE_LISTENTITEL, m_Titel);
    DDX_Control(dx, IDC_IMLE_OBERTEXT, m_Obertext);
    DDX_Control(dx, IDC_IMLE_UNTERTEXT, m_Untertext);
    DDX_Control(dx, IDC_IMLE_SPALTENTITEL, m_Spaltentitel);
    DDX_Control(dx, IDC_IMLE_ORIGINAL, m_Original);
    DDX_Control(dx, IDC_IMLE_BREITE, m_Breite);
    DDX_Control(dx, IDC_IMLE_FUSSNOTE, m_Fussnote);
    DDX_Control(dx, IDC_IMLE_LINKS, m_Links);
    DDX_Control(dx, IDC_IMLE_RECHTS, m_Rechts);
    DDX_Control(dx, IDC_IMLE_ENTFERNEN, m_Entfernen);
    DDX_Control(dx, IDC_IMLE_KATALOG, m_KatalogListe);
    DDX_Control(dx, IDC_IMLE_VORSCHAU, m_Vorschau);
    DDX_Control(dx, IDC_IMLE_ZUSAMMENFASSEN, m_Zusammenfassen);
    DDX_Control(dx, IDC_IMLE_PDF, m_Pdf);
    DDX_Control(dx, IDC_IMLE_CSV, m_Csv);
    DDX_Control(dx, IDC_IMLE_SCHLIESSEN, m_Schliessen);
}

BOOL CIMListEditDlg::OnInitDialog()
{
    SetBackgroundColor(kEditorHintergrund);
    m_nFontSize = 12;
    m_crText = kGrau;
    SetFont("Arial", 12, 400);
    SetEditFont("Arial", 12, 400);
    SetEditBordercolor(RGB(120, 120, 120));
    EnableEasyMove(1);
    // The controls are attached through DoDataExchange during this call, so everything that
    // addresses a single control has to come after it.
    CBkDialog::OnInitDialog();

    headingLook(m_Ueberschrift, "Liste bearbeiten");
    m_Breite.SetType(CVal::T_ULONG);
    m_Zusammenfassen.SetFont("Arial", 12, 400);

    m_Vorschau.SetFont("Arial", 8, 400);
    m_Vorschau.SetTitleFont("Arial", 8, FW_BOLD);
    m_Vorschau.HeaderHeight = 35;
    m_Vorschau.OddRowColor = RGB(222, 222, 222);
    m_Vorschau.SetTitlelineWidth(2);
    m_Vorschau.SetTitlelinecolor(kGrau);
    m_Vorschau.SetSumcolor(kGrau);
    m_Vorschau.ShadowSize = 0;
    m_Vorschau.SortOnClick = false;

    CDatenbank* db = GetDefaultDatabase();
    m_List.SetDatabase(db);
    m_Spalte.SetDatabase(db);
    return TRUE;
}

void CIMListEditDlg::Open(int idIMList)
{
    // ID 0 and an ID that is no longer found both start a blank definition. It gets no row here;
    // that happens at the first SaveHeader.
    if (!idIMList || !m_List.Seek(idIMList))
        m_List.Blank();
    ShowHeader();
    // The old position belongs to the definition shown before. It is cleared ahead of Reload and
    // ShowColumn, which both work from the selection.
    setSelected(-1);
    Reload();
    FillCatalogList();
    ShowColumn();
    Show();
}

void CIMListEditDlg::load(int idIMList)
{
    if (!m_List.Seek(idIMList))
        m_List.Blank();
    Reload();
    FillCatalogList();
}

void CIMListEditDlg::PrintList(int idIMList)
{
    load(idIMList);
    printPdf();
}

void CIMListEditDlg::ExportList(int idIMList)
{
    load(idIMList);
    exportCsv();
}

void CIMListEditDlg::ShowHeader()
{
    m_Titel.SetText(m_List.Titel);
    m_Obertext.SetText(m_List.Obertext);
    m_Untertext.SetText(m_List.Untertext);
    m_Zusammenfassen.SetCheck(m_List.ObjekteZusammenfassen ? 1 : 0);
}

void CIMListEditDlg::SaveHeader()
{
    m_List.Titel = m_Titel.Str();
    m_List.Obertext = m_Obertext.Str();
    m_List.Untertext = m_Untertext.Str();
    m_List.ObjekteZusammenfassen = m_Zusammenfassen.GetCheck() ? 1 : 0;
    // Only what this desk changed is written, over what it read. After another desk's change
    // the header shows the definition as it now is (the user was told), so its older texts are
    // not stored as changes with the next field; a deleted definition gets nothing more.
    m_List.SaveChanged();
    // The editor has no Abbrechen that takes stores back.
    m_List.ClearUndoList();
    if (m_List.OthersChangedRow())
        ShowHeader();
}

void CIMListEditDlg::ShowColumn()
{
    // With no selection or a vanished row, m_Spalte is blanked along with the fields. SaveColumn
    // tests the record's ID, so the emptied fields are not stored over a real column.
    const int id = m_List.GetColumnIDAt(GetSelected());
    if (!id || !m_Spalte.Seek(id))
    {
        m_Spalte.Blank();
        for (CXEdit* e : {&m_Fussnote, &m_Spaltentitel, &m_Original, &m_Breite})
            e->SetText("");
        return;
    }
    m_Fussnote.SetText(m_Spalte.Fussnote);
    m_Spaltentitel.SetText(m_Spalte.GetTitle());
    m_Original.SetText(m_Spalte.Name);
    m_Breite.SetText(std::to_string(m_Spalte.Width));
}

void CIMListEditDlg::SaveColumn()
{
    // The fields show the selected column as read when it was selected: that record is what a
    // store compares with, so another desk's change since is not written over with the values
    // shown, and a column another desk deleted is told and not written.
    if (GetSelected() < 0 || !m_Spalte.ID)
        return;
    m_Spalte.Fussnote = m_Fussnote.Str();
    // A title left as shown (the catalogue name of an untitled column) is no change.
    if (const std::string titel = m_Spaltentitel.Str(); titel != m_Spalte.GetTitle())
        m_Spalte.Titel = titel;
    // Dots are dropped as thousands separators: "1.200" becomes 1200, where atoi alone would stop
    // at the dot and return 1. An empty field gives width 0.
    std::string breite = m_Breite.Str();
    breite.erase(std::remove(breite.begin(), breite.end(), '.'), breite.end());
    m_Spalte.Width = std::atoi(breite.c_str());
    m_Spalte.UpdateChanged();
    m_Spalte.ClearUndoList();
    // Reads the row again, so the fields and the record that the next store compares with both
    // show what is now in the database.
    ShowColumn();
}

void CIMListEditDlg::Reload()
{
    m_List.FillTable();
    // Valid positions run from 0 to GetNextPos() - 1. With four columns left, a selection of 4 is
    // dropped to -1.
    if (GetSelected() >= m_List.GetNextPos())
        setSelected(-1);
    m_Vorschau.LoadData(m_List.GetTable());
    // Each reload returns to the left edge, so callers that want the selected column in view must
    // scroll after Reload, not before it.
    m_Vorschau.ScrollTo(0);
    m_Vorschau.Invalidate();
    EnableButtons();
}

void CIMListEditDlg::FillCatalogList()
{
    // Columns already in the definition are left out, so the list has to be refilled after a
    // column is added or removed.
    m_KatalogListe.ResetContent();
    for (const CIMSpalte& s : m_Katalog.GetSpalten())
        if (!m_List.ColumnExists(s.Name))
            m_KatalogListe.AddString(s.Name.c_str());
}

void CIMListEditDlg::EnableButtons()
{
    const int p = GetSelected();
    const int n = m_List.GetNextPos();
    // With four columns, position 0 cannot go left and position 3 cannot go right. At -1 both
    // links are off, as are the column's fields. m_Original is not switched here because
    // SaveColumn never reads it.
    m_Links.EnableWindow(p >= 1);
    m_Rechts.EnableWindow(p >= 0 && p < n - 1);
    for (CWnd* w : std::initializer_list<CWnd*>{&m_Entfernen, &m_Fussnote, &m_Spaltentitel, &m_Breite})
        w->EnableWindow(p >= 0);
    // Output depends on columns, not rows: a table without any units can still be printed or
    // exported.
    const bool spalten = m_List.GetTable()->GetColumnCount() > 0;
    m_Pdf.EnableWindow(spalten);
    m_Csv.EnableWindow(spalten);
}

void CIMListEditDlg::OnKillFocusHandler()
{
    // Obertext and Untertext have no entry in the message map. SaveHeader reads every header field
    // at once, so their text is stored with whichever header field triggers it.
    SaveHeader();
}

void CIMListEditDlg::setSelected(int pos)
{
    // Moves the mark only. Storing the old column, refilling the fields and switching the links
    // are left to the caller.
    m_Vorschau.HighlightColumn = pos;
    m_Vorschau.GetHeader().Invalidate();
}

void CIMListEditDlg::scrollBefore(int pos)
{
    m_Vorschau.ScrollTo(m_List.GetWidthBefore(pos));
}

void CIMListEditDlg::scrollToSelected()
{
    // Position 5 scrolls to column 2, so columns 2, 3 and 4 stand before it. Positions 0 to 3 need
    // no scrolling, because Reload has just put the view at the left edge.
    const int p = GetSelected();
    if (p > 3)
        scrollBefore(p - 3);
}

void CIMListEditDlg::OnKillfocusTitel()
{
    SaveHeader();
    // The ID is read after the store, since a new definition receives it only there.
    if (m_pOwner)
        m_pOwner->ReloadAndSelect(int(m_List.ID));
}

void CIMListEditDlg::OnZusammenfassen()
{
    SaveHeader();
}

void CIMListEditDlg::OnDblclkKatalog()
{
    const int index = m_KatalogListe.GetCurSel();
    if (index < 0)
        return;
    CString name;
    m_KatalogListe.GetText(index, name);
    // A new definition gets its row first, so the column belongs to it and not to list 0.
    if (!m_List.ID)
        SaveHeader();
    // The selection is about to move to the new column and ShowColumn will overwrite the fields,
    // so pending input is stored first.
    SaveColumn();
    Reload();
    int pos = GetSelected();
    m_List.AddColumn(m_Katalog.GetSpalte(name.str()), pos);
    setSelected(pos);
    Reload();
    ShowColumn();
    scrollToSelected();
    FillCatalogList();
}

LRESULT CIMListEditDlg::OnHeading(WPARAM column, LPARAM)
{
    // Remembered before Reload, which may clear the selection.
    const int alt = GetSelected();
    SaveHeader();
    SaveColumn();
    Reload();
    // A click on the selected heading clears the selection; any other heading becomes the
    // selection.
    const int neu = int(column) == alt ? -1 : int(column);
    setSelected(neu);
    ShowColumn();
    // Reload has already set the links, but for the previous selection.
    EnableButtons();
    // Clearing column 5 scrolls to column 2, just as selecting it did, so the view does not jump
    // back to the start.
    scrollBefore((neu >= 0 ? neu : alt) - 3);
    return 0;
}

void CIMListEditDlg::OnLinks()
{
    SaveColumn();
    const int p = GetSelected();
    // The highlight travels with the column: from position 2 it goes to 1 while MoveUp still gets
    // the old position 2. The link is enabled only from position 1 up, so the result is never -1.
    // The same column stays selected, so its fields need no refill.
    setSelected(p - 1);
    m_List.MoveUp(p);
    Reload();
    scrollToSelected();
}

void CIMListEditDlg::OnRechts()
{
    SaveColumn();
    const int p = GetSelected();
    // Mirrors OnLinks; the link is off at the last column, which keeps p + 1 within the
    // definition.
    setSelected(p + 1);
    m_List.MoveDown(p);
    Reload();
    scrollToSelected();
}

void CIMListEditDlg::OnEntfernen()
{
    // No SaveColumn first, since the column is going away. ShowColumn comes last because Reload
    // may have cleared the selection, and the fields must match what is selected afterwards.
    m_List.DeleteColumn(GetSelected());
    Reload();
    scrollToSelected();
    FillCatalogList();
    ShowColumn();
}

void CIMListEditDlg::OnKillfocusFussnote()
{
    // Unlike title and width, the footnote is stored without rebuilding the preview, so the scroll
    // position stays as it is.
    SaveColumn();
}

void CIMListEditDlg::OnKillfocusSpalte()
{
    SaveColumn();
    Reload();
    scrollToSelected();
}

void CIMListEditDlg::printPdf()
{
    m_List.MakeListPdf(true);
}

void CIMListEditDlg::exportCsv()
{
    CWaitCursor wait;
    std::error_code fehler;
    // A file dialog can change the process's working directory. It is noted here and put back at
    // the end, also after a cancel or a failed write; if it cannot be read, the export stops
    // before the dialog.
    const std::filesystem::path verzeichnis = std::filesystem::current_path(fehler);
    if (fehler)
        return;
    const std::string vorschlag = CleanForFilename(m_List.Titel) + ".csv";
    CFileDialog dlg(FALSE, "csv", vorschlag.c_str(), OFN_OVERWRITEPROMPT | OFN_HIDEREADONLY | OFN_PATHMUSTEXIST,
                    "CSV Dateien (*.csv)|*.csv||", this);
    dlg.m_strTitle = "Auswahl in csv-Datei exportieren";
    if (dlg.DoModal() == IDOK)
    {
        // A copy, so the preview keeps its titles and its marked rows; every row is written.
        CTable kopie;
        kopie.FromString(m_List.GetTable()->ToString());
        kopie.UnmarkAll();
        for (int i = 0; i < kopie.GetColumnCount(); ++i)
        {
            CTableColumn* c = kopie.GetColumn(UINT(i));
            // A line break would split the heading row: "Preis", a line break and "netto" become
            // "Preis netto".
            c->Field = ReplaceAll(c->Title, "\r\n", " ");
        }
        // The semicolon separates the fields of the file, so it may not occur inside a value: Haus
        // "A"; Hof is written as Haus A, Hof.
        kopie.ReplaceAll("\"", "");
        kopie.ReplaceAll(";", ",");
        const std::string pfad = dlg.GetPathName().str();
        if (!kopie.WriteCsvFile(pfad.c_str(), ";", "\r\n"))
            AfxMessageBox(Format("Konnte die Datei \"%s\" nicht zum Schreiben öffnen!", pfad.c_str()).c_str());
    }
    std::filesystem::current_path(verzeichnis, fehler);
}

void CIMListEditDlg::OnPdf()
{
    printPdf();
}

void CIMListEditDlg::OnCsv()
{
    exportCsv();
}

void CIMListEditDlg::OnSchliessen()
{
    // Hides the window and keeps it alive, together with its loaded definition; Open shows it
    // again.
    ShowWindow(SW_HIDE);
}

// Left empty so that the Enter key does not close the pane.
void CIMListEditDlg::OnOK() {}

void CIMListEditDlg::OnCancel()
{
    OnSchliessen();
}

// ---- chooser

BEGIN_MESSAGE_MAP(CIMListSelectDlg, CBkDialog)
ON_NOTIFY(LVN_ITEMCHANGED, IDC_IMLS_LISTE, OnItemchangedListe)
ON_NOTIFY(NM_DBLCLK, IDC_IMLS_LISTE, OnDblclkListe)
ON_BN_CLICKED(IDC_IMLS_HINZUFUEGEN, OnHinzufuegen)
ON_BN_CLICKED(IDC_IMLS_BEARBEITEN, OnBearbeiten)
ON_BN_CLICKED(IDC_IMLS_LOESCHEN, OnLoeschen)
ON_BN_CLICKED(IDC_IMLS_KOPIEREN, OnKopieren)
ON_BN_CLICKED(IDC_IMLS_PDF, OnPdf)
ON_BN_CLICKED(IDC_IMLS_CSV, OnCsv)
ON_BN_CLICKED(IDC_IMLS_SCHLIESSEN, OnSchliessen)
END_MESSAGE_MAP()

CIMListSelectDlg::CIMListSelectDlg(CWnd* parent) : CBkDialog(IDD_IMLISTSELECTDLG, parent), m_pOwner(parent)
{
    m_bSavePosition = 1;
    Create(IDD_IMLISTSELECTDLG, parent);
}

CIMListSelectDlg::~CIMListSelectDlg()
{
    DestroyWindow();
}

void CIMListSelectDlg::DoDataExchange(CDataExchange* dx)
{
    CBkDialog::DoDataExchange(dx);
    DDX_Control(dx, IDC_IMLS_TITEL, m_Ueberschrift);
    DDX_Control(dx, IDC_IMLS_LISTE, m_Liste);
    DDX_Control(dx, IDC_IMLS_HINZUFUEGEN, m_Hinzufuegen);
    DDX_Control(dx, IDC_IMLS_BEARBEITEN, m_Bearbeiten);
    DDX_Control(dx, IDC_IMLS_LOESCHEN, m_Loeschen);
    DDX_Control(dx, IDC_IMLS_KOPIEREN, m_Kopieren);
    DDX_Control(dx, IDC_IMLS_PDF, m_PdfLink);
    DDX_Control(dx, IDC_IMLS_CSV, m_CsvLink);
    DDX_Control(dx, IDC_IMLS_SCHLIESSEN, m_SchliessenLink);
}

BOOL CIMListSelectDlg::OnInitDialog()
{
    SetBackgroundColor(kChooserHintergrund);
    m_nFontSize = 12;
    m_crText = kGrau;
    SetFont("Arial", 12, 400);
    SetEditFont("Arial", 12, 400);
    SetEditBordercolor(RGB(255, 140, 0));
    EnableEasyMove(1);
    CBkDialog::OnInitDialog();

    headingLook(m_Ueberschrift, "Listen bearbeiten / ausgeben");
    m_List.SetDatabase(GetDefaultDatabase());
    m_Liste.ListFont.Set("Arial", 10, 400);
    m_Liste.SetShadowSize(7, true);
    // Ties the list to m_List; the handlers below take the current definition from m_List.ID
    // without looking it up again.
    m_Liste.SetTabelle(m_List);
    m_Liste.AddColumn("Liste", 120, "Titel");
    m_Liste.SetStrechColNo(0);
    Reload();
    enableLinks();
    return TRUE;
}

void CIMListSelectDlg::Reload()
{
    m_Liste.SetQuery(m_List.ListeSql());
    m_Liste.LoadData();
}

void CIMListSelectDlg::ReloadAndSelect(int idIMList)
{
    Reload();
    // Rows selected earlier would otherwise stay selected, and copying needs exactly one.
    m_Liste.UnselectAll();
    m_Liste.SelectRowByID(unsigned(idIMList));
}

void CIMListSelectDlg::enableLinks()
{
    // Counts as no selection while the list has no window yet.
    const UINT n = m_Liste.GetSafeHwnd() ? m_Liste.GetSelectedCount() : 0;
    for (CXLink* l : {&m_Bearbeiten, &m_Loeschen, &m_PdfLink, &m_CsvLink})
        l->EnableWindow(n >= 1);
    m_Kopieren.EnableWindow(n == 1);
}

void CIMListSelectDlg::OnItemchangedListe(NMHDR*, LRESULT* result)
{
    enableLinks();
    *result = 0;
}

void CIMListSelectDlg::OnDblclkListe(NMHDR*, LRESULT* result)
{
    *result = 0;
    OnBearbeiten();
}

void CIMListSelectDlg::OnHinzufuegen()
{
    if (!m_pEditDlg)
        return;
    // ID 0 opens the editor on a blank definition.
    m_pEditDlg->Open(0);
    m_pEditDlg->SetForegroundWindow();
}

void CIMListSelectDlg::OnBearbeiten()
{
    if (!m_pEditDlg || !m_List.ID)
        return;
    m_pEditDlg->Open(int(m_List.ID));
    m_pEditDlg->SetForegroundWindow();
}

void CIMListSelectDlg::OnLoeschen()
{
    // The list is read again only if something was deleted; the links are updated either way.
    if (m_Liste.DeleteSelected(true) > 0)
        Reload();
    enableLinks();
}

void CIMListSelectDlg::OnKopieren()
{
    if (!m_List.ID)
        return;
    // A result of 0 means there is no copy to select.
    const int neu = m_List.CopyList();
    Reload();
    if (neu)
        m_Liste.SelectRowByID(unsigned(neu));
}

void CIMListSelectDlg::OnPdf()
{
    // The editor builds the table and prints it without being shown. Only the current definition
    // is printed, even when several rows are selected.
    if (m_pEditDlg && m_List.ID)
        m_pEditDlg->PrintList(int(m_List.ID));
}

void CIMListSelectDlg::OnCsv()
{
    if (m_pEditDlg && m_List.ID)
        m_pEditDlg->ExportList(int(m_List.ID));
}

void CIMListSelectDlg::OnSchliessen()
{
    ShowWindow(SW_HIDE);
}

void CIMListSelectDlg::OnOK() {}

void CIMListSelectDlg::OnCancel()
{
    OnSchliessen();
}
