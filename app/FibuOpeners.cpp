/*
 * Ties the payment order command to its list dialog, created afresh and run modally at each call.
 */
#include "app/FibuOpeners.h"

#include "fibu/ZahlungsauftragListeDlg.h"
#include "shell/MainFrame.h"
#include "shell/MainFrameRes.h"

void InstallFibuOpeners()
{
    SetCommandOpener(ID_ZAHLUNGSAUFTRAEGE, [] {
        CZahlungsauftragListeDlg dlg(nullptr);
        dlg.DoModal();
    });
}

void RemoveFibuOpeners()
{
    SetCommandOpener(ID_ZAHLUNGSAUFTRAEGE, {});
}
