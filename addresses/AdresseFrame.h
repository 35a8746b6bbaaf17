#pragma once
// CAdresseFrame: the window of the address module, as large as its form and without a
// caption or border of its own.

#include "platform/afx/Frame.h"

class CAdresseFrame : public CMDIChildWnd
{
    DECLARE_DYNCREATE(CAdresseFrame)

  public:
    CAdresseFrame() = default;

    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    // The size of the module's form in pixels.
    static CSize FormSize();
};
