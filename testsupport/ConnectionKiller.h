#pragma once
// Kills a server connection from a second one while it runs a certain statement, as a server
// restart or a network failure would: the statement dies on the server, not before it.

#include "testsupport/TestDatabase.h"

#include <mysql.h>

#include <chrono>
#include <string>
#include <thread>

namespace kvtest
{
// Whether connection `thread` runs a statement that meets `running`, a condition on
// information_schema.PROCESSLIST's INFO column; asked through the connection `watcher`.
inline bool statementRuns(MYSQL* watcher, unsigned long thread, const std::string& running)
{
    const std::string sql = "SELECT COUNT(*) FROM information_schema.PROCESSLIST WHERE ID=" +
                            std::to_string(thread) + " AND (" + running + ")";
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
    // Watches the connection with that server thread for up to ten seconds; `running` is a
    // condition on information_schema.PROCESSLIST's INFO column, e.g. "INFO LIKE 'INSERT%'".
    ConnectionKiller(unsigned long thread, const std::string& running)
        : m_watcher([thread, running] { watch(thread, running); })
    {
    }
    ~ConnectionKiller() { join(); }
    void join()
    {
        if (m_watcher.joinable())
            m_watcher.join();
    }

  private:
    static void watch(unsigned long thread, const std::string& running)
    {
        MYSQL* watcher = connectTestServer("");
        for (int i = 0; i < 500 && watcher; ++i)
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

    std::thread m_watcher;
};
} // namespace kvtest
