/*
 * Converts between the repayment and the annuity of a loan's building-society part, using the
 * caller's CDarlehen as calculator and store. Leaving either field sets its value in the loan, and
 * refresh() then shows both values as the loan now gives them. The caller must set m_pDarlehen
 * before DoModal(); with a null pointer the fields stay unfilled and the handlers do nothing.
 */
#include "immoass/financingdialogs/ImmobilienBSVAnnuitaetDlg.h"

#include "immoass/financingdialogs/FinancingFields.h"
#include "immoass/financingdialogs/FinancingRes.h"

BEGIN_MESSAGE_MAP(CImmobilienBSVAnnuitaetDlg, CDialog)
ON_EN_KILLFOCUS(IDC_BSVA_KAPITALDIENST, OnKillfocusKapitaldienst)
ON_EN_KILLFOCUS(IDC_BSVA_TILGUNG, OnKillfocusTilgung)
END_MESSAGE_MAP()

CImmobilienBSVAnnuitaetDlg::CImmobilienBSVAnnuitaetDlg(CWnd* parent) : CDialog(IDD_BSV_ANNUITAET, parent) {}

void CImmobilienBSVAnnuitaetDlg::DoDataExchange(CDataExchange* dx)
{
    CDialog::DoDataExchange(dx);
    DDX_Control(dx, IDC_BSVA_KAPITALDIENST, m_editKapitaldienst);
    DDX_Control(dx, IDC_BSVA_TILGUNG, m_editTilgung);
}

BOOL CImmobilienBSVAnnuitaetDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    refresh();
    return TRUE;
}

void CImmobilienBSVAnnuitaetDlg::refresh()
{
    if (!m_pDarlehen || !GetSafeHwnd())
        return;
    SetDlgItemText(IDC_BSVA_DARLEHEN, m_pDarlehen->GetBSV_Darlehensbetrag().CentText(true).c_str());
    m_editTilgung.SetMoney(m_pDarlehen->GetBSV_Tilgung().value);
    m_editKapitaldienst.SetMoney(m_pDarlehen->GetBSV_Annuitaet().value);
}

void CImmobilienBSVAnnuitaetDlg::OnKillfocusKapitaldienst()
{
    if (!m_pDarlehen)
        return;
    m_pDarlehen->SetBSV_Annuitaet(m_editKapitaldienst.GetMoney());
    refresh();
}

void CImmobilienBSVAnnuitaetDlg::OnKillfocusTilgung()
{
    if (!m_pDarlehen)
        return;
    m_pDarlehen->SetBSV_Tilgung(m_editTilgung.GetMoney());
    refresh();
}

void CImmobilienBSVAnnuitaetDlg::OnOK()
{
    // Enter in a field moves on; only "Schließen" itself closes.
    CWnd* fokus = GetFocus();
    CWnd* ok = GetDlgItem(IDOK);
    // The underlying windows are compared, not the CWnd pointers. If the focus or the button can't
    // be found, the dialog stays open.
    if (!fokus || !ok || fokus->GetWx() != ok->GetWx())
    {
        NextDlgCtrl();
        return;
    }
    CDialog::OnOK();
}
