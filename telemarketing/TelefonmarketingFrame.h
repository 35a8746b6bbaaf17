#pragma once
// CTelefonmarketingFrame: the window of telemarketing. It opens empty until the module's own work lands here.

#include "platform/afx/Frame.h"

class CTelefonmarketingFrame : public CMDIChildWnd
{
    DECLARE_DYNCREATE(CTelefonmarketingFrame)

  public:
    CTelefonmarketingFrame() = default;
};
