#pragma once
// Whether a window shows whole: no two visible controls lie over each other (a group box or
// frame may hold controls wholly inside it), every label's text fits its control, an entry
// shows its whole value and a list shows its column titles. The template sweep and every
// window test use the same rules.

#include <wx/gdicmn.h>

#include <functional>
#include <string>
#include <vector>

class wxWindow;

namespace kvtest
{
struct LayoutRules
{
    // Controls that are checked at all; by default every child window.
    std::function<bool(wxWindow*)> include;
    // Two controls its owner shows one at a time although both are shown now (a bare template).
    std::function<bool(wxWindow*, wxWindow*)> alternatives;
    // Whether a label breaks at spaces; by default as the toolkit draws it.
    std::function<bool(wxWindow*)> wraps;
    // How a control is named in a finding; by default class, id, text and place.
    std::function<std::string(wxWindow*)> describe;
};

// Where a control draws: the toolkit gives a control at least the room its content asks for,
// even where its window was made smaller.
wxRect DrawnRect(wxWindow* control);

// The findings among the children of `parent`, one level deep.
std::vector<std::string> CheckControls(wxWindow* parent, const LayoutRules& rules = {});

// The findings in the whole window: among its children and those of every panel and shown
// page inside it.
std::vector<std::string> CheckWindowLayout(wxWindow* root);

// Names a window of the program for a finding: the dialog's template and caption, or the
// view's class and its frame's title.
std::string DescribeLayoutRoot(wxWindow* root);

// Window tests: checks every dialog and view of the program as it is shown and when a test's
// script acts on it; a finding fails the running test. Started and stopped with the toolkit.
// It runs in every window test; KV_LAYOUT_CHECK=0 switches it off for a diagnosis.
bool LayoutWatchWanted();
void StartLayoutWatch();
void StopLayoutWatch();
// A new test: findings already reported are reported again.
void ForgetLayoutFindings();
} // namespace kvtest
