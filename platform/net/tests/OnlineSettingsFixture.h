#pragma once
// Tests that change the online settings: ten-second time limits, so a hang shows soon, and the
// settings as they were afterwards.

#include "platform/net/OnlineSettings.h"

#include <gtest/gtest.h>

namespace kvtest
{
class OnlineSettingsTest : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        saved = OnlineSettings();
        OnlineSettings().connectTimeoutMs = 10000;
        OnlineSettings().ioTimeoutMs = 10000;
    }
    void TearDown() override { OnlineSettings() = saved; }
    COnlineSettings saved;
};
} // namespace kvtest
