#pragma once
// A second desk for tests of several desks on one row.

#include "core/Datenbank.h"
#include "core/Tabelle.h"
#include "testsupport/TestDatabase.h"

#include <gtest/gtest.h>

#include <string>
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
