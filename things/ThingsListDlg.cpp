/*
 * Runs the catalogue's item list: what it shows, how it is sorted and which commands its selection
 * permits. Three members choose the rows: the search words, which come first, the all-items flag
 * and the category. LoadList turns them into a query together with the sort order, so handlers
 * that switch the view set these members first and load afterwards. Selection changes go through
 * UpdateButtons, which works out the link rules. The locator fields do not filter: they sort the
 * list by their column and jump to a matching row.
 */
#include "things/ThingsListDlg.h"

#include "platform/afxbase/MessageBox.h"
#include "things/MyGridDlg.h"
#include "things/ThingsEditDlg.h"
#include "things/ThingsSelDlg.h"
#include "platform/afx/WaitCursor.h"
#include "family/kvdata/windows/KvApp.h"
#include "things/catalogue/ThingSearch.h"
#include "things/resource.h"

#include <sstream>

// CListeThings

// CThingsFindEdit

bool CThingsFindEdit::OnKeyDown(UINT key)
{
    // True means the key is used up. The arrows move the list's selection while the typing focus
    // stays here; on the first row, or with none selected, up moves nothing but is still used up.
    if (!m_pListe || (key != VK_UP && key != VK_DOWN))
        return false;
    if (key == VK_DOWN)
        m_pListe->SelectNextRow();
    else
    {
        const int row = m_pListe->GetFirstSelectedItem();
        if (row > 0)
            m_pListe->SelectRow(row - 1);
    }
    return true;
}

// CThingsWordEdit

CThingsWordEdit::CThingsWordEdit()
{
    m_bCompleteInput = true;
    SetSendKillfocusAlways(true);
}

void CThingsWordEdit::CompleteInput(CString& text)
{
    text = things::CompleteWord(text.str()).c_str();
}

// CThingsListDlg

struct CThingsListDlg::Locator
{
    int id;
    CThingsFindEdit CThingsListDlg::*edit;
    const char* sort;
    unsigned (CThing::*find)(const std::string&, const std::string&);
};

// A further locator needs a row here, a larger array and its two handlers in the message map. The
// last row sorts by plain T.ForeignID, while the column header uses T.ForeignID*1, so typing there
// after a header click sorts the list anew.
const CThingsListDlg::Locator CThingsListDlg::kLocators[6] = {
    {IDC_TL_NO, &CThingsListDlg::m_FindNo, "T.No", &CThing::FindByNoPrefix},
    {IDC_TL_NAME, &CThingsListDlg::m_FindName, "T.Name", &CThing::FindByNamePrefix},
    {IDC_TL_LAGER, &CThingsListDlg::m_FindLager, "T.Lager", &CThing::FindByLagerPrefix},
    {IDC_TL_REGAL, &CThingsListDlg::m_FindRegal, "T.Regal", &CThing::FindByRegalPrefix},
    {IDC_TL_FACH, &CThingsListDlg::m_FindFach, "T.Fach", &CThing::FindByFachPrefix},
    {IDC_TL_FOREIGNID, &CThingsListDlg::m_FindForeignID, "T.ForeignID", &CThing::FindByForeignIDPrefix},
};

namespace
{
// Sort expressions of the list columns; any other column sorts by ID.
const char* const kColumnSort[] = {"T.ID",    "T.Name", "T.Menge", "T.ME",         "T.Lager",
                                   "T.Regal", "T.Fach", "Docs",    "T.ForeignID*1"};
} // namespace

BEGIN_MESSAGE_MAP(CThingsListDlg, CBkDialog)
ON_NOTIFY(NM_DBLCLK, IDC_THINGS_LISTE, OnDblclkListe)
ON_NOTIFY(LVN_COLUMNCLICK, IDC_THINGS_LISTE, OnColumnclickListe)
ON_NOTIFY(LVN_ITEMCHANGED, IDC_THINGS_LISTE, OnItemchangedListe)
ON_MESSAGE(WM_XLINK_CLICKED, OnPfad)
ON_MESSAGE(WM_THING_CHANGED, OnThingChanged)
ON_MESSAGE(WM_MYGRID_CHANGED, OnGridChanged)
ON_STN_CLICKED(IDC_THINGS_HINZUFUEGEN, OnHinzufuegen)
ON_STN_CLICKED(IDC_THINGS_BEARBEITEN, OnEdit)
ON_STN_CLICKED(IDC_THINGS_LOESCHEN, OnLoeschen)
ON_STN_CLICKED(IDC_TL_EINORDNEN, OnEinordnen)
ON_STN_CLICKED(IDC_TL_UMZIEHEN, OnUmziehen)
ON_STN_CLICKED(IDC_TL_ENTFERNEN, OnEntfernen)
ON_STN_CLICKED(IDC_THINGS_KOPIEREN, OnKopieren)
ON_STN_CLICKED(IDC_TL_WERTE, OnWerte)
ON_STN_CLICKED(IDC_TL_EXPORT, OnExport)
ON_STN_CLICKED(IDC_TL_KATALOGE, OnKataloge)
ON_STN_CLICKED(IDC_TL_IMPORT, OnImport)
ON_STN_CLICKED(IDC_TL_ALLE, OnAlle)
ON_EN_KILLFOCUS(IDC_TL_SUCHE, OnKillfocusSuche)
ON_EN_SETFOCUS(IDC_TL_NO, OnSetfocusNo)
ON_EN_SETFOCUS(IDC_TL_NAME, OnSetfocusName)
ON_EN_SETFOCUS(IDC_TL_LAGER, OnSetfocusLager)
ON_EN_SETFOCUS(IDC_TL_REGAL, OnSetfocusRegal)
ON_EN_SETFOCUS(IDC_TL_FACH, OnSetfocusFach)
ON_EN_SETFOCUS(IDC_TL_FOREIGNID, OnSetfocusForeignID)
ON_EN_CHANGE(IDC_TL_NO, OnChangeNo)
ON_EN_CHANGE(IDC_TL_NAME, OnChangeName)
ON_EN_CHANGE(IDC_TL_LAGER, OnChangeLager)
ON_EN_CHANGE(IDC_TL_REGAL, OnChangeRegal)
ON_EN_CHANGE(IDC_TL_FACH, OnChangeFach)
ON_EN_CHANGE(IDC_TL_FOREIGNID, OnChangeForeignID)
ON_WM_SIZE()
ON_WM_WINDOWPOSCHANGED()
END_MESSAGE_MAP()

CThingsListDlg::CThingsListDlg(CWnd* owner)
    : CThingsDialog(IDD_THINGS_LIST, owner), m_UserVal(CKvApp::GetCurrentUserID())
{
    // Set before Create, which builds the window within the constructor and runs OnInitDialog.
    m_bSavePosition = 1;
    Create(IDD_THINGS_LIST, owner);
}

CThingsListDlg::~CThingsListDlg()
{
    // These windows have the list as their parent, and the catalogue dialog holds a pointer to
    // m_Liste, so they go while both still exist.
    m_EditDlgs.clear();
    m_pGridDlg.reset();
    m_pSelDlg.reset();
    DestroyWindow();
}

void CThingsListDlg::DoDataExchange(CDataExchange* dx)
{
    CBkDialog::DoDataExchange(dx);
    DDX_Control(dx, IDC_TL_KATALOGE, m_linkKataloge);
    DDX_Control(dx, IDC_TL_EXPORT, m_linkExport);
    DDX_Control(dx, IDC_TL_WERTE, m_linkWerte);
    DDX_Control(dx, IDC_THINGS_KOPIEREN, m_linkKopieren);
    DDX_Control(dx, IDC_TL_ENTFERNEN, m_linkEntfernen);
    DDX_Control(dx, IDC_TL_ALLE, m_linkAlle);
    DDX_Control(dx, IDC_TL_UMZIEHEN, m_linkUmziehen);
    DDX_Control(dx, IDC_THINGS_PFAD, m_Pfad);
    DDX_Control(dx, IDC_TL_EINORDNEN, m_linkEinordnen);
    DDX_Control(dx, IDC_TL_IMPORT, m_linkImport);
    DDX_Control(dx, IDC_THINGS_TITEL, m_Titel);
    DDX_Control(dx, IDC_TL_SUCHE_LABEL, m_SucheLabel);
    DDX_Control(dx, IDC_TL_SUCHE, m_Suche);
    DDX_Control(dx, IDC_TL_NO, m_FindNo);
    DDX_Control(dx, IDC_TL_REGAL, m_FindRegal);
    DDX_Control(dx, IDC_TL_LAGER, m_FindLager);
    DDX_Control(dx, IDC_TL_FACH, m_FindFach);
    DDX_Control(dx, IDC_TL_NAME, m_FindName);
    DDX_Control(dx, IDC_TL_FOREIGNID, m_FindForeignID);
    DDX_Control(dx, IDC_THINGS_HINZUFUEGEN, m_linkHinzufuegen);
    DDX_Control(dx, IDC_THINGS_LISTE, m_Liste);
    DDX_Control(dx, IDC_THINGS_BEARBEITEN, m_linkBearbeiten);
    DDX_Control(dx, IDC_THINGS_LOESCHEN, m_linkLoeschen);
}

BOOL CThingsListDlg::OnInitDialog()
{
    SetCatalogueLook(RGB(192, 201, 208));
    CBkDialog::OnInitDialog();

    if (!things::IndexIsBuilt())
    {
        AfxMessageBox("Suchindex wird jetzt erzeugt", MB_OK);
        CWaitCursor wait;
        things::BuildIndex();
    }

    for (const Locator& l : kLocators)
        locator(l).m_pListe = &m_Liste;

    m_Titel.SetFont("Arial bold", m_nFontSize + 14, 700);
    m_Titel.SetTextcolor(RGB(255, 255, 255));
    m_SucheLabel.SetFont("Arial", m_nFontSize + 4, 700);
    m_SucheLabel.SetTextcolor(RGB(115, 123, 165));

    m_Liste.SetShadowSize(7, true);
    // m_Thing becomes the list's record; the handlers read it as the current row.
    m_Liste.SetTabelle(m_Thing);
    // Column order and kColumnSort belong together, since a header click uses the column number as
    // index. The title of column 1 is replaced later by the category or search shown.
    m_Liste.AddColumn("Artikelnummer", 118, "ID", 0, 0, -1);
    m_Liste.AddColumn("Top", 405, "Name", 0, 0, -1);
    m_Liste.AddColumn("Menge", 64, "Menge", 2, 7, -1);
    m_Liste.AddColumn("ME", 58, "ME", 2, 0, -1);
    m_Liste.AddColumn("Lager", 90, "Lager", 0, 0, -1);
    m_Liste.AddColumn("Regal", 60, "Regal", 0, 0, -1);
    m_Liste.AddColumn("Fach", 60, "Fach", 0, 0, -1);
    m_Liste.AddColumn("Docs", 50, "Docs", 2, 6, -1);
    m_Liste.AddColumn("SAP", 70, "ForeignID", 2, 6, -1);
    m_Liste.SetStrechColNo(1);
    m_Liste.AddRowCol(RGB(0, 0, 0), RGB(222, 231, 238));
    m_Liste.AddRowCol("000000", "FFC0C0");
    LoadList();
    m_linkHinzufuegen.EnableWindow(TRUE);
    m_linkImport.EnableWindow(TRUE);
    m_linkKataloge.EnableWindow(TRUE);

    m_linkAlle.SetFont("Arial", m_nFontSize - 2, 700);
    m_Pfad.m_nFontSize = m_nFontSize - 2;
    m_Pfad.m_nFontWeight = 400;
    m_Pfad.Add(-1, "Top");

    // The key must keep this spelling: under another name the setting would read as its default 0
    // and the takeover would run again.
    if (!CGlobal(0).GetZahl("THINGS ThinngPic angepasst", 0))
        things::TakeOverPictureColumns();
    return TRUE;
}

CThingsFindEdit& CThingsListDlg::locator(const Locator& l)
{
    return this->*l.edit;
}

void CThingsListDlg::LoadList()
{
    // A search outlives reloads: the words are run again, so changed entries join or leave the
    // result.
    if (!m_strSearchWords.empty())
    {
        SearchWords(m_strSearchWords);
        return;
    }
    CWaitCursor wait;
    // A category that another user deleted meanwhile: back to the top.
    if (m_nCategory && !m_bAllItems && !CThing().Seek(int(m_nCategory)))
    {
        m_nCategory = 0;
        resetPath();
        m_Liste.SetTitleText(1, "Top");
    }
    m_Liste.SetQuery(
        things::ListQuery(m_bAllItems, m_nCategory, m_strSortColumn.str(), m_strSortDirection.str()));
    m_Liste.LoadData();
}

// Leaves search and all-items view. Both must be cleared before LoadList, which would otherwise
// repeat the search. If the category is gone, the title is empty for a moment, until LoadList
// falls back to the top and writes "Top". The path stays the caller's task.
void CThingsListDlg::SetCategory(unsigned id)
{
    m_nCategory = id;
    m_strSearchWords.clear();
    m_bAllItems = false;
    std::string title = "Top";
    if (id)
    {
        CThing category;
        title = category.Seek(int(id)) ? category.Name : std::string();
    }
    m_Liste.SetTitleText(1, title);
    LoadList();
}

// Does not store the words itself; without m_strSearchWords set, the next LoadList would drop the
// search.
void CThingsListDlg::SearchWords(const std::string& words)
{
    if (words.empty())
        return;
    CWaitCursor wait;
    const std::vector<std::string> list = things::SearchWordsOf(words);
    if (list.empty())
    {
        // Only separators: nothing to search for, so the list shows its category again.
        SetCategory(m_nCategory);
        // Ends here because words may be m_strSearchWords itself, which SetCategory has emptied.
        // The emptying also keeps LoadList from calling back into this method.
        return;
    }
    CThingsWordSearch search;
    if (!search.Run(list))
    {
        // The layer has said why; a half-narrowed list would mislead.
        m_Liste.SetQuery("");
        m_Liste.LoadData();
        return;
    }
    m_Liste.SetQuery(things::SearchListQuery(m_strSortColumn.str(), m_strSortDirection.str()));
    if (m_Liste.GetSafeHwnd())
        m_Liste.LoadData();
}

bool CThingsListDlg::SetSort(const std::string& sort)
{
    // Checked before anything is stored: a refused expression leaves the old order in place.
    if (!things::IsListSortColumn(sort))
        return false;
    // "T.Name DESC" has 11 characters; cutting the last 5 leaves "T.Name" and sets "DESC". Without
    // that ending the whole text is the column, ascending.
    const bool descending = sort.size() > 5 && sort.compare(sort.size() - 5, 5, " DESC") == 0;
    m_strSortColumn = sort.substr(0, descending ? sort.size() - 5 : sort.size()).c_str();
    m_strSortDirection = descending ? "DESC" : "";
    return true;
}

void CThingsListDlg::UpdateButtons()
{
    if (!m_linkBearbeiten.GetSafeHwnd())
        return;
    const UINT n = m_Liste.GetSafeHwnd() ? m_Liste.GetSelectedCount() : 0;
    for (int id : {IDC_THINGS_BEARBEITEN, IDC_THINGS_LOESCHEN, IDC_TL_WERTE, IDC_TL_EINORDNEN, IDC_TL_EXPORT})
        m_LinkRules[id] = n > 0;
    // Both take entries out of the shown category; top level, all-items view and search have
    // m_nCategory 0 and none to take from.
    for (int id : {IDC_TL_UMZIEHEN, IDC_TL_ENTFERNEN})
        m_LinkRules[id] = n > 0 && m_nCategory != 0;
    bool kopieren = false;
    // Copying needs one plain entry and a clear target: the open category, or else a sole parent.
    // With none open and two parents, or no parent, the link stays off.
    if (n == 1 && m_Thing.ID && !m_Thing.Parent)
        kopieren = m_nCategory != 0 || m_Thing.CountParents() == 1;
    m_LinkRules[IDC_THINGS_KOPIEREN] = kopieren;
    m_linkHinzufuegen.EnableWindow(TRUE);
    m_linkImport.EnableWindow(TRUE);
    m_linkKataloge.EnableWindow(TRUE);
    for (const auto& [id, allowed] : m_LinkRules)
        if (CWnd* link = GetDlgItem(id))
            link->EnableWindow(allowed && commandBuilt(id));
}

bool CThingsListDlg::LinkRuleAllows(int id) const
{
    // Answers the selection rule alone, without commandBuilt. An ID without a rule counts as not
    // allowed.
    const auto it = m_LinkRules.find(id);
    return it != m_LinkRules.end() && it->second;
}

// A link whose command is not there yet stays disabled, whatever the selection.
bool CThingsListDlg::commandBuilt(int id)
{
    // An ID given a rule in UpdateButtons must stand here too, or its link stays disabled.
    switch (id)
    {
    case IDC_THINGS_BEARBEITEN:
    case IDC_THINGS_LOESCHEN:
    case IDC_THINGS_KOPIEREN:
    case IDC_TL_WERTE:
    case IDC_TL_EINORDNEN:
    case IDC_TL_UMZIEHEN:
    case IDC_TL_ENTFERNEN:
    case IDC_TL_EXPORT:
        return true;
    default:
        return false;
    }
}

void CThingsListDlg::resetPath()
{
    // "Top" carries the path ID -1, which OnPfad turns back into category 0.
    m_Pfad.DeleteUntil(0);
    m_Pfad.Add(-1, "Top");
}

void CThingsListDlg::OnDblclkListe(NMHDR*, LRESULT* result)
{
    *result = 0;
    if (m_Liste.GetFirstSelectedItem() < 0 || !m_Thing.ID)
        return;
    // Entries with something below them open like categories, even when Parent is not set; the
    // rest go to the editor.
    if (m_Thing.Parent || m_Thing.HasChildren())
    {
        const unsigned id = m_Thing.ID;
        m_Pfad.Add(long(id), m_Thing.Name);
        SetCategory(id);
        m_Liste.UnselectAll();
        UpdateButtons();
    }
    else
        EditThing(m_Thing.ID);
}

LRESULT CThingsListDlg::OnPfad(WPARAM, LPARAM id)
{
    m_Pfad.DeleteUntil(long(id));
    m_Liste.UnselectAll();
    UpdateButtons();
    SetCategory(long(id) == -1 ? 0u : unsigned(id));
    return 0;
}

void CThingsListDlg::OnAlle()
{
    m_bAllItems = true;
    m_strSearchWords.clear();
    m_nCategory = 0;
    resetPath();
    m_Liste.SetTitleText(1, "Alle");
    LoadList();
}

void CThingsListDlg::OnColumnclickListe(NMHDR* hdr, LRESULT* result)
{
    *result = 0;
    const auto* nm = reinterpret_cast<NMLISTVIEW*>(hdr);
    const int column = nm->iSubItem;
    const CString sort = column >= 1 && column <= 8 ? kColumnSort[column] : kColumnSort[0];
    // A new column starts ascending; further clicks on it alternate: Menge ascending, DESC,
    // ascending.
    if (sort.CompareNoCase(m_strSortColumn) != 0)
    {
        m_strSortColumn = sort;
        m_strSortDirection = "";
    }
    else
        m_strSortDirection = m_strSortDirection.IsEmpty() ? "DESC" : "";
    const unsigned focused = m_Thing.ID;
    LoadList();
    if (focused)
        m_Liste.SelectRowByID(focused);
}

void CThingsListDlg::OnItemchangedListe(NMHDR*, LRESULT* result)
{
    *result = 0;
    UpdateButtons();
    if (m_pSelDlg)
        m_pSelDlg->OnOwnerSelectionChanged();
}

LRESULT CThingsListDlg::OnThingChanged(WPARAM, LPARAM id)
{
    // Reload first, so that a new entry has a row to select; the catalogue dialog is told last.
    LoadList();
    m_Liste.SelectRowByID(unsigned(id));
    if (m_pSelDlg && m_pSelDlg->GetSafeHwnd())
        m_pSelDlg->SendMessage(WM_THING_CHANGED, 0, id);
    return 0;
}

void CThingsListDlg::OnKillfocusSuche()
{
    if (!GetSafeHwnd())
        return;
    const std::string text = m_Suche.Val().GetDisplayText();
    // An emptied field does not end an earlier search; the path, opening a category or "Alle"
    // does.
    if (text.empty())
        return;
    m_nCategory = 0;
    resetPath();
    m_Liste.SetTitleText(1, "suche: " + text);
    m_strSearchWords = text;
    SearchWords(m_strSearchWords);
    m_Liste.UnselectAll();
    UpdateButtons();
}

void CThingsListDlg::emptyOtherLocators(int id)
{
    if (!GetSafeHwnd())
        return;
    // Emptying may raise a change notice of that field; locate then returns at its empty text.
    for (const Locator& l : kLocators)
        if (l.id != id)
            locator(l).SetText("");
}

void CThingsListDlg::locate(int id)
{
    for (const Locator& l : kLocators)
    {
        if (l.id != id)
            continue;
        const std::string text = locator(l).Val().GetDisplayText();
        if (text.empty())
            return;
        // Only a new order costs a reload, not each key. The direction stays as it was.
        if (m_strSortColumn.Compare(l.sort) != 0)
        {
            m_strSortColumn = l.sort;
            LoadList();
        }
        CThing found;
        // Uses the query after a possible reload, so the lookup covers the rows the list now
        // shows.
        m_Liste.SelectRowByID((found.*l.find)(text, m_Liste.GetQuerystring()));
        return;
    }
}

// One locator is in use at a time: entering a field empties the other five.
void CThingsListDlg::OnSetfocusNo()
{
    emptyOtherLocators(IDC_TL_NO);
}
void CThingsListDlg::OnSetfocusName()
{
    emptyOtherLocators(IDC_TL_NAME);
}
void CThingsListDlg::OnSetfocusLager()
{
    emptyOtherLocators(IDC_TL_LAGER);
}
void CThingsListDlg::OnSetfocusRegal()
{
    emptyOtherLocators(IDC_TL_REGAL);
}
void CThingsListDlg::OnSetfocusFach()
{
    emptyOtherLocators(IDC_TL_FACH);
}
void CThingsListDlg::OnSetfocusForeignID()
{
    emptyOtherLocators(IDC_TL_FOREIGNID);
}
void CThingsListDlg::OnChangeNo()
{
    locate(IDC_TL_NO);
}
void CThingsListDlg::OnChangeName()
{
    locate(IDC_TL_NAME);
}
void CThingsListDlg::OnChangeLager()
{
    locate(IDC_TL_LAGER);
}
void CThingsListDlg::OnChangeRegal()
{
    locate(IDC_TL_REGAL);
}
void CThingsListDlg::OnChangeFach()
{
    locate(IDC_TL_FACH);
}
void CThingsListDlg::OnChangeForeignID()
{
    locate(IDC_TL_FOREIGNID);
}

void CThingsListDlg::OnSize(UINT, int cx, int cy)
{
    if (m_sizeLast.cx == 0 && m_sizeLast.cy == 0)
    {
        m_sizeLast = CSize(cx, cy);
        return;
    }
    // From 1000 x 700 to 1040 x 720, dx is 40 and dy 20: the search field moves right by 40, the
    // name field widens by 40, the command links drop by 20 and the list grows both ways.
    const int dx = cx - m_sizeLast.cx, dy = cy - m_sizeLast.cy;
    for (int id :
         {IDC_TL_SUCHE_LABEL, IDC_TL_SUCHE, IDC_TL_REGAL, IDC_TL_LAGER, IDC_TL_FACH, IDC_TL_FOREIGNID})
        MoveCtrl(id, dx, 0);
    StrechCtrl(IDC_TL_NAME, dx, 0);
    for (int id : {IDC_THINGS_HINZUFUEGEN, IDC_THINGS_BEARBEITEN, IDC_THINGS_LOESCHEN, IDC_THINGS_KOPIEREN,
                   IDC_TL_WERTE, IDC_TL_EINORDNEN, IDC_TL_UMZIEHEN, IDC_TL_ENTFERNEN, IDC_TL_KATALOGE})
        MoveCtrl(id, 0, dy);
    MoveCtrl(IDC_TL_IMPORT, dx, dy);
    MoveCtrl(IDC_TL_EXPORT, dx, dy);
    StrechCtrl(IDC_THINGS_LISTE, dx, dy);
    // Without this the next call would apply the same difference again.
    m_sizeLast = CSize(cx, cy);
}

void CThingsListDlg::OnWindowPosChanged(void* pos)
{
    CBkDialog::OnWindowPosChanged(pos);
    // The resize in there raises this message again; the second pass finds the height right and
    // stops.
    FitToOwner();
}

void CThingsListDlg::FitToOwner()
{
    CWnd* owner = GetParent();
    if (!owner || !owner->GetWx() || !GetWx())
        return;
    CRect window, client;
    GetWindowRect(&window);
    owner->ScreenToClient(&window);
    owner->GetClientRect(&client);
    // An owner 800 px high and a top of 60 give 723. Below 200 the window keeps its height, so a
    // small owner does not crush the list.
    const int height = client.Height() - window.top - 17;
    if (height >= 200 && height != window.Height())
        SetWindowPos(nullptr, 0, 0, window.Width(), height, SWP_NOMOVE | SWP_NOZORDER);
}
