#include "telemarketing/TelefonmarketingFrame.h"

#include "platform/win/WinApp.h"

IMPLEMENT_DYNCREATE(CTelefonmarketingFrame, CMDIChildWnd)

BEGIN_MESSAGE_MAP(CTelefonmarketingFrame, CMDIChildWnd)
ON_WM_CLOSE()
ON_WM_MOVE()
ON_WM_SHOWWINDOW()
END_MESSAGE_MAP()

BOOL CTelefonmarketingFrame::PreCreateWindow(CREATESTRUCT& cs)
{
    if (!CMDIChildWnd::PreCreateWindow(cs))
        return FALSE;
    CRect client(0, 0, 1000, 700);
    if (CWnd* main = AfxGetApp() ? AfxGetApp()->m_pMainWnd : nullptr; main && main->GetWx())
        main->GetClientRect(&client);
    cs.x = 0;
    cs.y = 0;
    cs.cx = client.Width();
    cs.cy = 200;
    cs.style &= ~(WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX);
    return TRUE;
}

void CTelefonmarketingFrame::invalidateParent()
{
    CFrameWnd* parent = GetParentFrame();
    if (!parent || !GetWx())
        return;
    CRect client;
    GetClientRect(&client);
    parent->InvalidateRect(&client, TRUE);
}

void CTelefonmarketingFrame::OnClose()
{
    invalidateParent();
    CMDIChildWnd::OnClose();
}

void CTelefonmarketingFrame::OnMove(int, int)
{
    invalidateParent();
}

void CTelefonmarketingFrame::OnShowWindow(BOOL, UINT)
{
    invalidateParent();
}
