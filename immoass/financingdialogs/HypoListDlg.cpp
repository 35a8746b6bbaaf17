/*
 * Shows a property's costs, equity and loans, and adjusts the loans until the equity meets the
 * chosen rule. A row selected by the user first makes the input form store its loan, then tells it
 * to show the new one. Each store in the form comes back as WM_HYPO_UPDATE, which reloads the
 * figures and applies the rule again. List changes made by the code itself run with m_bStill set,
 * so they are not taken for a user's selection; the record m_Liste.m_Darlehen must then be loaded
 * by hand.
 */
#include "immoass/financingdialogs/HypoListDlg.h"

#include "core/Escape.h"
#include "immoass/financingdialogs/FinancingRes.h"
#include "immoass/financingdialogs/FinanzierungLinks.h"
#include "immoass/financingdialogs/HypoInputDlg.h"
#include "immoass/property/Immobilie.h"
#include "platform/afx/WaitCursor.h"
#include "family/kvdata/windows/KvApp.h"

#include <algorithm>
#include <cstdlib>

using namespace financing;

namespace
{
// Keys of two settings kept per user through m_UserVal. ApplyEigenkapital reads these stored
// values, not the check boxes, so a changed box has to be saved before the calculation starts.
const char* const kRunden = "IMMOASS Darlehen runden";
const char* const kEKNebenkosten = "IMMOASS Eigenkapital in Hoehe der Nebenkosten";

constexpr int kBetraege[] = {IDC_HL_OBJEKTKOSTEN, IDC_HL_NEBENKOSTEN, IDC_HL_GESAMT,   IDC_HL_EK_PRZ,
                             IDC_HL_EK,           IDC_HL_FINBEDARF,  IDC_HL_DISAGIO,  IDC_HL_DARLBEDARF,
                             IDC_HL_MINDEST};
// Editable only while the equity does not follow the incidental costs.
constexpr int kEKRegel[] = {IDC_HL_EK_PRZ, IDC_HL_EK, IDC_HL_MINDEST, IDC_HL_RUNDEN};

// True only for the change from unselected to selected. A row that merely gains the focus while it
// is already selected (old state 2, new state 3) does not count, so the form is not made to store
// and reload for it.
bool selectedNow(const NMHDR* hdr)
{
    const auto* nm = reinterpret_cast<const NMLISTVIEW*>(hdr);
    return nm && (nm->uNewState & LVIS_SELECTED) && !(nm->uOldState & LVIS_SELECTED);
}
} // namespace

// The list

// The panel

BEGIN_MESSAGE_MAP(CHypoListDlg, CBkDialog)
ON_MESSAGE(WM_HYPO_UPDATE, OnHypoUpdate)
ON_NOTIFY(LVN_ITEMCHANGED, IDC_HL_LISTE, OnItemchangedListe)
ON_EN_KILLFOCUS(IDC_HL_EK_PRZ, OnKillfocusEKProzent)
ON_EN_KILLFOCUS(IDC_HL_EK, OnKillfocusEK)
ON_EN_KILLFOCUS(IDC_HL_MINDEST, OnKillfocusMindest)
ON_BN_CLICKED(IDC_HL_RUNDEN, OnRunden)
ON_BN_CLICKED(IDC_HL_EK_NK, OnEKNebenkosten)
ON_BN_CLICKED(IDC_HL_HINZUFUEGEN, OnHinzufuegen)
ON_BN_CLICKED(IDC_HL_LOESCHEN, OnLoeschen)
ON_BN_CLICKED(IDC_HL_ZUWEISEN, OnZuweisen)
ON_BN_CLICKED(IDC_HL_AUFTEILEN, OnAufteilen)
ON_BN_CLICKED(IDC_HL_EK_TEXT, OnEKText)
ON_BN_CLICKED(IDC_HL_FIN_TEXT, OnFinText)
END_MESSAGE_MAP()

CHypoListDlg::CHypoListDlg(CWnd* parent)
    : CBkDialog(IDD_HYPO_LIST, parent), m_UserVal(CKvApp::GetCurrentUserID())
{
    // Registered before Create, because creating the window runs DoDataExchange, which binds these
    // fields.
    for (int id : kBetraege)
        m_Edits.Add(id, CVal::T_MONEY);
    SetBackgroundColor(kWeiss);
    SetFont("Arial", 10, 400);
    SetEditFont("Arial", 10, 400);
    SetEditBordercolor(kRahmen);
    Create(IDD_HYPO_LIST, parent);
}

CHypoListDlg::~CHypoListDlg()
{
    DestroyWindow();
}

void CHypoListDlg::DoDataExchange(CDataExchange* dx)
{
    CBkDialog::DoDataExchange(dx);
    m_Edits.Bind(dx);
    DDX_Control(dx, IDC_HL_LISTE, m_Liste);
    DDX_Control(dx, IDC_HL_HINZUFUEGEN, m_linkHinzu);
    DDX_Control(dx, IDC_HL_LOESCHEN, m_linkLoeschen);
    DDX_Control(dx, IDC_HL_AUFTEILEN, m_linkAufteilen);
    DDX_Control(dx, IDC_HL_EK_TEXT, m_linkEKText);
    DDX_Control(dx, IDC_HL_FIN_TEXT, m_linkFinText);
    DDX_Control(dx, IDC_HL_ZUWEISEN, m_linkZuweisen);
}

BOOL CHypoListDlg::OnInitDialog()
{
    CBkDialog::OnInitDialog();
    m_Liste.Init();
    m_fontFett.Set("Arial", 10, 700);
    for (int id : {IDC_HL_TITEL, IDC_HL_GESAMT_LABEL, IDC_HL_GESAMT, IDC_HL_FINBEDARF_LABEL, IDC_HL_FINBEDARF,
                   IDC_HL_DARLBEDARF_LABEL, IDC_HL_DARLBEDARF})
        if (CWnd* w = GetDlgItem(id))
            w->SetFont(m_fontFett.Font(), FALSE);
    // The box shows the stored setting that the equity rule reads.
    CheckDlgButton(IDC_HL_RUNDEN, m_UserVal.GetZahl(kRunden, 0) ? BST_CHECKED : BST_UNCHECKED);
    enable();
    return TRUE;
}

// The first row is selected silently and its record loaded, but the form is not told; that takes a
// separate SelectDarlehen. With a null property the old figures and rows stay on display.
void CHypoListDlg::SetImmobilie(CImmobilie* immobilie)
{
    m_pImmobilie = immobilie;
    ShowFinanzierung();
    m_bStill = true;
    m_Liste.SelectFirstRow();
    m_bStill = false;
    if (const int row = m_Liste.GetFirstSelectedItem(); row >= 0)
        m_Liste.m_Darlehen.Seek(int(m_Liste.GetRowID(row)));
    enable();
}

// Recalculates the property, fills the figures and reloads the list. The reload can lose the
// selection, so callers that need one check for it afterwards.
void CHypoListDlg::ShowFinanzierung()
{
    if (!m_pImmobilie || !GetSafeHwnd())
        return;
    CImmobilie& i = *m_pImmobilie;
    i.SetWerbungskosten();
    i.SetMieteinnahmen();
    i.SetDarlehen();
    const CMoney objektkosten = i.KaufpreisMitKueche();
    const CMoney nebenkosten = i.NebenkostenOhneKueche();
    const CMoney eigenkapital = i.Eigenkapital();
    m_Edits.Money(IDC_HL_OBJEKTKOSTEN, objektkosten);
    m_Edits.Money(IDC_HL_NEBENKOSTEN, nebenkosten);
    m_Edits.Money(IDC_HL_GESAMT, i.Gesamtaufwand());
    m_Edits.Money(IDC_HL_EK, eigenkapital);
    m_Edits.Money(IDC_HL_FINBEDARF, i.Finanzierungsbedarf());
    m_Edits.Money(IDC_HL_DISAGIO, i.sumDisagio());
    m_Edits.Money(IDC_HL_DARLBEDARF, i.Darlehensbedarf());
    m_Edits.Text(IDC_HL_MINDEST, i.MindesteigenkapitalProzent.ShortText(2, true));
    // Guards both divisions: without object costs the percentages are 0. With costs of 200,000, an
    // equity of 40,000 gives 20 percent and incidental costs of 20,000 give 10.
    const bool ohneKosten = objektkosten.value == 0;
    const CMoney ekProzent = ohneKosten ? 0.0 : 100.0 * eigenkapital.value / objektkosten.value;
    m_Edits.Text(IDC_HL_EK_PRZ, ekProzent.ShortText(2, true));
    const double p = ohneKosten ? 0.0 : 100.0 * nebenkosten.value / objektkosten.value;
    const CMoney prozent(p);
    // Compared as text with two decimals, so a share such as 0.004 counts as zero and the label
    // shows no percentage.
    SetDlgItemText(IDC_HL_NEBENKOSTEN_LABEL,
                   CMoney(p).Str(2) == CMoney(0.0).Str(2)
                       ? "Nebenkosten"
                       : Format("Nebenkosten (%s %%)", prozent.ShortText(2, true).c_str()).c_str());
    CheckDlgButton(IDC_HL_EK_NK, m_UserVal.GetZahl(kEKNebenkosten, 0) ? BST_CHECKED : BST_UNCHECKED);
    {
        CWaitCursor wait;
        // Without this flag the item changes caused by the reload would reach OnItemchangedListe
        // as selections and make the form store in the middle of it.
        m_bStill = true;
        m_Liste.LoadData(i.ID);
        m_bStill = false;
    }
    enable();
}

void CHypoListDlg::enable()
{
    if (!GetSafeHwnd())
        return;
    // Reads the box rather than the stored setting, so the fields lock or open at once after a
    // click, even before the setting is saved.
    const bool regelFrei = !IsDlgButtonChecked(IDC_HL_EK_NK);
    for (int id : kEKRegel)
        GetDlgItem(id)->EnableWindow(regelFrei);
    GetDlgItem(IDC_HL_LOESCHEN)->EnableWindow(m_Liste.GetSafeHwnd() && m_Liste.GetSelectedCount() > 0);
}

// Row 2 is sent as number 3; without a selection the number and the ID are 0, which empties the
// form. The ID comes from m_Liste.m_Darlehen, so that record must already match the selected row.
void CHypoListDlg::SelectDarlehen()
{
    if (!m_pInputDlg || !m_pInputDlg->GetSafeHwnd())
        return;
    const int row = m_Liste.GetSafeHwnd() ? m_Liste.GetFirstSelectedItem() : -1;
    m_pInputDlg->SendMessage(WM_HYPO_UPDATE, WPARAM(row + 1), row < 0 ? 0 : LPARAM(m_Liste.m_Darlehen.ID));
}

// When this returns, the form has written its loan and this list has already been reloaded through
// OnHypoUpdate.
void CHypoListDlg::RequestStore()
{
    if (m_pInputDlg && m_pInputDlg->GetSafeHwnd())
        m_pInputDlg->SendMessage(WM_HYPO_STORE, 0, 0);
}

// Selects the given loan, or the first row if the ID is 0 or no longer in the list. Since the
// change handler is muted, the record is loaded here; an empty list leaves it blank with ID 0.
void CHypoListDlg::selectQuietly(unsigned id)
{
    m_bStill = true;
    m_Liste.UnselectAll();
    if (id == 0 || !m_Liste.SelectRowByID(id))
        m_Liste.SelectFirstRow();
    m_bStill = false;
    if (const int row = m_Liste.GetFirstSelectedItem(); row >= 0)
        m_Liste.m_Darlehen.Seek(int(m_Liste.GetRowID(row)));
    else
        m_Liste.m_Darlehen.Blank();
    enable();
}

void CHypoListDlg::OnItemchangedListe(NMHDR* hdr, LRESULT* result)
{
    if (result)
        *result = 0;
    if (m_bStill)
        return;
    if (!selectedNow(hdr))
    {
        // Losing a selection also arrives here and has to update the delete link, but the form
        // keeps its loan.
        enable();
        return;
    }
    MYSQL_ROW row = m_Liste.GetRow(reinterpret_cast<NMLISTVIEW*>(hdr)->iItem);
    if (!row || !m_Liste.m_Darlehen.GetData(row))
        return;
    // Remembered before the store, because the reload and the equity rule can move both the
    // selection and the record to another loan.
    const unsigned neu = m_Liste.m_Darlehen.ID;
    // The form stores the loan it still shows; its store reloads this list, so the new row is
    // selected again afterwards.
    RequestStore();
    if (m_Liste.GetFirstSelectedItem() < 0 || m_Liste.GetRowID(m_Liste.GetFirstSelectedItem()) != neu)
        selectQuietly(neu);
    else
        m_Liste.m_Darlehen.Seek(int(neu));
    enable();
    SelectDarlehen();
}

// Runs after each store in the form. If the reload lost the selection, the loan selected before is
// taken again; if there was none, the one the form holds.
LRESULT CHypoListDlg::OnHypoUpdate(WPARAM, LPARAM)
{
    const int vorher = m_Liste.GetSafeHwnd() ? m_Liste.GetFirstSelectedItem() : -1;
    // The ID is kept and not the row number, since a reload can change the rows.
    const unsigned gewaehlt = vorher >= 0 ? m_Liste.GetRowID(vorher) : 0;
    ShowFinanzierung();
    if (m_Liste.GetFirstSelectedItem() < 0)
    {
        unsigned id = gewaehlt;
        if (auto* form = dynamic_cast<CHypoInputDlg*>(m_pInputDlg); form && form->Geladen() && id == 0)
            id = form->m_Darlehen.ID;
        selectQuietly(id);
    }
    // The incidental-cost rule takes precedence; a minimum percentage or rounding counts only
    // without it. Both paths end by having the form show its loan, not store it, so no endless
    // exchange arises.
    if (IsDlgButtonChecked(IDC_HL_EK_NK))
        ApplyNebenkostenEigenkapital();
    else if (m_Edits.Money(IDC_HL_MINDEST).value > 0 || IsDlgButtonChecked(IDC_HL_RUNDEN))
        ApplyMindesteigenkapital();
    return 0;
}

// Repeats the adjustment until the target is met or a pass changes nothing. From 40,000 towards
// 50,000, a first pass that reaches 48,000 is followed by a second; if that also gives 48,000, the
// loop ends there.
void CHypoListDlg::ApplyEigenkapital(CMoney ziel)
{
    if (!m_pImmobilie)
        return;
    CWaitCursor wait;
    CImmobilie& i = *m_pImmobilie;
    const int runden = m_UserVal.GetZahl(kRunden, 0);
    const int nebenkosten = m_UserVal.GetZahl(kEKNebenkosten, 0);
    CMoney vorher = ziel;
    // A target the loans cannot reach ends after a bounded number of passes with the
    // figures reached so far.
    for (int durchlauf = 0; durchlauf < kMaxDurchlaeufe; ++durchlauf)
    {
        if (i.Eigenkapital() == ziel)
            break;
        // Repeated in each pass, because the SetEigenkapital of the previous pass may have changed
        // the loans these figures rest on.
        i.SetWerbungskosten();
        i.SetMieteinnahmen();
        i.SetDarlehen();
        i.SetEigenkapital(ziel, runden, nebenkosten);
        const CMoney erreicht = i.Eigenkapital();
        if (erreicht == vorher)
            break;
        vorher = erreicht;
    }
    // Drops the steps of the passes from the undo lists, together with any older entries there.
    i.ClearUndoList();
    m_Liste.m_Darlehen.ClearUndoList();
}

// The adjustment may have changed the loans, so figures and list are reloaded, a selection is
// ensured and the form is made to read its loan again.
void CHypoListDlg::eigenkapitalGesetzt()
{
    ShowFinanzierung();
    if (m_Liste.GetFirstSelectedItem() < 0)
        selectQuietly(m_Liste.m_Darlehen.ID);
    SelectDarlehen();
}

// Turns the percentage into an amount and continues as if that had been typed: 20 percent of
// 200,000 puts 40,000 into the equity field, which OnKillfocusEK then reads.
void CHypoListDlg::OnKillfocusEKProzent()
{
    const CMoney objektkosten = m_Edits.Money(IDC_HL_OBJEKTKOSTEN);
    m_Edits.Money(IDC_HL_EK, objektkosten.value / 100.0 * m_Edits.Money(IDC_HL_EK_PRZ).value);
    OnKillfocusEK();
}

void CHypoListDlg::OnKillfocusEK()
{
    ApplyEigenkapital(m_Edits.Money(IDC_HL_EK));
    eigenkapitalGesetzt();
}

void CHypoListDlg::ApplyNebenkostenEigenkapital()
{
    if (!m_pImmobilie)
        return;
    const bool an = IsDlgButtonChecked(IDC_HL_EK_NK);
    m_UserVal.Set(kEKNebenkosten, an ? 1 : 0);
    // Once the box is cleared, the equity falls back to the minimum rule.
    if (!an)
    {
        ApplyMindesteigenkapital();
        return;
    }
    // Rounding is switched off in the setting as well as in the box, since ApplyEigenkapital reads
    // the setting.
    m_UserVal.Set(kRunden, 0);
    CheckDlgButton(IDC_HL_RUNDEN, BST_UNCHECKED);
    CImmobilie& i = *m_pImmobilie;
    CMoney kosten = i.NebenkostenOhneKueche();
    CMoney vorher = 0.0;
    // The incidental costs depend on the loans; the loop ends when they settle, or after a
    // bounded number of passes.
    for (int durchlauf = 0; durchlauf < kMaxDurchlaeufe; ++durchlauf)
    {
        // Target and result influence each other: equity set to costs of 20,000 may change the
        // loans so that the costs become 19,800, which is then the next target. The loop ends when
        // both agree or the equity stops moving.
        if (kosten == i.Eigenkapital())
            break;
        kosten = i.NebenkostenOhneKueche();
        ApplyEigenkapital(kosten);
        kosten = i.NebenkostenOhneKueche();
        const CMoney erreicht = i.Eigenkapital();
        if (erreicht == vorher)
            break;
        vorher = erreicht;
    }
    enable();
    eigenkapitalGesetzt();
}

// The percentage can reach the calculation only through the property, so it is saved there first;
// the target handed on is the amount in the equity field.
void CHypoListDlg::ApplyMindesteigenkapital()
{
    if (!m_pImmobilie)
        return;
    m_pImmobilie->MindesteigenkapitalProzent = m_Edits.Money(IDC_HL_MINDEST);
    m_pImmobilie->UpdateChanged();
    OnKillfocusEK();
}

void CHypoListDlg::OnKillfocusMindest()
{
    ApplyMindesteigenkapital();
}

// The setting is saved before the rule runs, because the calculation reads it. Switching rounding
// off only saves the setting and leaves the loans as they are.
void CHypoListDlg::OnRunden()
{
    const bool an = IsDlgButtonChecked(IDC_HL_RUNDEN);
    m_UserVal.Set(kRunden, an ? 1 : 0);
    if (an)
        ApplyMindesteigenkapital();
}

void CHypoListDlg::OnEKNebenkosten()
{
    enable();
    ApplyNebenkostenEigenkapital();
}

// With a row selected, the record still holds that loan, so the new one starts as a copy of its
// conditions with a gross amount of 0. Without a selection it starts blank.
void CHypoListDlg::OnHinzufuegen()
{
    if (!m_pImmobilie)
        return;
    CDarlehen& d = m_Liste.m_Darlehen;
    if (m_Liste.GetFirstSelectedItem() < 0)
        d.Blank();
    d.SetBrutto(0.0);
    d.IDImmobilie = int(m_pImmobilie->ID);
    const unsigned neu = d.QuickInsert();
    // The list has to contain the new row before it can be selected by its ID.
    ShowFinanzierung();
    // A user's selection: the form stores the loan it shows, then shows the new one.
    m_Liste.UnselectAll();
    m_Liste.SelectRowByID(neu);
    m_Liste.Invalidate();
}

// Stops if nothing was deleted. Otherwise the equity rule runs on the remaining loans, whichever
// way its box is set, and the first row is selected. The form is told without being asked to
// store, as it may still hold the deleted loan; with no rows left it becomes empty.
void CHypoListDlg::OnLoeschen()
{
    if (m_Liste.DeleteSelected(true) == 0)
        return;
    ApplyNebenkostenEigenkapital();
    ShowFinanzierung();
    selectQuietly(0);
    enable();
    SelectDarlehen();
}

void CHypoListDlg::OnZuweisen()
{
    financing::FinanzierungZuweisen(m_pImmobilie);
}

void CHypoListDlg::OnAufteilen()
{
    financing::EigenkapitalAufteilen(m_pImmobilie);
}

void CHypoListDlg::OnEKText()
{
    financing::EigenkapitalText(m_pImmobilie, m_pErwerber);
}

void CHypoListDlg::OnFinText()
{
    financing::FinanzTextBearbeiten(m_pImmobilie);
}
