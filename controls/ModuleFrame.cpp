/*
 * Invalidates an area of the parent frame when a module window moves, closes or is shown or
 * hidden, and prepares the creation data of frames that span the main window.
 */
#include "controls/ModuleFrame.h"

IMPLEMENT_DYNAMIC(CModuleFrame, CMDIChildWnd)

BEGIN_MESSAGE_MAP(CModuleFrame, CMDIChildWnd)
ON_WM_CLOSE()
ON_WM_MOVE()
ON_WM_SHOWWINDOW()
END_MESSAGE_MAP()

void CModuleFrame::invalidateParent()
{
    CFrameWnd* parent = GetParentFrame();
    if (!parent || !GetWx())
        return;
    CRect client;
    GetClientRect(&client);
    parent->InvalidateRect(&client, TRUE);
}

void CModuleFrame::OnClose()
{
    // Before the base handler: closing destroys the frame.
    invalidateParent();
    CMDIChildWnd::OnClose();
}

void CModuleFrame::OnMove(int, int)
{
    invalidateParent();
}

void CModuleFrame::OnShowWindow(BOOL, UINT)
{
    invalidateParent();
}

void CModuleFrame::SpanMainWindow(CREATESTRUCT& cs)
{
    // Stands in while there is no main window. Only the width counts, since the height is fixed at
    // 200 below.
    CRect client(0, 0, 800, 600);
    if (CMDIFrameWnd* main = kvafx::MainFrame(); main && main->GetWx())
        main->GetClientRect(&client);
    cs.x = 0;
    cs.y = 0;
    cs.cx = client.Width();
    cs.cy = 200;
    cs.style &= ~DWORD(WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX);
}
