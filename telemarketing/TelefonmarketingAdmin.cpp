/*
 * Manages who works on which prospect. The left list picks a setter or an agent, the pool offers
 * the candidates, and the right list shows what the chosen holder has. m_nModus switches all three
 * between prospects for setters (0) and appointments for agents (1). Moving rows between pool and
 * right list runs an operation of CPotentiellerKunde on the selected rows and then reloads the
 * lists, whose rows are out of date after a write. m_nIDPerson keeps the person last chosen in
 * either list for the details and for the jumps to the card.
 */
#include "telemarketing/TelefonmarketingAdmin.h"

#include "core/Escape.h"
#include "platform/afxbase/MessageBox.h"
#include "platform/afx/WaitCursor.h"
#include "family/kvdata/windows/KvApp.h"
#include "family/kvdata/windows/Vorgang.h"
#include "family/kvimmoass/records/Adresse.h"
#include "family/kvimmoass/records/Person.h"
#include "telemarketing/ListDlg.h"
#include "shell/Reminder.h"
#include "shell/UserEditDlg.h"
#include "shell/VermittlerEditDlg.h"
#include "telemarketing/AdminRes.h"
#include "telemarketing/PkEditDlg.h"
#include "telemarketing/PkHistorie.h"
#include "telemarketing/PoolAbfrage.h"
#include "telemarketing/TLLayout.h"
#include "telemarketing/TLRes.h"
#include "telemarketing/TelefonmarketingTerminergebnisDlg.h"
#include "telemarketing/TelemarketingListen.h"
#include "telemarketing/TelemarketingRes.h"

#include <algorithm>
#include <functional>
#include <vector>

namespace
{
constexpr COLORREF kHintergrund = RGB(192, 201, 208);
constexpr COLORREF kText = RGB(90, 90, 90);
constexpr COLORREF kRahmen = RGB(120, 120, 120);
constexpr COLORREF kTitel = RGB(115, 123, 165);

// The constructor creates one button for each ID listed here, and DoDataExchange binds it. A new
// check box must be entered here before check() is used on it.
constexpr int kChecks[] = {IDC_TMA_KUNDEN,    IDC_TMA_FREIE,   IDC_TMA_ZUGEWIESENE, IDC_TMA_GESPERRTE,
                           IDC_TMA_ERLEDIGTE, IDC_TMA_ZURUECK, IDC_TMA_HEUTE};
constexpr int kLinks[] = {
    IDC_TMA_EIGENSCHAFTEN, IDC_TMA_EINSCHRAENKEN, IDC_TMA_RUECKGABE,          IDC_TMA_TERMINE,
    IDC_TMA_STATISTIK,     IDC_TMA_MARKETING,     IDC_TMA_ERSTTERMIN,         IDC_TMA_VM_DATEN,
    IDC_TMA_TL_DATEN,      IDC_TMA_ERLEDIGT,      IDC_TMA_ZUWEISUNG_AUFHEBEN, IDC_TMA_SPERRE_AUFHEBEN,
    IDC_TMA_HISTORIE,      IDC_TMA_CSV,           IDC_TMA_TL_HINZU,           IDC_TMA_TL_BEARBEITEN,
    IDC_TMA_TL_LOESCHEN,   IDC_TMA_MASKE,         IDC_TMA_PK_HINZU,           IDC_TMA_PK_BEARBEITEN,
    IDC_TMA_PK_LOESCHEN,   IDC_TMA_AUSGEBEN};
// The filters and their per-user settings with the defaults.
struct Filter
{
    int id;
    const char* key;
    int standard;
};
// The box for today's follow-ups is not among them: it filters the right list, not the pool, and
// its state is not stored.
constexpr Filter kFilter[] = {
    {IDC_TMA_FREIE, "TELEFONMARKETING PKListe Freie", 1},
    {IDC_TMA_GESPERRTE, "TELEFONMARKETING PKListe Gesperrte", 1},
    {IDC_TMA_ZUGEWIESENE, "TELEFONMARKETING PKListe Zugewiesene", 1},
    {IDC_TMA_ERLEDIGTE, "TELEFONMARKETING PKListe Erledigte", 0},
    {IDC_TMA_ZURUECK, "TELEFONMARKETING PKListe Zurückgegebene", 0},
    {IDC_TMA_KUNDEN, "TELEFONMARKETING PKListe Kunden", 0},
};
// Kept in the user's own settings; 0 when no setter was chosen or the agents were shown last.
const char* const kLetzterTerminleger = "TELEFONMARKETING Letzter Terminleger";
// Kept in m_Global, unlike the last setter and the filters, which are in m_UserVal.
const char* const kSperrtage = "TELEFONMARKETING Sperrtage";

// The controls that follow the lower edge of the dialog.
constexpr int kUnten[] = {
    IDC_TMA_FREIE,           IDC_TMA_ZUGEWIESENE,      IDC_TMA_GESPERRTE,     IDC_TMA_ERLEDIGTE,
    IDC_TMA_ZURUECK,         IDC_TMA_TL_DATEN,         IDC_TMA_VM_DATEN,      IDC_TMA_ERSTTERMIN,
    IDC_TMA_MARKETING,       IDC_TMA_PK_HINZU,         IDC_TMA_PK_BEARBEITEN, IDC_TMA_PK_LOESCHEN,
    IDC_TMA_SPERRE_AUFHEBEN, IDC_TMA_ERLEDIGT,         IDC_TMA_AUSGEBEN,      IDC_TMA_ZUWEISUNG_AUFHEBEN,
    IDC_TMA_HEUTE,           IDC_TMA_NICHT_AUSGEGEBEN, IDC_TMA_ALLE,          IDC_TMA_KEINE,
    IDC_TMA_KUNDEN,          IDC_TMA_EIGENSCHAFTEN,    IDC_TMA_HISTORIE,      IDC_TMA_TERMINE,
    IDC_TMA_CSV,             IDC_TMA_STATISTIK,        IDC_TMA_RUECKGABE,     IDC_TMA_EINSCHRAENKEN};

// Indexed by the pool's columns as they stand for the setters. Suche also takes entries 0 to 2 by
// number, and entry 1 is the order used at the start, so the sequence cannot be changed here
// alone.
const char* const kPoolSort[] = {"PK.Adressquelle, A.FirmenName, P.Name, P.Vorname",
                                 "P.Name, P.Vorname",
                                 "A.FirmenName, P.Name, P.Vorname",
                                 "TLName, P.Name, P.Vorname",
                                 "VMName, P.Name, P.Vorname",
                                 "Innenstorno DESC"};
// Indexed by the right list's columns as they stand for the setters; entry 1, by person, is the
// fallback.
const char* const kRechtsSort[] = {"WDV, TRIM(CONCAT(P.Name, P.Vorname))", "P.Name, P.Vorname",
                                   "A.FirmenName, P.Name, P.Vorname", "Zugewiesen", "TerminSort"};

CDatum heute()
{
    CDatum d;
    d.Today();
    return d;
}

// Runs the operation on each selected row's prospect, in list order; the walk ends at the
// first prospect that is gone, after the rows already done. A row of the appointments is keyed
// by its appointment; its prospect is the row's own ID column.
// `tun` is false when a write failed: the rest stay as they are rather than half of a change.
void jedeGewaehlte(CListe& liste, const std::function<bool(CPotentiellerKunde&, MYSQL_ROW)>& tun)
{
    // Starts the walk from the top of the selection, whatever an earlier walk left behind.
    liste.GetFirstSelectedItem();
    MYSQL_ROW row = nullptr;
    while (unsigned id = liste.GetNextSelectedID(&row))
    {
        // A pool row of the agents' mode with key 812 and ID column 45 gives prospect 45. The key
        // itself is used only where there is no row or no table to read it from.
        const unsigned idPk = row && liste.GetTabelle() ? unsigned(liste.GetTabelle()->GetIntField(row, "ID")) : id;
        CPotentiellerKunde pk;
        // Each prospect is read afresh into its own record, so the operation works on what is
        // stored now and not on what the list loaded earlier.
        if (!idPk || !pk.Seek(int(idPk)))
            break;
        if (!tun(pk, row))
            break;
    }
}
} // namespace

BEGIN_MESSAGE_MAP(CTelefonmarketingAdmin, CBkDialog)
ON_CBN_SELCHANGE(IDC_TMA_MODUS, OnSelchangeModus)
ON_NOTIFY(LVN_ITEMCHANGED, IDC_TMA_LINKS, OnItemchangedLinks)
ON_NOTIFY(LVN_ITEMCHANGED, IDC_TMA_POOL, OnItemchangedPool)
ON_NOTIFY(LVN_ITEMCHANGED, IDC_TMA_RECHTS, OnItemchangedRechts)
ON_NOTIFY(NM_DBLCLK, IDC_TMA_POOL, OnDblclkPool)
ON_NOTIFY(NM_DBLCLK, IDC_TMA_RECHTS, OnDblclkRechts)
ON_NOTIFY(NM_SETFOCUS, IDC_TMA_POOL, OnSetfocusPool)
ON_NOTIFY(NM_SETFOCUS, IDC_TMA_RECHTS, OnSetfocusRechts)
ON_NOTIFY(LVN_COLUMNCLICK, IDC_TMA_POOL, OnColumnclickPool)
ON_NOTIFY(LVN_COLUMNCLICK, IDC_TMA_RECHTS, OnColumnclickRechts)
ON_BN_CLICKED(IDC_TMA_FREIE, OnFreie)
ON_BN_CLICKED(IDC_TMA_ZUGEWIESENE, OnZugewiesene)
ON_BN_CLICKED(IDC_TMA_GESPERRTE, OnGesperrte)
ON_BN_CLICKED(IDC_TMA_ERLEDIGTE, OnErledigte)
ON_BN_CLICKED(IDC_TMA_ZURUECK, OnZurueckgegebene)
ON_BN_CLICKED(IDC_TMA_KUNDEN, OnKunden)
ON_BN_CLICKED(IDC_TMA_HEUTE, OnHeute)
ON_EN_CHANGE(IDC_TMA_SUCHE_QUELLE, OnChangeQuelle)
ON_EN_CHANGE(IDC_TMA_SUCHE_NAME, OnChangeName)
ON_EN_CHANGE(IDC_TMA_SUCHE_FIRMA, OnChangeFirma)
ON_EN_SETFOCUS(IDC_TMA_SUCHE_QUELLE, OnSetfocusQuelle)
ON_EN_SETFOCUS(IDC_TMA_SUCHE_NAME, OnSetfocusName)
ON_EN_SETFOCUS(IDC_TMA_SUCHE_FIRMA, OnSetfocusFirma)
ON_EN_KILLFOCUS(IDC_TMA_SPERRTAGE, OnKillfocusSperrtage)
ON_BN_CLICKED(IDC_TMA_ZUWEISEN, OnZuweisen)
ON_BN_CLICKED(IDC_TMA_ZURUECKNEHMEN, OnZuruecknehmen)
ON_BN_CLICKED(IDC_TMA_NICHT_AUSGEGEBEN, OnNichtAusgegebene)
ON_BN_CLICKED(IDC_TMA_ALLE, OnAlle)
ON_BN_CLICKED(IDC_TMA_KEINE, OnKeine)
ON_COMMAND(ID_TMA_NICHT_AUSGEGEBEN, OnNichtAusgegebene)
ON_COMMAND(ID_TMA_ALLE, OnAlle)
ON_COMMAND(ID_TMA_KEINE, OnKeine)
ON_COMMAND(ID_TMA_DRUCKEN, OnAdressenZuweisen)
ON_STN_CLICKED(IDC_TMA_AUSGEBEN, OnAdressenZuweisen)
ON_STN_CLICKED(IDC_TMA_SPERRE_AUFHEBEN, OnSperreAufheben)
ON_STN_CLICKED(IDC_TMA_ZUWEISUNG_AUFHEBEN, OnZuweisungAufheben)
ON_STN_CLICKED(IDC_TMA_ERLEDIGT, OnErledigt)
ON_STN_CLICKED(IDC_TMA_PK_LOESCHEN, OnPkLoeschen)
ON_STN_CLICKED(IDC_TMA_PK_HINZU, OnPkHinzufuegen)
ON_STN_CLICKED(IDC_TMA_PK_BEARBEITEN, OnPkBearbeiten)
ON_STN_CLICKED(IDC_TMA_TL_HINZU, OnTlHinzufuegen)
ON_STN_CLICKED(IDC_TMA_TL_BEARBEITEN, OnTlBearbeiten)
ON_STN_CLICKED(IDC_TMA_TL_LOESCHEN, OnTlLoeschen)
ON_STN_CLICKED(IDC_TMA_MASKE, OnMaske)
ON_STN_CLICKED(IDC_TMA_TL_DATEN, OnTlDaten)
ON_STN_CLICKED(IDC_TMA_VM_DATEN, OnVmDaten)
ON_STN_CLICKED(IDC_TMA_HISTORIE, ShowHistorie)
ON_STN_CLICKED(IDC_TMA_TERMINE, ShowTermine)
ON_STN_CLICKED(IDC_TMA_EIGENSCHAFTEN, OnEigenschaften)
ON_STN_CLICKED(IDC_TMA_ERSTTERMIN, OnErsttermindatenblatt)
ON_STN_CLICKED(IDC_TMA_MARKETING, OnMarketingdatenblatt)
ON_STN_CLICKED(IDC_TMA_STATISTIK, OnStatistik)
ON_STN_CLICKED(IDC_TMA_RUECKGABE, OnRueckgabemaske)
ON_STN_CLICKED(IDC_TMA_EINSCHRAENKEN, OnAuswahlEinschraenken)
ON_STN_CLICKED(IDC_TMA_CSV, OnCsvImport)
ON_MESSAGE(WM_PK_GESPEICHERT, OnPkGespeichert)
ON_MESSAGE(WM_TMA_PK_LOESCHEN, OnDeletePk)
ON_WM_WINDOWPOSCHANGED()
END_MESSAGE_MAP()

CTelefonmarketingAdmin::CTelefonmarketingAdmin(CWnd* parent)
    : CBkDialog(IDD_TMADMIN, parent), m_UserVal(CKvApp::GetCurrentUserID())
{
    // The control objects must be in the maps before Create, which runs DoDataExchange and
    // OnInitDialog; both already use them.
    for (int id : kChecks)
        m_Checks[id] = std::make_unique<CXButton>();
    for (int id : kLinks)
        m_LinkCtrls[id] = std::make_unique<CXLink>();
    Create(IDD_TMADMIN, parent);
}

// The editor is built hidden on first use and then kept for later calls. This dialog owns it and
// deletes it in the destructor, so callers must not delete it.
CPkEditDlg* CTelefonmarketingAdmin::GetPkEditDlg()
{
    if (!m_pPkEditDlg)
    {
        m_pPkEditDlg = new CPkEditDlg(this);
        m_pPkEditDlg->ShowWindow(SW_HIDE);
    }
    return m_pPkEditDlg;
}

CTelefonmarketingAdmin::~CTelefonmarketingAdmin()
{
    // The dependent dialogs go before this window, which is the parent of the editor.
    delete m_pPkEditDlg;
    m_pPkEditDlg = nullptr;
    m_pHistorieDlg.reset();
    m_pTermineDlg.reset();
    DestroyWindow();
}

void CTelefonmarketingAdmin::DoDataExchange(CDataExchange* dx)
{
    CBkDialog::DoDataExchange(dx);
    DDX_Control(dx, IDC_TMA_MODUS, m_cbModus);
    DDX_Control(dx, IDC_TMA_LINKS, m_Links);
    DDX_Control(dx, IDC_TMA_POOL, m_Pool);
    DDX_Control(dx, IDC_TMA_RECHTS, m_Rechts);
    DDX_Control(dx, IDC_TMA_SUCHE_QUELLE, m_editQuelle);
    DDX_Control(dx, IDC_TMA_SUCHE_NAME, m_editName);
    DDX_Control(dx, IDC_TMA_SUCHE_FIRMA, m_editFirma);
    DDX_Control(dx, IDC_TMA_SPERRTAGE, m_editSperrtage);
    DDX_Control(dx, IDC_TMA_POOL_TITEL, m_ctrlPoolTitel);
    DDX_Control(dx, IDC_TMA_ANZAHL, m_ctrlAnzahl);
    DDX_Control(dx, IDC_TMA_RECHTS_TITEL, m_ctrlRechtsTitel);
    DDX_Control(dx, IDC_TMA_SPERRTAGE_LABEL, m_ctrlSperrtage);
    for (auto& [id, c] : m_Checks)
        DDX_Control(dx, id, *c);
    for (auto& [id, c] : m_LinkCtrls)
        DDX_Control(dx, id, *c);
}

BOOL CTelefonmarketingAdmin::OnInitDialog()
{
    SetBackgroundColor(kHintergrund);
    m_crText = kText;
    SetFont("Arial", 10, 400);
    SetEditFont("Arial", 10, 400);
    SetEditBordercolor(kRahmen);
    EnableEasyMove(1);
    for (int id : {IDC_TMA_FREIE, IDC_TMA_GESPERRTE, IDC_TMA_ZUGEWIESENE, IDC_TMA_ERLEDIGTE, IDC_TMA_ZURUECK})
        check(id).SetAutosize(0);
    CBkDialog::OnInitDialog();

    check(IDC_TMA_HEUTE).SetTextColor(RGB(0, 0, 102));
    check(IDC_TMA_KUNDEN).SetTextColor(RGB(0, 0, 102));
    struct Farbe
    {
        int id;
        COLORREF hinten, text;
    };
    // These boxes double as a legend for the colours of the pool rows further down: RGB(255, 192,
    // 192) is the row colour FFC0C0 and RGB(128, 128, 255) is 8080FF. Change both places together.
    const Farbe farben[] = {{IDC_TMA_FREIE, RGB(255, 255, 255), RGB(0, 0, 0)},
                            {IDC_TMA_GESPERRTE, RGB(255, 192, 192), RGB(0, 0, 0)},
                            {IDC_TMA_ZUGEWIESENE, RGB(128, 128, 255), RGB(255, 255, 255)},
                            {IDC_TMA_ERLEDIGTE, RGB(255, 0, 0), RGB(255, 255, 255)},
                            {IDC_TMA_ZURUECK, RGB(241, 152, 25), RGB(255, 255, 255)}};
    for (const Farbe& f : farben)
    {
        check(f.id).SetBackgroundcolor(f.hinten);
        check(f.id).SetTextColor(f.text);
        check(f.id).SetFont("Arial", 10, 400);
    }
    // A user without stored settings starts with free, locked and assigned prospects shown and the
    // other three boxes off.
    for (const Filter& f : kFilter)
        check(f.id).SetCheck(m_UserVal.GetZahl(f.key, f.standard) ? 1 : 0);

    m_editSperrtage.SetType(CVal::T_ULONG);
    for (CXEdit* e : {static_cast<CXEdit*>(&m_editSperrtage), static_cast<CXEdit*>(&m_editQuelle),
                      static_cast<CXEdit*>(&m_editName), static_cast<CXEdit*>(&m_editFirma)})
        e->SetBordercolor(kRahmen);
    for (CXWnd* t : {&m_ctrlPoolTitel, &m_ctrlRechtsTitel})
    {
        t->SetFont("Arial", 16, 700);
        t->SetTextcolor(kTitel);
    }
    for (CXWnd* t : {&m_ctrlSperrtage, &m_ctrlAnzahl})
    {
        t->SetFont("Arial", 10, 400);
        t->SetTextcolor(kText);
    }
    // 90 days apply until a number is stored. The field must be filled before the lists and counts
    // are loaded, because GetSperrtage reads it from here and not from the settings.
    m_editSperrtage.SetText(std::to_string(m_Global.GetZahl(kSperrtage, 90)));

    for (CMyList* l : {&m_Links, &m_Rechts})
    {
        l->SetShadowSize(7, true);
        l->SetBordercolor(kRahmen);
        l->HeaderBackColor = RGB(255, 123, 165);
        l->ItemBackColor = RGB(255, 123, 165);
    }
    m_Pool.ListFont.Set("Arial", 8, 400);
    m_Pool.SetShadowSize(7, true);
    m_Pool.SetBordercolor(kRahmen);
    m_Pool.TextBkColor = RGB(224, 255, 255);
    // Text colour first, then background, in the same order as the coloured filter boxes above.
    m_Pool.AddRowCol("000000", "FFFFFF");
    m_Pool.AddRowCol("000000", "FFC0C0");
    m_Pool.AddRowCol("FFFFFF", "8080FF");
    m_Pool.AddRowCol("FFFFFF", "FF0000");
    m_Pool.AddRowCol("FFFFFF", "F18E19");
    for (CPkSuchEdit* e : {&m_editQuelle, &m_editName, &m_editFirma})
        e->SetListe(&m_Pool);

    m_cbModus.SetFont("Arial", 10, 400);
    m_cbModus.SetButtonBitmap(IDB_PK_COMBO);
    m_cbModus.AddString("Terminleger verwalten");
    m_cbModus.AddString("Vermittler verwalten");
    m_cbModus.SetCurSel(0);

    // The columns and the record each list reads into are set first, since loading needs both.
    InitColumns();
    FillPersonenListe();
    FillPkListe();
    // Read after the left list is loaded. FillPersonenListe holds back its change notices
    // meanwhile, so the stored setter has not been overwritten with 0. Selecting the row then
    // fills the right list through OnItemchangedLinks.
    const int letzter = m_UserVal.GetZahl(kLetzterTerminleger, 0);
    if (letzter)
        m_Links.SelectRowByID(unsigned(letzter));
    UpdateModus();
    KorrigiereTerminergebnisse();
    return TRUE;
}

void CTelefonmarketingAdmin::OnOK()
{
    // Enter moves on; the dialog stays.
    if (CWnd* focus = GetFocus())
        if (CWnd* next = GetNextDlgTabItem(focus))
            next->SetFocus();
}

// An empty or unreadable field counts as 0 days, and a negative number is raised to 0: "30" gives
// 30, "-5" gives 0.
int CTelefonmarketingAdmin::GetSperrtage()
{
    return std::max(0, std::atoi(m_editSperrtage.Str().c_str()));
}

void CTelefonmarketingAdmin::enable(int id, bool on)
{
    if (CWnd* w = GetDlgItem(id))
        w->EnableWindow(on);
}

void CTelefonmarketingAdmin::show(int id, bool on)
{
    if (CWnd* w = GetDlgItem(id))
        w->ShowWindow(on ? SW_SHOW : SW_HIDE);
}

// Fits titles, captions, counts and visible controls to the mode. The same check boxes serve both
// modes under other captions, so the flag for "Gesperrte" means "Verlängerte" with the
// appointments. It is called after changes that can alter the counts or the holder's name.
void CTelefonmarketingAdmin::UpdateModus()
{
    const bool m0 = m_nModus == 0;
    m_ctrlPoolTitel.SetText(m0 ? "Potentielle Kunden" : "Vereinbarte Termine");
    if (m0)
    {
        CNumber gesamt = m_PKAnzahl.GetCount();
        // The free ones depend on the lock days in the field, so a change there must come through
        // here again.
        CNumber frei = m_PKAnzahl.CountFree(GetSperrtage());
        // A count of none reads "0", not a gap.
        auto text = [](CNumber& n) { return std::string(n.value ? n.Str(true) : "0"); };
        m_ctrlAnzahl.SetText(
            Format("%s, davon %s verfügbar ", text(gesamt).c_str(), text(frei).c_str()).c_str());
        const std::string titel = m_strTerminleger.empty()
                                      ? std::string("Terminlegeradressen")
                                      : Format("Terminlegeradressen %s", m_strTerminleger.c_str());
        m_ctrlRechtsTitel.SetText(titel.c_str());
    }
    else
        m_ctrlRechtsTitel.SetText(Format("Termine %s", m_Vermittler.GetName().c_str()).c_str());
    show(IDC_TMA_ANZAHL, m0);
    link(IDC_TMA_MASKE).SetText(m0 ? "Terminlegermaske" : "Vermittlermaske");
    check(IDC_TMA_GESPERRTE).SetText(m0 ? "Gesperrte" : "Verlängerte");
    check(IDC_TMA_ZUGEWIESENE).SetText(m0 ? "Zugewiesene" : "Ausgegebene");
    check(IDC_TMA_ERLEDIGTE).SetText(m0 ? "Erledigte" : "Überfällige");
    show(IDC_TMA_ZURUECK, !m0);
    for (int id : {IDC_TMA_SUCHE_QUELLE, IDC_TMA_SUCHE_NAME, IDC_TMA_SUCHE_FIRMA, IDC_TMA_TL_LOESCHEN,
                   IDC_TMA_TL_BEARBEITEN, IDC_TMA_PK_HINZU, IDC_TMA_HEUTE})
        show(id, m0);
    link(IDC_TMA_ERLEDIGT).SetText(m0 ? "Erledigt aufheben" : "Erledigt-Status setzen");
    for (int id : {IDC_TMA_SPERRE_AUFHEBEN, IDC_TMA_ZUWEISUNG_AUFHEBEN, IDC_TMA_AUSGEBEN, IDC_TMA_CSV,
                   IDC_TMA_NICHT_AUSGEGEBEN, IDC_TMA_ALLE, IDC_TMA_KEINE})
        show(id, m0);
    // Must stay last: the width of the boxes follows from the captions set above.
    ordneFilterAn();
}

// The pool's filter boxes, each as wide as its caption and mark, side by side from the pool's
// left edge; a box that would reach past the pool's right edge starts a further row. The last
// row keeps its place over the links, the rows above it take their room from the pool.
void CTelefonmarketingAdmin::ordneFilterAn()
{
    CWnd* pool = GetDlgItem(IDC_TMA_POOL);
    CWnd* letzte = GetDlgItem(IDC_TMA_KUNDEN);
    if (!pool || !letzte)
        return;
    // Gives a control's rectangle in the dialog's client coordinates, the ones MoveWindow expects.
    auto rechteck = [this](CWnd& w) {
        CRect r;
        w.GetWindowRect(&r);
        ScreenToClient(&r);
        return r;
    };
    CRect liste = rechteck(*pool);
    const int untersteZeile = rechteck(*letzte).top;
    // The gap between pool and filter row is measured once, from the layout as first found; a
    // negative value means not yet measured. Later runs have moved the pool's edge themselves and
    // could not tell the gap from the room taken by extra rows.
    if (m_nFilterAbstand < 0)
        m_nFilterAbstand = untersteZeile - liste.bottom;
    // Taken in dialog units, so that the gaps grow with the dialog's font.
    const int luecke = MapDialogRect(CRect(0, 0, 3, 2)).Width();
    const int zeilenLuecke = MapDialogRect(CRect(0, 0, 3, 2)).Height();

    struct Platz
    {
        CXButton* box;
        CSize groesse;
        int zeile, x;
    };
    // Places are collected first and the boxes moved afterwards, because the top row's position is
    // known only when the rows are counted and the highest box is found.
    std::vector<Platz> plaetze;
    int zeile = 0, x = liste.left, hoehe = 0;
    for (int id : {IDC_TMA_FREIE, IDC_TMA_GESPERRTE, IDC_TMA_ZUGEWIESENE, IDC_TMA_ERLEDIGTE, IDC_TMA_ZURUECK,
                   IDC_TMA_KUNDEN})
    {
        // "Zurückgegeb." is shown with the appointments only.
        if (id == IDC_TMA_ZURUECK && m_nModus == 0)
            continue;
        CXButton& box = check(id);
        CSize groesse = box.GetCaptionSize();
        groesse.cy = std::max<int>(groesse.cy, rechteck(box).Height());
        // The first box of a row stays there even when it is wider than the pool, or a row would
        // be left empty. With a pool from 10 to 310, boxes 120 wide and a gap of 5, two boxes
        // stand at 10 and 135; the third would reach from 260 to 380 and starts the next row at
        // 10.
        if (x > liste.left && x + groesse.cx > liste.right)
        {
            ++zeile;
            x = liste.left;
        }
        plaetze.push_back({&box, groesse, zeile, x});
        x += groesse.cx + luecke;
        hoehe = std::max<int>(hoehe, groesse.cy);
    }
    const int schritt = hoehe + zeilenLuecke;
    // The customer box comes last in the sequence and so is in the last row, which keeps its
    // height; repeated runs therefore do not drift. With its top at 400, two rows and a step of
    // 22, the upper row goes to 378.
    const int oben = untersteZeile - zeile * schritt;
    for (const Platz& p : plaetze)
    {
        // The old place is marked for repainting before the move, or the box could leave its
        // traces on the dialog.
        const CRect alt = rechteck(*p.box);
        InvalidateRect(&alt, TRUE);
        p.box->MoveWindow(CRect(CPoint(p.x, oben + p.zeile * schritt), p.groesse), TRUE);
    }
    // The pool is moved only when the number or height of the rows changed. With the top row at
    // 378 and a gap of 6 it ends at 372.
    if (liste.bottom != oben - m_nFilterAbstand)
    {
        InvalidateRect(&liste, TRUE);
        liste.bottom = oben - m_nFilterAbstand;
        pool->MoveWindow(&liste, TRUE);
    }
}

// Binds each list to the record its chosen row is read into and builds the columns for the mode.
// The left list's record is the setter or the agent, which is how the holder becomes known to the
// other methods. For the setters the column order must agree with kPoolSort and kRechtsSort.
void CTelefonmarketingAdmin::InitColumns()
{
    for (CMyList* l : {&m_Links, static_cast<CMyList*>(&m_Pool), &m_Rechts})
        l->DeleteAllColumns();
    m_Pool.SetTabelle(m_PK);
    m_Rechts.SetTabelle(m_PKRechts);
    if (m_nModus == 0)
    {
        m_Links.SetTabelle(m_Terminleger);
        m_Links.AddColumn("Terminleger", 100, "Terminleger", 0, 0, -1);
        m_Links.AddColumn("Ges.", 48, "Gesamt", 1, 6, -1);
        m_Links.AddColumn("Zug.", 48, "Zugewiesen", 1, 6, -1);
        m_Links.AddColumn("Ok", 48, "OkTermin", 1, 6, -1);
        m_Links.AddColumn("Storno", 48, "Storno", 1, 6, -1);
        m_Pool.AddColumn("Adressquelle", 92, "Adressquelle", 0, 0, -1);
        m_Pool.AddColumn("Person", 155, "TitelVornameName", 0, 0, -1);
        m_Pool.AddColumn("Firma", 155, "Firma", 0, 0, -1);
        m_Pool.AddColumn("Terminleger", 80, "TLName", 0, 0, -1);
        m_Pool.AddColumn("Vermittler", 80, "VMName", 0, 0, -1);
        m_Pool.AddColumn("IS", 30, "Innenstorno", 2, 0, -1);
        m_Rechts.AddColumn("Wiedervorl.", 70, "TLWdvDatum", 2, 2, -1);
        m_Rechts.AddColumn("Person", 120, "TitelVornameName", 0, 0, -1);
        m_Rechts.AddColumn("Firma", 120, "Firma", 0, 0, -1);
        m_Rechts.AddColumn("Zugewiesen", 80, "Zugewiesen", 0, 2, -1);
        m_Rechts.AddColumn("Termin", 70, "TerminDatum", 2, 2, -1);
    }
    else
    {
        m_Links.SetTabelle(m_Vermittler);
        m_Links.AddColumn("Vermittler", 100, "Vermittler", 0, 0, -1);
        m_Pool.AddColumn("Termin", 80, "Termin", 0, 0, -1);
        m_Pool.AddColumn("TE", 30, "TTTerminergebnis", 2, 0, -1);
        m_Pool.AddColumn("Person", 168, "TitelVornameName", 0, 0, -1);
        m_Pool.AddColumn("Firma", 167, "Firma", 0, 0, -1);
        m_Pool.AddColumn("Terminleger", 80, "TLName", 0, 0, -1);
        m_Pool.AddColumn("Vermittler", 80, "VMName", 0, 0, -1);
        m_Rechts.AddColumn("Termin", 80, "Termin", 2, 2, -1);
        m_Rechts.AddColumn("Person", 180, "TitelVornameName", 0, 0, -1);
        m_Rechts.AddColumn("Firma", 180, "Firma", 0, 0, -1);
    }
}

void CTelefonmarketingAdmin::FillPersonenListe()
{
    // A reload clears the list's selection, which would empty the chosen setter or agent and
    // with it the right list; the holder stays chosen across the reload.
    CTabelle& inhaber = m_nModus == 0 ? static_cast<CTabelle&>(m_Terminleger) : m_Vermittler;
    const unsigned gewaehlt = inhaber.ID;
    // Without this flag the notices raised by the reload would run OnItemchangedLinks, which
    // refills the right list and stores the setter, possibly with nobody chosen.
    m_bLinksLaden = true;
    m_Links.SetQuery(m_nModus == 0 ? TerminlegerListe() : VermittlerListe());
    m_Links.LoadData();
    if (gewaehlt)
        m_Links.SelectRowByID(gewaehlt);
    m_bLinksLaden = false;
    // If selecting the row did not bring the holder back, as when it is no longer listed, it is
    // read by its ID. If it no longer exists at all, the record is blanked and the right list has
    // no holder.
    if (gewaehlt && inhaber.ID != gewaehlt && !inhaber.Seek(int(gewaehlt)))
        inhaber.Blank();
}

// The key by which the chosen pool row can be found again: the prospect for the setters, the
// appointment for the agents. It is valid only for the mode in which it was taken. 0 means no row
// is selected.
unsigned CTelefonmarketingAdmin::poolZeile()
{
    if (!m_Pool.GetSelectedCount())
        return 0;
    if (m_nModus == 0)
        return m_PK.ID;
    // The list's own key of the row: the row read then may have been replaced since.
    const int item = m_Pool.GetFirstSelectedItem();
    return item >= 0 ? m_Pool.GetRowID(item) : 0;
}

// Takes a prospect in either mode, unlike poolZeile, which returns the list's own key. The agents'
// rows are keyed by appointment, so there the prospect is translated into the person's newest one;
// a prospect that is gone ends up as 0.
void CTelefonmarketingAdmin::waehleInPool(unsigned idPk)
{
    if (m_nModus == 0 || !idPk)
    {
        m_Pool.SelectRowByID(idPk);
        return;
    }
    CPotentiellerKunde pk;
    m_Pool.SelectRowByID(pk.Seek(int(idPk)) ? CTLTermin::Neuester(pk.IDPerson) : 0);
}

void CTelefonmarketingAdmin::FillPkListe()
{
    // Noted before loading, which clears the selection, and put back afterwards, so callers that
    // want no row chosen must unselect it themselves.
    const unsigned vorher = poolZeile();
    if (m_nModus == 0 && m_strPoolOrder.empty())
        m_strPoolOrder = kPoolSort[1];
    PoolAuswahl auswahl;
    // The mode goes along with the flags because PoolQuery gets the same boxes for both; the
    // captions in UpdateModus tell what each one stands for.
    auswahl.modus = m_nModus;
    auswahl.freie = check(IDC_TMA_FREIE).GetCheck() != 0;
    auswahl.gesperrte = check(IDC_TMA_GESPERRTE).GetCheck() != 0;
    auswahl.zugewiesene = check(IDC_TMA_ZUGEWIESENE).GetCheck() != 0;
    auswahl.erledigte = check(IDC_TMA_ERLEDIGTE).GetCheck() != 0;
    // "Zurückgegeb." is hidden while the prospects are shown and filters only the appointments.
    auswahl.zurueck = check(IDC_TMA_ZURUECK).GetCheck() != 0;
    auswahl.nurKunden = check(IDC_TMA_KUNDEN).GetCheck() != 0;
    auswahl.sperrtage = GetSperrtage();
    auswahl.heute = heute();
    auswahl.order = m_strPoolOrder;
    m_Pool.SetQuery(PoolQuery(auswahl));
    m_Pool.LoadData();
    if (vorher)
        m_Pool.SelectRowByID(vorher);
    // Comes after the row is selected again, because the buttons depend on the number of selected
    // rows.
    enablePool();
}

// Shows what the chosen setter or agent holds. Without a holder the query is empty, so rows of the
// previous one do not stay. The selection is not restored here; callers that need it select the
// row again.
void CTelefonmarketingAdmin::FillZugewieseneListe()
{
    if (m_nModus == 0 && m_Terminleger.ID)
    {
        if (m_strRechtsOrder.empty())
            m_strRechtsOrder = kRechtsSort[1];
        m_Rechts.SetQuery(TerminlegerKundenListe(m_Terminleger.ID, check(IDC_TMA_HEUTE).GetCheck() != 0, heute(),
                                                 m_strRechtsOrder));
    }
    else if (m_nModus == 1 && m_Vermittler.ID)
        m_Rechts.SetQuery(VermittlerKundenListe(m_Vermittler.ID));
    else
        m_Rechts.SetQuery("");
    m_Rechts.LoadData();
    enableRechts();
}

// Editing and the finished status work on one row, while deleting, unlocking and assigning take
// the whole selection.
void CTelefonmarketingAdmin::enablePool()
{
    const int n = m_Pool.GetSelectedCount();
    enable(IDC_TMA_PK_BEARBEITEN, n == 1);
    enable(IDC_TMA_ERLEDIGT, n == 1);
    enable(IDC_TMA_PK_LOESCHEN, n >= 1);
    enable(IDC_TMA_SPERRE_AUFHEBEN, n >= 1);
    enable(IDC_TMA_ZUWEISEN, n >= 1);
    enable(IDC_TMA_PK_HINZU, m_nModus == 0 || n == 1);
}

void CTelefonmarketingAdmin::enableRechts()
{
    const int n = m_Rechts.GetSelectedCount();
    enable(IDC_TMA_AUSGEBEN, n >= 1);
    enable(IDC_TMA_ZUWEISUNG_AUFHEBEN, n >= 1);
    enable(IDC_TMA_ZURUECKNEHMEN, n >= 1);
}

void CTelefonmarketingAdmin::OnSelchangeModus()
{
    // Anything other than the second entry counts as the setters' mode, also when nothing is
    // chosen in the box.
    const int modus = m_cbModus.GetCurSel() == 1 ? 1 : 0;
    m_nModus = modus;
    UpdateModus();
    InitColumns();
    // Both holders are emptied before the lists are loaded. Otherwise FillPersonenListe would
    // bring the former holder back, and the right list would show rows for someone not chosen in
    // the new mode.
    m_Terminleger.Seek(0);
    m_Terminleger.Blank();
    m_Vermittler.Seek(0);
    m_Vermittler.Blank();
    m_strTerminleger.clear();
    for (CMyList* l : {&m_Links, static_cast<CMyList*>(&m_Pool), &m_Rechts})
        l->UnselectAll();
    FillPersonenListe();
    FillZugewieseneListe();
    FillPkListe();
    enablePool();
    // Run again after loading, so that counts and title match the new lists; the first call has
    // already switched the visible controls.
    UpdateModus();
}

void CTelefonmarketingAdmin::OnModus()
{
    OnSelchangeModus();
}

void CTelefonmarketingAdmin::OnItemchangedLinks(NMHDR*, LRESULT* result)
{
    *result = 0;
    // A reload in FillPersonenListe restores the same holder, so there is nothing to follow up.
    if (m_bLinksLaden)
        return;
    const bool eine = m_Links.GetSelectedCount() == 1;
    enable(IDC_TMA_TL_BEARBEITEN, eine);
    enable(IDC_TMA_TL_LOESCHEN, eine);
    enable(IDC_TMA_MASKE, eine);
    FillZugewieseneListe();
    // With the agents shown 0 is stored, and the next start then selects no setter.
    m_UserVal.Set(kLetzterTerminleger, int(m_nModus == 0 ? m_Terminleger.ID : 0));
    // The name for the title comes from the list's row; it stays empty for agents or without a
    // row, and UpdateModus then writes the title without a name.
    m_strTerminleger.clear();
    if (m_nModus == 0 && m_Terminleger.ID)
        if (MYSQL_ROW row = m_Links.GetCurrentRow())
            m_strTerminleger = m_Terminleger.GetField(row, "Terminleger");
    UpdateModus();
}

void CTelefonmarketingAdmin::OnItemchangedPool(NMHDR*, LRESULT* result)
{
    *result = 0;
    enablePool();
    enable(IDC_TMA_EIGENSCHAFTEN, m_Pool.GetSelectedCount() == 1);
    // Losing the selection keeps the last person, so the details do not go blank when the pool is
    // reloaded. The right list writes the same field: the list used last decides whose details are
    // shown.
    if (m_Pool.GetSelectedCount())
        m_nIDPerson = int(m_PK.IDPerson);
    refreshDetails();
    enableDetails();
    enable(IDC_TMA_MARKETING, m_nIDPerson != 0);
}

void CTelefonmarketingAdmin::OnItemchangedRechts(NMHDR*, LRESULT* result)
{
    *result = 0;
    enableRechts();
    if (m_Rechts.GetSelectedCount())
        m_nIDPerson = int(m_PKRechts.IDPerson);
    refreshDetails();
    enableDetails();
    enable(IDC_TMA_MARKETING, m_nIDPerson != 0 || m_Rechts.GetSelectedCount() > 0);
}

void CTelefonmarketingAdmin::enableDetails()
{
    enable(IDC_TMA_TL_DATEN, m_nIDPerson != 0);
    enable(IDC_TMA_VM_DATEN, m_nIDPerson != 0);
    enable(IDC_TMA_ERSTTERMIN, m_nIDPerson != 0);
}

// Going back to a list whose selection is unchanged raises no change notice. The focus therefore
// also switches the details to the person chosen there.
void CTelefonmarketingAdmin::OnSetfocusPool(NMHDR*, LRESULT* result)
{
    *result = 0;
    if (m_Pool.GetSelectedCount())
        m_nIDPerson = int(m_PK.IDPerson);
    refreshDetails();
}

void CTelefonmarketingAdmin::OnSetfocusRechts(NMHDR*, LRESULT* result)
{
    *result = 0;
    if (m_Rechts.GetSelectedCount())
        m_nIDPerson = int(m_PKRechts.IDPerson);
    refreshDetails();
}

// A double click assigns the whole selection, just like the button; the check only rules out a
// click with no prospect read.
void CTelefonmarketingAdmin::OnDblclkPool(NMHDR*, LRESULT* result)
{
    *result = 0;
    if (m_PK.ID)
        OnZuweisen();
}

void CTelefonmarketingAdmin::OnDblclkRechts(NMHDR*, LRESULT* result)
{
    *result = 0;
    if (m_PKRechts.ID)
        OnZuruecknehmen();
}

void CTelefonmarketingAdmin::OnColumnclickPool(NMHDR* hdr, LRESULT* result)
{
    *result = 0;
    OnPoolColumn(reinterpret_cast<NMLISTVIEW*>(hdr)->iSubItem);
}

void CTelefonmarketingAdmin::OnColumnclickRechts(NMHDR* hdr, LRESULT* result)
{
    *result = 0;
    OnRechtsColumn(reinterpret_cast<NMLISTVIEW*>(hdr)->iSubItem);
}

void CTelefonmarketingAdmin::OnPoolColumn(int column)
{
    if (column < 0 || column > 5)
        return;
    // A second click on the same title does nothing, as there is no reverse order. FillPkListe
    // keeps the selected row by itself.
    if (CompareNoCase(kPoolSort[column], m_strPoolOrder) == 0)
        return;
    m_strPoolOrder = kPoolSort[column];
    FillPkListe();
}

void CTelefonmarketingAdmin::OnRechtsColumn(int column)
{
    // A column without a sort of its own falls back to the order by person.
    const char* sort = column >= 0 && column <= 4 ? kRechtsSort[column] : kRechtsSort[1];
    if (CompareNoCase(sort, m_strRechtsOrder) == 0)
        return;
    m_strRechtsOrder = sort;
    // FillZugewieseneListe does not restore the selection, so it is noted and put back here.
    const unsigned vorher = m_Rechts.GetSelectedCount() ? m_PKRechts.ID : 0;
    FillZugewieseneListe();
    if (vorher)
        m_Rechts.SelectRowByID(vorher);
}

// Stores the new state for the user, so the pool opens with the same filters next time, and then
// reloads. An ID that is not in kFilter is not stored, but the pool is still reloaded.
void CTelefonmarketingAdmin::OnFilter(int id)
{
    for (const Filter& f : kFilter)
        if (f.id == id)
            m_UserVal.Set(f.key, check(id).GetCheck() ? 1 : 0);
    FillPkListe();
}

void CTelefonmarketingAdmin::OnHeute()
{
    m_Rechts.UnselectAll();
    FillZugewieseneListe();
}

// Searches the pool by source, name or company, for the setters only. The pool is first brought
// into the order of the searched field: typing a company while it is sorted by person switches to
// entry 2 of kPoolSort and reloads. The first hit's row is selected.
void CTelefonmarketingAdmin::Suche(int id)
{
    if (m_bSuchtextSetzen || m_nModus != 0)
        return;
    CPkSuchEdit& edit = id == IDC_TMA_SUCHE_QUELLE  ? m_editQuelle
                        : id == IDC_TMA_SUCHE_FIRMA ? m_editFirma
                                                    : m_editName;
    const std::string text = edit.Str();
    if (text.empty())
        return;
    const char* order = id == IDC_TMA_SUCHE_QUELLE  ? kPoolSort[0]
                        : id == IDC_TMA_SUCHE_FIRMA ? kPoolSort[2]
                                                    : kPoolSort[1];
    if (CompareNoCase(order, m_strPoolOrder) != 0)
    {
        m_strPoolOrder = order;
        FillPkListe();
    }
    // Taken after a possible reload, so that the search runs over the same rows and order as the
    // list now shows.
    const std::string query = m_Pool.GetQuerystring();
    unsigned found = 0;
    if (!query.empty())
        found = id == IDC_TMA_SUCHE_QUELLE  ? m_PKSuche.FindAdressquelle(text, query)
                : id == IDC_TMA_SUCHE_FIRMA ? m_PKSuche.FindFirmenName(text, query)
                                            : m_PKSuche.FindName(text, query);
    // A prospect that was found but has no row to select counts as no hit; the former selection
    // must not pass for the result.
    if (!found || !m_Pool.SelectRowByID(found))
        m_Pool.UnselectAll();
}

// Writes to a search box without starting a search: Suche returns at once while the flag is set.
// The flag covers change notices that arrive while SetText runs.
void CTelefonmarketingAdmin::setSuchText(CPkSuchEdit& edit, const std::string& text)
{
    m_bSuchtextSetzen = true;
    edit.SetText(text);
    m_bSuchtextSetzen = false;
}

// Entering one search box empties the other two, so the text on screen is the one that led to the
// selected row. The other focus handlers do the same.
void CTelefonmarketingAdmin::OnSetfocusQuelle()
{
    setSuchText(m_editFirma, "");
    setSuchText(m_editName, "");
}

void CTelefonmarketingAdmin::OnSetfocusName()
{
    setSuchText(m_editQuelle, "");
    setSuchText(m_editFirma, "");
}

void CTelefonmarketingAdmin::OnSetfocusFirma()
{
    setSuchText(m_editQuelle, "");
    setSuchText(m_editName, "");
}

void CTelefonmarketingAdmin::OnKillfocusSperrtage()
{
    // What is stored is the number as GetSperrtage reads it, so "-3" is saved as 0. The days
    // decide who counts as locked, hence the renewed lists and counts.
    m_Global.Set(kSperrtage, GetSperrtage());
    if (m_Pool.GetItemCount() > 0)
    {
        FillPkListe();
        FillZugewieseneListe();
    }
    UpdateModus();
}

// ---- moving prospects

void CTelefonmarketingAdmin::OnZuweisen()
{
    // The prospect's ID is noted before the lists are reloaded. After the move it belongs to the
    // right list, where it is selected again.
    const unsigned merken = m_PK.ID;
    if (m_nModus == 1)
    {
        if (!m_Vermittler.ID)
        {
            AfxMessageBox("Es ist kein Vermittler gewählt, dem Termine zugewiesen werden könnten!");
            return;
        }
        CWaitCursor warten;
        // The row supplies the appointment and the walk supplies its prospect, so two selected
        // appointments of one person are issued one by one. A refused write ends the walk;
        // appointments already issued stay with the agent.
        jedeGewaehlte(m_Pool, [&](CPotentiellerKunde& pk, MYSQL_ROW row) {
            const int idTermin = row ? m_PK.GetIntField(row, kPoolTerminSchluessel) : 0;
            return pk.IssueWithAppointment(unsigned(idTermin), m_Vermittler.ID);
        });
    }
    else
    {
        if (!m_Terminleger.ID)
        {
            AfxMessageBox("Es ist kein Terminleger gewählt, dem Kunden zugewiesen werden könnten!");
            return;
        }
        CWaitCursor warten;
        // Read once, so that the same lock period applies to the whole selection.
        const int sperrtage = GetSperrtage();
        // False also for a prospect that is locked or held: the others are still assigned.
        jedeGewaehlte(m_Pool, [&](CPotentiellerKunde& pk, MYSQL_ROW) {
            pk.AssignToTerminleger(m_Terminleger, sperrtage);
            return true;
        });
    }
    FillPkListe();
    m_Pool.UnselectAll();
    FillZugewieseneListe();
    m_Rechts.SelectRowByID(merken);
    // The setters' list has columns with totals that change with each assignment; the agents' list
    // shows only names and needs no reload.
    if (m_nModus == 0)
        FillPersonenListe();
    UpdateModus();
}

// The way back from OnZuweisen. The operation depends on the mode, and a failed write ends the
// walk with the remaining rows untouched. The noted prospect is looked for in the pool through
// waehleInPool, because the agents' pool is keyed by appointment.
void CTelefonmarketingAdmin::OnZuruecknehmen()
{
    const unsigned merken = m_PKRechts.ID;
    {
        CWaitCursor warten;
        jedeGewaehlte(m_Rechts, [&](CPotentiellerKunde& pk, MYSQL_ROW) {
            return m_nModus == 0 ? pk.ReturnFromTerminleger() : pk.ReturnFromVermittler(0);
        });
    }
    FillPkListe();
    waehleInPool(merken);
    FillZugewieseneListe();
    m_Rechts.UnselectAll();
    if (m_nModus == 0)
        FillPersonenListe();
    UpdateModus();
}

void CTelefonmarketingAdmin::OnAdressenZuweisen()
{
    // The link is hidden for the agents, but the menu command leads here as well, so the mode is
    // checked again.
    if (m_nModus != 0)
        return;
    {
        CWaitCursor warten;
        jedeGewaehlte(m_Rechts,
                      [&](CPotentiellerKunde& pk, MYSQL_ROW) { return pk.IssueToTerminleger(m_Terminleger); });
    }
    // Issuing changes the date shown on the right and can change the totals on the left; the
    // selection in the pool is left alone.
    FillZugewieseneListe();
    FillPersonenListe();
}

// Selects the rows without an issue date, ready for OnAdressenZuweisen. The earlier selection is
// dropped first, or rows already issued would remain in it.
void CTelefonmarketingAdmin::OnNichtAusgegebene()
{
    m_Rechts.UnselectAll();
    for (int i = 0; i < m_Rechts.GetItemCount(); ++i)
        if (MYSQL_ROW row = m_Rechts.GetRow(i))
            if (m_PKRechts.GetDatumField(row, "Zugewiesen").Long() == 0)
                m_Rechts.SetItemState(i, LVIS_SELECTED, LVIS_SELECTED);
    enableRechts();
}

void CTelefonmarketingAdmin::OnAlle()
{
    m_Rechts.SelectAll();
    enableRechts();
}

void CTelefonmarketingAdmin::OnKeine()
{
    m_Rechts.UnselectAll();
    enableRechts();
}

void CTelefonmarketingAdmin::OnSperreAufheben()
{
    if (AfxMessageBox("Sollen die Sperrfrist für die gewählten Personen wirklich aufgehoben werden?",
                      MB_YESNO) != IDYES)
        return;
    // Noted before the walk and the reload, both of which can change what m_PK holds. The pool is
    // keyed by prospect here, so the ID can be selected directly.
    const unsigned merken = m_PK.ID;
    jedeGewaehlte(m_Pool, [](CPotentiellerKunde& pk, MYSQL_ROW) { return pk.ClearSperre(); });
    FillPkListe();
    m_Pool.SelectRowByID(merken);
    UpdateModus();
}

void CTelefonmarketingAdmin::OnZuweisungAufheben()
{
    if (AfxMessageBox("Sollen die Zuweisung für die gewählten Personen wirklich aufgehoben werden?",
                      MB_YESNO) != IDYES)
        return;
    jedeGewaehlte(m_Rechts, [](CPotentiellerKunde& pk, MYSQL_ROW) { return pk.UnassignTerminleger(); });
    FillZugewieseneListe();
    UpdateModus();
    // Read after the reload, so the details follow whatever the right list's record holds then and
    // not the person who was just released.
    m_nIDPerson = int(m_PKRechts.IDPerson);
    refreshDetails();
}

// The link does opposite things: for the agents it sets the finished status, for the setters it
// removes it, and only from a prospect that has it. UpdateModus changes its caption to match.
void CTelefonmarketingAdmin::OnErledigt()
{
    if (m_Pool.GetSelectedCount() != 1)
        return;
    const unsigned merken = m_PK.ID;
    if (m_nModus == 1)
    {
        if (AfxMessageBox("Soll der Status Erledigt für die gewählte Person wirklich gesetzt werden?",
                          MB_YESNO) != IDYES)
            return;
        // Two keys are needed here: the prospect's ID to change the record and the appointment's
        // key to find the row again.
        const unsigned zeile = poolZeile();
        CPotentiellerKunde pk;
        if (pk.Seek(int(merken)))
            pk.SetErledigt(true);
        FillPkListe();
        m_Pool.SelectRowByID(zeile);
        return;
    }
    if (m_PK.KI != CPotentiellerKunde::kErledigt)
        return;
    if (AfxMessageBox("Soll der Status Erledigt für die gewählte Person wirklich aufgehoben werden?",
                      MB_YESNO) != IDYES)
        return;
    jedeGewaehlte(m_Pool, [](CPotentiellerKunde& pk, MYSQL_ROW) { return pk.ClearErledigt(); });
    FillPkListe();
    m_Pool.SelectRowByID(merken);
    UpdateModus();
}

// For the setters the prospects themselves are deleted by the list, which asks first. For the
// agents only the appointments go and the prospects stay.
void CTelefonmarketingAdmin::OnPkLoeschen()
{
    if (m_nModus == 0)
    {
        if (m_Pool.DeleteSelected(true) > 0)
        {
            FillPkListe();
            m_Pool.UnselectAll();
            UpdateModus();
        }
        return;
    }
    if (AfxMessageBox("Sollen die markierten Termine wirklich gelöscht werden?", MB_YESNO) != IDYES)
        return;
    m_Pool.GetFirstSelectedItem();
    MYSQL_ROW row = nullptr;
    // This walk does not use jedeGewaehlte, which needs the prospect and stops when one is gone.
    // Here an appointment that was deleted meanwhile is passed over and the rest are still
    // removed.
    while (m_Pool.GetNextSelectedID(&row))
    {
        const int idTermin = row ? m_PK.GetIntField(row, kPoolTerminSchluessel) : 0;
        CTLTermin termin;
        if (idTermin && termin.Seek(idTermin))
            termin.QuickDelete("");
    }
    FillPkListe();
    m_Pool.UnselectAll();
}

LRESULT CTelefonmarketingAdmin::OnDeletePk(WPARAM, LPARAM id)
{
    CPotentiellerKunde::AbhaengigeDatenLoeschen(int(id));
    return 1;
}

void CTelefonmarketingAdmin::OnPkHinzufuegen()
{
    CPkEditDlg* editor = GetPkEditDlg();
    editor->SetCaller(this);
    editor->ShowWindow(SW_SHOW);
}

void CTelefonmarketingAdmin::OnPkBearbeiten()
{
    if (m_Pool.GetSelectedCount() != 1)
        return;
    // The setters' editor is not modal: this method returns at once, and the pool is renewed when
    // WM_PK_GESPEICHERT arrives. The agents get a modal dialog on the appointment instead, with
    // the reload directly after it.
    if (m_nModus == 0)
    {
        CPkEditDlg* editor = GetPkEditDlg();
        editor->SetCaller(this);
        editor->LoadPerson(int(m_PK.IDPerson));
        editor->ShowWindow(SW_SHOW);
        return;
    }
    // The appointment's key is in the row, not in a field of m_PK, so the walk is started only to
    // get at the row.
    m_Pool.GetFirstSelectedItem();
    MYSQL_ROW row = nullptr;
    if (!m_Pool.GetNextSelectedID(&row) || !row)
        return;
    CTelefonmarketingTerminergebnisDlg dlg(nullptr);
    // The appointment is read afresh; one that has been deleted meanwhile opens no dialog.
    if (!dlg.m_Termin.Seek(m_PK.GetIntField(row, kPoolTerminSchluessel)))
        return;
    if (dlg.DoModal() == IDOK)
        FillPkListe();
}

// Answers the editor's saving. With an ID the saved prospect is selected, in the agents' mode by
// its newest appointment; with 0 the row that FillPkListe has restored stays.
LRESULT CTelefonmarketingAdmin::OnPkGespeichert(WPARAM, LPARAM id)
{
    FillPkListe();
    if (id)
        waehleInPool(unsigned(id));
    UpdateModus();
    return 0;
}

void CTelefonmarketingAdmin::OnTlHinzufuegen()
{
    if (m_nModus == 1)
    {
        CVermittlerEditDlg dlg(nullptr);
        if (dlg.DoModal() == IDOK)
        {
            m_Links.UnselectAll();
            FillPersonenListe();
        }
        return;
    }
    CUserEditDlg dlg(nullptr);
    if (dlg.DoModal() != IDOK)
        return;
    CTerminleger tl;
    const unsigned idUser = dlg.GetSelectedID();
    if (!idUser)
        return;
    // The setter is looked up by the user first, so choosing someone who is already a setter saves
    // to that record instead of adding another. The user ID is set again for the case that none
    // was found.
    tl.GetByUser(idUser);
    tl.IDUser = idUser;
    tl.SaveChanged();
    FillPersonenListe();
    // The reload brings the former holder back, so it is unselected before the new setter is
    // chosen. That selection then fills the right list through OnItemchangedLinks.
    m_Links.UnselectAll();
    m_Links.SelectRowByID(tl.ID);
    UpdateModus();
}

void CTelefonmarketingAdmin::OnTlBearbeiten()
{
    if (m_nModus == 0 && m_Terminleger.ID)
        OnTlHinzufuegen();
}

void CTelefonmarketingAdmin::OnTlLoeschen()
{
    if (m_nModus != 0 || m_Links.GetSelectedCount() != 1 || !m_Terminleger.ID)
        return;
    if (AfxMessageBox("Sollen die markierten Terminleger wirklich gelöscht werden?", MB_YESNO) != IDYES)
        return;
    // A setter whose customers were not freed stays, so none of them points to a setter gone.
    if (!m_PKAnzahl.ReleaseTerminleger(m_Terminleger.ID))
        return;
    m_Terminleger.QuickDelete("");
    // The released prospects can count as free again, so the pool is loaded anew as well.
    FillPkListe();
    m_Pool.UnselectAll();
    // The record may still carry the ID of the deleted setter; FillPersonenListe blanks it when
    // neither the list nor a lookup finds it.
    FillPersonenListe();
    m_Links.UnselectAll();
    // Moves on to the first remaining setter, so that the right list does not stay on the deleted
    // one.
    m_Links.SelectFirstRow();
    UpdateModus();
}

// ---- the work list of one setter or agent

void CTelefonmarketingAdmin::OnMaske()
{
    const unsigned id = m_nModus == 0 ? m_Terminleger.ID : m_Vermittler.ID;
    if (!id)
        return;
    // Posted with the mode and the ID of the setter or agent, so the view switches to the work
    // list only after this click has been handled.
    if (CWnd* view = GetParent())
        view->PostMessage(WM_TM_ARBEITSLISTE, WPARAM(m_nModus), LPARAM(id));
}

// Opens the person last chosen in either list. The 0 in the message stands for the setter's side;
// OnVmDaten sends 1 for the agent's.
void CTelefonmarketingAdmin::OnTlDaten()
{
    if (m_nIDPerson)
        if (CWnd* view = GetParent())
            view->PostMessage(WM_TM_PK_OEFFNEN, 0, LPARAM(m_nIDPerson));
}

void CTelefonmarketingAdmin::OnVmDaten()
{
    if (m_nIDPerson)
        if (CWnd* view = GetParent())
            view->PostMessage(WM_TM_PK_OEFFNEN, 1, LPARAM(m_nIDPerson));
}

// Lets the dialog reach down in its view and passes the gain in height on. ReachViewBottom resizes
// the window, which runs this handler a second time inside the first; that inner call finds no
// difference and returns, so the controls are moved once, by the outer call.
void CTelefonmarketingAdmin::OnWindowPosChanged(void* pos)
{
    CBkDialog::OnWindowPosChanged(pos);
    CRect vorher;
    GetClientRect(&vorher);
    ReachViewBottom(*this, 250, 1 << 20);
    CRect nachher;
    GetClientRect(&nachher);
    // A client area going from 500 to 560 gives 60: the lower controls move down by 60 and both
    // lists grow by 60. Pool and filter boxes shift alike, so the gap kept in m_nFilterAbstand
    // remains right.
    const int delta = nachher.Height() - vorher.Height();
    if (delta == 0)
        return;
    for (int id : kUnten)
        MoveCtrl(id, 0, delta);
    StrechCtrl(IDC_TMA_POOL, 0, delta);
    StrechCtrl(IDC_TMA_RECHTS, 0, delta);
}
