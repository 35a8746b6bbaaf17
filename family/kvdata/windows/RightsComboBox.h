#pragma once
// A combo box with the program's per-control rights: it stays enabled only for users whose
// level reaches the one stored for it in its dialog, and a right double click opens the rights
// editor for users with the maximum rights.

#include "platform/afx/Controls.h"

class CRightsComboBox : public CComboBox
{
  public:
    void UpdateRights();

  protected:
    void OnRButtonDblClk();
    void BindControlEvents() override;

  private:
    bool m_bLockedByRights = false; // disabled by the rights, not by its dialog
};
