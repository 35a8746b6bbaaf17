#pragma once
// The text field of a date picker, where the user reads and types the date.

#include <wx/textctrl.h>
#include <wx/window.h>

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
} // namespace kvtest
