/*
 * Edits the bank connections of one address, with a list for choosing and a form for changing.
 * Selecting a row copies it into m_Bankverbindung and the form; leaving a changed field runs
 * Speichern, which checks the IBAN, moves the form back into the record, saves it and reloads the
 * list. m_bFeldGeaendert keeps untouched text fields from being saved, and m_bLadeListe keeps list
 * reloads from overwriting the form. Three record objects write here, and their undo lists decide
 * at the end what stays: OnOK can drop them, OnCancel plays them back. m_Adresse must be filled
 * before the dialog runs.
 */
#include "addresses/BankverbindungEditDlg.h"

#include "addresses/resource.h"
#include "core/Escape.h"
#include "core/Iban.h"
#include "platform/afxbase/MessageBox.h"
#include "family/kvimmoass/records/Konto.h"

#include <algorithm>

namespace
{
// Posted: the focus goes back to the IBAN once the move that left it is over.
constexpr UINT WM_BANK_IBAN_FOKUS = WM_USER + 1;
} // namespace

// The plain text fields share one pair of handlers, which must match kTextfelder: a field missing
// there is never marked as changed. The bank code and the date have their own handlers, which save
// whenever the field is left. The mandate reference has none, as it is derived and not entered.
BEGIN_MESSAGE_MAP(CBankverbindungEditDlg, CDialog)
ON_NOTIFY(LVN_ITEMCHANGED, IDC_BANK_LISTE, OnItemchangedListe)
ON_EN_CHANGE(IDC_BANK_INSTITUT, OnChangeFeld)
ON_EN_CHANGE(IDC_BANK_KONTOINHABER, OnChangeFeld)
ON_EN_CHANGE(IDC_BANK_KONTONUMMER, OnChangeFeld)
ON_EN_CHANGE(IDC_BANK_IBAN, OnChangeFeld)
ON_EN_CHANGE(IDC_BANK_BIC, OnChangeFeld)
ON_EN_CHANGE(IDC_BANK_FIBUKONTO, OnChangeFeld)
ON_EN_KILLFOCUS(IDC_BANK_INSTITUT, OnKillfocusFeld)
ON_EN_KILLFOCUS(IDC_BANK_KONTOINHABER, OnKillfocusFeld)
ON_EN_KILLFOCUS(IDC_BANK_KONTONUMMER, OnKillfocusFeld)
ON_EN_KILLFOCUS(IDC_BANK_IBAN, OnKillfocusFeld)
ON_EN_KILLFOCUS(IDC_BANK_BIC, OnKillfocusFeld)
ON_EN_KILLFOCUS(IDC_BANK_FIBUKONTO, OnKillfocusFeld)
ON_EN_KILLFOCUS(IDC_BANK_BANKLEITZAHL, OnKillfocusBankleitzahl)
ON_EN_KILLFOCUS(IDC_BANK_EINZUGSERM, OnKillfocusEinzugserm)
ON_CBN_SELCHANGE(IDC_BANK_KONTO, OnSelchangeKonto)
ON_BN_CLICKED(IDC_BANK_AUSZAHLUNGSKONTO, OnAuszahlungskonto)
ON_BN_CLICKED(IDC_BANK_HINZUFUEGEN, OnHinzufuegen)
ON_BN_CLICKED(IDC_BANK_LOESCHEN, OnLoeschen)
ON_MESSAGE(WM_BANK_IBAN_FOKUS, OnIbanFokus)
END_MESSAGE_MAP()

namespace
{
// The fields a single selected connection (or a new one) opens for editing.
constexpr int kFelder[] = {IDC_BANK_INSTITUT,     IDC_BANK_BANKLEITZAHL,   IDC_BANK_KONTO,
                           IDC_BANK_KONTOINHABER, IDC_BANK_KONTONUMMER,    IDC_BANK_AUSZAHLUNGSKONTO,
                           IDC_BANK_IBAN,         IDC_BANK_FIBUKONTO,      IDC_BANK_BIC,
                           IDC_BANK_EINZUGSERM,   IDC_BANK_MANDATSREFERENZ};
// The text fields that are saved when they are left after a change.
constexpr int kTextfelder[] = {IDC_BANK_INSTITUT, IDC_BANK_KONTOINHABER, IDC_BANK_KONTONUMMER,
                               IDC_BANK_IBAN,     IDC_BANK_BIC,          IDC_BANK_FIBUKONTO};
} // namespace

CBankverbindungEditDlg::CBankverbindungEditDlg(CWnd* parent) : CDialog(IDD_BANKVERBINDUNGEDIT, parent) {}

CBankverbindungEditDlg::~CBankverbindungEditDlg() = default;

void CBankverbindungEditDlg::DoDataExchange(CDataExchange* dx)
{
    CDialog::DoDataExchange(dx);
    DDX_Control(dx, IDC_BANK_FIBUKONTO, m_ctrlFibukonto);
    DDX_Control(dx, IDC_BANK_MANDATSREFERENZ, m_ctrlMandatsreferenz);
    DDX_Control(dx, IDC_BANK_EINZUGSERM, m_ctrlEinzugserm);
    DDX_Control(dx, IDC_BANK_IBAN, m_ctrlIBAN);
    DDX_Control(dx, IDC_BANK_BIC, m_ctrlBIC);
    DDX_Control(dx, IDC_BANK_KONTO, m_ctrlKonto);
    DDX_Control(dx, IDC_BANK_KONTONUMMER, m_ctrlKontonummer);
    DDX_Control(dx, IDC_BANK_KONTOINHABER, m_ctrlKontoinhaber);
    DDX_Control(dx, IDC_BANK_AUSZAHLUNGSKONTO, m_ctrlAuszahlungskonto);
    DDX_Control(dx, IDC_BANK_BANKLEITZAHL, m_ctrlBankleitzahl);
    DDX_Control(dx, IDC_BANK_INSTITUT, m_ctrlBank);
    DDX_Control(dx, IDC_BANK_LOESCHEN, m_ctrlLoeschen);
    DDX_Control(dx, IDC_BANK_HINZUFUEGEN, m_ctrlHinzufuegen);
    DDX_Control(dx, IDC_BANK_BRIEFKOPF, m_ctrlAdresse);
    DDX_Control(dx, IDC_BANK_LISTE, m_ctrlListe);
    // The account combo and the date have no value exchange here. OnItemchangedListe and
    // OnHinzufuegen set them through their controls, and Speichern reads them from there.
    DDX_Text(dx, IDC_BANK_INSTITUT, m_strBank);
    DDX_Text(dx, IDC_BANK_BANKLEITZAHL, m_strBankleitzahl);
    DDV_MaxChars(dx, m_strBankleitzahl, 8);
    DDX_Text(dx, IDC_BANK_KONTOINHABER, m_strKontoinhaber);
    DDX_Text(dx, IDC_BANK_KONTONUMMER, m_strKontonummer);
    DDV_MaxChars(dx, m_strKontonummer, 10);
    DDX_Check(dx, IDC_BANK_AUSZAHLUNGSKONTO, m_bAuszahlungskonto);
    DDX_Text(dx, IDC_BANK_BIC, m_strBIC);
    DDX_Text(dx, IDC_BANK_IBAN, m_strIBAN);
    DDX_Text(dx, IDC_BANK_MANDATSREFERENZ, m_strMandatsreferenz);
    DDX_Text(dx, IDC_BANK_FIBUKONTO, m_strFibukonto);
}

BOOL CBankverbindungEditDlg::OnInitDialog()
{
    // Has to come first: the base class runs the data exchange that attaches the control members
    // used below.
    CDialog::OnInitDialog();
    m_ctrlBankleitzahl.LimitText(8);
    m_ctrlKontonummer.LimitText(10);
    // The other fields hold no more than their columns, so nothing typed is cut off unseen.
    const std::pair<int, const char*> felder[] = {{IDC_BANK_INSTITUT, "Bank"},
                                                  {IDC_BANK_KONTOINHABER, "Kontoinhaber"},
                                                  {IDC_BANK_IBAN, "IBAN"},
                                                  {IDC_BANK_BIC, "BIC"},
                                                  {IDC_BANK_FIBUKONTO, "Fibukonto"}};
    for (const auto& [id, column] : felder)
        LimitToColumn(GetDlgItem(id), m_Bankverbindung, column);
    m_ctrlAdresse.Show(int(m_Adresse.ID));
    m_ctrlListe.Init();
    m_ctrlListe.LoadData(int(m_Adresse.ID));
    m_ctrlKonto.Fill(int(m_Adresse.ID));
    m_ctrlEinzugserm.SetType(CVal::T_DATUM);
    m_ctrlEinzugserm.SetSendKillfocusAlways(true);
    return TRUE;
}

void CBankverbindungEditDlg::enableFelder(bool enable)
{
    for (int id : kFelder)
        if (CWnd* feld = GetDlgItem(id))
            feld->EnableWindow(enable);
}

// Loads the row into the form and sets what may be done with the selection. One selected row opens
// the fields, several leave only deleting, none disables both.
void CBankverbindungEditDlg::OnItemchangedListe(NMHDR* hdr, LRESULT* result)
{
    *result = 0;
    // A reload changes the selection as well; without this exit it would replace what the user has
    // in the form.
    if (m_bLadeListe)
        return;
    auto* nm = reinterpret_cast<NMLISTVIEW*>(hdr);
    const UINT n = m_ctrlListe.GetSelectedCount();
    m_ctrlLoeschen.EnableWindow(n != 0);
    enableFelder(n == 1);
    MYSQL_ROW row = m_ctrlListe.GetRow(nm->iItem);
    // Without a row behind the notification the form and the record stay as they are.
    if (!row)
        return;
    m_ctrlListe.m_Bankverbindung.GetData(row);
    // The dialog edits its own copy, since the list's object is filled again with the next row.
    m_Bankverbindung = m_ctrlListe.m_Bankverbindung;

    m_strBank = m_Bankverbindung.Bank.c_str();
    m_strBankleitzahl = m_Bankverbindung.Bankleitzahl.c_str();
    m_strKontoinhaber = m_Bankverbindung.Kontoinhaber.c_str();
    m_strKontonummer = m_Bankverbindung.Kontonummer.c_str();
    m_bAuszahlungskonto = m_Bankverbindung.Auszahlungskonto;
    m_strIBAN = m_Bankverbindung.IBAN.c_str();
    m_strBIC = m_Bankverbindung.BIC.c_str();
    m_strFibukonto = m_Bankverbindung.Fibukonto.c_str();
    m_ctrlKonto.SelectKonto(m_Bankverbindung.Konto.c_str());
    m_ctrlEinzugserm.SetText(m_Bankverbindung.Einzugserm.StandardText());
    m_bFeldGeaendert = false;
    // Built from account and record number, for example "10200(17)" for account 10200 and ID 17.
    // It stays blank while the connection has no ID, and Speichern does not store it.
    m_strMandatsreferenz =
        m_Bankverbindung.ID
            ? Format("%s(%d)", m_Bankverbindung.Konto.c_str(), int(m_Bankverbindung.ID)).c_str()
            : "";
    UpdateData(FALSE);
}

// Keeps m_bLadeListe set over loading and reselecting, because both can send selection changes. A
// connection without an ID has no row to mark.
void CBankverbindungEditDlg::reloadListe()
{
    m_bLadeListe = true;
    m_ctrlListe.LoadData(int(m_Adresse.ID));
    if (m_Bankverbindung.ID)
        m_ctrlListe.SelectRowByID(m_Bankverbindung.ID);
    m_bLadeListe = false;
}

// Checks m_strIBAN and not the control, so UpdateData(TRUE) must have run before. Speichern does
// that.
bool CBankverbindungEditDlg::ibanAnnehmbar()
{
    const std::string iban = m_strIBAN.str();
    // IbanFehler returns the reason as text, and an empty text means valid. A field holding only
    // blanks counts as empty and is accepted.
    const std::string fehler = Trim(iban).empty() ? std::string() : IbanFehler(iban);
    if (fehler.empty())
        return true;
    AfxMessageBox(Format("Die IBAN %s ist ungültig: %s.", iban.c_str(), fehler.c_str()).c_str(),
                  MB_OK | MB_ICONEXCLAMATION);
    // Posted and not done directly, because this often runs while the focus is still on its way to
    // another control, which would then take it back.
    PostMessage(WM_BANK_IBAN_FOKUS);
    return false;
}

LRESULT CBankverbindungEditDlg::OnIbanFokus(WPARAM, LPARAM)
{
    GotoDlgCtrl(&m_ctrlIBAN);
    return 0;
}

// The one place where the form is written to the database; each handler that saves ends up here.
// Nothing is stored without an address or with an IBAN that is refused, and the whole form is then
// held back, not just the IBAN. The address is tested first, so no IBAN message appears without
// one.
void CBankverbindungEditDlg::Speichern()
{
    UpdateData(TRUE);
    // A wrong IBAN is never stored: every direct debit drawn on it would come back.
    if (!m_Adresse.ID || !ibanAnnehmbar())
        return;
    kvdata::SetSpeichernAbbrechen(&m_ctrlBank);
    // Set at each save, so that a connection begun with OnHinzufuegen gets its address too.
    m_Bankverbindung.IDAdr = int(m_Adresse.ID);
    m_Bankverbindung.Bank = m_strBank.str();
    m_Bankverbindung.Bankleitzahl = m_strBankleitzahl.str();
    m_Bankverbindung.Konto = m_ctrlKonto.GetKontoNummer().str();
    m_Bankverbindung.Kontoinhaber = m_strKontoinhaber.str();
    m_Bankverbindung.Kontonummer = m_strKontonummer.str();
    m_Bankverbindung.Auszahlungskonto = m_bAuszahlungskonto;
    m_Bankverbindung.IBAN = m_strIBAN.str();
    m_Bankverbindung.BIC = m_strBIC.str();
    m_Bankverbindung.Fibukonto = m_strFibukonto.str();
    m_Bankverbindung.Einzugserm = m_ctrlEinzugserm.GetWindowText();
    m_Bankverbindung.SaveChanged();
    reloadListe();
}

void CBankverbindungEditDlg::OnChangeFeld()
{
    // Only what the user types counts: the change comes from the field that has the focus.
    CWnd* focus = GetFocus();
    if (!focus || focus->GetParent() != this)
        return;
    // This is the focused control, not necessarily the sender. If the program fills a text field
    // while the focus is on one not listed in kTextfelder, nothing is marked.
    const int id = focus->GetDlgCtrlID();
    for (int feld : kTextfelder)
        if (feld == id)
            m_bFeldGeaendert = true;
}

void CBankverbindungEditDlg::OnKillfocusFeld()
{
    if (!m_bFeldGeaendert)
        return;
    // Cleared before saving: a message box in Speichern takes the focus away again, and the
    // handler called by that must not save a second time.
    m_bFeldGeaendert = false;
    Speichern();
}

void CBankverbindungEditDlg::OnKillfocusBankleitzahl()
{
    // Speichern writes the whole form, so a change still pending in another field is covered as
    // well.
    m_bFeldGeaendert = false;
    CString ziffern = m_ctrlBankleitzahl.GetWindowText();
    ziffern.Remove(' ');
    // Only a notice, the value is saved all the same. Blanks are left out of the count: "1234 567"
    // is 8 characters long but counts as 7 and brings the message, while an empty field passes.
    if (ziffern.GetLength() != 8 && ziffern.GetLength() != 0)
        ::MessageBox(GetSafeHwnd(), "Achtung!\n\nBankleitzahlen müssen achtstellig eingegeben werden.",
                     "Hinweis", MB_OK);
    Speichern();
}

void CBankverbindungEditDlg::OnKillfocusEinzugserm()
{
    Speichern();
}

void CBankverbindungEditDlg::OnSelchangeKonto()
{
    Speichern();
}

void CBankverbindungEditDlg::OnAuszahlungskonto()
{
    // One payout connection per account: the flag moves, it is never shared.
    if (m_Adresse.ID && !Trim(m_Bankverbindung.Konto).empty())
        while (m_Auszahlungskonto.GetAuszahlungskonto(m_Bankverbindung.Konto))
        {
            // Each round finds one connection of this account that still has the flag and clears
            // it, until none is found. If the write fails, the loop must end, as it would find the
            // same row again. Speichern then stores the check box for the connection being edited.
            m_Auszahlungskonto.Auszahlungskonto = 0;
            if (!m_Auszahlungskonto.UpdateChanged())
                break;
        }
    Speichern();
}

// Prepares an empty form with the address's account and name filled in. Nothing is written yet;
// that happens at the first save.
void CBankverbindungEditDlg::OnHinzufuegen()
{
    m_Bankverbindung.Blank();
    m_strBank.Empty();
    m_strBankleitzahl.Empty();
    m_strKontonummer.Empty();
    m_strIBAN.Empty();
    m_strBIC.Empty();
    m_strFibukonto.Empty();
    m_strMandatsreferenz.Empty();
    m_ctrlEinzugserm.SetText("");
    m_ctrlKonto.SelectKonto(CKonto().GetKonto(int(m_Adresse.ID)));
    m_strKontoinhaber = m_Adresse.GetNachnameVorname(0).c_str();
    m_bAuszahlungskonto = 0;
    UpdateData(FALSE);
    // Reset after the form has been filled, so that the preset values do not count as typed.
    m_bFeldGeaendert = false;
    // Must precede SetFocus, since a disabled control cannot take the focus.
    enableFelder(true);
    m_ctrlKonto.SetFocus();
}

void CBankverbindungEditDlg::OnLoeschen()
{
    m_bLadeListe = true;
    const bool deleted = m_ctrlListe.DeleteSelected(true) > 0;
    m_bLadeListe = false;
    if (!deleted)
        return;
    // The deleted connection may be the one in the form; blanking the record detaches it, so a
    // later save does not refer to the deleted row.
    m_Bankverbindung.Blank();
    m_bLadeListe = true;
    m_ctrlListe.LoadData(int(m_Adresse.ID));
    m_bLadeListe = false;
    m_ctrlLoeschen.EnableWindow(FALSE);
    enableFelder(false);
}

void CBankverbindungEditDlg::OnOK()
{
    // Enter moves on from field to field; only button 1 itself ends the dialog.
    CWnd* ok = GetDlgItem(IDOK);
    // Enter reaches this handler from any field. Moving on makes the field lose the focus, and
    // that is what saves it.
    if (!ok || GetFocus() != ok)
    {
        NextDlgCtrl();
        return;
    }
    // The undo lists are dropped only under this exact caption, so changing the button's text
    // changes what happens here.
    if (ok->GetWindowText() == "S&peichern")
    {
        m_Bankverbindung.ClearUndoList();
        m_Auszahlungskonto.ClearUndoList();
        m_ctrlListe.m_Bankverbindung.ClearUndoList();
    }
    EndDialog(IDOK);
}

void CBankverbindungEditDlg::OnCancel()
{
    // All three objects have to be named, as each can have written: the edited connection, the
    // payout flags taken from others, and the rows deleted through the list.
    CTabelle::UndoChanges({&m_Bankverbindung, &m_Auszahlungskonto, &m_ctrlListe.m_Bankverbindung});
    EndDialog(IDCANCEL);
}
