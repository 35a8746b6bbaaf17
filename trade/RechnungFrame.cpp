#include "trade/RechnungFrame.h"

#include "platform/afxbase/Resource.h"
#include "platform/afx/Toolkit.h"
#include "platform/win/WinApp.h"
#include "trade/resource.h"

IMPLEMENT_DYNCREATE(CRechnungFrame, CModuleFrame)

UINT CRechnungFrame::FormId()
{
    CWinApp* app = AfxGetApp();
    return app && app->GetProfileInt("Fakturierung", "Alter Dialog", 0) ? IDD_RECHNUNG_VIEW
                                                                        : IDD_FAKTURIERUNG;
}

// The profile is read anew for every frame: a switch made in the settings sizes the next frame,
// though the view stays the one chosen at start.
BOOL CRechnungFrame::PreCreateWindow(CREATESTRUCT& cs)
{
    CRect form;
    if (const kvafx::DialogTemplate* t = kvafx::FindDialogTemplate(FormId()))
        form = kvafx::MapDialogUnits(CRect(0, 0, t->cx, t->cy), 1.5, 1.625);
    if (!CModuleFrame::PreCreateWindow(cs))
        return FALSE;
    cs.x = 130;
    cs.y = 70;
    cs.cx = form.Width() + 4;
    cs.cy = form.Height() + 4;
    cs.style |= WS_CHILD;
    cs.style &= ~(WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX);
    return TRUE;
}
