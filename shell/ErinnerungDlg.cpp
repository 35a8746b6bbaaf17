#include "shell/ErinnerungDlg.h"
#include "family/kvimmoass/records/Person.h"
#include "shell/MainFrameRes.h"

BEGIN_MESSAGE_MAP(CErinnerungDlg, CBkDialog)
ON_CBN_SELCHANGE(IDC_ERINNERUNG_WIEDER, OnSelchangeWieder)
ON_BN_CLICKED(IDC_ERINNERUNG_ERLEDIGT, OnErledigt)
END_MESSAGE_MAP()

namespace
{
const COLORREF kSchrift = RGB(115, 123, 165);

// The label paints its own text; the window keeps it too, so that it can be read back.
void showLabel(CXWnd& label, const char* text)
{
    label.SetWindowText(text);
    label.SetText(text);
}
} // namespace

CErinnerungDlg::CErinnerungDlg(CWnd* parent) : CBkDialog(IDD_ERINNERUNG, parent)
{
    Create(IDD_ERINNERUNG, parent);
}

CErinnerungDlg::~CErinnerungDlg() = default;

void CErinnerungDlg::DoDataExchange(CDataExchange* dx)
{
    CBkDialog::DoDataExchange(dx);
    DDX_Control(dx, IDC_ERINNERUNG_WIEDER_LABEL, m_ctrlWiederLabel);
    DDX_Control(dx, IDC_ERINNERUNG_WIEDER, m_comboWieder);
    DDX_Control(dx, IDC_ERINNERUNG_ERLEDIGT, m_linkErledigt);
    DDX_Control(dx, IDC_ERINNERUNG_PERSON, m_ctrlPerson);
    DDX_Control(dx, IDC_ERINNERUNG_ZEIT, m_ctrlZeit);
    DDX_Control(dx, IDC_ERINNERUNG_TITEL, m_ctrlTitel);
    DDX_Control(dx, IDC_ERINNERUNG_TEXT, m_editText);
}

BOOL CErinnerungDlg::OnInitDialog()
{
    SetBackgroundColor(RGB(254, 252, 240));
    SetFont("Arial", 10, 400);
    SetEditBordercolor(kSchrift);
    EnableEasyMove(1);
    CBkDialog::OnInitDialog();
    for (CXWnd* label : {&m_ctrlTitel, &m_ctrlPerson, &m_ctrlZeit, &m_ctrlWiederLabel})
    {
        label->SetFont("Arial", 14, 700);
        label->SetTextcolor(kSchrift);
    }
    m_ctrlTitel.SetText("Erinnerung");
    m_ctrlWiederLabel.SetText("Wieder erinnern");
    m_comboWieder.SetFont("Arial", 10, 400);
    for (const char* text :
         {"in vier Minuten", "in einer ½ Stunde", "in einer Stunde", "morgen um die gleiche Zeit"})
        m_comboWieder.AddString(text);
    m_linkErledigt.SetText("Erledigt");
    return TRUE;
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
    showLabel(m_ctrlZeit, when.GetString());
    showLabel(m_ctrlPerson, person.GetAnredeName(int(m_Reminder.IDPerson)).c_str());
    m_editText.SetText(m_Reminder.Text);
    ShowWindow(SW_SHOW);
}

CDatumZeit CErinnerungDlg::now() const
{
    CDatumZeit jetzt;
    if (m_clock)
        jetzt = m_clock();
    else
        jetzt.Now();
    return jetzt;
}

bool CErinnerungDlg::stillStored()
{
    CReminder probe;
    return m_Reminder.ID != 0 && probe.Seek(int(m_Reminder.ID)) == 1;
}

void CErinnerungDlg::hide()
{
    ShowWindow(SW_HIDE);
    // The next showing starts without a choice.
    m_comboWieder.SetCurSel(-1);
}

void CErinnerungDlg::OnSelchangeWieder()
{
    Wiedererinnern(m_comboWieder.GetCurSel());
}

void CErinnerungDlg::Wiedererinnern(int choice)
{
    if (choice < IN_VIER_MINUTEN || choice > MORGEN || !stillStored())
        return;
    CDatumZeit jetzt = now();
    switch (choice)
    {
    case IN_HALBER_STUNDE:
    case IN_EINER_STUNDE:
        // Past midnight the time lies within the next day, and so does the date.
        jetzt.AddMinutes(choice == IN_HALBER_STUNDE ? 30 : 60);
        m_Reminder.Datum = static_cast<const CDatum&>(jetzt);
        m_Reminder.Zeit = static_cast<const CZeit&>(jetzt);
        store();
        return;
    case MORGEN: {
        CDatum morgen = static_cast<const CDatum&>(jetzt);
        morgen += 1;
        m_Reminder.Datum = morgen;
        store();
        return;
    }
    default:
        // Stays due: the main frame's next tick shows it again.
        break;
    }
    hide();
}

void CErinnerungDlg::OnErledigt()
{
    if (!stillStored())
        return;
    m_Reminder.Erledigt = 1;
    store();
}

void CErinnerungDlg::store()
{
    // Only what the choice changes, over what the window read: another desk's work on the
    // reminder stays. One it changed meanwhile is told, shown as it now is and left open.
    if (m_Reminder.UpdateChanged())
        hide();
    else if (m_Reminder.OthersChangedRow())
        ShowReminder(m_Reminder.ID);
}
