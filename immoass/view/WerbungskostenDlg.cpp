#include "immoass/view/WerbungskostenDlg.h"

#include "core/Datum.h"
#include "immoass/financingdialogs/NextField.h"
#include "immoass/view/resource.h"

namespace
{
int laufendesJahr()
{
    CDatum heute;
    heute.Today();
    return heute.year;
}
} // namespace

CWerbungskostenDlg::CWerbungskostenDlg(CWnd* parent)
    : CDialog(IDD_WERBUNGSKOSTEN, parent), m_nJahr(laufendesJahr())
{
}

void CWerbungskostenDlg::DoDataExchange(CDataExchange* dx)
{
    CDialog::DoDataExchange(dx);
    DDX_Control(dx, IDC_WK_JAHR_SPIN, m_spinJahr);
    DDX_Control(dx, IDC_WK_JAHR, m_editJahr);
    DDX_Control(dx, IDC_WK_BEZEICHNUNG, m_editBezeichnung);
    DDX_Control(dx, IDC_WK_BETRAG, m_editBetrag);
    DDX_Text(dx, IDC_WK_JAHR, m_nJahr);
    DDX_Text(dx, IDC_WK_BEZEICHNUNG, m_strBezeichnung);
    DDX_Text(dx, IDC_WK_BETRAG, m_strBetrag);
}

BOOL CWerbungskostenDlg::OnInitDialog()
{
    const int jahr = laufendesJahr();
    if (m_Werbungskosten.ID)
        werteAusPosten();
    // The item as the caller read it: a store writes only what differs from it, over it.
    m_Gelesen = m_Werbungskosten;
    CDialog::OnInitDialog();
    m_spinJahr.SetRange(jahr - 25, jahr + 35);
    m_spinJahr.SetPos(m_nJahr);
    LimitToColumn(&m_editBezeichnung, m_Werbungskosten, "Bezeichnung");
    return TRUE;
}

void CWerbungskostenDlg::werteAusPosten()
{
    m_strBetrag = m_Werbungskosten.Betrag.Str();
    m_strBezeichnung = m_Werbungskosten.Bezeichnung.c_str();
    m_nJahr = m_Werbungskosten.Jahr;
}

void CWerbungskostenDlg::OnOK()
{
    CWnd* fokus = GetFocus();
    CWnd* speichern = GetDlgItem(IDOK);
    if (!fokus || !speichern || fokus->GetWx() != speichern->GetWx())
    {
        MoveToNextField(*this);
        return;
    }
    if (speichern->GetWindowText() == CString("S&peichern"))
    {
        if (!UpdateData(TRUE))
            return;
        m_Werbungskosten.Betrag = m_strBetrag;
        m_Werbungskosten.Bezeichnung = m_strBezeichnung.str();
        m_Werbungskosten.Jahr = m_nJahr;
        // Only the fields this desk changed are written, and only over what it read.
        const bool gespeichert = m_Werbungskosten.ID ? m_Werbungskosten.UpdateChanged(m_Gelesen) != 0
                                                     : m_Werbungskosten.Insert() != 0;
        m_Werbungskosten.ClearUndoList();
        // Another desk changed the item meanwhile (told): the dialog stays with the item as it
        // now is. One deleted meanwhile (told) gets nothing, and the dialog closes.
        if (!gespeichert && m_Werbungskosten.OthersChangedRow())
        {
            werteAusPosten();
            UpdateData(FALSE);
            return;
        }
    }
    EndDialog(IDOK);
}
