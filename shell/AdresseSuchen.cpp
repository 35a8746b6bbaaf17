/*
 * Runs the address picker as a loop around the list: each change of the search field hands the
 * text to the list and reloads it, and OK or a double click turns the selected row into the
 * position of m_Adresse. Both ways end in OnOK, which takes the choice from the list's selection
 * alone, so a row has to be selected before it runs.
 */
#include "shell/AdresseSuchen.h"

#include "platform/afxbase/MessageBox.h"
#include "family/kvdata/windows/FieldControls.h"
#include "shell/AdminDlgRes.h"

BEGIN_MESSAGE_MAP(CAdresseSuchen, CDialog)
ON_EN_CHANGE(IDC_ADR_SUCHBEGRIFF, OnChangeSuchbegriff)
ON_NOTIFY(NM_DBLCLK, IDC_ADR_LISTE, OnDblclkListe)
END_MESSAGE_MAP()

CAdresseSuchen::CAdresseSuchen(CWnd* parent) : CDialog(IDD_ADRESSESUCHEN, parent) {}

void CAdresseSuchen::DoDataExchange(CDataExchange* dx)
{
    CDialog::DoDataExchange(dx);
    DDX_Control(dx, IDC_ADR_LISTE, m_Liste);
}

BOOL CAdresseSuchen::OnInitDialog()
{
    CDialog::OnInitDialog();
    m_Liste.Init();
    m_Liste.LoadData();
    // ID 0 means that no address was positioned beforehand. The rows have to be loaded before one
    // can be selected.
    if (m_Adresse.ID)
        m_Liste.SelectRowByID(m_Adresse.ID);
    return TRUE;
}

void CAdresseSuchen::OnChangeSuchbegriff()
{
    CString text;
    GetDlgItemText(IDC_ADR_SUCHBEGRIFF, text);
    m_Liste.SetSuchbegriff(text.str());
    m_Liste.LoadData();
}

void CAdresseSuchen::OnOK()
{
    // A search that leaves one address has found it: Enter takes it without a click on the row.
    if (m_Liste.GetFirstSelectedItem() < 0 && m_Liste.GetCount() == 1)
        m_Liste.SelectRow(0);
    m_Liste.GetFirstSelectedItem();
    const unsigned id = m_Liste.GetNextSelectedID();
    if (!id || !m_Adresse.Seek(int(id)))
    {
        AfxMessageBox("Bitte wählen Sie eine Adresse aus.", MB_OK | MB_ICONINFORMATION);
        return;
    }
    m_Adresse.SelectPerson(0);
    EndDialog(IDOK);
}

void CAdresseSuchen::OnDblclkListe(NMHDR* hdr, LRESULT* result)
{
    *result = 0;
    // The double-clicked row is the one chosen.
    const int item = reinterpret_cast<NMLISTVIEW*>(hdr)->iItem;
    if (item >= 0)
        m_Liste.SelectRow(item);
    OnOK();
}
