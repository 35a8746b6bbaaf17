#pragma once
// What the assistant's route tests share: the rows of a table as text (testsupport/RowText.h),
// a click on an arrow control as the mouse gives it, and a second desk (core/tests/ZweiterArbeitsplatz.h)
// with the store it makes most often.

#include "core/tests/ZweiterArbeitsplatz.h"
#include "immoass/property/Immobilie.h"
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

// The second desk's store of a new name, "Umbenannt", for the property it read.
inline void umbenennen(CImmobilie& b)
{
    b.Bezeichnung = "Umbenannt";
    EXPECT_EQ(b.UpdateChanged(), 1);
}

} // namespace kvtest
