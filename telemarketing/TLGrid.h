#pragma once
// The grids of the customer card and of the open results show no frame, only a blue line
// under them, like the card's underlined edits; the dialog paints it.

#include "controls/XEdit.h"
#include "platform/grid/GridCtrl.h"

class CTLGrid : public CGridCtrl, public CXFramed
{
  public:
    COLORREF GetFrameColor(bool& underlineOnly) override;

  protected:
    void BindControlEvents() override;
};
