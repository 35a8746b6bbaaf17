#pragma once
// CThingsFrame: the window of the catalogue module, without caption or sizing border, across
// the main window; its view shows it maximised. Moving, showing or closing it has the main
// window repaint the area it leaves.

#include "controls/ModuleFrame.h"

class CThingsFrame : public CModuleFrame
{
    DECLARE_DYNCREATE(CThingsFrame)

  public:
    CThingsFrame() = default;
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
};
