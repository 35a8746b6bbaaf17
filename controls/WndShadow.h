#pragma once
// Drop shadows behind windows: a strip below and one to the right of a rectangle, both
// shifted by the shadow size, darkest next to the window and fading outwards, with
// stepped outer corners.

#include "platform/afx/Dc.h"
#include "platform/afx/Wnd.h"

class CWndShadow
{
  public:
    // Brightness in percent: `darkest` next to the window, `lightest` at the outer edge.
    static void Paint(CDC& dc, const CRect& window, int size, int darkest, int lightest);
    // A window has moved over a host that paints shadows behind it: the host repaints the
    // shadow room at the old and the new place. lastWindow holds the screen rectangle of the
    // previous call and takes the new one.
    static void RepaintMoved(CWnd& window, CWnd* host, CRect& lastWindow);
};
