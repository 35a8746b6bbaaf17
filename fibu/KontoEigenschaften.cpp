/*
 * Fills a property sheet with its two pages, hides the Apply button and, once the base class has
 * initialised the sheet, starts with Cancel disabled.
 */
#include "fibu/KontoEigenschaften.h"

IMPLEMENT_DYNAMIC(CKontoEigenschaften, CPropertySheet)

CKontoEigenschaften::CKontoEigenschaften(LPCTSTR caption, CWnd* parent, UINT selectPage)
    : CPropertySheet(caption, parent, selectPage)
{
    m_psh.dwFlags |= PSH_NOAPPLYNOW;
    AddPage(&m_PageKonto);
    AddPage(&m_PageAutokorrektur);
}

BOOL CKontoEigenschaften::OnInitDialog()
{
    BOOL result = CPropertySheet::OnInitDialog();
    if (CWnd* cancel = GetDlgItem(IDCANCEL))
        cancel->EnableWindow(FALSE);
    return result;
}
