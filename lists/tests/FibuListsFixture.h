/*
 * Builds up, before each test, the state the bookkeeping and video lists read from, and takes it
 * down afterwards in the opposite order. SetUp relies on the base fixture for the database, then
 * makes sure of the tables, adds and signs in a user, and creates the application last. The static
 * helpers insert single records through the record classes, so a test can fill its tables in a few
 * calls before it loads a list.
 */
#pragma once
// The fixture of the bookkeeping and video lists: the fresh test database is the open data set,
// with the tables of the bookkeeping records and of the films made, the users anna and bert, anna
// signed in, and an application object whose profile lies in a private folder.

#include "core/Datenstamm.h"
#include "core/Global.h"
#include "core/UserVal.h"
#include "family/kvdata/records/Bewirtungsbeleg.h"
#include "family/kvdata/records/Buchung.h"
#include "family/kvdata/records/Buchungszeile.h"
#include "family/kvdata/records/Video.h"
#include "family/kvdata/records/Zahlungsauftrag.h"
#include "family/kvdata/windows/KvApp.h"
#include "family/kvdata/windows/User.h"
#include "family/kvimmoass/records/Adresse.h"
#include "family/kvimmoass/records/Bankverbindung.h"
#include "family/kvimmoass/records/Konto.h"
#include "family/kvimmoass/records/Person.h"
#include "family/kvimmoass/records/tests/FibuDb.h"
#include "testsupport/TempPath.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <vector>

namespace listtest
{
class FibuListsTest : public FibuDbTest
{
  protected:
    void SetUp() override
    {
        FibuDbTest::SetUp();
        // A fatal failure in the base SetUp ends only that function. Without this check the code
        // below would go on without a usable database.
        if (IsSkipped() || HasFatalFailure())
            return;
        std::vector<std::unique_ptr<CTabelle>> tables;
        tables.push_back(std::make_unique<CKonto>());
        tables.push_back(std::make_unique<CBuchung>());
        tables.push_back(std::make_unique<CBuchungszeile>());
        tables.push_back(std::make_unique<CBewirtungsbeleg>());
        tables.push_back(std::make_unique<CBewirtungsbelegPeronenliste>());
        tables.push_back(std::make_unique<CPerson>());
        tables.push_back(std::make_unique<CAdresse>());
        tables.push_back(std::make_unique<CBankverbindung>());
        tables.push_back(std::make_unique<CZahlungsauftrag>());
        tables.push_back(std::make_unique<CDatenstamm>());
        tables.push_back(std::make_unique<CVideo>());
        tables.push_back(std::make_unique<CUser>());
        tables.push_back(std::make_unique<CUserVal>());
        // Each table has to answer 1 before a record is written. The message names the table that
        // did not.
        for (auto& t : tables)
            ASSERT_EQ(t->Exists(1), 1) << t->GetTableName();
        // Both users have to be stored before anna can be signed in below.
        for (const char* name : {"anna", "bert"})
        {
            CUser u;
            u.Name = name;
            ASSERT_NE(u.Add(), 0u);
        }
        ASSERT_TRUE(CKvApp::SetUser("anna"));
        m_dir = kvtest::uniqueTempDir("lists");
        // This has to come before the application object is created, so that its profile goes to
        // the private folder and not to that of the person running the tests.
        setenv("XDG_CONFIG_HOME", m_dir.c_str(), 1);
        m_app = std::make_unique<CKvApp>("korvane desk");
        m_app->SetRegistryKey("Quillmark");
    }
    void TearDown() override
    {
        // The application goes first, while its profile folder is still there. googletest calls
        // TearDown even after a SetUp that stopped early, when m_app is still empty and reset()
        // does nothing.
        m_app.reset();
        std::filesystem::remove_all(m_dir);
        CKvApp::SetUser("");
        FibuDbTest::TearDown();
    }
    // An ASSERT needs a function returning void, and it leaves only this helper: the calling test
    // goes on after a failed insert.
    static void konto(const char* nummer, const char* name)
    {
        CKonto k;
        k.Konto = nummer;
        k.Bezeichnung = name;
        ASSERT_NE(k.QuickInsert(), 0u);
    }
    // Returns the result of QuickInsert unchecked, so a test that depends on the row has to
    // compare it with 0 itself. The date is given as text and converted on assignment.
    static unsigned zeile(const char* konto, const char* gegen, double betrag, const char* datum,
                          const char* text)
    {
        CBuchungszeile z;
        z.Konto = konto;
        z.Gegenkonto = gegen;
        z.Betrag = betrag;
        z.Datum = CString(datum);
        z.Text = text;
        return z.QuickInsert(false);
    }
    // The amount is fixed at 1, so calls differ only in their two accounts.
    static unsigned buchung(const char* konto, const char* gegen)
    {
        CBuchung b;
        b.Konto = konto;
        b.Gegenkonto = gegen;
        b.Betrag = 1;
        return b.QuickInsert(false);
    }
    static unsigned film(int kassette, const char* titel, int gesamt, int brutto, int jahr = 2000)
    {
        CVideo v;
        v.IDKassette = kassette;
        v.Titel = titel;
        v.MinutenGesamt = gesamt;
        v.MinutenBrutto = brutto;
        v.Jahr = jahr;
        return v.QuickInsert(false);
    }
    std::filesystem::path m_dir;
    std::unique_ptr<CKvApp> m_app;
};
} // namespace listtest
