/*
 * Moves one payment order between its record and the form. zeigen fills the controls from
 * m_Zahlungsauftrag, and speichern reads them back and stores the record. A typed edit reaches
 * speichern when its field loses the focus and m_bGeaendert is set, while a choice in a combo box
 * goes there directly. m_nIDAdr is the payer whose connections the bank box lists; it comes from
 * the address search or, for an existing order, from the connection the order names.
 */
#include "fibu/ZahlungsauftragEditDlg.h"

#include "core/Escape.h"
#include "fibu/ZahlungsauftragRes.h"
#include "fibu/records/Zahlungsauftraege.h"
#include "shell/AdresseSuchen.h"

#include <algorithm>

BEGIN_MESSAGE_MAP(CZahlungsauftragEditDlg, CBkDialog)
ON_BN_CLICKED(IDC_ZAHLUNG_SUCHEN, OnSuchen)
ON_EN_CHANGE(IDC_ZAHLUNG_BETRAG, OnChangeFeld)
ON_EN_CHANGE(IDC_ZAHLUNG_VERWENDUNG1, OnChangeFeld)
ON_EN_CHANGE(IDC_ZAHLUNG_VERWENDUNG2, OnChangeFeld)
ON_EN_CHANGE(IDC_ZAHLUNG_VERWENDUNG3, OnChangeFeld)
ON_EN_KILLFOCUS(IDC_ZAHLUNG_BETRAG, OnKillfocusFeld)
ON_EN_KILLFOCUS(IDC_ZAHLUNG_VERWENDUNG1, OnKillfocusFeld)
ON_EN_KILLFOCUS(IDC_ZAHLUNG_VERWENDUNG2, OnKillfocusFeld)
ON_EN_KILLFOCUS(IDC_ZAHLUNG_VERWENDUNG3, OnKillfocusFeld)
ON_EN_SETFOCUS(IDC_ZAHLUNG_DATUM, OnSetfocusDatum)
ON_CBN_SELCHANGE(IDC_ZAHLUNG_ART, OnSelchangeAuswahl)
ON_CBN_SELCHANGE(IDC_ZAHLUNG_BANK, OnSelchangeAuswahl)
END_MESSAGE_MAP()

CZahlungsauftragEditDlg::CZahlungsauftragEditDlg(CWnd* parent) : CBkDialog(IDD_ZAHLUNGSAUFTRAG_EDIT, parent)
{
}

CZahlungsauftragEditDlg::~CZahlungsauftragEditDlg() = default;

void CZahlungsauftragEditDlg::DoDataExchange(CDataExchange* dx)
{
    CBkDialog::DoDataExchange(dx);
    DDX_Control(dx, IDC_ZAHLUNG_ADRESSE, m_ctrlAdresse);
    DDX_Control(dx, IDC_ZAHLUNG_SUCHEN, m_ctrlSuchen);
    DDX_Control(dx, IDC_ZAHLUNG_BANK, m_ctrlBank);
    DDX_Control(dx, IDC_ZAHLUNG_ART, m_ctrlArt);
    DDX_Control(dx, IDC_ZAHLUNG_BETRAG, m_ctrlBetrag);
    DDX_Control(dx, IDC_ZAHLUNG_DATUM, m_ctrlDatum);
    DDX_Control(dx, IDC_ZAHLUNG_VERWENDUNG1, m_ctrlVerwendung1);
    DDX_Control(dx, IDC_ZAHLUNG_VERWENDUNG2, m_ctrlVerwendung2);
    DDX_Control(dx, IDC_ZAHLUNG_VERWENDUNG3, m_ctrlVerwendung3);
    DDX_Text(dx, IDC_ZAHLUNG_BETRAG, m_strBetrag);
    DDX_Text(dx, IDC_ZAHLUNG_DATUM, m_strDatum);
    DDX_Text(dx, IDC_ZAHLUNG_VERWENDUNG1, m_strVerwendung1);
    DDX_Text(dx, IDC_ZAHLUNG_VERWENDUNG2, m_strVerwendung2);
    DDX_Text(dx, IDC_ZAHLUNG_VERWENDUNG3, m_strVerwendung3);
}

BOOL CZahlungsauftragEditDlg::OnInitDialog()
{
    CBkDialog::OnInitDialog();
    // The position in this list is the value kept in m_nArt: zeigen selects by it and speichern
    // reads it back. Another order of the entries would give stored orders another kind.
    for (const char* art : {"Lastschrift Kunde", "Gutschrift Kunde", "Lastschrift Bank", "Gutschrift Bank"})
        m_ctrlArt.AddString(art);
    LimitToColumn(&m_ctrlVerwendung1, m_Zahlungsauftrag, "Verwendung1");
    LimitToColumn(&m_ctrlVerwendung2, m_Zahlungsauftrag, "Verwendung2");
    // An order without an ID is new and needs a payer first. If the search is cancelled, m_nIDAdr
    // stays 0 and zeigen still runs, with no payer.
    if (!m_Zahlungsauftrag.ID)
        waehleZahler();
    zeigen();
    return TRUE;
}

void CZahlungsauftragEditDlg::zeigen()
{
    if (m_nIDAdr)
        m_ctrlBank.Fill(m_nIDAdr);
    else
    {
        CBankverbindung bank;
        // The order holds no address of its own, so the payer is found through its connection. The
        // ID is compared after the seek, and m_nIDAdr is set only once the address could be shown.
        const int id = m_Zahlungsauftrag.IDBankverbindungFremde;
        if (id && bank.Seek(id) && int(bank.ID) == id && m_ctrlAdresse.Show(bank.IDAdr))
            m_nIDAdr = bank.IDAdr;
        m_ctrlBank.Fill(m_nIDAdr);
    }
    // This must follow the block above, which may have just found the payer. An order already
    // stored is updated at once; a new one keeps the account in memory until the next speichern.
    if (!m_Zahlungsauftrag.IDBankverbindungFremde && m_nIDAdr)
    {
        CBankverbindung auszahlung;
        m_Zahlungsauftrag.IDBankverbindungFremde = int(auszahlung.GetAuszahlungskonto(m_nIDAdr));
        // A refusal has been told; the form shows the account all the same and its save writes it.
        if (m_Zahlungsauftrag.ID)
            m_Zahlungsauftrag.UpdateChanged();
    }
    m_ctrlArt.SetCurSel(m_Zahlungsauftrag.m_nArt);
    m_strBetrag = m_Zahlungsauftrag.Betrag.Str();
    const CDatum& d = m_Zahlungsauftrag.Datum;
    m_strDatum = d.IsValid() ? Format("%02d.%02d.%04d", d.day, d.month, d.year).c_str() : "";
    m_ctrlBank.SelectBankverbindung(m_Zahlungsauftrag.IDBankverbindungFremde);
    m_strVerwendung1 = m_Zahlungsauftrag.Verwendung1;
    m_strVerwendung2 = m_Zahlungsauftrag.Verwendung2;
    m_strVerwendung3 = m_Zahlungsauftrag.VerwendungZusatz;
    UpdateData(FALSE);
    // Setting the texts raises change notices, and OnChangeFeld counts them while a control of the
    // dialog has the focus. The flag is therefore cleared last, or the next loss of focus would
    // store an unedited order.
    m_bGeaendert = false;
}

void CZahlungsauftragEditDlg::OnSuchen()
{
    if (waehleZahler())
        zeigen();
}

bool CZahlungsauftragEditDlg::waehleZahler()
{
    CAdresseSuchen dlg(this);
    // The search starts from the current payer. Cancelling it leaves the order and m_nIDAdr
    // untouched.
    if (m_nIDAdr)
        dlg.m_Adresse.Seek(m_nIDAdr);
    if (dlg.DoModal() != IDOK)
        return false;
    // A payer chosen is a new order; the order shown so far stays stored as it is.
    m_Zahlungsauftrag.Blank();
    m_Zahlungsauftrag.m_nArt = 0;
    m_Adresse = dlg.m_Adresse;
    m_nIDAdr = int(m_Adresse.ID);
    m_ctrlAdresse.Show(m_nIDAdr);
    return true;
}

void CZahlungsauftragEditDlg::speichern()
{
    UpdateData(TRUE);
    // GetCurSel gives -1 when nothing is selected, which becomes 0, the first kind. The date is
    // not copied back to the record.
    m_Zahlungsauftrag.m_nArt = std::max(0, m_ctrlArt.GetCurSel());
    m_Zahlungsauftrag.Betrag = CMoney::Parse(m_strBetrag.GetString());
    m_Zahlungsauftrag.IDBankverbindungFremde = m_ctrlBank.m_IDBankverbindung;
    m_Zahlungsauftrag.Verwendung1 = m_strVerwendung1;
    m_Zahlungsauftrag.Verwendung2 = m_strVerwendung2;
    m_Zahlungsauftrag.VerwendungZusatz = m_strVerwendung3;
    const AuftragGespeichert ergebnis = ZahlungsauftragSpeichern(m_Zahlungsauftrag);
    if (ergebnis == AuftragGespeichert::abgelehnt)
        AfxMessageBox("Der Zahlungsauftrag konnte nicht gespeichert werden.", MB_OK | MB_ICONERROR);
    // Told already: the form shows the order as another desk left it.
    else if (ergebnis == AuftragGespeichert::andererPlatz && m_Zahlungsauftrag.OthersChangedRow())
        zeigen();
    kvdata::SetSpeichernAbbrechen(&m_ctrlBetrag);
}

void CZahlungsauftragEditDlg::OnChangeFeld()
{
    // Only what the user types counts, not the texts the dialog puts in.
    CWnd* focus = GetFocus();
    if (focus && focus->GetParent() == this)
        m_bGeaendert = true;
}

void CZahlungsauftragEditDlg::OnKillfocusFeld()
{
    if (!m_bGeaendert)
        return;
    // Cleared before storing, so that a focus change caused by a message box in speichern does not
    // store the same edit again.
    m_bGeaendert = false;
    speichern();
}

void CZahlungsauftragEditDlg::OnSelchangeAuswahl()
{
    speichern();
}

void CZahlungsauftragEditDlg::OnSetfocusDatum()
{
    // The focus moves straight on, so the date is shown but not typed here.
    NextDlgCtrl();
}

void CZahlungsauftragEditDlg::OnOK()
{
    // Enter arrives here from every field. Unless the OK button has the focus it acts like Tab,
    // and leaving the field stores its edit through OnKillfocusFeld.
    CWnd* ok = GetDlgItem(IDOK);
    if (!ok || GetFocus() != ok)
    {
        NextDlgCtrl();
        return;
    }
    m_Zahlungsauftrag.ClearUndoList();
    EndDialog(IDOK);
}

void CZahlungsauftragEditDlg::OnCancel()
{
    m_Zahlungsauftrag.UndoChanges();
    EndDialog(IDCANCEL);
}
