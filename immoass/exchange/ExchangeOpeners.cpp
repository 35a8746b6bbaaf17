/*
 * Opens the modal dialogs for exchange and access counts. The three Run commands give up with
 * false unless the user has maximum rights; the two view functions let a company setting pick one
 * of two dialogs. Mode and direction are set as dialog members before DoModal, which blocks until
 * the dialog closes.
 */
#include "immoass/exchange/ExchangeOpeners.h"

#include "immoass/exchange/ImmobilienExportierenDlg.h"
#include "immoass/exchange/ImmobilienObjekteExportierenDlg.h"
#include "immoass/exchange/ImmobilienZugriffeDlg.h"
#include "core/Global.h"
#include "immoass/lists/ImmobilienSelectDlg.h"
#include "platform/afxbase/MessageBox.h"
#include "family/kvdata/windows/KvApp.h"

bool RunZugriffeDlg(CWnd* parent)
{
    // True means only that the dialog was shown; the result of DoModal is dropped.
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

namespace
{
bool altesVerfahren()
{
    return CGlobal(0).GetZahl("IMMOASS Altes Exportverfahren verwenden", 0) != 0;
}
} // namespace

void ObjekteExportierenAusAnsicht(CListe& liste, CWnd* parent)
{
    if (altesVerfahren())
    {
        CImmobilienObjekteExportierenDlg dlg(parent);
        dlg.m_nModus = 0;
        dlg.m_pListe = &liste;
        dlg.DoModal();
        return;
    }
    CImmobilienSelectDlg auswahl(parent);
    auswahl.m_strTitel = "Folgende Objekte exportieren";
    if (auswahl.DoModal() != IDOK)
        return;
    // The chosen properties are not handed over here: the dialog fetches their IDs itself through
    // AusgewaehlteImmobilien.
    CImmobilienExportierenDlg dlg(parent);
    dlg.DoModal();
}

bool ObjekteImportierenInAnsicht(CWnd* parent)
{
    if (altesVerfahren())
    {
        CImmobilienObjekteExportierenDlg dlg(parent);
        dlg.m_nModus = 1;
        return dlg.DoModal() == IDOK;
    }
    CImmobilienExportierenDlg dlg(parent);
    dlg.m_bImport = 1;
    // This dialog ends with IDOK after each confirmed run, whatever text the exchange returned, so
    // true does not prove that data came in.
    return dlg.DoModal() == IDOK;
}
