#pragma once
// The firm's spin control: shown and hidden together with the input it belongs to.

#include "platform/afx/Controls.h"

class CKVSpinButtonCtrl : public CSpinButtonCtrl
{
  public:
    // true restores the control to its normal state and shows it; false hides it.
    void Show(bool show) { ShowWindow(show ? SW_RESTORE : SW_HIDE); }
};
