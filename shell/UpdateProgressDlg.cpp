/*
 * Keeps a progress window alive while a download occupies the thread. The overrides update the
 * controls and call refresh, which processes a limited set of events; KeepGoing reports a cancel
 * back. If the window was not created, m_bShown stays false and the display calls do nothing.
 */
#include "shell/UpdateProgressDlg.h"

#include "platform/afx/WaitCursor.h"
#include "shell/OnlineRes.h"

#include <wx/app.h>
#include <wx/evtloop.h>
#include <wx/utils.h>
#include <wx/window.h>

CUpdateProgressDlg::CUpdateProgressDlg(CWnd* parent) : m_dlg(IDD_UPDATE_PROGRESS, parent)
{
    if (wxTheApp && m_dlg.Create(IDD_UPDATE_PROGRESS, parent))
    {
        m_progress.SubclassDlgItem(IDC_UPDATE_PROGRESS, &m_dlg);
        m_dlg.ShowWindow(SW_SHOW);
        m_othersWait = std::make_unique<wxWindowDisabler>(m_dlg.GetWx());
        m_bShown = true;
        refresh();
    }
}

CUpdateProgressDlg::~CUpdateProgressDlg()
{
    if (m_bShown)
    {
        // The other windows are enabled again before this one goes, so that one of them can take
        // the activation.
        m_othersWait.reset();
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

bool CUpdateProgressDlg::KeepGoing()
{
    if (!m_bShown)
        return true;
    refresh(true);
    // The flag is returned even when refresh skipped its work; a click is seen at the next refresh
    // that runs.
    return !m_dlg.cancelled;
}

void CUpdateProgressDlg::refresh(bool input)
{
    // Not for every block of a fast transfer: ten times a second is enough to see it move.
    auto now = std::chrono::steady_clock::now();
    // All callers share this limit: after a refresh at 0 ms, a call at 40 ms is dropped and one at
    // 110 ms runs.
    if (now - m_lastRefresh < std::chrono::milliseconds(100))
        return;
    m_lastRefresh = now;
    m_dlg.UpdateWindow();
    // Timers and other sources wait: they could start work of their own in the middle.
    const long categories = input ? wxEVT_CATEGORY_UI | wxEVT_CATEGORY_USER_INPUT : wxEVT_CATEGORY_UI;
    if (wxEventLoopBase* loop = wxEventLoopBase::GetActive())
        loop->YieldFor(categories);
    else
    {
        // Yielding needs an active event loop, so a temporary one stands in when none is running.
        wxEventLoop own;
        wxEventLoopActivator activate(&own);
        own.YieldFor(categories);
    }
}
