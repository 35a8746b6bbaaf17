#pragma once
// The fixture of the lists around an address: a fresh database opened as the main and the
// bookkeeping database, with the tables of addresses, persons, users and activities made.

#include "core/Datenbank.h"
#include "core/Escape.h"
#include "family/kvdata/windows/User.h"
#include "family/kvdata/windows/Vorgang.h"
#include "family/kvimmoass/records/Adresse.h"
#include "family/kvimmoass/records/Person.h"
#include "testsupport/TestDatabase.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace listtest
{
class AddressListsTest : public kvtest::DbTest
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
        SetFibuDatabasePointer(&m_db);
        ASSERT_EQ(CAdresse().Exists(1), 1);
        ASSERT_EQ(CPerson().Exists(1), 1);
        ASSERT_EQ(CUser().Exists(1), 1);
        ASSERT_EQ(CVorgang().Exists(1), 1);
        ASSERT_EQ(CVorgangStandard().Exists(1), 1);
    }
    void TearDown() override
    {
        SetFibuDatabasePointer(nullptr);
        SetDatabasePointer(nullptr, nullptr);
        kvtest::DbTest::TearDown();
    }
    unsigned address(const char* suchbegriff, const char* firma = "", const char* email = "")
    {
        CAdresse a;
        a.Suchbegriff = suchbegriff;
        a.FirmenName = firma;
        a.FirmenEmail = email;
        return a.QuickInsert(false);
    }
    unsigned user(const char* name)
    {
        CUser u;
        u.Name = name;
        return u.QuickInsert(false);
    }
    template <typename List> std::vector<std::string> column(List& list, int c)
    {
        std::vector<std::string> out;
        for (int i = 0; i < list.GetCount(); ++i)
            out.push_back(list.GetCellText(i, c));
        return out;
    }
    CDatenbank m_db;
};

// A text as an SQL literal for the fixture's own statements, which go to the server as written.
inline std::string quoted(const std::string& text)
{
    std::string out;
    for (char c : text)
        out += c == '\'' ? std::string("''") : std::string(1, c);
    return out;
}
} // namespace listtest
