/*
 * Passes the progress reports of long runs on to a dialog, and starts the index runs with such a
 * window. The dialog lives from construction until Close.
 */
#include "family/kvimmoass/windows/ProgressWindow.h"

#include "platform/afx/WaitCursor.h"
#include "family/kvdata/windows/ProgressionDlg.h"
#include "family/kvimmoass/records/Telefonanruf.h"
#include "family/kvimmoass/records/Telefonnummer.h"

ProgressWindow::ProgressWindow() : m_pDlg(std::make_unique<CProgressionDlg>(nullptr)) {}

// Defined here because unique_ptr needs the complete dialog type to delete it, and the header only
// declares it.
ProgressWindow::~ProgressWindow() = default;

void ProgressWindow::Show(const std::string& text)
{
    if (m_pDlg)
        m_pDlg->Show(CString(text));
}

void ProgressWindow::Start(int count)
{
    if (m_pDlg)
        m_pDlg->Start(count, 0, 0);
}

void ProgressWindow::Step()
{
    if (m_pDlg)
        m_pDlg->IncreasePos(1);
}

void ProgressWindow::Close()
{
    // Later reports find no dialog and do nothing.
    m_pDlg.reset();
}

// The runs of the phone-number index as the program starts them: with the progress window.
void CTelefonnummer::Rebuild()
{
    ProgressWindow progress;
    Rebuild(progress);
}

void CTelefonanruf::AssignAll()
{
    CWaitCursor wait;
    ProgressWindow progress;
    AssignAll(progress);
}
