/*
 * Shows one prospect as an editable card and writes it back. Load reads the person and, from
 * there, the linked records; ShowData copies them into the controls and SaveData copies the
 * controls back. m_nMode decides whose view it is: 0 is the setter with the contacts of tlanruf,
 * otherwise the agent with those of vmtermin. Contacts, follow-ups and the appointment do not wait
 * for SaveData: their handlers write at once, reload the view and inform the work list through
 * postToWorkList.
 */
#include "telemarketing/TLEditDlg.h"

#include "addresses/EheleuteEditDlg.h"
#include "core/Clock.h"
#include "core/Escape.h"
#include "platform/afxbase/MessageBox.h"
#include "family/kvdata/windows/KVKalender.h"
#include "platform/mail/MailTo.h"
#include "platform/phone/Dialer.h"
#include "shell/Reminder.h"
#include "family/kvdata/windows/KvApp.h"
#include "telemarketing/SelectDlg.h"
#include "family/kvdata/records/Vermittler.h"
#include "telemarketing/TLLayout.h"
#include "telemarketing/TLRes.h"
#include "telemarketing/TelemarketingListen.h"
#include "telemarketing/TelemarketingRes.h"

#include <wx/window.h>

#include <ctime>
#include <iterator>

namespace
{
constexpr COLORREF kHintergrund = RGB(254, 252, 240);
constexpr COLORREF kGrau = RGB(120, 120, 120);
constexpr COLORREF kBlau = RGB(50, 50, 200);

// The constructor makes one control object for each ID in these arrays, and DoDataExchange binds
// it to the template. text() gives an empty string and setText() does nothing for an ID found
// neither here nor in kCombos, so a field that SaveData reads but that is missing from both would
// be stored empty.
constexpr int kEdits[] = {
    IDC_TLE_FIRMA,        IDC_TLE_FIRMA2,        IDC_TLE_STRASSE,
    IDC_TLE_PLZ,          IDC_TLE_ORT,           IDC_TLE_GEBURTSDATUM,
    IDC_TLE_MOBIL,        IDC_TLE_TELEFONVORWAHL, IDC_TLE_TELEFON,
    IDC_TLE_DURCHWAHL,    IDC_TLE_TELEFAXVORWAHL, IDC_TLE_TELEFAX,
    IDC_TLE_DURCHWAHLFAX, IDC_TLE_EMAIL,         IDC_TLE_VORZIMMER,
    IDC_TLE_TELVORZIMMER, IDC_TLE_KUNDE,         IDC_TLE_PARTNER,
    IDC_TLE_PRIVAT_STRASSE, IDC_TLE_PRIVAT_PLZ,  IDC_TLE_PRIVAT_ORT,
    IDC_TLE_PRIVAT_TELEFONVORWAHL, IDC_TLE_PRIVAT_TELEFON, IDC_TLE_MOBILPRIVAT,
    IDC_TLE_PRIVAT_EMAIL, IDC_TLE_KINDER,        IDC_TLE_ANDERER_ORT,
    IDC_TLE_BRUTTOEK,     IDC_TLE_EINKOMMEN,     IDC_TLE_STEUERLAST,
    IDC_TLE_MOTIV,        IDC_TLE_HUERDE,        IDC_TLE_SITUATION,
    IDC_TLE_UNTERLAGEN,
};
constexpr int kCombos[] = {IDC_TLE_POSITION,      IDC_TLE_BRANCHE,       IDC_TLE_MOBILVORWAHL,
                           IDC_TLE_MOBILVORWAHLPRIVAT, IDC_TLE_FAMILIENSTAND, IDC_TLE_STEUERTABELLE,
                           IDC_TLE_KIRCHENSTEUER};
constexpr int kChecks[] = {IDC_TLE_ORT_GESCHAEFT, IDC_TLE_ORT_PRIVAT, IDC_TLE_ORT_ANDERER, IDC_TLE_BLAU,
                           IDC_TLE_GRUEN,         IDC_TLE_ROT,        IDC_TLE_MSTEUER,     IDC_TLE_MRENTE,
                           IDC_TLE_MINFLATION,    IDC_TLE_MANLAGE,    IDC_TLE_HPARTNER,    IDC_TLE_HANGST,
                           IDC_TLE_HSTEUERBERATER, IDC_TLE_MIETER,    IDC_TLE_EIGENTUEMER, IDC_TLE_KI,
                           IDC_TLE_ERLEDIGT,      IDC_TLE_UEXPOSE,    IDC_TLE_UKAUFVERTRAG, IDC_TLE_UTEILUNGS,
                           IDC_TLE_UIMMOORDNER};
constexpr int kLinks[] = {IDC_TLE_LINK_MOBIL,          IDC_TLE_LINK_TELEFON,      IDC_TLE_LINK_DURCHWAHL,
                          IDC_TLE_LINK_EMAIL,          IDC_TLE_LINK_PRIVAT_TELEFON, IDC_TLE_LINK_PRIVAT_MOBIL,
                          IDC_TLE_LINK_PRIVAT_EMAIL};
// These are reached as m_Texts[id]->, which for an ID missing here would insert a null pointer and
// then use it.
constexpr int kTexts[] = {IDC_TLE_KOPF_FIRMA,   IDC_TLE_KOPF_PRIVAT,  IDC_TLE_TERMINLEGER,
                          IDC_TLE_TERMIN_KASTEN, IDC_TLE_TERMIN_TEXT, IDC_TLE_TERMIN_LABEL};
// Shown to the agent only; KI and Erledigt are the appointment setter's.
constexpr int kAgentCtrls[] = {IDC_TLE_MSTEUER,    IDC_TLE_MRENTE,        IDC_TLE_MINFLATION,  IDC_TLE_MANLAGE,
                               IDC_TLE_MOTIV_LABEL, IDC_TLE_MOTIV,        IDC_TLE_HPARTNER,    IDC_TLE_HANGST,
                               IDC_TLE_HSTEUERBERATER, IDC_TLE_HUERDE_LABEL, IDC_TLE_HUERDE,   IDC_TLE_SITUATION,
                               IDC_TLE_SITUATION_LABEL, IDC_TLE_MIETER,   IDC_TLE_EIGENTUEMER, IDC_TLE_UEXPOSE,
                               IDC_TLE_UKAUFVERTRAG, IDC_TLE_UTEILUNGS,   IDC_TLE_UIMMOORDNER, IDC_TLE_UNTERLAGEN_LABEL,
                               IDC_TLE_UNTERLAGEN};
constexpr int kSetterCtrls[] = {IDC_TLE_KI, IDC_TLE_ERLEDIGT};
// The business address is kept in the address module.
constexpr int kReadOnly[] = {IDC_TLE_FIRMA2,         IDC_TLE_STRASSE, IDC_TLE_PLZ,          IDC_TLE_ORT,
                             IDC_TLE_TELEFONVORWAHL, IDC_TLE_TELEFON, IDC_TLE_TELEFAXVORWAHL, IDC_TLE_TELEFAX};
// The bottom row, which follows the card's lower edge.
constexpr int kUntereZeile[] = {IDC_TLE_KI,      IDC_TLE_ERLEDIGT,     IDC_TLE_UNTERLAGEN,   IDC_TLE_UTEILUNGS,
                                IDC_TLE_UEXPOSE, IDC_TLE_UKAUFVERTRAG, IDC_TLE_UIMMOORDNER, IDC_TLE_UNTERLAGEN_LABEL};

// The position in this list is the stored Familienstand: 0 is "verheiratet", 3 "verwitwet". New
// entries belong at the end, and the bounds in ShowData have to grow with them.
const char* const kFamilienstand[] = {"verheiratet", "ledig", "geschieden", "verwitwet"};
// The position is the stored SteuerTabelle, 0 to 2. The two escaped bytes are the UTF-8 form of
// the one-half sign.
const char* const kSteuertabelle[] = {"Grundtabelle", "Splittingtabelle", "Splitt. (\xC2\xBD Kirchenst.)"};
const char* const kKirchensteuer[] = {"Keine", "8 %", "9 %"};
constexpr int kKirchensteuersatz[] = {0, 8, 9};

// Closes the gap that an empty part leaves in a joined name: "A" + " " + "" + " " + "B" has two
// blanks in the middle and becomes "A B".
std::string einfach(std::string text)
{
    Replace(text, "  ", " ", true);
    return Trim(text);
}

int aktuellesJahr()
{
    // The year comes from the records' clock in local time; tm_year counts from 1900, so 124
    // stands for 2024.
    const std::time_t now = RecordNow();
    std::tm t{};
    localtime_r(&now, &t);
    return t.tm_year + 1900;
}
} // namespace

BEGIN_MESSAGE_MAP(CTLEditDlg, CBkDialog)
ON_MESSAGE(WM_TM_KARTE_LADEN, OnLaden)
ON_EN_SETFOCUS(IDC_TLE_KUNDE, OnSetfocusKunde)
ON_EN_SETFOCUS(IDC_TLE_PARTNER, OnSetfocusPartner)
ON_BN_CLICKED(IDC_TLE_ORT_GESCHAEFT, OnOrtGeschaeft)
ON_BN_CLICKED(IDC_TLE_ORT_PRIVAT, OnOrtPrivat)
ON_BN_CLICKED(IDC_TLE_ORT_ANDERER, OnOrtAnderer)
ON_STN_CLICKED(IDC_TLE_TERMIN_KASTEN, OnTermin)
ON_STN_CLICKED(IDC_TLE_TERMIN_TEXT, OnTermin)
ON_CONTROL(CBN_SETFOCUS, IDC_TLE_ERGEBNIS, OnSetfocusErgebnis)
ON_CBN_KILLFOCUS(IDC_TLE_ERGEBNIS, OnKillfocusErgebnis)
ON_BN_CLICKED(IDC_TLE_KI, OnKI)
ON_BN_CLICKED(IDC_TLE_ERLEDIGT, OnErledigt)
ON_STN_CLICKED(IDC_TLE_LINK_TELEFON, OnTelefon)
ON_STN_CLICKED(IDC_TLE_LINK_DURCHWAHL, OnDurchwahl)
ON_STN_CLICKED(IDC_TLE_LINK_MOBIL, OnMobil)
ON_STN_CLICKED(IDC_TLE_LINK_PRIVAT_TELEFON, OnPrivatTelefon)
ON_STN_CLICKED(IDC_TLE_LINK_PRIVAT_MOBIL, OnPrivatMobil)
ON_STN_CLICKED(IDC_TLE_LINK_EMAIL, OnEmail)
ON_STN_CLICKED(IDC_TLE_LINK_PRIVAT_EMAIL, OnPrivatEmail)
ON_NOTIFY(NM_CLICK, IDC_TLE_GRID, OnClickGrid)
ON_WM_SIZE()
ON_WM_WINDOWPOSCHANGED()
END_MESSAGE_MAP()

CTLEditDlg::CTLEditDlg(CWnd* parent) : CBkDialog(IDD_TLEDIT, parent)
{
    // The control objects have to exist before Create at the end of the constructor, because the
    // data exchange dereferences every one of them. They are held by pointer, so a control keeps
    // its address for as long as the card lives.
    for (int id : kEdits)
        m_Edits[id] = std::make_unique<CXEdit>();
    for (int id : kCombos)
        m_Combos[id] = std::make_unique<CXComboBox>();
    for (int id : kChecks)
        m_Checks[id] = std::make_unique<CXButton>();
    for (int id : kLinks)
        m_Links[id] = std::make_unique<CXLink>();
    for (int id : kTexts)
        m_Texts[id] = std::make_unique<CXWnd>();
    m_Anruf.SetTableName("tlanruf");
    m_bSavePosition = 1;
    Create(IDD_TLEDIT, parent);
}

CTLEditDlg::~CTLEditDlg()
{
    // The window goes while the control members are still alive; they are destroyed only after
    // this body has ended.
    DestroyWindow();
}

void CTLEditDlg::DoDataExchange(CDataExchange* dx)
{
    CBkDialog::DoDataExchange(dx);
    for (auto& [id, c] : m_Edits)
        DDX_Control(dx, id, *c);
    for (auto& [id, c] : m_Combos)
        DDX_Control(dx, id, *c);
    for (auto& [id, c] : m_Checks)
        DDX_Control(dx, id, *c);
    for (auto& [id, c] : m_Links)
        DDX_Control(dx, id, *c);
    for (auto& [id, c] : m_Texts)
        DDX_Control(dx, id, *c);
    DDX_Control(dx, IDC_TLE_GRID, m_Grid);
    DDX_Control(dx, IDC_TLE_ERGEBNIS, m_cbErgebnis);
}

BOOL CTLEditDlg::OnInitDialog()
{
    // The dialog's own colours and fonts are set before the base class sets it up. Single controls
    // are addressed only after that call, when the data exchange has bound them to their windows.
    SetBackgroundColor(kHintergrund);
    m_crText = kGrau;
    SetFont("Arial", 9, 400);
    SetEditFont("Arial", 9, 400);
    SetEditBordercolor(kBlau);
    SetEditUnderline(true);
    CBkDialog::OnInitDialog();

    m_Texts[IDC_TLE_TERMIN_KASTEN]->SetBordercolor(kBlau);
    // Added in the order of the codes, so that the line in the combo is the result code itself.
    // ShowData, SaveData and OnKillfocusErgebnis rely on this and convert nothing.
    for (int i = 0; i <= 8; ++i)
        m_cbErgebnis.AddString(CPotentiellerKunde::TerminErgebnisText(i));
    Check(IDC_TLE_ROT).SetTextColor(RGB(142, 0, 0));
    Check(IDC_TLE_GRUEN).SetTextColor(RGB(0, 142, 0));
    Check(IDC_TLE_BLAU).SetTextColor(RGB(0, 0, 142));
    Edit(IDC_TLE_FIRMA).SetReadOnly(TRUE);
    Edit(IDC_TLE_FIRMA).SetTextcolor(kGrau);
    for (int id : kReadOnly)
        Edit(id).SetReadOnly(TRUE);

    Edit(IDC_TLE_KUNDE).SetFont("Arial", 13, 700);
    Edit(IDC_TLE_KUNDE).SetTextcolor(RGB(90, 90, 90));
    m_Texts[IDC_TLE_TERMIN_LABEL]->SetFont("Arial", 13, 700);
    m_Texts[IDC_TLE_TERMIN_TEXT]->SetFont("Arial", 13, 700);
    m_Texts[IDC_TLE_TERMIN_TEXT]->SetTextcolor(RGB(90, 90, 90));
    m_Texts[IDC_TLE_TERMIN_TEXT]->SetText(" ");
    m_Texts[IDC_TLE_KOPF_PRIVAT]->SetFont("Arial", 11, 700);
    m_Texts[IDC_TLE_KOPF_FIRMA]->SetFont("Arial", 11, 700);
    for (auto& [id, c] : m_Combos)
    {
        c->SetFont("Arial", 9, 400);
        c->SetButtonBitmap(IDB_PK_COMBO);
    }

    m_Grid.SetEditable(TRUE);
    m_Grid.SetBkColor(kHintergrund);
    m_Grid.SetGridBkColor(kHintergrund);
    m_Grid.SetTextBkColor(kHintergrund);
    m_Grid.SetFixedBkColor(kHintergrund);
    m_Grid.SetTextColor(kGrau);
    m_Grid.SetFixedTextColor(kGrau);
    m_Grid.SetRowResize(TRUE);
    m_Grid.SetColumnResize(FALSE);
    m_Grid.SetTrackFocusCell(FALSE);
    m_Grid.SetMultiLineEdit(true);
    m_Grid.SetHideScrollBars(true);
    m_Grid.EnableWindow(FALSE);

    // Amounts are shown in whole units, without decimals.
    for (int id : {IDC_TLE_EINKOMMEN, IDC_TLE_BRUTTOEK, IDC_TLE_STEUERLAST})
    {
        Edit(id).SetType(CVal::T_MONEY);
        Edit(id).Val().SetDecimals(0);
    }
    Edit(IDC_TLE_KINDER).SetType(CVal::T_MONEY);
    Edit(IDC_TLE_GEBURTSDATUM).SetType(CVal::T_DATUM);

    for (const char* t : kFamilienstand)
        Combo(IDC_TLE_FAMILIENSTAND).AddString(t);
    for (const char* t : kSteuertabelle)
        Combo(IDC_TLE_STEUERTABELLE).AddString(t);
    for (const char* t : kKirchensteuer)
        Combo(IDC_TLE_KIRCHENSTEUER).AddString(t);
    fillLists();
    // Income and tax data live in the real-estate assistant's tables, which a data set gets
    // when that module first needs them; the card may be first.
    m_Einkommen.Exists(1);
    m_Steuerdaten.Exists(1);
    // Person 0 blanks every record: the card starts empty in the setter's view, with the grid
    // disabled, until WM_TM_KARTE_LADEN brings a person.
    Load(0, 0);
    return TRUE;
}

void CTLEditDlg::fillCombo(int id, TelemarketingAuswahl auswahl)
{
    for (const std::string& value : TelemarketingAuswahlwerte(auswahl))
        Combo(id).AddString(value.c_str());
}

void CTLEditDlg::fillLists()
{
    fillCombo(IDC_TLE_BRANCHE, TelemarketingAuswahl::Branche);
    fillCombo(IDC_TLE_MOBILVORWAHL, TelemarketingAuswahl::MobilVorwahl);
    fillCombo(IDC_TLE_MOBILVORWAHLPRIVAT, TelemarketingAuswahl::MobilVorwahlPrivat);
    fillCombo(IDC_TLE_POSITION, TelemarketingAuswahl::Position);
}

std::vector<std::string> CTLEditDlg::ComboItems(int id)
{
    std::vector<std::string> items;
    CXComboBox& c = Combo(id);
    for (int i = 0; i < c.GetCount(); ++i)
    {
        CString t;
        c.GetLBText(i, t);
        items.push_back(t.str());
    }
    return items;
}

std::string CTLEditDlg::text(int id)
{
    if (auto e = m_Edits.find(id); e != m_Edits.end())
        return e->second->GetWindowText().str();
    if (auto c = m_Combos.find(id); c != m_Combos.end())
        return c->second->Str();
    return {};
}

void CTLEditDlg::setText(int id, const std::string& value)
{
    if (auto e = m_Edits.find(id); e != m_Edits.end())
        e->second->SetText(value);
    else if (auto c = m_Combos.find(id); c != m_Combos.end())
        c->second->SetText(value);
}

// Reduces the button's state to 0 or 1, the form in which the prospect's flags are stored.
int CTLEditDlg::check(int id)
{
    return Check(id).GetCheck() ? 1 : 0;
}

void CTLEditDlg::setCheck(int id, int on)
{
    Check(id).SetCheck(on ? 1 : 0);
}

// The message carries the mode in wParam and the ID of the person, not of the prospect, in lParam.
LRESULT CTLEditDlg::OnLaden(WPARAM mode, LPARAM idPerson)
{
    Load(int(mode), int(idPerson));
    return 0;
}

// Moves the upper edge only; left, width and lower edge stay. With the lower edge at 500, a top of
// 300 gives a height of 200. GetWindowRect answers in screen coordinates while MoveWindow expects
// those of the dialog, hence the conversion.
void CTLEditDlg::placeGrid(int top)
{
    CRect r;
    m_Grid.GetWindowRect(&r);
    ScreenToClient(&r);
    m_Grid.MoveWindow(r.left, top, r.Width(), r.bottom - top);
}

// Each record is found through a key in one read before it, so the order counts: person, prospect,
// private address, then partner, tax data and income from that address, and the setter's user from
// the setter. Where a key is 0 or the row cannot be read, the record is blanked; otherwise the
// previous person's data would stay on the card and be saved under the new one.
void CTLEditDlg::Load(int mode, int idPerson)
{
    m_nMode = mode;
    if (!idPerson || !m_Person.Seek(idPerson))
        m_Person.Blank();
    // The card shows prospects only: a person whose prospect was deleted meanwhile gives an
    // empty card, which writes nothing.
    if (!m_Person.ID || !m_PK.GetByPerson(m_Person.ID))
    {
        m_PK.Blank();
        m_Person.Blank();
    }
    if (!m_PK.IDAdrPrivat || !m_AdressePrivat.Seek(int(m_PK.IDAdrPrivat)))
        m_AdressePrivat.Blank();
    const int partner = m_AdressePrivat.ID ? m_AdressePrivat.GetLebenspartner() : 0;
    if (!partner || !m_Partner.Seek(partner))
        m_Partner.Blank();
    if (!m_PK.IDAdrFirma || !m_AdresseFirma.Seek(int(m_PK.IDAdrFirma)))
        m_AdresseFirma.Blank();
    if (!m_AdressePrivat.ID || !m_Steuerdaten.GetByIDAdr(m_AdressePrivat.ID))
        m_Steuerdaten.Blank();
    if (!m_AdressePrivat.ID || !m_Einkommen.GetByIDAdr(m_AdressePrivat.ID))
        m_Einkommen.Blank();
    if (!m_PK.IDTerminleger || !m_Terminleger.Seek(int(m_PK.IDTerminleger)))
        m_Terminleger.Blank();
    if (!m_Terminleger.IDUser || !m_User.Seek(int(m_Terminleger.IDUser)))
        m_User.Blank();

    // The two possible upper edges of the contact grid are measured here. In the setter's view the
    // agent's controls are hidden, and the grid starts at the top of the motive label to use their
    // space. In the agent's view it starts 3 below the check box IDC_TLE_MIETER, whose rectangle,
    // not the grid's, is what the variable grid holds.
    CRect motiv;
    GetDlgItem(IDC_TLE_MOTIV_LABEL)->GetWindowRect(&motiv);
    ScreenToClient(&motiv);
    CRect grid;
    if (CWnd* label = GetDlgItem(IDC_TLE_MIETER))
    {
        label->GetWindowRect(&grid);
        ScreenToClient(&grid);
    }
    // A contact is the user's own by the user's own setter or agent row, not by the prospect's
    // holder: whoever looks at another's prospect reads its contacts but cannot write them.
    if (m_nMode == 0)
    {
        CTerminleger own;
        m_nUserOwnID = int(own.GetByUser(CKvApp::GetCurrentUserID()));
    }
    else
    {
        CVermittler own;
        m_nUserOwnID = int(own.GetByName(CKvApp::GetCurrentUser().str()));
    }
    if (m_nMode == 0)
    {
        // Both tables are read through the same members, so switching the name is enough. It must
        // happen before RefreshKontakte, and kontaktDerZeile and kontaktWieGezeigt take the name
        // over from here for the records they fill.
        m_Anruf.SetTableName("tlanruf");
        // m_nOwnID is the prospect's holder, whom autor() names in the history. m_nUserOwnID is
        // the row of the logged-in user, which decides what may be written. They differ when
        // someone opens another's prospect.
        m_nOwnID = int(m_PK.IDTerminleger);
        ergebnisFarbe(kGrau);
        for (int id : kSetterCtrls)
            GetDlgItem(id)->ShowWindow(SW_SHOW);
        for (int id : kAgentCtrls)
            GetDlgItem(id)->ShowWindow(SW_HIDE);
        placeGrid(motiv.top);
    }
    else
    {
        m_Anruf.SetTableName("vmtermin");
        m_nOwnID = int(m_PK.IDVermittler);
        ergebnisFarbe(RGB(0, 0, 0));
        for (int id : kSetterCtrls)
            GetDlgItem(id)->ShowWindow(SW_HIDE);
        for (int id : kAgentCtrls)
            GetDlgItem(id)->ShowWindow(SW_SHOW);
        placeGrid(grid.bottom + 3);
    }
    // Comes after the mode, the table name, the user's own ID and the grid's place are set, since
    // the refresh uses all of them.
    RefreshKontakte();
    ShowData();
    // Enabled and editable are separate: a user without an own row can still scroll through the
    // contacts and read them, while typing needs a person and an own row.
    m_Grid.EnableWindow(m_Person.ID != 0);
    m_Grid.SetEditable(m_Person.ID != 0 && m_nUserOwnID != 0);
}

// Rebuilds the grid from the stored contacts. Row 0 is the heading, row 1 the empty line for a new
// contact, and row r from 2 on shows m_Kontakte[r - 2]: three contacts give five rows, and row 4
// is m_Kontakte[2]. The other methods translate a grid row back by the same rule, so the offset
// may change only in all of them together.
void CTLEditDlg::RefreshKontakte()
{
    std::vector<std::vector<std::string>> rows;
    std::vector<bool> eigen;
    m_Kontakte.clear();
    if (m_Person.ID)
    {
        CTerminleger tl;
        CVermittler vm;
        m_Anruf.JeAnrufDerPerson(m_Person.ID, [&] {
            std::string wer;
            if (m_nMode == 1)
                wer = Format("%s %s %s", m_Anruf.KontaktTyp.c_str(), m_Anruf.Zeit.Str(ZEIT_KURZ),
                             vm.Seek(int(m_Anruf.IDTerminleger)) ? vm.GetInitialien().c_str() : "");
            else
                wer = Format("%s %s", m_Anruf.Zeit.Str(ZEIT_KURZ),
                             tl.Seek(int(m_Anruf.IDTerminleger)) ? tl.GetInitialien().c_str() : "");
            std::string wdv =
                m_Anruf.WdvDatum.StandardText() + "\n" +
                (m_nMode == 1 ? Format("%s %s", m_Anruf.WdvTyp.c_str(), m_Anruf.WdvZeit.Str(ZEIT_KURZ))
                              : std::string(m_Anruf.WdvZeit.Str(ZEIT_KURZ)));
            rows.push_back({m_Anruf.Datum.StandardText() + "\n" + wer, m_Anruf.Bemerkung, Trim(wdv)});
            // A copy, because m_Anruf is overwritten by the next row. SaveBemerkung later starts
            // from this copy. The three vectors are filled together and must stay equally long, as
            // they share one index.
            m_Kontakte.push_back(m_Anruf);
            eigen.push_back(m_nUserOwnID != 0 && int(m_Anruf.IDTerminleger) == m_nUserOwnID);
        });
    }
    m_Grid.SetFixedRowCount(0);
    m_Grid.SetRowCount(int(rows.size()) + 2);
    m_Grid.SetColumnCount(3);
    m_Grid.SetFixedRowCount(1);
    CRect client;
    m_Grid.GetClientRect(&client);
    m_Grid.SetItemText(0, 0, "Kontakt");
    m_Grid.SetItemText(0, 1, "Bemerkung");
    m_Grid.SetItemText(0, 2, "Wiedervorlage");
    m_Grid.SetColumnWidth(0, 90);
    // The remark gets what the other two columns leave: 222 is 90 + 130 and 2 to spare. A client
    // width of 800 gives 578; from 262 downwards it stays at 40.
    m_Grid.SetColumnWidth(1, std::max(40, int(client.Width()) - 222));
    m_Grid.SetColumnWidth(2, 130);
    m_Grid.SetItemText(1, 0, " ");
    m_Grid.SetItemText(1, 1, "");
    m_Grid.SetItemText(1, 2, "");
    for (size_t r = 0; r < rows.size(); ++r)
        for (int c = 0; c < 3; ++c)
            m_Grid.SetItemText(int(r) + 2, c, rows[r][c].c_str());
    // Only remarks can be typed: into row 1 for a new contact, and into the user's own.
    for (int r = 1; r < m_Grid.GetRowCount(); ++r)
        for (int c = 0; c < 3; ++c)
        {
            // The test for row 1 has to come first: it has no entry in eigen, and r - 2 would be
            // negative there.
            const bool eigene = r == 1 || eigen[size_t(r - 2)];
            m_Grid.SetCellReadOnly(r, c, c != 1 || !eigene);
            m_Grid.SetItemFormat(r, c, c == 1 ? 0 : 1);
        }
    m_Grid.AutoSizeRows();
    m_Grid.Refresh();
}

void CTLEditDlg::ShowData()
{
    // Filling the controls may raise the same notifications as typing does. While this flag is set
    // SaveData returns at once, so a half-filled card is not written over the record.
    m_bShowing = true;
    std::string termin = " ";
    if (!m_PK.TerminDatum.IsUnset())
        termin = Format("%s %02d.%02d.%04d %02d:%02d", m_PK.TerminDatum.Weekday().c_str(), m_PK.TerminDatum.day,
                        m_PK.TerminDatum.month, m_PK.TerminDatum.year, m_PK.TerminZeit.hour, m_PK.TerminZeit.minute);
    m_Texts[IDC_TLE_TERMIN_TEXT]->SetText(termin.c_str());
    setCheck(IDC_TLE_ORT_GESCHAEFT, m_PK.TerminOrt == 1);
    setCheck(IDC_TLE_ORT_PRIVAT, m_PK.TerminOrt == 2);
    setCheck(IDC_TLE_ORT_ANDERER, m_PK.TerminOrt == 3);
    m_Texts[IDC_TLE_TERMINLEGER]->SetText(m_User.Name.c_str());

    setText(IDC_TLE_FIRMA, m_AdresseFirma.FirmenName);
    setText(IDC_TLE_FIRMA2, m_AdresseFirma.FirmenName2);
    setText(IDC_TLE_STRASSE, m_AdresseFirma.Strasse);
    setText(IDC_TLE_PLZ, m_AdresseFirma.Plz);
    setText(IDC_TLE_ORT, m_AdresseFirma.Ort);
    setText(IDC_TLE_TELEFONVORWAHL, m_AdresseFirma.TelefonVorwahl);
    setText(IDC_TLE_TELEFON, m_AdresseFirma.Telefon);
    setText(IDC_TLE_TELEFAXVORWAHL, m_AdresseFirma.TelefaxVorwahl);
    setText(IDC_TLE_TELEFAX, m_AdresseFirma.Telefax);
    setText(IDC_TLE_POSITION, m_Person.Position);
    setText(IDC_TLE_BRANCHE, m_PK.Branche);
    setText(IDC_TLE_GEBURTSDATUM, m_Person.Geburtsdatum.StandardText());
    setText(IDC_TLE_MOBILVORWAHL, m_Person.MobilVorwahl);
    setText(IDC_TLE_MOBIL, m_Person.Mobiltelefon);
    setText(IDC_TLE_DURCHWAHL, m_Person.Durchwahl);
    setText(IDC_TLE_DURCHWAHLFAX, m_Person.DurchwahlFax);
    setText(IDC_TLE_EMAIL, m_Person.Email);
    setText(IDC_TLE_VORZIMMER, m_PK.Vorzimmer);
    setText(IDC_TLE_TELVORZIMMER, m_PK.TelVorzimmer);

    setText(IDC_TLE_KUNDE, m_Person.ID ? m_Person.GetAnredeName(0) : "");
    setText(IDC_TLE_PARTNER, m_Partner.ID ? m_Partner.GetAnredeName(0) : "");
    setText(IDC_TLE_PRIVAT_STRASSE, m_AdressePrivat.Strasse);
    setText(IDC_TLE_PRIVAT_PLZ, m_AdressePrivat.Plz);
    setText(IDC_TLE_PRIVAT_ORT, m_AdressePrivat.Ort);
    setText(IDC_TLE_PRIVAT_TELEFONVORWAHL, m_AdressePrivat.TelefonVorwahl);
    setText(IDC_TLE_PRIVAT_TELEFON, m_AdressePrivat.Telefon);
    setText(IDC_TLE_MOBILVORWAHLPRIVAT, m_Person.MobilVorwahlPrivat);
    setText(IDC_TLE_MOBILPRIVAT, m_Person.MobiltelefonPrivat);
    setText(IDC_TLE_PRIVAT_EMAIL, m_AdressePrivat.FirmenEmail);
    setText(IDC_TLE_KINDER, m_Steuerdaten.Kinder.Short(-1, false));
    setText(IDC_TLE_ANDERER_ORT, m_PK.AndererOrt);
    setText(IDC_TLE_BRUTTOEK, m_PK.BruttoEK.Str(2, false));
    setText(IDC_TLE_EINKOMMEN, m_Einkommen.Einkommen.Str(-2, false));
    setText(IDC_TLE_STEUERLAST, m_PK.Steuerlast.Str(2, false));
    setText(IDC_TLE_MOTIV, m_PK.Motiv);
    setText(IDC_TLE_HUERDE, m_PK.Huerde);
    setText(IDC_TLE_SITUATION, m_PK.Situation);
    setText(IDC_TLE_UNTERLAGEN, m_PK.Unterlagen);
    // A stored code outside 0 to 8 shows as no selection, and SaveData leaves the stored code
    // alone when nothing is selected. A code of 9 thus survives being shown and saved.
    m_cbErgebnis.SetCurSel(m_PK.TerminErgebnis >= 0 && m_PK.TerminErgebnis <= 8 ? m_PK.TerminErgebnis : -1);

    const std::pair<int, int> flags[] = {
        {IDC_TLE_BLAU, m_PK.blau},        {IDC_TLE_GRUEN, m_PK.gruen},       {IDC_TLE_ROT, m_PK.rot},
        {IDC_TLE_MSTEUER, m_PK.MSteuer},  {IDC_TLE_MRENTE, m_PK.MRente},     {IDC_TLE_MINFLATION, m_PK.MInflation},
        {IDC_TLE_MANLAGE, m_PK.MAnlage},  {IDC_TLE_HPARTNER, m_PK.HPartner}, {IDC_TLE_HANGST, m_PK.HAngst},
        {IDC_TLE_HSTEUERBERATER, m_PK.HSteuerberater}, {IDC_TLE_MIETER, m_PK.Mieter},
        {IDC_TLE_EIGENTUEMER, m_PK.Eigentuemer}, {IDC_TLE_UEXPOSE, m_PK.UExpose},
        {IDC_TLE_UKAUFVERTRAG, m_PK.UKaufvertrag}, {IDC_TLE_UTEILUNGS, m_PK.UTeilungs},
        {IDC_TLE_UIMMOORDNER, m_PK.UImmoordner},
    };
    for (const auto& [id, on] : flags)
        setCheck(id, on);

    if (m_Steuerdaten.ID)
    {
        for (int i = 0; i < 3; ++i)
            if (m_Einkommen.Kichensteuersatz == kKirchensteuersatz[i])
                Combo(IDC_TLE_KIRCHENSTEUER).SetCurSel(i);
        const int fs = m_Steuerdaten.Familienstand;
        Combo(IDC_TLE_FAMILIENSTAND).SetCurSel(fs >= 0 && fs < 4 ? fs : -1);
        const int st = m_Einkommen.SteuerTabelle;
        Combo(IDC_TLE_STEUERTABELLE).SetCurSel(st >= 0 && st < 3 ? st : -1);
    }
    else
        for (int id : {IDC_TLE_KIRCHENSTEUER, IDC_TLE_FAMILIENSTAND, IDC_TLE_STEUERTABELLE})
            Combo(id).SetCurSel(-1);
    m_bShowing = false;
}

bool CTLEditDlg::SaveData()
{
    // A card without a person writes nothing, and no record is written without its row: an
    // empty card must not leave income or tax rows for address 0.
    if (m_bShowing || !m_Person.ID)
        return true;
    // In each "write && ok" below the write stands first, so it runs even after an earlier one
    // failed. One refused record does not keep the others from being stored, and the result is
    // true only when all went through.
    bool ok = true;
    m_Person.Durchwahl = text(IDC_TLE_DURCHWAHL);
    m_Person.DurchwahlFax = text(IDC_TLE_DURCHWAHLFAX);
    m_Person.Email = text(IDC_TLE_EMAIL);
    m_Person.Geburtsdatum = CString(text(IDC_TLE_GEBURTSDATUM).c_str());
    m_Person.Mobiltelefon = text(IDC_TLE_MOBIL);
    m_Person.MobilVorwahl = text(IDC_TLE_MOBILVORWAHL);
    m_Person.MobiltelefonPrivat = text(IDC_TLE_MOBILPRIVAT);
    m_Person.MobilVorwahlPrivat = text(IDC_TLE_MOBILVORWAHLPRIVAT);
    m_Person.Position = text(IDC_TLE_POSITION);
    // Recomputed before the write so that it is stored together with the person's other changes.
    m_Person.Ansprache = m_Person.Briefanrede();
    ok = m_Person.UpdateChanged() && ok;

    if (m_AdressePrivat.ID)
    {
        m_AdressePrivat.Ort = text(IDC_TLE_PRIVAT_ORT);
        m_AdressePrivat.Plz = text(IDC_TLE_PRIVAT_PLZ);
        m_AdressePrivat.Strasse = text(IDC_TLE_PRIVAT_STRASSE);
        m_AdressePrivat.Telefon = text(IDC_TLE_PRIVAT_TELEFON);
        m_AdressePrivat.TelefonVorwahl = text(IDC_TLE_PRIVAT_TELEFONVORWAHL);
        m_AdressePrivat.FirmenEmail = text(IDC_TLE_PRIVAT_EMAIL);
        // The search term is rebuilt from name, title and first name on each save and so follows a
        // changed name; einfach removes the double blank of a missing title.
        m_AdressePrivat.Suchbegriff = einfach(m_Person.Name + " " + m_Person.Titel + " " + m_Person.Vorname);
        m_AdressePrivat.SelectPerson(int(m_Person.ID));
        m_AdressePrivat.Briefanrede();
        ok = m_AdressePrivat.UpdateChanged() && ok;
    }
    if (m_AdresseFirma.ID)
    {
        // These controls are read-only on this card and hand back what ShowData put in. The search
        // term is set to the company name.
        m_AdresseFirma.FirmenName = text(IDC_TLE_FIRMA);
        m_AdresseFirma.FirmenName2 = text(IDC_TLE_FIRMA2);
        m_AdresseFirma.Ort = text(IDC_TLE_ORT);
        m_AdresseFirma.Plz = text(IDC_TLE_PLZ);
        m_AdresseFirma.Strasse = text(IDC_TLE_STRASSE);
        m_AdresseFirma.Telefax = text(IDC_TLE_TELEFAX);
        m_AdresseFirma.TelefaxVorwahl = text(IDC_TLE_TELEFAXVORWAHL);
        m_AdresseFirma.Telefon = text(IDC_TLE_TELEFON);
        m_AdresseFirma.TelefonVorwahl = text(IDC_TLE_TELEFONVORWAHL);
        m_AdresseFirma.Briefanrede();
        m_AdresseFirma.Suchbegriff = m_AdresseFirma.FirmenName;
        ok = m_AdresseFirma.UpdateChanged() && ok;
    }
    if (m_PK.ID)
    {
        m_PK.IDAdrFirma = m_AdresseFirma.ID;
        m_PK.IDAdrPrivat = m_AdressePrivat.ID;
        m_PK.Branche = text(IDC_TLE_BRANCHE);
        m_PK.TelVorzimmer = text(IDC_TLE_TELVORZIMMER);
        m_PK.Vorzimmer = text(IDC_TLE_VORZIMMER);
        m_PK.Steuerlast = text(IDC_TLE_STEUERLAST);
        m_PK.BruttoEK = text(IDC_TLE_BRUTTOEK);
        m_PK.AndererOrt = text(IDC_TLE_ANDERER_ORT);
        // No selection gives -1, which is not a result code; the stored one is kept then.
        const int ergebnis = m_cbErgebnis.GetCurSel();
        if (ergebnis >= 0)
            m_PK.TerminErgebnis = ergebnis;
        m_PK.Situation = text(IDC_TLE_SITUATION);
        m_PK.Mieter = check(IDC_TLE_MIETER);
        m_PK.Eigentuemer = check(IDC_TLE_EIGENTUEMER);
        m_PK.Motiv = text(IDC_TLE_MOTIV);
        m_PK.MSteuer = check(IDC_TLE_MSTEUER);
        m_PK.MRente = check(IDC_TLE_MRENTE);
        m_PK.MInflation = check(IDC_TLE_MINFLATION);
        m_PK.MAnlage = check(IDC_TLE_MANLAGE);
        m_PK.Huerde = text(IDC_TLE_HUERDE);
        m_PK.HPartner = check(IDC_TLE_HPARTNER);
        m_PK.HAngst = check(IDC_TLE_HANGST);
        m_PK.HSteuerberater = check(IDC_TLE_HSTEUERBERATER);
        m_PK.Unterlagen = text(IDC_TLE_UNTERLAGEN);
        m_PK.UExpose = check(IDC_TLE_UEXPOSE);
        m_PK.UKaufvertrag = check(IDC_TLE_UKAUFVERTRAG);
        m_PK.UTeilungs = check(IDC_TLE_UTEILUNGS);
        m_PK.UImmoordner = check(IDC_TLE_UIMMOORDNER);
        m_PK.blau = check(IDC_TLE_BLAU);
        m_PK.gruen = check(IDC_TLE_GRUEN);
        m_PK.rot = check(IDC_TLE_ROT);
        // The place is stored as one number; onOrt clears the other two boxes before it saves, so
        // at most one branch can apply after a click.
        if (check(IDC_TLE_ORT_GESCHAEFT))
            m_PK.TerminOrt = 1;
        else if (check(IDC_TLE_ORT_PRIVAT))
            m_PK.TerminOrt = 2;
        else if (check(IDC_TLE_ORT_ANDERER))
            m_PK.TerminOrt = 3;
        ok = m_PK.UpdateKeepingPool() && ok;
    }
    if (m_AdressePrivat.ID)
    {
        // Ties the record to the address before it is saved. This matters for a blank one, which
        // is the case when Load found no income for the address: GetByIDAdr finds it next time by
        // this ID.
        m_Einkommen.IDAdr = m_AdressePrivat.ID;
        m_Einkommen.Einkommen = text(IDC_TLE_EINKOMMEN);
        m_Einkommen.Jahr = aktuellesJahr();
        const int kirche = Combo(IDC_TLE_KIRCHENSTEUER).GetCurSel();
        m_Einkommen.Kichensteuersatz = kirche >= 0 && kirche < 3 ? kKirchensteuersatz[kirche] : -1;
        const int tabelle = Combo(IDC_TLE_STEUERTABELLE).GetCurSel();
        m_Einkommen.SteuerTabelle =
            tabelle >= 0 ? tabelle : (Combo(IDC_TLE_FAMILIENSTAND).GetCurSel() == 0 ? 1 : 0);
        ok = m_Einkommen.SaveChanged() && ok;

        m_Steuerdaten.IDAdr = m_AdressePrivat.ID;
        m_Steuerdaten.Kinder = text(IDC_TLE_KINDER);
        // No selection is stored as -1, which ShowData turns back into an empty combo.
        m_Steuerdaten.Familienstand = Combo(IDC_TLE_FAMILIENSTAND).GetCurSel();
        ok = m_Steuerdaten.SaveChanged() && ok;
    }
    // The card writes on every field left and has no cancel: nothing is kept to undo.
    for (CTabelle* t : std::initializer_list<CTabelle*>{&m_Person, &m_AdressePrivat, &m_AdresseFirma,
                                                        &m_Einkommen, &m_Steuerdaten})
        t->ClearUndoList();
    // A store refused over another desk's change holds the row as it now is: the card shows it,
    // or the next field left would write the old texts as this desk's changes.
    if (m_PK.OthersChangedRow() || m_Person.OthersChangedRow() || m_AdressePrivat.OthersChangedRow() ||
        m_AdresseFirma.OthersChangedRow() || m_Einkommen.OthersChangedRow() ||
        m_Steuerdaten.OthersChangedRow())
        ShowData();
    keepUnsaved(!ok);
    return ok;
}

void CTLEditDlg::keepUnsaved(bool unsaved)
{
    // After a write that did not reach the server the fields still show what the user typed;
    // the next leave of any field, changed or not, writes the card again.
    if (unsaved == m_bUnsaved)
        return;
    m_bUnsaved = unsaved;
    for (auto& [id, edit] : m_Edits)
        edit->SetSendKillfocusAlways(unsaved);
}

// The name is put together by GetAnredeName and is not typed here, so the focus moves on to the
// street.
void CTLEditDlg::OnSetfocusKunde()
{
    Edit(IDC_TLE_PRIVAT_STRASSE).SetFocus();
}

void CTLEditDlg::OnSetfocusPartner()
{
    // Closing the couple's dialog can bring the focus back to the partner field, which would open
    // it again at once. The flag covers the time while it is open, the 500 ms the time just after.
    // The steady clock keeps that span right even if the system time is changed.
    if (m_bPartnerOpen || std::chrono::steady_clock::now() - m_PartnerClosed < std::chrono::milliseconds(500))
    {
        Edit(IDC_TLE_PRIVAT_STRASSE).SetFocus();
        return;
    }
    m_bPartnerOpen = true;
    // The focus waits on the street, where it comes back to when the dialog closes.
    Edit(IDC_TLE_PRIVAT_STRASSE).SetFocus();
    CEheleuteEditDlg dlg(nullptr);
    // The dialog works on the card's own records through these pointers, so after OK ShowData is
    // enough to show the result and nothing has to be loaded again.
    dlg.m_pAdresse = &m_AdressePrivat;
    dlg.m_pPerson1 = &m_Person;
    dlg.m_pPerson2 = &m_Partner;
    dlg.m_pPAZ = &m_PAZ;
    if (dlg.DoModal() == IDOK)
        ShowData();
    Edit(IDC_TLE_PRIVAT_STRASSE).SetFocus();
    m_PartnerClosed = std::chrono::steady_clock::now();
    m_bPartnerOpen = false;
}

// Makes the three boxes behave like a choice of one: the clicked box keeps its state, the other
// two are cleared, and the card is saved.
void CTLEditDlg::onOrt(int id)
{
    for (int other : {IDC_TLE_ORT_GESCHAEFT, IDC_TLE_ORT_PRIVAT, IDC_TLE_ORT_ANDERER})
        if (other != id)
            setCheck(other, 0);
    SaveData();
}

void CTLEditDlg::OnSize(UINT, int cx, int cy)
{
    // The grid is made with the data exchange; until then the controls keep the template's
    // places, and the size they are laid out for stays the first one.
    if (!m_Grid.GetWx())
    {
        if (!m_sizeLast.cx)
            m_sizeLast = CSize(cx, cy);
        return;
    }
    if (m_sizeLast.cx && m_sizeLast.cy)
    {
        // The bottom row moves by the change in height and the grid grows by the same amount, so
        // their distance stays: from 600 to 650 both take 50. The size is remembered after each
        // step because the next difference is taken from it.
        const int dy = cy - m_sizeLast.cy;
        for (int id : kUntereZeile)
            MoveCtrl(id, 0, dy);
        StrechCtrl(IDC_TLE_GRID, 0, dy);
    }
    m_sizeLast = CSize(cx, cy);
}

void CTLEditDlg::OnWindowPosChanged(void* pos)
{
    CBkDialog::OnWindowPosChanged(pos);
    ReachViewBottom(*this, 520, 1048);
}

// Names the holder of the prospect for the history sentence, by m_nOwnID. If that row cannot be
// read, the role stands without a name.
std::string CTLEditDlg::autor()
{
    if (m_nMode == 0)
    {
        CTerminleger tl;
        return Format("Terminleger %s", tl.Seek(m_nOwnID) ? tl.GetName().c_str() : "");
    }
    CVermittler vm;
    return Format("Vermittler %s", vm.Seek(m_nOwnID) ? vm.Name.c_str() : "");
}

// Grey marks the result as not the setter's to change, black as the agent's own. Before the combo
// has a window there is nothing to colour.
void CTLEditDlg::ergebnisFarbe(COLORREF farbe)
{
    if (wxWindow* w = m_cbErgebnis.GetWx())
    {
        w->SetForegroundColour(wxColour(GetRValue(farbe), GetGValue(farbe), GetBValue(farbe)));
        w->Refresh();
    }
}

// Posted, not sent: the list reacts after the running handler has finished and does not interrupt
// it. The handlers that give the prospect back post 0, the others its ID. Without an open work
// list nothing happens.
void CTLEditDlg::postToWorkList(unsigned idPK)
{
    if (m_pPartner && m_pPartner->GetWx())
        m_pPartner->PostMessage(WM_PK_GESPEICHERT, 0, LPARAM(idPK));
}

void CTLEditDlg::OnTermin()
{
    // A click works on an existing appointment only; a prospect without an appointment date ends
    // here.
    if (!m_PK.ID || m_PK.TerminDatum.IsUnset())
        return;
    const std::string wer = autor();
    // The appointment as it stands, with what happened to it.
    const auto history = [&](const char* was) {
        m_PK.m_History.Add(int(m_PK.IDPerson), "Termin am %02d.%02d.%04d um %02d:%02d %s von %s", m_PK.TerminDatum.day,
                           m_PK.TerminDatum.month, m_PK.TerminDatum.year, m_PK.TerminZeit.hour,
                           m_PK.TerminZeit.minute, was, wer.c_str());
    };
    CKVKalender kalender(nullptr);
    kalender.m_Datum = m_PK.TerminDatum;
    kalender.m_Zeit = m_PK.TerminZeit;
    const INT_PTR result = kalender.DoModal();
    if (result == CKVKalender::RESULT_ENTFERNEN)
    {
        if (AfxMessageBox("Soll der Termin wirklich gelöscht werden?", MB_YESNO) == IDNO)
            return;
        history("gelöscht");
        m_PK.TerminDatum = 0L;
        m_PK.TerminZeit = 0L;
    }
    else if (result == IDOK)
    {
        m_PK.TerminDatum = kalender.m_Datum;
        m_PK.TerminZeit = kalender.m_Zeit;
        history("vereinbart");
    }
    else
        return;
    // Setting the last contact writes the rest of the record with it, and thereby the appointment
    // changed above. StoreTLTermin follows for the setter's view, where the setter's appointments
    // have to match.
    m_PK.SetLastContact();
    if (m_nMode == 0)
        m_PK.StoreTLTermin();
    ShowData();
    postToWorkList(m_PK.ID);
}

void CTLEditDlg::OnSetfocusErgebnis()
{
    // The setter sees the agent's result but does not set it.
    if (m_nMode == 0)
        if (CWnd* next = GetNextDlgTabItem(&m_cbErgebnis))
            next->SetFocus();
}

void CTLEditDlg::OnKillfocusErgebnis()
{
    const int code = m_cbErgebnis.GetCurSel();
    if (m_nMode != 1 || !m_PK.ID || code < 0)
        return;
    // A move of its own with its history sentence, which SaveData does not write. It is left to
    // the agent's view and skipped when no result is selected.
    m_PK.SetTerminErgebnis(code);
}

// The check box serves as a button: unticking does nothing, and after ticking it is cleared again
// whatever the answer was. The work list hears of it only when the move was carried out.
void CTLEditDlg::OnKI()
{
    if (!check(IDC_TLE_KI))
        return;
    if (m_PK.ID && AfxMessageBox("Der Kunde soll zurückgegeben werden?", MB_YESNO) == IDYES)
    {
        if (m_PK.SetKeinInteresse())
            postToWorkList(0);
    }
    setCheck(IDC_TLE_KI, 0);
}

void CTLEditDlg::OnErledigt()
{
    if (!check(IDC_TLE_ERLEDIGT))
        return;
    if (m_PK.ID &&
        AfxMessageBox("Der Kunde soll zurückgegeben und endgültig gesperrt werden?", MB_YESNO) == IDYES)
    {
        // The argument false says that the setter, not the agent, closes the prospect; the box is
        // shown in the setter's view only.
        if (m_PK.SetErledigt(false))
            postToWorkList(0);
    }
    setCheck(IDC_TLE_ERLEDIGT, 0);
}

void CTLEditDlg::dial(const std::string& number)
{
    if (Dial(number) == DialResult::NoProgram)
        AfxMessageBox("Kein Programm zum Wählen gefunden.");
}

void CTLEditDlg::OnTelefon()
{
    // Without a business address an empty number is passed on. OnDurchwahl differs by handing over
    // the person's ID where this call gives 0.
    dial(m_AdresseFirma.ID ? m_AdresseFirma.GetDurchwahlnummer(0) : "");
}

void CTLEditDlg::OnDurchwahl()
{
    dial(m_AdresseFirma.ID ? m_AdresseFirma.GetDurchwahlnummer(int(m_Person.ID)) : "");
}

void CTLEditDlg::OnMobil()
{
    dial(m_Person.GetMobiltelefonnummer());
}

void CTLEditDlg::OnPrivatTelefon()
{
    dial(m_AdressePrivat.GetTelefonnummer());
}

void CTLEditDlg::OnPrivatMobil()
{
    dial(m_Person.GetMobiltelefonnummerPrivat());
}

void CTLEditDlg::mail(int editId)
{
    // Takes the address as it stands in the field, so it works for one that was just typed and not
    // yet saved.
    switch (StartMail(text(editId)))
    {
    case MailResult::Invalid:
        AfxMessageBox("Die E-Mail-Adresse ist ungültig.");
        break;
    case MailResult::NoProgram:
        AfxMessageBox("Kein E-Mail-Programm gefunden.");
        break;
    default:
        break;
    }
}

void CTLEditDlg::OnEmail()
{
    mail(IDC_TLE_EMAIL);
}

void CTLEditDlg::OnPrivatEmail()
{
    mail(IDC_TLE_PRIVAT_EMAIL);
}

void CTLEditGrid::OnEndEditCell(int row, int column, CString text)
{
    CGridCtrl::OnEndEditCell(row, column, text);
    // Leaving a cell empty saves nothing; otherwise merely passing through row 1 would create a
    // contact without a remark.
    if (!text.IsEmpty())
        m_Owner.SaveBemerkung(row, column, text.str());
}

void CTLEditDlg::SaveBemerkung(int row, int column, const std::string& text)
{
    // A remark is typed over the contact as the grid showed it: another desk's change since
    // is told rather than written over, and a contact deleted meanwhile is told.
    CTLAnruf kontakt;
    const bool gezeigt = kontaktWieGezeigt(row, kontakt);
    const bool neu = row < 2;
    const bool own = neu || int(kontakt.IDTerminleger) == m_nUserOwnID;
    // For row 1 gezeigt is false by design, which is why it counts from row 2 on only. A foreign
    // contact, a row without an entry, another column or a user without an own row ends here, and
    // the refresh removes the typed text from the grid.
    if (column != 1 || row < 1 || !m_Person.ID || !m_nUserOwnID || !own || (row >= 2 && !gezeigt))
    {
        // Not a remark the user may write: the grid shows what is stored.
        RefreshKontakte();
        return;
    }
    kontakt.Bemerkung = text;
    kontakt.IDPerson = m_Person.ID;
    kontakt.IDTerminleger = unsigned(m_nUserOwnID);
    // Only a new contact gets today's date and the present time; an edited remark keeps the time
    // of its call.
    if (neu)
    {
        kontakt.Datum.Today();
        kontakt.Zeit.Now();
    }
    // A contact another desk changed or deleted meanwhile is told and not written; the grid
    // shows it as it now is.
    if (!kontakt.SaveChanged())
    {
        RefreshKontakte();
        return;
    }
    if (m_PK.ID)
        m_PK.SetLastContact();
    RefreshKontakte();
    // The agent's contacts carry a kind. It is asked for after the remark has been stored, so
    // cancelling the choice loses nothing; a chosen kind is written by a second save.
    if (m_nMode == 1 && kontakt.KontaktTyp.empty() && ChooseTyp(kontakt.KontaktTyp, false))
    {
        kontakt.SaveChanged();
        RefreshKontakte();
    }
}

// Reads the contact of a grid row afresh from the server, so a click works on its present state.
// Row 1, a row past the end and a contact deleted meanwhile all give a blank record with ID 0; the
// caller tells them apart by the row number.
void CTLEditDlg::kontaktDerZeile(int row, CTLAnruf& kontakt)
{
    kontakt.SetTableName(m_Anruf.GetTableName());
    const size_t index = row >= 2 ? size_t(row - 2) : 0;
    if (row < 2 || index >= m_Kontakte.size() || !kontakt.Seek(int(m_Kontakte[index].ID)))
        kontakt.Blank();
}

bool CTLEditDlg::kontaktWieGezeigt(int row, CTLAnruf& kontakt)
{
    kontakt.SetTableName(m_Anruf.GetTableName());
    const size_t index = row >= 2 ? size_t(row - 2) : 0;
    if (row < 2 || index >= m_Kontakte.size())
    {
        kontakt.Blank();
        return false;
    }
    // The values the user had in view become the basis of the save, not a fresh read, so that a
    // change made by another desk in between can be noticed.
    kontakt = m_Kontakte[index];
    return true;
}

// Reminders belong to a login, contacts to a setter or agent row. A setter's row holds the user's
// ID; for an agent the user is looked up by name. The result is 0 when the own row cannot be read.
unsigned CTLEditDlg::reminderUser()
{
    if (m_nMode == 0)
    {
        CTerminleger tl;
        return tl.Seek(m_nUserOwnID) ? tl.IDUser : 0;
    }
    CVermittler vm;
    if (!vm.Seek(m_nUserOwnID))
        return 0;
    CUser user;
    return user.GetUserID(vm.GetName().c_str());
}

// Column 0 asks for the kind of contact, in the agent's view only, and column 2 for the follow-up;
// remarks in column 1 are typed and go through SaveBemerkung. A click in row 1 starts a new
// contact, which is written only once a kind or a follow-up has been chosen.
void CTLEditDlg::OnClickGrid(NMHDR* hdr, LRESULT* result)
{
    *result = 0;
    const auto* nm = reinterpret_cast<const NM_GRIDVIEW*>(hdr);
    const int row = nm->iRow, column = nm->iColumn;
    if (row < 1 || !m_Person.ID || !m_nUserOwnID)
        return;
    CTLAnruf kontakt;
    kontaktDerZeile(row, kontakt);
    if (row >= 2 && !kontakt.ID)
        return; // the row's contact is gone meanwhile
    if (kontakt.ID && int(kontakt.IDTerminleger) != m_nUserOwnID)
        return;
    // Completes the record just before it is saved. An existing contact keeps its date and time; a
    // new one gets the present moment, after the dialogs have closed.
    const auto neuerKontakt = [&] {
        if (!kontakt.ID)
        {
            kontakt.Datum.Today();
            kontakt.Zeit.Now();
        }
        kontakt.IDPerson = m_Person.ID;
        kontakt.IDTerminleger = unsigned(m_nUserOwnID);
    };
    if (m_nMode == 1 && column == 0)
    {
        if (ChooseTyp(kontakt.KontaktTyp, false))
        {
            neuerKontakt();
            kontakt.SaveChanged();
            RefreshKontakte();
        }
        return;
    }
    if (column != 2)
        return;

    const unsigned user = reminderUser();
    CKVKalender kalender(nullptr);
    kalender.m_Datum = kontakt.WdvDatum;
    kalender.m_Zeit = kontakt.WdvZeit;
    const INT_PTR antwort = kalender.DoModal();
    if (antwort == CKVKalender::RESULT_ENTFERNEN)
    {
        if (AfxMessageBox("Soll die Wiedervorlage wirklich gelöscht werden?", MB_YESNO) != IDYES)
            return;
    }
    else if (antwort != IDOK)
        return;
    // The old person, day and time identify the reminder to be removed. They must be noted before
    // the new values and neuerKontakt overwrite them.
    const unsigned altePerson = kontakt.IDPerson;
    const CDatum alterTag = kontakt.WdvDatum;
    const CZeit alteZeit = kontakt.WdvZeit;
    if (antwort == IDOK)
    {
        kontakt.WdvDatum = kalender.m_Datum;
        kontakt.WdvZeit = kalender.m_Zeit;
    }
    else
    {
        kontakt.WdvDatum = CDatum(0L);
        kontakt.WdvZeit = CZeit();
        kontakt.WdvTyp.clear();
    }
    neuerKontakt();
    // The result is ignored here: if the choice is cancelled, the follow-up is saved with the kind
    // it had.
    if (!kontakt.WdvDatum.IsUnset())
        ChooseTyp(kontakt.WdvTyp, true);
    // A contact another desk changed or deleted meanwhile is told and not written, and its
    // reminder stays as it is; the grid shows the contact as it now is.
    if (!kontakt.SaveChanged())
    {
        RefreshKontakte();
        return;
    }
    CReminder reminder;
    // The old reminder goes first, then the new one is added, so moving a follow-up from 10:00 to
    // 11:00 leaves one reminder, at 11:00. A deleted follow-up stops after the removal.
    reminder.Remove(user, altePerson, alterTag, alteZeit);
    if (antwort == IDOK)
        reminder.Add(user, m_Person.ID, kontakt.WdvDatum, kontakt.WdvZeit, kontakt.Bemerkung);

    // The prospect follows its latest follow-up in the work list.
    if (m_PK.ID)
    {
        // Setter and agent have separate follow-up columns in the prospect's row, so neither view
        // overwrites the other's. SetLastContact below writes them with the record.
        if (m_nMode == 0)
        {
            m_PK.TLWdvDatum = kontakt.WdvDatum;
            m_PK.TLWdvZeit = kontakt.WdvZeit;
        }
        else
        {
            m_PK.VMWdvDatum = kontakt.WdvDatum;
            m_PK.VMWdvZeit = kontakt.WdvZeit;
        }
        m_PK.SetLastContact();
    }
    RefreshKontakte();
    postToWorkList(m_PK.ID);
}

// Returns TRUE only if the dialog was confirmed and the code differs, ignoring case. With "WV"
// stored, choosing "TT" gives TRUE, confirming "WV" again gives FALSE, which spares the callers a
// needless write.
BOOL CTLEditDlg::ChooseTyp(std::string& code, bool followUp)
{
    // The first text of each pair is what KontaktTyp and WdvTyp store; the second is for display.
    // Changing a key would leave stored contacts without a matching entry to preselect.
    static const std::pair<const char*, const char*> kArten[] = {
        {"WV", "WV = Wiedervorlage"}, {"TT", "TT = Telefontermin"},   {"ET", "ET = Ersttermin"},
        {"2T", "2T = Zweittermin"},   {"3T", "3T = Drittterim"},      {"4T", "4T = Vierttermin"},
        {"OB", "OB = Ortsbesichtigung"}, {"NT", "NT = Notartermin"},
    };
    CSelectDlg dlg(nullptr);
    for (const auto& [key, text] : kArten)
        dlg.AddEntry(key, text);
    dlg.SetSelection(code);
    dlg.m_strTitle = followUp ? "Bitte wählen Sie die Art der Wiedervorlage" : "Bitte wählen Sie die Art des Kotaktes";
    if (dlg.DoModal() != IDOK)
        return FALSE;
    const std::string chosen = dlg.GetSelection().str();
    const bool changed = CompareNoCase(chosen, code) != 0;
    code = chosen;
    return changed;
}
