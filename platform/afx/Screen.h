#pragma once
// Driving the program through the display as a user does: the pointer moves to a control's
// visible centre and the buttons and keys are pressed through the X server (XTest), so a
// click reaches whatever lies on top there, as a user's would. Used by the test scripts.

#include <wx/gdicmn.h>
#include <wx/string.h>

#include <string>

class wxWindow;

namespace kvafx::screen
{
// False where the program does not run on an X display that offers XTest.
bool Available();

// Waits (running events) until the window's top-level is mapped and viewable; false when it
// never is within the time.
bool WaitShown(wxWindow* window, int seconds = 10);

// The centre of the part of `control` that its parents leave visible, in screen coordinates;
// false when nothing of it is visible.
bool VisibleCentre(wxWindow* control, wxPoint& centre);

// The window of ours that a press at this point of the screen reaches, as the toolkit routes
// it; nullptr when it reaches none of ours. Moves the pointer there.
wxWindow* WindowAt(const wxPoint& onScreen);

// True when a press on `hit` reaches `control`: the same window or one of its parts.
bool Reaches(wxWindow* hit, wxWindow* control);

// Waits until the control lies on top at its visible centre (plus `offset`), where the
// pointer then is; false with the reason (what lies over it) when it does not.
bool Reachable(wxWindow* control, wxPoint& at, std::string& error, wxPoint offset = wxPoint());

// Class, id, text and top-level title of a window, for messages.
std::string Describe(wxWindow* window);

// Moves the pointer to the control's visible centre (plus `offset`) and clicks (twice for a
// double click). The control must be the topmost window there; otherwise nothing is
// pressed and `error` says what lies over it.
bool Click(wxWindow* control, std::string& error, bool doubleClick = false, wxPoint offset = wxPoint());

// Clicks the "+" (up) or "-" arrow of a spin control.
bool ClickSpinArrow(wxWindow* spin, bool up, std::string& error);

// Presses a key (an X keysym, e.g. XK_Return) with the modifiers (wxMOD_SHIFT, wxMOD_CONTROL)
// through the X server into the window that holds the keyboard. `into` is the window the key
// is meant for: its top-level is activated first, as a user's click on it would.
bool PressKeysym(wxWindow* into, unsigned long keysym, int modifiers, std::string& error);

// Types the text key by key into the focused control of `into`'s top-level.
bool TypeText(wxWindow* into, const wxString& text, std::string& error);
// Opens the frame's menu and chooses the item with the command through the screen (title,
// submenus, item); false with the reason when the item is missing or grey.
bool ChooseMenu(wxWindow* frame, int commandId, std::string& error);

// Presses the right button on the control's visible centre (plus `offset`) and, in the context
// menu that the press opens, chooses the item with the text (its mnemonic mark left out): by a
// click on it, or with `byKey` by the arrow keys and Return. False with the reason when the
// control is not reachable, no menu came up or the menu has no such item (the menu is then
// closed with Escape).
bool ChooseContextMenu(wxWindow* control, const std::string& item, bool byKey, std::string& error,
                       wxPoint offset = wxPoint());
} // namespace kvafx::screen
