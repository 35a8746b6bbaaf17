/*
 * Fills a list from the query KontenSummenAbfrage builds and leads from a row to the account's
 * statement. Opening the dialog sets up the columns and loads the rows once; a double click reads
 * the clicked row into m_Buchung and passes its account on through the application profile.
 */
#include "fibu/FibuKtoListDlg.h"

#include "fibu/Kontoauszug.h"
#include "fibu/records/KontoBuchungen.h"
#include "fibu/resource.h"
#include "platform/afx/WaitCursor.h"
#include "platform/win/WinApp.h"

BEGIN_MESSAGE_MAP(CFibuKtoListDlg, CBkDialog)
ON_NOTIFY(NM_DBLCLK, IDC_FIBU_KTOLIST_LISTE, OnDblclkListe)
END_MESSAGE_MAP()

CFibuKtoListDlg::CFibuKtoListDlg(CWnd* parent) : CBkDialog(IDD_FIBU_KTOLIST, parent) {}

CFibuKtoListDlg::~CFibuKtoListDlg() = default;

void CFibuKtoListDlg::DoDataExchange(CDataExchange* dx)
{
    CBkDialog::DoDataExchange(dx);
    DDX_Control(dx, IDC_FIBU_KTOLIST_LISTE, m_Liste);
}

BOOL CFibuKtoListDlg::OnInitDialog()
{
    CBkDialog::OnInitDialog();
    SetWindowText(AfxGetApp()->GetProfileString("Aktienverwaltung", "letzter Datenstamm", ""));
    m_Liste.SetTabelle(m_Buchung);
    m_Liste.AddColumn("Konto", 40, "Konto");
    m_Liste.AddColumn("Bezeichnung", 300, "Bezeichnung");
    m_Liste.AddColumn("Soll", 90, "Soll", 1, 1);
    m_Liste.AddColumn("Haben", 90, "Haben", 1, 1);
    m_Liste.AddColumn("Differenz", 90, "Differenz", 1, 1);
    CWaitCursor wait;
    m_Liste.SetQuery(KontenSummenAbfrage());
    m_Liste.LoadData();
    return TRUE;
}

void CFibuKtoListDlg::OnDblclkListe(NMHDR* hdr, LRESULT* result)
{
    *result = 1;
    // A double click below the last row arrives with item -1, which must not reach GetRow.
    const int item = reinterpret_cast<NMLISTVIEW*>(hdr)->iItem;
    MYSQL_ROW row = item >= 0 ? m_Liste.GetRow(item) : nullptr;
    if (!row || !m_Buchung.GetData(row) || !m_Buchung.ID)
        return;
    // The statement dialog is given no argument, so the account number has to be in the profile
    // before the dialog is made.
    AfxGetApp()->WriteProfileString("Main", "Letzter Kontoauszug", m_Buchung.Konto);
    CKontoauszug dlg;
    dlg.DoModal();
}
