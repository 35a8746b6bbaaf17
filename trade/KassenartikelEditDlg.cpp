/*
 * Moves one article between its record and the dialog's fields: OnInitDialog fills the controls
 * from m_Artikel, and Save reads them back and stores the record. The unit bypasses UpdateData in
 * both directions, because its combo box is read and written through its own text.
 */
#include "trade/KassenartikelEditDlg.h"

#include "trade/KasseRes.h"

CKassenartikelEditDlg::CKassenartikelEditDlg(CWnd* parent) : CDialog(IDD_KASSENARTIKELEDIT, parent) {}

void CKassenartikelEditDlg::DoDataExchange(CDataExchange* dx)
{
    CDialog::DoDataExchange(dx);
    DDX_Control(dx, IDC_KA_ME, m_ctrlME);
    DDX_Text(dx, IDC_KA_BEZEICHNUNG1, m_strBezeichnung1);
    DDX_Text(dx, IDC_KA_BEZEICHNUNG2, m_strBezeichnung2);
    DDX_Text(dx, IDC_KA_TEXT1, m_strText1);
    DDX_Text(dx, IDC_KA_TEXT2, m_strText2);
    DDX_Text(dx, IDC_KA_EK, m_strEK);
    DDX_Text(dx, IDC_KA_VK, m_strVK);
}

BOOL CKassenartikelEditDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    m_ctrlME.m_SetOK.DoNotSetSpeichernAbbrechen();
    m_ctrlME.SetQueryString("%s", m_Artikel.MengeneinheitenSql().c_str());
    m_ctrlME.LoadData("ME");
    m_strBezeichnung1 = m_Artikel.Bezeichnung1.c_str();
    m_strBezeichnung2 = m_Artikel.Bezeichnung2.c_str();
    // Has to run before the unit is shown: an article without one gets a default here, which Save
    // then stores unless the user changes it.
    m_Artikel.SetME();
    m_ctrlME.SetText(m_Artikel.ME.c_str());
    m_strEK = m_Artikel.EK.Str(-1, true);
    m_strText1 = m_Artikel.Text1.c_str();
    m_strText2 = m_Artikel.Text2.c_str();
    m_strVK = m_Artikel.VK.Str(-1, true);
    UpdateData(FALSE);
    return TRUE;
}

void CKassenartikelEditDlg::OnOK()
{
    // Enter in a field arrives here as well, so the focus decides: anywhere but on the OK button
    // it just moves to the next control.
    CWnd* focus = GetFocus();
    if (!focus || focus->GetDlgCtrlID() != IDOK)
    {
        NextDlgCtrl();
        return;
    }
    Save();
    EndDialog(IDOK);
}

void CKassenartikelEditDlg::Save()
{
    UpdateData(TRUE);
    m_Artikel.Bezeichnung1 = m_strBezeichnung1.str();
    m_Artikel.Bezeichnung2 = m_strBezeichnung2.str();
    CString me;
    m_ctrlME.GetText(me);
    m_Artikel.ME = me.str();
    m_Artikel.EK = m_strEK;
    m_Artikel.Text1 = m_strText1.str();
    m_Artikel.Text2 = m_strText2.str();
    m_Artikel.VK = m_strVK;
    m_Artikel.SaveChanged();
}
