#include "fibu/FibuFrame.h"

#include "fibu/resource.h"
#include "platform/afxbase/Resource.h"
#include "platform/afx/Toolkit.h"

IMPLEMENT_DYNCREATE(CFibuFrame, CModuleFrame)

BOOL CFibuFrame::PreCreateWindow(CREATESTRUCT& cs)
{
    // The frame takes the size of its form, in the form's own dialog units.
    CRect form;
    if (const kvafx::DialogTemplate* t = kvafx::FindDialogTemplate(IDD_FIBU_VIEW))
        form = kvafx::MapDialogUnits(CRect(0, 0, t->cx, t->cy), 1.5, 1.625);
    if (!CModuleFrame::PreCreateWindow(cs))
        return FALSE;
    cs.x = 180;
    cs.y = 100;
    cs.cx = form.right + 10;
    cs.cy = form.bottom;
    cs.lpszName = "Finanzbuchhaltung";
    cs.style &= ~(WS_SYSMENU | WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX);
    return TRUE;
}
