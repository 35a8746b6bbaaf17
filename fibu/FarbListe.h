#pragma once
// A record list whose cells take their text colour from their row: the list's own stages of
// the custom draw, and each cell's stage handed to the derived list with its row.

#include "lists/MyList.h"

class CFarbListe : public CMyList
{
  protected:
    // For a cell's stage: default drawing in the list's text colour, and the cell's row (null
    // when it cannot be read, and at every other stage, which the list has handled).
    MYSQL_ROW CellStage(NMHDR* hdr, LRESULT* result)
    {
        auto* cd = reinterpret_cast<NMLVCUSTOMDRAW*>(hdr);
        if (cd->nmcd.dwDrawStage != (CDDS_SUBITEM | CDDS_ITEMPREPAINT))
        {
            OnCustomDraw(hdr, result);
            if (cd->nmcd.dwDrawStage == CDDS_ITEMPREPAINT)
                *result = CDRF_NOTIFYSUBITEMDRAW;
            return nullptr;
        }
        *result = CDRF_DODEFAULT;
        cd->clrText = TextColor;
        return GetRow(int(cd->nmcd.dwItemSpec));
    }
};
