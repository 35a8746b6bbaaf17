#pragma once
// The desktop's print set-up. The printer and paper chosen there stay for the rest of the
// session: the program's printing (the HTML view's) starts from them.

#include "platform/afx/Wnd.h"

// The printer and paper of the session's print set-up; empty until one was chosen.
struct CPrintSetup
{
    CString printer;     // empty: the desktop's default printer
    CString paper;       // the paper's name as the desktop shows it
    int paperWidthMm = 0; // 0: the printer's default paper
    int paperHeightMm = 0;
};
CPrintSetup& SessionPrintSetup();

class CPrintDialog
{
  public:
    // Only the set-up form exists here: printer and paper, no print range.
    explicit CPrintDialog(BOOL printSetupOnly, DWORD flags = 0, CWnd* parent = nullptr);
    virtual ~CPrintDialog() = default;

    // IDOK keeps the choice for the session.
    virtual INT_PTR DoModal();
    bool PrintSetupOnly() const { return m_bSetupOnly; }
    // The choice shown and taken (the session's when the dialog opens).
    CPrintSetup& Choice() { return m_choice; }
    CString GetDeviceName() const { return m_choice.printer; }

  private:
    bool m_bSetupOnly;
    CWnd* m_parent;
    CPrintSetup m_choice;
};
