/*
 * Drives CSocketWatch by calling Poll directly on socket pairs, with no main loop. Poll gives the
 * number of handlers it called, a handler that returns false loses its socket, and a Poll from
 * inside a handler calls nothing. The watch is one shared instance and the handlers refer to
 * locals, so each token must be gone before its test ends.
 */
#include "shell/SocketWatch.h"

#include <gtest/gtest.h>

#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>

namespace
{
struct Pair
{
    int fd[2] = {-1, -1};
    Pair() { socketpair(AF_UNIX, SOCK_STREAM, 0, fd); }
    ~Pair()
    {
        // A test that closes an end early sets it to -1, so that a number the system may have
        // given out again isn't closed here.
        for (int f : fd)
            if (f >= 0)
                close(f);
    }
};
} // namespace

TEST(SocketWatch, CallsOnlySocketsWithDataAndDropsClosedOnes)
{
    CSocketWatch& watch = CSocketWatch::Instance();
    Pair a, b;
    int callsA = 0, callsB = 0;
    char buffer[16];
    int tokenA = watch.Add(a.fd[0], [&] {
        ++callsA;
        ssize_t n = read(a.fd[0], buffer, sizeof buffer);
        return n > 0; // the peer closed: no more calls
    });
    int tokenB = watch.Add(b.fd[0], [&] {
        ++callsB;
        return read(b.fd[0], buffer, sizeof buffer) > 0;
    });
    ASSERT_NE(tokenA, 0);
    ASSERT_NE(tokenB, tokenA);
    EXPECT_EQ(watch.Add(-1, [] { return true; }), 0);

    EXPECT_EQ(watch.Poll(), 0) << "nothing arrived, nothing is called and nothing waits";
    ASSERT_EQ(write(a.fd[1], "x", 1), 1);
    EXPECT_EQ(watch.Poll(), 1);
    EXPECT_EQ(callsA, 1);
    EXPECT_EQ(callsB, 0);

    // A closed peer makes the socket readable with 0 bytes: the handler runs a second time,
    // returns false and is dropped.
    close(a.fd[1]);
    a.fd[1] = -1;
    EXPECT_EQ(watch.Poll(), 1);
    EXPECT_FALSE(watch.IsWatched(tokenA));
    EXPECT_EQ(watch.Poll(), 0);
    EXPECT_EQ(callsA, 2);

    watch.Remove(tokenB);
    ASSERT_EQ(write(b.fd[1], "y", 1), 1);
    EXPECT_EQ(watch.Poll(), 0);
    EXPECT_EQ(callsB, 0);
}

TEST(SocketWatch, AHandlerThatWaitsIsNotEnteredAgain)
{
    CSocketWatch& watch = CSocketWatch::Instance();
    Pair p;
    // inner starts at -1, so the 0 expected below proves that the nested Poll ran, with the byte
    // still unread.
    int depth = 0, maxDepth = 0, inner = -1;
    int token = watch.Add(p.fd[0], [&] {
        ++depth;
        maxDepth = std::max(maxDepth, depth);
        // As a message box would: the main loop runs on while the handler waits.
        inner = watch.Poll();
        char c;
        (void)!read(p.fd[0], &c, 1);
        --depth;
        return true;
    });
    ASSERT_EQ(write(p.fd[1], "z", 1), 1);
    EXPECT_EQ(watch.Poll(), 1);
    EXPECT_EQ(maxDepth, 1);
    EXPECT_EQ(inner, 0);
    watch.Remove(token);
}
