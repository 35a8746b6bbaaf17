#pragma once
// CRechnungView: the view of invoicing. It opens empty until the module's own work lands here.

#include "platform/afx/View.h"

class CRechnungView : public CView
{
    DECLARE_DYNCREATE(CRechnungView)

  public:
    CRechnungView() = default;
    void OnDraw(CDC*) override {}
};
