#pragma once
// CImmoassFrame: the window of the real-estate assistant. It fills the area below the bars as
// the other module windows do and never gets smaller than its form. Moving, showing or closing
// it has the main window repaint the area it covered.

#include "controls/ModuleFrame.h"

class CImmoassFrame : public CModuleFrame
{
    DECLARE_DYNCREATE(CImmoassFrame)

  public:
    CImmoassFrame() = default;
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    BOOL LoadFrame(UINT resourceId, DWORD style = WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE, CWnd* parent = nullptr,
                   CCreateContext* context = nullptr) override;
    // The size the form needs, in pixels of its own font.
    static CSize FormSize();

};
