/*
 * Tests the film record CVideo against a test database: the table's columns and indexes, the
 * numbering of cassettes, the minutes kept per cassette, copying from a pointer and the catalogue
 * queries. SetUp makes sure of the table through the member video, film() adds rows through
 * records of its own, and the tests then put their questions to video. Several films may share one
 * IDKassette, and the expected totals and free minutes rest on that.
 */
#include "core/tests/CoreDb.h"
#include "family/kvdata/records/Video.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
class VideoDbTest : public CoreDbTest
{
  protected:
    void SetUp() override
    {
        CoreDbTest::SetUp();
        // A skip or a fatal failure in the base SetUp only leaves that function, so it is asked
        // for here before the database is touched.
        if (IsSkipped() || HasFatalFailure())
            return;
        ASSERT_EQ(video.Exists(1), 1);
    }
    // Adds one film and returns its ID. It works on a local record, so the members of video stay
    // as the test set them.
    unsigned film(int kassette, const char* titel, int gesamt, int brutto)
    {
        CVideo v;
        v.IDKassette = kassette;
        v.Titel = titel;
        v.MinutenGesamt = gesamt;
        v.MinutenBrutto = brutto;
        return v.QuickInsert(false);
    }
    CVideo video;
};
} // namespace

TEST_F(VideoDbTest, ColumnsCarryTheirTypesAndKeys)
{
    struct Case
    {
        const char* column;
        const char* type;
        bool key;
    } cases[] = {
        {"ID", "int(11)", true},
        {"IDKassette", "int(11)", true},
        {"IDSerie", "int(11)", true},
        {"Jahr", "int(11)", true},
        {"MinutenGesamt", "int(3)", true},
        {"MinutenBrutto", "int(3)", true},
        {"MinutenNetto", "int(3)", true},
        {"Titel", "varchar(100)", true},
        {"TitelOriginal", "varchar(100)", false},
        {"Genre", "varchar(100)", false},
        {"Serie", "varchar(100)", false},
        {"Regie", "varchar(100)", false},
        {"Land", "varchar(100)", false},
    };
    // Collects the column names in the order of the cases, so the list above also fixes the order
    // of the columns in the table.
    std::string order;
    for (const Case& c : cases)
    {
        order += (order.empty() ? "" : ",") + std::string(c.column);
        EXPECT_EQ(columnType("video", c.column), c.type) << c.column;
        // STATISTICS holds one row for each column of each index, so a column in two indexes
        // counts 2; the check therefore asks for "not 0" and not for 1.
        std::string keys =
            value("SELECT COUNT(*) FROM information_schema.STATISTICS WHERE TABLE_SCHEMA='" + databaseName() +
                  "' AND TABLE_NAME='video' AND COLUMN_NAME='" + c.column + "'");
        EXPECT_EQ(keys != "0", c.key) << c.column;
    }
    EXPECT_EQ(
        value("SELECT GROUP_CONCAT(COLUMN_NAME ORDER BY ORDINAL_POSITION) FROM information_schema.COLUMNS "
              "WHERE TABLE_SCHEMA='" +
              databaseName() + "' AND TABLE_NAME='video'"),
        order);
}

TEST_F(VideoDbTest, NewCassetteFollowsTheLargestNumberInUse)
{
    // With no films the numbering starts at 1. The number is both returned and put into
    // IDKassette.
    EXPECT_EQ(video.NewKassette(), 1);
    EXPECT_EQ(video.IDKassette, 1);
    film(7, "Alien", 180, 110);
    film(3, "Heat", 240, 170);
    // The largest number counts, not the first gap or the last insert: with 7 and 3 in use the
    // next is 8, not 4.
    EXPECT_EQ(video.NewKassette(), 8);
    EXPECT_EQ(video.IDKassette, 8);
}

TEST_F(VideoDbTest, CassetteTotalIsReadAndSpreadOverItsFilms)
{
    film(4, "Eins", 180, 90);
    film(4, "Zwei", 0, 60);
    film(5, "Drei", 240, 100);
    video.IDKassette = 4;
    // The films of cassette 4 hold 180 and 0, and the answer is 180, so a film without a total
    // does not hide the one that is known.
    EXPECT_EQ(video.GetMinutenGesamt(), 180);
    video.IDKassette = 9;
    // A cassette without films has the total 0.
    EXPECT_EQ(video.GetMinutenGesamt(), 0);
    video.IDKassette = 4;
    video.MinutenGesamt = 300;
    // Writes the 300 to both films of cassette 4, also to the one that had 0; "Drei" on cassette 5
    // keeps its 240.
    ASSERT_TRUE(video.SetMinutenGesamt());
    EXPECT_EQ(value("SELECT GROUP_CONCAT(MinutenGesamt ORDER BY ID) FROM video"), "300,300,240");
}

TEST_F(VideoDbTest, AssigningFromAPointerCopiesEveryColumnAndLeavesTheSource)
{
    unsigned id = film(2, "Solaris", 180, 167);
    CVideo source;
    ASSERT_EQ(source.Seek(int(id)), 1);
    source.Regie = "Tarkowski";
    source.Land = "UDSSR";
    CVideo copy;
    // The right side is a pointer, yet the values are copied: the change to copy.Titel below does
    // not show in source.
    copy = &source;
    EXPECT_EQ(copy.ID, id);
    EXPECT_EQ(copy.IDKassette, 2);
    EXPECT_EQ(copy.Titel, "Solaris");
    EXPECT_EQ(copy.Regie, "Tarkowski");
    EXPECT_EQ(copy.MinutenBrutto, 167);
    copy.Titel = "Stalker";
    EXPECT_EQ(source.Titel, "Solaris");
    // The copy writes its own row values through its own columns.
    ASSERT_NE(copy.Update(), 0);
    EXPECT_EQ(value("SELECT Titel FROM video WHERE ID=" + std::to_string(id)), "Stalker");
    // Assigning a null pointer leaves the record as it was. The cast gives the null the pointer
    // type that this assignment takes.
    copy = static_cast<const CVideo*>(nullptr);
    EXPECT_EQ(copy.Titel, "Stalker");
}

TEST_F(VideoDbTest, CatalogueListsInTheOrderAskedAndCassettesByFreeMinutes)
{
    film(4, "Eins", 180, 90);
    film(4, "Zwei", 180, 60);
    film(5, "Drei", 240, 100);
    film(6, "Vier", 240, 20);
    // Runs a query and joins one column of its rows with commas, in the order delivered, so one
    // comparison checks content and order together.
    auto rows = [&](const std::string& sql, const char* column) {
        std::string text;
        MYSQL_RES* res = video.Query(sql.c_str());
        EXPECT_NE(res, nullptr) << sql;
        while (MYSQL_ROW row = video.FetchRow(res))
            text += (text.empty() ? "" : ",") + video.GetField(row, column);
        video.FreeResult(res);
        return text;
    };
    EXPECT_EQ(rows(video.Liste("Titel"), "Titel"), "Drei,Eins,Vier,Zwei");
    EXPECT_EQ(rows(video.Liste("IDKassette, Titel"), "Titel"), "Eins,Zwei,Drei,Vier");
    // Free minutes are the cassette's total less the gross minutes of its films, most free first:
    // 240-20=220 for 6, 240-100=140 for 5 and 180-(90+60)=30 for 4.
    EXPECT_EQ(rows(video.FreieKassetten(), "IDKassette"), "6,5,4");
    EXPECT_EQ(rows(video.FreieKassetten(), "Frei"), "220,140,30");
}
