#pragma once
// CIMDoc: the document of property administration. It keeps no file and no data; it exists so
// the module's template can host the form view, whose unit list does the work.

#include "platform/afx/Document.h"

class CIMDoc : public CDocument
{
    DECLARE_DYNCREATE(CIMDoc)

  public:
    CIMDoc() = default;
};
