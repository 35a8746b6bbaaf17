#pragma once
// CFibuFrame: the window of bookkeeping. It opens empty until the module's own work lands here.

#include "platform/afx/Frame.h"

class CFibuFrame : public CMDIChildWnd
{
    DECLARE_DYNCREATE(CFibuFrame)

  public:
    CFibuFrame() = default;
};
