/*
 * Runs the installer program through the shell with no input and expects exit status 0.
 */
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <string>

TEST(InstwizProgram, StartsAndExitsCleanly)
{
    int status = std::system((std::string("'") + KV_INSTWIZ + "' </dev/null").c_str());
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
}
