#pragma once
// The text field of a date picker, where the user reads and types the date.

#include "platform/afx/Screen.h"

#include <gtest/gtest.h>

#include <wx/textctrl.h>
#include <wx/window.h>

#include <string>

namespace kvtest
{
inline wxTextCtrl* dateField(wxWindow* picker)
{
    for (wxWindow* child : picker ? picker->GetChildren() : wxWindowList())
    {
        if (auto* field = dynamic_cast<wxTextCtrl*>(child))
            return field;
        if (wxTextCtrl* inner = dateField(child))
            return inner;
    }
    return nullptr;
}

// Types a date over the one the field shows, as a user does: a click, Ctrl+A, the keys.
inline void typeDate(wxTextCtrl* field, const char* date)
{
    constexpr unsigned long keyA = 0x61; // XK_a
    std::string error;
    EXPECT_TRUE(kvafx::screen::Click(field, error) &&
                kvafx::screen::PressKeysym(field, keyA, wxMOD_CONTROL, error) &&
                kvafx::screen::TypeText(field, date, error))
        << error;
}
} // namespace kvtest
