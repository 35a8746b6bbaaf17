#pragma once
// CTelefonmarketingFrame: the window of the telemarketing module, without caption or border,
// across the main window; its view shows it maximised. Moving, showing or closing it has the
// main window repaint the area it leaves.

#include "platform/afx/Frame.h"

class CTelefonmarketingFrame : public CMDIChildWnd
{
    DECLARE_DYNCREATE(CTelefonmarketingFrame)

  public:
    CTelefonmarketingFrame() = default;
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;

  protected:
    void OnClose();
    void OnMove(int x, int y);
    void OnShowWindow(BOOL show, UINT status);
    void invalidateParent();

    DECLARE_MESSAGE_MAP()
};
