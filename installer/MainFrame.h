#pragma once
// The frame of Instwiz: the maximised backdrop with a status bar.

#include "platform/afx/ControlBar.h"
#include "platform/afx/Frame.h"

class CMainFrame : public CFrameWnd
{
    DECLARE_DYNCREATE(CMainFrame)

  protected:
    int OnCreate(LPCREATESTRUCT cs);

    CStatusBar m_wndStatusBar;

    DECLARE_MESSAGE_MAP()
};
