#include "immoass/view/ImmobilienAbEinbaukDlg.h"

#include "immoass/view/ImmobilienSelectDlg.h"
#include "immoass/view/resource.h"
#include "family/kvdata/windows/FieldControls.h"

BEGIN_MESSAGE_MAP(CImmobilienAbEinbaukDlg, CBkDialog)
ON_BN_CLICKED(IDC_ABEK_ZUWEISEN, OnZuweisen)
END_MESSAGE_MAP()

CImmobilienAbEinbaukDlg::CImmobilienAbEinbaukDlg(CWnd* parent) : CBkDialog(IDD_AB_EINBAUKUECHE, parent) {}

CImmobilienAbEinbaukDlg::~CImmobilienAbEinbaukDlg() = default;

void CImmobilienAbEinbaukDlg::DoDataExchange(CDataExchange* dx)
{
    CBkDialog::DoDataExchange(dx);
    DDX_Control(dx, IDC_ABEK_TEXT1, m_editText1);
    DDX_Control(dx, IDC_ABEK_TEXT2, m_editText2);
}

BOOL CImmobilienAbEinbaukDlg::OnInitDialog()
{
    CBkDialog::OnInitDialog();
    m_editText1.SetText(m_strText1);
    m_editText2.SetText(m_strText2);
    // An edit left empty is filled again even when nothing was typed in it.
    m_editText1.SetSendKillfocusAlways(true);
    m_editText2.SetSendKillfocusAlways(true);
    return TRUE;
}

void CImmobilienAbEinbaukDlg::OnKillFocusHandler()
{
    CImmobilie neu;
    if (m_editText1.Str().empty())
        m_editText1.SetText(neu.AB_EinbaukuecheText1());
    if (m_editText2.Str().empty())
        m_editText2.SetText(neu.AB_EinbaukuecheText2());
}

void CImmobilienAbEinbaukDlg::OnChangeHandler()
{
    kvdata::SetSpeichernAbbrechen(&m_editText1);
}

void CImmobilienAbEinbaukDlg::OnZuweisen()
{
    if (!m_pImmobilie)
        return;
    m_pImmobilie->ABEinbaukuecheText1 = m_editText1.Str();
    m_pImmobilie->ABEinbaukuecheText2 = m_editText2.Str();
    // The selection copies from the stored row, so the texts are written first.
    if (!m_pImmobilie->QuickUpdate())
        return;
    CImmobilienSelectDlg auswahl(nullptr);
    auswahl.m_strTitel = kAuswahlTitel;
    if (auswahl.DoModal() == IDOK)
        m_pImmobilie->AB_EinbaukTexteAnAuswahl();
}

void CImmobilienAbEinbaukDlg::OnCancel()
{
    EndDialog(IDCANCEL);
}
