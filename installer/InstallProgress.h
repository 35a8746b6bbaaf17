#pragma once
// What the copy page shows while files are copied: the bar of files, the bar of the steps of
// the current file and the status lines. Each control may be unset; the positions and lines
// are kept in any case, so a run without a window can be followed too.

#include "platform/afxbase/String.h"

#include <vector>

class CProgressCtrl;
class CEdit;

class CInstallProgress
{
  public:
    CInstallProgress() = default;
    CInstallProgress(CProgressCtrl* overall, CProgressCtrl* step, CEdit* status)
        : m_pOverall(overall), m_pStep(step), m_pStatus(status)
    {
    }

    void SetOverallRange(int low, int high);
    void SetOverallPos(int pos);
    void SetStepRange(int low, int high);
    void SetStepPos(int pos);
    // Appends the text as a line, keeps the end in view and shows it at once.
    void AppendStatus(const CString& text);

    int OverallPos() const { return m_nOverall; }
    int StepPos() const { return m_nStep; }
    const std::vector<CString>& StatusLines() const { return m_lines; }

    CProgressCtrl* m_pOverall = nullptr;
    CProgressCtrl* m_pStep = nullptr;
    CEdit* m_pStatus = nullptr;

  private:
    int m_nOverall = 0;
    int m_nStep = 0;
    std::vector<CString> m_lines;
};
