#pragma once
// The progress window of kvData (no parent window) behind a run's progress reports.

#include "family/kvimmoass/records/RowProgress.h"

#include <memory>

class CProgressionDlg;

class ProgressWindow : public RowProgress
{
  public:
    ProgressWindow();
    ~ProgressWindow() override;

    void Show(const std::string& text) override;
    void Start(int count) override;
    void Step() override;
    void Close() override;

  private:
    std::unique_ptr<CProgressionDlg> m_pDlg;
};
