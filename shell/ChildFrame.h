#pragma once
// CChildFrame: the window of an HTML output document inside the main frame. Whenever it
// moves, changes size, closes or is asked for its size limits, the main frame repaints the
// area it covers, so the background picture stays whole.

#include "platform/afx/Frame.h"

class CChildFrame : public CMDIChildWnd
{
    DECLARE_DYNCREATE(CChildFrame)

  public:
    CChildFrame() = default;

  protected:
    // A report opens beside the module, which keeps its menu and buttons.
    bool ShowsBesideModules() const override { return true; }
    void OnMove(int x, int y);
    void OnSize(UINT type, int cx, int cy);
    void OnClose();
    void OnGetMinMaxInfo(MINMAXINFO* info);
    DECLARE_MESSAGE_MAP()

  private:
    void repaintMainFrame();
};
