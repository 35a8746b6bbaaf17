#pragma once
// CFibuFrame: the window of the bookkeeping module, sized to its form and not resizable by the
// user. Moving, showing or closing it has the main window repaint the area it leaves.

#include "controls/ModuleFrame.h"

class CFibuFrame : public CModuleFrame
{
    DECLARE_DYNCREATE(CFibuFrame)

  public:
    CFibuFrame() = default;
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
};
