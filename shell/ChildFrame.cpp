#include "shell/ChildFrame.h"

IMPLEMENT_DYNCREATE(CChildFrame, CMDIChildWnd)

BEGIN_MESSAGE_MAP(CChildFrame, CMDIChildWnd)
ON_WM_MOVE()
ON_WM_SIZE()
ON_WM_CLOSE()
ON_WM_GETMINMAXINFO()
END_MESSAGE_MAP()

void CChildFrame::repaintMainFrame()
{
    // The client rectangle is taken as it stands, as if it were in the main frame's
    // coordinates: the area from the top left of the size of this window.
    CFrameWnd* main = GetMDIFrame();
    if (!main || !main->GetWx())
        return;
    CRect r;
    GetClientRect(&r);
    main->InvalidateRect(&r, TRUE);
}

void CChildFrame::OnMove(int, int)
{
    repaintMainFrame();
}

void CChildFrame::OnSize(UINT, int, int)
{
    repaintMainFrame();
}

void CChildFrame::OnClose()
{
    repaintMainFrame();
    CMDIChildWnd::OnClose();
}

void CChildFrame::OnGetMinMaxInfo(MINMAXINFO*)
{
    repaintMainFrame();
}
