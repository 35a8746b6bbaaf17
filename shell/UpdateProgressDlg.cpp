#include "shell/UpdateProgressDlg.h"

#include "platform/afx/WaitCursor.h"
#include "shell/OnlineRes.h"

#include <wx/app.h>
#include <wx/evtloop.h>
#include <wx/window.h>

CUpdateProgressDlg::CUpdateProgressDlg(CWnd* parent) : m_dlg(IDD_UPDATE_PROGRESS, parent)
{
    if (wxTheApp && m_dlg.Create(IDD_UPDATE_PROGRESS, parent))
    {
        m_progress.SubclassDlgItem(IDC_UPDATE_PROGRESS, &m_dlg);
        m_dlg.ShowWindow(SW_SHOW);
        m_bShown = true;
        refresh();
    }
}

CUpdateProgressDlg::~CUpdateProgressDlg()
{
    if (m_bShown)
    {
        m_progress.Detach();
        m_dlg.DestroyWindow();
    }
}

void CUpdateProgressDlg::ShowStatus(std::string text)
{
    if (!m_bShown)
        return;
    m_dlg.SetDlgItemText(IDC_UPDATE_STATUS, text.c_str());
    refresh();
}

void CUpdateProgressDlg::SetProgressRange(int from, int to)
{
    if (m_bShown)
        m_progress.SetRange32(from, to);
}

void CUpdateProgressDlg::SetProgressPos(int position)
{
    if (!m_bShown)
        return;
    m_progress.SetPos(position);
    refresh();
}

bool CUpdateProgressDlg::UpdateAllFiles()
{
    CWaitCursor wait;
    return CUpdateDownload::UpdateAllFiles();
}

void CUpdateProgressDlg::refresh()
{
    // Not for every block of a fast transfer: ten times a second is enough to see it move.
    auto now = std::chrono::steady_clock::now();
    if (now - m_lastRefresh < std::chrono::milliseconds(100))
        return;
    m_lastRefresh = now;
    m_dlg.UpdateWindow();
    if (wxEventLoopBase* loop = wxEventLoopBase::GetActive())
        loop->YieldFor(wxEVT_CATEGORY_UI);
}
