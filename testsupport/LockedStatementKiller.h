#pragma once
// Holds a statement of a connection on the server and kills the connection while it waits, as
// a server restart or a network failure in the middle of that statement would. A second
// connection locks a table the statement reads; once the watched connection shows the
// statement in the process list, it is killed and the lock is released at once, so whatever
// the program runs next finds the table free. The lock is never held longer than the limit,
// so a test cannot hang on it even when the statement never comes.

#include "testsupport/ConnectionKiller.h"
#include "testsupport/TestDatabase.h"

#include <mysql.h>

#include <chrono>
#include <future>
#include <string>
#include <thread>

namespace kvtest
{
class LockedStatementKiller
{
  public:
    // `lockTables` is the list of LOCK TABLES (e.g. "`db`.immieten WRITE"); `running` a
    // condition on information_schema.PROCESSLIST's INFO column of connection `thread`.
    LockedStatementKiller(unsigned long thread, const std::string& lockTables, const std::string& running,
                          std::chrono::milliseconds limit = std::chrono::seconds(10))
    {
        std::promise<bool> locked;
        m_locked = locked.get_future();
        m_watcher = std::thread([this, thread, lockTables, running, limit, p = std::move(locked)]() mutable {
            watch(thread, lockTables, running, limit, p);
        });
    }
    ~LockedStatementKiller() { join(); }

    // Whether the lock was taken; waits for the answer (the lock's own wait is five seconds).
    bool locked()
    {
        if (!m_lockedKnown)
        {
            m_lockedValue = m_locked.wait_for(std::chrono::seconds(15)) == std::future_status::ready &&
                            m_locked.get();
            m_lockedKnown = true;
        }
        return m_lockedValue;
    }
    // Waits until the lock is released; afterwards killed() tells whether the statement came.
    void join()
    {
        if (m_watcher.joinable())
            m_watcher.join();
    }
    bool killed() const { return m_killed; }
    // The lock connection's error when the lock could not be taken.
    const std::string& error() const { return m_error; }

  private:
    void watch(unsigned long thread, const std::string& lockTables, const std::string& running,
               std::chrono::milliseconds limit, std::promise<bool>& locked)
    {
        MYSQL* lock = connectTestServer("", &m_error);
        const bool ok = lock && mysql_query(lock, "SET SESSION lock_wait_timeout=5") == 0 &&
                        mysql_query(lock, ("LOCK TABLES " + lockTables).c_str()) == 0;
        if (lock && !ok)
            m_error = mysql_error(lock);
        MYSQL* watcher = ok ? connectTestServer("") : nullptr;
        locked.set_value(ok && watcher);
        const auto end = std::chrono::steady_clock::now() + limit;
        while (watcher && std::chrono::steady_clock::now() < end)
        {
            if (statementRuns(watcher, thread, running))
            {
                m_killed = mysql_query(watcher, ("KILL CONNECTION " + std::to_string(thread)).c_str()) == 0;
                break;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        if (lock)
        {
            mysql_query(lock, "UNLOCK TABLES");
            mysql_close(lock);
        }
        if (watcher)
            mysql_close(watcher);
    }

    std::thread m_watcher;
    std::future<bool> m_locked;
    bool m_lockedKnown = false;
    bool m_lockedValue = false;
    bool m_killed = false;
    std::string m_error;
};
} // namespace kvtest
