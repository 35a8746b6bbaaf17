/*
 * Takes a percentage for the address shown; the string and the number of the share are set
 * together from the field, when it loses the focus and again on OK.
 */
#include "immoass/view/ImmobilienErwerberNew.h"

#include "immoass/view/BeratungRes.h"
#include "platform/afxbase/MessageBox.h"

BEGIN_MESSAGE_MAP(CImmobilienErwerberNew, CDialog)
ON_EN_KILLFOCUS(IDC_EN_ANTEIL, OnKillfocusAnteil)
END_MESSAGE_MAP()

CImmobilienErwerberNew::CImmobilienErwerberNew(CWnd* parent) : CDialog(IDD_IMMOBILIEN_ERWERBER_NEW, parent)
{
    m_Anteil.decimals = 2;
}

void CImmobilienErwerberNew::DoDataExchange(CDataExchange* dx)
{
    CDialog::DoDataExchange(dx);
    DDX_Control(dx, IDC_EN_ANTEIL, m_editAnteil);
    DDX_Control(dx, IDC_EN_ADRESSE, m_ctrlAdresse);
}

BOOL CImmobilienErwerberNew::OnInitDialog()
{
    CDialog::OnInitDialog();
    // The field starts from m_strAnteil and OK parses the field again, so a value preset only in
    // m_Anteil is lost.
    m_editAnteil.SetText(m_strAnteil);
    m_ctrlAdresse.Show(m_nIDAdr);
    return TRUE;
}

void CImmobilienErwerberNew::OnKillfocusAnteil()
{
    m_strAnteil = m_editAnteil.GetWindowText();
    m_Anteil = CMoney::Parse(m_strAnteil.GetString());
}

void CImmobilienErwerberNew::OnOK()
{
    // Enter confirms without the field losing the focus first: the final text counts.
    OnKillfocusAnteil();
    // 100 passes, while 0 and 101 keep the dialog open.
    if (!(m_Anteil.value > 0 && m_Anteil.value <= 100))
    {
        AfxMessageBox("Bitte geben Sie einen Anteil zwischen 0 und 100 ein.", MB_OK | MB_ICONEXCLAMATION);
        m_editAnteil.SetFocus();
        return;
    }
    EndDialog(IDOK);
}
