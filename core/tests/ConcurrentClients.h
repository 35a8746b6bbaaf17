#pragma once
// Several clients at once against one database, as korvdesk on several desks of one office:
// each client is a process of its own with its own connection, its own table layer and its
// own record objects, so nothing is shared but the server. A client does the program's own
// operations and reports, as text, what it found wrong and which message boxes it met.

#include "core/Datenbank.h"
#include "core/Escape.h"
#include "platform/afxbase/MessageBox.h"
#include "testsupport/TestDatabase.h"

#include <gtest/gtest.h>
#include <mysql.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <random>
#include <string>
#include <vector>

namespace kvtest
{
struct ClientContext
{
    int index = 0;
    std::mt19937 rng;
    // The message boxes this client's operations showed, in order.
    std::vector<std::string> boxes;
    std::vector<std::string> faults;

    void fail(const std::string& what) { faults.push_back(what); }
    // A number in [low, high], from the client's own seeded sequence.
    int random(int low, int high) { return std::uniform_int_distribution<int>(low, high)(rng); }
};

// The seed of a run: KV_SEED when it is set (to repeat a run), else a fresh one. The test
// records it, so a failing run can be repeated with the same mix.
inline unsigned runSeed()
{
    if (const char* s = std::getenv("KV_SEED"); s && *s)
        return static_cast<unsigned>(std::strtoul(s, nullptr, 10));
    const unsigned seed = std::random_device{}();
    ::testing::Test::RecordProperty("seed", std::to_string(seed));
    std::printf("seed %u (KV_SEED=%u repeats this run)\n", seed, seed);
    return seed;
}

namespace detail
{
// A report is one line per text: a text's own line ends and backslashes travel escaped.
inline std::string oneLine(const std::string& text)
{
    std::string line;
    for (char c : text)
        line += c == '\n' ? std::string("\\n") : c == '\\' ? std::string("\\\\") : std::string(1, c);
    return line;
}

inline std::string fromLine(const std::string& line)
{
    std::string text;
    for (size_t i = 0; i < line.size(); ++i)
        if (line[i] == '\\' && i + 1 < line.size())
            text += line[++i] == 'n' ? '\n' : line[i];
        else
            text += line[i];
    return text;
}

inline void writeAll(int fd, const std::string& text)
{
    const char* p = text.data();
    size_t left = text.size();
    while (left > 0)
    {
        const ssize_t n = ::write(fd, p, left);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return;
        p += n;
        left -= static_cast<size_t>(n);
    }
}

// The child's side: connect, wait for the start, work, report, and leave without running the
// parent's exit handlers or closing the parent's connection (its socket is shared after fork).
[[noreturn]] inline void runChild(const std::string& database, int index, unsigned seed, int go, int report,
                                  const std::function<void(ClientContext&)>& work)
{
    ClientContext context;
    context.index = index;
    context.rng.seed(seed + 7919u * static_cast<unsigned>(index + 1));
    std::string error;
    MYSQL* conn = connectTestServer(database, &error);
    CDatenbank db;
    db.m_strName = database;
    if (!conn || db.OpenDatabase(conn) != 1)
    {
        writeAll(report, "fault: client " + std::to_string(index) + " could not connect: " + error + "\n");
        ::_exit(3);
    }
    SetDatabasePointer(&db, nullptr);
    SetMessageBoxHandler([&context](HWND, const CString& text, const CString&, UINT) {
        context.boxes.push_back(text.str());
        return IDOK;
    });
    char c;
    while (::read(go, &c, 1) < 0 && errno == EINTR)
    {
    }
    work(context);
    std::string text;
    for (const std::string& f : context.faults)
        text += "fault: client " + std::to_string(index) + ": " + oneLine(f) + "\n";
    for (const std::string& b : context.boxes)
        text += "box: client " + std::to_string(index) + ": " + oneLine(b) + "\n";
    writeAll(report, text);
    mysql_close(conn);
    ::_exit(0);
}
} // namespace detail

struct ClientsResult
{
    // What the clients found wrong, a client that crashed or did not end included.
    std::vector<std::string> faults;
    // Every message box any client met, "client N: text".
    std::vector<std::string> boxes;
};

// Runs `clients` clients at once on `database`; each runs work(context) once, all starting
// together after every one has connected. A client still running after `limit` is killed and
// reported. Call it before the test starts threads of its own: the clients are forked.
inline ClientsResult runClients(const std::string& database, int clients, unsigned seed,
                                const std::function<void(ClientContext&)>& work,
                                std::chrono::seconds limit = std::chrono::seconds(300))
{
    ClientsResult result;
    int go[2];
    if (::pipe(go) != 0)
    {
        result.faults.push_back("no pipe");
        return result;
    }
    std::fflush(nullptr);
    std::vector<pid_t> pids;
    std::vector<int> reports;
    for (int i = 0; i < clients; ++i)
    {
        int report[2];
        if (::pipe(report) != 0)
        {
            result.faults.push_back("no pipe for client " + std::to_string(i));
            break;
        }
        const pid_t pid = ::fork();
        if (pid == 0)
        {
            ::close(go[1]);
            ::close(report[0]);
            for (int fd : reports)
                ::close(fd);
            detail::runChild(database, i, seed, go[0], report[1], work);
        }
        ::close(report[1]);
        if (pid < 0)
        {
            ::close(report[0]);
            result.faults.push_back("client " + std::to_string(i) + " could not start");
            break;
        }
        pids.push_back(pid);
        reports.push_back(report[0]);
    }
    ::close(go[0]);
    ::close(go[1]); // every child reads end-of-file at once: the start
    std::vector<std::string> texts(reports.size());
    std::vector<bool> open(reports.size(), true);
    size_t stillOpen = reports.size();
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (stillOpen > 0 && std::chrono::steady_clock::now() < deadline)
    {
        std::vector<pollfd> fds;
        std::vector<size_t> which;
        for (size_t i = 0; i < reports.size(); ++i)
            if (open[i])
            {
                fds.push_back({reports[i], POLLIN, 0});
                which.push_back(i);
            }
        if (::poll(fds.data(), fds.size(), 1000) <= 0)
            continue;
        for (size_t k = 0; k < fds.size(); ++k)
        {
            if (!(fds[k].revents & (POLLIN | POLLHUP | POLLERR)))
                continue;
            char buffer[4096];
            const ssize_t n = ::read(fds[k].fd, buffer, sizeof buffer);
            if (n > 0)
                texts[which[k]].append(buffer, static_cast<size_t>(n));
            else if (n == 0 || errno != EINTR)
            {
                open[which[k]] = false;
                --stillOpen;
            }
        }
    }
    for (size_t i = 0; i < pids.size(); ++i)
    {
        if (open[i])
        {
            ::kill(pids[i], SIGKILL);
            result.faults.push_back("client " + std::to_string(i) + " did not end within " +
                                    std::to_string(limit.count()) + " s");
        }
        int status = 0;
        while (::waitpid(pids[i], &status, 0) < 0 && errno == EINTR)
        {
        }
        ::close(reports[i]);
        if (WIFSIGNALED(status) && !open[i])
            result.faults.push_back("client " + std::to_string(i) + " crashed with signal " +
                                    std::to_string(WTERMSIG(status)));
        else if (WIFEXITED(status) && WEXITSTATUS(status) != 0)
            result.faults.push_back("client " + std::to_string(i) + " ended with status " +
                                    std::to_string(WEXITSTATUS(status)));
        size_t start = 0;
        const std::string& text = texts[i];
        while (start < text.size())
        {
            size_t end = text.find('\n', start);
            if (end == std::string::npos)
                end = text.size();
            const std::string line = text.substr(start, end - start);
            if (line.rfind("fault: ", 0) == 0)
                result.faults.push_back(detail::fromLine(line.substr(7)));
            else if (line.rfind("box: ", 0) == 0)
                result.boxes.push_back(detail::fromLine(line.substr(5)));
            start = end + 1;
        }
    }
    return result;
}

// Desks that each own one column of one shared row and store new values of it through the
// record class's own store, from a copy read at a random earlier time. Nobody changes another's
// column, so every store goes through and tells nothing, and at the end each column holds its
// owner's last value (ownedValue(desk, rounds - 1)); a store that writes more than its own
// column puts back another desk's older value.
inline int ownedValue(int desk, int round)
{
    return 1000 * (desk + 1) + round;
}

template <class Record>
ClientsResult runOwnColumnDesks(const std::string& database, int desks, unsigned seed, int rounds,
                                const std::function<bool(Record&)>& load,
                                const std::function<void(Record&, int desk, int value)>& set,
                                const std::function<int(Record&)>& store)
{
    return runClients(database, desks, seed, [&](ClientContext& c) {
        Record r;
        if (!load(r))
            c.fail("the row could not be read");
        for (int round = 0; round < rounds; ++round)
        {
            if (c.random(0, 3) == 0 && !load(r))
                c.fail("the row could not be read again");
            set(r, c.index, ownedValue(c.index, round));
            if (store(r) != 1)
                c.fail("store " + std::to_string(round) + " refused");
        }
    });
}
} // namespace kvtest
