/*
 * Gives the address child window a fixed position and a size taken from its form template, with no
 * caption, system menu or sizing border.
 */
#include "addresses/AdresseFrame.h"
#include "addresses/resource.h"
#include "controls/XFormView.h"

IMPLEMENT_DYNCREATE(CAdresseFrame, CMDIChildWnd)

CSize CAdresseFrame::FormSize()
{
    return CXFormView::TemplateSize(IDD_ADRESSEVIEW);
}

BOOL CAdresseFrame::PreCreateWindow(CREATESTRUCT& cs)
{
    const CSize size = FormSize();
    cs.cx = size.cx + 4;
    cs.cy = size.cy + 4;
    cs.x = 130;
    cs.y = 70;
    cs.style |= WS_CHILD;
    cs.style &= ~DWORD(WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX);
    // Called last, so that it receives the adjusted values.
    return CMDIChildWnd::PreCreateWindow(cs);
}
