#pragma once
// CRechnungFrame: the window of invoicing. It opens empty until the module's own work lands here.

#include "platform/afx/Frame.h"

class CRechnungFrame : public CMDIChildWnd
{
    DECLARE_DYNCREATE(CRechnungFrame)

  public:
    CRechnungFrame() = default;
};
