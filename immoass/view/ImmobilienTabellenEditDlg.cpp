#include "immoass/view/ImmobilienTabellenEditDlg.h"

#include "immoass/property/LayoutAbfragen.h"
#include "immoass/property/Immobilie.h"
#include "immoass/view/DruckoptionenRes.h"
#include "immoass/financingdialogs/NextField.h"
#include "platform/afx/CommonControls.h"

#include <vector>

BEGIN_MESSAGE_MAP(CImmobilienTabellenEditDlg, CDialog)
ON_EN_KILLFOCUS(IDC_TE_NAME, OnNameVerlassen)
ON_LBN_DBLCLK(IDC_TE_TITEL, OnTitelDblclk)
ON_NOTIFY(LVN_COLUMNCLICK, IDC_TE_VORSCHAU, OnVorschauKopfklick)
END_MESSAGE_MAP()

CImmobilienTabellenEditDlg::CImmobilienTabellenEditDlg(CWnd* parent) : CDialog(IDD_IMMOBILIEN_TABELLE_EDIT, parent) {}

CImmobilienTabellenEditDlg::~CImmobilienTabellenEditDlg() = default;

void CImmobilienTabellenEditDlg::DoDataExchange(CDataExchange* dx)
{
    CDialog::DoDataExchange(dx);
    DDX_Control(dx, IDC_TE_NAME, m_editName);
    DDX_Control(dx, IDC_TE_VORSCHAU, m_Vorschau);
    DDX_Control(dx, IDC_TE_TITEL, m_Titel);
}

BOOL CImmobilienTabellenEditDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    m_editName.SetFont("Arial", 10, 700);
    m_editName.SetText(m_Tab.Tabellenname);
    Refresh();
    return TRUE;
}

void CImmobilienTabellenEditDlg::Refresh()
{
    m_Titel.ResetContent();
    CImmobilie frisch;
    for (const CITabellenSpalte& s : frisch.ITabellenSpalten)
        if (m_Spalte.IsAlreadyInTable(m_Tab.ID, s.Titel) == 0)
            m_Titel.AddString(s.Titel.c_str());
    m_Vorschau.Init(int(m_Tab.ID));
}

void CImmobilienTabellenEditDlg::OnTitelDblclk()
{
    const int index = m_Titel.GetCurSel();
    if (index < 0)
        return;
    CString titel;
    m_Titel.GetText(index, titel);
    m_Spalte.Add(m_Tab.ID, titel.str());
    Refresh();
}

void CImmobilienTabellenEditDlg::OnVorschauKopfklick(NMHDR* hdr, LRESULT* result)
{
    if (result)
        *result = 0;
    const auto* nm = reinterpret_cast<const NMLISTVIEW*>(hdr);
    if (!nm || nm->iSubItem < 0)
        return;
    // The preview shows the stored columns in their order, so the clicked header is the
    // column at that position.
    const std::vector<std::string> titel = immolayout::SpaltenTitel(m_Tab.ID);
    if (size_t(nm->iSubItem) >= titel.size())
        return;
    if (m_Spalte.Get(m_Tab.ID, titel[size_t(nm->iSubItem)].substr(0, 99)))
        m_Spalte.Delete();
    Refresh();
}

void CImmobilienTabellenEditDlg::OnNameVerlassen()
{
    if (!m_Tab.ID)
        return;
    const std::string name = m_editName.Str();
    if (name == m_Tab.Tabellenname)
        return;
    m_Tab.Tabellenname = name;
    // Only the name is written, and only over the name this desk read. After another desk's
    // store the field shows the name as it now is, or the old one would count as a change.
    m_Tab.UpdateChanged();
    if (m_Tab.OthersChangedRow())
        m_editName.SetText(m_Tab.Tabellenname);
}

void CImmobilienTabellenEditDlg::OnOK()
{
    CWnd* fokus = GetFocus();
    CWnd* schliessen = GetDlgItem(IDOK);
    if (!fokus || !schliessen || fokus->GetWx() != schliessen->GetWx())
    {
        MoveToNextField(*this);
        return;
    }
    OnNameVerlassen();
    EndDialog(IDOK);
}

void CImmobilienTabellenEditDlg::OnCancel()
{
    // Everything is stored already; Escape and the close box leave the dialog open.
}
