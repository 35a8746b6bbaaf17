#pragma once
// Window tests of the bookkeeping dialogs on a fresh data set: the test database is the open
// data set, with a small chart of accounts, and documents go to a private folder.

#include "core/Datenstamm.h"
#include "fibu/Bankkonto.h"
#include "platform/afx/Script.h"
#include "family/kvdata/windows/KvApp.h"
#include "family/kvdata/records/Buchungszeile.h"
#include "family/kvimmoass/records/Konto.h"
#include "family/kvimmoass/records/tests/FibuDb.h"
#include "testsupport/GuiEnvironment.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

namespace fibutest
{
inline void konto(const char* nummer, const char* name)
{
    CKonto k;
    k.Konto = nummer;
    k.Bezeichnung = name;
    k.Art = nummer[0] - '0';
    ASSERT_NE(k.QuickInsert(), 0u);
}
// A booking line; its account takes the side opposite to the line's (sollHaben 0: the account
// is credited, the counter account debited). The line's ID.
inline unsigned buchen(const char* konto, const char* gegen, double betrag, int sollHaben, const char* datum,
                       const char* text = "Buchung")
{
    CBuchungszeile zeile;
    zeile.Konto = konto;
    zeile.Gegenkonto = gegen;
    zeile.Betrag = betrag;
    zeile.SollHaben = sollHaben;
    zeile.Datum = CString(datum);
    zeile.Periode = int(zeile.Datum.Long() / 100 % 100);
    zeile.Text = text;
    zeile.Belegnr = "B1";
    CBuchung b;
    return b.AddBuchung(zeile, 0, true);
}
// A line of a bank statement; its purpose text is "Zweck " and the name. The line's ID.
inline unsigned bankzeile(const char* fibukonto, double nummer, const char* name, double betrag, double saldo,
                          const char* datum)
{
    CBankkonto b;
    b.Fibukonto = fibukonto;
    b.Nummer = nummer;
    b.Name = name;
    b.Betrag = betrag;
    b.Saldo = saldo;
    b.Datum = CString(datum);
    b.Verwendung = std::string("Zweck ") + name;
    return b.QuickInsert();
}
} // namespace fibutest

// The data set's tables on the test database.
class FibuTablesTest : public FibuDbTest
{
  protected:
    void SetUp() override
    {
        FibuDbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        ASSERT_EQ(CKonto().Exists(1), 1);
        ASSERT_EQ(CBuchung().Exists(1), 1);
        ASSERT_EQ(CBuchungszeile().Exists(1), 1);
        // As at the program's start: a write to the data set reads whether it is closed, and
        // inside a transaction a failed read fails the whole.
        ASSERT_EQ(CDatenstamm().Exists(1), 1);
    }
};

// With an application object whose profile lives in a folder of the test's own.
class FibuGuiTest : public FibuTablesTest
{
  protected:
    void SetUp() override
    {
        FibuTablesTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        m_dir = kvtest::uniqueTempDir("fibu");
        setenv("XDG_CONFIG_HOME", m_dir.c_str(), 1);
        m_app = std::make_unique<CKvApp>("korvane desk");
        m_app->SetRegistryKey("Quillmark");
    }
    void TearDown() override
    {
        m_app.reset();
        std::filesystem::remove_all(m_dir);
        FibuTablesTest::TearDown();
    }
    static void konto(const char* nummer, const char* name) { fibutest::konto(nummer, name); }
    static unsigned buchen(const char* konto, const char* gegen, double betrag, int sollHaben, const char* datum,
                           const char* text = "Buchung")
    {
        return fibutest::buchen(konto, gegen, betrag, sollHaben, datum, text);
    }
    PrivateDocuments m_docs;
    std::filesystem::path m_dir;
    std::unique_ptr<CKvApp> m_app;
};
