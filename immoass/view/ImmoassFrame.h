#pragma once
// CImmoassFrame: the window of the real-estate assistant. It opens empty until the module's own work lands
// here.

#include "platform/afx/Frame.h"

class CImmoassFrame : public CMDIChildWnd
{
    DECLARE_DYNCREATE(CImmoassFrame)

  public:
    CImmoassFrame() = default;
};
