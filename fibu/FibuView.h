#pragma once
// CFibuView: the view of bookkeeping. It opens empty until the module's own work lands here.

#include "platform/afx/View.h"

class CFibuView : public CView
{
    DECLARE_DYNCREATE(CFibuView)

  public:
    CFibuView() = default;
    void OnDraw(CDC*) override {}
};
