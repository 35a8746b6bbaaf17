#pragma once
// A second desk for tests of several desks on one row.

#include "core/Datenbank.h"
#include "core/Tabelle.h"
#include "testsupport/ConnectionKiller.h"
#include "testsupport/TestDatabase.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

namespace kvtest
{
// Another desk of the office: its own connection to the test database, where it reads and
// writes records as korvdesk on another machine would.
class ZweiterArbeitsplatz
{
  public:
    explicit ZweiterArbeitsplatz(const std::string& datenbank)
        : m_pVerbindung(connectTestServer(datenbank, &m_strFehler))
    {
        m_Datenbank.m_strName = datenbank;
        m_bOffen = m_pVerbindung && m_Datenbank.OpenDatabase(m_pVerbindung) == 1;
    }
    ~ZweiterArbeitsplatz()
    {
        if (m_pVerbindung)
            mysql_close(m_pVerbindung);
    }
    ZweiterArbeitsplatz(const ZweiterArbeitsplatz&) = delete;
    ZweiterArbeitsplatz& operator=(const ZweiterArbeitsplatz&) = delete;

    bool Offen() const { return m_bOffen; }
    CDatenbank& Datenbank() { return m_Datenbank; }
    const std::string& Fehler() const { return m_strFehler; }
    // Reads the record's row on this desk; false when it is not there.
    bool Lesen(CTabelle& satz, unsigned id)
    {
        satz.SetDatabase(&m_Datenbank);
        return satz.Seek(int(id)) == 1;
    }

  private:
    std::string m_strFehler;
    MYSQL* m_pVerbindung = nullptr;
    CDatenbank m_Datenbank;
    bool m_bOffen = false;
};

// Another desk, on a connection of its own to `datenbank`, runs `sql` in a unit of work it keeps
// open while this desk (connection `hier`) runs `aktion`, which reads the row before that desk
// commits. Once this desk waits on a row of `tabelle` to lock or write it, the other desk commits.
inline void waehrendEinAndererSchreibt(const std::string& datenbank, MYSQL* hier, const std::string& sql,
                                       const std::string& tabelle, const std::function<void()>& aktion)
{
    ZweiterArbeitsplatz zweiter(datenbank);
    ASSERT_TRUE(zweiter.Offen()) << zweiter.Fehler();
    MYSQL* anderer = zweiter.Datenbank().GetMySQL();
    ASSERT_EQ(mysql_query(anderer, "START TRANSACTION"), 0) << mysql_error(anderer);
    ASSERT_EQ(mysql_query(anderer, sql.c_str()), 0) << mysql_error(anderer);
    MYSQL* beobachter = connectTestServer("");
    ASSERT_NE(beobachter, nullptr);
    const std::string voll = "`" + datenbank + "`.`" + tabelle + "`";
    const std::string wartet =
        "INFO LIKE 'UPDATE " + voll + "%' OR INFO LIKE 'SELECT % FROM " + voll + " WHERE % FOR UPDATE'";
    const unsigned long thread = mysql_thread_id(hier);
    std::atomic<bool> fertig{false};
    std::thread desk([&] {
        aktion();
        fertig = true;
    });
    bool gewartet = false;
    while (!fertig && !(gewartet = statementRuns(beobachter, thread, wartet)))
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_EQ(mysql_query(anderer, "COMMIT"), 0) << mysql_error(anderer);
    desk.join();
    mysql_close(beobachter);
    EXPECT_TRUE(gewartet) << "this desk never waited on the other desk's row";
}

// The message boxes a desk met: exactly one, beginning with `meldung`; none when it is empty.
inline void expectToldOnly(const std::vector<std::string>& boxes, const char* meldung)
{
    if (!*meldung)
    {
        EXPECT_TRUE(boxes.empty()) << ::testing::PrintToString(boxes);
        return;
    }
    ASSERT_EQ(boxes.size(), 1u) << ::testing::PrintToString(boxes);
    EXPECT_EQ(boxes[0].rfind(meldung, 0), 0u) << boxes[0];
}
} // namespace kvtest
