#pragma once
// Kills a server connection from a second one while it runs a certain statement, as a server
// restart or a network failure would: the statement dies on the server, not before it.

#include "testsupport/TestDatabase.h"

#include <mysql.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>

namespace kvtest
{
// Whether connection `thread` runs a statement that meets `running`, a condition on
// information_schema.PROCESSLIST's INFO column; asked through the connection `watcher`.
inline bool statementRuns(MYSQL* watcher, unsigned long thread, const std::string& running)
{
    const std::string sql =
        "SELECT COUNT(*) FROM information_schema.PROCESSLIST WHERE ID=" + std::to_string(thread) + " AND (" +
        running + ")";
    bool seen = false;
    if (mysql_query(watcher, sql.c_str()) == 0)
        if (MYSQL_RES* r = mysql_store_result(watcher))
        {
            MYSQL_ROW row = mysql_fetch_row(r);
            seen = row && row[0] && std::string(row[0]) != "0";
            mysql_free_result(r);
        }
    return seen;
}

class ConnectionKiller
{
  public:
    // Watches the connection with that server thread until it runs a statement that meets
    // `running`, a condition on information_schema.PROCESSLIST's INFO column (e.g.
    // "INFO LIKE 'INSERT%'"), and kills it; join() waits for that, a minute at most. The watch
    // is bounded by time, not by a count of looks: on a loaded machine the statement can come
    // late. Leaving the scope ends the watch.
    ConnectionKiller(unsigned long thread, const std::string& running)
        : m_watcher([this, thread, running] { watch(thread, running); })
    {
    }
    ~ConnectionKiller()
    {
        m_ended = true;
        join();
    }
    void join()
    {
        if (m_watcher.joinable())
            m_watcher.join();
    }

  private:
    void watch(unsigned long thread, const std::string& running)
    {
        MYSQL* watcher = connectTestServer("");
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(1);
        while (watcher && !m_ended && std::chrono::steady_clock::now() < deadline)
        {
            if (statementRuns(watcher, thread, running))
            {
                mysql_query(watcher, ("KILL CONNECTION " + std::to_string(thread)).c_str());
                break;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        if (watcher)
            mysql_close(watcher);
    }

    std::atomic<bool> m_ended{false};
    std::thread m_watcher; // last: starts once the flag above exists
};
} // namespace kvtest
