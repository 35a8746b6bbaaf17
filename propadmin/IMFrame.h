#pragma once
// CIMFrame: the window of property administration, without caption or border, as wide as the
// main window's client area. Moving, showing or closing it has the main window repaint the
// area it leaves, so no stale picture stays on the main window's background.

#include "controls/ModuleFrame.h"

class CIMFrame : public CModuleFrame
{
    DECLARE_DYNCREATE(CIMFrame)

  public:
    CIMFrame() = default;

    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
};
