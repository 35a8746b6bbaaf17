#pragma once
// CIMFrame: the window of property administration. It opens empty until the module's own work lands here.

#include "platform/afx/Frame.h"

class CIMFrame : public CMDIChildWnd
{
    DECLARE_DYNCREATE(CIMFrame)

  public:
    CIMFrame() = default;
};
