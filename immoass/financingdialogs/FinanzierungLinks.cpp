/*
 * Opens the modal dialogs behind the links and hands over the property they concern. The equity
 * functions leave all further work to their dialog, while the other two change data only after it
 * was closed with OK.
 */
#include "immoass/financingdialogs/FinanzierungLinks.h"

#include "immoass/financingdialogs/ImmobilienEigenkapitalAufteilenDlg.h"
#include "immoass/financingdialogs/ImmobilienEigenkapitalTextDlg.h"
#include "immoass/financingdialogs/TextEditDlgStd.h"
#include "immoass/property/Immobilie.h"
#include "immoass/lists/ImmobilienSelectDlg.h"

namespace financing
{
void EigenkapitalAufteilen(CImmobilie* immobilie)
{
    CImmobilienEigenkapitalAufteilenDlg dlg(nullptr);
    dlg.m_pImmobilie = immobilie;
    dlg.DoModal();
}

void EigenkapitalText(CImmobilie* immobilie, CAdresse* erwerber)
{
    CImmobilienEigenkapitalTextDlg dlg(nullptr);
    dlg.m_pImmobilie = immobilie;
    dlg.m_pErwerber = erwerber;
    dlg.DoModal();
}

void FinanzTextBearbeiten(CImmobilie* immobilie)
{
    // The dialog is filled from the property, so without one there is nothing to edit.
    if (!immobilie)
        return;
    CTextEditDlgStd dlg(nullptr);
    dlg.m_strCaption = "Erläuterungen zur Finanzierung bearbeiten (Dieser Text erscheint im Ausdruck unter den Tabellen)";
    dlg.m_strText = immobilie->FinanzText.c_str();
    if (dlg.DoModal() != IDOK)
        return;
    // Reached only after OK, so cancelling leaves the stored text untouched. The change is saved
    // at once.
    immobilie->FinanzText = dlg.m_strText.str();
    immobilie->SaveChanged();
}

void FinanzierungZuweisen(CImmobilie* immobilie)
{
    CImmobilienSelectDlg dlg(nullptr);
    dlg.m_strTitel = "Folgenden Objekten die vorgegebene Finanzierung zuweisen";
    // The selection dialog opens even without a property, but OK then has no effect. The
    // assignment gets no list, so it has to run after the dialog has set the selection.
    if (dlg.DoModal() == IDOK && immobilie)
        immobilie->FinanzierungAnAuswahl();
}
} // namespace financing
