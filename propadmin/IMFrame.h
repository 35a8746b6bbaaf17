#pragma once
// CIMFrame: the window of property administration, without caption or border, as wide as the
// main window's client area. Moving, showing or closing it has the main window repaint the
// area it leaves, so no stale picture stays on the main window's background.

#include "platform/afx/Frame.h"

class CIMFrame : public CMDIChildWnd
{
    DECLARE_DYNCREATE(CIMFrame)

  public:
    CIMFrame() = default;

    BOOL PreCreateWindow(CREATESTRUCT& cs) override;

  protected:
    void invalidateParent();
    void OnClose();
    void OnMove(int x, int y);
    void OnShowWindow(BOOL show, UINT status);

    DECLARE_MESSAGE_MAP()
};
