/*
 * Checks the three removals by the state they leave: which links remain and which texts the
 * catalogue still holds. The fixture fills both tables with the same small set, and the first test
 * refills them before each case so that no case sees the work of another. The second test repeats
 * the text deletion over a restricted connection and expects nothing to change.
 */
#include "addresses/records/Eigenschaften.h"
#include "core/tests/CoreDb.h"
#include "family/kvdata/records/Eigenschaft.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace
{
// Two objects share "Golfspieler"; object 1 also holds "Anleger".
class Eigenschaften : public CoreDbTest
{
  protected:
    void SetUp() override
    {
        CoreDbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        links.Init("adreigenschaft");
        ASSERT_EQ(links.Exists(1), 1);
        ASSERT_EQ(links.GetText().Exists(1), 1);
        seed();
    }
    // Clears links and texts before filling them again, so it can be called repeatedly within one
    // test.
    void seed()
    {
        exec("DELETE FROM adreigenschaft");
        exec("DELETE FROM adreigenschafttext");
        links.Add("Golfspieler", 1);
        links.Add("Anleger", 1);
        links.Add("Golfspieler", 2);
        // The texts are new rows after each refill, so their IDs are read again and not kept from
        // an earlier round.
        golf = links.GetText().GetID("Golfspieler");
        anleger = links.GetText().GetID("Anleger");
        ASSERT_NE(golf, 0u);
        ASSERT_NE(anleger, 0u);
    }
    // "object:text" of every link, in ID order.
    std::string linksHeld()
    {
        // Gives one string to compare, which after seed is
        // '1:Golfspieler,1:Anleger,2:Golfspieler'.
        return value("SELECT GROUP_CONCAT(CONCAT(L.IDObject, ':', T.Text) ORDER BY L.ID) FROM adreigenschaft L "
                     "JOIN adreigenschafttext T ON T.ID=L.IDText");
    }
    std::string texts() { return value("SELECT GROUP_CONCAT(Text ORDER BY Text) FROM adreigenschafttext"); }

  public:
    // Public because the lambdas in the test reach these through a reference to the fixture class,
    // which protected access would not allow from the derived test class.
    CEigenschaft links;
    unsigned golf = 0, anleger = 0;
};
} // namespace

TEST_F(Eigenschaften, RemovalsTakeOffWhatTheySayAndKeepTheCatalogueUnlessTheTextIsDeleted)
{
    struct Case
    {
        const char* name;
        std::function<bool(Eigenschaften&)> run;
        const char* links;
        const char* texts;
    };
    // The last case removes a link object 2 never had: this still answers true and leaves
    // everything as it was.
    const Case cases[] = {
        {"off one object",
         [](Eigenschaften& t) { return EigenschaftEntfernen(t.links, 1, int(t.golf)); }, "1:Anleger,2:Golfspieler",
         "Anleger,Golfspieler"},
        {"off every object", [](Eigenschaften& t) { return EigenschaftUeberallEntfernen(t.links, t.golf); },
         "1:Anleger", "Anleger,Golfspieler"},
        {"text deleted", [](Eigenschaften& t) { return EigenschaftTextLoeschen(t.links, t.golf); }, "1:Anleger",
         "Anleger"},
        {"nothing attached", [](Eigenschaften& t) { return EigenschaftEntfernen(t.links, 2, int(t.anleger)); },
         "1:Golfspieler,1:Anleger,2:Golfspieler", "Anleger,Golfspieler"},
    };
    for (const Case& c : cases)
    {
        seed();
        // An ASSERT inside seed ends only seed, so the loop has to stop here itself.
        ASSERT_FALSE(HasFatalFailure());
        EXPECT_TRUE(c.run(*this)) << c.name;
        EXPECT_EQ(linksHeld(), c.links) << c.name;
        EXPECT_EQ(texts(), c.texts) << c.name;
        EXPECT_TRUE(boxes.empty()) << c.name;
    }
}

TEST_F(Eigenschaften, RefusedTextDeletionKeepsTheLinksAndTellsTheUser)
{
    const std::string linksBefore = rowsOf("adreigenschaft"), textsBefore = rowsOf("adreigenschafttext");
    CDatenbank writeOnly;
    OpenWriteOnly(writeOnly, {"adreigenschaft", "adreigenschafttext"});
    ASSERT_FALSE(HasFatalFailure());
    SetDatabasePointer(&writeOnly, nullptr);
    CEigenschaft refused;
    refused.Init("adreigenschaft");
    // EXPECT and not ASSERT: the test must go on to the next line, or the global pointer would
    // keep pointing at the local connection after it is destroyed.
    EXPECT_FALSE(EigenschaftTextLoeschen(refused, golf));
    SetDatabasePointer(&m_db, nullptr);
    EXPECT_EQ(rowsOf("adreigenschaft"), linksBefore);
    EXPECT_EQ(rowsOf("adreigenschafttext"), textsBefore);
    EXPECT_FALSE(boxes.empty());
}
