// Writes and checks on all stored properties, and unlinking a page's picture.
#include "core/tests/CoreDb.h"
#include "immoass/property/ImmoBild.h"
#include "immoass/property/ObjektAenderungen.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
class ObjektAenderungenDb : public CoreDbTest
{
  protected:
    void SetUp() override
    {
        CoreDbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        ASSERT_EQ(CImmobilie().Exists(1), 1);
        ASSERT_EQ(CImmoBild().Exists(1), 1);
    }
    // Returns the ID of the new row; the note flag is the one value that varies between the
    // properties.
    static unsigned objekt(int mietpool)
    {
        CImmobilie i;
        i.Bezeichnung = "Lindenhof";
        i.Mietpoolhinweis = mietpool;
        return i.QuickInsert(false);
    }
    // A link is one property, type and picture together. The ID given at insert keeps the order in
    // which the links were made.
    static void bild(unsigned immobilie, unsigned type, unsigned pic)
    {
        CImmoBild b;
        b.IDImmobilie = immobilie;
        b.Type = type;
        b.IDXPic = pic;
        ASSERT_NE(b.QuickInsert(), 0u);
    }
};
} // namespace

// The start is a mix of 0 and 1, so setting must reach rows of either value. The second case then
// finds 1 everywhere and has to clear each row. If the table is missing, the call reports false.
TEST_F(ObjektAenderungenDb, RentPoolNoteIsSetOrClearedOnEveryProperty)
{
    objekt(0);
    objekt(1);
    objekt(0);
    struct Case
    {
        bool an;
        const char* werte;
    };
    const Case cases[] = {{true, "1,1,1"}, {false, "0,0,0"}};
    for (const Case& c : cases)
    {
        EXPECT_TRUE(objekte::MietpoolhinweisFuerAlle(c.an)) << c.an;
        EXPECT_EQ(value("SELECT GROUP_CONCAT(Mietpoolhinweis ORDER BY ID) FROM immobilien"), c.werte) << c.an;
    }
    exec("DROP TABLE immobilien");
    EXPECT_FALSE(objekte::MietpoolhinweisFuerAlle(true));
}

// Three answers, so that a caller can tell a deleted property (0) from a table that could not be
// read (-1). The record carries nothing but its ID, which is enough for the check.
TEST_F(ObjektAenderungenDb, PropertyIsStoredGoneOrUnknown)
{
    CImmobilie i;
    i.ID = objekt(0);
    EXPECT_EQ(objekte::Vorhanden(i), 1);
    exec("DELETE FROM immobilien WHERE ID=" + std::to_string(i.ID));
    EXPECT_EQ(objekte::Vorhanden(i), 0);
    exec("DROP TABLE immobilien");
    EXPECT_EQ(objekte::Vorhanden(i), -1);
}

TEST_F(ObjektAenderungenDb, UnlinkingAPictureLeavesTheOtherLinks)
{
    // The other three links each differ from the removed one in a single part: type, property or
    // picture. Leaving any part out of the condition would remove one of them too.
    bild(5, 1, 40);
    bild(5, 2, 40);
    bild(6, 1, 40);
    bild(5, 1, 41);
    CImmoBild b;
    EXPECT_TRUE(b.Entfernen(5, 1, 40));
    EXPECT_EQ(
        value("SELECT GROUP_CONCAT(CONCAT(IDImmobilie, ':', Type, ':', IDXPic) ORDER BY ID) FROM immobild"),
        "5:2:40,6:1:40,5:1:41");
    // A link that is not there is nothing to do.
    EXPECT_TRUE(b.Entfernen(7, 1, 40));
    // Here the statement itself fails, which is the case that gives false, unlike a link that is
    // merely absent.
    exec("DROP TABLE immobild");
    EXPECT_FALSE(b.Entfernen(5, 2, 40));
}
