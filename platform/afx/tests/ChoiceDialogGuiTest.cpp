/*
 * Checks CChoiceDialog first through scripted answers, then through the real list window. In the
 * scripted part a handler set with OnChoiceDialog receives the dialog, may change its selection,
 * and its return value becomes the result of DoModal. The desktop part switches the scripts off
 * and answers from the event loop that DoModal runs.
 */
#include "platform/afx/ChoiceDialog.h"
#include "platform/afx/Script.h"
#include "testsupport/GuiEnvironment.h"

#include <gtest/gtest.h>

#include <wx/app.h>
#include <wx/choicdlg.h>

using kvafx::TestScript;

namespace
{
const std::vector<CString> kOrte = {"Andernach", "Kell", "Weißenthurm"};
}

TEST(ChoiceDialog, ScriptsChooseLikeAUser)
{
    std::vector<CString> offered;
    TestScript::OnChoiceDialog([&offered](CChoiceDialog& d) {
        offered = d.GetEntries();
        EXPECT_EQ(d.GetSelection(), 0) << "the first entry is preselected";
        d.SetSelection(2);
        return IDOK;
    });
    CChoiceDialog dlg("Ort auswählen", "Bitte wählen Sie den Ort aus:", kOrte);
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(dlg.GetSelection(), 2);
    EXPECT_EQ(offered, kOrte);

    TestScript::OnChoiceDialog([](CChoiceDialog&) { return IDCANCEL; });
    CChoiceDialog cancelled("Ort auswählen", "", kOrte);
    EXPECT_EQ(cancelled.DoModal(), IDCANCEL);
}

TEST(ChoiceDialog, TheDesktopListShowsTheEntriesAndReturnsTheOneChosen)
{
    // The real window this time, closed from its own event loop as a user's click would.
    TestScript::Finish();
    struct Seen
    {
        wxString caption;
        int preselected = -1;
    } seen;
    for (int answer : {wxID_OK, wxID_CANCEL})
    {
        // Queued before DoModal because that call blocks; the closure then runs inside the
        // dialog's own loop, finds it among the top-level windows and closes it.
        wxTheApp->CallAfter([&seen, answer] {
            for (wxWindow* w : wxTopLevelWindows)
                if (auto* d = dynamic_cast<wxSingleChoiceDialog*>(w); d && d->IsModal())
                {
                    seen.caption = d->GetTitle();
                    seen.preselected = d->GetSelection();
                    // Differs from the preselected 2, so the result tells the cases apart: OK
                    // yields 1, Cancel leaves 2.
                    d->SetSelection(1);
                    d->EndModal(answer);
                }
        });
        CChoiceDialog dlg("Ort auswählen", "Bitte wählen Sie den Ort aus:", kOrte);
        dlg.SetSelection(2);
        INT_PTR result = dlg.DoModal();
        if (answer == wxID_OK)
        {
            EXPECT_EQ(result, IDOK);
            EXPECT_EQ(dlg.GetSelection(), 1);
        }
        else
        {
            EXPECT_EQ(result, IDCANCEL);
            EXPECT_EQ(dlg.GetSelection(), 2) << "a cancelled choice keeps the preselection";
        }
        EXPECT_EQ(seen.caption, wxString::FromUTF8("Ort auswählen"));
        EXPECT_EQ(seen.preselected, 2);
    }
    // Turns scripting back on after Finish, with script messages reported as test failures.
    TestScript::Start([](const std::string& message) { ADD_FAILURE() << message; });
}
