#pragma once
// CImmoassView: the view of the real-estate assistant. It opens empty until the module's own work lands here.

#include "platform/afx/View.h"

class CImmoassView : public CView
{
    DECLARE_DYNCREATE(CImmoassView)

  public:
    CImmoassView() = default;
    void OnDraw(CDC*) override {}
};
