/*
 * Edits the print flag, title and text of the charts, held in parallel arrays under one chart
 * index. OnInitDialog fills the arrays from the settings before the base class moves them into the
 * controls. OnOK fetches them back and writes them under keys built by schluessel, so reading and
 * writing must use the same suffixes.
 */
#include "immoass/view/GrafikenDlg.h"

#include "immoass/financingdialogs/NextField.h"
#include "immoass/view/resource.h"

namespace
{
// The order the settings are read and written in; the controls run top to bottom by index.
const int kReihenfolge[CGrafikenDlg::kAnzahl] = {0, 4, 3, 5, 2, 1};
} // namespace

CGrafikenDlg::CGrafikenDlg(CWnd* parent) : CDialog(IDD_GRAFIKEN, parent) {}

std::string CGrafikenDlg::schluessel(int grafik, const char* was) const
{
    return "IMMOASS Grafik " + m_Immobilie.Grafiken[grafik].Schluessel + " " + was;
}

void CGrafikenDlg::DoDataExchange(CDataExchange* dx)
{
    CDialog::DoDataExchange(dx);
    // The control IDs of each kind must be consecutive: chart index 2 uses IDC_GRAFIK_TITEL_1 + 2.
    for (int i = 0; i < kAnzahl; ++i)
    {
        DDX_Control(dx, IDC_GRAFIK_DRUCKEN_1 + i, m_btnDrucken[i]);
        DDX_Control(dx, IDC_GRAFIK_TITEL_1 + i, m_editTitel[i]);
        DDX_Control(dx, IDC_GRAFIK_TEXT_1 + i, m_editText[i]);
        DDX_Check(dx, IDC_GRAFIK_DRUCKEN_1 + i, m_nDrucken[i]);
        DDX_Text(dx, IDC_GRAFIK_TITEL_1 + i, m_strTitel[i]);
        DDX_Text(dx, IDC_GRAFIK_TEXT_1 + i, m_strText[i]);
    }
}

BOOL CGrafikenDlg::OnInitDialog()
{
    for (int i : kReihenfolge)
    {
        const CImmoGrafik& vorgabe = m_Immobilie.Grafiken[i];
        // A chart without a stored flag counts as printed.
        m_nDrucken[i] = m_Global.GetZahl(schluessel(i, "drucken"), 1);
        m_strText[i] = m_Global.GetStoredText(schluessel(i, "Text"), vorgabe.Text).c_str();
        m_strTitel[i] = m_Global.GetStoredText(schluessel(i, "Titel"), vorgabe.Titel).c_str();
    }
    CDialog::OnInitDialog();
    for (CEditAutokorrektur& text : m_editText)
        text.SetMultiLine(true);
    return TRUE;
}

void CGrafikenDlg::OnOK()
{
    CWnd* fokus = GetFocus();
    CWnd* ok = GetDlgItem(IDOK);
    // Compared by underlying window rather than by CWnd pointer.
    if (!fokus || !ok || fokus->GetWx() != ok->GetWx())
    {
        MoveToNextField(*this);
        return;
    }
    if (!UpdateData(TRUE))
        return;
    for (int i : kReihenfolge)
    {
        m_Global.Set(schluessel(i, "drucken"), m_nDrucken[i]);
        m_Global.Set(schluessel(i, "Text"), m_strText[i].str());
        m_Global.Set(schluessel(i, "Titel"), m_strTitel[i].str());
    }
    EndDialog(IDOK);
}
