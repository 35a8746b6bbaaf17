#pragma once
// CIMDoc: the document of property administration. It opens empty until the module's own work lands here.

#include "platform/afx/Document.h"

class CIMDoc : public CDocument
{
    DECLARE_DYNCREATE(CIMDoc)

  public:
    CIMDoc() = default;
};
