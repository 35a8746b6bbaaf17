#pragma once
// The big firm's data set (scripts/big-firm.sql) on a database of its own, made once per test
// program: the program's table check and the bookkeeping data set's own tables create the
// tables, then the script fills them.

#include "core/Datenbank.h"
#include "testsupport/TestDatabase.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

class BigFirmDbTest : public ::testing::Test
{
  protected:
    static void SetUpTestSuite();
    static void TearDownTestSuite();
    void SetUp() override;
    void TearDown() override;

    // The big firm's database, open through the database layer as the program's and the
    // bookkeeping's database.
    static CDatenbank& db() { return *s_db; }
    static MYSQL* connection() { return s_data->connection(); }
    // Empty when the data set could not be made.
    static const std::string& setupError() { return s_error; }

  private:
    static std::unique_ptr<kvtest::TestDatabase> s_data;
    static std::unique_ptr<CDatenbank> s_db;
    static std::string s_error;
};
