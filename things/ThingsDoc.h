#pragma once
// CThingsDoc: the document of the catalogue. It opens empty until the module's own work lands here.

#include "platform/afx/Document.h"

class CThingsDoc : public CDocument
{
    DECLARE_DYNCREATE(CThingsDoc)

  public:
    CThingsDoc() = default;
};
