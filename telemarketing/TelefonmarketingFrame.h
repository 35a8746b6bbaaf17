#pragma once
// CTelefonmarketingFrame: the window of the telemarketing module, without caption or border,
// across the main window; its view shows it maximised. Moving, showing or closing it has the
// main window repaint the area it leaves.

#include "controls/ModuleFrame.h"

class CTelefonmarketingFrame : public CModuleFrame
{
    DECLARE_DYNCREATE(CTelefonmarketingFrame)

  public:
    CTelefonmarketingFrame() = default;
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
};
