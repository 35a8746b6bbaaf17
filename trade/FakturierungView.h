#pragma once
// CFakturierungView: the view of invoicing. It opens empty until the module's own work lands here.

#include "platform/afx/View.h"

class CFakturierungView : public CView
{
    DECLARE_DYNCREATE(CFakturierungView)

  public:
    CFakturierungView() = default;
    void OnDraw(CDC*) override {}
};
