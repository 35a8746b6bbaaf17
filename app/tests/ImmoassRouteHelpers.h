#pragma once
// What the assistant's route tests share: the rows of a table as text (testsupport/RowText.h),
// a click on an arrow control as the mouse gives it, and a second desk on a connection of its own.

#include "core/Datenbank.h"
#include "core/Tabelle.h"
#include "platform/afx/Dialog.h"
#include "testsupport/RowText.h"
#include "testsupport/TestDatabase.h"

#include <string>

#include <gtest/gtest.h>
#include <wx/spinbutt.h>

namespace kvtest
{
inline void spinPfeil(CDialog& d, int spinId, int richtung)
{
    auto* spin = dynamic_cast<wxSpinButton*>(d.GetDlgItem(spinId)->GetWx());
    ASSERT_NE(spin, nullptr);
    const int neu = spin->GetValue() + richtung;
    spin->SetValue(neu);
    wxSpinEvent e(wxEVT_SPIN, spin->GetId());
    e.SetEventObject(spin);
    e.SetPosition(neu);
    spin->GetEventHandler()->ProcessEvent(e);
}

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
} // namespace kvtest
