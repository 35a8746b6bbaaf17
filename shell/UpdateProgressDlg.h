#pragma once
// The update download with a small window that shows what it does and how far the current
// file has come. Without a running toolkit it downloads like its base.

#include "platform/afx/Controls.h"
#include "platform/net/UpdateDownload.h"

#include <chrono>

class CUpdateProgressDlg : public CUpdateDownload
{
  public:
    explicit CUpdateProgressDlg(CWnd* parent = nullptr);
    ~CUpdateProgressDlg() override;

    void ShowStatus(std::string text) override;
    void SetProgressRange(int from, int to) override;
    void SetProgressPos(int position) override;
    // The whole installation under the wait cursor.
    bool UpdateAllFiles() override;

    CDialog& Window() { return m_dlg; }
    CProgressCtrl& Progress() { return m_progress; }

  private:
    // Lets the window repaint while the transfer holds the one thread; input waits.
    void refresh();

    CDialog m_dlg;
    CProgressCtrl m_progress;
    bool m_bShown = false;
    std::chrono::steady_clock::time_point m_lastRefresh{};
};
