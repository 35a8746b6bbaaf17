/*
 * Sends synthetic mouse events to a link control and checks after each that the hover flag and the
 * font weight change together. The steps share one control, so each starts from the state the step
 * before it left.
 */
#include "shell/Internetlink.h"
#include "testsupport/GuiEnvironment.h"

#include <gtest/gtest.h>

#include <wx/app.h>
#include <wx/frame.h>

TEST(Internetlink, BoldWhileThePointerIsOverItNormalAfterLeavingOrClicking)
{
    auto* frame = new wxFrame(nullptr, wxID_ANY, "Link");
    {
        CWnd parent;
        parent.Attach(frame);
        CInternetlink link;
        ASSERT_TRUE(link.Create("www.korvane.de", WS_VISIBLE, CRect(0, 0, 120, 20), &parent, 1323));
        // ProcessEvent runs the handlers before it returns, so the state can be read right after
        // the call and no real pointer is needed.
        auto mouse = [&](wxEventType type) {
            wxMouseEvent e(type);
            e.SetEventObject(link.GetWx());
            link.GetWx()->GetEventHandler()->ProcessEvent(e);
        };
        // 0 stands for "no font", so a missing font fails the comparison instead of dereferencing
        // null.
        auto weight = [&] { return link.GetFont() ? link.GetFont()->GetWeight() : 0; };

        struct Step
        {
            const char* what;
            wxEventType event;
            bool hover;
            int weight;
        } steps[] = {
            {"enter", wxEVT_ENTER_WINDOW, true, FW_BOLD},
            {"move inside", wxEVT_MOTION, true, FW_BOLD},
            {"leave", wxEVT_LEAVE_WINDOW, false, FW_NORMAL},
            {"enter again", wxEVT_ENTER_WINDOW, true, FW_BOLD},
            {"click", wxEVT_LEFT_DOWN, false, FW_NORMAL},
        };
        for (const auto& s : steps)
        {
            mouse(s.event);
            EXPECT_EQ(link.IsHover(), s.hover) << s.what;
            EXPECT_EQ(weight(), s.weight) << s.what;
        }
        EXPECT_EQ(link.GetFont()->GetFaceName(), CString("Arial"));
        EXPECT_EQ(link.GetFont()->GetHeight(), 14);
        // The wrapper lets go of the frame here, because the frame is destroyed through wx below.
        parent.Detach();
    }
    frame->Destroy();
    // The toolkit deletes the frame when idle; it goes with its test.
    kvtest::waitFor([&] { return !wxTheApp->IsScheduledForDestruction(frame); });
}
