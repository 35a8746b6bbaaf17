#pragma once
// The update download with a small window that shows what it does and how far the current
// file has come, and whose "Abbrechen" stops it. Without a running toolkit it downloads like
// its base.

#include "platform/afx/Controls.h"
#include "platform/net/UpdateDownload.h"

#include <chrono>
#include <memory>

class wxWindowDisabler;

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
    // Lets the window take clicks while the transfer holds the one thread; the program's other
    // windows wait. False once "Abbrechen" was pressed.
    bool KeepGoing() override;

    CDialog& Window() { return m_dlg; }
    CProgressCtrl& Progress() { return m_progress; }

  private:
    class ProgressWindow : public CDialog
    {
      public:
        using CDialog::CDialog;
        // A modeless window: closing it only asks the transfer to stop.
        void OnCancel() override { cancelled = true; }
        bool cancelled = false;
    };

    // Lets the window repaint (and with `input`, take clicks) while the transfer holds the one
    // thread.
    void refresh(bool input = false);

    ProgressWindow m_dlg;
    std::unique_ptr<wxWindowDisabler> m_othersWait;
    CProgressCtrl m_progress;
    bool m_bShown = false;
    std::chrono::steady_clock::time_point m_lastRefresh{};
};
