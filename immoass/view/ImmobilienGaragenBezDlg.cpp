#include "immoass/view/ImmobilienGaragenBezDlg.h"

#include "immoass/lists/ImmobilienSelectDlg.h"
#include "immoass/financingdialogs/NextField.h"
#include "immoass/view/ObjektdatenRes.h"

BEGIN_MESSAGE_MAP(CImmobilienGaragenBezDlg, CDialog)
ON_BN_CLICKED(IDC_GBEZ_ZUWEISEN, OnZuweisen)
END_MESSAGE_MAP()

namespace
{
const int kIds[4] = {IDC_GBEZ_GARAGE_S, IDC_GBEZ_GARAGE_P, IDC_GBEZ_STELLPLATZ_S, IDC_GBEZ_STELLPLATZ_P};
const char* const kVorgaben[4] = {"Garage", "Garagen", "Stellplatz", "Stellplätze"};

std::array<std::string*, 4> spalten(CImmobilie& r)
{
    return {&r.BezGarageSingular, &r.BezGaragePlural, &r.BezStellplatzSingular, &r.BezStellplatzPlural};
}

bool fokusAuf(const CWnd& dialog, int id)
{
    CWnd* fokus = CWnd::GetFocus();
    CWnd* control = dialog.GetDlgItem(id);
    return fokus && control && fokus->GetWx() == control->GetWx();
}
} // namespace

CImmobilienGaragenBezDlg::CImmobilienGaragenBezDlg(CWnd* parent) : CDialog(IDD_GARAGEN_BEZ, parent) {}

void CImmobilienGaragenBezDlg::DoDataExchange(CDataExchange* dx)
{
    CDialog::DoDataExchange(dx);
    for (size_t i = 0; i < m_edit.size(); ++i)
    {
        DDX_Control(dx, kIds[i], m_edit[i]);
        if (dx->m_bSaveAndValidate)
            m_strBez[i] = m_edit[i].GetWindowText();
        else
            m_edit[i].SetText(m_strBez[i]);
    }
}

BOOL CImmobilienGaragenBezDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    zeigen();
    return TRUE;
}

void CImmobilienGaragenBezDlg::zeigen()
{
    if (m_pImmobilie)
    {
        const auto werte = spalten(*m_pImmobilie);
        for (size_t i = 0; i < werte.size(); ++i)
            m_strBez[i] = werte[i]->empty() ? kVorgaben[i] : werte[i]->c_str();
    }
    UpdateData(FALSE);
}

bool CImmobilienGaragenBezDlg::speichern()
{
    UpdateData(TRUE);
    if (!m_pImmobilie)
        return true;
    CImmobilie& r = *m_pImmobilie;
    // Only the names this desk changed are written, and only over what it read; the names stay
    // when the property editor's Abbrechen takes its own fields back. After a refusal the
    // dialog shows the names as another desk stored them, and stays open.
    // Compared with the row as read, so a write that failed is tried again at the next OK.
    const auto werte = spalten(r);
    for (size_t i = 0; i < werte.size(); ++i)
        *werte[i] = m_strBez[i].str();
    const size_t undo = r.GetUndoCount();
    const bool gespeichert = r.SaveChanged() != 0;
    r.DropUndoAfter(undo);
    if (r.OthersChangedRow())
        zeigen();
    // A property deleted meanwhile was told and gets nothing: the dialog closes.
    const bool geloescht = !gespeichert && r.ID && !r.OthersChangedRow() && r.RowExists() == 0;
    return gespeichert || geloescht;
}

void CImmobilienGaragenBezDlg::OnOK()
{
    if (!fokusAuf(*this, IDOK))
    {
        MoveToNextField(*this);
        return;
    }
    // A write that failed was told; the entries stay on screen for another try.
    if (!speichern())
        return;
    EndDialog(IDOK);
}

void CImmobilienGaragenBezDlg::OnCancel()
{
    if (fokusAuf(*this, IDCANCEL))
        EndDialog(IDCANCEL);
}

void CImmobilienGaragenBezDlg::OnZuweisen()
{
    // The selection copies from the stored row.
    if (!speichern())
        return;
    CImmobilienSelectDlg dlg(nullptr);
    dlg.m_strTitel = "Folgenden Objekten die vorgegebenen Bezeichnungen zuweisen";
    if (dlg.DoModal() != IDOK)
        return;
    if (m_pImmobilie)
        m_pImmobilie->GaragenbezeichnungAnAuswahl();
    EndDialog(IDOK);
}
