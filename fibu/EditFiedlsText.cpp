#include "fibu/EditFiedlsText.h"

#include "fibu/PageKonto.h"

BEGIN_MESSAGE_MAP(CEditFiedlsText, CEditStandard)
ON_CONTROL_REFLECT_EX(EN_KILLFOCUS, OnKillFocusSave)
END_MESSAGE_MAP()

BOOL CEditFiedlsText::OnKillFocusSave()
{
    // Stored whether or not the text changed; the page is the only parent these edits have.
    if (auto* page = dynamic_cast<CPageKonto*>(GetParent()))
        page->SaveKonto();
    return TRUE;
}
