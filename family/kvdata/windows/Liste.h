#pragma once
// The owner-data list over one statement: the list fetches the rows the control shows, page by
// page, and keeps the ID of every row from one snapshot per load, so the first screen of a list
// costs the same whatever the size of its table.

#include "core/Ergebnis.h"
#include "core/Escape.h"
#include "core/Tabelle.h"
#include "family/kvdata/records/ListeQuelle.h"
#include "platform/afx/CommonControls.h"
#include "platform/afx/MessageMap.h"

#include <mysql.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

class CDialogWithFields;
class CMenu;

// Commands of the list's own right-click menu.
enum : UINT
{
    ID_LISTE_ALLE_MARKIEREN = 0xE901,
    ID_LISTE_MARKIERUNG_AUFHEBEN = 0xE902,
    ID_LISTE_KOPIEREN = 0xE903,
    ID_LISTE_SPALTENBREITEN = 0xE904,
};

// Text of a computed cell: fills text from the row, non-zero when it did.
using ListeTextCallback = int (*)(CTabelle* table, MYSQL_ROW row, CString& text);

class CColumn
{
  public:
    CString m_strTitle;
    int m_nWidth = 100;
    std::string m_strField;
    int m_nAlign = 0;
    int m_nType = 0;
    int m_nExtra = -1;
    ListeTextCallback m_pCallback = nullptr;
    std::function<std::string(CTabelle*, MYSQL_ROW)> m_TextFunction;
    bool m_bPicture = false;
};

class CListe : public CListCtrl
{
  public:
    CListe();
    ~CListe() override;

    void SetTabelle(CTabelle& table) { m_pTabelle = &table; }
    CTabelle* GetTabelle() const { return m_pTabelle; }

    // Columns: alignment 0 left, 1 right, 2 centred; display type codes as the cells show them
    // (0 text, 1 money, 2 date, 3 time, 5 percent, 6 whole number, 7 short money, 8 date and
    // time); extra is the number of decimals of the money forms, negative for as stored.
    int AddColumn(const char* title, int width, const char* field, int align = 0, int type = 0,
                  int extra = -1);
    int AddColumn(const char* title, int width, ListeTextCallback callback, int align = 0);
    int AddColumn(const char* title, int width, std::function<std::string(CTabelle*, MYSQL_ROW)> text,
                  int align = 0);
    // The icon whose index the field holds, at the left edge of each row.
    int AddPicColumn(const char* field);
    void DeleteAllColumns();
    int GetColumnCount() const { return int(m_Columns.size()); }

    // Shows the rows and keeps them whole; the previous rows are freed. No rows show nothing.
    void LoadData(CErgebnis rows)
    {
        beginLoad();
        m_Quelle.Ganz(std::move(rows), *reader());
        finishLoad();
    }
    // Runs the statement through the bound table and shows its rows: the first page at once,
    // the row count and the IDs of all rows once per load after it (the next time the window
    // is idle, or when something needs them first), then each further page when it is shown.
    // A statement whose rows are not one per record is loaded whole.
    void LoadQuery(const std::string& sql);
    void SetPageSize(int rows) { m_nPageSize = rows > 0 ? rows : 1; }
    int GetPageSize() const { return m_nPageSize; }
    // The IDs first and the first page by them (CListeQuelle::LadenUeberSchluessel), for a list
    // sorted by a joined table.
    void SetKeysFirst(bool keysFirst) { m_bKeysFirst = keysFirst; }
    // The rows of the first page (or the whole set); null when none are shown. Valid until the
    // next load.
    const CErgebnis* GetResult() const { return m_Quelle.ErsteSeite(); }
    // The shown row n, fetched so that the table's field readers see it; valid until the next
    // load. Null for a row that could not be read.
    MYSQL_ROW GetRow(int n);
    // The ID of the shown row n as it was when the list was loaded (0 for none).
    unsigned GetRowID(int n);
    // The text a cell shows.
    std::string GetCellText(int row, int column);
    void OnGetdispinfo(NMHDR* hdr, LRESULT* result);

    // Selection. SelectRowByID clears the selection when the id is not shown.
    bool SelectRowByID(unsigned id);
    // Adds the row to the selection; false when the id is not shown.
    bool AddSelectedRowByID(unsigned id);
    bool SelectRow(int n);
    void SelectFirstRow();
    // The row after the first selected one; false at the end (no wrap).
    bool SelectNextRow();
    void SelectAll();
    void UnselectAll();
    // The first selected row (-1 for none); then GetNextSelectedID walks the selection.
    int GetFirstSelectedItem();
    unsigned GetNextSelectedID(MYSQL_ROW* row = nullptr);
    // "ID=1 OR ID=7 " for the selected rows; empty without a selection.
    std::string GetWhereStringWithSelectedIDs();
    int GetCount();
    // The row index that the next LoadData selects again (-1: none).
    void SetPendingRow(int n) { m_nPendingRow = n; }

    // Asks (when confirm), then deletes each selected row for which WhenDeleteObject agrees
    // through the bound table, with undo records; the number of rows deleted.
    int DeleteSelected(bool confirm = true);

    // Right click: the parent's own handler takes it when it has one; otherwise the list's
    // menu (mark all, unmark, copy the marked rows, reset the column widths).
    void OnRclick(NMHDR* hdr, LRESULT* result);
    // The menu as it stands for the current selection.
    void BuildContextMenu(CMenu& menu);
    // Runs a command of that menu; false for one that is not the list's.
    bool RunContextCommand(UINT command);
    // The marked rows as text: the titles, then one line per row, cells separated by tabs.
    std::string GetSelectedText();

    // Column widths that the user set are remembered per list and column in the profile
    // and given back when the column is added again.
    void ColumnWidthChanged(int column);
    void ResetColumnWidths();
    // The profile entry of a column: the dialog's template, the control and the title.
    std::string GetColumnWidthKey(int column) const;

    virtual void Assign(CDialogWithFields* dialog);
    virtual void OnNewListItem();
    virtual bool WhenDeleteObject(UINT id);

  protected:
    void BindControlEvents() override;
    // Frees the set through the bound table and unbinds it: list classes whose row object is
    // a member of their own call it from their destructor, before that member goes.
    void ReleaseResult();
    unsigned rowID(MYSQL_ROW row);
    // After a delete: CMyList reruns its query, the plain list hides the deleted rows.
    virtual void AfterDelete(const std::vector<int>& deletedRows);
    void setItemCount(int count);
    // Tells the owner the selection changed, as the control does when the user selects.
    void notifyItemChanged(int item, UINT newState, UINT oldState);

    CTabelle* m_pTabelle = nullptr;
    std::vector<CColumn> m_Columns;
    int m_nPendingRow = -1;

  private:
    int resultRow(int shown) const { return m_Rows.empty() ? shown : m_Rows[size_t(shown)]; }
    int shownCount() const { return int(m_Rows.empty() ? m_Quelle.Anzahl() : m_Rows.size()); }
    bool selectShown(int n, bool only);
    CTabelle* reader() { return m_pTabelle ? m_pTabelle : &m_Quelle.Leser(); }
    void beginLoad();
    void finishLoad();
    void freeRows(CTabelle* through);
    // The snapshot of the IDs, once per load.
    void ensureKeys();

    // The rows and their IDs, read page by page.
    CListeQuelle m_Quelle;
    // Shown rows when some of the set were deleted; empty means all rows in order.
    std::vector<int> m_Rows;
    int m_nPageSize = 50;
    bool m_bKeysFirst = false;
    unsigned m_nLoad = 0;
    int m_nNextSelected = -1;
    std::vector<int> m_Selected;
    size_t m_nSelectedPos = 0;

    DECLARE_MESSAGE_MAP()
};
