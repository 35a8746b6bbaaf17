#include "fibu/KontoSuchen.h"

#include "fibu/FibuBestand.h"
#include "fibu/resource.h"

#include <wx/window.h>

void CEditSuchtext::BindControlEvents()
{
    CEdit::BindControlEvents();
    static const char tag = 0;
    wxWindow* w = GetWx();
    if (!w || !BindOnce(&tag))
        return;
    w->Bind(wxEVT_KEY_DOWN, [this](wxKeyEvent& e) {
        const int key = e.GetKeyCode();
        if (key != WXK_UP && key != WXK_DOWN)
            e.Skip();
        else
            MoveSelection(key == WXK_DOWN);
    });
    // The search text holds no blanks.
    w->Bind(wxEVT_CHAR, [](wxKeyEvent& e) {
        if (e.GetUnicodeKey() != ' ')
            e.Skip();
    });
}

bool CEditSuchtext::MoveSelection(bool down)
{
    if (!m_pListe || !m_pListe->GetWx())
        return false;
    const int count = m_pListe->GetCount();
    const int sel = m_pListe->GetCurSel();
    if (down && sel < 0 && count > 0)
        m_pListe->SetCurSel(0);
    else if (down && sel >= 0 && sel < count - 1)
        m_pListe->SetCurSel(sel + 1);
    else if (!down && sel > 0)
        m_pListe->SetCurSel(sel - 1);
    if (m_pDialog)
        m_pDialog->UpdateKonto();
    return true;
}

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
    return FALSE;
}

void CKontoSuchen::Fill()
{
    m_ctrlListe.ResetContent();
    for (const CString& entry : KontenNachBezeichnung(m_strSuchtext, m_bNurBebuchte != 0))
        m_ctrlListe.AddString(entry);
    if (m_ctrlListe.GetCount() > 0)
        m_ctrlListe.SetCurSel(0);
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
    if (m_ctrlListe.GetCurSel() >= 0)
        OnOK();
}
