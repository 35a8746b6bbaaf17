#pragma once
// CAdresseDoc: the document of the address module. It opens empty until the module's own work lands here.

#include "platform/afx/Document.h"

class CAdresseDoc : public CDocument
{
    DECLARE_DYNCREATE(CAdresseDoc)

  public:
    CAdresseDoc() = default;
};
