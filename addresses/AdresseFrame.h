#pragma once
// CAdresseFrame: the window of the address module. It opens empty until the module's own work lands here.

#include "platform/afx/Frame.h"

class CAdresseFrame : public CMDIChildWnd
{
    DECLARE_DYNCREATE(CAdresseFrame)

  public:
    CAdresseFrame() = default;
};
