/*
 * Lets the user pick one person from a list filled for a given address. Row changes copy the row
 * into the list's person record, and both OK and a double click end in OnOK, which accepts that
 * record. The caller sets m_nIDAdr before the dialog opens, because the list is loaded during
 * initialization.
 */
#include "shell/PersonWaehlenDlg.h"

#include "platform/afxbase/MessageBox.h"
#include "shell/AdminDlgRes.h"

BEGIN_MESSAGE_MAP(CPersonWaehlenDlg, CDialog)
ON_NOTIFY(LVN_ITEMCHANGED, IDC_ADR_PERSONEN, OnItemchangedListe)
ON_NOTIFY(NM_DBLCLK, IDC_ADR_PERSONEN, OnDblclkListe)
END_MESSAGE_MAP()

CPersonWaehlenDlg::CPersonWaehlenDlg(CWnd* parent) : CDialog(IDD_PERSONWAEHLEN, parent) {}

void CPersonWaehlenDlg::DoDataExchange(CDataExchange* dx)
{
    CDialog::DoDataExchange(dx);
    DDX_Control(dx, IDC_ADR_PERSONEN, m_Liste);
}

BOOL CPersonWaehlenDlg::OnInitDialog()
{
    // The base call runs DoDataExchange, which ties m_Liste to its control; the list can only be
    // filled after that.
    CDialog::OnInitDialog();
    m_Liste.Init(nullptr);
    m_Liste.LoadData(m_nIDAdr);
    return TRUE;
}

void CPersonWaehlenDlg::OnItemchangedListe(NMHDR* hdr, LRESULT* result)
{
    *result = 0;
    // The row whose state changed, selected or not, is the one the picker holds.
    const int item = reinterpret_cast<NMLISTVIEW*>(hdr)->iItem;
    // A notification without a single row has item -1; the person held so far then stays.
    MYSQL_ROW row = item >= 0 ? m_Liste.GetRow(item) : nullptr;
    if (row)
        m_Liste.m_Person.GetData(row);
}

void CPersonWaehlenDlg::OnOK()
{
    // ID 0 means no person has been loaded yet, so the dialog stays open.
    if (!m_Liste.m_Person.ID)
    {
        AfxMessageBox("Bitte wählen Sie eine Person aus.", MB_OK | MB_ICONINFORMATION);
        return;
    }
    m_nIDPerson = int(m_Liste.m_Person.ID);
    EndDialog(IDOK);
}

void CPersonWaehlenDlg::OnDblclkListe(NMHDR* hdr, LRESULT* result)
{
    *result = 0;
    // The double-clicked row is the one chosen.
    const int item = reinterpret_cast<NMLISTVIEW*>(hdr)->iItem;
    if (item >= 0)
        m_Liste.SelectRow(item);
    // OnOK judges the held person, so the row has to be selected before it runs.
    OnOK();
}
