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
    // No call may come without data: only a fixed wait of a few watch rounds shows that.
    kvtest::pumpEvents(3 * CSocketWatch::kIntervalMs);
    EXPECT_EQ(calls, 0);
    ASSERT_EQ(write(fd[1], "m", 1), 1);
    // Whole watch rounds, so that a second call for the one byte would show too.
    for (int i = 0; i < 20 && calls == 0; ++i)
        kvtest::pumpEvents(CSocketWatch::kIntervalMs);
    EXPECT_EQ(calls, 1);
    CSocketWatch::Instance().Remove(token);
    close(fd[0]);
    close(fd[1]);
}
