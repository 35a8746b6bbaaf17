#pragma once
// CListPrintTables: the calculation tables of a print layout with the same print symbols; the
// owner binds the table record, adds the columns and loads the rows.

#include "lists/MyList.h"
#include "platform/afx/CommonControls.h"

class CListPrintTables : public CMyList
{
  public:
    CListPrintTables() = default;
    void Init();

    void OnCustomdraw(NMHDR* hdr, LRESULT* result);

  private:
    CImageList m_ImageList;

    DECLARE_MESSAGE_MAP()
};
