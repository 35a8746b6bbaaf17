/*
 * Asks for the address, login and database of another server and imports the tenancies found
 * there. Opening the dialog fills the fields from the profile; the import button first stores them
 * again, then checks the database name, connects and imports, and closes the dialog only if that
 * went through. The password is kept encrypted in the profile, and a clear-text copy in a private
 * file is moved there when one is found. The dialog is reached through an opener registered for
 * the menu command.
 */
#include "app/ImportFromKvDlg.h"

#include "core/DataServer.h"
#include "core/Datenbank.h"
#include "core/Escape.h"
#include "platform/afx/Frame.h"
#include "platform/afxbase/MessageBox.h"
#include "platform/afx/WaitCursor.h"
#include "family/kvdata/windows/KvAppServer.h"
#include "family/kvdata/windows/Secret.h"
#include "platform/win/WinApp.h"
#include "shell/MainFrame.h"
#include "shell/MainFrameRes.h"
#include "app/ImportFromKvRes.h"
#include "app/KvMietenImport.h"

namespace
{
const char* const kSection = "KV-Import";
} // namespace

BEGIN_MESSAGE_MAP(CImportFromKvDlg, CBkDialog)
ON_BN_CLICKED(IDC_IMPORTKV_IMPORTIEREN, OnImportieren)
END_MESSAGE_MAP()

CImportFromKvDlg::CImportFromKvDlg(CWnd* parent) : CBkDialog(IDD_IMPORT_FROM_KV, parent)
{
    // With a parent the window is created at once, modeless; without one, as the menu command does
    // it, DoModal creates it.
    if (parent)
        Create(IDD_IMPORT_FROM_KV, parent);
}

CImportFromKvDlg::~CImportFromKvDlg() = default;

// Returns a reference to a single static value, so a caller can set another port for all later
// imports of this process. 3306 is the MySQL default, and the dialog has no field for it.
unsigned& CImportFromKvDlg::ServerPort()
{
    static unsigned port = 3306;
    return port;
}

std::string CImportFromKvDlg::PlainPasswordFile()
{
    CWinApp* app = AfxGetApp();
    // Without an app object there is no location for the file, and the path is empty.
    return app ? PrivateSecretFile(*app, std::string(kSection) + ".kennwort") : std::string();
}

void CImportFromKvDlg::DoDataExchange(CDataExchange* dx)
{
    CBkDialog::DoDataExchange(dx);
    DDX_Control(dx, IDCANCEL, m_linkAbbrechen);
    DDX_Control(dx, IDC_IMPORTKV_IMPORTIEREN, m_linkImportieren);
    DDX_Control(dx, IDC_IMPORTKV_DATENBANK_LABEL, m_wndDatenbank);
    DDX_Control(dx, IDC_IMPORTKV_KENNWORT_LABEL, m_wndKennwort);
    DDX_Control(dx, IDC_IMPORTKV_BENUTZER_LABEL, m_wndBenutzername);
    DDX_Control(dx, IDC_IMPORTKV_COMPUTER_LABEL, m_wndComputername);
    DDX_Control(dx, IDC_IMPORTKV_TITEL, m_editTitel);
    DDX_Control(dx, IDC_IMPORTKV_HOST, m_editHost);
    DDX_Control(dx, IDC_IMPORTKV_USER, m_editUser);
    DDX_Control(dx, IDC_IMPORTKV_PASSWORD, m_editPassword);
    DDX_Control(dx, IDC_IMPORTKV_DATABASE, m_editDatabase);
}

BOOL CImportFromKvDlg::OnInitDialog()
{
    SetBackgroundColor(RGB(192, 201, 208));
    m_nFontSize = 12;
    SetFont("Arial", m_nFontSize, 400);
    SetEditBordercolor(RGB(120, 120, 120));
    EnableEasyMove(1);
    CBkDialog::OnInitDialog();

    ShowAsHeading(m_editTitel, "Arial bold", m_nFontSize + 8, 700, RGB(255, 255, 255));
    m_editTitel.SetText("Daten aus anderem korvane importieren");
    for (CXEdit* edit : {&m_editHost, &m_editUser, &m_editPassword, &m_editDatabase})
        edit->SetFont("Courier", m_nFontSize, 400);

    if (CWinApp* app = AfxGetApp())
    {
        m_editHost.SetText(app->GetProfileString(kSection, "Host", "").str());
        m_editUser.SetText(app->GetProfileString(kSection, "User", "").str());
        m_editDatabase.SetText(app->GetProfileString(kSection, "Database", "").str());
        m_editPassword.SetText(storedPassword(*app));
    }
    return TRUE;
}

// A password in the clear-text file takes precedence over the profile. It is returned even if
// sealing it fails; the file then stays and the next opening tries again.
std::string CImportFromKvDlg::storedPassword(CWinApp& app)
{
    const std::string plain = ReadPrivateSecret(PlainPasswordFile());
    bool ok = true;
    if (!plain.empty())
    {
        // The clear text goes only once it is stored sealed.
        const std::string sealed = Encrypt(plain, &ok);
        if (ok && app.WriteProfileString(kSection, "Password", sealed.c_str()))
            WritePrivateSecret(PlainPasswordFile(), "");
        return plain;
    }
    // Reached only when the clear-text file has nothing. If the stored value can't be decrypted,
    // the user is told and the dialog still opens, so the password can be typed again.
    const std::string password = Decrypt(app.GetProfileString(kSection, "Password", "").str(), &ok);
    if (!ok)
        AfxMessageBox(
            "Das gespeicherte Kennwort kann nicht mehr gelesen werden. Bitte geben Sie das Kennwort "
            "erneut ein.",
            MB_OK | MB_ICONWARNING);
    return password;
}

// Stores what is in the fields, whether or not the import succeeds later. The clear-text file is
// emptied only after the sealed password has reached the profile, so a failure doesn't destroy the
// only copy.
void CImportFromKvDlg::saveSettings()
{
    CWinApp* app = AfxGetApp();
    if (!app)
        return;
    app->WriteProfileString(kSection, "Host", m_editHost.Str().c_str());
    app->WriteProfileString(kSection, "User", m_editUser.Str().c_str());
    app->WriteProfileString(kSection, "Database", m_editDatabase.Str().c_str());
    bool ok = true;
    const std::string sealed = Encrypt(m_editPassword.Str(), &ok);
    // Without a key the password is not stored at all rather than in the clear.
    if (!ok || !app->WriteProfileString(kSection, "Password", sealed.c_str()))
        AfxMessageBox("Das Kennwort konnte nicht gespeichert werden; es wird beim nächsten Mal wieder erfragt.",
                      MB_OK | MB_ICONEXCLAMATION);
    else
        WritePrivateSecret(PlainPasswordFile(), "");
}

// Returns false after telling the user why, which keeps the dialog open; true lets the caller
// close it.
bool CImportFromKvDlg::importiere()
{
    const std::string database = m_editDatabase.Str();
    // The name reaches SQL; a refused one is told before anything connects.
    if (!IsValidSqlName(database))
    {
        AfxMessageBox(InvalidSqlNameMessage(database).c_str(), MB_OK | MB_ICONEXCLAMATION);
        return false;
    }
    CWaitCursor wait;
    KvFremdserver fremdserver;
    fremdserver.host = m_editHost.Str();
    fremdserver.user = m_editUser.Str();
    fremdserver.password = m_editPassword.Str();
    fremdserver.port = ServerPort();
    fremdserver.database = database;
    // The dialog has no field for a CA certificate, so the one from the main server's profile is
    // used for the foreign server as well.
    if (CWinApp* app = AfxGetApp())
        fremdserver.sslCa = LoadServerProfile(*app, KvServerKind::Main).sslCa.str();
    KvMietenImportErgebnis ergebnis;
    const KvMietenImportStatus status =
        ImportiereMietenVomServer(fremdserver, ergebnis, [](int nummer, int total) {
            AfxSetMessageText(Format("Importiere Miete %d/%d", nummer, total));
        });
    if (status == KvMietenImportStatus::KeineVerbindung)
    {
        AfxMessageBox("Konnte nicht an Datenbankserver konnektieren!", MB_OK | MB_ICONERROR);
        return false;
    }
    if (status == KvMietenImportStatus::DatenbankNichtGeoeffnet)
    {
        AfxMessageBox("Konnte Datenbank nicht öffnen!", MB_OK | MB_ICONERROR);
        return false;
    }
    // Apart from the two connection failures each result counts as done: with 37 of 40 imported
    // the status line shows "37/40" and the dialog closes.
    AfxSetMessageText(Format("%d/%d Mieten wurden importiert", ergebnis.importiert, ergebnis.total));
    return true;
}

void CImportFromKvDlg::OnImportieren()
{
    // Saved before the attempt, so the entries are there next time even if the connection fails.
    saveSettings();
    // Wrong entries keep the dialog open with what was typed, so they can be corrected.
    if (importiere())
        EndDialog(IDOK);
}

// "Abbrechen" is a label, which never holds the focus the base asks for.
void CImportFromKvDlg::OnCancel()
{
    EndDialog(IDCANCEL);
}

void InstallImportFromKvOpener()
{
    SetCommandOpener(ID_DATEN_IMPORTIEREN, [] {
        CImportFromKvDlg dlg(nullptr);
        dlg.DoModal();
    });
}

void RemoveImportFromKvOpener()
{
    SetCommandOpener(ID_DATEN_IMPORTIEREN, {});
}
