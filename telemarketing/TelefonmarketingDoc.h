#pragma once
// CTelefonmarketingDoc: the document of telemarketing. It opens empty until the module's own work lands here.

#include "platform/afx/Document.h"

class CTelefonmarketingDoc : public CDocument
{
    DECLARE_DYNCREATE(CTelefonmarketingDoc)

  public:
    CTelefonmarketingDoc() = default;
};
