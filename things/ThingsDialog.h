#pragma once
// CThingsDialog: the look the catalogue's dialogs share (grey-blue background, grey Arial 12
// texts, grey edit borders, dragged from anywhere).

#include "shell/BkDialog.h"

class CThingsDialog : public CBkDialog
{
  public:
    using CBkDialog::CBkDialog;

  protected:
    // Before CBkDialog::OnInitDialog, which restores the kept position.
    void SetCatalogueLook(COLORREF background)
    {
        SetBackgroundColor(background);
        m_crText = RGB(90, 90, 90);
        m_nFontSize = 12;
        SetFont("Arial", 12, 400);
        SetEditFont("Arial", 12, 400);
        SetEditBordercolor(RGB(120, 120, 120));
        EnableEasyMove(1);
    }
};
