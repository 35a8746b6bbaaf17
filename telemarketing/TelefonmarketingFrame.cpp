#include "telemarketing/TelefonmarketingFrame.h"

#include "platform/win/WinApp.h"

IMPLEMENT_DYNCREATE(CTelefonmarketingFrame, CModuleFrame)

BOOL CTelefonmarketingFrame::PreCreateWindow(CREATESTRUCT& cs)
{
    if (!CModuleFrame::PreCreateWindow(cs))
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
