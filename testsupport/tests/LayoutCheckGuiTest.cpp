// The check that every window test runs on the windows it shows: what a user would see cut or
// covered is found, and what shows whole, or is out of sight, is not.
#include "testsupport/GuiEnvironment.h"
#include "testsupport/LayoutCheck.h"

#include "platform/afx/Script.h"
#include "platform/afx/Toolkit.h"
#include "platform/afx/Wnd.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/dialog.h>
#include <wx/listctrl.h>
#include <wx/panel.h>
#include <wx/radiobut.h>
#include <wx/statbmp.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <cctype>
#include <functional>
#include <string>
#include <vector>

namespace
{
// The texts of this file are UTF-8, whatever the locale.
wxString u8(const char* text)
{
    return wxString::FromUTF8(text);
}

// Joins the findings one per line, so that a failed assertion prints them all.
std::string joined(const std::vector<std::string>& findings)
{
    std::string all;
    for (const std::string& f : findings)
        all += f + "\n";
    return all;
}

// A button or box just wider than its caption's text, at the height it asks for: its frame or
// mark does not fit beside the text.
void sizedToCaption(wxControl* control, int spare)
{
    // The mnemonic mark is taken out before measuring because it is not drawn as a character. The
    // width becomes the bare text plus spare pixels: a 70 pixel caption with a spare of 2 gives a
    // control 72 wide.
    const int text = control->GetTextExtent(wxControl::RemoveMnemonics(control->GetLabel())).x;
    control->SetSize(text + spare, control->GetBestSize().y);
}

void sizedToBest(wxControl* control)
{
    // The best size has room for the caption and for the mark or frame beside it, the counterpart
    // to sizedToCaption.
    control->SetSize(control->GetBestSize());
}

// One window to build and what the check must say about it. The build function puts its controls
// on the panel it is handed, which then owns them.
struct Case
{
    const char* name;
    std::function<void(wxWindow*)> build;
    // A part of the one finding expected; null when the window shows whole.
    const char* finding;
};

// Cases mostly come in pairs that differ in one thing, such as width, position, visibility or
// creation order, so a rule that reports too much fails as surely as one that reports too little.
// A new row becomes a test of its own through the instantiation below.
const Case cases[] = {
    {"two buttons over each other",
     [](wxWindow* p) {
         // The buttons span x 10 to 130 and 60 to 180 at the same height, so they share a strip 70
         // pixels wide.
         new wxButton(p, 1, u8("Hinzufügen"), wxPoint(10, 10), wxSize(120, 26));
         new wxButton(p, 2, u8("Bearbeiten"), wxPoint(60, 10), wxSize(120, 26));
     },
     "overlaps"},
    {"a label under an entry",
     [](wxWindow* p) {
         // The label's rectangle, y 14 to 34 and x 10 to 90, lies entirely within the entry's.
         // Being wholly covered by an entry still counts as a finding, unlike being wholly covered
         // by a panel further down.
         new wxStaticText(p, wxID_ANY, u8("Telefon"), wxPoint(10, 14), wxSize(80, 20));
         new wxTextCtrl(p, 3, wxString(), wxPoint(10, 10), wxSize(200, 24));
     },
     "overlaps"},
    {"buttons side by side", [](wxWindow* p) {
         // The first button ends at x 130 and the second starts at 140, so a gap of 10 pixels
         // remains.
         new wxButton(p, 1, u8("Hinzufügen"), wxPoint(10, 10), wxSize(120, 26));
         new wxButton(p, 2, u8("Bearbeiten"), wxPoint(140, 10), wxSize(120, 26));
     },
     nullptr},
    {"the second of two buttons on one place hidden",
     [](wxWindow* p) {
         // Both rectangles are identical, so only the hidden state of the second button keeps this
         // from being an overlap.
         new wxButton(p, 1, u8("Hinzufügen"), wxPoint(10, 10), wxSize(120, 26));
         (new wxButton(p, 2, u8("Bearbeiten"), wxPoint(10, 10), wxSize(120, 26)))->Hide();
     },
     nullptr},
    {"a cut label",
     [](wxWindow* p) { new wxStaticText(p, wxID_ANY, u8("Zugewiesene"), wxPoint(10, 10), wxSize(30, 20)); },
     "does not show its text"},
    {"a cut button text",
     [](wxWindow* p) { new wxButton(p, 1, u8("Zuweisung aufheben"), wxPoint(10, 10), wxSize(40, 26)); },
     "does not show its text"},
    {"a cut check box text",
     [](wxWindow* p) { new wxCheckBox(p, 1, u8("Auswahl einschränken"), wxPoint(10, 10), wxSize(40, 20)); },
     "does not show its text"},
    {"a check box as wide as its caption but not its mark",
     [](wxWindow* p) { sizedToCaption(new wxCheckBox(p, 1, u8("Zugewiesene"), wxPoint(10, 10)), 2); },
     "does not show its text"},
    {"a check box as wide as its caption and mark",
     [](wxWindow* p) { sizedToBest(new wxCheckBox(p, 1, u8("Zugewiesene"), wxPoint(10, 10))); }, nullptr},
    {"a radio button as wide as its caption but not its mark",
     [](wxWindow* p) { sizedToCaption(new wxRadioButton(p, 1, u8("Überfällige"), wxPoint(10, 10)), 2); },
     "does not show its text"},
    {"a button as wide as its caption but not its frame",
     [](wxWindow* p) {
         // With wxBU_EXACTFIT the button asks for no more than its caption and frame need, so the
         // one spare pixel here is clearly less than the frame takes.
         sizedToCaption(new wxButton(p, 1, u8("Zuweisung aufheben"), wxPoint(10, 10), wxDefaultSize, wxBU_EXACTFIT),
                        1);
     },
     "does not show its text"},
    {"a button as wide as its caption and frame",
     [](wxWindow* p) {
         // The same style as the case before, now at the best size, so that only the width differs
         // between the two.
         sizedToBest(new wxButton(p, 1, u8("Zuweisung aufheben"), wxPoint(10, 10), wxDefaultSize, wxBU_EXACTFIT));
     },
     nullptr},
    {"a label that fits on two lines",
     [](wxWindow* p) { new wxStaticText(p, wxID_ANY, u8("Telefon, Durchwahl"), wxPoint(10, 10), wxSize(90, 60)); },
     nullptr},
    {"a cut value",
     [](wxWindow* p) { new wxTextCtrl(p, 3, u8("262.500,00 EUR"), wxPoint(10, 10), wxSize(40, 24)); },
     "cuts its value \"262.500,00 EUR\""},
    {"a value that fits",
     [](wxWindow* p) { new wxTextCtrl(p, 3, u8("0,00"), wxPoint(10, 10), wxSize(120, 24)); },
     nullptr},
    {"a long value the user typed",
     [](wxWindow* p) {
         // The text is far wider than 60 pixels. MarkDirty sets the modified flag as typing would,
         // and that flag is what separates this case from the cut value above, whose text came
         // from the constructor.
         auto* edit = new wxTextCtrl(p, 3, u8("Musterstraße 12, Hinterhaus links"), wxPoint(10, 10), wxSize(60, 24));
         edit->MarkDirty();
     },
     nullptr},
    {"an entry partly under a form",
     [](wxWindow* p) {
         // The entry ends at x 110 and the panel begins at 100, so the last 10 pixels are covered
         // and the rest stays visible.
         new wxTextCtrl(p, 3, wxString(), wxPoint(10, 10), wxSize(100, 24));
         new wxPanel(p, wxID_ANY, wxPoint(100, 0), wxSize(200, 200));
     },
     "overlaps"},
    {"controls wholly under a form laid over them",
     [](wxWindow* p) {
         // Label and entry both lie inside the panel's 300 by 200 area and are created before it.
         // Nothing of them peeks out, so they count as out of sight rather than cut.
         new wxStaticText(p, wxID_ANY, u8("Titel"), wxPoint(10, 10), wxSize(100, 20));
         new wxTextCtrl(p, 3, wxString(), wxPoint(10, 40), wxSize(100, 24));
         new wxPanel(p, wxID_ANY, wxPoint(0, 0), wxSize(300, 200));
     },
     nullptr},
    {"a picture under the controls as the window's ground",
     [](wxWindow* p) {
         // The picture is created first and holds both later controls completely, which makes it a
         // background.
         new wxStaticBitmap(p, wxID_ANY, wxBitmap(380, 260), wxPoint(0, 0), wxSize(380, 260));
         new wxStaticText(p, wxID_ANY, u8("Jahr"), wxPoint(20, 20), wxSize(100, 20));
         new wxButton(p, 1, u8("Abbrechen"), wxPoint(20, 60), wxSize(120, 26));
     },
     nullptr},
    {"a picture over a button",
     [](wxWindow* p) {
         // The same rectangles as in the background case with the order reversed: the picture now
         // comes after the button, so creation order alone turns an accepted layout into a
         // finding.
         new wxButton(p, 1, u8("Abbrechen"), wxPoint(20, 60), wxSize(120, 26));
         new wxStaticBitmap(p, wxID_ANY, wxBitmap(380, 260), wxPoint(0, 0), wxSize(380, 260));
     },
     "overlaps"},
    {"a picture reaching over part of a button",
     [](wxWindow* p) {
         // The picture ends at 80 in both directions while the button spans x 20 to 140 and y 60
         // to 86. It is created first but does not hold the whole button, so it is no background.
         new wxStaticBitmap(p, wxID_ANY, wxBitmap(80, 80), wxPoint(0, 0), wxSize(80, 80));
         new wxButton(p, 1, u8("Abbrechen"), wxPoint(20, 60), wxSize(120, 26));
     },
     "overlaps"},
    {"a pane that has no room yet",
     [](wxWindow* p) {
         // Pane and children all have width 0. Their texts cannot show, yet nothing is reported,
         // since a pane without room shows nothing at all.
         auto* pane = new wxPanel(p, wxID_ANY, wxPoint(0, 0), wxSize(0, 40));
         new wxStaticText(pane, wxID_ANY, u8("Adresse"), wxPoint(2, 12), wxSize(0, 17));
         new wxButton(pane, 1, u8("Suchen"), wxPoint(2, 10), wxSize(0, 26));
     },
     nullptr},
    {"a cut column title",
     [](wxWindow* p) {
         // Only the first title is too wide for its column of 24 pixels; the second has 150, so
         // exactly one finding is expected.
         auto* list = new wxListCtrl(p, 4, wxPoint(10, 10), wxSize(300, 120), wxLC_REPORT);
         list->InsertColumn(0, u8("Periode"), wxLIST_FORMAT_LEFT, 24);
         list->InsertColumn(1, u8("Gegenkonto"), wxLIST_FORMAT_LEFT, 150);
     },
     "cuts its column title \"Periode\""},
    {"a button wholly inside a group box",
     [](wxWindow* p) {
         // The box spans x 5 to 205 and y 5 to 85, the button x 20 to 120 and y 30 to 56, so no
         // edge is crossed.
         new wxStaticBox(p, wxID_ANY, u8("Statistik"), wxPoint(5, 5), wxSize(200, 80));
         new wxButton(p, 1, u8("Zuweisen"), wxPoint(20, 30), wxSize(100, 26));
     },
     nullptr},
    {"a button over a group box's edge",
     [](wxWindow* p) {
         // The button runs to x 250 while the box ends at 205, so it sticks out by 45 pixels and
         // crosses the right edge.
         new wxStaticBox(p, wxID_ANY, u8("Statistik"), wxPoint(5, 5), wxSize(200, 80));
         new wxButton(p, 1, u8("Zuweisen"), wxPoint(150, 30), wxSize(100, 26));
     },
     "cross each other's edge"},
};

class LayoutCheck : public ::testing::TestWithParam<Case>
{
};

TEST_P(LayoutCheck, FindsWhatAUserSeesCutOrCovered)
{
    const Case& c = GetParam();
    auto* dialog = new wxDialog(nullptr, wxID_ANY, u8("Probe"), wxDefaultPosition, wxSize(400, 300));
    // The controls at the sizes the program's template windows give them.
    kvafx::UseTemplateSizes(dialog);
    auto* panel = new wxPanel(dialog);
    c.build(panel);
    dialog->Show();
    // The check runs only once the window is painted; a window that never gets there ends the test
    // here.
    ASSERT_TRUE(kvtest::waitForPainted(dialog));
    const std::vector<std::string> findings = kvtest::CheckWindowLayout(dialog);
    if (c.finding)
    {
        // Exactly one finding is required, so a second, unexpected one fails the case too. The
        // assertion also ends the test before findings[0] could be read from an empty list.
        ASSERT_EQ(findings.size(), 1u) << joined(findings);
        EXPECT_NE(findings[0].find(c.finding), std::string::npos) << findings[0];
    }
    else
        EXPECT_TRUE(findings.empty()) << joined(findings);
    dialog->Destroy();
}

INSTANTIATE_TEST_SUITE_P(Cases, LayoutCheck, ::testing::ValuesIn(cases),
                         [](const ::testing::TestParamInfo<Case>& info) {
                             // GoogleTest accepts only letters, digits and underscores in these
                             // names, so the rest is dropped: "a cut label" becomes "acutlabel".
                             // Case names must still differ after that. The cast keeps a negative
                             // char out of isalnum.
                             std::string name;
                             for (const char* p = info.param.name; *p; ++p)
                                 if (std::isalnum(static_cast<unsigned char>(*p)))
                                     name += *p;
                             return name;
                         });

// A window of the program that a test shows fails that test by itself, naming the controls.
TEST(LayoutWatch, AWindowShownWithOverlappingButtonsFailsTheTest)
{
    auto* dialog = new wxDialog(nullptr, wxID_ANY, u8("Briefe"), wxDefaultPosition, wxSize(400, 200));
    kvafx::UseTemplateSizes(dialog);
    new wxButton(dialog, 1, u8("Hinzufügen"), wxPoint(10, 10), wxSize(120, 26));
    new wxButton(dialog, 2, u8("Bearbeiten"), wxPoint(60, 10), wxSize(120, 26));
    CWnd window;
    window.Attach(dialog);
    // The watch starts before the dialog is shown, so that it sees the window appear.
    kvtest::StartLayoutWatch();
    // Passes only if the block raises exactly one nonfatal failure containing this text. The
    // failure is caught here and does not count against the test itself.
    EXPECT_NONFATAL_FAILURE(
        {
            dialog->Show();
            kvtest::waitForPainted(dialog);
            kvtest::pumpEvents(kvtest::kQuietInterval);
        },
        "\"Hinzufügen\" [10,10 120x26] overlaps wxButton 2 \"Bearbeiten\"");
    // Where the run wants the watch anyway, it stays on for the tests that follow.
    if (!kvtest::LayoutWatchWanted())
        kvtest::StopLayoutWatch();
    // The wrapper lets go of the dialog before the dialog is destroyed.
    window.Detach();
    dialog->Destroy();
}
} // namespace
