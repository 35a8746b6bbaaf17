#pragma once
// CImmoassDoc: the document of the real-estate assistant. The assistant's data lives in its
// tables; the document holds nothing and stores nothing.

#include "platform/afx/Document.h"

class CImmoassDoc : public CDocument
{
    DECLARE_DYNCREATE(CImmoassDoc)

  public:
    CImmoassDoc() = default;
};
