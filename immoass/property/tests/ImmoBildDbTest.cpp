// The picture links of a property's proposal pages on the test server.
#include "core/tests/CoreDb.h"
#include "immoass/property/ImmoBild.h"

#include <gtest/gtest.h>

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
    // A miss after a hit clears the picture, not the row id.
    EXPECT_EQ(lesen.Get(7, 10), 5u);
    const unsigned id = lesen.ID;
    EXPECT_EQ(lesen.Get(7, 13), 0u);
    EXPECT_EQ(lesen.ID, id);
}
} // namespace
