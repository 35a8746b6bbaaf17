#pragma once
// A push button that shows pictures instead of its text: one for the normal state, one while it
// is pressed, one while it has the focus and one while it is disabled (each optional but the
// first). The pictures are BITMAP resources, by id.

#include "platform/afx/Controls.h"

class CBitmapButton : public CButton
{
  public:
    // False when the normal picture is missing or the window is no button; the button then
    // keeps its text.
    BOOL LoadBitmaps(UINT normal, UINT pressed = 0, UINT focused = 0, UINT disabled = 0);
    // Fits the button to its normal picture.
    void SizeToContent();
};
