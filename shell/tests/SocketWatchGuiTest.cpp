#include "shell/SocketWatch.h"
#include "testsupport/GuiEnvironment.h"

#include <gtest/gtest.h>

#include <sys/socket.h>
#include <unistd.h>

TEST(SocketWatch, TheMainLoopCallsTheHandlerWhenDataArrives)
{
    int fd[2];
    ASSERT_EQ(socketpair(AF_UNIX, SOCK_STREAM, 0, fd), 0);
    int calls = 0;
    int token = CSocketWatch::Instance().Add(fd[0], [&] {
        char c;
        ++calls;
        return read(fd[0], &c, 1) > 0;
    });
    // No call may come without data (the quiet interval spans several watch rounds).
    kvtest::pumpEvents(kvtest::kQuietInterval);
    EXPECT_EQ(calls, 0);
    ASSERT_EQ(write(fd[1], "m", 1), 1);
    KV_ASSERT_SOON(calls > 0);
    // The one byte must not bring a second call.
    kvtest::pumpEvents(kvtest::kQuietInterval);
    EXPECT_EQ(calls, 1);
    CSocketWatch::Instance().Remove(token);
    close(fd[0]);
    close(fd[1]);
}
