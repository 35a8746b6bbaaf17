#pragma once
// A db test whose fresh database is opened through the database layer and made the default
// database of the table layer; message boxes are recorded instead of shown.

#include "core/Datenbank.h"
#include "core/Escape.h"
#include "platform/afxbase/MessageBox.h"
#include "testsupport/TestDatabase.h"

#include <string>
#include <vector>

class CoreDbTest : public kvtest::DbTest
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
        m_previousBox = SetMessageBoxHandler([this](HWND, const CString& text, const CString&, UINT) {
            boxes.push_back(text.str());
            return IDOK;
        });
    }
    void TearDown() override
    {
        if (m_writeOnly)
            mysql_close(m_writeOnly);
        if (!m_writeOnlyUser.empty())
            exec("DROP USER " + m_writeOnlyUser + "@localhost");
        SetMessageBoxHandler(m_previousBox);
        SetDatabasePointer(nullptr, nullptr);
        SetSQL_Debug(false);
        kvtest::DbTest::TearDown();
    }

    // The type of a column as information_schema reports it, e.g. "varchar(100)".
    std::string columnType(const std::string& table, const std::string& column)
    {
        return value("SELECT COLUMN_TYPE FROM information_schema.COLUMNS WHERE TABLE_SCHEMA='" +
                     databaseName() + "' AND TABLE_NAME='" + table + "' AND COLUMN_NAME='" + column + "'");
    }

    // Opens the test database as a second account that may insert and update the tables but
    // not read them: every lookup fails while a write would still work. Dropped with the test.
    void OpenWriteOnly(CDatenbank& db, const std::vector<std::string>& tables)
    {
        m_writeOnlyUser = "kvwo" + std::to_string(mysql_thread_id(connection()));
        exec("CREATE USER " + m_writeOnlyUser + "@localhost");
        for (const std::string& table : tables)
            exec("GRANT INSERT, UPDATE ON `" + databaseName() + "`.`" + table + "` TO " + m_writeOnlyUser +
                 "@localhost");
        MYSQL* conn = mysql_init(nullptr);
        m_writeOnly = conn;
        ASSERT_NE(mysql_real_connect(conn, "localhost", m_writeOnlyUser.c_str(), nullptr, nullptr, 0,
                                     kvtest::testServerSocket().c_str(), 0),
                  nullptr)
            << mysql_error(conn);
        db.m_strName = databaseName();
        ASSERT_EQ(db.OpenDatabase(conn), 1);
    }

    CDatenbank m_db;
    std::vector<std::string> boxes;

  private:
    MessageBoxHandler m_previousBox;
    MYSQL* m_writeOnly = nullptr;
    std::string m_writeOnlyUser;
};
