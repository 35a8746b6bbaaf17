/*
 * Shows the repayment side of one loan in four panels, one per repayment kind, and writes typed
 * values back. ShowDarlehen fills the fields from the loan object; StoreDarlehen passes them to
 * the loan and ends in speichern, which writes the row unless the input form takes that over.
 * Values that hang together, such as rate, term and monthly payment, are not all stored in one go:
 * some have a focus handler that sets one value, stores and shows the loan again. The loan is a
 * pointer set from outside, so storing first asks geladen. The fields must be registered before
 * the window is created.
 */
#include "immoass/financingdialogs/HypoTilgDlg.h"

#include "core/Escape.h"
#include "immoass/property/DarlehenListen.h"
#include "immoass/financingdialogs/FinancingRes.h"
#include "immoass/financingdialogs/HypoInputDlg.h"
#include "immoass/financingdialogs/ImmobilienBSVAnnuitaetDlg.h"
#include "immoass/property/Immobilie.h"
#include "immoass/financingdialogs/ImmobilienZinssaetzeDlg.h"
#include "platform/afx/WaitCursor.h"
#include "family/kvdata/windows/KvApp.h"

using namespace financing;

namespace
{
// Key of the stored default. A changed spelling would write to another entry and leave the old one
// behind.
const char* const kDefaultTilgung = "IMMOASS Default anfängliche Tilgung in Prozent";
} // namespace

CHypoTilgDlg::CHypoTilgDlg(UINT templateId, CWnd* parent) : CBkDialog(templateId, parent)
{
    SetBackgroundColor(kWeiss);
    SetFont("Arial", 10, 400);
    SetEditFont("Arial", 10, 400);
    SetEditBordercolor(kRahmen);
}

CHypoTilgDlg::~CHypoTilgDlg()
{
    m_Global.ClearUndoList();
}

// Ends the store of all four panels. The callers have already put the typed values into the loan
// object, so only the row write and a possible refresh are left to do here.
void CHypoTilgDlg::speichern()
{
    // Only the fields this desk changed, over what it read; after another desk's change the
    // panel shows the loan as it is now, or its old values would be stored as changes.
    auto* form = dynamic_cast<CHypoInputDlg*>(GetParent());
    // When the form answers true, the values stay in the loan object and neither the write nor the
    // refresh happens here. A panel whose parent is not the input form has nobody to leave it to
    // and writes itself.
    if (form && form->SpeichertAlles())
        return;
    m_pDarlehen->UpdateChanged();
    // Asked after the write, so the typed values are already stored when the refresh replaces what
    // the fields show.
    if (!m_pDarlehen->OthersChangedRow())
        return;
    // The form beside holds the same loan: it shows the fields another desk stored, too.
    if (form)
        form->ShowDarlehen();
    else
        ShowDarlehen();
}

// Binds whatever fields the constructor registered in m_Edits. The overrides call this first and
// then attach their own links and lists.
void CHypoTilgDlg::DoDataExchange(CDataExchange* dx)
{
    CBkDialog::DoDataExchange(dx);
    m_Edits.Bind(dx);
}

BOOL CHypoTilgDlg::OnInitDialog()
{
    CBkDialog::OnInitDialog();
    // The panel is built anew whenever the form shows the loan again, which happens when the
    // user leaves a field for another: it must leave the keyboard in the field clicked into.
    return FALSE;
}

// Annuity

BEGIN_MESSAGE_MAP(CHypoTilgAnDlg, CHypoTilgDlg)
ON_EN_KILLFOCUS(IDC_TA_TILGUNG, OnKillfocusTilgung)
ON_EN_KILLFOCUS(IDC_TA_LAUFZEIT, OnKillfocusLaufzeit)
ON_EN_KILLFOCUS(IDC_TA_KAPITALDIENST, OnKillfocusKapitaldienst)
ON_BN_CLICKED(IDC_TA_STAFFELN, OnStaffeln)
END_MESSAGE_MAP()

CHypoTilgAnDlg::CHypoTilgAnDlg(CWnd* parent) : CHypoTilgDlg(IDD_HYPO_TILG_AN, parent)
{
    // Registered before Create, because creating the window runs the data exchange that binds
    // these fields. Create stands in this constructor and not in the base class's: during the base
    // constructor the virtual calls would not yet reach the overrides of this class.
    m_Edits.Add(IDC_TA_TILGUNG, CVal::T_MONEY);
    m_Edits.Add(IDC_TA_LAUFZEIT, CVal::T_ULONG);
    m_Edits.Add(IDC_TA_KAPITALDIENST, CVal::T_MONEY);
    m_Edits.Add(IDC_TA_SONDERTILGPA, CVal::T_MONEY);
    Create(IDD_HYPO_TILG_AN, parent);
}

CHypoTilgAnDlg::~CHypoTilgAnDlg()
{
    // The window goes while the list, the link and the overrides of this class still exist. Left
    // to the base destructor, it would outlive the controls bound to it.
    DestroyWindow();
}

void CHypoTilgAnDlg::DoDataExchange(CDataExchange* dx)
{
    CHypoTilgDlg::DoDataExchange(dx);
    DDX_Control(dx, IDC_TA_STAFFELN, m_linkStaffeln);
    DDX_Control(dx, IDC_TA_LISTE, m_Liste);
}

BOOL CHypoTilgAnDlg::OnInitDialog()
{
    CHypoTilgDlg::OnInitDialog();
    m_Liste.SetTabelle(m_TilgungssatzListe);
    m_Liste.AddColumn("", 1, "xxx", 1, 0);
    m_Liste.AddColumn("Dauer", 65, "Jahre", 1, 0);
    m_Liste.AddColumn("Prozent", 90, "Prozent", 1, 5);
    return FALSE;
}

// Shows the loan and decides which fields may be edited. It also runs without a stored loan: the
// fields are then emptied and locked, so nothing of the loan shown before remains.
void CHypoTilgAnDlg::ShowDarlehen()
{
    // The panel can be asked to show before its window or controls exist; the calls below use the
    // result of GetDlgItem unchecked.
    if (!GetSafeHwnd() || !GetDlgItem(IDC_TA_TILGUNG))
        return;
    const bool loaded = geladen();
    const unsigned id = loaded ? m_pDarlehen->ID : 0;
    // The number of stages decides both the link text and the locks. No stage gives the invitation
    // to add some, 1 gives "1 Tilgungssatz bearbeiten...", 3 gives "3 Tilgungssätze
    // bearbeiten...".
    const int zinsStufen = loaded ? m_Zinssatz.GetCount(id) : 0;
    const int tilgStufen = loaded ? m_Tilgungssatz.GetCount(id) : 0;
    std::string link = "anfänglichen Tilgungssatz staffeln...";
    if (tilgStufen == 1)
        link = Format("%d Tilgungssatz bearbeiten...", tilgStufen);
    else if (tilgStufen > 1)
        link = Format("%d Tilgungssätze bearbeiten...", tilgStufen);
    m_linkStaffeln.SetText(link.c_str());
    // Once repayment stages exist, a single rate or term no longer describes the loan, so both are
    // locked. The monthly payment is locked by interest stages as well. The yearly special
    // repayment depends on neither and stays open for every stored loan.
    GetDlgItem(IDC_TA_TILGUNG)->EnableWindow(loaded && tilgStufen == 0);
    GetDlgItem(IDC_TA_LAUFZEIT)->EnableWindow(loaded && tilgStufen == 0);
    GetDlgItem(IDC_TA_KAPITALDIENST)->EnableWindow(loaded && tilgStufen == 0 && zinsStufen == 0);
    GetDlgItem(IDC_TA_SONDERTILGPA)->EnableWindow(loaded);
    m_linkStaffeln.EnableWindow(loaded);
    if (!loaded)
    {
        m_Edits.Money(IDC_TA_TILGUNG, 0);
        m_Edits.Money(IDC_TA_KAPITALDIENST, 0);
        m_Edits.Money(IDC_TA_SONDERTILGPA, 0);
        m_Edits.Text(IDC_TA_LAUFZEIT, "");
        SetDlgItemText(IDC_TA_LAUFZEIT_LABEL, "Jahre");
        m_Liste.ShowWindow(SW_HIDE);
        return;
    }
    m_Liste.ShowWindow(tilgStufen > 0 ? SW_SHOW : SW_HIDE);
    m_Edits.Money(IDC_TA_TILGUNG, m_pDarlehen->GetTilgungProzent());
    m_Edits.Money(IDC_TA_KAPITALDIENST, m_pDarlehen->GetKapitaldienst());
    m_Edits.Money(IDC_TA_SONDERTILGPA, m_pDarlehen->GetSondertilgPa());
    // The field shows whole years and the label carries the rest: 126 months give 10 and "Jahre, 6
    // Monate", 121 give 10 and "Jahre, 1 Monat", 120 give 10 and plain "Jahre".
    const int monate = m_pDarlehen->GetGesamtMonate();
    m_Edits.Zahl(IDC_TA_LAUFZEIT, monate / 12);
    const int rest = monate % 12;
    const std::string label = rest == 0 ? "Jahre" : rest == 1 ? "Jahre, 1 Monat" : Format("Jahre, %d Monate", rest);
    SetDlgItemText(IDC_TA_LAUFZEIT_LABEL, label.c_str());
    CWaitCursor wait;
    // The list has its own record, m_TilgungssatzListe, apart from the m_Tilgungssatz that counted
    // the stages above.
    m_Liste.LoadQuery(darlehenlisten::Tilgungssaetze(m_TilgungssatzListe, int(id)));
}

// Stores first, so that the stages dialog meets the typed values and not older ones. If it returns
// 0, the loan is left as stored; otherwise the panel is shown again, since the number of stages
// may have changed and with it the locks and the link text.
void CHypoTilgAnDlg::OnStaffeln()
{
    StoreDarlehen();
    if (!geladen() || !RunZinssaetzeDlg(nullptr, m_pDarlehen->ID, 1))
        return;
    m_pDarlehen->SetZinssaetze();
    ShowDarlehen();
}

// Takes only the rate and the special repayment. Term and monthly payment are left out because
// they have their own focus handlers: writing all three at once would let a value merely on
// display compete with the one just typed. The closing ShowDarlehen reads them anew from the loan.
void CHypoTilgAnDlg::StoreDarlehen()
{
    if (!geladen() || !GetDlgItem(IDC_TA_TILGUNG))
        return;
    m_pDarlehen->SetTilgungProzent(m_Edits.Money(IDC_TA_TILGUNG));
    m_pDarlehen->SetSondertilgPa(m_Edits.Money(IDC_TA_SONDERTILGPA));
    speichern();
    ShowDarlehen();
}

// Handles only the default. The loan gets the rate through StoreDarlehen, which the base class
// calls from OnKillFocusHandler.
void CHypoTilgAnDlg::OnKillfocusTilgung()
{
    // A company default is changed only by a user with the maximum rights; the loan takes
    // the typed rate in any case.
    if (CKvApp::CurrentUserHasMaxRights())
        m_Global.Set(kDefaultTilgung, m_Edits.Money(IDC_TA_TILGUNG));
}

void CHypoTilgAnDlg::OnKillfocusLaufzeit()
{
    if (!geladen())
        return;
    CWaitCursor wait;
    // The field counts whole years, the loan months: 10 becomes 120.
    m_pDarlehen->SetGesamtMonate(m_Edits.Zahl(IDC_TA_LAUFZEIT) * 12);
    speichern();
    ShowDarlehen();
}

// Makes the monthly payment the leading value: it is set alone, stored, and then rate and term are
// read back from the loan.
void CHypoTilgAnDlg::OnKillfocusKapitaldienst()
{
    if (!geladen())
        return;
    m_pDarlehen->SetKapitaldienst(m_Edits.Money(IDC_TA_KAPITALDIENST));
    speichern();
    ShowDarlehen();
}

// Bullet repayment

CHypoTilgEndDlg::CHypoTilgEndDlg(CWnd* parent) : CHypoTilgDlg(IDD_HYPO_TILG_END, parent)
{
    m_Edits.Add(IDC_TE_LVTEXT, CVal::T_TEXT);
    for (int id : {IDC_TE_BEITRAG, IDC_TE_INDEX, IDC_TE_BEITRAG_NEU, IDC_TE_INDEX_NEU, IDC_TE_ABLAUFLEISTUNG})
        m_Edits.Add(id, CVal::T_MONEY);
    for (int id : {IDC_TE_NEU_MONAT, IDC_TE_NEU_JAHR, IDC_TE_ABLAUF_MONAT, IDC_TE_ABLAUF_JAHR})
        m_Edits.Add(id, CVal::T_ULONG);
    Create(IDD_HYPO_TILG_END, parent);
}

CHypoTilgEndDlg::~CHypoTilgEndDlg()
{
    DestroyWindow();
}

// Asks only for a loan object, not for a stored one, so a loan with ID 0 is shown with the values
// it holds. Storing is stricter and needs an ID.
void CHypoTilgEndDlg::ShowDarlehen()
{
    if (!m_pDarlehen || !GetSafeHwnd() || !GetDlgItem(IDC_TE_NEU_MONAT))
        return;
    CDarlehen& d = *m_pDarlehen;
    m_Edits.Text(IDC_TE_LVTEXT, d.LVText);
    m_Edits.Money(IDC_TE_BEITRAG, d.Beitrag);
    m_Edits.Money(IDC_TE_INDEX, d.BeitragIndex);
    m_Edits.Zahl(IDC_TE_NEU_MONAT, d.BeitragNeuAbMonat);
    m_Edits.Zahl(IDC_TE_NEU_JAHR, d.BeitragNeuAbJahr);
    m_Edits.Money(IDC_TE_BEITRAG_NEU, d.BeitragNeu);
    m_Edits.Money(IDC_TE_INDEX_NEU, d.BeitragNeuIndex);
    m_Edits.Zahl(IDC_TE_ABLAUF_MONAT, d.GetAblaufMonat());
    m_Edits.Zahl(IDC_TE_ABLAUF_JAHR, d.GetAblaufJahr());
    m_Edits.Money(IDC_TE_ABLAUFLEISTUNG, d.GetAblaufleistung());
}

// Unlike the annuity panel it does not show the loan again after the store; the typed texts stay
// as they are unless speichern refreshes them after another desk's change.
void CHypoTilgEndDlg::StoreDarlehen()
{
    if (!geladen() || !GetSafeHwnd())
        return;
    CDarlehen& d = *m_pDarlehen;
    d.BeitragNeuAbMonat = m_Edits.Zahl(IDC_TE_NEU_MONAT);
    d.BeitragNeuAbJahr = m_Edits.Zahl(IDC_TE_NEU_JAHR);
    d.LVText = m_Edits.Text(IDC_TE_LVTEXT);
    d.BeitragNeuIndex = m_Edits.Money(IDC_TE_INDEX_NEU);
    d.BeitragNeu = m_Edits.Money(IDC_TE_BEITRAG_NEU);
    d.BeitragIndex = m_Edits.Money(IDC_TE_INDEX);
    d.Beitrag = m_Edits.Money(IDC_TE_BEITRAG);
    d.SetAblaufleistung(m_Edits.Money(IDC_TE_ABLAUFLEISTUNG));
    d.SetAblaufMonat(m_Edits.Zahl(IDC_TE_ABLAUF_MONAT));
    d.SetAblaufJahr(m_Edits.Zahl(IDC_TE_ABLAUF_JAHR));
    speichern();
}

// Fixed repayment amount

CHypoTilgTiDlg::CHypoTilgTiDlg(CWnd* parent) : CHypoTilgDlg(IDD_HYPO_TILG_TI, parent)
{
    m_Edits.Add(IDC_TT_BETRAG, CVal::T_MONEY);
    Create(IDD_HYPO_TILG_TI, parent);
}

CHypoTilgTiDlg::~CHypoTilgTiDlg()
{
    DestroyWindow();
}

BOOL CHypoTilgTiDlg::OnInitDialog()
{
    CHypoTilgDlg::OnInitDialog();
    // The selected position goes into the loan as its interval number and comes back the same way.
    // Reordering these ids would give stored loans another interval.
    m_Intervall.Attach(this);
    for (UINT id : {IDC_TT_MONATLICH, IDC_TT_VIERTELJAEHRLICH, IDC_TT_HALBJAEHRLICH, IDC_TT_JAEHRLICH})
        m_Intervall.Add(id);
    return FALSE;
}

void CHypoTilgTiDlg::ShowDarlehen()
{
    if (!m_pDarlehen || !GetSafeHwnd())
        return;
    m_Edits.Money(IDC_TT_BETRAG, m_pDarlehen->GetTilgungsbetrag());
    m_Intervall.SetCurSel(m_pDarlehen->GetTilgungsverrechnung());
}

// Both values are set before the one store, so interval and amount reach the row together.
void CHypoTilgTiDlg::StoreDarlehen()
{
    if (!geladen() || !GetSafeHwnd())
        return;
    m_pDarlehen->SetTilgungsverrechnung(m_Intervall.GetCurSel());
    m_pDarlehen->SetTilgungsbetrag(m_Edits.Money(IDC_TT_BETRAG));
    speichern();
}

// Building society

BEGIN_MESSAGE_MAP(CHypoTilgBSVDlg, CHypoTilgDlg)
ON_EN_KILLFOCUS(IDC_TB_GEBUEHR, OnKillfocusGebuehr)
ON_BN_CLICKED(IDC_TB_TILGUNG_LINK, OnTilgungLink)
END_MESSAGE_MAP()

CHypoTilgBSVDlg::CHypoTilgBSVDlg(CWnd* parent) : CHypoTilgDlg(IDD_HYPO_TILG_BSV, parent)
{
    for (int id : {IDC_TB_STARTGUTHABEN, IDC_TB_EINZAHLUNG, IDC_TB_RATE, IDC_TB_GUTHABENZINS, IDC_TB_DARLEHEN,
                   IDC_TB_GEBUEHR_PRZ, IDC_TB_GEBUEHR, IDC_TB_NOMINAL, IDC_TB_TILGUNG})
        m_Edits.Add(id, CVal::T_MONEY);
    for (int id : {IDC_TB_RATE_MONAT, IDC_TB_RATE_JAHR, IDC_TB_MONAT, IDC_TB_JAHR})
        m_Edits.Add(id, CVal::T_ULONG);
    Create(IDD_HYPO_TILG_BSV, parent);
}

CHypoTilgBSVDlg::~CHypoTilgBSVDlg()
{
    DestroyWindow();
}

void CHypoTilgBSVDlg::DoDataExchange(CDataExchange* dx)
{
    CHypoTilgDlg::DoDataExchange(dx);
    DDX_Control(dx, IDC_TB_TILGUNG_LINK, m_linkTilgung);
}

void CHypoTilgBSVDlg::ShowDarlehen()
{
    if (!m_pDarlehen || !GetSafeHwnd() || !GetDlgItem(IDC_TB_TILGUNG))
        return;
    CDarlehen& d = *m_pDarlehen;
    m_Edits.Money(IDC_TB_STARTGUTHABEN, d.GetBSV_Startguthaben());
    m_Edits.Money(IDC_TB_EINZAHLUNG, d.GetBSV_Eigenkapital());
    m_Edits.Money(IDC_TB_RATE, d.GetBSV_Rate());
    m_Edits.Zahl(IDC_TB_RATE_MONAT, d.GetBSV_RateMonat());
    m_Edits.Zahl(IDC_TB_RATE_JAHR, d.GetBSV_RateJahr());
    m_Edits.Money(IDC_TB_GUTHABENZINS, d.GetBSV_Guthabenzins());
    m_Edits.Money(IDC_TB_DARLEHEN, d.GetBSV_Darlehen());
    // The calculated loan amount is only a hint beside the field. At zero or below the text is
    // emptied, which also removes the hint of a loan shown earlier.
    const CMoney berechnet = d.GetBSV_DarlehensbetragBerechnet();
    SetDlgItemText(IDC_TB_BERECHNET,
                   berechnet.value > 0 ? Format(" berechnet %s", berechnet.CentText(true).c_str()).c_str() : "");
    m_Edits.Money(IDC_TB_GEBUEHR_PRZ, d.GetBSV_AbschlussgebuehrProzent());
    m_Edits.Money(IDC_TB_GEBUEHR, d.GetBSV_Abschlussgebuehr());
    m_Edits.Zahl(IDC_TB_MONAT, d.GetBSV_Monat());
    m_Edits.Zahl(IDC_TB_JAHR, d.GetBSV_Jahr());
    m_Edits.Money(IDC_TB_NOMINAL, d.GetBSV_Nominal());
    m_Edits.Money(IDC_TB_TILGUNG, d.GetBSV_Tilgung());
    m_linkTilgung.EnableWindow(geladen());
}

// Writes all fields but the fee amount, which OnKillfocusGebuehr sets. Here the fee goes in as its
// percentage, so the two ways of stating it do not overwrite each other in one pass.
void CHypoTilgBSVDlg::StoreDarlehen()
{
    if (!geladen() || !GetSafeHwnd() || !GetDlgItem(IDC_TB_TILGUNG))
        return;
    CDarlehen& d = *m_pDarlehen;
    // The one repayment field feeds two values of the loan, this general rate and the
    // building-society rate set below.
    d.SetTilgungProzent(m_Edits.Money(IDC_TB_TILGUNG));
    d.SetBSV_Monat(m_Edits.Zahl(IDC_TB_MONAT));
    d.SetBSV_Jahr(m_Edits.Zahl(IDC_TB_JAHR));
    d.SetBSV_Tilgung(m_Edits.Money(IDC_TB_TILGUNG));
    d.SetBSV_Startguthaben(m_Edits.Money(IDC_TB_STARTGUTHABEN));
    d.SetBSV_RateMonat(m_Edits.Zahl(IDC_TB_RATE_MONAT));
    d.SetBSV_RateJahr(m_Edits.Zahl(IDC_TB_RATE_JAHR));
    d.SetBSV_Rate(m_Edits.Money(IDC_TB_RATE));
    d.SetBSV_Nominal(m_Edits.Money(IDC_TB_NOMINAL));
    d.SetBSV_Guthabenzins(m_Edits.Money(IDC_TB_GUTHABENZINS));
    d.SetBSV_Eigenkapital(m_Edits.Money(IDC_TB_EINZAHLUNG));
    d.SetBSV_Darlehen(m_Edits.Money(IDC_TB_DARLEHEN));
    d.SetBSV_AbschlussgebuehrProzent(m_Edits.Money(IDC_TB_GEBUEHR_PRZ));
    speichern();
    ShowDarlehen();
}

// Sets the fee as an amount and shows the loan again, so the percentage beside it is read back
// from the loan.
void CHypoTilgBSVDlg::OnKillfocusGebuehr()
{
    if (!geladen())
        return;
    m_pDarlehen->SetBSV_Abschlussgebuehr(m_Edits.Money(IDC_TB_GEBUEHR));
    speichern();
    ShowDarlehen();
}

// Prepares the loan for the annuity dialog, which works on this same object and not on a copy.
// Typed values are stored first; the start dates come from the property if there is one, otherwise
// the loan keeps its own.
void CHypoTilgBSVDlg::OnTilgungLink()
{
    if (!geladen())
        return;
    StoreDarlehen();
    CDarlehen& d = *m_pDarlehen;
    d.SetZinssaetze();
    if (m_pImmobilie)
    {
        d.SetBeginn(m_pImmobilie->GetDarlehensbeginn());
        d.SetDisagioBeginn(m_pImmobilie->Kauf);
    }
    // Changes recorded up to here are dropped, so an undo during the dialog cannot reach back
    // before it was opened.
    d.ClearUndoList();
    CImmobilienBSVAnnuitaetDlg dlg(nullptr);
    dlg.m_pDarlehen = &d;
    dlg.DoModal();
    // The order matters: StoreDarlehen reads the fields, so they must first show what the dialog
    // changed. The other way round, the old field contents would overwrite it. This happens
    // however the dialog was closed.
    ShowDarlehen();
    StoreDarlehen();
}
