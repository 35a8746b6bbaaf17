#pragma once
// CFibuFrame: the window of the bookkeeping module, sized to its form and not resizable by the
// user. Moving, showing or closing it has the main window repaint the area it leaves.

#include "platform/afx/Frame.h"

class CFibuFrame : public CMDIChildWnd
{
    DECLARE_DYNCREATE(CFibuFrame)

  public:
    CFibuFrame() = default;
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;

  protected:
    void OnClose();
    void OnMove(int x, int y);
    void OnShowWindow(BOOL show, UINT status);
    void invalidateParent();

    DECLARE_MESSAGE_MAP()
};
