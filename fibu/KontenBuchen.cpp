/*
 * Runs the booking dialog: it takes one booking line after another, books it and shows the lists
 * and balances of both accounts. Input moves between controls and members through leseFelder and
 * zeigeFelder, and Buchen fills the shared line record from the members. Successful bookings and
 * deletions form a unit that OnCancel can revert until OnZwischenspeichern clears the undo lists.
 * Much of the flow hangs on focus changes, so flags tell the program's own writes and moves from
 * the user's. Correcting a line and booking direct debits also fill the fields and go through
 * Buchen.
 */
#include "fibu/KontenBuchen.h"

#include "core/Escape.h"
#include "core/Global.h"
#include "core/WriteFailureWatch.h"
#include "fibu/BuchenRes.h"
#include "fibu/BuchungEingabelisteDlg.h"
#include "fibu/DialogFokus.h"
#include "fibu/LastschriftenWaehlenDlg.h"
#include "fibu/records/ZeileBuchen.h"
#include "platform/afx/Menu.h"
#include "platform/afxbase/MessageBox.h"
#include "family/kvdata/windows/FieldLimit.h"
#include "family/kvimmoass/records/Adresse.h"
#include "family/kvimmoass/records/Bankverbindung.h"
#include "platform/win/WinApp.h"

#include <wx/window.h>

#include <cctype>
#include <charconv>
#include <regex>
#include <string>

namespace
{
const char* const kProfil = "Aktienverwaltung";
const char* const kProfilBuchen = "Aktienverwaltung\\Buchen";
const char* const kNiedrigePeriode = "BUCHHALTUNG Eingabehinweis für Periode niedriger als";

// May be null; the callers then use defaults and store nothing in the profile.
CWinApp* app()
{
    return AfxGetApp();
}

// Presets the period when the dialog opens and replaces a low period that the user takes back.
int aktuellePeriode()
{
    return app() ? int(app()->GetProfileInt(kProfil, "aktuelle Periode", 1)) : 1;
}

// A whole number and nothing else; false for any other text.
bool ganzeZahl(const CString& text, int& value)
{
    // from_chars stops at the first foreign character, so the end must be compared as well: "12a"
    // sets value to 12 and still returns false. Callers must therefore go by the result, not by
    // value.
    std::string s = CString(text).Trim().str();
    auto [at, error] = std::from_chars(s.data(), s.data() + s.size(), value);
    return !s.empty() && error == std::errc() && at == s.data() + s.size();
}

// A German money text: digits with thousands dots and at most one decimal comma, a sign in front.
bool betragGueltig(const CString& text)
{
    // "1.234,56", "1234,5" and ",50" match, while "1.23" fails because a dot needs three digits
    // after it. The pattern alone would also accept an empty text, a lone sign or a lone comma,
    // hence the separate search for a digit.
    static const std::regex muster(R"([+-]?([0-9]{1,3}(\.[0-9]{3})+|[0-9]*)(,[0-9]*)?)");
    const std::string s = CString(text).Trim().str();
    return s.find_first_of("0123456789") != std::string::npos && std::regex_match(s, muster);
}
} // namespace

// Digits typed without a comma are cents: "1250" becomes 12.50 and "-500" becomes -5.00, while
// "12,50" keeps its value. An empty text stays empty.
CString BetragAusEingabe(const CString& text)
{
    std::string s = CString(text).Trim().str();
    if (s.empty())
        return CString();
    size_t digits = s[0] == '-' || s[0] == '+' ? 1 : 0;
    // A sign without digits after it does not count as cents.
    bool cents = digits < s.size();
    // The cast is needed because isdigit is undefined for negative char values, which umlauts can
    // have.
    for (size_t i = digits; i < s.size(); ++i)
        cents = cents && std::isdigit(static_cast<unsigned char>(s[i]));
    CMoney betrag(s);
    // Only a text of digits is cents: one that was converted already carries its comma, so
    // leaving the field again keeps the amount.
    if (cents)
        betrag.value /= 100.0;
    return CString(betrag.Str(2, true));
}

// WM_CHAR carries the keys that the edit fields forward; OnChar expects the field's control ID in
// the second parameter.
BEGIN_MESSAGE_MAP(CKontenBuchen, CBkDialog)
ON_MESSAGE(WM_CHAR, OnChar)
ON_EN_KILLFOCUS(IDC_BUCHEN_BETRAG, OnKillfocusBetrag)
ON_EN_CHANGE(IDC_BUCHEN_SH, OnChangeSollHaben)
ON_EN_SETFOCUS(IDC_BUCHEN_SH, OnSetfocusSollHaben)
ON_EN_KILLFOCUS(IDC_BUCHEN_SH, OnKillfocusSollHaben)
ON_EN_KILLFOCUS(IDC_BUCHEN_KONTO, OnKillfocusKonto)
ON_EN_KILLFOCUS(IDC_BUCHEN_GEGENKONTO, OnKillfocusGegenkonto)
ON_EN_KILLFOCUS(IDC_BUCHEN_BELEGDATUM, OnKillfocusBelegdatum)
ON_EN_KILLFOCUS(IDC_BUCHEN_PERIODE, OnKillfocusPeriode)
ON_BN_CLICKED(IDC_BUCHEN_KONTEN_ANZEIGEN, OnKontenAnzeigen)
ON_BN_CLICKED(IDC_BUCHEN_ZWISCHENSPEICHERN, OnZwischenspeichern)
ON_STN_CLICKED(IDC_BUCHEN_LOESCHEN, OnLoeschen)
ON_STN_CLICKED(IDC_BUCHEN_EINGABELISTE, OnEingabeliste)
ON_STN_CLICKED(IDC_BUCHEN_LASTSCHRIFTEN, OnLastschriften)
ON_STN_CLICKED(IDC_BUCHEN_KONTENRAHMEN, OnKontenrahmen)
ON_COMMAND(ID_BUCHEN_BEARBEITEN, OnBearbeiten)
ON_NOTIFY(NM_RCLICK, IDC_BUCHEN_LISTE_KONTO, OnRclickKonto)
ON_NOTIFY(NM_RCLICK, IDC_BUCHEN_LISTE_GEGENKONTO, OnRclickGegenkonto)
ON_NOTIFY(LVN_ITEMCHANGED, IDC_BUCHEN_LISTE_KONTO, OnItemchangedKonto)
ON_NOTIFY(LVN_ITEMCHANGED, IDC_BUCHEN_LISTE_GEGENKONTO, OnItemchangedGegenkonto)
END_MESSAGE_MAP()

CKontenBuchen::CKontenBuchen(CWnd* parent) : CBkDialog(IDD_KONTEN_BUCHEN, parent)
{
    m_nPeriode = aktuellePeriode();
    m_bKontenAnzeigen = app() ? BOOL(app()->GetProfileInt(kProfilBuchen, "Konten anzeigen", 1)) : TRUE;
    // Plus is forwarded from these fields because it books, or in the amount field chooses the
    // side. The side field is left out, since plus is a valid entry there. Enter is forwarded by
    // the amount field only.
    m_ctrlBetrag.m_nForwardKeys[0] = '+';
    m_ctrlBetrag.m_nForwardKeys[1] = '\r';
    m_ctrlKonto.m_nForwardKeys[0] = '+';
    m_ctrlBelegnr.m_nForwardKeys[0] = '+';
    m_ctrlAuszug.m_nForwardKeys[0] = '+';
    m_ctrlBelegdatum.m_nForwardKeys[0] = '+';
    m_ctrlGegenkonto.m_nForwardKeys[0] = '+';
    m_ctrlPeriode.m_nForwardKeys[0] = '+';
    m_ctrlText.m_nForwardKeys[0] = '+';
}

CKontenBuchen::~CKontenBuchen() = default;

void CKontenBuchen::DoDataExchange(CDataExchange* dx)
{
    CBkDialog::DoDataExchange(dx);
    DDX_Control(dx, IDC_BUCHEN_BETRAG, m_ctrlBetrag);
    DDX_Control(dx, IDC_BUCHEN_SH, m_ctrlSollHaben);
    DDX_Control(dx, IDC_BUCHEN_KONTO, m_ctrlKonto);
    DDX_Control(dx, IDC_BUCHEN_SALDO_KONTO, m_ctrlSaldoKonto);
    DDX_Control(dx, IDC_BUCHEN_BELEGNR, m_ctrlBelegnr);
    DDX_Control(dx, IDC_BUCHEN_AUSZUG, m_ctrlAuszug);
    DDX_Control(dx, IDC_BUCHEN_BELEGDATUM, m_ctrlBelegdatum);
    DDX_Control(dx, IDC_BUCHEN_GEGENKONTO, m_ctrlGegenkonto);
    DDX_Control(dx, IDC_BUCHEN_PERIODE, m_ctrlPeriode);
    DDX_Control(dx, IDC_BUCHEN_PERIODE_SPIN, m_ctrlPeriodeSpin);
    DDX_Control(dx, IDC_BUCHEN_TEXT, m_ctrlText);
    DDX_Control(dx, IDC_BUCHEN_ADRESSE_KONTO, m_ctrlAdresseKonto);
    DDX_Control(dx, IDC_BUCHEN_ADRESSE_GEGENKONTO, m_ctrlAdresseGegenkonto);
    DDX_Control(dx, IDC_BUCHEN_NAME_KONTO, m_ctrlNameKonto);
    DDX_Control(dx, IDC_BUCHEN_NAME_GEGENKONTO, m_ctrlNameGegenkonto);
    DDX_Control(dx, IDC_BUCHEN_LISTE_KONTO, m_ListeKonto);
    DDX_Control(dx, IDC_BUCHEN_LISTE_GEGENKONTO, m_ListeGegenkonto);
    DDX_Control(dx, IDC_BUCHEN_LASTSCHRIFTEN, m_ctrlLastschriften);
    DDX_Control(dx, IDC_BUCHEN_KONTENRAHMEN, m_ctrlKontenrahmen);
    DDX_Control(dx, IDC_BUCHEN_EINGABELISTE, m_ctrlEingabeliste);
    DDX_Control(dx, IDC_BUCHEN_LOESCHEN, m_ctrlLoeschen);
}

// Returns FALSE because it sets the focus itself; with TRUE the framework would put it on the
// first control.
BOOL CKontenBuchen::OnInitDialog()
{
    CBkDialog::OnInitDialog();
    // The arrows cover the twelve months; period 13, which leseFelder also accepts, has to be
    // typed.
    m_ctrlPeriodeSpin.SetRange(1, 12);
    m_ctrlSaldoKonto.SetReadOnly(TRUE);
    m_ctrlKonto.LimitText(10);
    m_ctrlGegenkonto.LimitText(10);
    m_ctrlBelegdatum.LimitText(10);
    LimitAndSay(&m_ctrlText, 50);
    m_nSollHaben = 0;
    m_ListeKonto.Init();
    m_ListeGegenkonto.Init();
    CheckDlgButton(IDC_BUCHEN_KONTEN_ANZEIGEN, m_bKontenAnzeigen ? 1 : 0);
    // The controls must show the members first: OnKontenAnzeigen reads the check box back, stores
    // its state and loads both account displays.
    zeigeFelder();
    OnKontenAnzeigen();
    m_ctrlBetrag.SetFocus();
    return FALSE;
}

// Copies the controls into the members. With pruefen false it returns true whatever was typed and
// keeps the old period if the text is no number. With pruefen true the first error is told, its
// field gets the focus and the result is false.
bool CKontenBuchen::leseFelder(bool pruefen)
{
    m_strBetrag = m_ctrlBetrag.GetWindowText();
    m_strKonto = m_ctrlKonto.GetWindowText();
    m_strBelegnr = m_ctrlBelegnr.GetWindowText();
    m_strAuszug = m_ctrlAuszug.GetWindowText();
    m_strBelegdatum = m_ctrlBelegdatum.GetWindowText();
    m_strGegenkonto = m_ctrlGegenkonto.GetWindowText();
    m_strText = m_ctrlText.GetWindowText();
    m_bKontenAnzeigen = IsDlgButtonChecked(IDC_BUCHEN_KONTEN_ANZEIGEN) ? TRUE : FALSE;
    int periode = 0;
    if (!ganzeZahl(m_ctrlPeriode.GetWindowText(), periode))
    {
        if (!pruefen)
            return true;
        AfxMessageBox("Bitte geben Sie eine Zahl ein.", MB_ICONEXCLAMATION);
        m_ctrlPeriode.SetFocus();
        return false;
    }
    m_nPeriode = periode;
    if (pruefen && (periode < 1 || periode > 13))
    {
        AfxMessageBox("Bitte geben Sie eine ganze Zahl zwischen 1 und 13 ein.", MB_ICONEXCLAMATION);
        m_ctrlPeriode.SetFocus();
        return false;
    }
    if (!pruefen)
        return true;
    // A typo must not be booked as another amount or on an account nobody sees.
    if (!betragGueltig(m_strBetrag))
    {
        AfxMessageBox(Format("Der Betrag \"%s\" ist keine gültige Zahl.", m_strBetrag.GetString()).c_str(),
                      MB_ICONEXCLAMATION);
        m_ctrlBetrag.SetFocus();
        return false;
    }
    // The first account that is not in the chart ends the check, so the user gets one message at a
    // time.
    const std::pair<const char*, CEditKonto*> konten[] = {{"Das Konto", &m_ctrlKonto},
                                                          {"Das Gegenkonto", &m_ctrlGegenkonto}};
    for (const auto& [wer, feld] : konten)
    {
        // A number of the wrong length is refused by the booking itself.
        const CString nummer = BareKonto(feld->GetWindowText());
        CKonto konto;
        if (nummer.GetLength() >= 4 && !konto.FindKonto(nummer))
        {
            AfxMessageBox(Format("%s %s steht nicht im Kontenrahmen.", wer, nummer.GetString()).c_str(),
                          MB_ICONEXCLAMATION);
            feld->SetFocus();
            return false;
        }
    }
    return true;
}

// Overwrites whatever is in the controls, so handlers call leseFelder first to keep typed text.
// The side is not written here; it goes through setzeSeite.
void CKontenBuchen::zeigeFelder()
{
    m_ctrlBetrag.SetText(m_strBetrag);
    m_ctrlKonto.SetText(m_strKonto);
    m_ctrlBelegnr.SetText(m_strBelegnr);
    m_ctrlAuszug.SetText(m_strAuszug);
    m_ctrlBelegdatum.SetText(m_strBelegdatum);
    m_ctrlGegenkonto.SetText(m_strGegenkonto);
    CString periode;
    periode.Format("%d", m_nPeriode);
    m_ctrlPeriode.SetText(periode);
    m_ctrlText.SetText(m_strText);
    CheckDlgButton(IDC_BUCHEN_KONTEN_ANZEIGEN, m_bKontenAnzeigen ? 1 : 0);
}

// Setting the text raises a change notification. The flag makes OnChangeSollHaben ignore it;
// otherwise the program's own write could be taken for a key and move the focus on.
void CKontenBuchen::setzeSeite(int sollHaben)
{
    m_nSollHaben = sollHaben;
    m_bSetzeSeite = true;
    m_ctrlSollHaben.SetText(sollHaben ? "H" : "S");
    m_bSetzeSeite = false;
}

// Keys

LRESULT CKontenBuchen::OnChar(WPARAM ch, LPARAM from)
{
    // In the amount field the forwarded keys choose the side: Enter sets S, plus sets H and goes
    // on to the account. In the other fields plus books the line.
    if (from == IDC_BUCHEN_BETRAG)
    {
        if (ch == '\r')
        {
            setzeSeite(0);
            m_ctrlBetrag.SetFocus();
        }
        else if (ch == '+')
        {
            setzeSeite(1);
            // SetFocus below raises the same handler again. That does no harm: the text now
            // carries its comma and is not taken for cents a second time.
            OnKillfocusBetrag();
            m_ctrlKonto.SetFocus();
        }
        return 0;
    }
    if (ch == '+')
        Buchen();
    return 0;
}

// Enter arrives here whatever has the focus. It closes only on the OK button, books from the text
// field, and converts the amount before going to the account; elsewhere it steps to the next
// control.
void CKontenBuchen::OnOK()
{
    if (FokusAuf(*this, IDOK))
    {
        EndDialog(IDOK);
        return;
    }
    if (FokusAuf(*this, IDC_BUCHEN_TEXT))
    {
        Buchen();
        return;
    }
    if (FokusAuf(*this, IDC_BUCHEN_BETRAG))
    {
        OnKillfocusBetrag();
        m_ctrlKonto.SetFocus();
        return;
    }
    NextDlgCtrl();
}

void CKontenBuchen::OnCancel()
{
    // Only the button itself reverts and closes: Escape in a field must not lose the entry.
    if (!FokusAuf(*this, IDCANCEL))
        return;
    // The bookings are visible to everyone already: taking them back is asked for.
    const char* seit = m_bZwischengespeichert ? "seit dem Zwischenspeichern" : "seit dem Öffnen";
    // A count of 0 can occur with something to revert, since deletions enable the button without
    // being counted. The last wording is for that case.
    const std::string frage =
        m_nBuchungenEinheit == 1
            ? Format("Soll die Buchung, die %s erfasst wurde, rückgängig gemacht werden?", seit)
        : m_nBuchungenEinheit > 1
            ? Format("Sollen die %d Buchungen, die %s erfasst wurden, rückgängig gemacht werden?", m_nBuchungenEinheit,
                     seit)
            : Format("Sollen die Änderungen, die %s gemacht wurden, rückgängig gemacht werden?", seit);
    // No is the default button, so a hasty Enter keeps the bookings.
    if (AfxMessageBox(frage.c_str(), MB_YESNO | MB_DEFBUTTON2 | MB_ICONQUESTION) != IDYES)
        return;
    // All or nothing, in a unit of its own, so that a revert the server breaks off in a
    // deadlock is run again.
    if (!CTabelle::UndoChanges({&zeilen(), &buchungen()}))
        AfxMessageBox("Die Buchungen konnten nicht rückgängig gemacht werden; sie bleiben gespeichert.",
                      MB_OK | MB_ICONERROR);
    // The dialog closes even if the revert failed; the message has then said that the bookings
    // stay.
    CDialog::OnCancel();
}

// Fields

void CKontenBuchen::OnKillfocusBetrag()
{
    // The amount field is left, so the focus the booking gave it has moved on by the user.
    m_bNachBuchung = false;
    // A text that is no amount stays as typed, so the booking can name it.
    if (betragGueltig(m_ctrlBetrag.GetWindowText()))
        m_ctrlBetrag.SetText(BetragAusEingabe(m_ctrlBetrag.GetWindowText()));
}

void CKontenBuchen::OnChangeSollHaben()
{
    // Reacts only to the user's typing: the program's own writes and changes without the focus are
    // skipped.
    if (m_bSetzeSeite || !kvdata::HasFocus(m_ctrlSollHaben))
        return;
    CString text = m_ctrlSollHaben.GetWindowText();
    const char c = text.IsEmpty() ? 0 : text.str()[0];
    // One key is enough, after which the focus moves on. An emptied field counts as S.
    if (c == 0 || c == '+' || c == 's' || c == 'S')
        setzeSeite(0);
    else if (c == '-' || c == 'h' || c == 'H')
        setzeSeite(1);
    else
    {
        // A wrong key clears the field and leaves the focus here for another try. The flag keeps
        // the clearing from being read as an emptied field, which would set S.
        m_nSollHaben = 0;
        m_bSetzeSeite = true;
        m_ctrlSollHaben.SetText("");
        m_bSetzeSeite = false;
        AfxMessageBox("Bitte gegeb Sie s, S, h, H, - oder + ein");
        return;
    }
    NextDlgCtrl();
}

// Entering the empty field offers H, which the user can overwrite.
void CKontenBuchen::OnSetfocusSollHaben()
{
    if (m_ctrlSollHaben.GetWindowText().IsEmpty())
        setzeSeite(1);
}

// Leaving the field empty sets H as well, so that text and m_nSollHaben agree. The booking uses
// the member, not the text.
void CKontenBuchen::OnKillfocusSollHaben()
{
    if (m_ctrlSollHaben.GetWindowText().IsEmpty())
        setzeSeite(1);
}

void CKontenBuchen::OnKillfocusKonto()
{
    // The booking has just emptied the field and moves on: nothing to bring back.
    if (m_bNachBuchung)
    {
        // Holds for one focus change only; when the empty field is left again, the last account
        // comes back.
        m_bNachBuchung = false;
        return;
    }
    kontoAnzeigen();
}

void CKontenBuchen::OnKillfocusGegenkonto()
{
    gegenkontoAnzeigen();
}

// Fills one half of the dialog: address, name, list and sums. m_Konto is shared by both halves, so
// it holds the account looked up last.
void CKontenBuchen::zeigeKonto(const CString& konto, CShowAdresse& adresse, CShowText& name, CListeKonto& liste,
                               int idSaldo)
{
    // A number the chart does not hold shows no other account's name.
    if (!m_Konto.FindKonto(konto) && !konto.IsEmpty())
    {
        adresse.Show(0);
        name.Show("Konto: " + konto + " steht nicht im Kontenrahmen");
    }
    else
    {
        adresse.Show(m_Konto.IDAdr);
        name.Show("Konto: " + m_Konto.Konto + " " + m_Konto.Bezeichnung);
    }
    liste.LoadData(konto);
    // The control IDs must be consecutive in the resource: debit total one below the balance,
    // credit total two below.
    SetDlgItemText(idSaldo, CString(liste.m_Saldo.CentText()));
    SetDlgItemText(idSaldo - 1, CString(liste.m_Soll.CentText()));
    SetDlgItemText(idSaldo - 2, CString(liste.m_Haben.CentText()));
}

// An empty field brings back the account used last; any other text becomes the new last account.
// The field is filled before leseFelder, so that m_strKonto takes it over and zeigeFelder does not
// blank it again.
void CKontenBuchen::kontoAnzeigen()
{
    if (m_ctrlKonto.GetWindowText().IsEmpty())
    {
        m_ctrlKonto.SetKonto(m_strLetztesKonto);
        m_ctrlKonto.SetText(m_strLetztesKonto);
    }
    else
        m_strLetztesKonto = m_ctrlKonto.GetWindowText();
    leseFelder(false);
    zeigeKonto(BareKonto(m_ctrlKonto.GetWindowText()), m_ctrlAdresseKonto, m_ctrlNameKonto, m_ListeKonto,
               IDC_BUCHEN_SALDO_KONTO);
    zeigeFelder();
}

// No last account is needed here, because a booking leaves the contra account in its field.
void CKontenBuchen::gegenkontoAnzeigen()
{
    leseFelder(false);
    zeigeKonto(BareKonto(m_ctrlGegenkonto.GetWindowText()), m_ctrlAdresseGegenkonto, m_ctrlNameGegenkonto, m_ListeGegenkonto,
               IDC_BUCHEN_SALDO_GEGENKONTO);
    zeigeFelder();
}

// Takes the account numbers from the controls, so Buchen must call it before it empties them.
void CKontenBuchen::ladeListen()
{
    zeigeKonto(BareKonto(m_ctrlKonto.GetWindowText()), m_ctrlAdresseKonto, m_ctrlNameKonto, m_ListeKonto,
               IDC_BUCHEN_SALDO_KONTO);
    zeigeKonto(BareKonto(m_ctrlGegenkonto.GetWindowText()), m_ctrlAdresseGegenkonto, m_ctrlNameGegenkonto,
               m_ListeGegenkonto, IDC_BUCHEN_SALDO_GEGENKONTO);
    m_ctrlLoeschen.EnableWindow(m_ListeKonto.GetFirstSelectedItem() >= 0);
}

// A date outside the fiscal year is only warned about and is kept. A limit that is not set is not
// tested.
void CKontenBuchen::OnKillfocusBelegdatum()
{
    leseFelder(false);
    CDatum datum(m_strBelegdatum);
    if (datum.Long())
    {
        CDatum von = m_Konto.GetWirtschaftsjahrVon();
        CDatum bis = m_Konto.GetWirtschaftsjahrBis();
        if ((von.Long() && datum < von) || (bis.Long() && datum > bis))
            AfxMessageBox("Das eingegebene Belegdatum weicht vom Wirtschaftsjahr ab!");
    }
    // The period follows the month of the date: 20240315 / 100 = 202403, and % 100 leaves 3.
    m_nPeriode = int(datum.Long() / 100 % 100);
    zeigeFelder();
}

// Asks back when the period is below the configured minimum. A text that is no number is passed
// over here and reported by the check in Buchen.
void CKontenBuchen::OnKillfocusPeriode()
{
    int periode = 0;
    const CString text = m_ctrlPeriode.GetWindowText();
    if (!ganzeZahl(text, periode))
        return;
    // With a minimum of 6, entering 5 asks. After Yes, leaving the field with 5 again is silent,
    // but 4 asks anew. The default of 0 lets every period from 0 up pass without a question.
    const int minimum = CGlobal().GetZahl(kNiedrigePeriode, 0);
    // One answer per entered period: the field may be left more than once for one entry.
    if (periode >= minimum || text == m_strPeriodeGefragt)
        return;
    // Remembered before the question is shown, so that leaving the field again while the message
    // is open does not ask twice.
    m_strPeriodeGefragt = text;
    if (AfxMessageBox("Eingabehinweis\n\nSie haben eine niedrigere Periode eingegeben,\nals vorgesehen!\n\nSind Sie "
                      "sicher?",
                      MB_YESNO | MB_ICONQUESTION) == IDYES)
        return;
    m_strPeriodeGefragt.Empty();
    // leseFelder must come first: it saves the other fields' texts but would overwrite m_nPeriode
    // with the rejected number.
    leseFelder(false);
    m_nPeriode = aktuellePeriode();
    zeigeFelder();
    // Back into the field once the focus change that left it is over.
    if (wxWindow* w = GetWx())
        w->CallAfter([this] {
            m_ctrlPeriode.SetFocus();
            m_ctrlPeriode.SetSel(0, -1);
        });
}

// The box decides only whether the lists are enabled; both are loaded either way, so names and
// balances stay current.
void CKontenBuchen::OnKontenAnzeigen()
{
    m_bKontenAnzeigen = IsDlgButtonChecked(IDC_BUCHEN_KONTEN_ANZEIGEN) ? TRUE : FALSE;
    if (app())
        app()->WriteProfileInt(kProfilBuchen, "Konten anzeigen", m_bKontenAnzeigen ? 1 : 0);
    kontoAnzeigen();
    gegenkontoAnzeigen();
    m_ListeKonto.EnableWindow(m_bKontenAnzeigen);
    m_ListeGegenkonto.EnableWindow(m_bKontenAnzeigen);
}

// Booking

bool BuchenUndErsetzen(CBuchung& buchung, CBuchungszeile& zeile, unsigned korrektur)
{
    // Created before the booking, so that it can tell whether a failure during it was already
    // reported.
    const CWriteFailureWatch watch(buchung.GetDatabase());
    if (ZeileBuchen(buchung, zeile, korrektur))
        return true;
    // A refused write or a lost connection has been told already; else the line was at fault.
    if (!watch.Told())
        AfxMessageBox("Konnte die Buchung nicht ausführen!\n\nBitte Überprüfen Sie Ihre Eingabe.");
    return false;
}

// Checks the fields, fills the shared line record and books it. If it returns false, the entry and
// m_nKorrektur stay as they are, so the user can correct the line and book again.
bool CKontenBuchen::Buchen()
{
    if (!leseFelder(true))
        return false;
    CBuchungszeile& zeile = zeilen();
    CBuchung& buchung = buchungen();
    // The record is reused, so values of the previous line must go first.
    zeile.Blank();
    zeile.Konto = m_strKonto;
    zeile.Gegenkonto = m_strGegenkonto;
    zeile.SollHaben = m_nSollHaben;
    zeile.Betrag = CMoney(m_strBetrag);
    zeile.Auszug = m_strAuszug;
    zeile.Belegnr = m_strBelegnr;
    zeile.Datum = m_strBelegdatum;
    zeile.Periode = m_nPeriode;
    zeile.Text = m_strText;
    // The data set may have been closed since the dialog opened: one message, not the layer's
    // and then the refused booking's.
    if (zeile.IsClosed())
    {
        AfxMessageBox("Dieser Datenstamm ist geschlossen!", MB_OK | MB_ICONEXCLAMATION);
        return false;
    }

    if (!BuchenUndErsetzen(buchung, zeile, m_nKorrektur))
        return false;
    // The correction is done; if the ID stayed, the next new line would be booked as a correction
    // of the same line.
    m_nKorrektur = 0;
    ++m_nBuchungenEinheit;

    // Reloaded while the fields still hold the accounts just booked; they are emptied next.
    ladeListen();
    // Amount, account, document number and text are emptied. Date, statement, contra account and
    // period stay for the next line.
    m_strBetrag.Empty();
    m_strKonto.Empty();
    m_strBelegnr.Empty();
    m_strText.Empty();
    m_ctrlKonto.SetKonto("");
    // Only the shown text is cleared, m_nSollHaben keeps its value. LastschriftenBuchen relies on
    // this to book its lines on one side.
    m_bSetzeSeite = true;
    m_ctrlSollHaben.SetText("");
    m_bSetzeSeite = false;
    zeigeFelder();
    einheitBegonnen();
    // Set before the focus moves, since leaving the emptied account field would otherwise bring
    // the last account back.
    m_bNachBuchung = true;
    m_ctrlBetrag.SetFocus();
    return true;
}

// Called after a booking or a deletion, because from then on there is something to revert or to
// keep. OnZwischenspeichern disables both buttons again.
void CKontenBuchen::einheitBegonnen()
{
    if (CWnd* cancel = GetDlgItem(IDCANCEL))
        cancel->EnableWindow(TRUE);
    if (CWnd* zwischen = GetDlgItem(IDC_BUCHEN_ZWISCHENSPEICHERN))
        zwischen->EnableWindow(TRUE);
}

// The bookings are stored already. Clearing the undo lists only gives up the chance to take them
// back, and a later Cancel reverts just what follows.
void CKontenBuchen::OnZwischenspeichern()
{
    zeilen().ClearUndoList();
    buchungen().ClearUndoList();
    m_nBuchungenEinheit = 0;
    m_bZwischengespeichert = true;
    m_ctrlBetrag.SetFocus();
    // Nothing is left to revert until the next booking or deletion calls einheitBegonnen.
    if (CWnd* cancel = GetDlgItem(IDCANCEL))
        cancel->EnableWindow(FALSE);
    if (CWnd* zwischen = GetDlgItem(IDC_BUCHEN_ZWISCHENSPEICHERN))
        zwischen->EnableWindow(FALSE);
    if (CWnd* ok = GetDlgItem(IDOK))
        ok->SetWindowText("OK");
}

void CKontenBuchen::OnLoeschen()
{
    // Nothing deleted, so lists and buttons stay as they are.
    if (m_ListeKonto.DeleteSelected(true) <= 0)
        return;
    // The lists keep the accounts they show: after a booking the account field is empty.
    zeigeKonto(CString(m_ListeKonto.m_strKonto), m_ctrlAdresseKonto, m_ctrlNameKonto, m_ListeKonto,
               IDC_BUCHEN_SALDO_KONTO);
    // The contra list is reloaded too, since a deleted booking can show in both. The account is
    // passed as a copy, because the list is reloaded while zeigeKonto still uses the number.
    zeigeKonto(CString(m_ListeGegenkonto.m_strKonto), m_ctrlAdresseGegenkonto, m_ctrlNameGegenkonto,
               m_ListeGegenkonto, IDC_BUCHEN_SALDO_GEGENKONTO);
    m_ctrlLoeschen.EnableWindow(m_ListeKonto.GetFirstSelectedItem() >= 0);
    zeigeFelder();
    einheitBegonnen();
}

void CKontenBuchen::OnEingabeliste()
{
    CBuchungEingabelisteDlg dlg(this);
    dlg.DoModal();
}

void CKontenBuchen::OnLastschriften()
{
    leseFelder(false);
    CLastschriftenWaehlenDlg dlg(this);
    // The amount typed so far is handed to the selection dialog.
    dlg.m_Vorgabe = CMoney(m_strBetrag);
    if (dlg.DoModal() != IDOK)
        return;
    LastschriftenBuchen(dlg.m_Auftraege);
}

// Works in two passes: the first collects all orders and stops on missing data before anything is
// booked, the second books them one by one. True means at least one was booked; an empty selection
// gives false.
bool CKontenBuchen::LastschriftenBuchen(const std::vector<unsigned>& auftraege)
{
    struct Lastschrift
    {
        std::string konto;
        CMoney betrag;
        CString text;
    };
    std::vector<Lastschrift> lastschriften;
    std::string fehlend;
    for (unsigned id : auftraege)
    {
        // New records for each order, so that no values of the previous one remain.
        CZahlungsauftrag auftrag;
        auftrag.Seek(int(id));
        CBankverbindung bank;
        if (!auftrag.IDBankverbindungFremde || !bank.Seek(auftrag.IDBankverbindungFremde))
        {
            AfxMessageBox("Mindestens eine Lastschrift hat keine Bankverbindung!");
            return false;
        }
        if (bank.Fibukonto.empty())
        {
            CAdresse adresse;
            adresse.Seek(bank.IDAdr);
            // Gathered over all orders, so that one message names every address without an
            // account.
            fehlend += adresse.Suchbegriff + "\n";
        }
        lastschriften.push_back({bank.Fibukonto, auftrag.Betrag, auftrag.Verwendung1});
    }
    if (!fehlend.empty())
    {
        AfxMessageBox(CString(("Folgende Adressen haben kein Fibu-Konto:\n\n" + fehlend).c_str()));
        return false;
    }
    bool gebucht = false;
    for (Lastschrift& l : lastschriften)
    {
        // Takes over what stays the same for all lines, such as contra account, date and period,
        // before this order's values replace account, amount and text.
        leseFelder(false);
        m_strKonto = l.konto.c_str();
        m_strBetrag = l.betrag.Str(2, true);
        m_strText = l.text;
        // Buchen reads the controls again, so values set only in the members would be lost.
        zeigeFelder();
        // Stops at the first refusal. The lines booked before it stay and can be reverted with
        // Cancel.
        if (!Buchen())
            break;
        gebucht = true;
    }
    return gebucht;
}

// Correction

bool CKontenBuchen::KontextZeile(CListeKonto& liste, int row)
{
    // The row clicked is used, not the selected one, but without any selection there is no menu.
    if (liste.GetFirstSelectedItem() < 0 || row < 0)
        return false;
    const unsigned id = liste.GetRowID(row);
    // The ID is compared after Seek as well, so that m_Buchung surely holds the row clicked.
    // OnBearbeiten works on this record.
    if (!id || !liste.m_Buchung.Seek(int(id)) || liste.m_Buchung.ID != id)
        return false;
    m_pKontextListe = &liste;
    return true;
}

void CKontenBuchen::rclick(CListeKonto& liste, NMHDR* hdr, LRESULT* result)
{
    if (result)
        *result = 0;
    // A click beside the rows gives -1, which KontextZeile refuses.
    const int row = hdr ? reinterpret_cast<NMLISTVIEW*>(hdr)->iItem : -1;
    if (!KontextZeile(liste, row))
        return;
    CMenu menu;
    menu.LoadMenu(IDR_BUCHEN_MENU);
    if (CMenu* popup = menu.GetSubMenu(0))
    {
        POINT at;
        GetCursorPos(&at);
        // The menu hands back what was chosen: a dialog's window is sent no command by a menu
        // of its own.
        const UINT chosen =
            UINT(popup->TrackPopupMenu(TPM_LEFTALIGN | TPM_RIGHTBUTTON | TPM_RETURNCMD, at.x + 15, at.y, this));
        // Closing the menu without a choice returns 0, and nothing happens.
        if (chosen == ID_BUCHEN_BEARBEITEN)
            OnBearbeiten();
    }
}

void CKontenBuchen::OnRclickKonto(NMHDR* hdr, LRESULT* result)
{
    rclick(m_ListeKonto, hdr, result);
}

void CKontenBuchen::OnRclickGegenkonto(NMHDR* hdr, LRESULT* result)
{
    rclick(m_ListeGegenkonto, hdr, result);
}

// Loads the booking line behind the clicked booking into the fields. Nothing is changed in the
// data until Buchen is called.
void CKontenBuchen::OnBearbeiten()
{
    if (!m_pKontextListe || !m_pKontextListe->m_Buchung.IDParent)
        return;
    const unsigned zeileID = m_pKontextListe->m_Buchung.IDParent;
    CBuchungszeile zeile;
    if (!zeile.Seek(int(zeileID)) || zeile.ID != zeileID)
        return;
    // From here on the next successful booking is passed on as a correction of this line; a
    // refused one keeps the ID.
    m_nKorrektur = zeileID;
    m_strBetrag = zeile.Betrag.Str();
    m_strKonto = zeile.Konto;
    m_strBelegnr = zeile.Belegnr;
    m_strAuszug = zeile.Auszug;
    m_strBelegdatum = CString(zeile.Datum.StandardText());
    m_strGegenkonto = zeile.Gegenkonto;
    m_nPeriode = zeile.Periode;
    m_strText = zeile.Text;
    zeigeFelder();
    // Set separately, because zeigeFelder does not touch the side.
    setzeSeite(zeile.SollHaben ? 1 : 0);

    m_ctrlKonto.SetKonto(zeile.Konto);
    kontoAnzeigen();
    // Written once more because kontoAnzeigen puts the last account into an empty field; the
    // line's own value must win, also as the remembered one.
    m_ctrlKonto.SetText(zeile.Konto);
    m_strLetztesKonto = zeile.Konto;
    m_ctrlGegenkonto.SetKonto(zeile.Gegenkonto);
    gegenkontoAnzeigen();
    m_ctrlGegenkonto.SetText(zeile.Gegenkonto);
    m_ctrlBetrag.SetFocus();
}

void CKontenBuchen::OnItemchangedKonto(NMHDR*, LRESULT* result)
{
    if (result)
        *result = 0;
    // Deleting works on the account list alone, so only its selection decides about the button.
    m_ctrlLoeschen.EnableWindow(m_ListeKonto.GetFirstSelectedItem() >= 0);
}

void CKontenBuchen::OnItemchangedGegenkonto(NMHDR* hdr, LRESULT* result)
{
    if (result)
        *result = 0;
    // The list reports -1 when a change concerns all rows at once; there is then no single record
    // to load.
    const int row = hdr ? reinterpret_cast<NMLISTVIEW*>(hdr)->iItem : -1;
    if (row >= 0)
        if (unsigned id = m_ListeGegenkonto.GetRowID(row))
            m_ListeGegenkonto.m_Buchung.Seek(int(id));
}
