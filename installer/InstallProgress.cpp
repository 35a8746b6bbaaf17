/*
 * Positions and status lines are recorded before any control is touched, whereas ranges go only to
 * a bar that already has a window and are not kept otherwise.
 */
#include "installer/InstallProgress.h"

#include "platform/afx/Controls.h"

void CInstallProgress::SetOverallRange(int low, int high)
{
    if (m_pOverall && m_pOverall->GetSafeHwnd())
        m_pOverall->SetRange32(low, high);
}

void CInstallProgress::SetOverallPos(int pos)
{
    m_nOverall = pos;
    if (m_pOverall && m_pOverall->GetSafeHwnd())
        m_pOverall->SetPos(pos);
}

void CInstallProgress::SetStepRange(int low, int high)
{
    if (m_pStep && m_pStep->GetSafeHwnd())
        m_pStep->SetRange32(low, high);
}

void CInstallProgress::SetStepPos(int pos)
{
    m_nStep = pos;
    if (m_pStep && m_pStep->GetSafeHwnd())
        m_pStep->SetPos(pos);
}

void CInstallProgress::AppendStatus(const CString& text)
{
    m_lines.push_back(text);
    if (!m_pStatus || !m_pStatus->GetSafeHwnd())
        return;
    // The box's whole text is read back, extended and set again; the empty selection at its end
    // then moves the caret there.
    CString all;
    m_pStatus->GetWindowText(all);
    all += text + "\n";
    m_pStatus->SetWindowText(all);
    m_pStatus->SetSel(all.GetLength(), all.GetLength());
    m_pStatus->UpdateWindow();
}
