// The picture links of a property's proposal pages on the test server.
#include "core/tests/CoreDb.h"
#include "core/tests/ZweiterArbeitsplatz.h"
#include "immoass/property/ImmoBild.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace
{
class ImmoBildDb : public CoreDbTest
{
  protected:
    void SetUp() override
    {
        CoreDbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        ASSERT_EQ(CImmoBild().Exists(1), 1);
    }

    int rows() { return std::stoi(value("SELECT COUNT(*) FROM immobild")); }
    // The row of a first link of picture 5 to page 10 of property 7.
    unsigned ersterLink()
    {
        const unsigned id = CImmoBild().Add(7, 10, 5);
        EXPECT_NE(id, 0u);
        return id;
    }
    std::string row(unsigned id)
    {
        return value("SELECT CONCAT(IDImmobilie,'/',Type,'/',IDXPic) FROM immobild WHERE ID=" +
                     std::to_string(id));
    }
};

TEST_F(ImmoBildDb, AddWithoutPropertyOrPictureWritesNothing)
{
    struct Case
    {
        unsigned immobilie, type, bild;
    } const cases[] = {{0, 10, 5}, {7, 10, 0}, {0, 0, 0}};
    for (const Case& c : cases)
    {
        CImmoBild b;
        EXPECT_EQ(b.Add(c.immobilie, c.type, c.bild), 0u) << c.immobilie << "/" << c.bild;
    }
    EXPECT_EQ(rows(), 0);
}

TEST_F(ImmoBildDb, TheSameLinkTwiceIsOneRow)
{
    CImmoBild b;
    const unsigned id = b.Add(7, 10, 5);
    ASSERT_NE(id, 0u);
    CImmoBild wieder;
    EXPECT_EQ(wieder.Add(7, 10, 5), id);
    EXPECT_EQ(rows(), 1);
    EXPECT_EQ(row(id), "7/10/5");
}

TEST_F(ImmoBildDb, ASecondPictureReplacesThePagesPictureInItsRow)
{
    CImmoBild b;
    const unsigned id = b.Add(7, 10, 5);
    const unsigned andereSeite = b.Add(7, 0, 5);
    const unsigned anderesObjekt = b.Add(8, 10, 5);
    CImmoBild neu;
    EXPECT_EQ(neu.Add(7, 10, 6), id);
    EXPECT_EQ(rows(), 3);
    EXPECT_EQ(row(id), "7/10/6");
    EXPECT_EQ(row(andereSeite), "7/0/5");
    EXPECT_EQ(row(anderesObjekt), "8/10/5");
    CImmoBild lesen;
    EXPECT_EQ(lesen.Get(7, 10), 6u);
    EXPECT_EQ(lesen.Get(7, 10, 5), 0u);
    EXPECT_EQ(lesen.Get(7, 10, 6), id);
}

TEST_F(ImmoBildDb, APageWithoutPictureGivesZero)
{
    CImmoBild b;
    b.Add(7, 10, 5);
    CImmoBild lesen;
    EXPECT_EQ(lesen.Get(7, 4), 0u);
    EXPECT_EQ(lesen.Get(9, 10), 0u);
}

// An object used again keeps nothing of an earlier row: neither a miss after a hit nor a
// failed look-up lets a later write land on a row it did not find.
TEST_F(ImmoBildDb, AReusedObjectNeverWritesARowItDidNotFind)
{
    const unsigned id = ersterLink();
    ASSERT_NE(id, 0u);
    struct Case
    {
        const char* name;
        std::function<void(CImmoBild&)> write;
    } const cases[] = {
        {"save after a miss",
         [](CImmoBild& r) {
             EXPECT_EQ(r.Get(7, 13), 0u);
             EXPECT_EQ(r.ID, 0u);
             r.IDImmobilie = 7;
             r.Type = 13;
             r.IDXPic = 8;
             EXPECT_NE(r.QuickSave(), 0);
         }},
        {"add after a miss", [](CImmoBild& r) { EXPECT_NE(r.Add(9, 13, 8), 0u); }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        CImmoBild wieder;
        ASSERT_EQ(wieder.Get(7, 10), 5u);
        c.write(wieder);
        EXPECT_EQ(row(id), "7/10/5");
    }
    EXPECT_EQ(rows(), 3);
}

TEST_F(ImmoBildDb, AddWritesNothingWhenItsLookUpFails)
{
    const unsigned id = ersterLink();
    ASSERT_NE(id, 0u);
    CDatenbank writeOnly;
    OpenWriteOnly(writeOnly, {"immobild"});
    ASSERT_FALSE(HasFatalFailure());
    SetDatabasePointer(&writeOnly, nullptr);
    struct Case
    {
        unsigned immobilie, type, bild;
    } const cases[] = {{7, 10, 6}, {8, 10, 5}};
    for (const Case& c : cases)
        EXPECT_EQ(CImmoBild().Add(c.immobilie, c.type, c.bild), 0u) << c.immobilie << "/" << c.bild;
    SetDatabasePointer(&m_db, nullptr);
    EXPECT_EQ(rows(), 1);
    EXPECT_EQ(row(id), "7/10/5");
}
// Another desk changes the page's link row while a new picture is added: only the picture is
// written, over the row as read; the other desk's column stays, and a picture it chose or a row
// it deleted is told and not overwritten.
TEST_F(ImmoBildDb, AnotherDesksChangeOfThePagesRowStays)
{
    struct Case
    {
        const char* name;
        const char* sql; // ends in the row's ID
        bool geschrieben;
        const char* zeile; // afterwards; empty: gone
        const char* meldung;
    } const cases[] = {
        {"another column", "UPDATE immobild SET Type=11 WHERE ID=", true, "7/11/6", ""},
        {"the picture", "UPDATE immobild SET IDXPic=9 WHERE ID=", false, "7/10/9",
         "Ein anderer Arbeitsplatz hat diesen Datensatz inzwischen geändert"},
        {"the row deleted", "DELETE FROM immobild WHERE ID=", false, "",
         "Ein anderer Arbeitsplatz hat diesen Datensatz inzwischen gelöscht"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        exec("DELETE FROM immobild");
        const unsigned id = ersterLink();
        ASSERT_NE(id, 0u);
        boxes.clear();
        unsigned ergebnis = 0;
        kvtest::waehrendEinAndererSchreibt(databaseName(), connection(), c.sql + std::to_string(id), "immobild",
                                           [&] { ergebnis = CImmoBild().Add(7, 10, 6); });
        ASSERT_FALSE(HasFatalFailure());
        EXPECT_EQ(ergebnis, c.geschrieben ? id : 0u);
        EXPECT_EQ(row(id), c.zeile);
        EXPECT_EQ(rows(), *c.zeile ? 1 : 0);
        kvtest::expectToldOnly(boxes, c.meldung);
    }
}
} // namespace
