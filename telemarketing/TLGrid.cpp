/*
 * Registers the grid's window for frame painting, once its controls are bound.
 */
#include "telemarketing/TLGrid.h"

COLORREF CTLGrid::GetFrameColor(bool& underlineOnly)
{
    underlineOnly = true;
    return RGB(50, 50, 200);
}

void CTLGrid::BindControlEvents()
{
    CGridCtrl::BindControlEvents();
    RegisterFrame(GetWx());
}
