#include "shell/UpdaterStart.h"

#include "platform/afxbase/MessageBox.h"
#include "platform/afx/Wnd.h"
#include "platform/winbase/Registry.h"
#include "platform/win/WinApp.h"
#include "shell/UpdateProgressDlg.h"

#include <wx/app.h>

#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <iostream>
#include <string>

namespace
{
const char* const kProduct = "korvane";
const char* const kUpdater = "./qmInstall.exe";
} // namespace

UpdaterResult StartUpdater(CUpdateDownload& download, const std::function<void()>& exitInstance,
                           const UpdaterExec& exec)
{
    download.Run(kProduct, kUpdater);
    // What is started must be the file the signed listing names, fetched now or earlier.
    char full[PATH_MAX];
    if (!download.IsVerified(kUpdater) || !realpath(kUpdater, full))
    {
        CString text = "Das Aktualisierungsprogramm konnte nicht vom korvane Service-Server geladen und "
                       "geprüft werden. Bitte versuchen Sie es später noch einmal.";
        // A failed request says what failed; a file that did not match has no more to say.
        if (download.lastResult != HTTP_DONE)
            text += "\n\n" + download.ErrorText(download.lastResult);
        AfxMessageBox(text, MB_OK | MB_ICONEXCLAMATION);
        return UpdaterResult::NotVerified;
    }

    if (exitInstance)
        exitInstance();
    std::string program = "qmInstall.exe", product = kProduct, target = "./korvdesk.exe";
    char* argv[] = {program.data(), product.data(), target.data(), nullptr};
    if (exec)
        exec(full, argv);
    else
        execv(full, argv);
    std::cerr << "Cannot start the updater " << full << std::endl;
    // The databases are closed by now; going on without them is not sound.
    AfxMessageBox("Das Aktualisierungsprogramm konnte nicht gestartet werden. korvane desk wird beendet.",
                  MB_OK | MB_ICONSTOP);
    return UpdaterResult::Failed;
}

bool NoteUpdaterMainDir()
{
    char folder[PATH_MAX];
    if (!getcwd(folder, sizeof folder))
    {
        AfxMessageBox("Konnte aktuelles Verzeichnis nicht erstellen", MB_OK);
        return false;
    }
    // The updater finds the folder without it, so a key that cannot be written is no reason to stop.
    kvwin::Registry::SetString("Software\\Quillmark\\qmInstall\\MainDirPath\\", kProduct, folder);
    return true;
}

UpdaterResult StartUpdaterAndExit(CWinApp& app, const UpdaterExec& exec)
{
    CWnd* main = app.m_pMainWnd;
    CUpdateProgressDlg download(main);
    UpdaterResult result = StartUpdater(
        download, [&app] { app.ExitInstance(); }, exec);
    if (result == UpdaterResult::Failed)
    {
        // The databases are gone: the program ends instead of running on without them.
        if (main && main->GetWx())
            main->DestroyWindow();
        if (wxTheApp)
            wxTheApp->ExitMainLoop();
    }
    return result;
}
