#pragma once
// Drop shadows behind windows: a strip below and one to the right of a rectangle, both
// shifted by the shadow size, darkest next to the window and fading outwards, with
// stepped outer corners.

#include "platform/afx/Dc.h"

class CWndShadow
{
  public:
    // Brightness in percent: `darkest` next to the window, `lightest` at the outer edge.
    static void Paint(CDC& dc, const CRect& window, int size, int darkest, int lightest);
};
