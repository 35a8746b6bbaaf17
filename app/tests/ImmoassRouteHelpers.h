#pragma once
// What the assistant's route tests share: the rows of a table as text (testsupport/RowText.h)
// and a click on an arrow control as the mouse gives it.

#include "platform/afx/Dialog.h"
#include "testsupport/RowText.h"

#include <gtest/gtest.h>
#include <wx/spinbutt.h>

namespace kvtest
{
inline void spinPfeil(CDialog& d, int spinId, int richtung)
{
    auto* spin = dynamic_cast<wxSpinButton*>(d.GetDlgItem(spinId)->GetWx());
    ASSERT_NE(spin, nullptr);
    const int neu = spin->GetValue() + richtung;
    spin->SetValue(neu);
    wxSpinEvent e(wxEVT_SPIN, spin->GetId());
    e.SetEventObject(spin);
    e.SetPosition(neu);
    spin->GetEventHandler()->ProcessEvent(e);
}
} // namespace kvtest
