#pragma once
// A window test on the address book: a fresh database made the default of the table layer with
// its addresses, persons and their assignments, and an application object whose profile lives
// in a folder of the test's own.
#include "core/Datenbank.h"
#include "core/Escape.h"
#include "family/kvdata/windows/KvApp.h"
#include "family/kvimmoass/records/Adresse.h"
#include "family/kvimmoass/records/PAZ.h"
#include "family/kvimmoass/records/Person.h"
#include "testsupport/TempPath.h"
#include "testsupport/TestDatabase.h"

#include <cstdlib>
#include <filesystem>
#include <memory>

class PersonenDbTest : public kvtest::DbTest
{
  protected:
    void SetUp() override
    {
        kvtest::DbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        m_db.m_strName = databaseName();
        ASSERT_EQ(m_db.OpenDatabase(connection()), 1);
        SetDatabasePointer(&m_db, nullptr);
        m_dir = kvtest::uniqueTempDir("personen");
        setenv("XDG_CONFIG_HOME", m_dir.c_str(), 1);
        m_app = std::make_unique<CKvApp>();
        ASSERT_EQ(CAdresse().Exists(1), 1);
        ASSERT_EQ(CPerson().Exists(1), 1);
        ASSERT_EQ(CPAZ().Exists(1), 1);
    }
    void TearDown() override
    {
        m_app.reset();
        SetDatabasePointer(nullptr, nullptr);
        std::filesystem::remove_all(m_dir);
        kvtest::DbTest::TearDown();
    }

    // A person, with a business address of the firm when one is given.
    unsigned person(const char* vorname, const char* name, const char* firma = "", int idAdr = 0)
    {
        CPerson p;
        p.Vorname = vorname;
        p.Name = name;
        p.IDAdr = idAdr;
        const unsigned id = p.QuickInsert(false);
        if (*firma)
        {
            CAdresse a;
            a.FirmenName = firma;
            idAdr = int(a.QuickInsert(false));
        }
        if (idAdr)
            CPAZ().Add(p, idAdr, "geschäftlich", true);
        return id;
    }

    CDatenbank m_db;
    std::filesystem::path m_dir;
    std::unique_ptr<CKvApp> m_app;
};
