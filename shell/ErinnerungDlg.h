#pragma once
// CErinnerungDlg: the small window that shows one due reminder. The main frame makes one per
// reminder and shows it again while the reminder stays due; the user has it come back later
// or marks it done.

#include "controls/XComboBox.h"
#include "controls/XEdit.h"
#include "controls/XLink.h"
#include "controls/XWnd.h"
#include "core/DatumZeit.h"
#include "shell/BkDialog.h"
#include "shell/Reminder.h"

#include <functional>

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
    // The clock that "now" is read from; null is the real one.
    void SetClock(std::function<CDatumZeit()> clock) { m_clock = std::move(clock); }

    // The entries of the re-remind combo, in this order.
    enum Wiedererinnern
    {
        IN_VIER_MINUTEN = 0,
        IN_HALBER_STUNDE = 1,
        IN_EINER_STUNDE = 2,
        MORGEN = 3
    };
    // Applies a choice of the re-remind combo, as choosing it does.
    void Wiedererinnern(int choice);

    CXWnd m_ctrlWiederLabel;
    CXComboBox m_comboWieder;
    CXLink m_linkErledigt;
    CXWnd m_ctrlPerson;
    CXWnd m_ctrlZeit;
    CXWnd m_ctrlTitel;
    CXEdit m_editText;

  protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    void OnSelchangeWieder();
    void OnErledigt();

    DECLARE_MESSAGE_MAP()

    CReminder m_Reminder;

  private:
    CDatumZeit now() const;
    // Whether the shown reminder is still stored; one deleted meanwhile is left alone.
    bool stillStored();
    void hide();
    // Writes the window's choice; hides the window when written.
    void store();

    std::function<CDatumZeit()> m_clock;
};
