#pragma once
// kvData's field controls that carry a per-user element right: the level is looked up when
// the control is attached (by its control id and the template id of its dialog); a user
// below it finds the control disabled and its command refused.

#include "platform/afx/Controls.h"

namespace kvdata
{
// The template id of the dialog that holds a control; 0 when it sits in none.
UINT DialogIdOf(const CWnd* control);
// Looks up the control's required level and hands it to the window layer.
void ApplyElementRights(CWnd& control);
// The window layer asks the logged-in user's level and the elementrights table from now on.
void InstallRightsSources();
} // namespace kvdata

class CKvButton : public CButton
{
  public:
    CKvButton() = default;
    CToolTipCtrl m_ToolTip;
    bool m_bToolTip = false;

  protected:
    void BindControlEvents() override { kvdata::ApplyElementRights(*this); }
};

class CEditStandard : public CEdit
{
  public:
    CEditStandard() = default;
    CString m_strOld;
    int m_nRights = 1;

  protected:
    void BindControlEvents() override { kvdata::ApplyElementRights(*this); }
};
