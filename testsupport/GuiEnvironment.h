#pragma once

#include <gtest/gtest.h>

#include <chrono>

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
} // namespace kvtest
