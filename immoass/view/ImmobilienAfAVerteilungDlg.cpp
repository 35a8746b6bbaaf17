/*
 * Lets the user spread an expense over five years, one percentage a year, working directly on the
 * record the caller puts in m_pImmobilie before the dialog runs. Leaving a percentage field reads
 * the edits into that record and saves it; OK does the same once more and then has the record
 * check the shares. Without a record the fields stay blank and nothing is stored.
 */
#include "immoass/view/ImmobilienAfAVerteilungDlg.h"

#include "immoass/financingdialogs/NextField.h"
#include "immoass/view/ObjektdatenRes.h"

BEGIN_MESSAGE_MAP(CImmobilienAfAVerteilungDlg, CDialog)
ON_EN_KILLFOCUS(IDC_AFAV_PRZ1, OnKillfocusProzent)
ON_EN_KILLFOCUS(IDC_AFAV_PRZ2, OnKillfocusProzent)
ON_EN_KILLFOCUS(IDC_AFAV_PRZ3, OnKillfocusProzent)
ON_EN_KILLFOCUS(IDC_AFAV_PRZ4, OnKillfocusProzent)
ON_EN_KILLFOCUS(IDC_AFAV_PRZ5, OnKillfocusProzent)
END_MESSAGE_MAP()

namespace
{
// Index i means the same year in both id tables, in m_editProzent and in prozente(), so their
// orders must match.
const int kProzentIds[5] = {IDC_AFAV_PRZ1, IDC_AFAV_PRZ2, IDC_AFAV_PRZ3, IDC_AFAV_PRZ4, IDC_AFAV_PRZ5};
const int kJahrIds[5] = {IDC_AFAV_JAHR1, IDC_AFAV_JAHR2, IDC_AFAV_JAHR3, IDC_AFAV_JAHR4, IDC_AFAV_JAHR5};

// The pointers lead into the record itself, so writing through them changes it.
std::array<CMoney*, 5> prozente(CImmobilie& r)
{
    return {&r.EHAPrz1, &r.EHAPrz2, &r.EHAPrz3, &r.EHAPrz4, &r.EHAPrz5};
}
} // namespace

CImmobilienAfAVerteilungDlg::CImmobilienAfAVerteilungDlg(CWnd* parent) : CDialog(IDD_AFA_VERTEILUNG, parent) {}

void CImmobilienAfAVerteilungDlg::DoDataExchange(CDataExchange* dx)
{
    CDialog::DoDataExchange(dx);
    for (size_t i = 0; i < m_editProzent.size(); ++i)
        DDX_Control(dx, kProzentIds[i], m_editProzent[i]);
}

BOOL CImmobilienAfAVerteilungDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    if (!m_pImmobilie)
        return TRUE;
    // The date is set in the caller's record, not just for display.
    if (m_pImmobilie->Kauf.year == 0)
        m_pImmobilie->Kauf.Today();
    for (int i = 0; i < 5; ++i)
    {
        CString jahr;
        // A purchase in 2021 gives the labels 2021 to 2025.
        jahr.Format("%d", m_pImmobilie->Kauf.year + i);
        SetDlgItemText(kJahrIds[i], jahr);
        m_editProzent[size_t(i)].SetType(CVal::T_MONEY);
    }
    anzeigen();
    return TRUE;
}

// Needs a record; callers check the pointer first.
void CImmobilienAfAVerteilungDlg::anzeigen()
{
    const auto werte = prozente(*m_pImmobilie);
    for (size_t i = 0; i < werte.size(); ++i)
        m_editProzent[i].SetText(CMoney(*werte[i]).Str(-1, true));
}

void CImmobilienAfAVerteilungDlg::OnKillfocusProzent()
{
    if (!m_pImmobilie)
        return;
    const auto werte = prozente(*m_pImmobilie);
    for (size_t i = 0; i < werte.size(); ++i)
        werte[i]->value = CMoney::Parse(m_editProzent[i].GetWindowText().GetString());
    // Only the shares this desk changed are written, over what it read; the property editor's
    // Abbrechen leaves them. After another desk's change the dialog shows the row as it is now.
    const size_t undo = m_pImmobilie->GetUndoCount();
    m_pImmobilie->SaveChanged();
    // Drops only the undo steps this save added, as the count was taken before it.
    m_pImmobilie->DropUndoAfter(undo);
    if (m_pImmobilie->OthersChangedRow())
        anzeigen();
}

void CImmobilienAfAVerteilungDlg::OnOK()
{
    CWnd* fokus = CWnd::GetFocus();
    CWnd* ok = GetDlgItem(IDOK);
    // Enter in a field also arrives here and just moves on.
    if (!fokus || !ok || fokus->GetWx() != ok->GetWx())
    {
        MoveToNextField(*this);
        return;
    }
    if (!m_pImmobilie)
    {
        EndDialog(IDOK);
        return;
    }
    // The field left last is stored even when its change notice has not come yet.
    OnKillfocusProzent();
    if (m_pImmobilie->CheckAfASatzErhaltungsaufwand())
    {
        EndDialog(IDOK);
        return;
    }
    // The next OK reads these displayed values back and checks them again.
    anzeigen();
}
