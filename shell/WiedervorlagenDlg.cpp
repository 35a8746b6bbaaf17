/*
 * Shows follow-ups narrowed by the filter controls and writes edits of the selected one. A filter
 * change runs through reload(), which reads the controls, hands their values to the list and loads
 * it again. Selecting a row fills the list's own record; the edit handlers change that record,
 * write() stores it, and a stored change is followed by another reload. Filters have no effect
 * until OnInitDialog has set m_bGeladen.
 */
#include "shell/WiedervorlagenDlg.h"

#include "core/Global.h"
#include "core/UserVal.h"
#include "family/kvdata/windows/KvApp.h"
#include "shell/AddressModule.h"
#include "shell/ContactDlgRes.h"
#include "shell/ReturnKey.h"
#include "shell/VorgangEditDlg.h"

// The combo boxes filter on a selection and again when they are left, so a text that came in
// without a selection event counts too.
BEGIN_MESSAGE_MAP(CWiedervorlagenDlg, CBkDialog)
ON_CBN_SELCHANGE(IDC_WIEDERVORLAGE_STANDARD, OnFilter)
ON_CBN_KILLFOCUS(IDC_WIEDERVORLAGE_STANDARD, OnFilter)
ON_CBN_SELCHANGE(IDC_KONTAKT_BEARBEITER, OnFilter)
ON_CBN_KILLFOCUS(IDC_KONTAKT_BEARBEITER, OnFilter)
ON_EN_KILLFOCUS(IDC_WIEDERVORLAGE_VON, OnFilter)
ON_EN_KILLFOCUS(IDC_WIEDERVORLAGE_BIS, OnFilter)
ON_BN_CLICKED(IDC_WIEDERVORLAGE_ERLEDIGTE, OnFilter)
ON_NOTIFY(LVN_ITEMCHANGED, IDC_KONTAKT_LISTE, OnItemchangedListe)
ON_EN_KILLFOCUS(IDC_KONTAKT_TEXT, OnKillfocusText)
ON_EN_KILLFOCUS(IDC_KONTAKT_WIEDERVORLAGE, OnKillfocusWiedervorlage)
ON_BN_CLICKED(IDC_WIEDERVORLAGE_ERLEDIGT, OnErledigt)
ON_BN_CLICKED(IDC_WIEDERVORLAGE_VORGAENGE, OnVorgaenge)
ON_BN_CLICKED(IDC_KONTAKT_AUTOSTART, OnAutostart)
ON_BN_CLICKED(IDC_KONTAKT_SCHLIESSEN, OnSchliessen)
ON_MESSAGE(WM_SHOWADRESSE_PERSON, OnShowAdresse)
END_MESSAGE_MAP()

namespace
{
const char* const kAutostart = "Autostart Wiedervorlagen";
}

CWiedervorlagenDlg::CWiedervorlagenDlg(CWnd* parent) : CBkDialog(IDD_WIEDERVORLAGEN, parent)
{
    // Without a stored value the setting counts as 1, so the list opens by itself until the user
    // switches it off.
    m_bAutostart = CUserVal(CKvApp::GetCurrentUserID()).GetZahl(kAutostart, 1) ? TRUE : FALSE;
}

CWiedervorlagenDlg::~CWiedervorlagenDlg() = default;

// Sets the filter on the list object and asks it for the row count, so neither the user combo nor
// the date field is read. The lower date, the title and the done state keep what the list already
// holds.
int CWiedervorlagenDlg::LoadForCurrentUser()
{
    m_Liste.m_DatumBis.Today();
    m_Liste.m_nIDUser = int(m_User.GetUserID(CKvApp::GetCurrentUser()));
    return m_Liste.GetRowCount();
}

void CWiedervorlagenDlg::DoDataExchange(CDataExchange* dx)
{
    CBkDialog::DoDataExchange(dx);
    DDX_Control(dx, IDC_WIEDERVORLAGE_VORGAENGE, m_btnVorgaenge);
    DDX_Control(dx, IDC_WIEDERVORLAGE_ERLEDIGT, m_btnErledigt);
    DDX_Control(dx, IDC_WIEDERVORLAGE_STANDARD, m_comboStandard);
    DDX_Control(dx, IDC_KONTAKT_BEARBEITER, m_comboUser);
    DDX_Control(dx, IDC_KONTAKT_LISTE, m_Liste);
    DDX_Control(dx, IDC_KONTAKT_TEXT, m_editText);
    DDX_Control(dx, IDC_WIEDERVORLAGE_VON, m_editVon);
    DDX_Control(dx, IDC_WIEDERVORLAGE_BIS, m_editBis);
    DDX_Control(dx, IDC_KONTAKT_WIEDERVORLAGE, m_editWiedervorlage);
    DDX_Control(dx, IDC_KONTAKT_TELEFON, m_ctrlTelefonblock);
    DDX_Control(dx, IDC_KONTAKT_BRIEFKOPF, m_ctrlAdresse);
    DDX_Control(dx, IDC_KONTAKT_BEMERKUNG, m_ctrlBemerkung);
}

BOOL CWiedervorlagenDlg::OnInitDialog()
{
    CBkDialog::OnInitDialog();
    for (CXEdit* edit : {&m_editVon, &m_editBis, &m_editWiedervorlage})
        edit->SetType(CVal::T_DATUM);
    CDatum heute;
    heute.Today();
    m_editBis.SetText(heute.Str(DATUM_STANDARD));
    CheckDlgButton(IDC_KONTAKT_AUTOSTART, m_bAutostart);
    CheckDlgButton(IDC_WIEDERVORLAGE_ERLEDIGTE, m_bErledigte);
    m_editText.SetMultiLine(true);
    m_comboUser.Init(&m_User, "Name");
    m_comboUser.LoadData();
    m_comboUser.Select(CKvApp::GetCurrentUser());
    m_Liste.Init();
    // Up to here reload() returns at once, so filter events raised while the controls are filled
    // load nothing. The user and the upper date are in place by now, so the first load is already
    // narrowed to them.
    m_bGeladen = true;
    reload();
    m_Liste.SelectFirstRow();
    m_comboStandard.Init(&m_VorgangStandard, "Titel");
    m_comboStandard.LoadData();
    // Needed for an empty list too: no selection has set an address then, and the blocks are shown
    // for ID 0.
    showAdresse();
    return TRUE;
}

void CWiedervorlagenDlg::readControls()
{
    m_bErledigte = IsDlgButtonChecked(IDC_WIEDERVORLAGE_ERLEDIGTE) ? TRUE : FALSE;
    m_bAutostart = IsDlgButtonChecked(IDC_KONTAKT_AUTOSTART) ? TRUE : FALSE;
    GetDlgItemText(IDC_KONTAKT_TEXT, m_strText);
    GetDlgItemText(IDC_KONTAKT_BEARBEITER, m_strUser);
    GetDlgItemText(IDC_WIEDERVORLAGE_STANDARD, m_strTitel);
}

void CWiedervorlagenDlg::reload()
{
    if (!m_bGeladen)
        return;
    readControls();
    m_Liste.m_bErledigt = m_bErledigte != FALSE;
    m_Liste.m_DatumBis = CString(m_editBis.Str().c_str());
    m_Liste.m_DatumVon = CString(m_editVon.Str().c_str());
    // The combo gives a name, the list filters by ID.
    m_Liste.m_nIDUser = int(m_User.GetUserID(m_strUser));
    m_Liste.m_strTitel = m_strTitel;
    m_Liste.LoadData();
    // After a load the fields stay locked until OnItemchangedListe finds exactly one row selected.
    enableFields(false);
}

void CWiedervorlagenDlg::OnFilter()
{
    reload();
}

void CWiedervorlagenDlg::enableFields(bool enable)
{
    for (int id : {IDC_KONTAKT_TEXT, IDC_KONTAKT_WIEDERVORLAGE, IDC_WIEDERVORLAGE_ERLEDIGT,
                   IDC_WIEDERVORLAGE_VORGAENGE})
        GetDlgItem(id)->EnableWindow(enable);
}

void CWiedervorlagenDlg::showAdresse()
{
    m_ctrlAdresse.Show(m_nIDAdr);
    m_ctrlTelefonblock.Show(m_nIDAdr);
    m_ctrlBemerkung.Show(m_nIDAdr);
}

void CWiedervorlagenDlg::OnItemchangedListe(NMHDR*, LRESULT* result)
{
    *result = 0;
    // No selected row, or several, give -1 and lock the fields. m_nIDAdr keeps its value then, so
    // the address blocks and the jump on closing still refer to the last row shown.
    const int item = m_Liste.GetSelectedCount() == 1 ? m_Liste.GetFirstSelectedItem() : -1;
    MYSQL_ROW row = item >= 0 ? m_Liste.GetRow(item) : nullptr;
    if (!row || !Vorgang().GetData(row))
    {
        enableFields(false);
        return;
    }
    enableFields(true);
    m_nIDAdr = int(Vorgang().IDAdr);
    m_editWiedervorlage.SetText(Vorgang().Wiedervorlagedatum.Str(DATUM_STANDARD));
    m_editText.SetText(Vorgang().Text.c_str());
    showAdresse();
}

// Callers put the new value into the record first. On true they reload; after a refusal the reload
// has already happened here, so they do not repeat it.
bool CWiedervorlagenDlg::write()
{
    if (!Vorgang().ID)
        return false;
    // Only the field changed here, over what this desk read: another desk's work on the same
    // follow-up stays.
    if (Vorgang().UpdateChanged())
        return true;
    // Refused (told): another desk changed or deleted it meanwhile; the list and the fields
    // show it as it is now.
    const unsigned id = Vorgang().ID;
    // The ID is copied before this call because the record belongs to the list being loaded again.
    reload();
    if (!m_Liste.SelectRowByID(id))
    {
        // The row is deleted or no longer passes the filter, so its old values must not stay in
        // the fields.
        m_editText.SetText("");
        m_editWiedervorlage.SetText("");
    }
    return false;
}

void CWiedervorlagenDlg::OnKillfocusText()
{
    // Refreshes m_strText, which otherwise holds the text from the last time the controls were
    // read.
    readControls();
    // Leaving the text unchanged writes nothing.
    if (!Vorgang().ID || m_strText.str() == Vorgang().Text)
        return;
    Vorgang().Text = m_strText.str();
    if (write())
        reload();
}

// The date edit passes the loss of focus on only after a change.
void CWiedervorlagenDlg::OnKillfocusWiedervorlage()
{
    readControls();
    Vorgang().Wiedervorlagedatum = CString(m_editWiedervorlage.Str().c_str());
    if (write())
        reload();
}

void CWiedervorlagenDlg::OnErledigt()
{
    // Changes only the record in memory; write() stores it, and the reload applies the done filter
    // again.
    Vorgang().Erledigt = 1;
    if (write())
        reload();
}

void CWiedervorlagenDlg::OnVorgaenge()
{
    CVorgangEditDlg dlg(this);
    dlg.m_nIDAdr = m_nIDAdr;
    dlg.DoModal();
}

void CWiedervorlagenDlg::OnAutostart()
{
    // Stored at once for the current user, not on closing.
    readControls();
    CUserVal(CKvApp::GetCurrentUserID()).Set(kAutostart, m_bAutostart ? 1 : 0);
}

void CWiedervorlagenDlg::OnSchliessen()
{
    // Without a follow-up chosen there is no address to go to.
    if (m_nIDAdr)
        ShowAddressInModule(m_nIDAdr);
    EndDialog(IDOK);
}

void CWiedervorlagenDlg::OnOK()
{
    // Return arrives here as IDOK. When ReturnClosesAt agrees, it closes the way the button does,
    // including the jump to the address.
    if (ReturnClosesAt(*this, IDC_KONTAKT_SCHLIESSEN))
        OnSchliessen();
}

LRESULT CWiedervorlagenDlg::OnShowAdresse(WPARAM, LPARAM)
{
    showAdresse();
    return 0;
}
