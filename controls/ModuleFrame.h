#pragma once
// CModuleFrame: the window of a module inside the main window. Moving, showing or closing it has
// the main window repaint the area it covered, so no stale picture stays on the main window's
// background.

#include "platform/afx/Frame.h"

class CModuleFrame : public CMDIChildWnd
{
    DECLARE_DYNAMIC(CModuleFrame)

  public:
    CModuleFrame() = default;

  protected:
    void OnClose();
    void OnMove(int x, int y);
    void OnShowWindow(BOOL show, UINT status);
    void invalidateParent();
    // A frame without caption or border across the main window's width; its view maximises it.
    static void SpanMainWindow(CREATESTRUCT& cs);

    DECLARE_MESSAGE_MAP()
};
