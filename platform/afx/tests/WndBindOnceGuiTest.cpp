#include "platform/afx/Wnd.h"
#include "testsupport/GuiEnvironment.h"

#include <gtest/gtest.h>

#include <wx/app.h>
#include <wx/frame.h>
#include <wx/panel.h>

#include <new>

namespace
{
class BindOnce : public ::testing::Test
{
  protected:
    void SetUp() override { m_frame = new wxFrame(nullptr, wxID_ANY, "Bindungen"); }
    void TearDown() override
    {
        m_frame->Destroy();
        // The toolkit deletes the frame when idle; it goes with its test.
        kvtest::waitFor([&] { return !wxTheApp->IsScheduledForDestruction(m_frame); });
    }
    wxFrame* m_frame = nullptr;
};

const char tagA = 0;
const char tagB = 0;
} // namespace

TEST_F(BindOnce, OncePerWindowAndTag)
{
    auto* first = new wxPanel(m_frame);
    auto* second = new wxPanel(m_frame);
    EXPECT_TRUE(CWnd::BindOnce(first, &tagA));
    EXPECT_FALSE(CWnd::BindOnce(first, &tagA)) << "the same tag binds once";
    EXPECT_TRUE(CWnd::BindOnce(first, &tagB)) << "another tag binds on its own";
    EXPECT_TRUE(CWnd::BindOnce(second, &tagA)) << "another window binds on its own";
    EXPECT_FALSE(CWnd::BindOnce(nullptr, &tagA));
}

// A window destroyed and a new one made in the same memory: the new one must bind its
// handlers, or its events would reach nobody.
TEST_F(BindOnce, NewWindowAtAFreedAddressBindsAgain)
{
    alignas(wxPanel) unsigned char storage[sizeof(wxPanel)];
    auto* old = new (storage) wxPanel(m_frame);
    ASSERT_TRUE(CWnd::BindOnce(old, &tagA));
    ASSERT_FALSE(CWnd::BindOnce(old, &tagA));
    old->~wxPanel();

    auto* reborn = new (storage) wxPanel(m_frame);
    ASSERT_EQ(static_cast<void*>(old), static_cast<void*>(reborn));
    EXPECT_TRUE(CWnd::BindOnce(reborn, &tagA));
    EXPECT_FALSE(CWnd::BindOnce(reborn, &tagA));
    reborn->~wxPanel();
}

// A CWnd that attaches its window binds its own handlers once, and again for the next window.
TEST_F(BindOnce, AttachedObjectUsesItsWindow)
{
    CWnd wnd;
    EXPECT_FALSE(wnd.BindOnce(&tagA)) << "no window, nothing to bind";
    auto* panel = new wxPanel(m_frame);
    wnd.Attach(panel);
    EXPECT_TRUE(wnd.BindOnce(&tagA));
    EXPECT_FALSE(wnd.BindOnce(&tagA));
    wnd.Detach();
    wnd.Attach(new wxPanel(m_frame));
    EXPECT_TRUE(wnd.BindOnce(&tagA));
    wnd.Detach();
}
