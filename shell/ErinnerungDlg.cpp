#include "shell/ErinnerungDlg.h"
#include "platform/kvimmoass/Person.h"
#include "shell/MainFrameRes.h"

CErinnerungDlg::CErinnerungDlg(CWnd* parent) : CBkDialog(IDD_ERINNERUNG, parent)
{
    Create(IDD_ERINNERUNG, parent);
}

CErinnerungDlg::~CErinnerungDlg() = default;

BOOL CErinnerungDlg::OnInitDialog()
{
    SetBackgroundColor(RGB(254, 252, 240));
    SetFont("Arial", 10, 400);
    SetEditBordercolor(RGB(115, 123, 165));
    EnableEasyMove(1);
    return CBkDialog::OnInitDialog();
}

void CErinnerungDlg::ShowReminder(unsigned id)
{
    CReminder reminder;
    if (id == 0 || !reminder.Seek(int(id)))
        return;
    m_Reminder = reminder;
    CPerson person;
    CString when;
    when.Format("%s  %s", m_Reminder.Datum.Str(DATUM_STANDARD), m_Reminder.Zeit.Str(ZEIT_KURZ));
    SetDlgItemText(IDC_ERINNERUNG_ZEIT, when);
    SetDlgItemText(IDC_ERINNERUNG_PERSON, person.GetAnredeName(int(m_Reminder.IDPerson)).c_str());
    SetDlgItemText(IDC_ERINNERUNG_TEXT, m_Reminder.Text.c_str());
    ShowWindow(SW_SHOW);
}
