/*
 * Works on the record the caller has loaded: one function changes and saves it, the other two hand
 * only its ID to a modal dialog and ignore how that was closed.
 */
#include "trade/AdressAktionen.h"

#include "addresses/EigenschaftenBearbeitenDlg.h"
#include "family/kvimmoass/records/Adresse.h"
#include "shell/VorgangEditDlg.h"

namespace trade
{
bool PersonAusblenden(CAdresse& adresse)
{
    if (!adresse.ID)
        return false;
    adresse.SelectPerson(0);
    adresse.UpdateChanged();
    // Emptied so that a later undo does not bring the person back.
    adresse.ClearUndoList();
    return true;
}

void VorgaengeZeigen(const CAdresse& adresse)
{
    if (!adresse.ID)
        return;
    CVorgangEditDlg dlg;
    dlg.m_nIDAdr = int(adresse.ID);
    dlg.DoModal();
}

void AdressEigenschaftenBearbeiten(const CAdresse& adresse, CEigenschaft& eigenschaft)
{
    if (!adresse.ID)
        return;
    CEigenschaftenBearbeitenDlg dlg;
    dlg.m_nIDObject = int(adresse.ID);
    dlg.m_pEigenschaft = &eigenschaft;
    dlg.DoModal();
}
} // namespace trade
