/*
 * Runs the bank statement window: it lists the statement lines of one account within a date range
 * and starts importing, matching, sorting and rebooking them. The selected line lives in
 * m_Bankkonto, which the list is set up with and the posting panel reads through its pointer to
 * this dialog. Account and dates are kept in m_Global, and the import, matching and sorting take
 * the account from there, so a newly chosen account is stored before it is used. After an action
 * has changed records, the lists concerned are read again.
 */
#include "fibu/FibuBankkontoDlg.h"

#include "core/Table.h"
#include "fibu/BankImport.h"
#include "fibu/BankRes.h"
#include "fibu/FibuBankBuchenDlg.h"
#include "fibu/FibuUmbuchenDlg.h"
#include "fibu/FibuUmbuchenKtoDlg.h"
#include "fibu/ListeBankBuchungen.h"
#include "fibu/SammellastschriftWaehlenDlg.h"
#include "fibu/records/BankBuchen.h"
#include "platform/afx/FileDialog.h"
#include "platform/afxbase/MessageBox.h"
#include "platform/afx/WaitCursor.h"
#include "family/kvimmoass/records/Bankverbindung.h"
#include "family/kvimmoass/records/Konto.h"
#include "shell/TableBrowserDlg.h"

#include <wx/gdicmn.h>

#include <algorithm>
#include <filesystem>
#include <system_error>
#include <vector>

namespace
{
const char* const kKonto = "FIBU Bankdaten Fibukonto";
const char* const kVon = "FIBU Bankdaten von Datum";
const char* const kBis = "FIBU Bankdaten bis Datum";
} // namespace

BEGIN_MESSAGE_MAP(CFibuBankkontoDlg, CBkDialog)
// The window layer reports a choice in the list as a selection change.
ON_CBN_SELCHANGE(IDC_BANKKONTO_KONTO, OnSelendokKonto)
ON_EN_KILLFOCUS(IDC_BANKKONTO_VON, OnKillfocusVon)
ON_EN_KILLFOCUS(IDC_BANKKONTO_BIS, OnKillfocusBis)
ON_NOTIFY(LVN_ITEMCHANGED, IDC_BANKKONTO_LISTE, OnItemchangedListe)
ON_BN_CLICKED(IDC_BANKKONTO_CLOSE, OnSchliessen)
ON_STN_CLICKED(IDC_BANKKONTO_IMPORTIEREN, OnImportieren)
ON_STN_CLICKED(IDC_BANKKONTO_NZ, OnZuordnen)
ON_STN_CLICKED(IDC_BANKKONTO_NS, OnNeuSortieren)
ON_STN_CLICKED(IDC_BANKKONTO_UB, OnUmbuchen)
ON_WM_SIZE()
END_MESSAGE_MAP()

CFibuBankkontoDlg::CFibuBankkontoDlg(CWnd* parent) : CBkDialog(IDD_FIBU_BANKKONTO, parent)
{
    // The window is created here, so OnInitDialog sets up lists and panel long before Show makes
    // them visible.
    Create(IDD_FIBU_BANKKONTO, parent);
}

CFibuBankkontoDlg::~CFibuBankkontoDlg()
{
    // The panel works on this dialog's m_Liste and m_Bankkonto through its back pointer, so its
    // window is destroyed here, while those members still exist.
    if (m_pBuchenDlg && m_pBuchenDlg->GetSafeHwnd())
        m_pBuchenDlg->DestroyWindow();
}

void CFibuBankkontoDlg::DoDataExchange(CDataExchange* dx)
{
    CBkDialog::DoDataExchange(dx);
    DDX_Control(dx, IDC_BANKKONTO_UB, m_ctrlUB);
    DDX_Control(dx, IDC_BANKKONTO_NS, m_ctrlNS);
    DDX_Control(dx, IDC_BANKKONTO_NZ, m_ctrlNZ);
    DDX_Control(dx, IDC_BANKKONTO_IMPORTIEREN, m_ctrlImportieren);
    DDX_Control(dx, IDC_BANKKONTO_VON, m_ctrlVon);
    DDX_Control(dx, IDC_BANKKONTO_BIS, m_ctrlBis);
    DDX_Control(dx, IDC_BANKKONTO_VERWENDUNG, m_ctrlVerwendung);
    DDX_Control(dx, IDC_BANKKONTO_KONTO, m_ctrlKonto);
    DDX_Control(dx, IDC_BANKKONTO_LISTE, m_Liste);
}

BOOL CFibuBankkontoDlg::OnInitDialog()
{
    SetBackgroundColor(0xD0C9C0);
    m_crText = 0x5A5A5A;
    SetFont("Arial", 10, 400);
    SetEditFont("Arial", 10, 400);
    SetEditBordercolor(0x787878);
    EnableEasyMove(1);
    CBkDialog::OnInitDialog();

    // Must come before setKonto below, which passes the stored account on to the panel only if
    // there is one.
    m_pBuchenDlg = std::make_unique<CFibuBankBuchenDlg>(this);

    m_ctrlImportieren.SetText("Importieren");
    m_ctrlUB.SetText("UB");
    m_ctrlNS.SetText("NS");
    m_ctrlNZ.SetText("NZ");
    for (CXLink* link : {&m_ctrlImportieren, &m_ctrlNS, &m_ctrlNZ})
        link->EnableWindow(TRUE);
    // "UB" follows the selection.
    m_ctrlUB.EnableWindow(FALSE);

    m_ctrlVon.SetType(CVal::T_DATUM);
    m_ctrlBis.SetType(CVal::T_DATUM);
    // The stored dates go into the fields first, because the list's range is read back from the
    // fields further down.
    m_ctrlVon.SetText(m_Global.GetText(kVon));
    m_ctrlBis.SetText(m_Global.GetText(kBis));

    m_Liste.Init(m_Bankkonto);
    m_Liste.ListFont.Set("Arial", 8, 400);
    m_Liste.SetVon(CDatum(CString(m_ctrlVon.GetWindowText())));
    m_Liste.SetBis(CDatum(CString(m_ctrlBis.GetWindowText())));

    fillKonten();
    setKonto(m_Global.GetText(kKonto));

    CRect client;
    GetClientRect(&client);
    // The starting size from which OnSize works out its differences; until the flag is set, OnSize
    // moves no controls.
    m_sizeLast = CSize(client.Width(), client.Height());
    m_bSizeKnown = true;
    return TRUE;
}

void CFibuBankkontoDlg::fillKonten()
{
    m_ctrlKonto.ResetContent();
    for (const std::string& konto : BankFibukonten())
        m_ctrlKonto.AddString(konto.c_str());
    const std::string konto = m_Global.GetText(kKonto);
    if (!konto.empty())
        m_ctrlKonto.SelectString(0, konto.c_str());
}

void CFibuBankkontoDlg::setKonto(const std::string& konto)
{
    // The statement lines and the panel's postings are switched together, so that both show the
    // same account.
    m_Liste.SetFibukonto(konto);
    if (m_pBuchenDlg)
        m_pBuchenDlg->SetKonto(konto);
}

void CFibuBankkontoDlg::Show()
{
    ShowWindow(SW_SHOW);
    if (!m_pBuchenDlg)
        return;
    // The panel is placed on the first showing only; after that it comes back where the user left
    // it.
    if (!m_bPanelPlaced)
    {
        platzierePanel();
        m_bPanelPlaced = true;
        // A window manager frames the dialog only after it has come up: until its frame is
        // known, the dialog's window is no taller than its client area, and the panel put
        // right under it would cover the dialog's bottom once the frame is there.
        m_bRahmenAbwarten = (GetStyle() & WS_CAPTION) && !gerahmt();
    }
    m_pBuchenDlg->ShowWindow(SW_SHOW);
}

bool CFibuBankkontoDlg::gerahmt() const
{
    // Without a frame, window and client area have the same height; a caption or border makes the
    // window taller.
    CRect fenster, client;
    GetWindowRect(&fenster);
    GetClientRect(&client);
    return fenster.Height() != client.Height();
}

void CFibuBankkontoDlg::platzierePanel()
{
    // The posting panel starts right under the statement list's window, not over it; both
    // are lifted as far as the panel would run past the bottom of the screen.
    CRect bank, panel;
    GetWindowRect(&bank);
    m_pBuchenDlg->GetWindowRect(&panel);
    const wxRect screen = wxGetClientDisplayRect();
    // The lift is limited by the room above. On a screen from 0 to 1040, a dialog from 300 to 800
    // with a panel 400 high runs over by 160 and moves up to 140. Starting at 100 with its bottom
    // still at 800, it would move by only 100, so its top stays on the screen.
    const int over = std::min(bank.bottom + panel.Height() - screen.GetBottom(), bank.top - screen.GetTop());
    if (over > 0)
    {
        bank.OffsetRect(0, -over);
        SetWindowPos(nullptr, bank.left, bank.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    }
    m_pBuchenDlg->SetWindowPos(nullptr, bank.left, bank.bottom, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
}

// The loop relies on SelectNextRow putting the new row into m_Bankkonto, whose amount it then
// tests. It stops at the first line with an amount or when there is no further row.
void CFibuBankkontoDlg::SelectNextBankzeile()
{
    // The split lines of collective orders carry no amount of their own and are passed over.
    while (m_Liste.SelectNextRow() && m_Bankkonto.Betrag.value == 0)
    {
    }
}

void CFibuBankkontoDlg::OnSelendokKonto()
{
    // Without a chosen entry the text standing in the box counts as the account. OnUmbuchen also
    // calls this handler to read both lists again.
    const int sel = m_ctrlKonto.GetCurSel();
    CString text;
    if (sel >= 0)
        m_ctrlKonto.GetLBText(sel, text);
    else
        text = m_ctrlKonto.GetWindowText();
    m_Global.Set(kKonto, text.str());
    setKonto(text.str());
}

void CFibuBankkontoDlg::OnKillfocusVon()
{
    const CString text = m_ctrlVon.GetWindowText();
    // The text is stored as entered, since OnInitDialog puts it back into the field; only the list
    // gets it as a date.
    m_Global.Set(kVon, text.str());
    m_Liste.SetVon(CDatum(text));
}

void CFibuBankkontoDlg::OnKillfocusBis()
{
    const CString text = m_ctrlBis.GetWindowText();
    m_Global.Set(kBis, text.str());
    m_Liste.SetBis(CDatum(text));
}

void CFibuBankkontoDlg::OnItemchangedListe(NMHDR*, LRESULT* result)
{
    // An ID of 0 means that no line is loaded, and the field for the purpose text is emptied.
    m_ctrlVerwendung.SetText(m_Bankkonto.ID ? m_Bankkonto.Verwendung : std::string());
    m_ctrlUB.EnableWindow(m_Liste.GetSafeHwnd() && m_Liste.GetSelectedCount() > 0);
    *result = 0;
}

void CFibuBankkontoDlg::OnSchliessen()
{
    // Both windows are only hidden, so the lists, the selection and the positions are still there
    // at the next Show.
    ShowWindow(SW_HIDE);
    if (m_pBuchenDlg)
        m_pBuchenDlg->ShowWindow(SW_HIDE);
}

void CFibuBankkontoDlg::OnSize(UINT, int cx, int cy)
{
    // The window manager's frame has come: the panel goes under it once more.
    if (m_bRahmenAbwarten && m_pBuchenDlg && gerahmt())
    {
        // Cleared before the panel is placed, so that a size message arriving during the move does
        // not place it again.
        m_bRahmenAbwarten = false;
        platzierePanel();
    }
    if (!m_bSizeKnown)
        return;
    const int dx = cx - m_sizeLast.cx, dy = cy - m_sizeLast.cy;
    // The new size is remembered at once, so each message is measured against the one before it
    // and no difference is applied twice.
    m_sizeLast = CSize(cx, cy);
    if (dx == 0 && dy == 0)
        return;
    // From 800 x 600 to 900 x 650 the list grows by 100 and 50, the purpose text gets 100 wider
    // and moves down 50, and the links and the close button move 100 to the right.
    StrechCtrl(IDC_BANKKONTO_LISTE, dx, dy);
    StrechCtrl(IDC_BANKKONTO_VERWENDUNG, dx, 0);
    MoveCtrl(IDC_BANKKONTO_VERWENDUNG, 0, dy);
    for (int id : {IDC_BANKKONTO_IMPORTIEREN, IDC_BANKKONTO_UB, IDC_BANKKONTO_NS, IDC_BANKKONTO_NZ,
                   IDC_BANKKONTO_CLOSE})
        MoveCtrl(id, dx, 0);
}

long CFibuBankkontoDlg::von()
{
    // Read from the field at the time of the call, so the date shown counts, whatever the list was
    // last given.
    return CDatum(m_ctrlVon.GetWindowText()).Long();
}

long CFibuBankkontoDlg::bis()
{
    return CDatum(m_ctrlBis.GetWindowText()).Long();
}

std::string CFibuBankkontoDlg::ImportStarMoney(CTable& table)
{
    // The leading :: is needed to reach the free function, which the member of the same name hides
    // here.
    return ::ImportStarMoney(table, m_Global.GetText(kKonto));
}

std::string CFibuBankkontoDlg::ImportSammelauftraege(CTable& table)
{
    return ::ImportSammelauftraege(
        table, m_Global.GetText(kKonto),
        [this](CBankkonto& zeile, const std::string& sql, const std::string& text) {
            // The dialog works on the caller's record through the pointer. Only OK together with a
            // line actually set in it counts as a choice; a cancel or an ID of 0 reports false.
            CSammellastschriftWaehlenDlg dlg(&zeile, sql, text, this);
            return dlg.DoModal() == IDOK && zeile.ID != 0;
        });
}

void CFibuBankkontoDlg::OnImportieren()
{
    CWaitCursor wait;
    // The file dialog may change the working directory; it is put back on every way out.
    std::error_code error;
    const std::filesystem::path verzeichnis = std::filesystem::current_path(error);
    // Without a known directory there would be nothing to go back to, so the import ends before
    // the file dialog opens.
    if (error)
        return;
    struct Zurueck
    {
        // Only a reference: verzeichnis is declared before zurueck and so outlives it, which this
        // order must keep.
        const std::filesystem::path& pfad;
        ~Zurueck()
        {
            // The overload with an error code is used because an exception must not leave a
            // destructor.
            std::error_code ignored;
            std::filesystem::current_path(pfad, ignored);
        }
    } zurueck{verzeichnis};

    CFileDialog datei(TRUE, nullptr, nullptr, OFN_HIDEREADONLY, "csv Datei (*.xls;*.csv)|*.xls;*.csv||",
                      this);
    datei.m_strTitle = "Bankdaten aus csv-Datei importieren";
    if (datei.DoModal() != IDOK)
        return;
    const std::string pfad = datei.GetPathName().str();
    CTableBrowserDlg browser(this);
    bool starMoney = false;
    std::string fehler;
    // The most specific reason is shown: the reader's own message, then the table's CSV error, and
    // only if both are empty the general sentence with the file name.
    if (!LeseBankdatei(pfad, browser.m_Table, starMoney, &fehler))
    {
        if (fehler.empty())
            fehler = browser.m_Table.CsvError();
        if (fehler.empty())
            fehler = Format("Die Datei %s konnte nicht gelesen werden.", pfad.c_str());
        AfxMessageBox(fehler.c_str(), MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    // Any other file would be taken for a protocol without orders and "booked" as nothing.
    if (!starMoney && !IstSammelprotokoll(browser.m_Table))
    {
        AfxMessageBox(KeinBankformat(pfad).c_str(), MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    // The user sees the table before anything is imported; leaving it without OK ends here.
    if (browser.DoModal() != IDOK)
        return;
    const std::string message =
        starMoney ? ImportStarMoney(browser.m_Table) : ImportSammelauftraege(browser.m_Table);
    // Reloaded before the message appears, so the list behind it already shows the imported lines.
    m_Liste.Reload();
    if (!message.empty())
        AfxMessageBox(message.c_str(), MB_OK);
}

void CFibuBankkontoDlg::OnZuordnen()
{
    const int verknuepft = ZuordnenBankzeilen(m_Global.GetText(kKonto), von(), bis());
    // A negative result ends without the closing message. Zero is still reported as a count, but
    // the lists need no reloading then.
    if (verknuepft < 0)
        return;
    if (verknuepft > 0)
    {
        if (m_pBuchenDlg)
            m_pBuchenDlg->m_ListeBuchungen.LoadData();
        m_Liste.Reload();
    }
    AfxMessageBox(Format("%d Buchungen der Fibu wurden zugeordnet.", verknuepft).c_str(), MB_OK);
}

void CFibuBankkontoDlg::OnNeuSortieren()
{
    // The postings are read again only when the sorting reports success; the statement list is
    // left as it is.
    if (NeuSortierenBankzeilen(m_Global.GetText(kKonto), von(), bis()) && m_pBuchenDlg)
        m_pBuchenDlg->m_ListeBuchungen.LoadData();
}

void CFibuBankkontoDlg::OnUmbuchen()
{
    CFibuUmbuchenDlg dlg;
    if (dlg.DoModal() != IDOK)
        return;
    // The account goes into statements: digits only.
    if (!UmbuchenKontoGueltig(CString(dlg.m_strKonto.c_str())))
    {
        AfxMessageBox("Bitte geben Sie eine Kontonummer mit 4 bis 6 Ziffern ein.",
                      MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    CKonto konto;
    // An account that is well formed but not found ends the action before any line is touched.
    if (!konto.GetByKonto(CString(dlg.m_strKonto.c_str())))
        return;
    const std::string ziel = konto.GetKontoMitSteuerschluessel().str();
    std::vector<unsigned> zeilen;
    // GetFirstSelectedItem comes before the walk through the selected IDs, which ends at ID 0. The
    // IDs are gathered in full before the rebooking, so the walk does not depend on what that
    // changes.
    if (m_Liste.GetFirstSelectedItem() >= 0)
        while (const unsigned id = m_Liste.GetNextSelectedID())
            zeilen.push_back(id);
    UmbuchenBankzeilen(zeilen, ziel);
    OnSelendokKonto();
}
