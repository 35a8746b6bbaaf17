// The main menu's commands. Each opens a dialog of the part that owns it, by a handler of the
// frame's own or by the opener the application installs for a dialog that lives in a module.
#include "core/Escape.h"
#include "platform/afx/FileDialog.h"
#include "platform/afxbase/MessageBox.h"
#include "platform/afx/PrintDialog.h"
#include "platform/afx/WaitCursor.h"
#include "family/kvdata/windows/KvApp.h"
#include "family/kvimmoass/records/Telefonanruf.h"
#include "family/kvimmoass/records/Telefonnummer.h"
#include "shell/AboutDlg.h"
#include "shell/AccessImport.h"
#include "shell/EinstellungenDlg.h"
#include "shell/EmailEditDlg.h"
#include "shell/GeburtstagslisteDlg.h"
#include "shell/ActivityLog.h"
#include "shell/MainFrame.h"
#include "shell/SQLCommand.h"
#include "shell/SqlScriptDlg.h"
#include "shell/TelefonanrufeListDlg.h"
#include "shell/UpdaterStart.h"
#include "shell/UserEditDlg.h"
#include "shell/VermittlerEditDlg.h"
#include "shell/WiedervorlagenDlg.h"
#include "shell/MainFrameRes.h"

#include <algorithm>
#include <iterator>
#include <map>

namespace
{
bool maxRights()
{
    return CKvApp::CurrentUserHasMaxRights() != 0;
}

// Commands without a handler of their own: each runs its installed opener and is grey while it
// has none. A command whose handler gets filled leaves this table.
const UINT kOpenerCommands[] = {
    ID_DATEN_IMPORTIEREN,
    ID_ADRESSENSELEKTION,
    ID_AKTIVITAETEN_AUSWERTEN,
    ID_ZAHLUNGSAUFTRAEGE,
    ID_WAAGE,
    ID_DATENSICHERUNG_EXPORTIEREN,
    ID_DATENSICHERUNG_IMPORTIEREN,
    ID_ONLINE_EXPORTIEREN,
    ID_ONLINE_IMPORTIEREN,
    ID_ADRESSDATENSTAMM_EXPORTIEREN,
    ID_ADRESSDATENSTAMM_IMPORTIEREN,
    ID_SERVICE,
    ID_IMMOBILIEN_ZUGRIFFE,
};

// Created on first use, so openers can be installed at any point of the start-up.
std::map<UINT, CommandOpener>& openers()
{
    static std::map<UINT, CommandOpener> installed;
    return installed;
}

// Returns a pointer into the map, null when no opener is installed. Replacing or removing the
// opener of this id changes or ends what it points to.
const CommandOpener* openerOf(UINT id)
{
    auto it = openers().find(id);
    return it == openers().end() ? nullptr : &it->second;
}
} // namespace

// Empty functions are never stored, so finding an entry means there is something to call. An id
// outside kOpenerCommands can be installed, but OnCmdMsg does not look at it.
void SetCommandOpener(UINT id, CommandOpener opener)
{
    if (opener)
        openers()[id] = std::move(opener);
    else
        openers().erase(id);
}

bool IsOpenerCommand(UINT id)
{
    return std::find(std::begin(kOpenerCommands), std::end(kOpenerCommands), id) != std::end(kOpenerCommands);
}

// Handles the opener commands before the message map is searched and leaves all others to the base
// class. Without an opener a command is reported as unhandled, and a query gets the same answer
// without anything being run.
BOOL CMainFrame::OnCmdMsg(UINT id, int code, void* extra)
{
    // With a non-null extra, the framework asks who would handle the command instead of running
    // it, so that case goes to the base class.
    bool command = code == CN_COMMAND && extra == nullptr;
    if (!IsOpenerCommand(id) || !(command || code == CN_UPDATE_COMMAND_UI || code == CN_COMMAND_QUERY))
        return CMDIFrameWnd::OnCmdMsg(id, code, extra);
    const CommandOpener* opener = openerOf(id);
    if (code == CN_UPDATE_COMMAND_UI)
    {
        if (opener)
            return CMDIFrameWnd::OnCmdMsg(id, code, extra); // the rights rule of the command, if any
        // Returning TRUE ends the update here. Otherwise the empty handler in the message map
        // could count as a handler and leave the entry enabled.
        static_cast<CCmdUI*>(extra)->Enable(FALSE);
        return TRUE;
    }
    if (!opener)
        return FALSE;
    // A CN_COMMAND_QUERY skips this block and just gets TRUE.
    if (command)
    {
        // A copy: the opener may install openers itself.
        CommandOpener run = *opener;
        run();
    }
    return TRUE;
}

// Empty because OnCmdMsg runs the opener instead. A body written here is not reached by the
// command while the id is still in kOpenerCommands. The same holds for the other empty handlers
// below.
void CMainFrame::OnDatenImportieren() {}

// The rights are checked again in the handler and not left to the greyed menu entry alone. The
// other restricted handlers in this file do the same.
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

void CMainFrame::OnFilePrintSetup()
{
    // TRUE asks for the printer setup dialog instead of the print dialog.
    CPrintDialog dlg(TRUE, 0, this);
    dlg.DoModal();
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
void CMainFrame::OnEmailVersenden()
{
    CEmailEditDlg dlg(this);
    dlg.DoModal();
}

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

// The updater is started only after NoteUpdaterMainDir has succeeded, and the program ends with
// it.
void CMainFrame::OnUpdateSuchen()
{
    if (!NoteUpdaterMainDir())
        return;
    if (CWinApp* app = AfxGetApp())
        StartUpdaterAndExit(*app);
}

void CMainFrame::OnSqlScript()
{
    if (!maxRights())
        return;
    CSqlScriptDlg dlg(nullptr);
    dlg.DoModal();
}

void CMainFrame::OnSqlBefehl()
{
    if (!maxRights())
        return;
    CActivityLog log("hat auf SQL Befehl ausführen gedrückt");
    CSQLCommand dlg(this);
    dlg.DoModal();
}

void CMainFrame::OnRufidentifikationReorganisieren()
{
    if (!maxRights())
        return;
    // Shows the wait cursor until the function returns, so it covers both steps. Rebuild finishes
    // before AssignAll starts.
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
void CMainFrame::OnAccessDatenImportieren()
{
    CWinApp* app = AfxGetApp();
    // A stored path is used without asking. The file dialog appears only while the entry is empty,
    // and cancelling it leaves the entry empty, so the next call asks again.
    CString path = app ? app->GetProfileString("Main", "TBV mdb", "") : CString();
    if (path.IsEmpty())
    {
        CFileDialog dlg(TRUE, "MDB", "tbvdat", OFN_PATHMUSTEXIST | OFN_HIDEREADONLY, "Access-Datei (*.mdb)|*.MDB|",
                        this);
        if (dlg.DoModal() != IDOK)
            return;
        path = dlg.GetPathName();
        if (app)
            app->WriteProfileString("Main", "TBV mdb", path);
    }
    CAccessImport import;
    // The count is shown only when the file could be opened. Close runs in both cases.
    if (import.Open(path))
    {
        const int count = import.ImportAdressen();
        AfxMessageBox(Format("Es wurden %d Adressen importiert", count).c_str(), MB_OK);
    }
    import.Close();
}
void CMainFrame::OnOnlineExportieren() {}
void CMainFrame::OnOnlineImportieren() {}
void CMainFrame::OnAdressdatenstammExportieren() {}
void CMainFrame::OnAdressdatenstammImportieren() {}
void CMainFrame::OnService() {}
void CMainFrame::OnEinstellungen()
{
    // Modal, so the settings have been dealt with by the time the menu is updated.
    CEinstellungenDlg dlg("Einstellungen", nullptr, 0);
    dlg.DoModal();
    // The invoicing page may have switched the till on or off.
    UpdateMenu();
}
void CMainFrame::OnImmobilienZugriffe() {}
