#pragma once
// CIMFormView: the view of property administration. It opens empty until the module's own work lands here.

#include "platform/afx/View.h"

class CIMFormView : public CView
{
    DECLARE_DYNCREATE(CIMFormView)

  public:
    CIMFormView() = default;
    void OnDraw(CDC*) override {}
};
