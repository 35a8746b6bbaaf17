#pragma once
// A stock table of three articles made the default database of the table layer, for the
// dialogs that show or edit a table's rows; the window that opens them is the test's own.

#include "core/Datenbank.h"
#include "core/Tabelle.h"
#include "testsupport/TestDatabase.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

class CLager : public CTabelle
{
  public:
    std::string Artikel;
    int Menge = 0;
    CLager()
    {
        m_strTable = "lager";
        m_Felder.Add("ID", &ID, 'i', 0, 0, 0);
        m_Felder.Add("Artikel", &Artikel, 'S', 50, 0, 0);
        m_Felder.Add("Menge", &Menge, 'i', 10, 0, 0);
    }
};

class LagerDbTest : public kvtest::DbTest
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
        ASSERT_EQ(m_lager.Exists(1), 1);
        for (auto [artikel, menge] :
             {std::pair{"Schraube", 100}, std::pair{"Mutter", 40}, std::pair{"Dübel", 7}})
        {
            CLager row;
            row.Artikel = artikel;
            row.Menge = menge;
            ASSERT_NE(row.QuickInsert(false), 0u);
        }
    }
    void TearDown() override
    {
        SetDatabasePointer(nullptr, nullptr);
        kvtest::DbTest::TearDown();
    }
    CDatenbank m_db;
    CLager m_lager;
};
