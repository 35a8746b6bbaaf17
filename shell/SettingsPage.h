#pragma once
// The rule every page of the settings sheet follows: OK saves only while the sheet's OK button
// has the focus (a click on it); otherwise, as after Enter in a field, the focus moves on to
// the next control of the page and the sheet stays open. Cancel undoes what went through the
// page's company settings since the sheet opened.

#include "core/Global.h"
#include "core/UserVal.h"
#include "platform/afx/PropertySheet.h"

class CSettingsPage : public CPropertyPage
{
  public:
    explicit CSettingsPage(UINT templateId);

    void OnOK() override;
    BOOL OnApply() override;
    void OnCancel() override;

  protected:
    // Writes the values that wait for OK; the page's controls have been read already.
    virtual void SaveOnOK() {}
    bool SheetOkHasFocus() const;
    // The next control after the focused one, within the focused control's parent.
    void MoveFocusOn();

    CGlobal m_Global;
    CUserVal m_UserVal;
};
