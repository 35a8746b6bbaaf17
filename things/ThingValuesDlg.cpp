/*
 * Shows the values of one catalogue entry in a three-column grid and stores each cell as soon as
 * its edit ends. The grid hands a finished edit to its owner; OnCellEdited finds the definition of
 * that row, saves the definition or the value, and FillGrid then reads everything back. Grid row r
 * stands for definition r - 1 of m_Thing's list, because row 0 holds the titles. m_ValDef and
 * m_Value are working records that every edit loads anew, so nothing may rely on what they held
 * before.
 */
#include "things/ThingValuesDlg.h"

#include "platform/afxbase/MessageBox.h"
#include "things/resource.h"

// CThingValuesGrid

BEGIN_MESSAGE_MAP(CThingValuesGrid, CGridCtrl)
ON_WM_SIZE()
END_MESSAGE_MAP()

void CThingValuesGrid::OnEndEditCell(int row, int column, CString text)
{
    // The base class completes the edit first, because the owner may answer by refilling the whole
    // grid.
    CGridCtrl::OnEndEditCell(row, column, text);
    if (m_pOwner)
        m_pOwner->OnCellEdited(row, column, text.str());
}

void CThingValuesGrid::OnSize(UINT, int, int)
{
    StretchColumn();
}

void CThingValuesGrid::SetStretchColumn(int column)
{
    m_nStretchColumn = column;
    StretchColumn();
}

void CThingValuesGrid::StretchColumn()
{
    // This makes early calls harmless: there may be no window yet, no column chosen (-1), or fewer
    // columns than the chosen index needs.
    if (!GetWx() || m_nStretchColumn < 0 || m_nStretchColumn >= GetColumnCount())
        return;
    CRect client;
    GetClientRect(&client);
    int others = 0;
    for (int c = 0; c < GetColumnCount(); ++c)
        if (c != m_nStretchColumn)
            others += GetColumnWidth(c);
    // With a client width of 600 and two other columns of 120 each, the column gets 360. When the
    // others take up 590, the remaining 10 is raised to 20 so that the column stays visible.
    SetColumnWidth(m_nStretchColumn, std::max(client.Width() - others, 20));
}

// CThingValuesDlg

namespace
{
constexpr COLORREF kHintergrund = RGB(192, 200, 208);
} // namespace

BEGIN_MESSAGE_MAP(CThingValuesDlg, CBkDialog)
ON_STN_CLICKED(IDC_THINGS_HINZUFUEGEN, OnHinzufuegen)
ON_STN_CLICKED(IDC_THINGS_BEARBEITEN, OnBearbeiten)
ON_STN_CLICKED(IDC_THINGS_LOESCHEN, OnLoeschen)
ON_STN_CLICKED(IDC_TV_SPEICHERN, OnSpeichern)
ON_STN_CLICKED(IDC_TV_ABBRECHEN, OnCancel)
ON_WM_SIZE()
END_MESSAGE_MAP()

CThingValuesDlg::CThingValuesDlg(CWnd* parent) : CThingsDialog(IDD_THING_VALUES, parent)
{
    m_bSavePosition = 1;
    // With a parent the window exists from here on; without one it is left to DoModal, which is
    // how CThingsEditDlg::OnValues uses it.
    if (parent)
        Create(IDD_THING_VALUES, parent);
}

void CThingValuesDlg::DoDataExchange(CDataExchange* dx)
{
    CBkDialog::DoDataExchange(dx);
    DDX_Control(dx, IDC_THINGS_TITEL, m_Titel);
    DDX_Control(dx, IDC_TV_NAME, m_Name);
    DDX_Control(dx, IDC_TV_GRID, m_Grid);
}

BOOL CThingValuesDlg::OnInitDialog()
{
    SetCatalogueLook(kHintergrund);
    CBkDialog::OnInitDialog();

    ShowAsHeading(m_Titel, "Arial bold", 20, 700, RGB(255, 255, 255));
    m_Titel.SetText("edit values");
    ShowAsHeading(m_Name, "Arial bold", 16, 700, RGB(115, 123, 165));
    m_Name.SetText(m_Thing.Name);

    // Until this is set the grid keeps its edits to itself, as OnEndEditCell reports only to an
    // owner.
    m_Grid.m_pOwner = this;
    m_Grid.SetEditable(TRUE);
    m_Grid.EnableDragAndDrop(TRUE);
    if (CFont* font = GetXFont()->Font())
        m_Grid.SetFont(font);
    m_Grid.SetFixedTextColor(RGB(255, 255, 255));
    m_Grid.SetFixedBkColor(RGB(115, 123, 165));
    m_Grid.SetTextColor(RGB(90, 90, 90));
    m_Grid.SetTextBkColor(RGB(250, 250, 250));
    m_Grid.SetBkColor(RGB(0, 255, 0));
    m_Grid.SetGridBkColor(RGB(250, 250, 250));
    m_Grid.SetRowResize(TRUE);
    m_Grid.SetColumnResize(FALSE);
    m_Grid.SetTrackFocusCell(FALSE);
    m_Grid.EnableWindow(TRUE);
    FillGrid();
    // This follows FillGrid, which creates the columns. FillGrid also puts the fixed widths back,
    // so each later refill is followed by StretchColumn.
    m_Grid.SetStretchColumn(0);
    return TRUE;
}

void CThingValuesDlg::FillGrid()
{
    m_Thing.CollectValDefs();
    const int n = m_Thing.GetValDefCount();
    m_Grid.SetFixedRowCount(1);
    m_Grid.SetColumnCount(3);
    m_Grid.SetRowCount(n + 1);
    const std::pair<const char*, int> titles[] = {{"Name", 300}, {"Einheit", 120}, {"Wert", 120}};
    for (int c = 0; c < 3; ++c)
    {
        m_Grid.SetItemText(0, c, titles[c].first);
        m_Grid.SetColumnWidth(c, titles[c].second);
    }
    int row = 1;
    for (int i = 0; i < n; ++i, ++row)
    {
        // The fill stops at the first definition that cannot be read.
        if (!m_ValDef.Seek(int(m_Thing.GetValDef(i))))
            break;
        m_Grid.SetItemText(row, 0, m_ValDef.Name.c_str());
        m_Grid.SetItemText(row, 1, m_ValDef.Unit.c_str());
        m_Grid.SetItemFormat(row, 1, 1);
        m_Grid.SetItemText(row, 2, m_Thing.GetValue(m_ValDef.ID).Value.c_str());
        m_Grid.SetItemFormat(row, 2, 2);
        // Name and unit are locked outside the edit mode because changing them changes the
        // definition for other entries too.
        m_Grid.SetCellReadOnly(row, 0, !m_bEditMode);
        m_Grid.SetCellReadOnly(row, 1, !m_bEditMode);
        m_Grid.SetCellReadOnly(row, 2, false);
    }
    // If the third of five definitions cannot be read, row is still 3 and the grid shrinks from 6
    // rows to 3: the titles and two definitions.
    if (row < n + 1)
        m_Grid.SetRowCount(row);
    m_Grid.Refresh();
}

void CThingValuesDlg::OnCellEdited(int row, int column, const std::string& text)
{
    const unsigned def = m_Thing.GetValDef(row - 1);
    // A row without a readable definition starts from a blank one with ID 0, which the saves below
    // turn into a new definition.
    if (!def || !m_ValDef.Seek(int(def)))
        m_ValDef.Blank();
    m_Value = m_Thing.GetValue(m_ValDef.ID);
    if (!m_ValDef.ID)
        m_Value.Blank();
    if (column == 0)
    {
        // An empty name is not stored; the definition keeps the one it has.
        if (text.empty())
            return;
        m_ValDef.Name = text;
        m_ValDef.SaveChanged();
    }
    else if (column == 1)
    {
        m_ValDef.Unit = text;
        m_ValDef.SaveChanged();
    }
    else
    {
        m_Value.Value = text;
        // A value typed into a row that has no definition yet names one, so the value is
        // not stored under no definition and lost.
        if (!m_ValDef.ID)
        {
            m_ValDef.Name = "Neuer Wert";
            m_ValDef.SaveChanged();
        }
    }
    // If the definition got no ID, there is nothing the value could belong to.
    if (!m_ValDef.ID)
        return;
    // The definition has to be saved before this, as the value stores its ID. Edits of name and
    // unit pass here too, which ties a new definition to this entry.
    m_Value.IDValDef = m_ValDef.ID;
    m_Value.IDParent = m_Thing.ID;
    m_Value.SaveChanged();
    FillGrid();
    m_Grid.StretchColumn();
}

void CThingValuesDlg::OnHinzufuegen()
{
    // The new row exists only in the grid until one of its cells is edited. With 4 definitions it
    // becomes row 5, whose index 4 lies past the list's end, so OnCellEdited treats it as new.
    const int row = m_Grid.GetRowCount();
    m_Grid.SetRowCount(row + 1);
    m_bEditMode = true;
    m_Grid.SetItemText(row, 0, "Unbenannt");
    m_Grid.SetItemText(row, 1, "");
    m_Grid.SetItemText(row, 2, "");
    for (int c = 0; c < 3; ++c)
        m_Grid.SetCellReadOnly(row, c, false);
    m_Grid.Refresh();
}

void CThingValuesDlg::OnBearbeiten()
{
    m_bEditMode = true;
    FillGrid();
    m_Grid.StretchColumn();
}

void CThingValuesDlg::OnLoeschen()
{
    if (AfxMessageBox("Sollen die markierten Zeilen für alle Artikel wirklich gelöscht werden?\n\nDieser "
                      "Vorgang kann nicht rückgängig gemacht werden!",
                      MB_YESNO) != IDYES)
        return;
    for (int row : m_Grid.GetSelectedRows())
        if (const unsigned def = m_Thing.GetValDef(row - 1))
            m_Thing.RemoveValue(def);
    FillGrid();
    m_Grid.StretchColumn();
}

void CThingValuesDlg::OnSpeichern()
{
    // The edits are in the database already; clearing the lists only gives up the way back.
    m_Thing.ClearUndoList();
    m_ValDef.ClearUndoList();
    EndDialog(IDOK);
}

void CThingValuesDlg::OnCancel()
{
    m_Thing.UndoChanges(false);
    m_ValDef.UndoChanges(false);
    EndDialog(IDCANCEL);
}

void CThingValuesDlg::OnSize(UINT, int cx, int cy)
{
    // The first size message has nothing to compare with and is only remembered. Later ones move
    // the controls by the difference: from 600 x 400 to 650 x 420 gives dx 50 and dy 20.
    if (m_sizeLast.cx != 0 || m_sizeLast.cy != 0)
    {
        const int dx = cx - m_sizeLast.cx, dy = cy - m_sizeLast.cy;
        for (int id : {IDC_THINGS_HINZUFUEGEN, IDC_THINGS_BEARBEITEN, IDC_THINGS_LOESCHEN})
            MoveCtrl(id, 0, dy);
        MoveCtrl(IDC_TV_SPEICHERN, dx, dy);
        MoveCtrl(IDC_TV_ABBRECHEN, dx, dy);
        StrechCtrl(IDC_TV_GRID, dx, dy);
    }
    m_sizeLast = CSize(cx, cy);
}
