#pragma once
// CRechnungDoc: the document of invoicing. It opens empty until the module's own work lands here.

#include "platform/afx/Document.h"

class CRechnungDoc : public CDocument
{
    DECLARE_DYNCREATE(CRechnungDoc)

  public:
    CRechnungDoc() = default;
};
