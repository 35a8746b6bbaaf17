#pragma once
// CTelefonmarketingView: the view of telemarketing. It opens empty until the module's own work lands here.

#include "platform/afx/View.h"

class CTelefonmarketingView : public CView
{
    DECLARE_DYNCREATE(CTelefonmarketingView)

  public:
    CTelefonmarketingView() = default;
    void OnDraw(CDC*) override {}
};
