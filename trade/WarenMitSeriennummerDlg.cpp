/*
 * Resolves a serial number to the ID of one stock item and asks the user when several items carry
 * it. GetIDWare is the way in: it searches and opens the dialog on more than one hit. Search and
 * dialog share m_Ware; selecting a row loads it there, and its ID is the answer.
 */
#include "trade/WarenMitSeriennummerDlg.h"

#include "core/Escape.h"
#include "trade/records/Seriennummer.h"
#include "trade/resource.h"

BEGIN_MESSAGE_MAP(CWarenMitSeriennummerDlg, CDialog)
ON_NOTIFY(LVN_ITEMCHANGED, IDC_WS_LISTE, OnClickListe)
ON_NOTIFY(NM_DBLCLK, IDC_WS_LISTE, OnDblclkListe)
END_MESSAGE_MAP()

CWarenMitSeriennummerDlg::CWarenMitSeriennummerDlg(CWnd* parent) : CDialog(IDD_WARENMITSERIENNUMMER, parent)
{
}

CWarenMitSeriennummerDlg::~CWarenMitSeriennummerDlg() = default;

void CWarenMitSeriennummerDlg::DoDataExchange(CDataExchange* dx)
{
    CDialog::DoDataExchange(dx);
    DDX_Control(dx, IDC_WS_LISTE, m_Liste);
}

unsigned CWarenMitSeriennummerDlg::GetIDWare(const CString& nummer)
{
    m_Ware.Seek(0);
    m_strNummer = nummer.str();
    if (m_strNummer.empty())
        return 0;
    const int anzahl = seriennummer::Suchen(m_Ware, m_strNummer);
    // A negative count means the search failed and is treated like no item.
    if (anzahl < 0)
        return 0;
    // With one hit the search has left the item in m_Ware, so no dialog is needed.
    if (anzahl <= 1)
        return m_Ware.ID;
    DoModal();
    return m_Ware.ID;
}

BOOL CWarenMitSeriennummerDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    SetWindowText(Format("Waren mit der Gehäusenummer %s", m_strNummer.c_str()).c_str());
    m_Liste.SetTabelle(m_Ware);
    m_Liste.AddColumn("Referenz", 140, "Referenz1", 0, 0);
    m_Liste.AddColumn("ME", 30, "MengenEinheit", 2, 0);
    m_Liste.AddColumn("Bezeichnung", 200, "Bezeichnung", 0, 0);
    m_Liste.AddColumn("Einstandspreis", 80, "Einkaufspreis", 1, 1);
    m_Liste.AddColumn("Einzelpreis", 80, "Einzelpreis", 1, 1);
    m_Liste.AddColumn("Auftrag", 60, "Auftragsnummer", 0, 6);
    m_Liste.AddColumn("Gehäusenummer", 100, "Seriennummer", 0, 0);
    m_Liste.SetExtendedStyle(LVS_EX_FULLROWSELECT);
    m_Liste.LoadQuery(seriennummer::WarenListe(m_Ware, m_strNummer));
    return TRUE;
}

void CWarenMitSeriennummerDlg::OnClickListe(NMHDR*, LRESULT* result)
{
    *result = 0;
    const int sel = m_Liste.GetFirstSelectedItem();
    // Without a selected row the dialog cannot be confirmed by its button.
    if (CWnd* ok = GetDlgItem(IDOK))
        ok->EnableWindow(sel >= 0);
    if (MYSQL_ROW row = sel >= 0 ? m_Liste.GetRow(sel) : nullptr)
        m_Ware.GetData(row);
}

void CWarenMitSeriennummerDlg::OnDblclkListe(NMHDR*, LRESULT* result)
{
    *result = 0;
    // A double click on the empty part of the list selects nothing and must not close the dialog.
    if (m_Liste.GetFirstSelectedItem() >= 0)
        EndDialog(IDOK);
}
