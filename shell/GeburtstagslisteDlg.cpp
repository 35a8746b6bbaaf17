/*
 * Lists the persons whose birthday falls in a span of days around a reference date, and lets the
 * user mark a birthday as important or done. The constructor loads the stored settings, so
 * OpenAtStartup can decide without a window. Once the dialog is open the controls lead: reload
 * copies them into the members, condition turns date, span and filters into the list's condition,
 * and the list loads it. Selecting a row changes the stored address for the panels, and closing
 * takes that back.
 */
#include "shell/GeburtstagslisteDlg.h"
#include "family/kvimmoass/records/PersonenSuche.h"
#include "shell/AddressModule.h"

#include "core/Escape.h"
#include "platform/afx/Menu.h"
#include "family/kvdata/windows/KvApp.h"
#include "shell/ContactDlgRes.h"
#include "shell/ReturnKey.h"

#include <cstdio>
#include <optional>

BEGIN_MESSAGE_MAP(CGeburtstagslisteDlg, CBkDialog)
ON_EN_KILLFOCUS(IDC_GEBURTSTAG_DATUM, OnReload)
ON_EN_KILLFOCUS(IDC_GEBURTSTAG_VORSCHAU, OnReload)
ON_EN_KILLFOCUS(IDC_GEBURTSTAG_RUECKSCHAU, OnReload)
ON_CBN_SELCHANGE(IDC_GEBURTSTAG_VERMITTLER, OnReload)
ON_CBN_KILLFOCUS(IDC_GEBURTSTAG_VERMITTLER, OnReload)
ON_NOTIFY(LVN_ITEMCHANGED, IDC_KONTAKT_LISTE, OnItemchangedListe)
ON_NOTIFY(NM_DBLCLK, IDC_KONTAKT_LISTE, OnDblclkListe)
ON_NOTIFY(NM_RCLICK, IDC_KONTAKT_LISTE, OnRclickListe)
ON_NOTIFY(UDN_DELTAPOS, IDC_GEBURTSTAG_VORSCHAU_SPIN, OnDeltaposVorschau)
ON_NOTIFY(UDN_DELTAPOS, IDC_GEBURTSTAG_RUECKSCHAU_SPIN, OnDeltaposRueckschau)
ON_BN_CLICKED(IDC_GEBURTSTAG_NUR_WICHTIGE, OnNurWichtige)
ON_BN_CLICKED(IDC_KONTAKT_AUTOSTART, OnBeimStart)
ON_BN_CLICKED(IDC_GEBURTSTAG_START_WICHTIGE, OnNurWichtigeStart)
ON_BN_CLICKED(IDC_KONTAKT_SCHLIESSEN, OnSchliessen)
ON_COMMAND(ID_GEBURTSTAG_WICHTIG, OnWichtig)
ON_COMMAND(ID_GEBURTSTAG_ERLEDIGT, OnErledigt)
END_MESSAGE_MAP()

namespace
{
const char* const kSection = "Geburtstagsliste";
// These texts are the keys of the stored user settings, so they stay spelled as they are; under a
// new spelling the default would apply again.
const char* const kBeimStart = "ADRESSSYSTEM Geburtstagsliste beim Programmstart";
const char* const kNurWichtige = "ADRESSSYSTEM Nur wichtige Geburtstage listen";
const char* const kNurWichtigeStart = "ADRESSSYSTEM Nur für wichtige Geburtstage automatisch oeffnen";

std::function<CDatum()>& todaySource()
{
    static std::function<CDatum()> source;
    return source;
}

// Counts from 1: 1 January gives 1, and 1 March gives 60, or 61 in a leap year.
int dayOfYear(const CDatum& d)
{
    return int(kvdate::daysFromCivil(d.year, d.month, d.day) - kvdate::daysFromCivil(d.year, 1, 1)) + 1;
}
} // namespace

// The source is read once per dialog, in its constructor, so it must be set before the dialog is
// made. An empty function brings back the real date.
void CGeburtstagslisteDlg::SetToday(std::function<CDatum()> today)
{
    todaySource() = std::move(today);
}

CGeburtstagslisteDlg::CGeburtstagslisteDlg(CWnd* parent)
    : CBkDialog(IDD_GEBURTSTAGSLISTE, parent), m_UserVal(CKvApp::GetCurrentUserID())
{
    if (todaySource())
        m_Heute = todaySource()();
    else
        m_Heute.Today();
    m_nTagDesJahres = dayOfYear(m_Heute);
    // The list compares month and day only: the window stays inside the calendar year.
    CWinApp* app = AfxGetApp();
    m_nVorschau = app ? int(app->GetProfileInt(kSection, "Tage Vorschau", 0)) : 0;
    // In a non-leap year 20 December is day 354, so a stored 30 becomes 11 and the span ends on 31
    // December.
    m_nVorschau = std::min(m_nVorschau, 365 - m_nTagDesJahres);
    m_nRueckschau = app ? int(app->GetProfileInt(kSection, "Tage Rueckschau", 0)) : 0;
    m_nRueckschau = std::min(m_nRueckschau, m_nTagDesJahres - 1);
    m_nVermittler = app ? int(app->GetProfileInt(kSection, "Vermittler", -1)) : -1;
    m_bBeimStart = m_UserVal.GetZahl(kBeimStart, 1) ? TRUE : FALSE;
    m_bNurWichtige = m_UserVal.GetZahl(kNurWichtige, 0) ? TRUE : FALSE;
    m_bNurWichtigeStart = m_UserVal.GetZahl(kNurWichtigeStart, 0) ? TRUE : FALSE;
}

CGeburtstagslisteDlg::~CGeburtstagslisteDlg() = default;

void CGeburtstagslisteDlg::DoDataExchange(CDataExchange* dx)
{
    CBkDialog::DoDataExchange(dx);
    DDX_Control(dx, IDC_GEBURTSTAG_START_WICHTIGE, m_btnNurWichtigeStart);
    DDX_Control(dx, IDC_GEBURTSTAG_DATUM, m_editDatum);
    DDX_Control(dx, IDC_KONTAKT_TELEFON, m_ctrlTelefonblock);
    DDX_Control(dx, IDC_KONTAKT_BRIEFKOPF, m_ctrlAdresse);
    DDX_Control(dx, IDC_GEBURTSTAG_RUECKSCHAU, m_editRueckschau);
    DDX_Control(dx, IDC_GEBURTSTAG_VORSCHAU, m_editVorschau);
    DDX_Control(dx, IDC_KONTAKT_LISTE, m_Liste);
    DDX_Control(dx, IDC_GEBURTSTAG_RUECKSCHAU_SPIN, m_spinRueckschau);
    DDX_Control(dx, IDC_GEBURTSTAG_VORSCHAU_SPIN, m_spinVorschau);
    DDX_Control(dx, IDC_GEBURTSTAG_VERMITTLER, m_comboVermittler);
}

BOOL CGeburtstagslisteDlg::OnInitDialog()
{
    CBkDialog::OnInitDialog();
    m_editDatum.SetType(CVal::T_DATUM);
    m_editDatum.SetText(m_Heute.Str(DATUM_STANDARD));
    m_btnNurWichtigeStart.EnableWindow(m_bBeimStart);
    // The ranges come before showMembers, since an up-down control limits SetPos to its range.
    m_spinVorschau.SetRange(0, 365 - m_nTagDesJahres);
    m_spinRueckschau.SetRange(0, m_nTagDesJahres - 1);
    m_comboVermittler.Init(&m_Vermittler, "CONCAT(Vorname, ' ', Name)", nullptr, "", "Name");
    m_comboVermittler.LoadData();
    // The saved value is a position in the combo, -1 for no choice, so the entries are loaded
    // first.
    m_comboVermittler.SetCurSel(m_nVermittler);
    showMembers();
    m_Liste.Init();
    // Until this flag is set, reload ignores notifications sent while the controls are being
    // filled. By now they show the members, so readControls reads back the loaded settings and not
    // blank fields.
    m_bGeladen = true;
    reload();
    m_Liste.SelectFirstRow();
    return TRUE;
}

void CGeburtstagslisteDlg::showMembers()
{
    CheckDlgButton(IDC_GEBURTSTAG_NUR_WICHTIGE, m_bNurWichtige);
    CheckDlgButton(IDC_KONTAKT_AUTOSTART, m_bBeimStart);
    CheckDlgButton(IDC_GEBURTSTAG_START_WICHTIGE, m_bNurWichtigeStart);
    m_editVorschau.SetText(Format("%d", m_nVorschau).c_str());
    m_editRueckschau.SetText(Format("%d", m_nRueckschau).c_str());
    m_spinVorschau.SetPos(m_nVorschau);
    m_spinRueckschau.SetPos(m_nRueckschau);
}

void CGeburtstagslisteDlg::readControls()
{
    m_bNurWichtige = IsDlgButtonChecked(IDC_GEBURTSTAG_NUR_WICHTIGE) ? TRUE : FALSE;
    m_bBeimStart = IsDlgButtonChecked(IDC_KONTAKT_AUTOSTART) ? TRUE : FALSE;
    m_bNurWichtigeStart = IsDlgButtonChecked(IDC_GEBURTSTAG_START_WICHTIGE) ? TRUE : FALSE;
    // A typed number is taken as typed, without a range check.
    m_nVorschau = int(GetDlgItemInt(IDC_GEBURTSTAG_VORSCHAU));
    m_nRueckschau = int(GetDlgItemInt(IDC_GEBURTSTAG_RUECKSCHAU));
    m_nVermittler = m_comboVermittler.GetCurSel();
}

// Builds the list's condition from the controls and sets m_FensterBeginn, which reload passes on.
// The result is empty when the reference date cannot be read.
std::string CGeburtstagslisteDlg::condition()
{
    CString text;
    GetDlgItemText(IDC_GEBURTSTAG_DATUM, text);
    int tag = 0, monat = 0, jahrBezug = 0;
    char rest = 0;
    CDatum bezug;
    // The trailing %c catches leftovers: "24.12.20245" converts four items instead of three and is
    // refused, as is "24.12.24" because its year is below 1000.
    if (std::sscanf(text.GetString(), "%d.%d.%4d%c", &tag, &monat, &jahrBezug, &rest) != 3 ||
        jahrBezug < 1000)
        return {};
    bezug = long(jahrBezug) * 10000 + monat * 100 + tag;
    if (!bezug.IsValid())
        return {};
    CDatum start = bezug, ende = bezug;
    // With 10.05.2024, 3 days back and 7 ahead, the span runs from 7 to 17 May 2024.
    start -= m_nRueckschau;
    ende += m_nVorschau;
    m_FensterBeginn = start;
    CString vermittler;
    m_comboVermittler.GetWindowText(vermittler);
    // Stays without a value when the combo is empty, which keeps "no agent chosen" apart from an
    // ID of 0.
    std::optional<int> idVermittler;
    if (!vermittler.IsEmpty())
        idVermittler = int(m_Vermittler.GetID(vermittler.GetString()));
    return GeburtstagslisteBedingung(CListeGeburtstage::WindowCondition(start, ende), m_bNurWichtige, jahr(),
                                     idVermittler);
}

void CGeburtstagslisteDlg::reload()
{
    if (!m_bGeladen)
        return;
    readControls();
    const std::string where = condition();
    // An unreadable reference date lists nobody and asks the server nothing.
    if (where.empty())
        m_Liste.CListe::LoadData(CErgebnis());
    else
        m_Liste.LoadData(where.c_str(), m_FensterBeginn);
}

void CGeburtstagslisteDlg::OnReload()
{
    reload();
}

void CGeburtstagslisteDlg::OnItemchangedListe(NMHDR*, LRESULT* result)
{
    *result = 0;
    // The first selected row counts, not the one named in the notification. When nothing is
    // selected, m_Person and the panels keep the last row's person.
    const int item = m_Liste.GetFirstSelectedItem();
    MYSQL_ROW row = item >= 0 ? m_Liste.GetRow(item) : nullptr;
    if (!row)
        return;
    const int idPerson = m_Liste.m_Person.GetIntField(row, "ID");
    const int idAdr = m_Liste.m_Person.GetIntField(row, "IDAdr");
    m_Person.Seek(idPerson);
    // The panels read the address from the database: the row's person becomes its contact
    // while the dialog is open.
    if (idPerson && m_Adresse.Seek(idAdr) == 1)
    {
        // A temporary write to the stored address. OnDblclkListe, OnSchliessen and OnCancel take
        // it back with UndoChanges; a further way of closing has to do the same.
        m_Adresse.SelectPerson(idPerson);
        m_Adresse.UpdateChanged();
    }
    m_ctrlAdresse.Show(idAdr);
    m_ctrlTelefonblock.Show(idAdr);
}

void CGeburtstagslisteDlg::BuildContextMenu(CMenu& menu)
{
    menu.LoadMenu(IDR_GEBURTSTAG_MENU);
    if (CMenu* popup = menu.GetSubMenu(0))
    {
        popup->CheckMenuItem(ID_GEBURTSTAG_WICHTIG,
                             MF_BYCOMMAND | (m_Person.GeburtstagWichtig ? MF_CHECKED : MF_UNCHECKED));
        // GeburtstagErledigt holds a year and not a flag, so the mark lapses by itself: 2024 is
        // ticked while jahr() gives 2024 and no longer when it gives 2025.
        popup->CheckMenuItem(ID_GEBURTSTAG_ERLEDIGT,
                             MF_BYCOMMAND |
                                 (m_Person.GeburtstagErledigt < jahr() ? MF_UNCHECKED : MF_CHECKED));
    }
}

void CGeburtstagslisteDlg::OnRclickListe(NMHDR*, LRESULT* result)
{
    *result = 0;
    CMenu menu;
    BuildContextMenu(menu);
    CMenu* popup = menu.GetSubMenu(0);
    if (!popup)
        return;
    POINT at;
    GetCursorPos(&at);
    popup->TrackPopupMenu(TPM_LEFTALIGN | TPM_RIGHTBUTTON, at.x + 15, at.y, this);
}

void CGeburtstagslisteDlg::OnWichtig()
{
    if (!m_Person.ID)
        return;
    m_Person.GeburtstagWichtig = m_Person.GeburtstagWichtig ? 0 : 1;
    m_Person.UpdateChanged();
    m_Liste.UnselectAll();
    reload();
}

void CGeburtstagslisteDlg::OnErledigt()
{
    if (!m_Person.ID)
        return;
    m_Person.GeburtstagErledigt = m_Person.GeburtstagErledigt == jahr() ? 0 : jahr();
    m_Person.UpdateChanged();
    m_Liste.UnselectAll();
    reload();
}

void CGeburtstagslisteDlg::OnDeltaposVorschau(NMHDR*, LRESULT* result)
{
    *result = 0;
    readControls();
    const int pos = m_spinVorschau.GetPos();
    if (pos == m_nVorschau)
        return;
    // Moves one day toward the spin's position instead of taking it over, as a typed number may be
    // far from it: with 20 typed and the spin at 6 the result is 19, and showMembers then puts the
    // spin there too.
    m_nVorschau += pos > m_nVorschau ? 1 : -1;
    showMembers();
    reload();
}

void CGeburtstagslisteDlg::OnDeltaposRueckschau(NMHDR*, LRESULT* result)
{
    *result = 0;
    readControls();
    const int pos = m_spinRueckschau.GetPos();
    if (pos == m_nRueckschau)
        return;
    m_nRueckschau += pos > m_nRueckschau ? 1 : -1;
    showMembers();
    reload();
}

void CGeburtstagslisteDlg::OnNurWichtige()
{
    readControls();
    // Stored at the click, unlike the day counts, which OnSchliessen writes.
    m_UserVal.Set(kNurWichtige, m_bNurWichtige ? 1 : 0);
    reload();
}

void CGeburtstagslisteDlg::OnBeimStart()
{
    readControls();
    m_UserVal.Set(kBeimStart, m_bBeimStart ? 1 : 0);
    // The second option narrows the first and has no effect without it.
    m_btnNurWichtigeStart.EnableWindow(m_bBeimStart);
}

void CGeburtstagslisteDlg::OnNurWichtigeStart()
{
    readControls();
    m_UserVal.Set(kNurWichtigeStart, m_bNurWichtigeStart ? 1 : 0);
}

void CGeburtstagslisteDlg::OnDblclkListe(NMHDR* hdr, LRESULT* result)
{
    *result = 0;
    auto* nm = reinterpret_cast<NMLISTVIEW*>(hdr);
    MYSQL_ROW row = nm && nm->iItem >= 0 ? m_Liste.GetRow(nm->iItem) : nullptr;
    // A double-click beside the rows gives 0: the dialog then closes without showing an address.
    const int idAdr = row ? m_Liste.m_Person.GetIntField(row, "IDAdr") : 0;
    // Taken back first, so that the module shows the address as it is stored.
    m_Adresse.UndoChanges(false);
    if (idAdr)
        ShowAddressInModule(idAdr);
    EndDialog(IDOK);
}

void CGeburtstagslisteDlg::OnSchliessen()
{
    m_UserVal.ClearUndoList();
    m_Adresse.UndoChanges(false);
    readControls();
    if (CWinApp* app = AfxGetApp())
    {
        app->WriteProfileInt(kSection, "Tage Vorschau", m_nVorschau);
        app->WriteProfileInt(kSection, "Tage Rueckschau", m_nRueckschau);
        app->WriteProfileInt(kSection, "Vermittler", m_nVermittler);
    }
    EndDialog(IDOK);
}

void CGeburtstagslisteDlg::OnOK()
{
    // Return closes through OnSchliessen and not EndDialog, so that the address change is taken
    // back and the day counts and the agent are stored.
    if (ReturnClosesAt(*this, IDC_KONTAKT_SCHLIESSEN))
        OnSchliessen();
}

void CGeburtstagslisteDlg::OnCancel()
{
    m_Adresse.UndoChanges(false);
    EndDialog(IDCANCEL);
}

// Uses m_Heute and the loaded day counts instead of the controls, because OpenAtStartup asks
// before there is a window. m_FensterBeginn is set before jahr() is called, as in condition.
bool CGeburtstagslisteDlg::HasImportantBirthdays()
{
    CDatum start = m_Heute, ende = m_Heute;
    start -= m_nRueckschau;
    ende += m_nVorschau;
    m_FensterBeginn = start;
    return m_Liste.HasImportant(start, ende, jahr());
}

void CGeburtstagslisteDlg::OpenAtStartup()
{
    if (!m_bBeimStart || (m_bNurWichtigeStart && !HasImportantBirthdays()))
        return;
    // Only for this showing; the stored setting stays.
    if (m_bNurWichtigeStart)
        m_bNurWichtige = TRUE;
    // OnInitDialog puts m_bNurWichtige into the checkbox and reload reads it back from there, so
    // the member has to be set before this call.
    DoModal();
}
