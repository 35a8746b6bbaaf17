#pragma once
// A program user with a rights level, for tests that act as an administrator or as a user
// without the maximum rights.
#include "family/kvdata/windows/User.h"

#include <gtest/gtest.h>

inline void addTestUser(const char* name, unsigned rights)
{
    CUser user;
    user.Exists(1);
    user.Name = name;
    user.Rights = rights;
    user.SetPassword("Start!2026");
    ASSERT_NE(user.Add(), 0u);
}
