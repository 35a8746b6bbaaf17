#include "propadmin/IMFrame.h"

#include "platform/afx/Toolkit.h"

IMPLEMENT_DYNCREATE(CIMFrame, CMDIChildWnd)

BEGIN_MESSAGE_MAP(CIMFrame, CMDIChildWnd)
ON_WM_CLOSE()
ON_WM_MOVE()
ON_WM_SHOWWINDOW()
END_MESSAGE_MAP()

BOOL CIMFrame::PreCreateWindow(CREATESTRUCT& cs)
{
    CRect client(0, 0, 800, 600);
    if (CMDIFrameWnd* main = kvafx::MainFrame(); main && main->GetWx())
        main->GetClientRect(&client);
    cs.x = 0;
    cs.y = 0;
    cs.cx = client.Width();
    cs.cy = 200;
    cs.style &= ~DWORD(WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX);
    return CMDIChildWnd::PreCreateWindow(cs);
}

void CIMFrame::invalidateParent()
{
    CFrameWnd* parent = GetParentFrame();
    if (!parent || !GetWx())
        return;
    CRect client;
    GetClientRect(&client);
    parent->InvalidateRect(&client, TRUE);
}

void CIMFrame::OnClose()
{
    invalidateParent();
    CMDIChildWnd::OnClose();
}

void CIMFrame::OnMove(int, int)
{
    invalidateParent();
}

void CIMFrame::OnShowWindow(BOOL, UINT)
{
    invalidateParent();
}
