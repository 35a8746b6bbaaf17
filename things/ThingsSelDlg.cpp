/*
 * Manages the catalogues: it creates, renames, sorts and deletes them, fills them from the owner's
 * item list and prints them as PDF files. m_Sel is the current catalogue and m_XSel the current
 * row of its items; a change of selection in the catalogue list reloads the items, sets the links
 * and refreshes an open cover sheet window. Edits are stored as they are made, with undo records
 * kept beside them. Saving therefore only drops the records, while cancelling plays back those of
 * the catalogues first.
 */
#include "things/ThingsSelDlg.h"

#include "core/Global.h"
#include "core/Query.h"
#include "platform/afxbase/MessageBox.h"
#include "platform/afx/WaitCursor.h"
#include "family/kvdata/windows/KvApp.h"
#include "things/GetValDlg.h"
#include "things/KatalogRes.h"
#include "things/catalogue/ThingsKatalogPDF.h"
#include "things/ThingsListDlg.h"
#include "things/resource.h"

namespace
{
// These texts are the keys of the stored user settings, so a changed text loses the value saved
// under the old one.
const char* const kSortKey = "THINGS Sortierung Katalogliste";
const char* const kDirectionKey = "THINGS Sortierung Katalogliste abwärts";
const char* const kPrintedByKey = "THINGS Katalog PDF printed by korvane";

// Makes an edit control look like a plain heading: read-only, transparent, and with a border in
// the background colour so that no frame shows. A base size of 12 gives a heading of 20.
void TitleLook(CXEdit& title, COLORREF background, int size)
{
    title.SetFont("Arial bold", size + 8, 700);
    title.SetTextcolor(RGB(255, 255, 255));
    title.SetReadOnly(TRUE);
    title.SetTransparent(true);
    title.SetBordercolor(background);
    title.SetBackgroundcolor(background);
}

// Asks for a catalogue name; empty when cancelled.
std::string AskName(const char* title, const char* question, const std::string& value)
{
    CGetValDlg prompt;
    prompt.m_strTitle = title;
    prompt.m_strQuestion = question;
    prompt.m_strValue = value.c_str();
    if (prompt.DoModal() != IDOK)
        return {};
    // A confirmed but empty name looks the same as a cancel, and the callers stop on both.
    return prompt.m_editValue.Val().GetDisplayText();
}
} // namespace

// CThingsDeckblattDlg

BEGIN_MESSAGE_MAP(CThingsDeckblattDlg, CBkDialog)
ON_STN_CLICKED(IDC_TD_SCHLIESSEN, OnSchliessen)
ON_WM_SIZE()
END_MESSAGE_MAP()

CThingsDeckblattDlg::CThingsDeckblattDlg(CWnd* parent) : CThingsDialog(IDD_THINGS_DECKBLATT, parent)
{
    m_bSavePosition = 1;
    // With a parent the window is created at once, so the controls exist when ShowCatalogue fills
    // them.
    if (parent)
        Create(IDD_THINGS_DECKBLATT, parent);
}

CThingsDeckblattDlg::~CThingsDeckblattDlg()
{
    // The window goes while the control members and this class's overrides still exist; in the
    // base destructor they would already be gone.
    DestroyWindow();
}

void CThingsDeckblattDlg::DoDataExchange(CDataExchange* dx)
{
    CBkDialog::DoDataExchange(dx);
    DDX_Control(dx, IDC_TD_TITEL, m_Titel);
    DDX_Control(dx, IDC_TD_L_PROJEKT, m_lProjekt);
    DDX_Control(dx, IDC_TD_PROJEKT, m_Projekt);
    DDX_Control(dx, IDC_TD_L_KUNDE, m_lKunde);
    DDX_Control(dx, IDC_TD_KUNDE, m_Kunde);
    DDX_Control(dx, IDC_TD_L_STATUS, m_lStatus);
    DDX_Control(dx, IDC_TD_STATUS, m_Status);
    DDX_Control(dx, IDC_TD_TEXT, m_Text);
    DDX_Control(dx, IDC_TD_SCHLIESSEN, m_linkSchliessen);
}

BOOL CThingsDeckblattDlg::OnInitDialog()
{
    SetCatalogueLook(RGB(192, 201, 208));
    CBkDialog::OnInitDialog();
    TitleLook(m_Titel, GetBackgroundColor(), m_nFontSize);
    m_Titel.SetText("Deckblatt bearbeiten");
    return TRUE;
}

void CThingsDeckblattDlg::ShowCatalogue(unsigned id)
{
    // Id 0 or a catalogue that is not found gives a blank record, so the fields are emptied and do
    // not keep the previous catalogue's texts.
    if (!id || !m_Sel.Seek(int(id)))
        m_Sel.Blank();
    LoadControls();
    ShowWindow(SW_SHOW);
}

void CThingsDeckblattDlg::LoadControls()
{
    m_Titel.SetText(Format("Deckblatt: %s", m_Sel.Name.c_str()));
    m_Projekt.SetText(m_Sel.Projekt);
    m_Kunde.SetText(m_Sel.Kunde);
    m_Status.SetText(m_Sel.Status);
    m_Text.SetText(m_Sel.Text);
}

// Copies all four fields, whichever one lost the focus, and lets SaveChanged store them. The
// catalogue's name is not among them; it is changed only by OnBearbeiten of the catalogue window.
void CThingsDeckblattDlg::OnKillFocusHandler()
{
    m_Sel.Projekt = m_Projekt.Val().GetDisplayText();
    m_Sel.Kunde = m_Kunde.Val().GetDisplayText();
    m_Sel.Status = m_Status.Val().GetDisplayText();
    m_Sel.Text = m_Text.Val().GetDisplayText();
    m_Sel.SaveChanged();
}

void CThingsDeckblattDlg::OnSchliessen()
{
    // The texts were stored when the fields lost the focus, so closing only gives up the chance to
    // undo them. The object lives on, and OnDeckblatt shows it again with ShowCatalogue.
    m_Sel.ClearUndoList();
    EndDialog(IDOK);
}

void CThingsDeckblattDlg::OnSize(UINT, int cx, int cy)
{
    // The first size is only noted, as there is nothing yet to compare it with.
    if (m_sizeLast.cx == 0 && m_sizeLast.cy == 0)
    {
        m_sizeLast = CSize(cx, cy);
        return;
    }
    // The controls move by the difference from the last size. From 600 x 400 to 650 x 430 the
    // single fields grow 50 wider, the text grows 50 wider and 30 taller, and the close link moves
    // by both.
    const int dx = cx - m_sizeLast.cx, dy = cy - m_sizeLast.cy;
    for (int id : {IDC_TD_STATUS, IDC_TD_PROJEKT, IDC_TD_KUNDE})
        StrechCtrl(id, dx, 0);
    StrechCtrl(IDC_TD_TEXT, dx, dy);
    MoveCtrl(IDC_TD_SCHLIESSEN, dx, dy);
    m_sizeLast = CSize(cx, cy);
}

// CThingSelList

// CThingsSelDlg

BEGIN_MESSAGE_MAP(CThingsSelDlg, CBkDialog)
ON_STN_CLICKED(IDC_TK_HINZU, OnHinzu)
ON_STN_CLICKED(IDC_TK_BEARBEITEN, OnBearbeiten)
ON_STN_CLICKED(IDC_TK_LOESCHEN, OnLoeschen)
ON_STN_CLICKED(IDC_TK_DECKBLATT_BEARBEITEN, OnDeckblatt)
ON_STN_CLICKED(IDC_TK_AUSWAHL, OnAuswahl)
ON_STN_CLICKED(IDC_TK_ENTFERNEN, OnEntfernen)
ON_STN_CLICKED(IDC_TK_PDF, OnPdf)
ON_STN_CLICKED(IDC_TK_SPEICHERN, OnSpeichern)
ON_STN_CLICKED(IDC_TK_ABBRECHEN, OnCancel)
ON_NOTIFY(LVN_ITEMCHANGED, IDC_TK_KATALOGE, OnKatalogeChanged)
ON_NOTIFY(LVN_COLUMNCLICK, IDC_TK_KATALOGE, OnKatalogeColumnclick)
ON_NOTIFY(LVN_ITEMCHANGED, IDC_TK_ARTIKEL, OnArtikelChanged)
ON_NOTIFY(NM_DBLCLK, IDC_TK_ARTIKEL, OnArtikelDblclk)
ON_NOTIFY(NM_DBLCLK, IDC_TK_KATALOGE, OnKatalogeDblclk)
ON_MESSAGE(WM_THING_CHANGED, OnThingChanged)
ON_WM_SIZE()
END_MESSAGE_MAP()

CThingsSelDlg::CThingsSelDlg(CWnd* parent)
    : CThingsDialog(IDD_THINGS_KATALOGE, parent), m_UserVal(CKvApp::GetCurrentUserID())
{
    // The sorting has to be settled before Create below, because OnInitDialog already loads the
    // catalogues with it.
    m_strSortColumn = m_UserVal.GetText(kSortKey, "Name").c_str();
    m_strSortDirection = m_UserVal.GetText(kDirectionKey).c_str();
    // Only the list's own columns go into the statement.
    if (m_strSortColumn != "Projekt" && m_strSortColumn != "Kunde" && m_strSortColumn != "Status")
        m_strSortColumn = "Name";
    // Anything but "DESC" means ascending, so a damaged setting cannot reach the statement either.
    if (m_strSortDirection != "DESC")
        m_strSortDirection = "";
    m_bSavePosition = 1;
    if (parent)
    {
        // With a parent of another class this stays null, and OnArtikelDblclk then opens nothing.
        m_pOwner = dynamic_cast<CThingsListDlg*>(parent);
        Create(IDD_THINGS_KATALOGE, parent);
    }
}

CThingsSelDlg::~CThingsSelDlg()
{
    // The check box has to be read before the window is destroyed. If the window was never
    // created, the stored setting is left alone.
    if (m_PrintedBy.GetSafeHwnd())
        m_UserVal.Set(kPrintedByKey, m_PrintedBy.GetCheck() ? 1 : 0);
    // The cover sheet window is a child of this one, so it is taken down first.
    m_pDeckblatt.reset();
    DestroyWindow();
}

void CThingsSelDlg::DoDataExchange(CDataExchange* dx)
{
    CBkDialog::DoDataExchange(dx);
    DDX_Control(dx, IDC_TK_TITEL, m_Titel);
    DDX_Control(dx, IDC_TK_KATALOGE, m_Kataloge);
    DDX_Control(dx, IDC_TK_ARTIKEL, m_Artikel);
    DDX_Control(dx, IDC_TK_HINZU, m_linkHinzu);
    DDX_Control(dx, IDC_TK_BEARBEITEN, m_linkBearbeiten);
    DDX_Control(dx, IDC_TK_LOESCHEN, m_linkLoeschen);
    DDX_Control(dx, IDC_TK_DECKBLATT_BEARBEITEN, m_linkDeckblatt);
    DDX_Control(dx, IDC_TK_AUSWAHL, m_linkAuswahl);
    DDX_Control(dx, IDC_TK_ENTFERNEN, m_linkEntfernen);
    DDX_Control(dx, IDC_TK_PDF, m_linkPdf);
    DDX_Control(dx, IDC_TK_BRIEFPAPIER, m_Briefpapier);
    DDX_Control(dx, IDC_TK_DECKBLATT, m_Deckblatt);
    DDX_Control(dx, IDC_TK_PRINTEDBY, m_PrintedBy);
    DDX_Control(dx, IDC_TK_SPEICHERN, m_linkSpeichern);
    DDX_Control(dx, IDC_TK_ABBRECHEN, m_linkAbbrechen);
}

BOOL CThingsSelDlg::OnInitDialog()
{
    SetCatalogueLook(RGB(192, 201, 208));
    CBkDialog::OnInitDialog();
    TitleLook(m_Titel, GetBackgroundColor(), m_nFontSize);
    m_Titel.SetText("Kataloge bearbeiten");
    for (CXButton* box : {&m_Briefpapier, &m_Deckblatt, &m_PrintedBy})
        box->SetFont("Arial", m_nFontSize - 2, 400);
    // The cover is switched on each time the window is created, while the box below keeps the
    // user's last choice and starts ticked when there is none.
    m_Deckblatt.SetCheck(1);
    m_PrintedBy.SetCheck(m_UserVal.GetZahl(kPrintedByKey, 1) ? 1 : 0);

    m_Kataloge.SetShadowSize(7, true);
    m_Kataloge.SetTabelle(m_Sel);
    // OnKatalogeColumnclick turns the column index into a field name by this order, so a column
    // moved or inserted here must be changed there too.
    m_Kataloge.AddColumn("Katalog", 250, "Name", 0, 0, -1);
    m_Kataloge.AddColumn("Projekt", 120, "Projekt", 0, 0, -1);
    m_Kataloge.AddColumn("Kunde", 120, "Kunde", 0, 0, -1);
    m_Kataloge.AddColumn("Status", 120, "Status", 0, 0, -1);
    m_Kataloge.SetStrechColNo(0);
    m_Artikel.SetShadowSize(7, true);
    m_Artikel.SetTabelle(m_XSel);
    // The title stays empty until OnKatalogeChanged puts the name of the selected catalogue there.
    m_Artikel.AddColumn("", 200, "Name", 0, 0, -1);
    m_Artikel.SetStrechColNo(0);
    LoadCatalogues();
    return TRUE;
}

// Both sort texts go into the SQL statement, so they may hold only the values that the constructor
// and OnKatalogeColumnclick allow.
void CThingsSelDlg::LoadCatalogues()
{
    m_Kataloge.SetQuery(m_Sel.ListeSql(m_strSortColumn.str(), m_strSortDirection.str()));
    m_Kataloge.LoadData();
}

// Loads the items of whatever catalogue is in m_Sel, so m_Sel must be current before the call.
void CThingsSelDlg::LoadItems()
{
    m_Artikel.SetQuery(m_XSel.ListeSql(m_Sel.ID));
    m_Artikel.LoadData();
}

void CThingsSelDlg::OnOwnerSelectionChanged()
{
    // A call can come before the controls are attached; without a link window there is nothing to
    // set.
    if (!m_linkAuswahl.GetSafeHwnd())
        return;
    // Adding needs both sides: at least one row selected in the owner's list and a catalogue to
    // put it in.
    const bool allowed = m_pOwnerList && m_pOwnerList->GetSafeHwnd() && m_pOwnerList->GetSelectedCount() > 0 &&
                         m_Sel.ID != 0;
    m_linkAuswahl.EnableWindow(allowed);
}

void CThingsSelDlg::OnKatalogeChanged(NMHDR*, LRESULT* result)
{
    *result = 0;
    const UINT n = m_Kataloge.GetSelectedCount();
    OnOwnerSelectionChanged();
    // Renaming and the cover sheet work on one catalogue, deleting and printing on several. With
    // three selected, only the latter two are enabled.
    m_linkBearbeiten.EnableWindow(n == 1);
    m_linkLoeschen.EnableWindow(n > 0);
    m_linkDeckblatt.EnableWindow(n == 1);
    m_linkPdf.EnableWindow(n > 0);
    m_Artikel.SetTitleText(0, m_Sel.Name);
    LoadItems();
    // An open cover sheet window follows the selection; a hidden one is left until OnDeckblatt
    // fills it.
    if (m_pDeckblatt && m_pDeckblatt->IsWindowVisible())
        m_pDeckblatt->ShowCatalogue(m_Sel.ID);
}

void CThingsSelDlg::OnArtikelChanged(NMHDR*, LRESULT* result)
{
    *result = 0;
    m_linkEntfernen.EnableWindow(m_Artikel.GetSelectedCount() > 0);
}

void CThingsSelDlg::OnArtikelDblclk(NMHDR*, LRESULT* result)
{
    *result = 0;
    // The row's own ID belongs to the link between catalogue and item; EditThing needs the item's
    // id, which is IDThing.
    if (m_pOwner && m_XSel.ID)
        m_pOwner->EditThing(m_XSel.IDThing);
}

void CThingsSelDlg::OnKatalogeDblclk(NMHDR*, LRESULT* result)
{
    *result = 0;
    if (m_Kataloge.GetSelectedCount() > 0)
        OnPdf();
}

void CThingsSelDlg::OnPdf()
{
    if (m_Kataloge.GetFirstSelectedItem() < 0)
        return;
    std::vector<unsigned> ids;
    // The ids are collected first, so nothing done while printing can disturb the walk through the
    // selection. An id of 0 ends the walk.
    for (unsigned id = m_Kataloge.GetNextSelectedID(); id; id = m_Kataloge.GetNextSelectedID())
        ids.push_back(id);
    CWaitCursor wait;
    const std::string letterPaper = CGlobal().GetText("STAMMDATEN Briefpapier");
    for (unsigned id : ids)
    {
        // A separate record is used so that m_Sel, which the list and the undo depend on, stays as
        // it is. A catalogue that cannot be found is passed over and the others are still printed.
        CThingSel sel;
        if (!sel.Seek(int(id)))
            continue;
        // A fresh document for each catalogue keeps the items apart: three selected catalogues
        // give three files, each named after its own.
        CThingsKatalogPDF pdf;
        pdf.Briefpapier = m_Briefpapier.GetCheck() != 0;
        pdf.BriefpapierDatei = letterPaper;
        pdf.PrintedBy = m_PrintedBy.GetCheck() != 0;
        CXSelection link;
        for (unsigned thing : link.Eintraege(id))
            pdf.AddThing(int(thing));
        pdf.ShowCover = m_Deckblatt.GetCheck() != 0;
        pdf.Catalogue = sel;
        pdf.MakePdfFile(sel.Name.c_str(), true);
    }
}

void CThingsSelDlg::OnHinzu()
{
    const std::string name = AskName("Neuen Katalog anlegen", "Wie soll der neue Katalog benannt werden?", "");
    if (name.empty())
        return;
    // The other columns stay those of the catalogue last chosen.
    m_Sel.Name = name;
    const int id = m_Sel.Insert();
    LoadCatalogues();
    // A failed insert returns 0, and then no row is selected after the reload.
    if (id)
        m_Kataloge.SelectRowByID(unsigned(id));
}

void CThingsSelDlg::OnBearbeiten()
{
    if (!m_Sel.ID)
        return;
    const std::string name = AskName("Katalog umbenennen", "Neuer Katalog-Name?", m_Sel.Name);
    if (name.empty())
        return;
    // Kept because the reload can change m_Sel, and the renamed row, which may now sort elsewhere,
    // has to be found again.
    const unsigned id = m_Sel.ID;
    m_Sel.Name = name;
    m_Sel.UpdateChanged();
    LoadCatalogues();
    m_Kataloge.SelectRowByID(id);
}

void CThingsSelDlg::OnLoeschen()
{
    if (m_Kataloge.DeleteSelected(true))
    {
        m_Kataloge.UnselectAll();
        LoadCatalogues();
    }
}

void CThingsSelDlg::OnDeckblatt()
{
    // The window is made on first use and then reused for whichever catalogue is current.
    if (!m_pDeckblatt)
        m_pDeckblatt = std::make_unique<CThingsDeckblattDlg>(this);
    m_pDeckblatt->ShowCatalogue(m_Sel.ID);
}

void CThingsSelDlg::OnAuswahl()
{
    if (!m_pOwnerList || m_pOwnerList->GetFirstSelectedItem() < 0 || !m_Sel.ID)
        return;
    std::vector<unsigned> ids;
    for (unsigned id = m_pOwnerList->GetNextSelectedID(); id; id = m_pOwnerList->GetNextSelectedID())
        ids.push_back(id);
    // Adds only links between the catalogue and the items; the entries themselves are not changed.
    CXSelection link;
    for (unsigned id : ids)
        link.Add(m_Sel.ID, id);
    m_Artikel.UnselectAll();
    LoadItems();
}

void CThingsSelDlg::OnEntfernen()
{
    // The rows belong to m_XSel, so what goes is the item's place in this catalogue and not the
    // entry itself.
    if (m_Artikel.DeleteSelected(true))
    {
        m_Artikel.UnselectAll();
        LoadItems();
    }
}

LRESULT CThingsSelDlg::OnThingChanged(WPARAM, LPARAM id)
{
    LoadItems();
    CXSelection row;
    // The message carries the item's id, but the list is keyed by the link's. Find translates it
    // for the current catalogue: item 42 in catalogue 7 may be row 315.
    m_Artikel.SelectRowByID(row.Find(m_Sel.ID, unsigned(id)));
    return 0;
}

void CThingsSelDlg::OnKatalogeColumnclick(NMHDR* hdr, LRESULT* result)
{
    *result = 0;
    const int column = reinterpret_cast<NMLISTVIEW*>(hdr)->iSubItem;
    // Any other column index falls back to the name, so only these four fields can reach the
    // statement.
    const char* name = column == 1 ? "Projekt" : column == 2 ? "Kunde" : column == 3 ? "Status" : "Name";
    // A new column starts ascending, and a repeated click turns the direction round: Kunde clicked
    // three times sorts ascending, descending and ascending again.
    if (m_strSortColumn != name)
    {
        m_strSortColumn = name;
        m_strSortDirection = "";
        m_UserVal.Set(kSortKey, std::string(name));
    }
    else
    {
        m_strSortDirection = m_strSortDirection.IsEmpty() ? "DESC" : "";
        m_UserVal.Set(kDirectionKey, m_strSortDirection.str());
    }
    // The reload rebuilds the rows in the new order, so the current catalogue is remembered and
    // selected again by its id.
    const unsigned id = m_Sel.ID;
    LoadCatalogues();
    if (id)
        m_Kataloge.SelectRowByID(id);
}

void CThingsSelDlg::OnSpeichern()
{
    // Nothing is written here, since each command stored its change already. Dropping the records
    // makes the changes final, including the deletions kept in m_Removed.
    m_Sel.ClearUndoList();
    m_XSel.ClearUndoList();
    m_Kataloge.m_Removed.ClearUndoList();
    EndDialog(IDOK);
}

// A deleted catalogue comes back with the items it held.
void CThingsSelDlg::OnCancel()
{
    // The undo works from the recorded changes, so it has to run before the lists are cleared.
    // Edits of catalogues are taken back first, then the deletions.
    m_Sel.UndoChanges(false);
    m_Kataloge.m_Removed.UndoChanges(false);
    m_Sel.ClearUndoList();
    m_Kataloge.m_Removed.ClearUndoList();
    m_XSel.ClearUndoList();
    m_Kataloge.UnselectAll();
    // The rows on screen still show the state before the undo and are read again, in case the
    // window is shown once more.
    LoadCatalogues();
    EndDialog(IDCANCEL);
}

void CThingsSelDlg::OnSize(UINT, int cx, int cy)
{
    if (m_sizeLast.cx == 0 && m_sizeLast.cy == 0)
    {
        m_sizeLast = CSize(cx, cy);
        return;
    }
    // Extra width goes to the items list alone, extra height to both lists. From 900 x 600 to 1000
    // x 650 the catalogue list grows 50 taller, the items list 100 wider and 50 taller, the
    // command links and check boxes move down 50, and the two closing links also move 100 to the
    // right.
    const int dx = cx - m_sizeLast.cx, dy = cy - m_sizeLast.cy;
    for (int id : {IDC_TK_HINZU, IDC_TK_BEARBEITEN, IDC_TK_LOESCHEN, IDC_TK_AUSWAHL, IDC_TK_ENTFERNEN,
                   IDC_TK_DECKBLATT_BEARBEITEN, IDC_TK_PDF, IDC_TK_BRIEFPAPIER, IDC_TK_DECKBLATT, IDC_TK_PRINTEDBY})
        MoveCtrl(id, 0, dy);
    MoveCtrl(IDC_TK_SPEICHERN, dx, dy);
    MoveCtrl(IDC_TK_ABBRECHEN, dx, dy);
    StrechCtrl(IDC_TK_KATALOGE, 0, dy);
    StrechCtrl(IDC_TK_ARTIKEL, dx, dy);
    m_sizeLast = CSize(cx, cy);
}
