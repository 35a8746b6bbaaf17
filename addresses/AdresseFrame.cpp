#include "addresses/AdresseFrame.h"
#include "addresses/resource.h"
#include "platform/afx/Resource.h"
#include "platform/afx/Toolkit.h"

#include <wx/panel.h>

IMPLEMENT_DYNCREATE(CAdresseFrame, CMDIChildWnd)

CSize CAdresseFrame::FormSize()
{
    const kvafx::DialogTemplate* t = kvafx::FindDialogTemplate(IDD_ADRESSEVIEW);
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

BOOL CAdresseFrame::PreCreateWindow(CREATESTRUCT& cs)
{
    const CSize size = FormSize();
    cs.cx = size.cx + 4;
    cs.cy = size.cy + 4;
    cs.x = 130;
    cs.y = 70;
    cs.style |= WS_CHILD;
    cs.style &= ~DWORD(WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX);
    return CMDIChildWnd::PreCreateWindow(cs);
}
