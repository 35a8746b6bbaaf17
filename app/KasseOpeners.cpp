/*
 * Ties two main-menu commands to modal dialogs built afresh on the stack at each call, and unties
 * them by storing empty openers.
 */
#include "app/KasseOpeners.h"

#include "platform/win/WinApp.h"
#include "shell/MainFrame.h"
#include "shell/MainFrameRes.h"
#include "app/KorvdeskApp.h"
#include "app/SelectionOpeners.h"
#include "trade/VideoDlg.h"
#include "trade/WaageDlg.h"

void InstallKasseOpeners(CKorvdeskApp& app)
{
    // Both openers hold a reference to app, so they must be removed before app goes.
    SetCommandOpener(ID_WAAGE, [&app] {
        RunWithModuleWindowsHidden(app, [] {
            CWaageDlg dlg(nullptr);
            dlg.DoModal();
        });
    });
    // The video catalogue only on machines that have it switched on; elsewhere nothing happens.
    SetCommandOpener(ID_SERVICE, [&app] {
        if (app.GetProfileInt("Video", "aktivieren", 0) == 0)
            return;
        CVideoDlg dlg(nullptr);
        dlg.DoModal();
    });
}

void RemoveKasseOpeners()
{
    SetCommandOpener(ID_WAAGE, {});
    SetCommandOpener(ID_SERVICE, {});
}
