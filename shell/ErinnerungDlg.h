#pragma once
// CErinnerungDlg: the small window that shows one due reminder. The main frame makes one per
// reminder and shows it again while the reminder stays due.

#include "shell/BkDialog.h"
#include "shell/Reminder.h"

class CErinnerungDlg : public CBkDialog
{
  public:
    // Creates the window at once, modeless and hidden, as a child of the parent.
    explicit CErinnerungDlg(CWnd* parent);
    ~CErinnerungDlg() override;

    // Loads the reminder, fills the window and shows it; an unknown ID changes nothing.
    void ShowReminder(unsigned id);
    // The ID of the reminder loaded last.
    int GetID() const { return int(m_Reminder.ID); }

  protected:
    BOOL OnInitDialog() override;

    CReminder m_Reminder;
};
