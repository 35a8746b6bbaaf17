#pragma once
// CTelefonmarketingDoc: the document of telemarketing. It holds no data: the view and its
// windows read and write the database themselves.

#include "platform/afx/Document.h"

class CTelefonmarketingDoc : public CDocument
{
    DECLARE_DYNCREATE(CTelefonmarketingDoc)

  public:
    CTelefonmarketingDoc() = default;
};
