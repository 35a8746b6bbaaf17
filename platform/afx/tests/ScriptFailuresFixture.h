#pragma once
// Script failures go to a list first, so a test can check the message of one it provokes;
// whatever is left fails the test at its end.
#include "platform/afx/Script.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

class ScriptFailures : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        kvafx::TestScript::Start([this](const std::string& m) { failures.push_back(m); });
    }
    void TearDown() override
    {
        kvafx::TestScript::Finish();
        for (const auto& f : failures)
            ADD_FAILURE() << f;
    }
    std::vector<std::string> takeFailures()
    {
        auto f = failures;
        failures.clear();
        return f;
    }
    std::vector<std::string> failures;
};
