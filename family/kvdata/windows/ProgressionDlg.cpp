/*
 * Shows a modeless progress window while the caller's work runs in the same thread. The work calls
 * Start once and then IncreasePos or StepIt regularly, since these calls let the window redraw and
 * take a click on cancel. Cancelling only sets a flag, which the next step returns as false.
 */
#include "family/kvdata/windows/ProgressionDlg.h"
#include "family/kvdata/windows/ProgressionDlgRes.h"

#include <wx/app.h>
#include <wx/time.h>
#include <wx/window.h>

CProgressionDlg::CProgressionDlg(CWnd* parent) : CDialog(IDD_KV_PROGRESSION, parent)
{
    Create(IDD_KV_PROGRESSION, parent);
    ShowWindow(SW_SHOW);
}

CProgressionDlg::~CProgressionDlg()
{
    Close();
}

void CProgressionDlg::DoDataExchange(CDataExchange* dx)
{
    CDialog::DoDataExchange(dx);
    DDX_Control(dx, IDC_KV_PROGRESSION_BAR, m_Bar);
}

void CProgressionDlg::Start(int count, int position, int step)
{
    m_nCount = count < 0 ? 0 : count;
    m_nPos = position;
    m_nStep = step > 0 ? step : 1;
    m_Bar.SetRange32(0, m_nCount);
    m_Bar.SetPos(m_nPos);
    // Zero makes the next draw skip the time limit, so a new state shows at once.
    m_lastDraw = 0;
    draw();
}

void CProgressionDlg::Show(const CString& text)
{
    SetDlgItemText(IDC_KV_PROGRESSION_TEXT, text);
    m_lastDraw = 0;
    draw();
}

bool CProgressionDlg::IncreasePos(int by)
{
    m_nPos += by;
    if (m_nPos > m_nCount)
        m_nPos = m_nCount;
    m_Bar.SetPos(m_nPos);
    draw();
    return !m_bCancelled;
}

// Drawing and the cancel button need the event loop; a few times a second is enough, so long
// runs do not spend their time redrawing.
void CProgressionDlg::draw()
{
    if (!GetWx())
        return;
    const long long now = wxGetLocalTimeMillis().GetValue();
    // Draws less than 100 ms apart are skipped, except at the end position, so the full bar is
    // shown.
    if (m_lastDraw && now - m_lastDraw < 100 && m_nPos < m_nCount)
        return;
    m_lastDraw = now;
    GetWx()->Update();
    if (wxTheApp)
        wxTheApp->SafeYieldFor(GetWx(), wxEVT_CATEGORY_UI | wxEVT_CATEGORY_USER_INPUT);
}

void CProgressionDlg::OnCancel()
{
    // The window stays open until the work notices the flag and closes it; the disabled button
    // shows that the request was taken.
    m_bCancelled = true;
    if (CWnd* cancel = GetDlgItem(IDCANCEL))
        cancel->EnableWindow(FALSE);
}

void CProgressionDlg::Close()
{
    if (GetWx())
        DestroyWindow();
}
