#include "immoass/view/ImmoassFrame.h"

#include "immoass/view/ImmoassViewRes.h"
#include "platform/afx/Resource.h"
#include "platform/afx/Toolkit.h"

#include <wx/panel.h>

IMPLEMENT_DYNCREATE(CImmoassFrame, CMDIChildWnd)

BEGIN_MESSAGE_MAP(CImmoassFrame, CMDIChildWnd)
ON_WM_CLOSE()
ON_WM_MOVE()
ON_WM_SHOWWINDOW()
END_MESSAGE_MAP()

CSize CImmoassFrame::FormSize()
{
    const kvafx::DialogTemplate* t = kvafx::FindDialogTemplate(IDD_IMMOASS_VIEW);
    if (!t)
        return CSize(0, 0);
    double unitX = 1.5, unitY = 1.625;
    // The form's font decides its dialog units: a hidden panel takes the font only to measure.
    CMDIFrameWnd* main = kvafx::MainFrame();
    if (main && main->GetWx())
    {
        auto* probe = new wxPanel(main->GetWx());
        probe->Hide();
        kvafx::ApplyTemplateFont(probe, *t, unitX, unitY);
        probe->Destroy();
    }
    CRect r = kvafx::MapDialogUnits(CRect(0, 0, t->cx, t->cy), unitX, unitY);
    return CSize(r.Width(), r.Height());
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
