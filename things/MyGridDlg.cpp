/*
 * Shows a query's rows in an editable grid and settles the edits when the dialog closes. Both ways
 * out ask the grid whether anything changed: OnSpeichern then notifies the window given to the
 * constructor and drops the undo list, while OnCancel undoes the edits first and notifies
 * afterwards. The result is 1 only for saved changes; saving without changes ends with 2, just
 * like cancelling.
 */
#include "things/MyGridDlg.h"
#include "platform/afxbase/String.h"
#include "things/MyGridDlgRes.h"

#include <cstdarg>
#include <string>

BEGIN_MESSAGE_MAP(CMyGridDlg, CBkDialog)
ON_BN_CLICKED(IDC_MYGRID_SPEICHERN, OnSpeichern)
ON_WM_SIZE()
END_MESSAGE_MAP()

CMyGridDlg::CMyGridDlg(CWnd* parent) : CBkDialog(IDD_MYGRIDDLG, parent), m_Grid(0, 0, 0, 0), m_pNotify(parent)
{
    m_bSavePosition = 1;
    if (parent)
        Create(IDD_MYGRIDDLG, parent);
}

CMyGridDlg::~CMyGridDlg()
{
    // Runs while the grid and the other member controls still exist, since members are destroyed
    // only after this body.
    DestroyWindow();
}

void CMyGridDlg::SetTitle(CString text)
{
    m_Title.SetText(text);
}

void CMyGridDlg::SetQueryString(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    std::string text;
    const bool formatted = kvafx::FormatV(text, format, args);
    va_end(args);
    // When formatting fails, the grid keeps the query it had.
    if (!formatted)
        return;
    // Formatted once here; the grid must take the text as it stands.
    m_Grid.SetQueryString("%s", text.c_str());
}

void CMyGridDlg::LoadData()
{
    m_Grid.LoadData();
}

void CMyGridDlg::DoDataExchange(CDataExchange* dx)
{
    CBkDialog::DoDataExchange(dx);
    DDX_Control(dx, IDC_MYGRID_SPEICHERN, m_Speichern);
    DDX_Control(dx, IDCANCEL, m_Abbrechen);
    DDX_Control(dx, IDC_MYGRID_TITEL, m_Title);
    DDX_Control(dx, IDC_MYGRID_GRID, m_Grid);
}

BOOL CMyGridDlg::OnInitDialog()
{
    SetBackgroundColor(RGB(192, 201, 208));
    m_nFontSize = 12;
    m_crText = RGB(90, 90, 90);
    SetFont("Arial", m_nFontSize, FW_NORMAL);
    SetEditFont("Arial", m_nFontSize, FW_NORMAL);
    SetEditBordercolor(RGB(120, 120, 120));
    EnableEasyMove(1);
    CBkDialog::OnInitDialog();

    m_Title.SetFont("Arial bold", m_nFontSize + 14, FW_BOLD);
    m_Title.SetTextcolor(RGB(255, 255, 255));
    // There are no OK and Cancel buttons here for the grid to relabel.
    m_Grid.DoNotSetSpeichernAbbrechen();
    m_Grid.SetEditable(TRUE);
    m_Grid.EnableDragAndDrop(TRUE);
    m_Grid.EnableTitleTips(FALSE);
    m_Grid.SetFont(m_XFont.Font());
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
    // Comes last, so the rows arrive in a grid that is already set up.
    LoadData();
    return TRUE;
}

void CMyGridDlg::notify()
{
    // The message is posted, not sent, so the dialog does not wait for the receiver to handle it.
    if (m_pNotify && m_pNotify->GetSafeHwnd())
        m_pNotify->PostMessage(WM_MYGRID_CHANGED, 0, 0);
}

void CMyGridDlg::OnSpeichern()
{
    if (!m_Grid.Changed())
    {
        EndDialog(2);
        return;
    }
    notify();
    if (CTabelle* table = m_Grid.GetTabelle())
        table->ClearUndoList();
    EndDialog(1);
}

void CMyGridDlg::OnCancel()
{
    if (m_Grid.Changed())
    {
        if (CTabelle* table = m_Grid.GetTabelle())
            table->UndoChanges(false);
        notify();
    }
    EndDialog(2);
}

void CMyGridDlg::OnSize(UINT, int cx, int cy)
{
    // While no earlier height is known the size is only recorded. After that the difference
    // counts: growing from 600x400 to 650x420 moves both links by 50 and 20 and passes the same
    // amounts to the grid.
    if (m_sizeLast.cy != 0)
    {
        const int dx = cx - m_sizeLast.cx, dy = cy - m_sizeLast.cy;
        MoveCtrl(IDC_MYGRID_SPEICHERN, dx, dy);
        MoveCtrl(IDCANCEL, dx, dy);
        StrechCtrl(IDC_MYGRID_GRID, dx, dy);
    }
    m_sizeLast = CSize(cx, cy);
}
