#pragma once
// CRechnungFrame: the window of invoicing, sized to the form of the view the profile chooses
// and not resizable by the user. Moving, showing or closing it has the main window repaint the
// area it leaves.

#include "controls/ModuleFrame.h"

class CRechnungFrame : public CModuleFrame
{
    DECLARE_DYNCREATE(CRechnungFrame)

  public:
    CRechnungFrame() = default;
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    // The form whose size the frame takes: the older view's when "Alter Dialog" is set.
    static UINT FormId();
};
