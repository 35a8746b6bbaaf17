#pragma once
// What the assistant's route tests share: the rows of a table as text (testsupport/RowText.h),
// a click on an arrow control as the mouse gives it, and a second desk (core/tests/ZweiterArbeitsplatz.h).

#include "core/tests/ZweiterArbeitsplatz.h"
#include "platform/afx/Dialog.h"
#include "testsupport/RowText.h"

#include <string>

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
