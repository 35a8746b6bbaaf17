#pragma once
// CImmoassDoc: the document of the real-estate assistant. It opens empty until the module's own work lands
// here.

#include "platform/afx/Document.h"

class CImmoassDoc : public CDocument
{
    DECLARE_DYNCREATE(CImmoassDoc)

  public:
    CImmoassDoc() = default;
};
