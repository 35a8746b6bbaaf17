#pragma once
// A db test whose fresh database is opened through the database layer and made the default
// database of the table layer; message boxes are recorded instead of shown.

#include "core/Datenbank.h"
#include "core/Escape.h"
#include "platform/afx/MessageBox.h"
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

    CDatenbank m_db;
    std::vector<std::string> boxes;

  private:
    MessageBoxHandler m_previousBox;
};
