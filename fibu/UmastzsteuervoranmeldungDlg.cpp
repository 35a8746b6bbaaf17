/*
 * Lets the user choose a span of periods and six tax accounts for the VAT advance return, then
 * writes the HTML page or prints the PDF table. The constructor fills m_Werte from the profile,
 * and DoDataExchange moves it to and from the controls. The handlers call SaveSettings before any
 * output: it reads the controls, checks the accounts and stores all eight values. OK goes on to
 * WriteHtml, the list button and the quarter links to UStTabelleDrucken.
 */
#include "fibu/UmastzsteuervoranmeldungDlg.h"

#include "fibu/BerichteRes.h"
#include "fibu/FibuUmbuchenKtoDlg.h"
#include "platform/afxbase/MessageBox.h"
#include "platform/winbase/TempDir.h"
#include "platform/win/WinApp.h"

namespace
{
const char* const kProfil = "Finanzbuchhaltung\\Umsatzsteuervoranmeldung";

// Ties an account's edit control, profile entry, default and UStKonten member together, so that
// loading, exchange, check and storing all run over one table.
struct KontoFeld
{
    int id;
    const char* eintrag;
    const char* vorgabe;
    CString UStKonten::*wert;
};
// The position here is also the index into m_ctrlKonten, so both must keep the same length. The
// two spaces before the 7 belong to the entry's name: changing them would lose the stored account
// and bring back the default.
const KontoFeld kKonten[6] = {
    {IDC_USTVA_UST19, "Umsatzsteuerkonto 19 Prozent", "1775", &UStKonten::ust19},
    {IDC_USTVA_UST16, "Umsatzsteuerkonto 16 Prozent", "1777", &UStKonten::ust16},
    {IDC_USTVA_UST7, "Umsatzsteuerkonto  7 Prozent", "1771", &UStKonten::ust7},
    {IDC_USTVA_VST19, "Vorsteuerkonto 19 Prozent", "1579", &UStKonten::vst19},
    {IDC_USTVA_VST16, "Vorsteuerkonto 16 Prozent", "1577", &UStKonten::vst16},
    {IDC_USTVA_VST7, "Vorsteuerkonto  7 Prozent", "1571", &UStKonten::vst7},
};
} // namespace

BEGIN_MESSAGE_MAP(CUmastzsteuervoranmeldungDlg, CDialog)
ON_BN_CLICKED(IDC_USTVA_LISTE_DRUCKEN, OnListeDrucken)
ON_STN_CLICKED(IDC_USTVA_QUARTAL1, OnQuartal1)
ON_STN_CLICKED(IDC_USTVA_QUARTAL2, OnQuartal2)
ON_STN_CLICKED(IDC_USTVA_QUARTAL3, OnQuartal3)
ON_STN_CLICKED(IDC_USTVA_QUARTAL4, OnQuartal4)
ON_STN_CLICKED(IDC_USTVA_ALLE_QUARTALE, OnAlleQuartale)
END_MESSAGE_MAP()

CUmastzsteuervoranmeldungDlg::CUmastzsteuervoranmeldungDlg(CWnd* parent)
    : CDialog(IDD_UMSATZSTEUERVORANMELDUNG, parent)
{
    CWinApp* app = AfxGetApp();
    m_Werte.von = int(app->GetProfileInt(kProfil, "Periode von", 1));
    m_Werte.bis = int(app->GetProfileInt(kProfil, "Periode bis", 1));
    for (const KontoFeld& f : kKonten)
        m_Werte.*f.wert = app->GetProfileString(kProfil, f.eintrag, f.vorgabe);
}

CUmastzsteuervoranmeldungDlg::~CUmastzsteuervoranmeldungDlg() = default;

void CUmastzsteuervoranmeldungDlg::DoDataExchange(CDataExchange* dx)
{
    CDialog::DoDataExchange(dx);
    DDX_Control(dx, IDC_USTVA_VON, m_ctrlVon);
    DDX_Control(dx, IDC_USTVA_BIS, m_ctrlBis);
    DDX_Control(dx, IDC_USTVA_VON_SPIN, m_ctrlVonSpin);
    DDX_Control(dx, IDC_USTVA_BIS_SPIN, m_ctrlBisSpin);
    // The four quarters come first because OnInitDialog sets the font of the first four links
    // only.
    const int links[5] = {IDC_USTVA_QUARTAL1, IDC_USTVA_QUARTAL2, IDC_USTVA_QUARTAL3, IDC_USTVA_QUARTAL4,
                          IDC_USTVA_ALLE_QUARTALE};
    for (size_t i = 0; i < m_ctrlLinks.size(); ++i)
        DDX_Control(dx, links[i], m_ctrlLinks[i]);
    for (size_t i = 0; i < m_ctrlKonten.size(); ++i)
    {
        DDX_Control(dx, kKonten[i].id, m_ctrlKonten[i]);
        DDX_Text(dx, kKonten[i].id, m_Werte.*kKonten[i].wert);
    }
    DDX_Text(dx, IDC_USTVA_VON, m_Werte.von);
    DDX_Text(dx, IDC_USTVA_BIS, m_Werte.bis);
}

BOOL CUmastzsteuervoranmeldungDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    m_ctrlVonSpin.SetRange(1, 12);
    m_ctrlBisSpin.SetRange(1, 12);
    for (size_t i = 0; i < 4; ++i)
        m_ctrlLinks[i].SetFont("Arial", 10, 400);
    return TRUE;
}

bool CUmastzsteuervoranmeldungDlg::SaveSettings()
{
    if (!UpdateData(TRUE))
        return false;
    // Account numbers go into the report's statements: only digits, as every typed account.
    for (const KontoFeld& f : kKonten)
        if (!UmbuchenKontoGueltig(m_Werte.*f.wert))
        {
            AfxMessageBox("Bitte geben Sie Kontonummern mit 4 bis 6 Ziffern ein.", MB_ICONEXCLAMATION);
            // The focus goes to the first refused account in table order, and nothing has been
            // stored yet.
            GotoDlgCtrl(GetDlgItem(f.id));
            return false;
        }
    CWinApp* app = AfxGetApp();
    app->WriteProfileInt(kProfil, "Periode von", m_Werte.von);
    app->WriteProfileInt(kProfil, "Periode bis", m_Werte.bis);
    for (const KontoFeld& f : kKonten)
        app->WriteProfileString(kProfil, f.eintrag, m_Werte.*f.wert);
    return true;
}

void CUmastzsteuervoranmeldungDlg::OnOK()
{
    // Enter in a field arrives here too; unless the OK button itself has the focus it only moves
    // on to the next control.
    CWnd* ok = GetDlgItem(IDOK);
    if (!ok || CWnd::GetFocus() != ok)
    {
        NextDlgCtrl();
        return;
    }
    if (!SaveSettings())
        return;
    WriteHtml();
    CDialog::OnOK();
}

void CUmastzsteuervoranmeldungDlg::WriteHtml()
{
    // Without a private folder the bare name is used, which puts the page into the current
    // directory.
    const std::string dir = PrivateTempDir();
    const std::string name = "Umsatzsteuervoranmeldung.htm";
    WriteUmsatzsteuervoranmeldung(m_Werte, CString((dir.empty() ? name : dir + "/" + name).c_str()));
}

void CUmastzsteuervoranmeldungDlg::OnListeDrucken()
{
    if (SaveSettings())
        UStTabelleDrucken(m_Werte, "UstTabelle");
}

void CUmastzsteuervoranmeldungDlg::quartal(int q, const char* name)
{
    // Quarter 3 gives periods 7 (3 * 3 - 2) to 9 (3 * 3).
    m_Werte.von = q * 3 - 2;
    m_Werte.bis = q * 3;
    // The new periods must reach the controls first, since SaveSettings reads them back and would
    // otherwise restore the old span.
    UpdateData(FALSE);
    if (SaveSettings())
        UStTabelleDrucken(m_Werte, name);
}

void CUmastzsteuervoranmeldungDlg::OnQuartal1()
{
    quartal(1);
}

void CUmastzsteuervoranmeldungDlg::OnQuartal2()
{
    quartal(2);
}

void CUmastzsteuervoranmeldungDlg::OnQuartal3()
{
    quartal(3);
}

void CUmastzsteuervoranmeldungDlg::OnQuartal4()
{
    quartal(4);
}

void CUmastzsteuervoranmeldungDlg::OnAlleQuartale()
{
    // Each quarter under a name of its own, as if the ones before were still open in the
    // viewer: no quarter replaces the one before.
    const char* const namen[4] = {"UstTabelle", "UstTabelle_0", "UstTabelle_1", "UstTabelle_2"};
    // Each pass goes through SaveSettings, so after a full run the fields and the profile hold the
    // last quarter, 10 to 12.
    for (int q = 1; q <= 4; ++q)
        quartal(q, namen[q - 1]);
}
