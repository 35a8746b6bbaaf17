/*
 * Finds one stock item by its number and lists the documents it was booked onto. Leaving the
 * number field runs the look-up, which loads m_Ware; ShowWare then fills the fields and
 * LoadHistorie rebuilds the visible list together with m_Zeilen. A click turns the selected row
 * into m_nZeile, an index into m_Zeilen, and OnMonitorBeleg prints the document found there, so
 * list and vector must keep the same order.
 */
#include "trade/WarenHistorieDlg.h"

#include "core/Global.h"
#include "family/kvhandel/records/Auftrag.h"
#include "family/kvhandel/records/Bestellung.h"
#include "family/kvhandel/records/Gutschrift.h"
#include "family/kvhandel/records/Kreditor.h"
#include "family/kvhandel/records/Lieferschein.h"
#include "family/kvhandel/records/Rechnung.h"
#include "trade/WarenHistorieRes.h"
#include "trade/WarenMitSeriennummerDlg.h"

BEGIN_MESSAGE_MAP(CWarenHistorieDlg, CDialog)
ON_EN_KILLFOCUS(IDC_WH_SERIENNUMMER, OnKillfocusSeriennummer)
ON_NOTIFY(LVN_ITEMCHANGED, IDC_WH_LISTE, OnClickList)
ON_BN_CLICKED(IDC_WH_MONITOR_BELEG, OnMonitorBeleg)
ON_BN_CLICKED(IDC_WH_MONITOR_HISTORIE, OnMonitorHistorie)
END_MESSAGE_MAP()

CWarenHistorieDlg::CWarenHistorieDlg(CWnd* parent) : CDialog(IDD_WARENHISTORIE, parent) {}

void CWarenHistorieDlg::DoDataExchange(CDataExchange* dx)
{
    CDialog::DoDataExchange(dx);
    DDX_Control(dx, IDC_WH_LISTE, m_Liste);
    DDX_Text(dx, IDC_WH_SERIENNUMMER, m_strSeriennummer);
    DDX_Text(dx, IDC_WH_REFERENZ, m_strReferenz);
    DDX_Text(dx, IDC_WH_BEZEICHNUNG, m_strBezeichnung);
    DDX_Text(dx, IDC_WH_TEXT, m_strText);
    DDX_Check(dx, IDC_WH_SERVICE, m_bService);
    DDX_Check(dx, IDC_WH_BRIEFPAPIER, m_bBriefpapier);
}

BOOL CWarenHistorieDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    m_Liste.InsertColumn(0, "Dokument", LVCFMT_LEFT, 120);
    m_Liste.InsertColumn(1, "Belegnummer", LVCFMT_LEFT, 120);
    m_Liste.InsertColumn(2, "Datum", LVCFMT_LEFT, 80);
    m_Liste.InsertColumn(3, "Adresse", LVCFMT_LEFT, 120);
    m_Liste.SetExtendedStyle(LVS_EX_FULLROWSELECT);
    return TRUE;
}

// Enter moves on, so Enter after the number starts the look-up; only "Schließen" closes.
void CWarenHistorieDlg::OnOK()
{
    CWnd* ok = GetDlgItem(IDOK);
    // Windows sends IDOK for Enter in an edit field as well, so the focus is what tells a press of
    // the button from Enter elsewhere. NextDlgCtrl takes the focus off the number field, and that
    // fires OnKillfocusSeriennummer.
    if (!ok || CWnd::GetFocus() != ok)
    {
        NextDlgCtrl();
        return;
    }
    CDialog::OnOK();
}

void CWarenHistorieDlg::OnKillfocusSeriennummer()
{
    UpdateData(TRUE);
    CWarenMitSeriennummerDlg picker(this);
    const unsigned id = picker.GetIDWare(m_strSeriennummer);
    // The seek also runs for 0, the result for an empty or unknown number. The button and the
    // fields then go by what m_Ware holds after it.
    m_Ware.Seek(int(id));
    if (CWnd* monitor = GetDlgItem(IDC_WH_MONITOR_HISTORIE))
        monitor->EnableWindow(m_Ware.ID != 0);
    ShowWare();
}

void CWarenHistorieDlg::ShowWare()
{
    m_strBezeichnung = m_Ware.Bezeichnung.c_str();
    m_strReferenz = m_Ware.Referenz1.c_str();
    // The typed text gives way to the number stored with the item.
    m_strSeriennummer = m_Ware.Seriennummer.c_str();
    m_bService = m_Ware.Service != 0;
    m_strText = m_Ware.Text.c_str();
    LoadHistorie();
    // Writes all the fields, the letterhead tick included. That tick survives because the
    // kill-focus handler has fetched it with UpdateData(TRUE) first.
    UpdateData(FALSE);
}

void CWarenHistorieDlg::LoadHistorie()
{
    m_Liste.DeleteAllItems();
    // The old index would point at a row of another item once the list is refilled, so it is
    // dropped and printing stays disabled until a row is selected.
    m_nZeile = -1;
    if (CWnd* monitor = GetDlgItem(IDC_WH_MONITOR_BELEG))
        monitor->EnableWindow(FALSE);
    m_Zeilen = GoodsHistoryRows(m_Warengeschichte, unsigned(m_Ware.ID));
    for (size_t i = 0; i < m_Zeilen.size(); ++i)
    {
        const GoodsHistoryRow& z = m_Zeilen[i];
        // Rows go in at their index in m_Zeilen, which OnClickList relies on; sorting the control
        // would break that link.
        const int n = m_Liste.InsertItem(int(i), z.dokument.c_str());
        m_Liste.SetItemText(n, 1, z.belegnummer.c_str());
        m_Liste.SetItemText(n, 2, z.datum.c_str());
        m_Liste.SetItemText(n, 3, z.adresse.c_str());
    }
}

void CWarenHistorieDlg::OnClickList(NMHDR*, LRESULT* result)
{
    *result = 0;
    const int sel = m_Liste.GetNextItem(-1, LVNI_SELECTED);
    // The notification also comes when a row loses its selection, so the list is asked for its
    // present state. With three rows, selecting the last gives 2; no selection gives -1 and
    // disables the button.
    m_nZeile = sel >= 0 && size_t(sel) < m_Zeilen.size() ? sel : -1;
    if (CWnd* monitor = GetDlgItem(IDC_WH_MONITOR_BELEG))
        monitor->EnableWindow(m_nZeile >= 0);
}

// Prints the document of the row clicked (not merely the last one of its kind the item went
// through). Return rows print nothing.
void CWarenHistorieDlg::OnMonitorBeleg()
{
    UpdateData(TRUE);
    if (m_nZeile < 0)
        return;
    const GoodsHistoryRow& z = m_Zeilen[size_t(m_nZeile)];
    CAuftrag auftrag;
    CLieferschein lieferschein;
    CRechnung rechnung;
    CBestellung bestellung;
    CKreditor kreditor;
    CGutschrift gutschrift;
    // One record of each kind stands ready and doc points at the one the row needs, so the steps
    // after the switch are written once for all kinds.
    CALR* doc = nullptr;
    const char* name = nullptr;
    switch (z.type)
    {
    case ALR_BESTELLUNG: doc = &bestellung, name = "Bestellung"; break;
    case ALR_KREDITOR: doc = &kreditor, name = "Wareneingangsprotokoll"; break;
    case ALR_AUFTRAG: doc = &auftrag, name = "Auftrag"; break;
    case ALR_LIEFERSCHEIN: doc = &lieferschein, name = "Lieferschein"; break;
    // 5 and 6 are delivery notes too: the same record is used and just the name given to the PDF
    // differs.
    case 5: doc = &lieferschein, name = "Auswahllieferschein"; break;
    case 6: doc = &lieferschein, name = "Kollektionslieferschein"; break;
    case ALR_RECHNUNG: doc = &rechnung, name = "Rechnung"; break;
    case ALR_GUTSCHRIFT: doc = &gutschrift, name = "Gutschrift"; break;
    // Leaving here for other kinds means doc and name are set whenever the code below runs.
    default: return;
    }
    // Must come before Seek, so that the document is read from the same database as the item.
    doc->SetDatabase(m_Ware.GetDatabase());
    if (doc->Seek(int(z.idParent)) != 1)
        return;
    CGlobal global;
    doc->Briefpapier = m_bBriefpapier != 0;
    doc->BriefpapierDatei = global.GetText("STAMMDATEN Briefpapier", "");
    doc->MakePdfFile(name, true);
}

void CWarenHistorieDlg::OnMonitorHistorie()
{
    UpdateData(TRUE);
    // What is printed is the item last looked up, not the text now in the number field.
    if (!m_Ware.ID)
        return;
    CGlobal global;
    // The item is set again here, so that printing does not depend on what loading the list left
    // in this record.
    m_Warengeschichte.IDWare = m_Ware.ID;
    m_Warengeschichte.m_nDruckWare = unsigned(m_Ware.ID);
    m_Warengeschichte.Briefpapier = m_bBriefpapier != 0;
    m_Warengeschichte.BriefpapierDatei = global.GetText("STAMMDATEN Briefpapier", "");
    m_Warengeschichte.MakePdfFile("Warenhistorie", true);
}
