/*
 * Evaluates activities: the filters fill a list of activity titles with their counts, and a chosen
 * title is turned into an address selection. Each filter change goes through ReloadAktivitaeten,
 * which reloads the counts and drops the chosen title. OnMonitor computes the selection for
 * m_strTitel and shows the addresses found; Word, Excel and e-mail run it first and then work on
 * the result. An empty m_strTitel means that no activity is chosen, and all of these steps then do
 * nothing.
 */
#include "addresses/AktivitaetenAuswertenDlg.h"

#include "addresses/AdresseSelektieren.h"
#include "addresses/AdressenDruckenDlg.h"
#include "addresses/EigenschaftVorgangZuordnenDlg.h"
#include "addresses/SelektionRes.h"
#include "addresses/WordExport.h"
#include "core/Datum.h"
#include "platform/afx/WaitCursor.h"
#include "family/kvdata/windows/KvApp.h"
#include "shell/AddressModule.h"

BEGIN_MESSAGE_MAP(CAktivitaetenAuswertenDlg, CBkDialog)
ON_NOTIFY(LVN_ITEMCHANGED, IDC_AKT_LISTE, OnItemchangedAktivitaeten)
ON_NOTIFY(NM_DBLCLK, IDC_AKT_ERGEBNIS, OnDblclkErgebnis)
ON_CBN_SELCHANGE(IDC_AKT_TITEL, OnFilterChanged)
ON_CBN_KILLFOCUS(IDC_AKT_TITEL, OnFilterChanged)
ON_CBN_SELCHANGE(IDC_AKT_USER, OnFilterChanged)
ON_CBN_KILLFOCUS(IDC_AKT_USER, OnFilterChanged)
ON_EN_KILLFOCUS(IDC_AKT_VON, OnFilterChanged)
ON_EN_KILLFOCUS(IDC_AKT_BIS, OnFilterChanged)
ON_BN_CLICKED(IDC_AKT_MONITOR, OnMonitor)
ON_BN_CLICKED(IDC_AKT_PRINTER, OnPrinter)
ON_BN_CLICKED(IDC_AKT_WORD, OnWord)
ON_BN_CLICKED(IDC_AKT_ZUORDNEN, OnZuordnen)
ON_BN_CLICKED(IDC_AKT_EXCEL, OnExcel)
ON_BN_CLICKED(IDC_AKT_EMAIL, OnEmail)
ON_BN_CLICKED(IDC_AKT_SCHLIESSEN, OnSchliessen)
END_MESSAGE_MAP()

namespace
{
// Controls that are usable only while an activity is chosen; the last three are check boxes.
// IDC_AKT_ZUORDNEN is not among them: OnMonitor enables it after a computation, and enableButtons
// leaves it as it is.
const int kKnoepfe[] = {IDC_AKT_MONITOR,  IDC_AKT_WORD,         IDC_AKT_EXCEL,      IDC_AKT_PRINTER,
                        IDC_AKT_EMAIL,    IDC_AKT_NEGATIV,      IDC_AKT_NEUE_AUSWAHL, IDC_AKT_HINZUFUEGEN};
} // namespace

CAktivitaetenAuswertenDlg::CAktivitaetenAuswertenDlg(CWnd* parent)
    : CBkDialog(IDD_AKTIVITAETEN_AUSWERTEN, parent), m_Auswertung(int(CKvApp::GetCurrentUserID()))
{
}

CAktivitaetenAuswertenDlg::~CAktivitaetenAuswertenDlg() = default;

void CAktivitaetenAuswertenDlg::DoDataExchange(CDataExchange* dx)
{
    CBkDialog::DoDataExchange(dx);
    // Repeated on every exchange, so the evaluation follows the current user from the next
    // UpdateData on.
    m_Auswertung.SetOwner(int(CKvApp::GetCurrentUserID()));
    DDX_Control(dx, IDC_AKT_LISTE, m_ListeAktivitaeten);
    DDX_Control(dx, IDC_AKT_ERGEBNIS, m_ListeErgebnis);
    DDX_Control(dx, IDC_AKT_VON, m_ctrlVon);
    DDX_Control(dx, IDC_AKT_BIS, m_ctrlBis);
    DDX_Control(dx, IDC_AKT_TITEL, m_ctrlTitel);
    DDX_Control(dx, IDC_AKT_USER, m_ctrlUser);
    DDX_Check(dx, IDC_AKT_NEGATIV, m_bNegativ);
    DDX_Check(dx, IDC_AKT_NEUE_AUSWAHL, m_bNeueAuswahl);
    DDX_Check(dx, IDC_AKT_HINZUFUEGEN, m_bHinzufuegen);
    DDX_CBString(dx, IDC_AKT_TITEL, m_strTitelFilter);
}

BOOL CAktivitaetenAuswertenDlg::OnInitDialog()
{
    CBkDialog::OnInitDialog();
    m_Auswertung.GetAuswahl().Exists(1);
    m_ListeErgebnis.Init();
    m_ListeAktivitaeten.SetTabelle(m_Vorgang);
    m_ListeAktivitaeten.AddColumn("Anzahl", 60, "Anzahl");
    m_ListeAktivitaeten.AddColumn("Vorgang", 180, "Titel");
    m_ListeAktivitaeten.SetExtendedStyle(LVS_EX_FULLROWSELECT);
    // Both dates start empty, so the opening counts (all activities) are what the filters say.
    m_ctrlVon.SetType(CVal::T_DATUM);
    m_ctrlBis.SetType(CVal::T_DATUM);
    m_ctrlUser.Init(&m_User, "Name");
    m_ctrlUser.LoadData();
    m_ctrlTitel.Init(&m_Standard, "Titel");
    m_ctrlTitel.LoadData();
    enableButtons(false);
    ReloadAktivitaeten();
    return TRUE;
}

long CAktivitaetenAuswertenDlg::dateOf(CXEdit& edit)
{
    const std::string text = edit.Str();
    // An empty field gives 0 without being parsed as a date.
    if (text.empty())
        return 0;
    CDatum datum(text.c_str());
    return datum.Long();
}

CAktivitaetenFilter CAktivitaetenAuswertenDlg::Filter()
{
    // Must come first, as it brings m_strTitelFilter and the check-box members up to date. Dates
    // and user are read straight from their controls.
    UpdateData(TRUE);
    CAktivitaetenFilter filter;
    filter.von = dateOf(m_ctrlVon);
    filter.bis = dateOf(m_ctrlBis);
    filter.titel = m_strTitelFilter.str();
    // GetCurSel is negative when no user is selected; mitUser then stays false and the user name
    // empty.
    filter.mitUser = m_ctrlUser.GetCurSel() >= 0;
    if (filter.mitUser)
    {
        CString name;
        m_ctrlUser.GetLBText(m_ctrlUser.GetCurSel(), name);
        filter.user = name.str();
    }
    return filter;
}

void CAktivitaetenAuswertenDlg::ReloadAktivitaeten()
{
    m_ListeAktivitaeten.UnselectAll();
    m_ListeAktivitaeten.LoadQuery(m_Auswertung.CountQuery(Filter()));
    // The title belonged to a row of the old list. Clearing it makes OnMonitor return early until
    // a row is chosen again.
    m_strTitel.clear();
    enableButtons(false);
}

void CAktivitaetenAuswertenDlg::OnFilterChanged()
{
    ReloadAktivitaeten();
}

void CAktivitaetenAuswertenDlg::enableButtons(bool enable)
{
    for (int id : kKnoepfe)
        if (CWnd* w = GetDlgItem(id))
            w->EnableWindow(enable);
}

void CAktivitaetenAuswertenDlg::OnItemchangedAktivitaeten(NMHDR* hdr, LRESULT* result)
{
    *result = 0;
    auto* change = reinterpret_cast<NMLISTVIEW*>(hdr);
    MYSQL_ROW row = nullptr;
    // Moving from one row to another sends a message for the row left and one for the row entered.
    // The first has no LVIS_SELECTED in its new state, so it clears the title and disables the
    // controls; the second sets them again.
    if ((change->uNewState & LVIS_SELECTED) && change->iItem >= 0)
        row = m_ListeAktivitaeten.GetRow(change->iItem);
    m_strTitel = row ? m_Vorgang.GetField(row, "Titel") : std::string();
    enableButtons(row != nullptr);
}

void CAktivitaetenAuswertenDlg::OnMonitor()
{
    if (m_strTitel.empty())
        return;
    CWaitCursor wait;
    // Filter() has to run before the check-box members are read below, because its UpdateData call
    // refreshes them.
    const CAktivitaetenFilter filter = Filter();
    CAktivitaetenRechnung r;
    r.titel = m_strTitel;
    r.negativ = m_bNegativ != 0;
    r.neueAuswahl = m_bNeueAuswahl != 0;
    r.hinzufuegen = m_bHinzufuegen != 0;
    m_Auswertung.Compute(filter, r);
    // The result list is loaded by owner, the same one the computation used, so it shows that
    // user's stored selection.
    m_ListeErgebnis.LoadData(m_Auswertung.GetOwner());
    if (CWnd* w = GetDlgItem(IDC_AKT_ZUORDNEN))
        w->EnableWindow(TRUE);
}

void CAktivitaetenAuswertenDlg::OnZuordnen()
{
    CEigenschaftVorgangZuordnenDlg dlg(this);
    dlg.DoModal();
}

void CAktivitaetenAuswertenDlg::OnWord()
{
    OnMonitor();
    // OnMonitor returns nothing, so the title is tested again here: without a chosen activity it
    // computed nothing, and there is nothing to export.
    if (!m_strTitel.empty())
        CWordExport().Export(0, false);
}

void CAktivitaetenAuswertenDlg::OnExcel()
{
    OnMonitor();
    if (!m_strTitel.empty())
        CExcelExport().Export(false);
}

void CAktivitaetenAuswertenDlg::OnEmail()
{
    OnMonitor();
    if (!m_strTitel.empty())
        EmailAnAuswahl(this, unsigned(m_Auswertung.GetOwner()));
}

void CAktivitaetenAuswertenDlg::OnPrinter()
{
    // The stored selection as it stands, without computing.
    CAdressenDruckenDlg dlg(this);
    // IDOK means that a list was made, and this dialog then closes too; after a cancel it stays
    // open.
    if (dlg.DoModal() == IDOK)
        EndDialog(IDCANCEL);
}

void CAktivitaetenAuswertenDlg::OnDblclkErgebnis(NMHDR* hdr, LRESULT* result)
{
    *result = 0;
    const int item = reinterpret_cast<NMLISTVIEW*>(hdr)->iItem;
    // A double-click beside the rows gives item -1, which becomes ID 0 and is ignored.
    const unsigned id = item >= 0 ? m_ListeErgebnis.GetRowID(item) : 0;
    if (!id)
        return;
    ShowAddressInModule(int(id));
    EndDialog(IDCANCEL);
}

void CAktivitaetenAuswertenDlg::OnOK()
{
    // Return never closes this dialog: it moves on to the next control.
    NextDlgCtrl();
}

void CAktivitaetenAuswertenDlg::OnSchliessen()
{
    EndDialog(IDCANCEL);
}
