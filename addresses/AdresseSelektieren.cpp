/*
 * Runs the dialog in which a user builds, inspects and uses a stored address selection. The input
 * fields are copied into a value structure and m_Selektion computes the result in the database,
 * from where the result list and the count are read back by owner. The output commands first call
 * Compute, which leaves the selection alone while the previous one is to be reused, and stop with
 * a message when it is empty. A double click moves a property text between the available and the
 * chosen list.
 */
#include "addresses/AdresseSelektieren.h"

#include "addresses/AdressenDruckenDlg.h"
#include "addresses/AuswahlZuordnung.h"
#include "addresses/EigenschaftVorgangZuordnenDlg.h"
#include "addresses/SelektionRes.h"
#include "addresses/WordExport.h"
#include "addresses/records/Eigenschaften.h"
#include "core/Escape.h"
#include "platform/afxbase/MessageBox.h"
#include "platform/afx/WaitCursor.h"
#include "family/kvdata/windows/KvApp.h"
#include "shell/AddressModule.h"
#include "shell/EmailEditDlg.h"
#include "addresses/KorvaneExport.h"
#include "shell/ReturnKey.h"

#include <vector>

BEGIN_MESSAGE_MAP(CAdresseSelektieren, CBkDialog)
ON_NOTIFY(NM_DBLCLK, IDC_SEL_EIGENSCHAFTEN, OnDblclkEigenschaften)
ON_NOTIFY(NM_DBLCLK, IDC_SEL_KRITERIEN, OnDblclkKriterien)
ON_NOTIFY(NM_DBLCLK, IDC_SEL_ERGEBNIS, OnDblclkErgebnis)
ON_BN_CLICKED(IDC_SEL_MONITOR, OnMonitor)
ON_BN_CLICKED(IDC_SEL_PRINTER, OnPrinter)
ON_BN_CLICKED(IDC_SEL_KORVANE, OnKorvane)
ON_BN_CLICKED(IDC_SEL_WORD, OnWord)
ON_BN_CLICKED(IDC_SEL_ZUORDNEN, OnZuordnen)
ON_BN_CLICKED(IDC_SEL_EXCEL, OnExcel)
ON_BN_CLICKED(IDC_SEL_EMAIL, OnEmail)
ON_BN_CLICKED(IDC_SEL_LOESCHEN, OnLoeschen)
ON_BN_CLICKED(IDC_SEL_BISHERIGE, OnBisherige)
ON_BN_CLICKED(IDC_SEL_SCHLIESSEN, OnSchliessen)
END_MESSAGE_MAP()

CAdresseSelektieren::CAdresseSelektieren(CWnd* parent)
    : CBkDialog(IDD_ADRESSE_SELEKTIEREN, parent), m_Selektion(int(CKvApp::GetCurrentUserID()))
{
}

CAdresseSelektieren::~CAdresseSelektieren() = default;

void CAdresseSelektieren::DoDataExchange(CDataExchange* dx)
{
    CBkDialog::DoDataExchange(dx);
    // Set on every exchange. Compute calls UpdateData first, so the statements that follow run for
    // the user logged on at that moment.
    m_Selektion.SetOwner(int(CKvApp::GetCurrentUserID()));
    DDX_Control(dx, IDC_SEL_EIGENSCHAFTEN, m_ListeEigenschaften);
    DDX_Control(dx, IDC_SEL_KRITERIEN, m_ListeKriterien);
    DDX_Control(dx, IDC_SEL_ERGEBNIS, m_ListeErgebnis);
    DDX_Control(dx, IDC_SEL_VERMITTLER, m_ctrlVermittler);
    DDX_Check(dx, IDC_SEL_BISHERIGE, m_bBisherige);
    DDX_Check(dx, IDC_SEL_NEUE_AUSWAHL, m_bNeueAuswahl);
    DDX_Check(dx, IDC_SEL_NEGATIV, m_bNegativ);
    DDX_Text(dx, IDC_SEL_PLZ_VON, m_strPlzVon);
    DDX_Text(dx, IDC_SEL_PLZ_BIS, m_strPlzBis);
    DDX_CBString(dx, IDC_SEL_VERMITTLER, m_strVermittler);
}

BOOL CAdresseSelektieren::OnInitDialog()
{
    CBkDialog::OnInitDialog();
    // Comes before the lists and the count below, which query these tables.
    m_Selektion.GetAuswahl().Exists(1);
    m_Selektion.GetKriterien().Exists(1);
    m_ctrlVermittler.Init(&m_Vermittler, "CONCAT(Vorname, ' ', Name)", nullptr, "", "Name");
    m_ctrlVermittler.LoadData();
    // Both lists get the same two records and differ in how they are loaded: one with the texts
    // not chosen, the other with the chosen ones.
    m_ListeEigenschaften.Init(&m_Selektion.GetEigenschaften(), &m_Selektion.GetKriterien());
    m_ListeKriterien.Init(&m_Selektion.GetEigenschaften(), &m_Selektion.GetKriterien());
    loadLists();
    m_ListeErgebnis.Init();
    m_ListeErgebnis.SetShadowSize(6, true);
    refreshBisherige();
    return TRUE;
}

// Both are reloaded together, since a text that enters one list leaves the other.
void CAdresseSelektieren::loadLists()
{
    m_ListeEigenschaften.LoadDataUnselected();
    m_ListeKriterien.LoadData();
}

unsigned CAdresseSelektieren::textID(CListeEigenschaften& liste, int item)
{
    // A double click beside the rows reports item -1; the 0 returned makes the handlers do
    // nothing.
    return item >= 0 ? liste.GetRowID(item) : 0;
}

void CAdresseSelektieren::OnDblclkEigenschaften(NMHDR* hdr, LRESULT* result)
{
    *result = 0;
    const unsigned id = textID(m_ListeEigenschaften, reinterpret_cast<NMLISTVIEW*>(hdr)->iItem);
    if (!id)
        return;
    CEigenschaft& kriterium = m_Selektion.GetKriterien();
    // A criterion is a property row without an address: for text 12 the new row holds IDObject 0
    // and IDText 12. The selection later matches it by IDText alone.
    kriterium.ID = 0;
    kriterium.IDObject = 0;
    kriterium.IDText = int(id);
    kriterium.Insert();
    kriterium.ClearUndoList();
    loadLists();
}

void CAdresseSelektieren::OnDblclkKriterien(NMHDR* hdr, LRESULT* result)
{
    *result = 0;
    const unsigned id = textID(m_ListeKriterien, reinterpret_cast<NMLISTVIEW*>(hdr)->iItem);
    if (!id)
        return;
    CEigenschaft& kriterium = m_Selektion.GetKriterien();
    EigenschaftUeberallEntfernen(kriterium, id);
    kriterium.ClearUndoList();
    loadLists();
}

bool CAdresseSelektieren::Compute()
{
    UpdateData(TRUE);
    // The stored selection stays as it is, including rows the user removed by hand.
    if (m_bBisherige)
        return true;
    CWaitCursor wait;
    CAdresseSelektionWerte werte;
    werte.neueAuswahl = m_bNeueAuswahl != 0;
    werte.negativ = m_bNegativ != 0;
    werte.plzVon = m_strPlzVon.str();
    werte.plzBis = m_strPlzBis.str();
    werte.vermittler = m_strVermittler.str();
    const bool ok = m_Selektion.Compute(werte);
    // Runs after a failure too, because the count is read from the table and then tells how many
    // addresses are still stored.
    refreshBisherige();
    return ok;
}

void CAdresseSelektieren::show()
{
    // The list reads the stored rows of the owner, so it has to be called after the computation or
    // removal it is to show.
    m_ListeErgebnis.LoadData(m_Selektion.GetOwner());
}

bool CAdresseSelektieren::auswahlLeer()
{
    if (m_Selektion.Count() > 0)
        return false;
    AfxMessageBox("Keine Adresse entspricht der Auswahl.", MB_OK | MB_ICONINFORMATION);
    return true;
}

void CAdresseSelektieren::OnMonitor()
{
    Compute();
    show();
    enableZuordnen();
    // Asked last, so that an empty result has already emptied the list when the message appears.
    auswahlLeer();
}

// Called by the commands for screen, Word, Excel and e-mail once they have computed; no method
// here disables the button again.
void CAdresseSelektieren::enableZuordnen()
{
    if (CWnd* w = GetDlgItem(IDC_SEL_ZUORDNEN))
        w->EnableWindow(TRUE);
}

void CAdresseSelektieren::OnZuordnen()
{
    CEigenschaftVorgangZuordnenDlg dlg(this);
    dlg.DoModal();
}

void CAdresseSelektieren::OnPrinter()
{
    Compute();
    show();
    if (auswahlLeer())
        return;
    CAdressenDruckenDlg dlg(this);
    // A confirmed print dialog closes this one as well; a cancelled one returns to the selection.
    if (dlg.DoModal() == IDOK)
        EndDialog(IDCANCEL);
}

void CAdresseSelektieren::OnKorvane()
{
    Compute();
    if (auswahlLeer())
        return;
    CKorvaneExport().ExportSelectedAddresses(this);
}

void CAdresseSelektieren::OnWord()
{
    Compute();
    show();
    enableZuordnen();
    if (auswahlLeer())
        return;
    CWordExport().Export(0, true);
}

void CAdresseSelektieren::OnExcel()
{
    Compute();
    show();
    enableZuordnen();
    if (auswahlLeer())
        return;
    CExcelExport().Export(true);
}

void CAdresseSelektieren::OnEmail()
{
    Compute();
    show();
    enableZuordnen();
    if (auswahlLeer())
        return;
    EmailAnAuswahl(this, unsigned(m_Selektion.GetOwner()));
}

void EmailAnAuswahl(CWnd* parent, unsigned owner)
{
    // Each selected address once, to itself (its first person's or the firm's address).
    CEmailEditDlg dlg(parent);
    for (int id : SelectedAddresses(owner))
        dlg.SetEmpfaenger(0, unsigned(id));
    dlg.DoModal();
}

void CAdresseSelektieren::refreshBisherige()
{
    const int count = m_Selektion.Count();
    CString text;
    // One address gives "(1 Adresse)", five give "(5 Adressen)", none "(0 Adressen)".
    text.Format("&Bisherige Auswahl verwenden (%d Adresse%s)", count, count == 1 ? "" : "n");
    CWnd* box = GetDlgItem(IDC_SEL_BISHERIGE);
    if (box)
    {
        box->SetWindowText(text);
        // An empty selection cannot be reused. Member and check box are both cleared, otherwise
        // the next UpdateData would read the old tick back.
        if (count == 0)
        {
            m_bBisherige = FALSE;
            CheckDlgButton(IDC_SEL_BISHERIGE, BST_UNCHECKED);
        }
        box->EnableWindow(count != 0);
    }
    // Taken after the possible reset above, so the inputs become usable again when the selection
    // has run empty. While the previous selection is reused they are disabled, as Compute ignores
    // them.
    const BOOL frei = !m_bBisherige;
    for (int id : {IDC_SEL_EIGENSCHAFTEN, IDC_SEL_KRITERIEN, IDC_SEL_PLZ_VON, IDC_SEL_PLZ_BIS, IDC_SEL_VERMITTLER,
                   IDC_SEL_NEUE_AUSWAHL, IDC_SEL_NEGATIV})
        if (CWnd* w = GetDlgItem(id))
            w->EnableWindow(frei);
}

void CAdresseSelektieren::OnBisherige()
{
    // Fetches the new state of the check box first; refreshBisherige decides by the member.
    UpdateData(TRUE);
    refreshBisherige();
}

void CAdresseSelektieren::OnLoeschen()
{
    if (AfxMessageBox("Sollen die markierten Zeilen wirklich gelöscht werden?", MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;
    // Reads all inputs before one is changed, as the write back would otherwise overwrite what the
    // user typed. With the new selection switched off, the next computation narrows the thinned
    // list instead of rebuilding it with the removed addresses.
    UpdateData(TRUE);
    m_bNeueAuswahl = FALSE;
    UpdateData(FALSE);
    // The marked addresses leave the selection; the rest stays as computed.
    std::vector<int> ids;
    // The IDs are collected before anything is removed, because show reloads the list and the
    // marks are lost with it.
    POSITION pos = m_ListeErgebnis.GetFirstSelectedItemPosition();
    while (pos)
    {
        const int item = m_ListeErgebnis.GetNextSelectedItem(pos);
        if (const unsigned id = m_ListeErgebnis.GetRowID(item))
            ids.push_back(int(id));
    }
    m_Selektion.Remove(ids);
    show();
    refreshBisherige();
}

void CAdresseSelektieren::OnDblclkErgebnis(NMHDR* hdr, LRESULT* result)
{
    *result = 0;
    const int item = reinterpret_cast<NMLISTVIEW*>(hdr)->iItem;
    const unsigned id = item >= 0 ? m_ListeErgebnis.GetRowID(item) : 0;
    if (!id)
        return;
    ShowAddressInModule(int(id));
    EndDialog(IDCANCEL);
}

void CAdresseSelektieren::OnOK()
{
    if (ReturnClosesAt(*this, IDC_SEL_SCHLIESSEN))
        OnSchliessen();
}

void CAdresseSelektieren::OnSchliessen()
{
    // Ends with IDCANCEL though nothing is discarded: the selection already stands in the
    // database.
    EndDialog(IDCANCEL);
}
