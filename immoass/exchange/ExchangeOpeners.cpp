#include "immoass/exchange/ExchangeOpeners.h"

#include "immoass/exchange/ImmobilienExportierenDlg.h"
#include "immoass/exchange/ImmobilienObjekteExportierenDlg.h"
#include "immoass/exchange/ImmobilienZugriffeDlg.h"
#include "platform/afx/MessageBox.h"
#include "platform/kvdata/KvApp.h"

bool RunZugriffeDlg(CWnd* parent)
{
    if (!CKvApp::CurrentUserHasMaxRights())
        return false;
    CImmobilienZugriffeDlg dlg(parent);
    dlg.DoModal();
    return true;
}

bool RunObjekteExportDlg(int modus, CWnd* parent)
{
    if (!CKvApp::CurrentUserHasMaxRights())
        return false;
    if (modus == 9)
        AfxMessageBox("Bitte wählen Sie im Modul Immobilienassistent die zu exportierenden Objekte",
                      MB_OK | MB_ICONINFORMATION);
    CImmobilienObjekteExportierenDlg dlg(parent);
    dlg.m_nModus = modus;
    dlg.DoModal();
    return true;
}

bool RunAdressExport(bool import, CWnd* parent)
{
    if (!CKvApp::CurrentUserHasMaxRights())
        return false;
    CImmobilienExportierenDlg dlg(parent);
    dlg.m_bAdressen = 1;
    dlg.m_bImport = import ? 1 : 0;
    dlg.DoModal();
    return true;
}
