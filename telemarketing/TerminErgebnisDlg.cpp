/*
 * Lists an agent's past appointments without a result in an editable grid and stores the result as
 * soon as a cell is finished. ShowIfOpen is the entry: it keeps the agent's ID and opens the
 * dialog only if there is something to list. FillGrid builds the rows and, alongside, m_Rows with
 * the prospect IDs, through which SetResult finds the record for an edited row.
 */
#include "telemarketing/TerminErgebnisDlg.h"

#include "core/Escape.h"
#include "family/kvimmoass/records/Person.h"
#include "telemarketing/TLRes.h"

namespace
{
constexpr COLORREF kHintergrund = RGB(254, 252, 240);
constexpr COLORREF kGrau = RGB(120, 120, 120);

long heute()
{
    CDatum d;
    d.Today();
    return d.Long();
}
} // namespace

void CTerminErgebnisGrid::OnEndEditCell(int row, int column, CString text)
{
    // The base class finishes the edit first, because SetResult may rebuild the whole grid. An
    // emptied cell is not passed on, so it changes no stored result.
    CGridCtrl::OnEndEditCell(row, column, text);
    if (!text.IsEmpty())
        m_Owner.SetResult(row, column, text.str());
}

BEGIN_MESSAGE_MAP(CTerminErgebnisDlg, CBkDialog)
ON_STN_CLICKED(IDC_TEG_SCHLIESSEN, OnSchliessen)
END_MESSAGE_MAP()

CTerminErgebnisDlg::CTerminErgebnisDlg(CWnd* parent) : CBkDialog(IDD_TERMINERGEBNIS, parent) {}

void CTerminErgebnisDlg::DoDataExchange(CDataExchange* dx)
{
    CBkDialog::DoDataExchange(dx);
    DDX_Control(dx, IDC_TEG_GRID, m_Grid);
    DDX_Control(dx, IDC_TEG_TEXT, m_ctrlText);
    DDX_Control(dx, IDC_TEG_SCHLIESSEN, m_linkSchliessen);
}

INT_PTR CTerminErgebnisDlg::ShowIfOpen(int idVermittler)
{
    // Must be set before DoModal, as OnInitDialog calls FillGrid, which reads the appointments of
    // this agent.
    m_nIDVermittler = idVermittler;
    if (!idVermittler)
        return 0;
    if (!CPotentiellerKunde::HatOffeneTermine(idVermittler, heute()))
        return 0;
    return DoModal();
}

BOOL CTerminErgebnisDlg::OnInitDialog()
{
    m_crText = kGrau;
    EnableEasyMove(1);
    SetBackgroundColor(kHintergrund);
    SetFont("Arial", 14, 400);
    SetEditFont("Arial", 14, 400);
    SetEditBordercolor(RGB(50, 50, 200));
    CBkDialog::OnInitDialog();

    m_Grid.SetEditable(TRUE);
    m_Grid.SetBkColor(kHintergrund);
    m_Grid.SetFixedTextColor(kGrau);
    m_Grid.SetFixedBkColor(kHintergrund);
    m_Grid.SetTextColor(kGrau);
    m_Grid.SetGridBkColor(kHintergrund);
    m_Grid.SetTextBkColor(kHintergrund);
    m_Grid.SetRowResize(TRUE);
    m_Grid.SetColumnResize(FALSE);
    m_Grid.SetTrackFocusCell(FALSE);
    m_Grid.SetMultiLineEdit(true);
    m_Grid.SetHideScrollBars(true);
    FillGrid();
    return TRUE;
}

// Clears and refills m_Rows together with the grid, since both must keep the same order. Grid row
// 0 is the heading, so grid row 1 belongs to m_Rows[0].
void CTerminErgebnisDlg::FillGrid()
{
    m_Rows.clear();
    std::vector<std::vector<std::string>> rows;
    for (const CPotentiellerKunde::OffenerTermin& termin : CPotentiellerKunde::OffeneTermine(m_nIDVermittler, heute()))
    {
        m_Rows.push_back(termin.id);
        rows.push_back({termin.termin, termin.person, CPotentiellerKunde::TerminErgebnisText(termin.ergebnis)});
    }
    // The heading row is released before the row count changes and fixed again once the grid has
    // its new size, which is at least one row even without appointments.
    m_Grid.SetFixedRowCount(0);
    m_Grid.SetRowCount(int(rows.size()) + 1);
    m_Grid.SetColumnCount(3);
    m_Grid.SetFixedRowCount(1);
    const char* const titles[] = {"Termin", "Person", "Terminergebnis"};
    const int widths[] = {150, 300, 300};
    for (int c = 0; c < 3; ++c)
    {
        m_Grid.SetItemText(0, c, titles[c]);
        m_Grid.SetColumnWidth(c, widths[c]);
    }
    std::vector<std::string> ergebnisse;
    for (int code = 0; code <= 8; ++code)
        ergebnisse.push_back(CPotentiellerKunde::TerminErgebnisText(code));
    for (size_t r = 0; r < rows.size(); ++r)
    {
        const int row = int(r) + 1;
        for (int c = 0; c < 3; ++c)
        {
            m_Grid.SetItemText(row, c, rows[r][c].c_str());
            m_Grid.SetItemFormat(row, c, c == 1 ? 0 : 1);
            m_Grid.SetCellReadOnly(row, c, c != 2);
        }
        // The result is chosen from the nine texts, or typed.
        m_Grid.SetCellCombo(row, 2, ergebnisse);
    }
    m_Grid.AutoSizeRows();
    m_Grid.Refresh();
}

void CTerminErgebnisDlg::SetResult(int row, int column, const std::string& text)
{
    // With two appointments, rows 1 and 2 are accepted and row 3 is not. Refilling the grid puts
    // the stored texts back over whatever was typed in a column that is only shown.
    if (column != 2 || row < 1 || size_t(row - 1) >= m_Rows.size())
    {
        // Date and person are shown, not edited.
        FillGrid();
        return;
    }
    CPotentiellerKunde pk;
    if (!pk.Seek(int(m_Rows[size_t(row - 1)])))
        return;
    // The text is turned back into its code by comparing it with the nine texts, so it must match
    // exactly; otherwise nothing is written. The grid is not refilled after storing, so the row
    // stays and its result can still be changed.
    for (int code = 0; code <= 8; ++code)
        if (text == CPotentiellerKunde::TerminErgebnisText(code))
        {
            pk.SetTerminErgebnis(code);
            return;
        }
}

void CTerminErgebnisDlg::OnSchliessen()
{
    EndDialog(IDOK);
}
