/*
 * Converts one stock item into another article and lets the user correct both sides of that
 * conversion. Automaticstart picks the target and runs the dialog; OnInitDialog books the
 * conversion, and the receipt ID this returns is the key by which both lists load. Selecting a
 * single row copies it into its list's m_Ware, the record that the edit and delete handlers work
 * from. Bookings go through m_Ware and m_Kreditor, whose undo lists OnOK throws away and OnCancel
 * plays back.
 */
#include "trade/WareUmbauDlg.h"

#include "core/Global.h"
#include "platform/afxbase/MessageBox.h"
#include "trade/ArtikelEditDlg.h"
#include "trade/ArtikelListeDlg.h"
#include "trade/DlgItems.h"
#include "trade/WareUmbauRes.h"
#include "trade/WarenbestandEditDlg.h"
#include "trade/resource.h"

BEGIN_MESSAGE_MAP(CWareUmbauDlg, CDialog)
ON_NOTIFY(LVN_ITEMCHANGED, IDC_WU_INPUT, OnItemchangedListUmbauInput)
ON_NOTIFY(LVN_ITEMCHANGED, IDC_WU_OUTPUT, OnItemchangedListUmbauOutput)
ON_STN_CLICKED(IDC_WU_INPUT_NEU, OnNewInput)
ON_STN_CLICKED(IDC_WU_INPUT_BEARBEITEN, OnEditInput)
ON_STN_CLICKED(IDC_WU_INPUT_LOESCHEN, OnDeleteInput)
ON_STN_CLICKED(IDC_WU_OUTPUT_NEU, OnNewOutput)
ON_STN_CLICKED(IDC_WU_OUTPUT_BEARBEITEN, OnEditOutput)
ON_STN_CLICKED(IDC_WU_OUTPUT_LOESCHEN, OnDeleteOutput)
ON_BN_CLICKED(IDC_WU_MONITOR, OnMonitor)
END_MESSAGE_MAP()

CWareUmbauDlg::CWareUmbauDlg(CWnd* parent) : CDialog(IDD_WAREUMBAU, parent) {}

CWareUmbauDlg::~CWareUmbauDlg() = default;

void CWareUmbauDlg::DoDataExchange(CDataExchange* dx)
{
    CDialog::DoDataExchange(dx);
    DDX_Control(dx, IDC_WU_MONITOR, m_btnMonitor);
    DDX_Control(dx, IDC_WU_OUTPUT, m_ListeOutput);
    DDX_Control(dx, IDC_WU_INPUT, m_ListeInput);
    DDX_Control(dx, IDC_WU_OUTPUT_LOESCHEN, m_ctrlOutputLoeschen);
    DDX_Control(dx, IDC_WU_OUTPUT_BEARBEITEN, m_ctrlOutputBearbeiten);
    DDX_Control(dx, IDC_WU_OUTPUT_NEU, m_ctrlOutputNeu);
    DDX_Control(dx, IDC_WU_INPUT_NEU, m_ctrlInputNeu);
    DDX_Control(dx, IDC_WU_INPUT_BEARBEITEN, m_ctrlInputBearbeiten);
    DDX_Control(dx, IDC_WU_INPUT_LOESCHEN, m_ctrlInputLoeschen);
    DDX_Check(dx, IDC_WU_BRIEFPAPIER, m_bBriefpapier);
}

int CWareUmbauDlg::Automaticstart()
{
    // This method books nothing itself before the DoModal at its end, so each early return with 2
    // has nothing to take back.
    if (m_Ware.Seek(int(IDWare)) != 1)
        return 2;
    CArtikelListeDlg liste;
    liste.m_Liste.m_Ware = m_Ware;
    // Passes on just the first character of the reference: "AB123" gives "A". An empty reference
    // gives an empty string, as substr(0, 1) does not throw there.
    liste.Referenz = m_Ware.Referenz1.substr(0, 1);
    liste.Typ = 4;
    // The target is handed on by its reference alone, so an article without one counts as
    // abandoned, just like Cancel.
    if (liste.DoModal() != IDOK || liste.m_Liste.m_Artikel.Referenz1.empty())
        return 2;
    ZielReferenz = liste.m_Liste.m_Artikel.Referenz1;
    return DoModal() == IDOK ? 1 : 2;
}

BOOL CWareUmbauDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    m_btnMonitor.SetBitmaps(IDB_FAKT_MONITOR, IDB_FAKT_MONITOR_GEDRUECKT, IDB_FAKT_MONITOR_FOKUS,
                            IDB_FAKT_MONITOR_AUS);
    m_btnMonitor.SetToolTipText("Monitor");
    // The booking has to run before the lists are set up, because they load by the receipt ID it
    // returns. With IDWare 0 or an item that is not found, nothing is booked and the lists use the
    // IDKreditor set before, 0 by default.
    if (IDWare && m_Ware.Seek(int(IDWare)) == 1)
    {
        SetWindowText(
            Format("Umbau des Artikels %s %s", m_Ware.Referenz1.c_str(), m_Ware.Bezeichnung.c_str()).c_str());
        IDKreditor = m_Ware.UmbauBuchen(m_Kreditor, IDUmbau, ZielReferenz);
    }
    m_ListeOutput.Init(IDKreditor, 1);
    m_ListeInput.Init(IDKreditor, 0);
    neuLaden();
    return TRUE;
}

void CWareUmbauDlg::neuLaden()
{
    m_ListeOutput.LoadData(IDKreditor);
    m_ListeInput.LoadData(IDKreditor);
}

void CWareUmbauDlg::auswahlGeaendert(CListeUmbauPos& liste, NMHDR* hdr, int bearbeiten, int loeschen)
{
    const int n = int(liste.GetSelectedCount());
    trade::EnableItem(*this, bearbeiten, n > 0);
    trade::EnableItem(*this, loeschen, n > 0);
    auto* nm = reinterpret_cast<NMLISTVIEW*>(hdr);
    // The control reports each row whose state changes: moving from row 2 to row 5 reports row 2
    // too. The record is loaded just for the report on the one selected row, or for a report that
    // names no row.
    const int sel = n == 1 ? liste.GetFirstSelectedItem() : -1;
    if (sel >= 0 && (!nm || nm->iItem < 0 || nm->iItem == sel))
        if (MYSQL_ROW row = liste.GetRow(sel))
            liste.m_Ware.GetData(row);
}

void CWareUmbauDlg::OnItemchangedListUmbauInput(NMHDR* hdr, LRESULT* result)
{
    *result = 0;
    auswahlGeaendert(m_ListeInput, hdr, IDC_WU_INPUT_BEARBEITEN, IDC_WU_INPUT_LOESCHEN);
}

void CWareUmbauDlg::OnItemchangedListUmbauOutput(NMHDR* hdr, LRESULT* result)
{
    *result = 0;
    auswahlGeaendert(m_ListeOutput, hdr, IDC_WU_OUTPUT_BEARBEITEN, IDC_WU_OUTPUT_LOESCHEN);
}

void CWareUmbauDlg::OnNewInput()
{
    CWarenbestandEditDlg dlg;
    // Mode 7 books stock onto this conversion. It needs both IDs: it finds the receipt by
    // IDKreditor and passes IDUmbau along with each booking.
    dlg.Modus = 7;
    dlg.IDKreditor = IDKreditor;
    dlg.IDUmbau = IDUmbau;
    if (dlg.DoModal() == IDOK)
        neuLaden();
}

void CWareUmbauDlg::bearbeiten(CListeUmbauPos& liste)
{
    if (!liste.m_Ware.ID)
        return;
    CArtikelEditDlg dlg;
    dlg.Typ = 9;
    dlg.Ware = liste.m_Ware;
    if (dlg.DoModal() != IDOK)
        return;
    // The ID is kept in a local because the reselection below sends notifications whose handler
    // can refill liste.m_Ware.
    const unsigned id = liste.m_Ware.ID;
    liste.LoadData(IDKreditor);
    liste.UnselectAll();
    liste.SelectRowByID(id);
}

void CWareUmbauDlg::OnEditInput()
{
    bearbeiten(m_ListeInput);
}

void CWareUmbauDlg::OnEditOutput()
{
    bearbeiten(m_ListeOutput);
}

void CWareUmbauDlg::OnDeleteInput()
{
    if (!m_ListeInput.m_Ware.ID ||
        AfxMessageBox("Soll die markierte Ware wieder dem Lagerbestand zugeführt werden?",
                      MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;
    // The booking goes through the dialog's m_Ware and not the list's copy, since OnCancel undoes
    // m_Ware, its history and m_Kreditor but not the lists' records.
    m_Ware = m_ListeInput.m_Ware;
    m_Ware.WarenInputAusUmbauLoeschen(IDUmbau);
    neuLaden();
    m_ListeInput.UnselectAll();
}

void CWareUmbauDlg::OnNewOutput()
{
    m_Kreditor.Seek(int(IDKreditor));
    CHersteller hersteller;
    // The returned currency is not used; the call is made for the manufacturer's HKurz, which the
    // next lines read to preset the article list.
    hersteller.GetWaehrung(m_Kreditor.IDParent);
    CArtikelListeDlg liste;
    liste.Referenz = hersteller.HKurz.substr(0, 1);
    liste.Uebernehmen = true;
    // Both tests are needed: the list can also be closed without Cancel and without an article
    // having been taken over.
    if (liste.DoModal() == IDCANCEL || !liste.Uebernommen)
        return;
    // A new item: nothing of the item last handled (its serial number, its price) goes with it.
    m_Ware.Blank();
    m_Ware = liste.m_Liste.m_Artikel;
    m_Ware.WareneingangAusUmbauBuchen(m_Kreditor, IDUmbau);
    neuLaden();
}

void CWareUmbauDlg::OnDeleteOutput()
{
    if (!m_ListeOutput.m_Ware.ID ||
        AfxMessageBox("Soll die markierte Ware wieder aus dem Lagerbestand gelöscht werden?",
                      MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;
    m_Ware = m_ListeOutput.m_Ware;
    m_Ware.WarenOutputAusUmbauLoeschen(IDUmbau);
    m_ListeOutput.LoadData(IDKreditor);
    m_ListeOutput.UnselectAll();
}

void CWareUmbauDlg::OnMonitor()
{
    // Fetches the letterhead tick into m_bBriefpapier, which would otherwise still hold the state
    // of the last transfer.
    UpdateData(TRUE);
    if (!m_Kreditor.ID)
        return;
    CGlobal global;
    m_Kreditor.Briefpapier = m_bBriefpapier != 0;
    m_Kreditor.BriefpapierDatei = global.GetText("STAMMDATEN Briefpapier", "");
    m_Kreditor.MakePdfFile("Wareneingangsprotokoll", true);
}

void CWareUmbauDlg::OnOK()
{
    // The bookings are already written, so OK just forgets how to undo them. The records here must
    // be the same as those in OnCancel.
    m_Ware.ClearUndoList();
    m_Ware.m_Geschichte.ClearUndoList();
    m_Kreditor.ClearUndoList();
    CDialog::OnOK();
}

void CWareUmbauDlg::OnCancel()
{
    CTabelle::UndoChanges({&m_Ware, &m_Ware.m_Geschichte, &m_Kreditor});
    CDialog::OnCancel();
}
