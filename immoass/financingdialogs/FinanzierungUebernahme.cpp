#include "immoass/financingdialogs/FinanzierungUebernahme.h"

#include "immoass/financingdialogs/ImmobilienDarlehenCopyDlg.h"

bool CFinanzierungUebernahme::AskTakeOver(unsigned idObjekt)
{
    if (!CImmobilienDarlehenCopyDlg::FrageStellen())
        return false;
    if (idObjekt == m_nIDObjekt)
        return false;
    m_nIDObjekt = idObjekt;
    if (!m_bCalculated)
        return false;
    // Every change of object uses up the calculation, asked or not.
    m_bCalculated = false;
    CImmobilienDarlehenCopyDlg dlg(nullptr);
    return dlg.DoModal() == IDOK;
}
