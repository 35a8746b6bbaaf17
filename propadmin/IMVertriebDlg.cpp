/*
 * Keeps the sales partners, the commission rate of each and the units each one earns commission
 * on. Selecting a partner loads it into m_Vertrieb; showAfterChange then shows it and reloads two
 * lists, the units without and with a commission for this partner, both by the partner's ID and a
 * common sort order. Assigning, removing and setting a rate work on the selected rows and reload
 * what they changed. m_nFuellen mutes the selection handler while the pane itself changes the
 * partner list, and m_nAnzeige with m_nWahl ties an address choice to the partner it was made for.
 */
#include "propadmin/IMVertriebDlg.h"

#include "core/Escape.h"
#include "platform/afx/WaitCursor.h"
#include "family/kvimmoass/records/Adresse.h"
#include "propadmin/IMListDlg.h"
#include "propadmin/IMVertriebRes.h"

#include <initializer_list>
#include <strings.h>
#include <utility>

BEGIN_MESSAGE_MAP(CIMVertriebDlg, CBkDialog)
ON_WM_SIZE()
ON_NOTIFY(LVN_ITEMCHANGED, IDC_IMV_VERTRIEBE, OnItemchangedVertriebe)
ON_NOTIFY(LVN_ITEMCHANGED, IDC_IMV_MIT, OnItemchangedMit)
ON_NOTIFY(NM_DBLCLK, IDC_IMV_OHNE, OnDblclkOhne)
ON_NOTIFY(NM_DBLCLK, IDC_IMV_MIT, OnDblclkMit)
ON_NOTIFY(LVN_COLUMNCLICK, IDC_IMV_OHNE, OnColumnclick)
ON_NOTIFY(LVN_COLUMNCLICK, IDC_IMV_MIT, OnColumnclick)
ON_BN_CLICKED(IDC_IMV_HINZUFUEGEN, OnHinzufuegen)
ON_BN_CLICKED(IDC_IMV_BEARBEITEN, OnBearbeiten)
ON_BN_CLICKED(IDC_IMV_ADRESSE, OnBearbeiten)
ON_BN_CLICKED(IDC_IMV_ENTFERNEN, OnEntfernen)
ON_BN_CLICKED(IDC_IMV_ZUWEISEN, AssignProvision)
ON_BN_CLICKED(IDC_IMV_ENTZIEHEN, RemoveProvision)
ON_BN_CLICKED(IDC_IMV_SATZ_ZUWEISEN, SetProvision)
ON_BN_CLICKED(IDC_IMV_SCHLIESSEN, OnSchliessen)
END_MESSAGE_MAP()

namespace
{
constexpr COLORREF kHintergrund = RGB(250, 192, 124);
constexpr const char* kRolle = "Vertrieb";
// The E-number order (purchase year, then the two numbers) is the records' own.
constexpr const char* kENummerSort = "ENUMMER";
// Indexed by list column, so the order must follow the AddColumn calls of the two unit lists:
// column 3 is Ort and sorts by O.Ort. The commission column 5 of m_Mit has no entry here.
const char* const kSortierung[] = {kENummerSort, "CONCAT(P.Projekt, O.Objekt, E.Einheit)",
                                   "CONCAT(O.Objekt, E.Einheit)", "O.Ort", "E.Einheit"};
} // namespace

CIMVertriebDlg::CIMVertriebDlg(CWnd* parent) : CBkDialog(IDD_IMVERTRIEBDLG, parent)
{
    m_bSavePosition = 1;
    Create(IDD_IMVERTRIEBDLG, parent);
}

CIMVertriebDlg::~CIMVertriebDlg()
{
    DestroyWindow();
}

void CIMVertriebDlg::DoDataExchange(CDataExchange* dx)
{
    CBkDialog::DoDataExchange(dx);
    DDX_Control(dx, IDC_IMV_UEBERSCHRIFT, m_Ueberschrift);
    DDX_Control(dx, IDC_IMV_VERTRIEBE, m_Vertriebe);
    DDX_Control(dx, IDC_IMV_OHNE, m_Ohne);
    DDX_Control(dx, IDC_IMV_MIT, m_Mit);
    DDX_Control(dx, IDC_IMV_ADRESSE, m_Adresse);
    DDX_Control(dx, IDC_IMV_TELEFON, m_Telefon);
    DDX_Control(dx, IDC_IMV_PROVISION, m_Provision);
    DDX_Control(dx, IDC_IMV_SATZ, m_Satz);
    DDX_Control(dx, IDC_IMV_HINZUFUEGEN, m_Hinzufuegen);
    DDX_Control(dx, IDC_IMV_BEARBEITEN, m_Bearbeiten);
    DDX_Control(dx, IDC_IMV_ENTFERNEN, m_Entfernen);
    DDX_Control(dx, IDC_IMV_SATZ_ZUWEISEN, m_SatzZuweisen);
    DDX_Control(dx, IDC_IMV_SCHLIESSEN, m_Schliessen);
}

BOOL CIMVertriebDlg::OnInitDialog()
{
    SetBackgroundColor(kHintergrund);
    m_nFontSize = 10;
    SetFont("Arial", 10, 400);
    SetEditFont("Arial", 10, 400);
    SetEditBordercolor(RGB(255, 140, 0));
    EnableEasyMove(1);
    CBkDialog::OnInitDialog();

    CDatenbank* db = GetDefaultDatabase();
    for (CTabelle* t :
         std::initializer_list<CTabelle*>{&m_Vertrieb, &m_Kondition, &m_Einheit, &m_Objekt, &m_Projekt})
        t->SetDatabase(db);
    m_Adresse.m_Adresse.SetDatabase(db);
    m_Telefon.m_Adresse.SetDatabase(db);

    m_Ueberschrift.SetFont("Arial bold", 16, 700);
    m_Ueberschrift.SetTextcolor(RGB(255, 255, 255));
    m_SatzZuweisen.SetFont("Arial bold", 12, 700);
    m_Provision.SetType(CVal::T_MONEY);
    m_Satz.SetType(CVal::T_MONEY);

    m_Vertriebe.ListFont.Set("Arial", 10, 400);
    m_Vertriebe.SetShadowSize(7, true);
    m_Vertriebe.SetTabelle(m_Vertrieb);
    m_Vertriebe.AddColumn("Vertrieb", 120, "Suchbegriff");
    m_Vertriebe.AddColumn("Provision", 70, "ProvPrz", 1, 5);
    m_Vertriebe.SetStrechColNo(0);
    // Both lists get the same five columns in the same order, so SortColumn can serve either; each
    // has a record of its own.
    const std::pair<CMyList*, CTabelle*> einheitenListen[] = {{&m_Ohne, &m_Einheit}, {&m_Mit, &m_Kondition}};
    for (auto [liste, record] : einheitenListen)
    {
        liste->ListFont.Set("Arial", 8, 400);
        liste->SetShadowSize(7, true);
        liste->SetTabelle(*record);
        liste->AddColumn("E-Nummer", 80, "ENummer");
        liste->AddColumn("Projekt", 80, "Projekt");
        liste->AddColumn("Objekt", 90, "Objekt");
        liste->AddColumn("Ort", 100, "Ort");
        liste->AddColumn("Einheit", 50, "Einheit");
        liste->SetStrechColNo(3);
    }
    m_Mit.AddColumn("Provision", 64, "ProvPrz", 1, 5);

    ReloadVertriebe();
    m_Vertrieb.Blank();
    ShowVertrieb();
    ReloadOhneProvision();
    ReloadMitProvision();
    m_SatzZuweisen.EnableWindow(FALSE);
    return TRUE;
}

void CIMVertriebDlg::ReloadVertriebe()
{
    m_Vertriebe.SetQuery(m_Vertrieb.ListeSql());
    // A counter, since the calls nest: from SaveVertrieb it goes 1, 2, 1, 0, and the handler stays
    // muted until the outer step ends.
    ++m_nFuellen;
    m_Vertriebe.LoadData();
    --m_nFuellen;
}

std::string CIMVertriebDlg::einheitenAbfrage(bool mitProvision)
{
    // A local record builds the query, so m_Kondition, which belongs to the list m_Mit, is left
    // alone.
    CIMVertriebskond kondition;
    kondition.SetDatabase(m_Vertrieb.GetDatabase());
    return kondition.EinheitenSql(int(m_Vertrieb.ID), mitProvision, m_strSort, m_strDirection);
}

void CIMVertriebDlg::ReloadOhneProvision()
{
    CWaitCursor wait;
    m_Ohne.SetQuery(einheitenAbfrage(false));
    m_Ohne.LoadData();
}

void CIMVertriebDlg::ReloadMitProvision()
{
    CWaitCursor wait;
    m_Mit.SetQuery(einheitenAbfrage(true));
    m_Mit.LoadData();
    m_SatzZuweisen.EnableWindow(m_Mit.GetSelectedCount() > 0);
}

void CIMVertriebDlg::ShowVertrieb()
{
    // Counts a new showing when the partner differs, and at each call for a blank one, as two new
    // partners share ID 0. Partner 7 shown again keeps the number, so a pending address choice
    // stays valid; going from 7 to 0, or from 0 to 0, ends it.
    if (m_Vertrieb.ID != m_nGezeigt || !m_Vertrieb.ID)
        ++m_nAnzeige;
    m_nGezeigt = m_Vertrieb.ID;
    m_Provision.SetText(m_Vertrieb.ProvPrz.Str(-1));
    m_Adresse.Show(m_Vertrieb.IDAdr);
    m_Telefon.Show(m_Vertrieb.IDAdr);
}

void CIMVertriebDlg::SaveVertrieb()
{
    // A blank pane stores no partner without an address.
    if (!m_Vertrieb.ID && !m_Vertrieb.IDAdr)
        return;
    m_Vertrieb.ProvPrz = CMoney(m_Provision.Str());
    // Only what this desk changed is written, over what it read. After another desk's change
    // the pane shows the partner as it now is (the user was told), so its older rate is not
    // stored as a change with the next field; a deleted partner gets nothing more.
    const bool gespeichert = m_Vertrieb.SaveChanged() && m_Vertrieb.ID;
    // The pane has no Abbrechen that takes stores back.
    m_Vertrieb.ClearUndoList();
    if (!gespeichert)
    {
        if (m_Vertrieb.OthersChangedRow())
            ShowVertrieb();
        return;
    }
    // Kept aside, because the list calls below can load another record into m_Vertrieb.
    const unsigned id = m_Vertrieb.ID;
    // The saved partner stays the one shown: a choice pending in the address pane still counts.
    m_nGezeigt = id;
    ++m_nFuellen;
    m_Vertriebe.UnselectAll();
    ReloadVertriebe();
    --m_nFuellen;
    // Outside the muted part, so the selection handler may run and refresh the unit lists; if the
    // selection did not load the partner, Seek does.
    m_Vertriebe.SelectRowByID(id);
    if (m_Vertrieb.ID != id)
        m_Vertrieb.Seek(int(id));
}

void CIMVertriebDlg::OnKillFocusHandler()
{
    SaveVertrieb();
}

void CIMVertriebDlg::OnItemchangedVertriebe(NMHDR*, LRESULT* result)
{
    *result = 0;
    // The list has loaded the selected partner; with none selected the pane keeps its partner.
    if (m_nFuellen || m_Vertriebe.GetSelectedCount() == 0)
        return;
    showAfterChange();
}

void CIMVertriebDlg::showAfterChange()
{
    ShowVertrieb();
    ReloadOhneProvision();
    ReloadMitProvision();
}

void CIMVertriebDlg::OnItemchangedMit(NMHDR*, LRESULT* result)
{
    *result = 0;
    m_SatzZuweisen.EnableWindow(m_Mit.GetSelectedCount() > 0);
}

void CIMVertriebDlg::chooseAdresse(int idAdr)
{
    CAdresseDlg* karte = m_pListDlg ? m_pListDlg->GetAdresseDlg() : nullptr;
    if (!karte)
        return;
    m_nWahl = m_nAnzeige;
    karte->ShowAdresse(idAdr, 0, CString(kRolle), CString(kRolle), this);
    karte->SetForegroundWindow();
}

void CIMVertriebDlg::OnHinzufuegen()
{
    // No row is written yet: SaveVertrieb skips a partner with neither ID nor address, so the new
    // one is stored once an address is chosen. showAfterChange must run before chooseAdresse,
    // which notes the showing number it raises.
    m_Vertrieb.Blank();
    ++m_nFuellen;
    m_Vertriebe.UnselectAll();
    --m_nFuellen;
    showAfterChange();
    chooseAdresse(0);
}

void CIMVertriebDlg::OnBearbeiten()
{
    chooseAdresse(m_Vertrieb.IDAdr);
}

void CIMVertriebDlg::OnAdresseChanged(int idAdr, int, const CString& rolle)
{
    // Only for the partner the choice was asked for, while it is still shown.
    if (!GetSafeHwnd() || !IsWindowVisible() || m_nWahl != m_nAnzeige || rolle.str() != kRolle)
        return;
    m_Vertrieb.IDAdr = idAdr;
    SaveVertrieb();
    // Read from the record, not from idAdr: after another desk's change SaveVertrieb may have left
    // a different address there.
    m_Adresse.Show(m_Vertrieb.IDAdr);
    m_Telefon.Show(m_Vertrieb.IDAdr);
}

void CIMVertriebDlg::OnEntfernen()
{
    if (m_Vertriebe.DeleteSelected(true) <= 0)
        return;
    ReloadVertriebe();
    ++m_nFuellen;
    m_Vertriebe.UnselectAll();
    --m_nFuellen;
    // The deleted partner is no longer one to store into.
    m_Vertrieb.Blank();
    showAfterChange();
}

void CIMVertriebDlg::AssignProvision()
{
    if (!m_Vertrieb.ID)
        return;
    CWaitCursor wait;
    std::vector<unsigned> einheiten;
    if (m_Ohne.GetFirstSelectedItem() >= 0)
        while (const unsigned id = m_Ohne.GetNextSelectedID())
            einheiten.push_back(id);
    for (unsigned id : einheiten)
    {
        // Each selected unit gets a condition row of its own with the partner's rate as the record
        // holds it, so two units at 3.5 make two rows of 3.5.
        CIMVertriebskond kondition;
        kondition.SetDatabase(m_Vertrieb.GetDatabase());
        kondition.IDIMVertrieb = int(m_Vertrieb.ID);
        kondition.IDIMEinheit = int(id);
        kondition.ProvPrz = m_Vertrieb.ProvPrz;
        kondition.QuickInsert();
    }
    m_Ohne.UnselectAll();
    ReloadOhneProvision();
    ReloadMitProvision();
}

void CIMVertriebDlg::RemoveProvision()
{
    if (!m_Vertrieb.ID)
        return;
    CWaitCursor wait;
    std::vector<unsigned> einheiten;
    if (m_Mit.GetFirstSelectedItem() >= 0)
        while (const unsigned id = m_Mit.GetNextSelectedID())
            einheiten.push_back(id);
    CIMVertriebskond kondition;
    kondition.SetDatabase(m_Vertrieb.GetDatabase());
    kondition.Entfernen(int(m_Vertrieb.ID), einheiten);
    m_Mit.UnselectAll();
    ReloadOhneProvision();
    ReloadMitProvision();
}

void CIMVertriebDlg::SetProvision()
{
    std::vector<unsigned> einheiten;
    if (m_Mit.GetFirstSelectedItem() >= 0)
        while (const unsigned id = m_Mit.GetNextSelectedID())
            einheiten.push_back(id);
    // One rate from the field for all selected rows; the partner's own rate in m_Vertrieb stays as
    // it is, and later assignments still take that.
    const CMoney satz(m_Satz.Str());
    CIMVertriebskond kondition;
    kondition.SetDatabase(m_Vertrieb.GetDatabase());
    for (unsigned id : einheiten)
    {
        if (!kondition.SeekKondition(int(m_Vertrieb.ID), int(id)))
            break;
        kondition.ProvPrz = satz;
        // Only the rate, so what another desk stores into the row meanwhile stays.
        kondition.UpdateChanged();
        kondition.ClearUndoList();
    }
    ReloadMitProvision();
}

void CIMVertriebDlg::SortColumn(int column)
{
    // Noted before the reloads, which may change the records, so that the same rows can be
    // selected again.
    const unsigned ohne = m_Einheit.ID, mit = m_Kondition.ID;
    // Column 0, and column 5 of m_Mit, give the E-number order. A first click on column 3 sorts by
    // O.Ort without a direction, a second adds DESC, a third clears it. Columns 0 and 5 share one
    // key, so clicking one after the other also reverses the order.
    const std::string sort = column >= 1 && column <= 4 ? kSortierung[column] : kENummerSort;
    if (strcasecmp(sort.c_str(), m_strSort.c_str()) != 0)
    {
        m_strSort = sort;
        m_strDirection.clear();
    }
    else
        m_strDirection = m_strDirection.empty() ? "DESC" : "";
    ReloadOhneProvision();
    ReloadMitProvision();
    if (ohne)
        m_Ohne.SelectRowByID(ohne);
    if (mit)
        m_Mit.SelectRowByID(mit);
}

void CIMVertriebDlg::OnColumnclick(NMHDR* hdr, LRESULT* result)
{
    *result = 0;
    SortColumn(reinterpret_cast<NMLISTVIEW*>(hdr)->iSubItem);
}

void CIMVertriebDlg::OnDblclkOhne(NMHDR*, LRESULT* result)
{
    *result = 0;
    AssignProvision();
}

void CIMVertriebDlg::OnDblclkMit(NMHDR*, LRESULT* result)
{
    *result = 0;
    RemoveProvision();
}

void CIMVertriebDlg::OnSize(UINT, int cx, int cy)
{
    if (m_sizeClient.cx == 0 && m_sizeClient.cy == 0)
    {
        m_sizeClient = CSize(cx, cy);
        return;
    }
    // Changes are relative to the last size. From 800 x 600 to 900 x 640 dx is 100, dy 40 and halb
    // 50: m_Ohne widens by 50, m_Mit moves right by 50 and widens by 50, so its right edge follows
    // the window by 100.
    const int dx = cx - m_sizeClient.cx, dy = cy - m_sizeClient.cy, halb = dx / 2;
    for (int id : {IDC_IMV_ADRESSE, IDC_IMV_TELEFON, IDC_IMV_PROVISION_LABEL, IDC_IMV_PROVISION})
        MoveCtrl(id, dx, 0);
    StrechCtrl(IDC_IMV_VERTRIEBE, dx, 0);
    StrechCtrl(IDC_IMV_OHNE, halb, dy);
    MoveCtrl(IDC_IMV_ENTZIEHEN, halb, 0);
    MoveCtrl(IDC_IMV_ZUWEISEN, halb, 0);
    MoveCtrl(IDC_IMV_MIT, halb, 0);
    StrechCtrl(IDC_IMV_MIT, halb, dy);
    MoveCtrl(IDC_IMV_SATZ_ZUWEISEN, halb, dy);
    MoveCtrl(IDC_IMV_SATZ, halb, dy);
    MoveCtrl(IDC_IMV_SCHLIESSEN, dx, dy);
    m_sizeClient = CSize(cx, cy);
}

void CIMVertriebDlg::OnSchliessen()
{
    // The window is only hidden, so partner and sort order are still there when it is shown again;
    // an address chosen meanwhile is ignored.
    ShowWindow(SW_HIDE);
}

void CIMVertriebDlg::OnOK()
{
    // Enter closes only on the close link; elsewhere it moves to the next field.
    if (GetFocus() == &m_Schliessen)
    {
        OnSchliessen();
        return;
    }
    NextDlgCtrl();
}

void CIMVertriebDlg::OnCancel()
{
    // Escape shows the record's rate again over a typed one. For a blank partner this counts as a
    // new showing, so an address choice still open no longer applies.
    ShowVertrieb();
}
