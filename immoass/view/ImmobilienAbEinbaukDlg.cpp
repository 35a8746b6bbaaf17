#include "immoass/view/ImmobilienAbEinbaukDlg.h"

#include "immoass/lists/ImmobilienSelectDlg.h"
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
    if (m_pImmobilie && m_pImmobilie->ID)
    {
        m_Zeile.SetDatabase(m_pImmobilie->GetDatabase());
        m_Zeile.Seek(int(m_pImmobilie->ID));
    }
    return TRUE;
}

void CImmobilienAbEinbaukDlg::zeigen()
{
    const std::string text1 = m_Zeile.AB_EinbaukuecheText1();
    const std::string text2 = m_Zeile.AB_EinbaukuecheText2();
    if (m_editText1.Str() != text1)
        m_editText1.SetText(text1);
    if (m_editText2.Str() != text2)
        m_editText2.SetText(text2);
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
    // The texts as shown go into the row, over what the dialog read: another desk's work on the
    // property stays, a text it changed meanwhile is told and shown as it is now. Compared with
    // the row as read, not with the caller's record, so texts typed again as the caller last
    // stored them are written all the same.
    m_Zeile.ABEinbaukuecheText1 = m_editText1.Str();
    m_Zeile.ABEinbaukuecheText2 = m_editText2.Str();
    const bool gespeichert = m_Zeile.UpdateChanged() != 0;
    m_Zeile.ClearUndoList();
    if (!gespeichert)
    {
        if (m_Zeile.OthersChangedRow())
            zeigen();
        return;
    }
    // The selection gets the texts as the row holds them now; a row another desk deleted gets
    // nothing more and hands nothing on.
    const unsigned id = m_Zeile.ID;
    const int da = m_Zeile.RowExists();
    if (da == 0)
        m_Zeile.TellRowDeleted();
    if (da != 1 || !m_Zeile.Seek(int(id)))
        return;
    zeigen();
    m_pImmobilie->ABEinbaukuecheText1 = m_Zeile.ABEinbaukuecheText1;
    m_pImmobilie->ABEinbaukuecheText2 = m_Zeile.ABEinbaukuecheText2;
    CImmobilienSelectDlg auswahl(nullptr);
    auswahl.m_strTitel = kAuswahlTitel;
    if (auswahl.DoModal() == IDOK)
        m_Zeile.AB_EinbaukTexteAnAuswahl();
}

void CImmobilienAbEinbaukDlg::OnCancel()
{
    EndDialog(IDCANCEL);
}
