/*
 * Lists the payment orders and turns the selected ones into bank files. A change of selection
 * copies the order into m_Zahlungsauftrag, which the edit dialog receives, and sets the buttons
 * through enableButtons. For the files, gewaehlteAuftraege reads the selected orders afresh,
 * fuelleBuchung turns them into a CDtaBuchung, and stempeln marks the same orders once a file is
 * written. Three records write to the database here, the list's own, m_Stempel and m_Global, and
 * OnOK and OnCancel settle the undo lists of all three.
 */
#include "fibu/ZahlungsauftragListeDlg.h"

#include "core/Escape.h"
#include "fibu/DialogFokus.h"
#include "fibu/DtaBuchung.h"
#include "fibu/ZahlungsauftragEditDlg.h"
#include "fibu/ZahlungsauftragRes.h"
#include "fibu/records/Zahlungsauftraege.h"
#include "platform/afxbase/MessageBox.h"
#include "family/kvimmoass/records/Adresse.h"

BEGIN_MESSAGE_MAP(CZahlungsauftragListeDlg, CBkDialog)
ON_NOTIFY(LVN_ITEMCHANGED, IDC_ZAHLUNGEN_LISTE, OnItemchangedListe)
ON_NOTIFY(NM_DBLCLK, IDC_ZAHLUNGEN_LISTE, OnDblclkListe)
ON_CBN_SELCHANGE(IDC_ZAHLUNGEN_BANK, OnSelchangeBank)
ON_BN_CLICKED(IDC_ZAHLUNGEN_HINZUFUEGEN, OnHinzufuegen)
ON_BN_CLICKED(IDC_ZAHLUNGEN_BEARBEITEN, OnBearbeiten)
ON_BN_CLICKED(IDC_ZAHLUNGEN_LOESCHEN, OnLoeschen)
ON_BN_CLICKED(IDC_ZAHLUNGEN_DISKETTE, OnDiskette)
END_MESSAGE_MAP()

namespace
{
const char* const kEigeneAdresse = "STAMMDATEN ID der eigenen Adresse";
// OnInitDialog preselects the own connection from this setting, and OnSelchangeBank writes it.
const char* const kEigeneBank = "STAMMDATEN ID der eigenen Bankverbindung";

std::string gross(const std::string& text)
{
    CString t(text.c_str());
    t.MakeUpper();
    return t.str();
}

std::string ohneBlanks(std::string text)
{
    // Removes spaces only, wherever they stand: "123 456 00" becomes "12345600".
    std::erase(text, ' ');
    return text;
}

// How a message names the payer of an order.
std::string zahler(const CBankverbindung& bank, const CZahlungsauftrag& auftrag)
{
    // The account holder comes first, and one of blanks only counts as missing. Next comes the
    // address's Suchbegriff, and last the order's number, such as "Zahlungsauftrag 17", so the
    // name is never empty.
    if (!Trim(bank.Kontoinhaber).empty())
        return bank.Kontoinhaber;
    CAdresse adresse;
    if (bank.IDAdr && adresse.Seek(bank.IDAdr) && !adresse.Suchbegriff.empty())
        return adresse.Suchbegriff;
    return Format("Zahlungsauftrag %u", auftrag.ID);
}

// The connection with that id, or false with blank fields.
bool ladeBank(CBankverbindung& bank, int id)
{
    // An id of 0 means no connection and is not looked up. The ID is compared as well, so a record
    // other than the one asked for is not taken.
    if (id && bank.Seek(id) && int(bank.ID) == id)
        return true;
    bank.Blank();
    return false;
}
} // namespace

CZahlungsauftragListeDlg::CZahlungsauftragListeDlg(CWnd* parent)
    : CBkDialog(IDD_ZAHLUNGSAUFTRAG_LISTE, parent)
{
}

CZahlungsauftragListeDlg::~CZahlungsauftragListeDlg() = default;

void CZahlungsauftragListeDlg::DoDataExchange(CDataExchange* dx)
{
    CBkDialog::DoDataExchange(dx);
    DDX_Control(dx, IDC_ZAHLUNGEN_BANK, m_ctrlBank);
    DDX_Control(dx, IDC_ZAHLUNGEN_LISTE, m_Liste);
    DDX_Control(dx, IDC_ZAHLUNGEN_HINZUFUEGEN, m_ctrlHinzufuegen);
    DDX_Control(dx, IDC_ZAHLUNGEN_BEARBEITEN, m_ctrlBearbeiten);
    DDX_Control(dx, IDC_ZAHLUNGEN_LOESCHEN, m_ctrlLoeschen);
    DDX_Control(dx, IDC_ZAHLUNGEN_DISKETTE, m_ctrlDiskette);
}

BOOL CZahlungsauftragListeDlg::OnInitDialog()
{
    CBkDialog::OnInitDialog();
    // The box is filled before the selection, which needs the entry to be in the list.
    m_ctrlBank.Fill(m_Global.GetZahl(kEigeneAdresse));
    m_ctrlBank.SelectBankverbindung(m_Global.GetZahl(kEigeneBank));
    m_Liste.Init();
    m_Liste.LoadData();
    m_ctrlBearbeiten.EnableWindow(FALSE);
    m_ctrlLoeschen.EnableWindow(FALSE);
    m_ctrlDiskette.EnableWindow(FALSE);
    return TRUE;
}

void CZahlungsauftragListeDlg::enableButtons()
{
    // Editing needs exactly one order, deleting at least one, and the files also need an own
    // connection.
    const UINT n = m_Liste.GetSelectedCount();
    m_ctrlBearbeiten.EnableWindow(n == 1);
    m_ctrlLoeschen.EnableWindow(n > 0);
    // A remembered connection that is no longer listed is no choice.
    const bool eigene = m_ctrlBank.m_IDBankverbindung != 0 && m_ctrlBank.GetCurSel() >= 0;
    m_ctrlDiskette.EnableWindow(n > 0 && eigene);
}

void CZahlungsauftragListeDlg::neuLaden()
{
    m_Liste.LoadData();
    enableButtons();
}

void CZahlungsauftragListeDlg::OnItemchangedListe(NMHDR* hdr, LRESULT* result)
{
    if (result)
        *result = 0;
    enableButtons();
    // The item is -1 when a notice concerns the whole list; then no row is read and
    // m_Zahlungsauftrag keeps its order.
    const int item = reinterpret_cast<NMLISTVIEW*>(hdr)->iItem;
    if (MYSQL_ROW row = item >= 0 ? m_Liste.GetRow(item) : nullptr)
    {
        m_Liste.m_Zahlungsauftrag.GetData(row);
        m_Zahlungsauftrag = m_Liste.m_Zahlungsauftrag;
    }
}

void CZahlungsauftragListeDlg::OnDblclkListe(NMHDR*, LRESULT* result)
{
    if (result)
        *result = 0;
    // A double click can also hit the empty part of the list or come with several orders selected;
    // neither opens the editor.
    if (m_Liste.GetSelectedCount() == 1)
        OnBearbeiten();
}

void CZahlungsauftragListeDlg::OnSelchangeBank()
{
    // Stored at once through m_Global, whose undo list lets OnCancel restore the former choice.
    m_Global.Set(kEigeneBank, m_ctrlBank.m_IDBankverbindung);
    enableButtons();
}

void CZahlungsauftragListeDlg::OnHinzufuegen()
{
    CZahlungsauftragEditDlg dlg(this);
    // The list is read again only after OK, since the edit dialog undoes its own changes on
    // Cancel.
    if (dlg.DoModal() == IDOK)
        neuLaden();
}

void CZahlungsauftragListeDlg::OnBearbeiten()
{
    CZahlungsauftragEditDlg dlg(this);
    // The copy brings its ID along, which keeps the edit dialog from opening the payer search.
    dlg.m_Zahlungsauftrag = m_Zahlungsauftrag;
    if (dlg.DoModal() == IDOK)
        neuLaden();
}

void CZahlungsauftragListeDlg::OnLoeschen()
{
    if (m_Liste.DeleteSelected(true) > 0)
        neuLaden();
}

std::vector<CZahlungsauftrag> CZahlungsauftragListeDlg::gewaehlteAuftraege()
{
    std::vector<CZahlungsauftrag> auftraege;
    // GetFirstSelectedItem sets the start for GetNextSelectedID, which ends the loop with 0. With
    // 12, 13 and 14 selected and 13 gone from the database, only 12 is returned.
    if (m_Liste.GetFirstSelectedItem() >= 0)
        while (unsigned id = m_Liste.GetNextSelectedID())
        {
            CZahlungsauftrag auftrag;
            if (!auftrag.Seek(int(id)) || auftrag.ID != id)
                break;
            auftraege.push_back(auftrag);
        }
    return auftraege;
}

void CZahlungsauftragListeDlg::fuelleBuchung(CDtaBuchung& buchung,
                                             const std::vector<CZahlungsauftrag>& auftraege)
{
    for (const CZahlungsauftrag& auftrag : auftraege)
    {
        CBankverbindung bank;
        CDtaSatz satz;
        // A missing connection does not drop the order: its record is added with blank bank fields
        // and this flag false, so that the check can name it.
        satz.m_bBankverbindungGeladen = ladeBank(bank, auftrag.IDBankverbindungFremde);
        satz.m_Betrag = auftrag.Betrag;
        satz.m_strBankleitzahl = bank.Bankleitzahl;
        satz.m_strKontonummer = bank.Kontonummer;
        satz.m_Mandatsdatum = bank.Einzugserm;
        satz.m_strIBAN = bank.IBAN;
        satz.m_strBIC = bank.BIC;
        satz.m_nAuftragID = auftrag.ID;
        // The reference joins the connection's Konto and its ID: "10500" with ID 7 gives
        // "10500(7)". A change to either gives the payer another mandate reference.
        satz.m_strMandatsreferenz = Format("%s(%d)", bank.Konto.c_str(), int(bank.ID));
        satz.m_strName = gross(bank.Kontoinhaber);
        satz.m_strVerwendung1 = gross(auftrag.Verwendung1.str());
        satz.m_strVerwendung2 = gross(auftrag.Verwendung2.str());
        satz.m_strVerwendung3 = gross(auftrag.VerwendungZusatz.str());
        satz.m_strZahler = zahler(bank, auftrag);
        buchung.AddSatz(satz);
    }
    CBankverbindung eigene;
    buchung.m_bEigeneGeladen = ladeBank(eigene, m_ctrlBank.m_IDBankverbindung);
    buchung.m_Erstellungsdatum.Today();
    // Only the own bank code and account number lose their spaces here; those of the payers are
    // handed over as stored.
    buchung.m_strBankleitzahl = ohneBlanks(eigene.Bankleitzahl);
    buchung.m_strKontonummer = ohneBlanks(eigene.Kontonummer);
    buchung.m_strName = gross(eigene.Kontoinhaber);
    buchung.m_strIBAN = eigene.IBAN;
    buchung.m_strBIC = eigene.BIC;
    buchung.m_strGlaeubigerID = m_Global.GetText("STAMMDATEN SEPA GlaeubigerID");
    buchung.m_strOrt = m_Global.GetText("STAMMDATEN Ort");
    buchung.m_strFirma = m_Global.GetText("STAMMDATEN Name");
}

void CZahlungsauftragListeDlg::stempeln(const std::vector<CZahlungsauftrag>& auftraege)
{
    // The database layer has said what went wrong; the orders keep their old state.
    AuftraegeStempeln(m_Stempel, auftraege, m_ctrlBank.m_IDBankverbindung);
}

void CZahlungsauftragListeDlg::OnDiskette()
{
    // One list serves both the files and the stamp, so the orders stamped are those handed to the
    // files, even if the selection changes meanwhile.
    const std::vector<CZahlungsauftrag> auftraege = gewaehlteAuftraege();
    CDtaBuchung buchung;
    fuelleBuchung(buchung, auftraege);
    // Checked before the first file is written; a message ends the run with no file and no stamp.
    const std::string meldung = buchung.Pruefen();
    if (!meldung.empty())
    {
        AfxMessageBox(meldung.c_str(), MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    // Cancelling one file does not stop the next; the orders count as written once one of
    // the two bank files holds them.
    const int sepa = buchung.WriteSepa();
    // Both results are taken before they are tested, because a call inside the || would be skipped
    // once the first file is written.
    const int dtaus = buchung.WriteDtaus();
    if (sepa == DTA_GESCHRIEBEN || dtaus == DTA_GESCHRIEBEN)
        stempeln(auftraege);
    buchung.WriteBegleitzettel();
    // The rows are read again so that the list shows the stamped state.
    neuLaden();
}

void CZahlungsauftragListeDlg::OnOK()
{
    // Enter moves on to the next control unless the OK button has the focus.
    if (!FokusAuf(*this, IDOK))
    {
        NextDlgCtrl();
        return;
    }
    // Emptying the undo lists makes the changes final, so it happens only on the way out.
    m_Liste.m_Zahlungsauftrag.ClearUndoList();
    m_Stempel.ClearUndoList();
    m_Global.ClearUndoList();
    CDialog::OnOK();
}

void CZahlungsauftragListeDlg::OnCancel()
{
    CTabelle::UndoChanges({&m_Liste.m_Zahlungsauftrag, &m_Stempel, &m_Global});
    CDialog::OnCancel();
}
