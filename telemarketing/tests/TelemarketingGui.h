#pragma once
// The telemarketing tables with their setters and agent (TelemarketingDb.h), an application
// object, Tina logged in, and dialogs and message boxes going through the test script.

#include "platform/afx/Script.h"
#include "telemarketing/tests/TelemarketingDb.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

class TelemarketingGuiTest : public TelemarketingDbTest
{
  protected:
    void SetUp() override
    {
        TelemarketingDbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        m_app = std::make_unique<CKvApp>();
        ASSERT_TRUE(CKvApp::SetUser("Tina Terminleger"));
        kvafx::TestScript::Start([](const std::string& failure) { ADD_FAILURE() << failure; });
    }
    void TearDown() override
    {
        kvafx::TestScript::Finish();
        m_app.reset();
        TelemarketingDbTest::TearDown();
    }

    std::unique_ptr<CKvApp> m_app;
};
