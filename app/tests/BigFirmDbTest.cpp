/*
 * Makes the data set once per suite and points the global database pointers at it around each
 * test. A setup failure is kept as text, possibly with no database object made. SetUp therefore
 * asserts on that text before it uses the object.
 */
#include "BigFirmDbTest.h"

#include "BigFirmData.h"
#include "core/Escape.h"

std::unique_ptr<kvtest::TestDatabase> BigFirmDbTest::s_data;
std::unique_ptr<CDatenbank> BigFirmDbTest::s_db;
std::string BigFirmDbTest::s_error;

void BigFirmDbTest::SetUpTestSuite()
{
    s_data = std::make_unique<kvtest::TestDatabase>();
    if (!s_data->ok())
    {
        s_error = s_data->error();
        return;
    }
    s_db = std::make_unique<CDatenbank>();
    s_db->m_strName = s_data->name();
    if (s_db->OpenDatabase(s_data->connection()) != 1)
    {
        s_error = "the database layer could not open " + s_data->name();
        return;
    }
    s_error = MakeBigFirm(*s_db, s_data->connection());
    // Plans are checked on the statistics a fresh load leaves, as a user meets them right
    // after an import.
}

void BigFirmDbTest::TearDownTestSuite()
{
    SetFibuDatabasePointer(nullptr);
    SetDatabasePointer(nullptr, nullptr);
    // The database layer was opened on a connection that s_data holds, so it goes first.
    s_db.reset();
    s_data.reset();
}

void BigFirmDbTest::SetUp()
{
    ASSERT_EQ(setupError(), "") << "the big firm's data set";
    SetDatabasePointer(s_db.get(), nullptr);
    SetFibuDatabasePointer(s_db.get());
}

void BigFirmDbTest::TearDown()
{
    SetFibuDatabasePointer(nullptr);
    SetDatabasePointer(nullptr, nullptr);
}
