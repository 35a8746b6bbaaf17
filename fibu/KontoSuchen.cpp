/*
 * Keeps a list of accounts in step with a search text and a check box: a change to either reads
 * both back, refills the list and selects its first row. Refills and clicks end in UpdateKonto,
 * which takes the account number from the selected entry and enables OK only while there is one.
 */
#include "fibu/KontoSuchen.h"

#include "fibu/FibuBestand.h"
#include "fibu/resource.h"

BEGIN_MESSAGE_MAP(CKontoSuchen, CBkDialog)
ON_EN_CHANGE(IDC_KONTO_SUCHEN_TEXT, OnChangeSuchtext)
ON_BN_CLICKED(IDC_KONTO_SUCHEN_NUR_BEBUCHTE, OnNurBebuchte)
ON_LBN_SELCHANGE(IDC_KONTO_SUCHEN_LISTE, OnSelchangeListe)
ON_LBN_DBLCLK(IDC_KONTO_SUCHEN_LISTE, OnDblclkListe)
END_MESSAGE_MAP()

CKontoSuchen::CKontoSuchen(CWnd* parent) : CBkDialog(IDD_KONTO_SUCHEN, parent) {}

CKontoSuchen::~CKontoSuchen() = default;

void CKontoSuchen::DoDataExchange(CDataExchange* dx)
{
    CBkDialog::DoDataExchange(dx);
    DDX_Control(dx, IDC_KONTO_SUCHEN_LISTE, m_ctrlListe);
    DDX_Control(dx, IDC_KONTO_SUCHEN_TEXT, m_ctrlSuchtext);
    // The check first: showing the text reports a change, which reads both fields back.
    DDX_Check(dx, IDC_KONTO_SUCHEN_NUR_BEBUCHTE, m_bNurBebuchte);
    DDX_Text(dx, IDC_KONTO_SUCHEN_TEXT, m_strSuchtext);
}

BOOL CKontoSuchen::OnInitDialog()
{
    CBkDialog::OnInitDialog();
    m_ctrlSuchtext.m_pListe = &m_ctrlListe;
    m_ctrlSuchtext.m_pDialog = this;
    Fill();
    m_ctrlSuchtext.SetFocus();
    const int end = int(m_strSuchtext.GetLength());
    m_ctrlSuchtext.SetSel(end, end);
    // FALSE keeps the focus set above; TRUE would let the dialog move it to its first control.
    return FALSE;
}

void CKontoSuchen::Fill()
{
    m_ctrlListe.ResetContent();
    for (const CString& entry : KontenNachBezeichnung(m_strSuchtext, m_bNurBebuchte != 0))
        m_ctrlListe.AddString(entry);
    if (m_ctrlListe.GetCount() > 0)
        m_ctrlListe.SetCurSel(0);
    // Selecting by code sends no LBN_SELCHANGE, so the update is called directly.
    UpdateKonto();
}

void CKontoSuchen::UpdateKonto()
{
    const int sel = m_ctrlListe.GetCurSel();
    CWnd* ok = GetDlgItem(IDOK);
    if (sel < 0)
    {
        m_strKonto = CString(std::string(1, ' ').c_str());
        if (ok)
            ok->EnableWindow(FALSE);
        return;
    }
    CString entry;
    m_ctrlListe.GetText(sel, entry);
    // The number is the part before the first blank: "1200 Bank" gives "1200".
    const int blank = entry.Find(' ');
    m_strKonto = blank >= 0 ? entry.Left(blank) : entry;
    if (ok)
        ok->EnableWindow(TRUE);
}

void CKontoSuchen::OnChangeSuchtext()
{
    UpdateData(TRUE);
    Fill();
}

void CKontoSuchen::OnNurBebuchte()
{
    UpdateData(TRUE);
    Fill();
}

void CKontoSuchen::OnSelchangeListe()
{
    UpdateKonto();
}

void CKontoSuchen::OnDblclkListe()
{
    UpdateKonto();
    // Without a selection the dialog stays open.
    if (m_ctrlListe.GetCurSel() >= 0)
        OnOK();
}
