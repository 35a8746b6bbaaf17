/*
 * Connects menu command ids to the exchange dialogs by registering a lambda for each id, and
 * clears the same ids again on removal. The lambdas hold the app by reference and read its main
 * window only when a command runs, so the app must outlive them.
 */
#include "app/ExchangeCommandOpeners.h"

#include "fibu/FibuView.h"
#include "immoass/exchange/ExchangeOpeners.h"
#include "shell/MainFrame.h"
#include "shell/MainFrameRes.h"
#include "app/KorvdeskApp.h"

#include <utility>

void InstallExchangeOpeners(CKorvdeskApp& app)
{
    SetCommandOpener(ID_IMMOBILIEN_ZUGRIFFE, [&app] { RunZugriffeDlg(app.m_pMainWnd); });
    const std::pair<UINT, int> modi[] = {{ID_DATENSICHERUNG_EXPORTIEREN, 6},
                                         {ID_DATENSICHERUNG_IMPORTIEREN, 7},
                                         {ID_ONLINE_EXPORTIEREN, 9},
                                         {ID_ONLINE_IMPORTIEREN, 10}};
    SetCommandOpener(ID_ADRESSDATENSTAMM_EXPORTIEREN, [&app] { RunAdressExport(false, app.m_pMainWnd); });
    SetCommandOpener(ID_ADRESSDATENSTAMM_IMPORTIEREN, [&app] { RunAdressExport(true, app.m_pMainWnd); });
    for (const auto& [id, modus] : modi)
        SetCommandOpener(id, [&app, modus] { RunObjekteExportDlg(modus, app.m_pMainWnd); });
    // The bookkeeping view passes its own mode and a window; the window is ignored and the dialog
    // opens without a parent.
    CFibuView::SetDatenaustausch([](int modus, CWnd*) { RunObjekteExportDlg(modus, nullptr); });
}

void RemoveExchangeOpeners()
{
    // Must name every id installed above, or a lambda with its reference to the app stays
    // registered.
    for (UINT id : {ID_IMMOBILIEN_ZUGRIFFE, ID_DATENSICHERUNG_EXPORTIEREN, ID_DATENSICHERUNG_IMPORTIEREN,
                    ID_ONLINE_EXPORTIEREN, ID_ONLINE_IMPORTIEREN, ID_ADRESSDATENSTAMM_EXPORTIEREN,
                    ID_ADRESSDATENSTAMM_IMPORTIEREN})
        SetCommandOpener(id, {});
    CFibuView::SetDatenaustausch({});
}
