/*
 * Shows the rows of a query in a list control and handles their columns, selection, deletion and
 * copying. LoadQuery fills m_Quelle, by pages where the query allows it, and the control then asks
 * OnGetdispinfo for each cell, which gets its text from GetCellText and GetRow. Shown rows and
 * result rows are different numbers: resultRow translates between them, and AfterDelete rebuilds
 * m_Rows so that deleted rows vanish without a reload. Keys may arrive after the first screen, so
 * code that needs the final count or the IDs goes through GetCount or ensureKeys.
 */
#include "family/kvdata/windows/Liste.h"

#include "core/Datum.h"
#include "core/Escape.h"
#include "core/Number.h"
#include "platform/afx/Dialog.h"
#include "platform/afx/Menu.h"
#include "platform/afxbase/Clipboard.h"
#include "platform/afxbase/MessageBox.h"
#include "family/kvdata/windows/FieldControls.h"
#include "platform/win/WinApp.h"

#include <wx/app.h>
#include <wx/listctrl.h>
#include <wx/utils.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace
{
// The wait cursor for the duration of a load, when there is a toolkit to show it.
class WaitCursor
{
  public:
    WaitCursor() : m_on(wxTheApp != nullptr)
    {
        if (m_on)
            wxBeginBusyCursor();
    }
    ~WaitCursor()
    {
        if (m_on)
            wxEndBusyCursor();
    }

  private:
    // Whether the constructor began the busy cursor, so that the destructor ends it only then.
    bool m_on;
};

// Reads the digits among count characters from pos, skipping others and stopping at the end of the
// text: "2024-05-17" at 5 for 2 characters gives 5. Text that is too short gives 0.
int digitsAt(const std::string& text, size_t pos, size_t count)
{
    int value = 0;
    for (size_t i = pos; i < pos + count && i < text.size(); ++i)
        if (text[i] >= '0' && text[i] <= '9')
            value = value * 10 + (text[i] - '0');
    return value;
}

// "hh:mm:ss" or "hh:mm" (read with ":00").
std::string timeText(const std::string& text)
{
    if (text.empty())
        return {};
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%02d:%02d:%02d", digitsAt(text, 0, 2), digitsAt(text, 3, 2),
                  text.size() >= 8 ? digitsAt(text, 6, 2) : 0);
    return buffer;
}

std::string moneyText(const std::string& text, int extra, bool shortForm)
{
    // The server's text has a decimal point, not the German comma that CMoney's text reads.
    CMoney money(std::strtod(text.c_str(), nullptr));
    return shortForm ? money.Short(extra >= 0 ? extra : -1) : money.Str(extra >= 0 ? extra : -1);
}

// ColumnWidthChanged writes here, AddColumn reads and ResetColumnWidths deletes, all under the key
// of GetColumnWidthKey.
constexpr const char* kWidthSection = "Spaltenbreiten";
} // namespace

BEGIN_MESSAGE_MAP(CListe, CListCtrl)
ON_NOTIFY_REFLECT(LVN_GETDISPINFO, OnGetdispinfo)
ON_NOTIFY_REFLECT(NM_RCLICK, OnRclick)
END_MESSAGE_MAP()

CListe::CListe() = default;

// The bound table may be gone by now (a member of the derived list): the rows free themselves
// through their own reader.
CListe::~CListe() = default;

void CListe::ReleaseResult()
{
    // The rows are freed before the table is dropped, so reader() is asked while the list is still
    // bound.
    freeRows(reader());
    m_pTabelle = nullptr;
}

void CListe::freeRows(CTabelle* through)
{
    m_Quelle.Freigeben(*through);
}

void CListe::BindControlEvents()
{
    CListCtrl::BindControlEvents();
    wxWindow* w = GetWx();
    auto* l = dynamic_cast<wxListCtrl*>(w);
    // The address of tag is the key for BindOnce, so a second call does not bind the handlers
    // again and store or select twice.
    static const char tag = 0;
    if (!l || !BindOnce(&tag))
        return;
    // The toolkit has taken the new width when the drag ends.
    l->Bind(wxEVT_LIST_COL_END_DRAG, [w](wxListEvent& e) {
        // The list is looked up when the event comes instead of being captured, so the handler
        // does nothing when no CListe belongs to the window.
        if (auto* list = dynamic_cast<CListe*>(CWnd::FromWx(w)))
            list->ColumnWidthChanged(e.GetColumn());
        e.Skip();
    });
    // Ctrl+A marks every row, as in any list that takes several; the keys reach the rows'
    // window, not the list.
    for (wxWindow* child : l->GetChildren())
        child->Bind(wxEVT_KEY_DOWN, [l](wxKeyEvent& e) {
            auto* list = dynamic_cast<CListe*>(CWnd::FromWx(l));
            if (!list || l->HasFlag(wxLC_SINGLE_SEL) || e.GetModifiers() != wxMOD_CONTROL ||
                e.GetKeyCode() != 'A')
            {
                e.Skip();
                return;
            }
            list->SelectAll();
        });
}

// Identifies a column by dialog, control, position and title: template 9102, control 9110 and a
// third column "Name" give "9102-9110/2 Name". Changing the title or the position therefore starts
// a new entry, and a remembered width is not applied to a different column. Without a dialog as
// parent the first part is left out.
std::string CListe::GetColumnWidthKey(int column) const
{
    if (column < 0 || size_t(column) >= m_Columns.size())
        return {};
    std::string key;
    if (auto* dialog = dynamic_cast<CDialog*>(GetParent()))
        key = std::to_string(dialog->GetTemplateId()) + "-";
    return key + std::to_string(GetDlgCtrlID()) + "/" + std::to_string(column) + " " +
           m_Columns[size_t(column)].m_strTitle.GetString();
}

void CListe::ColumnWidthChanged(int column)
{
    CWinApp* app = AfxGetApp();
    if (!app || !GetSafeHwnd() || column < 0 || column >= GetColumnCount())
        return;
    app->WriteProfileInt(kWidthSection, GetColumnWidthKey(column).c_str(), GetColumnWidth(column));
}

void CListe::ResetColumnWidths()
{
    CWinApp* app = AfxGetApp();
    for (int i = 0; i < GetColumnCount(); ++i)
    {
        // A null value deletes the entry, so the next AddColumn takes the program's width again.
        if (app)
            app->WriteProfileString(kWidthSection, GetColumnWidthKey(i).c_str(), nullptr);
        // The window can have fewer columns than m_Columns, because AddColumn without a window
        // only records the description.
        if (GetSafeHwnd() && i < CListCtrl::GetColumnCount())
            SetColumnWidth(i, m_Columns[size_t(i)].m_nWidth);
    }
}

int CListe::AddColumn(const char* title, int width, const char* field, int align, int type, int extra)
{
    CColumn c;
    c.m_strTitle = title ? title : "";
    c.m_nWidth = width;
    c.m_strField = field ? field : "";
    c.m_nAlign = align;
    c.m_nType = type;
    c.m_nExtra = extra;
    // Must come before the width is looked up: GetColumnWidthKey reads the title from m_Columns
    // and returns an empty key for an index that is not there yet.
    m_Columns.push_back(c);
    int index = int(m_Columns.size()) - 1;
    if (GetSafeHwnd())
    {
        // A width the user gave this column before, when it is a sensible one.
        if (CWinApp* app = AfxGetApp())
        {
            int remembered = int(app->GetProfileInt(kWidthSection, GetColumnWidthKey(index).c_str(), -1));
            // The default -1 for a missing entry fails this test. Only the local width is
            // replaced; m_nWidth keeps the program's own value, which ResetColumnWidths goes back
            // to.
            if (remembered >= 0 && remembered <= 4000)
                width = remembered;
        }
        InsertColumn(index, c.m_strTitle, align, width);
    }
    return index;
}

int CListe::AddColumn(const char* title, int width, ListeTextCallback callback, int align)
{
    // The column has no field and type 0; GetCellText asks the callback before it looks at either.
    int index = AddColumn(title, width, "", align, 0, -1);
    m_Columns[size_t(index)].m_pCallback = callback;
    return index;
}

int CListe::AddColumn(const char* title, int width, std::function<std::string(CTabelle*, MYSQL_ROW)> text,
                      int align)
{
    int index = AddColumn(title, width, "", align, 0, -1);
    m_Columns[size_t(index)].m_TextFunction = std::move(text);
    return index;
}

int CListe::AddPicColumn(const char* field)
{
    // Without an image list the column shows the icon's index as text.
    int index = AddColumn("", 20, field, 0, 0, -1);
    m_Columns[size_t(index)].m_bPicture = true;
    return index;
}

void CListe::DeleteAllColumns()
{
    if (GetSafeHwnd())
        while (CListCtrl::GetColumnCount() > 0)
            DeleteColumn(0);
    m_Columns.clear();
}

void CListe::setItemCount(int count)
{
    if (GetSafeHwnd())
    {
        // Only an owner-data list takes a bare count and asks for its cells later; another list is
        // emptied here.
        if (IsOwnerData())
            SetItemCount(count);
        else
            DeleteAllItems();
    }
}

// The common start of a load. The selection is cleared while the old rows are still there, since
// the owner may be told of the change. The new value of m_nLoad makes a key request queued by an
// earlier load void.
void CListe::beginLoad()
{
    UnselectAll();
    ++m_nLoad;
    // A list reloaded over fewer rows gives back what the larger load took.
    std::vector<int>().swap(m_Rows);
    m_Quelle.Neu();
}

void CListe::finishLoad()
{
    setItemCount(m_Quelle.Anzahl());
    // The count is set before this, and a pending row beyond the new result is ignored. Selecting
    // goes through GetCount, so with a pending row the keys are asked for at once and not when the
    // window is idle.
    if (m_nPendingRow >= 0 && m_nPendingRow < m_Quelle.Anzahl())
        SelectRow(m_nPendingRow);
    if (GetSafeHwnd())
        Invalidate();
}

// Takes one of three ways: without a table the list becomes empty, a query that cannot be paged is
// read as one result, and the others are loaded by pages. LoadData serves the first two, so the
// steps from beginLoad on belong to the paged way alone.
void CListe::LoadQuery(const std::string& sql)
{
    if (!m_pTabelle)
    {
        LoadData(CErgebnis());
        return;
    }
    if (!CListeQuelle::Seitenweise(sql))
    {
        LoadData(CListeQuelle::Abfrage(*m_pTabelle, sql));
        return;
    }
    beginLoad();
    freeRows(reader());
    // A page fills at least the window, so the first screen needs one statement.
    int pageSize = m_nPageSize;
    // With a page size of 20 and a window of 40 full rows, 41 rows are read. A page size larger
    // than the window stays as it is.
    if (auto* l = GetSafeHwnd() ? dynamic_cast<wxListCtrl*>(GetWx()) : nullptr)
        pageSize = std::max(pageSize, l->GetCountPerPage() + 1);
    if (m_bKeysFirst)
        m_Quelle.LadenUeberSchluessel(*m_pTabelle, sql, pageSize);
    else
        m_Quelle.Laden(*m_pTabelle, sql, pageSize);
    finishLoad();
    if (m_Quelle.SchluesselOffen() && GetSafeHwnd())
    {
        // The first screen is shown first; the count and the IDs follow when the window is idle.
        wxWindow* w = GetWx();
        unsigned load = m_nLoad;
        w->CallAfter([w, load] {
            // Another load may have started before this runs. Its m_nLoad differs then, and the
            // old request is dropped instead of touching the new rows.
            if (auto* list = dynamic_cast<CListe*>(CWnd::FromWx(w)); list && list->m_nLoad == load)
                list->ensureKeys();
        });
    }
}

void CListe::ensureKeys()
{
    // The control's count is set again when Schluessel returns true, because the number known
    // after the first page need not be the final one.
    if (m_Quelle.Schluessel(m_pTabelle))
        setItemCount(shownCount());
}

// Settles the keys first, so this can cost a statement; shownCount alone skips that step.
int CListe::GetCount()
{
    ensureKeys();
    return shownCount();
}

unsigned CListe::GetRowID(int n)
{
    // The order of the tests matters: a row within the shown count passes without GetCount, so
    // drawing the first screen does not force the keys. Only a row beyond it asks for the final
    // count before 0 is returned.
    if (n < 0 || (n >= shownCount() && n >= GetCount()))
        return 0;
    return m_Quelle.ID(resultRow(n));
}

MYSQL_ROW CListe::GetRow(int n)
{
    if (n < 0 || (n >= shownCount() && n >= GetCount()))
        return nullptr;
    const int target = resultRow(n);
    // A row that was not read yet needs its key to be fetched, so the keys are completed before
    // Zeile is asked for it. Rows already read skip this.
    if (!m_Quelle.Gelesen(target))
        ensureKeys();
    return m_Quelle.Zeile(target, m_pTabelle, *reader());
}

// The text of a cell comes from the callback if there is one, else from the text function, else
// from the field, formatted by the column's type. An unknown row or column gives an empty text, as
// does a callback that returns false.
std::string CListe::GetCellText(int row, int column)
{
    if (column < 0 || size_t(column) >= m_Columns.size())
        return {};
    MYSQL_ROW r = GetRow(row);
    if (!r)
        return {};
    const CColumn& c = m_Columns[size_t(column)];
    CTabelle* table = reader();
    if (c.m_pCallback)
    {
        CString text;
        return c.m_pCallback(table, r, text) ? std::string(text.GetString()) : std::string();
    }
    if (c.m_TextFunction)
        return c.m_TextFunction(table, r);
    std::string value = table->GetField(r, c.m_strField.c_str());
    switch (c.m_nType)
    {
    case 1:
        return moneyText(value, c.m_nExtra, false);
    case 2:
        // standardText takes a date as the number yyyymmdd, the form that type 8 below builds by
        // hand.
        return kvdate::standardText(table->GetLongField(r, c.m_strField.c_str()));
    case 3:
        return timeText(value);
    case 5: {
        // Zero, and text that does not begin with a number, leaves the cell blank instead of
        // showing 0 %.
        return std::strtod(value.c_str(), nullptr) == 0 ? std::string()
                                                        : moneyText(value, c.m_nExtra, false) + " %";
    }
    case 6: {
        long long n = std::strtoll(value.c_str(), nullptr, 10);
        return n == 0 ? std::string() : GroupThousands(n);
    }
    case 7:
        return moneyText(value, c.m_nExtra, true);
    case 8: {
        if (value.size() < 10)
            return value;
        // "2024-05-17 08:30:00" gives 20240517, and the text from position 11 gives "08:30:00". A
        // value of date length only shows the date; anything shorter than 10 characters is
        // returned unchanged.
        long date = digitsAt(value, 0, 4) * 10000L + digitsAt(value, 5, 2) * 100L + digitsAt(value, 8, 2);
        std::string time = value.size() > 11 ? timeText(value.substr(11)) : std::string();
        return time.empty() ? kvdate::standardText(date) : kvdate::standardText(date) + " " + time;
    }
    default:
        return value;
    }
}

void CListe::OnGetdispinfo(NMHDR* hdr, LRESULT* result)
{
    auto* info = reinterpret_cast<NMLVDISPINFO*>(hdr);
    const int column = info->item.iSubItem;
    const bool picture =
        column >= 0 && size_t(column) < m_Columns.size() && m_Columns[size_t(column)].m_bPicture;
    // With icons, a picture column shows the icon whose index its field holds instead of the number.
    const bool icons = picture && GetImageList(LVSIL_SMALL);
    // Columns without icons answer -1, which stands for no image.
    if (info->item.mask & LVIF_IMAGE)
        info->item.iImage = icons ? std::atoi(GetCellText(info->item.iItem, column).c_str()) : -1;
    if ((info->item.mask & LVIF_TEXT) && info->item.pszText && info->item.cchTextMax > 0)
    {
        std::string text = icons ? std::string() : GetCellText(info->item.iItem, column);
        // One byte is kept for the closing zero: a buffer of 10 takes at most 9 bytes of text.
        size_t n = std::min(text.size(), size_t(info->item.cchTextMax - 1));
        std::memcpy(info->item.pszText, text.data(), n);
        info->item.pszText[n] = '\0';
    }
    if (result)
        *result = 0;
}

unsigned CListe::rowID(MYSQL_ROW row)
{
    return m_Quelle.IdOf(row);
}

// Tells the owner of a state change in the form the control's own notification has, with window
// and control id for finding the handler. SelectAll uses it once in place of one message per row.
void CListe::notifyItemChanged(int item, UINT newState, UINT oldState)
{
    NMLISTVIEW nm;
    nm.hdr.hwndFrom = GetSafeHwnd();
    nm.hdr.idFrom = UINT_PTR(GetDlgCtrlID());
    nm.hdr.code = UINT(LVN_ITEMCHANGED);
    nm.iItem = item;
    nm.uNewState = newState;
    nm.uOldState = oldState;
    nm.uChanged = LVIF_STATE;
    CWnd::Notify(GetWx(), WM_NOTIFY, LVN_ITEMCHANGED, reinterpret_cast<LPARAM>(&nm));
}

// Marks and focuses a shown row and scrolls it into view. The range is checked before anything is
// unselected, so a failed call leaves the selection as it was. With only false, the other marks
// stay.
bool CListe::selectShown(int n, bool only)
{
    if (!GetSafeHwnd() || n < 0 || n >= GetCount())
        return false;
    if (only)
        UnselectAll();
    // The toolkit tells the owner of the change itself (LVN_ITEMCHANGED at once).
    SetItemState(n, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    EnsureVisible(n, FALSE);
    return true;
}

bool CListe::SelectRowByID(unsigned id)
{
    // GetCount in the loop condition completes the keys before the first ID is compared. ID 0
    // matches no row; like an unknown ID it ends with nothing selected.
    for (int i = 0; id != 0 && i < GetCount(); ++i)
        if (m_Quelle.ID(resultRow(i)) == id)
            return selectShown(i, true);
    UnselectAll();
    return false;
}

// Unlike SelectRowByID this keeps the other marks and changes nothing when the ID is not found.
bool CListe::AddSelectedRowByID(unsigned id)
{
    for (int i = 0; id != 0 && i < GetCount(); ++i)
        if (m_Quelle.ID(resultRow(i)) == id)
            return selectShown(i, false);
    return false;
}

bool CListe::SelectRow(int n)
{
    return selectShown(n, true);
}

void CListe::SelectFirstRow()
{
    selectShown(0, true);
}

bool CListe::SelectNextRow()
{
    // Without a selection current is -1 and row 0 is taken. With rows 2 and 5 marked the first
    // counts, so row 3 alone is marked afterwards. On the last row the selection stays and the
    // result is false.
    int current = GetSafeHwnd() ? GetNextItem(-1, LVNI_SELECTED) : -1;
    if (current + 1 >= GetCount())
        return false;
    return selectShown(current + 1, true);
}

void CListe::SelectAll()
{
    const int n = GetCount();
    auto* l = GetSafeHwnd() ? dynamic_cast<wxListCtrl*>(GetWx()) : nullptr;
    if (!l || n <= 0)
        return;
    if (l->HasFlag(wxLC_SINGLE_SEL))
    {
        // Only one row can be marked here, so it is the last, where marking them one by one would
        // end.
        selectShown(n - 1, false);
        return;
    }
    // All rows in one change: marking row by row would tell the owner of each, and each of
    // them reads its row, a page of rows per statement. The owner hears of the last row, the
    // one a marking row by row would leave it on.
    l->SetItemState(-1, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
    l->SetItemState(n - 1, wxLIST_STATE_FOCUSED, wxLIST_STATE_FOCUSED);
    EnsureVisible(n - 1, FALSE);
    notifyItemChanged(n - 1, LVIS_SELECTED | LVIS_FOCUSED, 0);
}

void CListe::UnselectAll()
{
    if (!GetSafeHwnd())
        return;
    // Each search goes on behind the row just cleared, so clearing its state does not disturb the
    // walk.
    for (int i = GetNextItem(-1, LVNI_SELECTED); i >= 0; i = GetNextItem(i, LVNI_SELECTED))
        SetItemState(i, 0, LVIS_SELECTED);
}

// Takes a snapshot of the marked rows and sets the walk of GetNextSelectedID back to its start. It
// must be called before that walk; later changes of the selection are not seen until it is called
// again.
int CListe::GetFirstSelectedItem()
{
    m_Selected.clear();
    m_nSelectedPos = 0;
    if (GetSafeHwnd())
        for (int i = GetNextItem(-1, LVNI_SELECTED); i >= 0; i = GetNextItem(i, LVNI_SELECTED))
            m_Selected.push_back(i);
    return m_Selected.empty() ? -1 : m_Selected.front();
}

// Returns the next ID of the snapshot and skips rows whose ID is 0, because 0 means the end to the
// caller. At the end row is set to null.
unsigned CListe::GetNextSelectedID(MYSQL_ROW* row)
{
    while (m_nSelectedPos < m_Selected.size())
    {
        int item = m_Selected[m_nSelectedPos++];
        if (row)
            *row = GetRow(item);
        if (unsigned id = GetRowID(item))
            return id;
    }
    if (row)
        *row = nullptr;
    return 0;
}

// Rows with the IDs 3 and 7 give "ID=3 OR ID=7 " with the closing blank. Without a selection the
// text is empty, not a condition that matches nothing, so callers must check for that. The walk of
// GetNextSelectedID is restarted and used up.
std::string CListe::GetWhereStringWithSelectedIDs()
{
    std::string where;
    GetFirstSelectedItem();
    while (unsigned id = GetNextSelectedID())
        where += (where.empty() ? "ID=" : "OR ID=") + std::to_string(id) + " ";
    return where;
}

int CListe::DeleteSelected(bool confirm)
{
    if (!m_pTabelle || GetFirstSelectedItem() < 0)
        return 0;
    if (confirm && AfxMessageBox("Sollen die markierten Zeilen wirklich gelöscht werden?",
                                 MB_YESNO | MB_ICONQUESTION) != IDYES)
        return 0;
    // The IDs as the list was loaded: a row another user inserted since never takes the place
    // of a marked one.
    ensureKeys();
    // Both vectors grow together, so a position in ids names the same row in items. Rows without
    // an ID are left out of both.
    std::vector<int> items;
    std::vector<unsigned> ids;
    for (int item : m_Selected)
        if (unsigned id = GetRowID(item))
            items.push_back(item), ids.push_back(id);
    std::vector<size_t> geloescht;
    if (!CListeQuelle::Loeschen(*m_pTabelle, ids, [this](unsigned id) { return WhenDeleteObject(id); },
                                geloescht))
    {
        AfxMessageBox("Die markierten Zeilen wurden nicht gelöscht.", MB_OK | MB_ICONERROR);
        return 0;
    }
    std::vector<int> deleted;
    // The positions refer to ids: with items 2, 5, 7 and positions 0 and 2, the shown rows 2 and 7
    // are gone. They are translated to result rows here because AfterDelete replaces the mapping
    // that resultRow uses.
    for (size_t at : geloescht)
        deleted.push_back(resultRow(items[at]));
    if (deleted.empty())
        return 0;
    kvdata::SetSpeichernAbbrechen(this);
    AfterDelete(deleted);
    return int(deleted.size());
}

// Expects result rows, not shown ones. With five rows, deleting 1 and 3 leaves m_Rows as 0, 2, 4,
// so shown row 1 is result row 2. A further deletion starts from that mapping, and removing result
// row 2 leaves 0, 4.
void CListe::AfterDelete(const std::vector<int>& deletedRows)
{
    UnselectAll();
    std::vector<int> gone(deletedRows);
    // binary_search below needs the rows in ascending order.
    std::sort(gone.begin(), gone.end());
    std::vector<int> rows;
    for (int i = 0; i < GetCount(); ++i)
    {
        int r = resultRow(i);
        if (!std::binary_search(gone.begin(), gone.end(), r))
            rows.push_back(r);
    }
    m_Rows = std::move(rows);
    // An empty m_Rows is also the state after a fresh load, so the source itself must be told that
    // no rows are left; otherwise the deleted ones could be shown again.
    if (m_Rows.empty())
        m_Quelle.KeineZeilen();
    setItemCount(GetCount());
}

void CListe::OnRclick(NMHDR* hdr, LRESULT* result)
{
    if (result)
        *result = 0;
    // An owner that handles the right click itself (unlinking a row, its own menu) keeps it.
    if (CWnd* parent = GetParent())
    {
        LRESULT r = 0;
        if (parent->OnWndMsg(WM_NOTIFY, WPARAM(hdr->idFrom), reinterpret_cast<LPARAM>(hdr), &r))
            return;
    }
    CMenu menu;
    BuildContextMenu(menu);
    POINT at{};
    GetCursorPos(&at);
    // TPM_RETURNCMD makes the call return the chosen command instead of sending it. A cancelled
    // menu returns 0, which RunContextCommand ignores.
    UINT command =
        UINT(menu.TrackPopupMenu(TPM_LEFTALIGN | TPM_RIGHTBUTTON | TPM_RETURNCMD, at.x, at.y, this));
    RunContextCommand(command);
}

// The entries that need rows or a selection are greyed without them; resetting the widths is
// possible on an empty list too. The ids must match the cases of RunContextCommand.
void CListe::BuildContextMenu(CMenu& menu)
{
    menu.CreatePopupMenu();
    bool any = GetCount() > 0;
    bool selected = GetSafeHwnd() && GetSelectedCount() > 0;
    menu.AppendMenu(MF_STRING | (any ? 0u : UINT(MF_GRAYED)), ID_LISTE_ALLE_MARKIEREN, "Alle markieren");
    menu.AppendMenu(MF_STRING | (selected ? 0u : UINT(MF_GRAYED)), ID_LISTE_MARKIERUNG_AUFHEBEN,
                    "Markierung aufheben");
    menu.AppendMenu(MF_SEPARATOR);
    menu.AppendMenu(MF_STRING | (selected ? 0u : UINT(MF_GRAYED)), ID_LISTE_KOPIEREN,
                    "Markierte Zeilen kopieren");
    menu.AppendMenu(MF_SEPARATOR);
    menu.AppendMenu(MF_STRING, ID_LISTE_SPALTENBREITEN, "Spaltenbreiten zurücksetzen");
}

bool CListe::RunContextCommand(UINT command)
{
    switch (command)
    {
    case ID_LISTE_ALLE_MARKIEREN:
        SelectAll();
        return true;
    case ID_LISTE_MARKIERUNG_AUFHEBEN:
        UnselectAll();
        return true;
    case ID_LISTE_KOPIEREN: {
        std::string text = GetSelectedText();
        // Without a marked row the clipboard keeps what it holds.
        if (!text.empty())
            CClipboard::SetText(text.c_str());
        return true;
    }
    case ID_LISTE_SPALTENBREITEN:
        ResetColumnWidths();
        return true;
    default:
        return false;
    }
}

// Builds a table for pasting: a line of column titles, then one line per marked row in list order,
// with tabs between the cells. The cells come from GetCellText, so a picture column gives its
// index as text.
std::string CListe::GetSelectedText()
{
    std::vector<int> rows;
    if (GetSafeHwnd())
        for (int i = GetNextItem(-1, LVNI_SELECTED); i >= 0; i = GetNextItem(i, LVNI_SELECTED))
            rows.push_back(i);
    if (rows.empty())
        return {};
    // Tabs and line breaks inside a cell would break the table apart.
    auto clean = [](std::string cell) {
        for (char& ch : cell)
            if (ch == '\t' || ch == '\n' || ch == '\r')
                ch = ' ';
        return cell;
    };
    std::string text;
    for (size_t c = 0; c < m_Columns.size(); ++c)
        text += (c ? "\t" : "") + clean(m_Columns[c].m_strTitle.GetString());
    text += "\n";
    for (int row : rows)
    {
        for (size_t c = 0; c < m_Columns.size(); ++c)
            text += (c ? "\t" : "") + clean(GetCellText(row, int(c)));
        text += "\n";
    }
    return text;
}

void CListe::Assign(CDialogWithFields*) {}

void CListe::OnNewListItem() {}

// The default agrees to every deletion; DeleteSelected passes this answer on to Loeschen.
bool CListe::WhenDeleteObject(UINT)
{
    return true;
}
