#pragma once
// CThingsFormView: the view of the catalogue. It opens empty until the module's own work lands here.

#include "platform/afx/View.h"

class CThingsFormView : public CView
{
    DECLARE_DYNCREATE(CThingsFormView)

  public:
    CThingsFormView() = default;
    void OnDraw(CDC*) override {}
};
