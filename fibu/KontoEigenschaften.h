#pragma once
// The chart of accounts editor: a sheet with the accounts page and the autocorrect page. Both
// pages write every change at once; OK keeps them, Cancel (enabled after the first change)
// takes back what the pages' tables recorded since the sheet opened.

#include "fibu/PageAutokorrektur.h"
#include "fibu/PageKonto.h"

class CKontoEigenschaften : public CPropertySheet
{
    DECLARE_DYNAMIC(CKontoEigenschaften)

  public:
    CKontoEigenschaften(LPCTSTR caption, CWnd* parent = nullptr, UINT selectPage = 0);

    CPageKonto m_PageKonto;
    CPageAutokorrektur m_PageAutokorrektur;

  protected:
    BOOL OnInitDialog() override;
};
