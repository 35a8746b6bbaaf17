#pragma once
// CThingsFrame: the window of the catalogue. It opens empty until the module's own work lands here.

#include "platform/afx/Frame.h"

class CThingsFrame : public CMDIChildWnd
{
    DECLARE_DYNCREATE(CThingsFrame)

  public:
    CThingsFrame() = default;
};
