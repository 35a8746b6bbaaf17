#pragma once

#include <gtest/gtest.h>

#include "platform/afxbase/String.h"

#include <chrono>
#include <ostream>

class wxWindow;

// A failed comparison of texts shows the texts.
inline void PrintTo(const CString& s, std::ostream* os)
{
    *os << '"' << s.str() << '"';
}

class wxListCtrl;
class wxPoint;

class wxImage;

namespace kvtest
{
// Starts the window toolkit once per test program, before the first window test runs.
class GuiEnvironment : public ::testing::Environment
{
  public:
    GuiEnvironment(int argc, char** argv) : m_argc(argc), m_argv(argv) {}
    void SetUp() override;
    void TearDown() override;

  private:
    int m_argc;
    char** m_argv;
    bool m_started = false;
};

// Every window test runs scripted: a dialog, message box or file picker that the test did not
// announce with kvafx::TestScript fails it with its text.
class ScriptListener : public ::testing::EmptyTestEventListener
{
  public:
    void OnTestStart(const ::testing::TestInfo&) override;
    void OnTestEnd(const ::testing::TestInfo&) override;
};

// Runs pending toolkit events until none are left or the time is up.
void pumpEvents(int milliseconds = 50);

// How long a test lets events run before it checks that something did not happen, or happened
// only once: nothing can be waited for then. Longer than the controls' own delays (focus loss
// 100 ms, selection 200 ms), with a margin.
inline constexpr int kQuietInterval = 300;

// Runs toolkit events until the condition holds or the time is up; false when it never held.
// Windows, pages and pictures arrive late on a busy machine, so tests wait for the state
// they check instead of for a fixed time.
template <class Done> bool waitFor(Done done, int seconds = 20)
{
    auto until = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    while (std::chrono::steady_clock::now() < until)
    {
        if (done())
            return true;
        pumpEvents(20);
    }
    return done();
}

template <class A, class B> bool sameValue(const A& a, const B& b)
{
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wsign-compare"
    return a == b;
#pragma GCC diagnostic pop
}

// Runs toolkit events until the window has painted itself (it is asked to). A shown window is
// on the display only once the server has mapped it, which comes late on a busy machine.
bool waitForPainted(wxWindow* window, int seconds = 20);

// What the window and its children draw now, rendered by the toolkit into a picture of the
// window's size: independent of other windows lying over it on the screen.
wxImage renderWindow(wxWindow* window);

// A left button press as the toolkit delivers it: to the list's item area, at a point given in
// the list's own coordinates.
void pressLeftInList(wxListCtrl* list, const wxPoint& inList);
} // namespace kvtest

// A window test checks a state that arrives through the toolkit's events: these wait until the
// state holds, and when the time is up fail as EXPECT_*/ASSERT_* would, naming what was waited for.
// Further text can be streamed in as with gtest's own checks.
#define KV_WAIT_SWITCH_ \
    switch (0)      \
    case 0:         \
    default:
#define KV_EXPECT_SOON(cond)                                          \
    KV_WAIT_SWITCH_                                                   \
    if (::kvtest::waitFor([&] { return bool(cond); }))                \
        ;                                                             \
    else                                                              \
        EXPECT_TRUE(cond) << "(gewartet, bis " #cond ") "
#define KV_ASSERT_SOON(cond)                                          \
    KV_WAIT_SWITCH_                                                   \
    if (::kvtest::waitFor([&] { return bool(cond); }))                \
        ;                                                             \
    else                                                              \
        ASSERT_TRUE(cond) << "(gewartet, bis " #cond ") "
#define KV_EXPECT_EQ_SOON(a, b)                                       \
    KV_WAIT_SWITCH_                                                   \
    if (::kvtest::waitFor([&] { return ::kvtest::sameValue(a, b); })) \
        ;                                                             \
    else                                                              \
        EXPECT_EQ(a, b) << "(gewartet, bis " #a " == " #b ") "
#define KV_ASSERT_EQ_SOON(a, b)                                       \
    KV_WAIT_SWITCH_                                                   \
    if (::kvtest::waitFor([&] { return ::kvtest::sameValue(a, b); })) \
        ;                                                             \
    else                                                              \
        ASSERT_EQ(a, b) << "(gewartet, bis " #a " == " #b ") "
