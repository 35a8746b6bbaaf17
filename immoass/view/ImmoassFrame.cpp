#include "immoass/view/ImmoassFrame.h"

#include "controls/XFormView.h"
#include "immoass/view/ImmoassViewRes.h"

#include <wx/window.h>

IMPLEMENT_DYNCREATE(CImmoassFrame, CMDIChildWnd)

BEGIN_MESSAGE_MAP(CImmoassFrame, CMDIChildWnd)
ON_WM_CLOSE()
ON_WM_MOVE()
ON_WM_SHOWWINDOW()
END_MESSAGE_MAP()

CSize CImmoassFrame::FormSize()
{
    return CXFormView::TemplateSize(IDD_IMMOASS_VIEW);
}

BOOL CImmoassFrame::PreCreateWindow(CREATESTRUCT& cs)
{
    const CSize form = FormSize();
    cs.x = 130;
    cs.y = 70;
    cs.cx = form.cx + 16;
    cs.cy = form.cy;
    cs.style |= WS_CHILD;
    cs.style &= 0xFF70FFFF;
    return CMDIChildWnd::PreCreateWindow(cs);
}

BOOL CImmoassFrame::LoadFrame(UINT resourceId, DWORD style, CWnd* parent, CCreateContext* context)
{
    if (!CMDIChildWnd::LoadFrame(resourceId, style, parent, context))
        return FALSE;
    // The module window keeps the main frame's placement; the form is its least size.
    if (wxWindow* w = GetWx())
    {
        const CSize form = FormSize();
        w->SetMinSize(wxSize(form.cx, form.cy));
    }
    return TRUE;
}

void CImmoassFrame::invalidateParent()
{
    CFrameWnd* parent = GetParentFrame();
    if (!parent || !GetWx())
        return;
    CRect client;
    GetClientRect(&client);
    parent->InvalidateRect(&client, TRUE);
}

void CImmoassFrame::OnClose()
{
    // Before the base handler: closing destroys the frame.
    invalidateParent();
    CMDIChildWnd::OnClose();
}

void CImmoassFrame::OnMove(int, int)
{
    invalidateParent();
}

void CImmoassFrame::OnShowWindow(BOOL, UINT)
{
    invalidateParent();
}
