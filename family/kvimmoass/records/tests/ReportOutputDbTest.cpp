// The report file when the database connection the pages read through goes away during the
// report: the earlier report stays whole and no part of the new one takes its name.
#include "core/tests/CoreDb.h"
#include "family/kvimmoass/records/ReportOutput.h"
#include "platform/pdf/tests/PdfProbe.h"
#include "testsupport/TempPath.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace fs = std::filesystem;

namespace
{
class ReportOutputDb : public CoreDbTest
{
  protected:
    void SetUp() override
    {
        CoreDbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        m_dir = kvtest::uniqueTempDir("berichtdb");
        m_path = (m_dir / "Berechnung.html").string();
        std::ofstream(m_path, std::ios::binary) << "<p>alter Bericht</p>";
    }
    void TearDown() override
    {
        if (m_doomed)
            mysql_close(m_doomed);
        fs::remove_all(m_dir);
        CoreDbTest::TearDown();
    }
    // A second connection of an account of its own; pulling the account and killing the
    // connection leaves the layer nothing to reconnect to, as a server that stays gone.
    CDatenbank* doomedDatabase()
    {
        m_user = "kvbericht" + std::to_string(mysql_thread_id(connection()));
        exec("CREATE USER " + m_user + "@localhost");
        exec("GRANT SELECT ON `" + databaseName() + "`.* TO " + m_user + "@localhost");
        m_doomed = mysql_init(nullptr);
        if (!mysql_real_connect(m_doomed, "localhost", m_user.c_str(), nullptr, databaseName().c_str(), 0,
                                kvtest::testServerSocket().c_str(), 0))
            return nullptr;
        m_doomedDb.m_strName = databaseName();
        if (m_doomedDb.OpenDatabase(m_doomed) != 1)
            return nullptr;
        return &m_doomedDb;
    }
    void dropDoomedConnection()
    {
        exec("DROP USER " + m_user + "@localhost");
        exec("KILL CONNECTION " + std::to_string(mysql_thread_id(m_doomed)));
    }
    // The files in the report's folder besides the report itself.
    std::vector<std::string> strayFiles() const
    {
        std::vector<std::string> stray;
        for (const auto& e : fs::directory_iterator(m_dir))
            if (e.path().string() != m_path)
                stray.push_back(e.path().filename().string());
        return stray;
    }

    fs::path m_dir;
    std::string m_path;
    std::string m_user;
    MYSQL* m_doomed = nullptr;
    CDatenbank m_doomedDb;
};
} // namespace

TEST_F(ReportOutputDb, AConnectionLostForGoodDuringTheReportKeepsTheEarlierFile)
{
    CDatenbank* db = doomedDatabase();
    ASSERT_NE(db, nullptr);
    ASSERT_EQ(SetDatabasePointers(db->GetMySQL(), db, nullptr), 1);
    const int handle = OpenOutpuFile(m_path.c_str());
    ASSERT_NE(handle, 0);
    EXPECT_TRUE(ReportWrite("<p>Seite 1</p>"));
    MYSQL_RES* res = db->Query("SELECT 1");
    ASSERT_NE(res, nullptr) << "the first page reads while the server is there";
    db->FreeResult(res);
    dropDoomedConnection();
    // The next page reads: the statement fails and the layer cannot reconnect.
    EXPECT_EQ(db->Query("SELECT 2"), nullptr);
    EXPECT_EQ(db->Query("SELECT 3"), nullptr);
    EXPECT_TRUE(ReportWrite("<p>Seite 2 ohne Zahlen</p>"));
    EXPECT_FALSE(CloseReportFile(handle));
    EXPECT_FALSE(ReportFileOpen());

    ASSERT_EQ(boxes.size(), 1u) << "the loss is shown once, by the database layer";
    EXPECT_EQ(boxes[0], "Die Verbindung zum Datenbankserver ist unterbrochen.");
    EXPECT_EQ(kvtest::ReadFile(m_path), "<p>alter Bericht</p>");
    EXPECT_TRUE(strayFiles().empty()) << "the scratch file is removed";

    // The next report on a working connection replaces the file.
    SetDatabasePointers(connection(), &m_db, nullptr);
    const int next = OpenOutpuFile(m_path.c_str());
    ASSERT_NE(next, 0);
    res = m_db.Query("SELECT 1");
    m_db.FreeResult(res);
    EXPECT_TRUE(ReportWrite("<p>neu</p>"));
    EXPECT_TRUE(CloseReportFile(next));
    EXPECT_EQ(kvtest::ReadFile(m_path), "<p>neu</p>");
    EXPECT_TRUE(strayFiles().empty());
    EXPECT_EQ(boxes.size(), 1u);
}

TEST_F(ReportOutputDb, AConnectionThatComesBackAtOnceLeavesTheReportWhole)
{
    // A killed connection that the layer reconnects reads the page's figures after all.
    SetDatabasePointers(connection(), &m_db, nullptr);
    exec("CREATE TABLE zahlen (n INT)");
    exec("INSERT INTO zahlen VALUES (7)");
    const int handle = OpenOutpuFile(m_path.c_str());
    ASSERT_NE(handle, 0);
    MYSQL* other = kvtest::connectTestServer("");
    ASSERT_NE(other, nullptr);
    EXPECT_EQ(mysql_query(other, ("KILL CONNECTION " + std::to_string(mysql_thread_id(connection()))).c_str()), 0);
    mysql_close(other);
    MYSQL_RES* res = m_db.Query("SELECT n FROM zahlen");
    ASSERT_NE(res, nullptr);
    MYSQL_ROW row = m_db.FetchRow(res);
    ASSERT_NE(row, nullptr);
    EXPECT_TRUE(ReportWrite(std::string("<p>") + row[0] + "</p>"));
    m_db.FreeResult(res);
    EXPECT_TRUE(CloseReportFile(handle));
    EXPECT_EQ(kvtest::ReadFile(m_path), "<p>7</p>");
    EXPECT_TRUE(boxes.empty());
    EXPECT_TRUE(strayFiles().empty());
}

TEST_F(ReportOutputDb, TheEarlierFileStaysUntilTheNewReportIsWhole)
{
    SetDatabasePointers(connection(), &m_db, nullptr);
    const int handle = OpenOutpuFile(m_path.c_str());
    ASSERT_NE(handle, 0);
    EXPECT_TRUE(ReportWrite("<p>halb"));
    std::fflush(stdout);
    EXPECT_EQ(kvtest::ReadFile(m_path), "<p>alter Bericht</p>") << "while the pages are written";
    ASSERT_EQ(strayFiles().size(), 1u);
    EXPECT_EQ(fs::status(m_dir / strayFiles()[0]).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write)
        << "the scratch file is the user's alone";
    EXPECT_TRUE(CloseReportFile(handle));
    EXPECT_EQ(kvtest::ReadFile(m_path), "<p>halb");
    EXPECT_EQ(fs::status(m_path).permissions() & fs::perms::all, fs::perms::owner_read | fs::perms::owner_write);

    // A link in place of the report is replaced, never written through.
    const std::string elsewhere = (m_dir / "anderswo.txt").string();
    std::ofstream(elsewhere) << "fremd";
    fs::remove(m_path);
    fs::create_symlink(elsewhere, m_path);
    const int again = OpenOutpuFile(m_path.c_str());
    ASSERT_NE(again, 0);
    EXPECT_TRUE(ReportWrite("<p>neu</p>"));
    EXPECT_TRUE(CloseReportFile(again));
    EXPECT_FALSE(fs::is_symlink(m_path));
    EXPECT_EQ(kvtest::ReadFile(m_path), "<p>neu</p>");
    EXPECT_EQ(kvtest::ReadFile(elsewhere), "fremd");
    EXPECT_TRUE(boxes.empty());
}
