#pragma once
// CAdresseView: the view of the address module. It opens empty until the module's own work lands here.

#include "platform/afx/View.h"

class CAdresseView : public CView
{
    DECLARE_DYNCREATE(CAdresseView)

  public:
    CAdresseView() = default;
    void OnDraw(CDC*) override {}
};
