#pragma once
// CRechnungDoc: the document of invoicing. It holds no data of its own: the view works on the
// trade library's records.

#include "platform/afx/Document.h"

class CRechnungDoc : public CDocument
{
    DECLARE_DYNCREATE(CRechnungDoc)

  public:
    CRechnungDoc() = default;
};
