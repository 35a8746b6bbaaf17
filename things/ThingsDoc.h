#pragma once
// CThingsDoc: the document of the catalogue module; it holds no data of its own.

#include "platform/afx/Document.h"

class CThingsDoc : public CDocument
{
    DECLARE_DYNCREATE(CThingsDoc)

  public:
    CThingsDoc() = default;
};
