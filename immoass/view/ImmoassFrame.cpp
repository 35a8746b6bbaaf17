/*
 * Sizes the assistant's window from its form template. PreCreateWindow proposes position and size,
 * and LoadFrame sets the minimum only after the base class has created the window.
 */
#include "immoass/view/ImmoassFrame.h"

#include "controls/XFormView.h"
#include "immoass/view/ImmoassViewRes.h"

#include <wx/window.h>

IMPLEMENT_DYNCREATE(CImmoassFrame, CModuleFrame)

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
    // Clears bits 16 to 19 and 23; WS_CHILD, set just above, is bit 30 and survives.
    cs.style &= 0xFF70FFFF;
    return CModuleFrame::PreCreateWindow(cs);
}

BOOL CImmoassFrame::LoadFrame(UINT resourceId, DWORD style, CWnd* parent, CCreateContext* context)
{
    if (!CModuleFrame::LoadFrame(resourceId, style, parent, context))
        return FALSE;
    // The module window keeps the main frame's placement; the form is its least size.
    if (wxWindow* w = GetWx())
    {
        const CSize form = FormSize();
        w->SetMinSize(wxSize(form.cx, form.cy));
    }
    return TRUE;
}
