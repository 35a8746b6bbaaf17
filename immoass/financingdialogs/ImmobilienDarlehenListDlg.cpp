/*
 * Shows a property's costs, equity and loans and redistributes the financing when the equity or
 * its rules change. The handlers for those fields pass through anpassen(), which lets the property
 * adjust its loans and then redraws with ShowFinanzierung(). Rounding and equity equal to the
 * ancillary costs are settings of the user, while the minimum share is stored in the property.
 * Loans are edited in CImmobilienDarlehenEditDlg, which starts from m_Liste.m_Darlehen, the row
 * selected last.
 */
#include "immoass/financingdialogs/ImmobilienDarlehenListDlg.h"

#include "core/Escape.h"
#include "immoass/financingdialogs/FinancingRes.h"
#include "immoass/financingdialogs/FinanzierungLinks.h"
#include "immoass/financingdialogs/ImmobilienDarlehenEditDlg.h"
#include "immoass/property/Immobilie.h"
#include "family/kvdata/windows/KvApp.h"

BEGIN_MESSAGE_MAP(CImmobilienDarlehenListDlg, CDialog)
ON_EN_KILLFOCUS(IDC_DL_EK, OnKillfocusEK)
ON_EN_KILLFOCUS(IDC_DL_MINDEST, OnKillfocusMindest)
ON_BN_CLICKED(IDC_DL_RUNDEN, OnRunden)
ON_BN_CLICKED(IDC_DL_EK_NK, OnEKNebenkosten)
ON_NOTIFY(LVN_ITEMCHANGED, IDC_DL_LISTE, OnItemchangedListe)
ON_BN_CLICKED(IDC_DL_LOESCHEN, OnLoeschen)
ON_BN_CLICKED(IDC_DL_HINZUFUEGEN, OnHinzufuegen)
ON_BN_CLICKED(IDC_DL_BEARBEITEN, OnBearbeiten)
ON_NOTIFY(NM_DBLCLK, IDC_DL_LISTE, OnDblclkListe)
ON_BN_CLICKED(IDC_DL_AUFTEILEN, OnAufteilen)
ON_BN_CLICKED(IDC_DL_EK_TEXT, OnEKText)
ON_BN_CLICKED(IDC_DL_FIN_TEXT, OnFinText)
ON_BN_CLICKED(IDC_DL_ZUWEISEN, OnZuweisen)
END_MESSAGE_MAP()

namespace
{
// The edit dialog reads the same two settings of the user when equity is typed there, so the
// strings must match.
const char* const kRunden = "IMMOASS Darlehen runden";
const char* const kEKNebenkosten = "IMMOASS Eigenkapital in Hoehe der Nebenkosten";
} // namespace

CImmobilienDarlehenListDlg::CImmobilienDarlehenListDlg(CWnd* parent)
    : CDialog(IDD_DARLEHEN_LIST, parent), m_UserVal(unsigned(CKvApp::GetCurrentUserID()))
{
    for (int id : {IDC_DL_OBJEKTKOSTEN, IDC_DL_NEBENKOSTEN, IDC_DL_GESAMT, IDC_DL_EK, IDC_DL_MINDEST})
        m_Edits.Add(id, CVal::T_MONEY);
}

void CImmobilienDarlehenListDlg::DoDataExchange(CDataExchange* dx)
{
    CDialog::DoDataExchange(dx);
    m_Edits.Bind(dx);
    DDX_Control(dx, IDC_DL_LISTE, m_Liste);
    DDX_Control(dx, IDC_DL_EK_TEXT, m_linkEKText);
    DDX_Control(dx, IDC_DL_AUFTEILEN, m_linkAufteilen);
    DDX_Control(dx, IDC_DL_FIN_TEXT, m_linkFinText);
}

BOOL CImmobilienDarlehenListDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    // The page shows the property as it is now: a store compares with what this desk read.
    if (m_pImmobilie && m_pImmobilie->ID && m_pImmobilie->RowExists() == 1)
        m_pImmobilie->Seek(int(m_pImmobilie->ID));
    // The list needs its property before ShowFinanzierung() loads the rows.
    m_Liste.m_pImmobilie = m_pImmobilie;
    m_Liste.Init();
    ShowFinanzierung();
    return TRUE;
}

// Reloads the loans and recalculates the property before it reads the totals, so it is called
// after each change to loans or equity. Typed text not yet taken over is replaced.
void CImmobilienDarlehenListDlg::ShowFinanzierung()
{
    if (!m_pImmobilie || !GetSafeHwnd())
        return;
    CImmobilie& i = *m_pImmobilie;
    m_Liste.LoadData();
    i.SetWerbungskosten();
    i.SetMieteinnahmen();
    i.SetDarlehen();
    m_Edits.Money(IDC_DL_OBJEKTKOSTEN, i.KaufpreisMitKueche());
    m_Edits.Money(IDC_DL_NEBENKOSTEN, i.NebenkostenOhneKueche());
    m_Edits.Money(IDC_DL_GESAMT, i.Gesamtaufwand());
    m_Edits.Money(IDC_DL_EK, i.Eigenkapital());
    m_Edits.Money(IDC_DL_MINDEST, i.MindesteigenkapitalProzent);
    // The box shows the setting the equity adjustment reads, with its default.
    CheckDlgButton(IDC_DL_RUNDEN, m_UserVal.GetZahl(kRunden, 0) ? BST_CHECKED : BST_UNCHECKED);
    const bool nebenkosten = m_UserVal.GetZahl(kEKNebenkosten, 0) != 0;
    CheckDlgButton(IDC_DL_EK_NK, nebenkosten ? BST_CHECKED : BST_UNCHECKED);
    // With equity tied to the ancillary costs there is nothing left to choose, so the equity, the
    // rounding and the minimum share are locked.
    for (int id : {IDC_DL_EK, IDC_DL_RUNDEN, IDC_DL_MINDEST})
        GetDlgItem(id)->EnableWindow(!nebenkosten);
    if (nebenkosten)
    {
        // The minimum share has no meaning in this mode: the field is emptied and the property's
        // value set to 0, so that the two agree.
        m_Edits.Text(IDC_DL_MINDEST, "");
        i.MindesteigenkapitalProzent = 0.0;
        // Written only when it differs from what this desk read, and only over that.
        i.UpdateChanged();
    }
    // Counted after the reload, since loading the rows may change the selection. Deleting works on
    // several loans, editing on exactly one.
    const UINT markiert = m_Liste.GetSelectedCount();
    GetDlgItem(IDC_DL_LOESCHEN)->EnableWindow(markiert > 0);
    GetDlgItem(IDC_DL_BEARBEITEN)->EnableWindow(markiert == 1);
}

// Expects m_pImmobilie to be set; the callers check it. The three calculations come before
// SetEigenkapital(), so that it starts from current costs and loans.
void CImmobilienDarlehenListDlg::anpassen(CMoney eigenkapital, int runden, int nebenkosten)
{
    CImmobilie& i = *m_pImmobilie;
    i.SetWerbungskosten();
    i.SetMieteinnahmen();
    i.SetDarlehen();
    i.SetEigenkapital(eigenkapital, runden, nebenkosten);
    ShowFinanzierung();
}

void CImmobilienDarlehenListDlg::mindestSpeichern()
{
    // Only the share is written, over what this desk read: another desk's work on the property
    // stays; a refusal is told and the property holds the row as it now is, which the
    // adjustment that follows shows.
    m_pImmobilie->MindesteigenkapitalProzent = m_Edits.Money(IDC_DL_MINDEST);
    m_pImmobilie->UpdateChanged();
}

void CImmobilienDarlehenListDlg::OnKillfocusEK()
{
    if (!m_pImmobilie)
        return;
    anpassen(m_Edits.Money(IDC_DL_EK), m_UserVal.GetZahl(kRunden, 0), m_UserVal.GetZahl(kEKNebenkosten, 0));
}

void CImmobilienDarlehenListDlg::OnKillfocusMindest()
{
    if (!m_pImmobilie)
        return;
    // Stored before the adjustment, so that the loans are worked out with the new share in the
    // property.
    mindestSpeichern();
    anpassen(m_Edits.Money(IDC_DL_EK), m_UserVal.GetZahl(kRunden, 0), m_UserVal.GetZahl(kEKNebenkosten, 0));
}

void CImmobilienDarlehenListDlg::OnRunden()
{
    if (!m_pImmobilie)
        return;
    const int runden = IsDlgButtonChecked(IDC_DL_RUNDEN) ? 1 : 0;
    m_UserVal.Set(kRunden, runden);
    mindestSpeichern();
    // The value just read from the box is passed on directly, the same one that was saved for the
    // user.
    anpassen(m_Edits.Money(IDC_DL_EK), runden, m_UserVal.GetZahl(kEKNebenkosten, 0));
}

void CImmobilienDarlehenListDlg::OnEKNebenkosten()
{
    if (!m_pImmobilie)
        return;
    // Switching off only frees the fields again; the loans stay as they were adjusted.
    if (!IsDlgButtonChecked(IDC_DL_EK_NK))
    {
        m_UserVal.Set(kEKNebenkosten, 0);
        ShowFinanzierung();
        return;
    }
    m_UserVal.Set(kEKNebenkosten, 1);
    // Rounding is switched off along with it, since its box is locked in this mode and could not
    // be cleared by hand.
    m_UserVal.Set(kRunden, 0);
    // The arguments are no equity amount, no rounding and the ancillary-cost mode, so the amount
    // in the field plays no part.
    anpassen(0.0, 0, 1);
}

void CImmobilienDarlehenListDlg::OnItemchangedListe(NMHDR* hdr, LRESULT* result)
{
    if (result)
        *result = 0;
    GetDlgItem(IDC_DL_LOESCHEN)->EnableWindow(m_Liste.GetSelectedCount() > 0);
    GetDlgItem(IDC_DL_BEARBEITEN)->EnableWindow(m_Liste.GetSelectedCount() == 1);
    const auto* nm = reinterpret_cast<const NMLISTVIEW*>(hdr);
    // The notification also comes for changes of focus and for deselection. Only a row that goes
    // from unselected to selected is loaded, which keeps m_Darlehen at the latest choice.
    if (nm && (nm->uNewState & LVIS_SELECTED) && !(nm->uOldState & LVIS_SELECTED))
        if (MYSQL_ROW row = m_Liste.GetRow(nm->iItem))
            m_Liste.m_Darlehen.GetData(row);
}

void CImmobilienDarlehenListDlg::OnLoeschen()
{
    if (m_Liste.DeleteSelected(true) == 0)
        return;
    ShowFinanzierung();
    m_Liste.UnselectAll();
}

// Opens the edit dialog for a loan, or for a new one when vorlage is null; a new loan starts with
// the conditions that SetBestKondition() sets.
void CImmobilienDarlehenListDlg::bearbeiten(CDarlehen* vorlage)
{
    if (!m_pImmobilie)
        return;
    CImmobilienDarlehenEditDlg dlg(this);
    dlg.m_pImmobilie = m_pImmobilie;
    if (vorlage)
        dlg.m_Darlehen = vorlage;
    else
        dlg.m_Darlehen.SetBestKondition();
    if (dlg.DoModal() != IDOK)
    {
        // Needed after Abbrechen as well: the edit dialog writes while it is open and takes its
        // changes back on closing, so the property's totals are calculated afresh.
        ShowFinanzierung();
        return;
    }
    ShowFinanzierung();
    // Follows the redraw, which loads the rows again; a new loan is in the list only from then on.
    m_Liste.SelectRowByID(dlg.m_Darlehen.ID);
}

void CImmobilienDarlehenListDlg::OnHinzufuegen()
{
    bearbeiten(nullptr);
}

void CImmobilienDarlehenListDlg::OnBearbeiten()
{
    // With several rows selected, m_Darlehen holds just one of them, so nothing is opened.
    if (m_Liste.GetSelectedCount() != 1)
        return;
    bearbeiten(&m_Liste.m_Darlehen);
}

void CImmobilienDarlehenListDlg::OnDblclkListe(NMHDR*, LRESULT* result)
{
    if (result)
        *result = 0;
    // A double click beside the rows selects nothing and opens nothing.
    const int zeile = m_Liste.GetFirstSelectedItem();
    if (zeile < 0)
        return;
    // A row that was already selected sends no new selection, so it is loaded here once more
    // before editing.
    if (MYSQL_ROW row = m_Liste.GetRow(zeile))
        m_Liste.m_Darlehen.GetData(row);
    OnBearbeiten();
}

void CImmobilienDarlehenListDlg::OnZuweisen()
{
    financing::FinanzierungZuweisen(m_pImmobilie);
}

void CImmobilienDarlehenListDlg::OnAufteilen()
{
    financing::EigenkapitalAufteilen(m_pImmobilie);
}

void CImmobilienDarlehenListDlg::OnEKText()
{
    financing::EigenkapitalText(m_pImmobilie, m_pErwerber);
}

void CImmobilienDarlehenListDlg::OnFinText()
{
    financing::FinanzTextBearbeiten(m_pImmobilie);
}

void CImmobilienDarlehenListDlg::OnOK()
{
    // Return in a field moves on; the page has no OK.
    NextDlgCtrl();
}

void CImmobilienDarlehenListDlg::OnCancel()
{
    // Escape and the close box end nothing while a field or the list has the focus.
    CWnd* fokus = CWnd::GetFocus();
    CWnd* schliessen = GetDlgItem(IDCANCEL);
    // Only the close button with the focus on it ends the page; from elsewhere the focus just
    // moves on.
    if (!fokus || !schliessen || fokus->GetWx() != schliessen->GetWx())
    {
        NextDlgCtrl();
        return;
    }
    EndDialog(IDCANCEL);
}
