#include "things/ThingsFrame.h"

#include "platform/afx/Toolkit.h"

IMPLEMENT_DYNCREATE(CThingsFrame, CModuleFrame)

BOOL CThingsFrame::PreCreateWindow(CREATESTRUCT& cs)
{
    CRect client(0, 0, 800, 600);
    if (CMDIFrameWnd* main = kvafx::MainFrame(); main && main->GetWx())
        main->GetClientRect(&client);
    cs.x = 0;
    cs.y = 0;
    cs.cx = client.Width();
    cs.cy = 200;
    cs.style &= ~DWORD(WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX);
    return CModuleFrame::PreCreateWindow(cs);
}
