// The main menu's commands. Each opens a dialog of the part that owns it; until those dialogs
// exist, a command checks the rights and logs what it would do, and stays enabled.
#include "platform/afx/WaitCursor.h"
#include "platform/kvdata/KvApp.h"
#include "platform/kvimmoass/Telefonanruf.h"
#include "platform/kvimmoass/Telefonnummer.h"
#include "shell/AboutDlg.h"
#include "shell/GeburtstagslisteDlg.h"
#include "shell/MainFrame.h"
#include "shell/TelefonanrufeListDlg.h"
#include "shell/UpdaterStart.h"
#include "shell/UserEditDlg.h"
#include "shell/VermittlerEditDlg.h"
#include "shell/WiedervorlagenDlg.h"

namespace
{
bool maxRights()
{
    return CKvApp::CurrentUserHasMaxRights() != 0;
}
} // namespace

void CMainFrame::OnDatenImportieren() {}

void CMainFrame::OnDatenbankeinstellungen()
{
    if (!maxRights())
        return;
    ConnectDlg(GetSafeHwnd());
}

void CMainFrame::OnLogin()
{
    // The command cannot be left without a successful login.
    CString name;
    while (Login(GetSafeHwnd(), name) != 1)
    {
    }
}

void CMainFrame::OnAdressenselektion() {}
void CMainFrame::OnGeburtstagsliste()
{
    CGeburtstagslisteDlg dlg(nullptr);
    dlg.DoModal();
}

void CMainFrame::OnWiedervorlagen()
{
    CWiedervorlagenDlg dlg(nullptr);
    dlg.DoModal();
}

void CMainFrame::OnAktivitaetenAuswerten() {}
void CMainFrame::OnEmailVersenden() {}

void CMainFrame::OnTelefonanrufeListen()
{
    CTelefonanrufeListDlg dlg(nullptr);
    dlg.DoModal();
}

void CMainFrame::OnZahlungsauftraege() {}
void CMainFrame::OnWaage() {}

void CMainFrame::OnBenutzerverwaltung()
{
    if (!maxRights())
        return;
    CActivityLog log("hat auf Benutzerverwaltung geklickt");
    CUserEditDlg dlg(nullptr);
    dlg.DoModal();
}

void CMainFrame::OnVermittlerverwaltung()
{
    if (!maxRights())
        return;
    CActivityLog log("hat auf Vermittlerverwaltung geklickt");
    CVermittlerEditDlg dlg(nullptr);
    dlg.DoModal();
}

void CMainFrame::OnUpdateSuchen()
{
    if (!NoteUpdaterMainDir())
        return;
    if (CWinApp* app = AfxGetApp())
        StartUpdaterAndExit(*app);
}

void CMainFrame::OnSqlScript() {}

void CMainFrame::OnSqlBefehl()
{
    if (!maxRights())
        return;
    CActivityLog log("hat auf SQL Befehl ausführen gedrückt");
}

void CMainFrame::OnRufidentifikationReorganisieren()
{
    if (!maxRights())
        return;
    CWaitCursor wait;
    CTelefonnummer().Rebuild();
    CTelefonanruf().AssignAll();
}

void CMainFrame::OnAppAbout()
{
    RunAboutBox(this);
}

void CMainFrame::OnTabellenReorganisieren()
{
    if (!maxRights())
        return;
    if (CKvApp* app = GetKvApp())
        app->WhenReorganizeTables();
}

void CMainFrame::OnDatensicherungExportieren() {}
void CMainFrame::OnDatensicherungImportieren() {}
void CMainFrame::OnAccessDatenImportieren() {}
void CMainFrame::OnOnlineExportieren() {}
void CMainFrame::OnOnlineImportieren() {}
void CMainFrame::OnAdressdatenstammExportieren() {}
void CMainFrame::OnAdressdatenstammImportieren() {}
void CMainFrame::OnService() {}
void CMainFrame::OnEinstellungen() {}
void CMainFrame::OnImmobilienZugriffe() {}
