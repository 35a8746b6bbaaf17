/*
 * Keeps one loan in m_Darlehen and moves it between the database row and the form's fields. The
 * list sends a position and a loan ID; OnHypoUpdate loads that row, builds the panel for its
 * repayment kind and fills the fields through ShowDarlehen. Edits travel back through
 * StoreDarlehen, which writes the row and the property and then notifies the list. That
 * notification can come back as a new OnHypoUpdate before StoreDarlehen returns, so the loan may
 * be reloaded and the panel replaced during a store. The fields are registered before the window
 * is created, because creating it binds and fills them.
 */
#include "immoass/financingdialogs/HypoInputDlg.h"

#include "core/Escape.h"
#include "immoass/property/DarlehenListen.h"
#include "immoass/financingdialogs/FinancingRes.h"
#include "immoass/financingdialogs/ImmobilienDarlehenskonditionenEditDlg.h"
#include "immoass/property/Immobilie.h"
#include "immoass/financingdialogs/ImmobilienZinssaetzeDlg.h"
#include "platform/afxbase/MessageBox.h"
#include "platform/afx/WaitCursor.h"
#include "family/kvdata/windows/KvApp.h"
#include "platform/winbase/TempDir.h"

using namespace financing;

BEGIN_MESSAGE_MAP(CHypoInputDlg, CBkDialog)
ON_MESSAGE(WM_HYPO_UPDATE, OnHypoUpdate)
ON_MESSAGE(WM_HYPO_STORE, OnHypoStore)
ON_EN_KILLFOCUS(IDC_HI_AUSZAHLUNG_PRZ, OnKillfocusAuszahlung)
ON_EN_KILLFOCUS(IDC_HI_NETTO, OnKillfocusNetto)
ON_EN_KILLFOCUS(IDC_HI_BEARBEITUNG, OnKillfocusBearbeitung)
ON_EN_KILLFOCUS(IDC_HI_DISAGIO, OnKillfocusDisagio)
ON_EN_KILLFOCUS(IDC_HI_ZINSNF, OnKillfocusZinsNf)
ON_EN_KILLFOCUS(IDC_HI_NOMINAL, OnKillfocusNominal)
ON_EN_KILLFOCUS(IDC_HI_FESTSCHREIBUNG, OnKillfocusFestschreibung)
ON_BN_CLICKED(IDC_HI_ABWEICHEND, OnAbweichend)
ON_CONTROL_RANGE(STN_CLICKED, IDC_HI_ANNUITAET, IDC_HI_TILGUNGSDARLEHEN, OnTilgungsart)
ON_BN_CLICKED(IDC_HI_GRID_HINZU, OnGridHinzufuegen)
ON_BN_CLICKED(IDC_HI_GRID_LOESCHEN, OnGridLoeschen)
ON_BN_CLICKED(IDC_HI_TILGUNGSPLAN, OnTilgungsplan)
ON_BN_CLICKED(IDC_HI_KONDITION, OnKondition)
ON_BN_CLICKED(IDC_HI_STAFFELN, OnStaffeln)
ON_BN_CLICKED(IDC_HI_SCHLIESSEN, OnSchliessen)
END_MESSAGE_MAP()

namespace
{
// These strings are the keys under which m_Global keeps the values, so a changed spelling would
// address a different entry and leave the stored default behind.
const char* const kDefaultZinsNf = "IMMOASS Default Zins nach Festschreibung";
const char* const kDefaultNominal = "IMMOASS Default Nominalzinsatz";
const char* const kDefaultFestschreibung = "IMMOASS Default Festschreibung";
const char* const kSondertilgungAus = "Sondertilgung aus...";

// The table a field stands in decides its value type and how ShowDarlehen empties it when no loan
// is loaded: money fields get 0, the number and text fields an empty string.
constexpr int kMoney[] = {IDC_HI_BRUTTO,   IDC_HI_AUSZAHLUNG_PRZ, IDC_HI_NETTO,      IDC_HI_DISAGIO_PRZ,
                          IDC_HI_DISAGIO,  IDC_HI_BEARBEITUNG_PRZ, IDC_HI_BEARBEITUNG, IDC_HI_BEREITST_PRZ,
                          IDC_HI_NOMINAL,  IDC_HI_EFFEKTIV,       IDC_HI_ZINSNF,     IDC_HI_ST,
                          IDC_HI_ST2};
constexpr int kZahl[] = {IDC_HI_FESTSCHREIBUNG, IDC_HI_STMONAT, IDC_HI_STJAHR, IDC_HI_STMONAT2, IDC_HI_STJAHR2};
constexpr int kDatum[] = {IDC_HI_ABWBEGINN, IDC_HI_BEREITST_BEGINN};
constexpr int kText[] = {IDC_HI_KREDITINSTITUT, IDC_HI_STTEXT, IDC_HI_STTEXT2, IDC_HI_VKLTEXT};
// Everything a user can change; "Schließen" is always there.
constexpr int kEingaben[] = {
    IDC_HI_KREDITINSTITUT, IDC_HI_ABWEICHEND,   IDC_HI_ABWBEGINN,     IDC_HI_BRUTTO,       IDC_HI_AUSZAHLUNG_PRZ,
    IDC_HI_NETTO,          IDC_HI_DISAGIO_PRZ,  IDC_HI_DISAGIO,       IDC_HI_BEARBEITUNG_PRZ, IDC_HI_BEARBEITUNG,
    IDC_HI_BEREITST_PRZ,   IDC_HI_BEREITST_BEGINN, IDC_HI_EFFEKTIV,   IDC_HI_FESTSCHREIBUNG, IDC_HI_ZINSNF,
    IDC_HI_STTEXT,         IDC_HI_STMONAT,      IDC_HI_STJAHR,        IDC_HI_ST,           IDC_HI_STTEXT2,
    IDC_HI_STMONAT2,       IDC_HI_STJAHR2,      IDC_HI_ST2,           IDC_HI_GRID,         IDC_HI_GRID_HINZU,
    IDC_HI_GRID_LOESCHEN,  IDC_HI_VKLTEXT,      IDC_HI_TILGUNGSPLAN,  IDC_HI_ANNUITAET,    IDC_HI_ENDFAELLIG,
    IDC_HI_TILGUNGSDARLEHEN, IDC_HI_BSV,         IDC_HI_KONDITION,     IDC_HI_STAFFELN};

// Blank or space-only text is replaced by the placeholder, while other text is returned untrimmed.
// StoreDarlehen reads the field as shown, so a placeholder left standing is stored as the loan's
// text.
std::string sondertilgungText(const std::string& text)
{
    return Trim(text).empty() ? kSondertilgungAus : text;
}
} // namespace

// Field types, colours, fonts and the grid mode come before Create, which runs DoDataExchange and
// OnInitDialog. The latter already calls ShowDarlehen, and that loads the grid, so SetMode must be
// done by then.
CHypoInputDlg::CHypoInputDlg(CWnd* parent) : CBkDialog(IDD_HYPO_INPUT, parent)
{
    for (int id : kMoney)
        m_Edits.Add(id, CVal::T_MONEY);
    for (int id : kZahl)
        m_Edits.Add(id, CVal::T_ULONG);
    for (int id : kDatum)
        m_Edits.Add(id, CVal::T_DATUM);
    for (int id : kText)
        m_Edits.Add(id, CVal::T_TEXT);
    SetBackgroundColor(kWeiss);
    // The form's labels are grey; headings and values keep their own colours.
    m_crText = kGrau;
    SetFont("Arial", 10, 400);
    SetEditFont("Arial", 10, 400);
    SetEditBordercolor(kRahmen);
    m_Grid.SetMode(2);
    Create(IDD_HYPO_INPUT, parent);
}

// The panel is a child of this form and points into m_Darlehen, so it is removed while both still
// exist. The window is destroyed here and not left to the base class, so that closing messages
// still meet a complete object.
CHypoInputDlg::~CHypoInputDlg()
{
    if (m_pTilgDlg)
        m_pTilgDlg->ShowWindow(SW_HIDE);
    m_pTilgDlg.reset();
    DestroyWindow();
}

void CHypoInputDlg::DoDataExchange(CDataExchange* dx)
{
    CBkDialog::DoDataExchange(dx);
    m_Edits.Bind(dx);
    DDX_Control(dx, IDC_HI_GRID, m_Grid);
    DDX_Control(dx, IDC_HI_STAFFELN, m_linkStaffeln);
    DDX_Control(dx, IDC_HI_GRID_HINZU, m_linkGridHinzu);
    DDX_Control(dx, IDC_HI_GRID_LOESCHEN, m_linkGridLoeschen);
    DDX_Control(dx, IDC_HI_KONDITION, m_linkKondition);
    DDX_Control(dx, IDC_HI_TILGUNGSPLAN, m_linkTilgungsplan);
    DDX_Control(dx, IDC_HI_SCHLIESSEN, m_linkSchliessen);
}

BOOL CHypoInputDlg::OnInitDialog()
{
    CBkDialog::OnInitDialog();
    m_Tilgungsart.Attach(this);
    // The click itself stores the kind; a later focus-loss store would come too late.
    m_Tilgungsart.SetNoKillFocus(1);
    // The order matters: the position of a button is the number stored as Tilgungsart, and the
    // switch in CreateTilgDlg picks the panel by the same number, from 0 for the annuity to 3 for
    // the last button.
    for (UINT id : {IDC_HI_ANNUITAET, IDC_HI_ENDFAELLIG, IDC_HI_TILGUNGSDARLEHEN, IDC_HI_BSV})
        m_Tilgungsart.Add(id);
    m_fontFett.Set("Arial", 10, 700);
    for (int id : {IDC_HI_TITEL, IDC_HI_KONDITIONEN_HEAD, IDC_HI_TILGUNG_HEAD, IDC_HI_ST_HEAD, IDC_HI_GRID_HEAD})
        if (CWnd* w = GetDlgItem(id))
            w->SetFont(m_fontFett.Font(), FALSE);
    // The effective rate is worked out from the loan, as the repayment plan and the proposal
    // print it; a rate typed here would disagree with both.
    m_Edits[IDC_HI_EFFEKTIV].SetReadOnly();
    ShowDarlehen();
    return TRUE;
}

// The number is the one-based list position used in the title, while the ID names the row. The
// panel is rebuilt before the fields are shown, because the new loan may have another repayment
// kind than the previous one.
LRESULT CHypoInputDlg::OnHypoUpdate(WPARAM nummer, LPARAM id)
{
    m_nNummer = int(nummer);
    // ID 0, sent when the list has no selection, and a row that can no longer be found both end in
    // a blank record. Geladen() is then false, which empties and locks the form and turns its
    // stores into no-ops.
    if (id == 0 || m_Darlehen.Seek(int(id)) != 1)
        m_Darlehen.Blank();
    if (Geladen())
    {
        m_Darlehen.SetZinssaetze();
        if (m_pImmobilie)
        {
            m_Darlehen.SetDisagioBeginn(m_pImmobilie->Kauf);
            m_Darlehen.SetBeginn(m_pImmobilie->GetDarlehensbeginn());
        }
    }
    CreateTilgDlg();
    ShowDarlehen();
    return 0;
}

LRESULT CHypoInputDlg::OnHypoStore(WPARAM, LPARAM)
{
    storeAll();
    return 0;
}

void CHypoInputDlg::storeAll()
{
    // The panel first: the form's store lets the list apply the equity rule, which shows
    // the loan again and so rebuilds the panel; a value typed there must be written before.
    // The panel's fields go into the loan with the form's, in one store: a store of the panel
    // alone would read another desk's fields back under the form's typed ones.
    if (m_pTilgDlg)
    {
        // SpeichertAlles() is true only during the panel's call, which takes over the typed values
        // without writing the row. The UpdateChanged in StoreDarlehen then writes the panel's and
        // the form's changes together.
        m_bAllesSpeichern = true;
        m_pTilgDlg->StoreDarlehen();
        m_bAllesSpeichern = false;
    }
    StoreDarlehen();
}

// Showing after storing brings the fields that are calculated from the edited one, such as net
// amount and effective rate, up to date.
void CHypoInputDlg::OnKillFocusHandler()
{
    storeAll();
    ShowDarlehen();
}

// Fills the form from m_Darlehen and overwrites whatever is typed, so callers that want to keep
// input must store first. Without a window it does nothing; without a loaded loan it empties and
// locks the fields and returns early.
void CHypoInputDlg::ShowDarlehen()
{
    if (!GetSafeHwnd())
        return;
    const bool loaded = Geladen();
    const int stufen = loaded ? m_Zinssatz.GetCount(m_Darlehen.ID) : 0;
    for (int id : kEingaben)
        if (CWnd* w = GetDlgItem(id))
            w->EnableWindow(loaded);
    // The nominal rate is missing from kEingaben because it has a second condition: as soon as the
    // loan has rate stages, the single rate is locked.
    GetDlgItem(IDC_HI_NOMINAL)->EnableWindow(loaded && stufen == 0);
    if (!loaded)
    {
        SetDlgItemText(IDC_HI_TITEL, "Darlehen");
        m_Tilgungsart.SetCurSel(-1);
        for (int id : kText)
            m_Edits.Text(id, "");
        for (int id : kZahl)
            m_Edits.Text(id, "");
        for (int id : kMoney)
            m_Edits.Money(id, 0);
        // The query text is passed as an argument to "%s", so a percent sign inside it is not read
        // as a format instruction.
        m_Grid.SetQueryString("%s", darlehenlisten::KeineKosten(m_Grid.m_VKosten).c_str());
        m_Grid.LoadData();
        return;
    }
    SetDlgItemText(IDC_HI_TITEL, Format("Darlehen %d)", m_nNummer).c_str());
    m_Tilgungsart.SetCurSel(m_Darlehen.GetTilgungsart());
    // With 0 stages the label has no number and the link offers "staffeln..."; with 1 the label
    // reads "1 Nominalzinssatz", with 3 "3 Nominalzinssätze", and in both cases the link says
    // "bearbeiten...".
    if (stufen == 1)
        SetDlgItemText(IDC_HI_NOMINAL_LABEL, Format("%d Nominalzinssatz", stufen).c_str());
    else if (stufen > 1)
        SetDlgItemText(IDC_HI_NOMINAL_LABEL, Format("%d Nominalzinssätze", stufen).c_str());
    else
        SetDlgItemText(IDC_HI_NOMINAL_LABEL, "Nominalzinssatz");
    m_linkStaffeln.SetText(stufen > 0 ? "bearbeiten..." : "staffeln...");

    // Year 0 is the mark for "no start date of its own". The loan then shows the start taken from
    // the property in a plain label; otherwise the editable date takes its place, so only one of
    // the two is visible.
    const bool abweichend = m_Darlehen.GetAbwBeginnJahr() != 0;
    CheckDlgButton(IDC_HI_ABWEICHEND, abweichend ? BST_CHECKED : BST_UNCHECKED);
    GetDlgItem(IDC_HI_ABWBEGINN)->ShowWindow(abweichend ? SW_SHOW : SW_HIDE);
    GetDlgItem(IDC_HI_BEGINN)->ShowWindow(abweichend ? SW_HIDE : SW_SHOW);
    if (abweichend)
    {
        m_Edits.Text(IDC_HI_ABWBEGINN, datumText(m_Darlehen.GetAbwBeginn()));
        SetDlgItemText(IDC_HI_BEGINN, "");
    }
    else
        SetDlgItemText(IDC_HI_BEGINN,
                       m_pImmobilie ? datumText(m_pImmobilie->GetDarlehensbeginn()).c_str() : "");

    // Percentages and their amounts are both asked from the loan, so after a change to one half of
    // a pair the other half follows here.
    CDarlehen& d = m_Darlehen;
    m_Edits.Text(IDC_HI_KREDITINSTITUT, d.Kreditinstitut);
    m_Edits.Money(IDC_HI_BRUTTO, d.GetBrutto());
    m_Edits.Money(IDC_HI_AUSZAHLUNG_PRZ, d.GetAuszahlungProzent());
    m_Edits.Money(IDC_HI_NETTO, d.GetNettobetrag());
    m_Edits.Money(IDC_HI_DISAGIO_PRZ, d.GetDisagioProzent());
    m_Edits.Money(IDC_HI_DISAGIO, d.GetDisagiobetrag());
    m_Edits.Money(IDC_HI_BEARBEITUNG_PRZ, d.GetBearbeitungProzent());
    m_Edits.Money(IDC_HI_BEARBEITUNG, d.Bearbeitungbetrag());
    m_Edits.Money(IDC_HI_BEREITST_PRZ, d.GetBereitstProzent());
    m_Edits.Text(IDC_HI_BEREITST_BEGINN, datumText(d.GetBereitstBeginn()));
    m_Edits.Money(IDC_HI_NOMINAL, d.GetNominalProzent());
    m_Edits.Money(IDC_HI_EFFEKTIV, d.Effektivzins());
    m_Edits.Zahl(IDC_HI_FESTSCHREIBUNG, d.GetFestschreibung());
    m_Edits.Money(IDC_HI_ZINSNF, d.GetZinsNfProzent());
    m_Edits.Text(IDC_HI_STTEXT, sondertilgungText(d.STText));
    m_Edits.Zahl(IDC_HI_STMONAT, d.GetSTMonat());
    m_Edits.Zahl(IDC_HI_STJAHR, d.GetSTJahr());
    m_Edits.Money(IDC_HI_ST, d.GetSondertilgung());
    m_Edits.Text(IDC_HI_STTEXT2, sondertilgungText(d.STText2));
    m_Edits.Zahl(IDC_HI_STMONAT2, d.GetSTMonat2());
    m_Edits.Zahl(IDC_HI_STJAHR2, d.GetSTJahr2());
    m_Edits.Money(IDC_HI_ST2, d.GetSondertilgung2());
    if (m_pImmobilie)
    {
        // Grid and cost text belong to the property, not to the loan, so they are loaded with the
        // property's ID and stay the same when another of its loans is selected.
        m_Grid.Load(m_pImmobilie->ID);
        m_Edits.Text(IDC_HI_VKLTEXT, m_pImmobilie->VKlText);
    }
    if (m_pTilgDlg)
        m_pTilgDlg->ShowDarlehen();
}

// Reads the fields into the loan and writes the row. Of the discount and processing fee only the
// percentage is read; the amounts, the payout percentage and the net amount are skipped, because
// their own kill-focus handlers convert them first.
void CHypoInputDlg::StoreDarlehen()
{
    if (!Geladen() || !GetSafeHwnd())
        return;
    CDarlehen& d = m_Darlehen;
    if (IsDlgButtonChecked(IDC_HI_ABWEICHEND))
        d.SetAbwBeginn(datumFrom(m_Edits.Text(IDC_HI_ABWBEGINN)));
    else
        d.SetAbwBeginnJahr(0);
    d.SetBereitstProzent(m_Edits.Money(IDC_HI_BEREITST_PRZ));
    d.SetBereitstBeginn(datumFrom(m_Edits.Text(IDC_HI_BEREITST_BEGINN)));
    // With no button selected the index is -1; the loan then keeps the kind it has.
    if (m_Tilgungsart.GetCurSel() >= 0)
        d.SetTilgungsart(m_Tilgungsart.GetCurSel());
    d.SetBearbeitungProzent(m_Edits.Money(IDC_HI_BEARBEITUNG_PRZ));
    d.SetBrutto(m_Edits.Money(IDC_HI_BRUTTO));
    d.SetDisagioProzent(m_Edits.Money(IDC_HI_DISAGIO_PRZ));
    d.SetNominalProzent(m_Edits.Money(IDC_HI_NOMINAL));
    d.SetFestschreibung(m_Edits.Zahl(IDC_HI_FESTSCHREIBUNG));
    d.SetZinsNfProzent(m_Edits.Money(IDC_HI_ZINSNF));
    d.Kreditinstitut = m_Edits.Text(IDC_HI_KREDITINSTITUT);
    d.STText2 = m_Edits.Text(IDC_HI_STTEXT2);
    d.STText = m_Edits.Text(IDC_HI_STTEXT);
    d.SetSTMonat2(m_Edits.Zahl(IDC_HI_STMONAT2));
    d.SetSTMonat(m_Edits.Zahl(IDC_HI_STMONAT));
    d.SetSTJahr2(m_Edits.Zahl(IDC_HI_STJAHR2));
    d.SetSTJahr(m_Edits.Zahl(IDC_HI_STJAHR));
    d.SetSondertilgung2(m_Edits.Money(IDC_HI_ST2));
    d.SetSondertilgung(m_Edits.Money(IDC_HI_ST));
    // Stored as worked out from the conditions just taken, for the lists that show the column.
    d.EffektivProzent = d.Effektivzins();
    // Only what this desk changed is written, over what it read; another desk's work on the
    // loan or the property stays, and the form then shows the rows as they are now.
    d.UpdateChanged();
    bool anderer = d.OthersChangedRow();
    if (m_pImmobilie)
    {
        m_pImmobilie->VKlText = m_Edits.Text(IDC_HI_VKLTEXT);
        m_pImmobilie->UpdateChanged();
        anderer = anderer || m_pImmobilie->OthersChangedRow();
    }
    if (anderer)
        ShowDarlehen();
    // SendMessage returns only after the list has reloaded and applied its equity rule, which may
    // send WM_HYPO_UPDATE back here. m_Darlehen and m_pTilgDlg can therefore differ after this
    // call. It does not loop, since OnHypoUpdate shows the loan without storing it.
    if (m_pListDlg && m_pListDlg->GetSafeHwnd())
        m_pListDlg->SendMessage(WM_HYPO_UPDATE, 0, 0);
}

// The order must stay: StoreDarlehen reads the percentage fields, so these first have to show the
// converted value. Storing first would put the old percentage back into the loan and undo the
// amount just typed.
void CHypoInputDlg::derived()
{
    ShowDarlehen();
    StoreDarlehen();
}

// This handler and the next three serve the fields that StoreDarlehen does not read. Each passes
// its one value to the loan's setter and leaves the rest to derived().
void CHypoInputDlg::OnKillfocusAuszahlung()
{
    if (!Geladen())
        return;
    m_Darlehen.SetAuszahlungProzent(m_Edits.Money(IDC_HI_AUSZAHLUNG_PRZ));
    derived();
}

void CHypoInputDlg::OnKillfocusNetto()
{
    if (!Geladen())
        return;
    m_Darlehen.SetNettobetrag(m_Edits.Money(IDC_HI_NETTO));
    derived();
}

void CHypoInputDlg::OnKillfocusBearbeitung()
{
    if (!Geladen())
        return;
    m_Darlehen.SetBearbeitungbetrag(m_Edits.Money(IDC_HI_BEARBEITUNG));
    derived();
}

void CHypoInputDlg::OnKillfocusDisagio()
{
    if (!Geladen())
        return;
    m_Darlehen.SetDisagiobetrag(m_Edits.Money(IDC_HI_DISAGIO));
    derived();
}

void CHypoInputDlg::setDefault(const char* key, const CMoney& betrag)
{
    if (CKvApp::CurrentUserHasMaxRights())
        m_Global.Set(key, betrag);
}

// Only the company default is set here; the loan's own value is taken from the field by
// StoreDarlehen.
void CHypoInputDlg::OnKillfocusZinsNf()
{
    setDefault(kDefaultZinsNf, m_Edits.Money(IDC_HI_ZINSNF));
}

void CHypoInputDlg::OnKillfocusNominal()
{
    setDefault(kDefaultNominal, m_Edits.Money(IDC_HI_NOMINAL));
}

// Checks the rights itself because setDefault takes a money amount, while this default is a whole
// number.
void CHypoInputDlg::OnKillfocusFestschreibung()
{
    if (CKvApp::CurrentUserHasMaxRights())
        m_Global.Set(kDefaultFestschreibung, m_Edits.Zahl(IDC_HI_FESTSCHREIBUNG));
}

// Ticking the box starts from the property's loan date, so the date field opens prefilled. The
// loan is written directly: StoreDarlehen would read the date field before ShowDarlehen has filled
// it.
void CHypoInputDlg::OnAbweichend()
{
    if (!Geladen())
        return;
    if (IsDlgButtonChecked(IDC_HI_ABWEICHEND))
        m_Darlehen.SetAbwBeginn(m_pImmobilie ? m_pImmobilie->GetDarlehensbeginn() : CDatum());
    else
        m_Darlehen.SetAbwBeginnJahr(0);
    m_Darlehen.UpdateChanged();
    ShowDarlehen();
}

// Storing comes first because CreateTilgDlg looks at the kind in the loan, not at the button just
// clicked.
void CHypoInputDlg::OnTilgungsart(UINT)
{
    StoreDarlehen();
    CreateTilgDlg();
}

// Replaces the repayment panel by the one for the loan's kind. A kind outside 0 to 3 leaves no
// panel at all, which is why m_pTilgDlg is tested before each use elsewhere.
void CHypoInputDlg::CreateTilgDlg()
{
    if (!GetSafeHwnd())
        return;
    if (m_pTilgDlg)
        m_pTilgDlg->ShowWindow(SW_HIDE);
    // Emptied before the switch so that the old panel is gone before a new one is built, and the
    // pointer is null if no case matches.
    m_pTilgDlg.reset();
    switch (m_Darlehen.GetTilgungsart())
    {
    case 0:
        m_pTilgDlg = std::make_unique<CHypoTilgAnDlg>(this);
        break;
    case 1:
        m_pTilgDlg = std::make_unique<CHypoTilgEndDlg>(this);
        break;
    case 2:
        m_pTilgDlg = std::make_unique<CHypoTilgTiDlg>(this);
        break;
    case 3:
        m_pTilgDlg = std::make_unique<CHypoTilgBSVDlg>(this);
        break;
    default:
        return;
    }
    // A child panel placed in the form's own pixels, so no window manager moves it away: in
    // the repayment column under its kind buttons, wherever the font puts that column.
    const CRect column = MapDialogRect(CRect(172, 40, 172, 40));
    // The rectangle was given in dialog units: with a font of base size 8 by 16 pixels, 172 and 40
    // become 344 (172*8/4) and 80 (40*16/8). The two zeros are ignored because of SWP_NOSIZE.
    m_pTilgDlg->SetWindowPos(nullptr, column.left, column.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    // The panel works on the form's own loan object, not on a copy, and needs both pointers before
    // ShowDarlehen fills it.
    m_pTilgDlg->m_pDarlehen = &m_Darlehen;
    m_pTilgDlg->m_pImmobilie = m_pImmobilie;
    m_pTilgDlg->ShowWindow(SW_SHOW);
    m_pTilgDlg->ShowDarlehen();
}

// The grid's own record serves as the buffer for the new row; it is blanked first so that nothing
// of the row it last held is inserted again.
void CHypoInputDlg::OnGridHinzufuegen()
{
    if (!m_pImmobilie)
        return;
    CVKosten& v = m_Grid.m_VKosten;
    v.Blank();
    v.IDParent = m_pImmobilie->ID;
    v.Jahr = v.GetNextFreeJahr(m_pImmobilie->ID);
    v.QuickInsert();
    m_Grid.Load(m_pImmobilie->ID);
}

void CHypoInputDlg::OnGridLoeschen()
{
    if (m_Grid.DeleteSelected() > 0 && m_pImmobilie)
        m_Grid.Load(m_pImmobilie->ID);
}

// Stores everything first, so the plan includes what was typed but not yet written.
void CHypoInputDlg::OnTilgungsplan()
{
    storeAll();
    ShowDarlehen();
    if (!Geladen())
        return;
    // Stages and dates are set again as in OnHypoUpdate, so the plan uses their present state and
    // not that of the moment the loan was selected.
    m_Darlehen.SetZinssaetze();
    if (m_pImmobilie)
    {
        m_Darlehen.SetDisagioBeginn(m_pImmobilie->Kauf);
        m_Darlehen.SetBeginn(m_pImmobilie->GetDarlehensbeginn());
    }
    m_Darlehen.Nummer = m_nNummer;
    // The plan goes into the private folder by itself; the working directory stays.
    if (PrivateTempDir().empty())
    {
        AfxMessageBox("Konnte Temporärverzeichnis nicht ermitteln!", MB_ICONERROR);
        return;
    }
    m_Darlehen.Tilgungsplan("Tilgungsplan");
}

// The dialog must end with OK and report a condition as taken over. Whether a loan is loaded is
// tested last, after the modal dialog has closed.
void CHypoInputDlg::OnKondition()
{
    CImmobilienDarlehenskonditionenEditDlg dlg(nullptr);
    if (dlg.DoModal() != IDOK || !dlg.m_bUebernommen || !Geladen())
        return;
    dlg.UebernehmenIn(m_Darlehen);
    ShowDarlehen();
}

// The store comes first because the closing ShowDarlehen refills the fields and would discard
// unsaved input. That same call counts the stages again and so updates the label, the link and the
// lock on the nominal rate.
void CHypoInputDlg::OnStaffeln()
{
    StoreDarlehen();
    if (!Geladen() || !RunZinssaetzeDlg(nullptr, m_Darlehen.ID, 0))
        return;
    m_Darlehen.SetZinssaetze();
    ShowDarlehen();
}

// The undo lists are cleared after the store, so whatever it recorded goes as well. The
// surrounding window is closed only if it is a CDialog; under another parent the input is stored
// and the form stays.
void CHypoInputDlg::OnSchliessen()
{
    storeAll();
    m_Grid.m_VKosten.ClearUndoList();
    m_Darlehen.ClearUndoList();
    if (m_pImmobilie)
        m_pImmobilie->ClearUndoList();
    m_Global.ClearUndoList();
    if (auto* host = dynamic_cast<CDialog*>(GetParent()))
        host->EndDialog(IDOK);
}
