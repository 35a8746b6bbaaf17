/*
 * Lets the user pick a kind already in use or type a new one. Selecting a row copies its kind into
 * the edit field and m_strArt, and a double click also confirms. While the user types, OnChangeArt
 * keeps the OK button disabled as long as the field is blank. Confirming goes through the base
 * class's OnOK, which reads the field back into m_strArt for the caller.
 */
#include "addresses/AdressartEditDlg.h"

#include "addresses/records/AdressListen.h"
#include "addresses/resource.h"
#include "core/Escape.h"

BEGIN_MESSAGE_MAP(CAdressartEditDlg, CDialog)
ON_NOTIFY(LVN_ITEMCHANGED, IDC_ADRESSART_LISTE, OnItemchangedListe)
ON_NOTIFY(NM_DBLCLK, IDC_ADRESSART_LISTE, OnDblclkListe)
ON_EN_CHANGE(IDC_ADRESSART, OnChangeArt)
END_MESSAGE_MAP()

CAdressartEditDlg::CAdressartEditDlg(CWnd* parent) : CDialog(IDD_ADRESSARTEDIT, parent) {}

CAdressartEditDlg::~CAdressartEditDlg() = default;

void CAdressartEditDlg::DoDataExchange(CDataExchange* dx)
{
    CDialog::DoDataExchange(dx);
    DDX_Control(dx, IDC_ADRESSART_LISTE, m_Liste);
    DDX_Control(dx, IDC_ADRESSART, m_Edit);
    DDX_Text(dx, IDC_ADRESSART, m_strArt);
}

BOOL CAdressartEditDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    m_Edit.m_Font.Set("Arial", 9, 400);
    m_Liste.ListFont.Set("Arial", 9, 400);
    // The list needs its table, column and query before LoadData fetches the rows.
    m_Liste.SetTabelle(m_PAZ);
    m_Liste.AddColumn("Adressart", 108, "Adressart");
    // Blank kinds are no choice; each kind is listed once.
    m_Liste.SetQuery(AdressartenListe(m_PAZ));
    m_Liste.LoadData();
    return TRUE;
}

void CAdressartEditDlg::OnItemchangedListe(NMHDR*, LRESULT* result)
{
    *result = 0;
    const int item = m_Liste.GetFirstSelectedItem();
    // The notification also comes when a row loses its selection. Without a selected row, or if
    // the row cannot be read, the field keeps what was typed.
    MYSQL_ROW row = item >= 0 ? m_Liste.GetRow(item) : nullptr;
    if (!row || !m_PAZ.GetData(row))
        return;
    m_strArt = m_PAZ.Adressart.c_str();
    // The field has to follow m_strArt, because the next UpdateData(TRUE) reads the field and
    // would bring the old word back.
    m_Edit.SetWindowText(m_strArt);
}

void CAdressartEditDlg::OnDblclkListe(NMHDR* hdr, LRESULT* result)
{
    // iItem is -1 for a double click beside the rows; the selection is then left alone.
    const int item = reinterpret_cast<NMLISTVIEW*>(hdr)->iItem;
    if (item >= 0)
        m_Liste.SelectRow(item);
    OnItemchangedListe(hdr, result);
    OnOK();
}

void CAdressartEditDlg::OnChangeArt()
{
    UpdateData(TRUE);
    // Trailing blanks do not count, so a field of blanks alone keeps OK disabled.
    if (CWnd* ok = GetDlgItem(IDOK))
        ok->EnableWindow(!TrimRight(m_strArt.str()).empty());
}
