// The picture links of a property's proposal pages on the test server.
#include "core/tests/CoreDb.h"
#include "immoass/property/ImmoBild.h"

#include <gtest/gtest.h>

#include <functional>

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
} // namespace
