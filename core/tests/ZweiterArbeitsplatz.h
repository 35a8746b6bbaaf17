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

// Another desk's change between this desk's read and its write inside one call: the other desk
// makes its change in an open transaction, this desk reads the row as it was, and once this
// desk's connection runs a statement that meets `schreibt` (a condition on PROCESSLIST's INFO,
// e.g. its write to the row, which waits for the row), the other desk commits. Whatever this
// desk writes then comes after the change.
class AenderungDazwischen
{
  public:
    AenderungDazwischen(const std::string& datenbank, MYSQL* dieser,
                        const std::vector<std::string>& aenderung, const std::string& schreibt)
        : m_pVerbindung(connectTestServer(datenbank, &m_strFehler))
    {
        bool ok = m_pVerbindung && mysql_query(m_pVerbindung, "START TRANSACTION") == 0;
        for (const std::string& sql : aenderung)
            if (ok && mysql_query(m_pVerbindung, sql.c_str()) != 0)
            {
                m_strFehler = sql + ": " + mysql_error(m_pVerbindung);
                ok = false;
            }
        m_bBereit = ok;
        if (ok)
            m_Beobachter = std::thread([this, thread = mysql_thread_id(dieser), schreibt] {
                const auto bis = std::chrono::steady_clock::now() + std::chrono::minutes(1);
                while (!m_bEnde && std::chrono::steady_clock::now() < bis &&
                       !(m_bGesehen = statementRuns(m_pVerbindung, thread, schreibt)))
                    std::this_thread::sleep_for(std::chrono::milliseconds(5));
                m_bUebernommen = mysql_query(m_pVerbindung, "COMMIT") == 0;
            });
    }
    ~AenderungDazwischen()
    {
        Abwarten();
        if (m_pVerbindung)
            mysql_close(m_pVerbindung);
    }
    AenderungDazwischen(const AenderungDazwischen&) = delete;
    AenderungDazwischen& operator=(const AenderungDazwischen&) = delete;

    // Whether the change is made and held open; else Fehler() says why.
    bool Bereit() const { return m_bBereit; }
    const std::string& Fehler() const { return m_strFehler; }
    // After this desk's call: commits now if this desk never ran the statement. True when the
    // change was committed only once this desk ran it.
    bool Abwarten()
    {
        m_bEnde = true;
        if (m_Beobachter.joinable())
            m_Beobachter.join();
        return m_bGesehen && m_bUebernommen;
    }

  private:
    std::string m_strFehler;
    MYSQL* m_pVerbindung = nullptr;
    bool m_bBereit = false;
    std::atomic<bool> m_bEnde{false};
    std::atomic<bool> m_bGesehen{false};
    std::atomic<bool> m_bUebernommen{false};
    std::thread m_Beobachter; // last: starts once the members above exist
};

// Another desk runs `sql` in a unit of work it keeps open while this desk (connection `hier`)
// runs `aktion`, which reads the row before that desk commits; once this desk waits on a row of
// `tabelle` to lock or write it, the other desk commits.
inline void waehrendEinAndererSchreibt(const std::string& datenbank, MYSQL* hier, const std::string& sql,
                                       const std::string& tabelle, const std::function<void()>& aktion)
{
    const std::string voll = "`" + datenbank + "`.`" + tabelle + "`";
    AenderungDazwischen anderer(datenbank, hier, {sql},
                                "INFO LIKE 'UPDATE " + voll + "%' OR INFO LIKE 'SELECT % FROM " + voll +
                                    " WHERE % FOR UPDATE'");
    ASSERT_TRUE(anderer.Bereit()) << anderer.Fehler();
    aktion();
    EXPECT_TRUE(anderer.Abwarten()) << "this desk never waited on the other desk's row";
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
