// Stock items by serial number: exact matches only, the single item loaded.
#include "core/Query.h"
#include "core/tests/CoreDb.h"
#include "trade/records/Seriennummer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
class SeriennummerDbTest : public CoreDbTest
{
  protected:
    void SetUp() override
    {
        CoreDbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        ASSERT_EQ(CWare().Exists(1), 1);
    }
    // Returns the new item's ID, or 0 when the insert was refused.
    static unsigned ware(const char* bezeichnung, const char* nummer)
    {
        CWare w;
        w.Bezeichnung = bezeichnung;
        w.Seriennummer = nummer;
        return w.QuickInsert();
    }
};
} // namespace

// The numbers are chosen so that a pattern match would betray itself: as a LIKE pattern "GH-10_"
// would find GH-100, and "%" would find every item.
TEST_F(SeriennummerDbTest, NumbersMatchExactlyAndOnlyASingleItemIsLoaded)
{
    const unsigned einzeln = ware("Uhr", "GH-100");
    ware("Ring A", "X'%_1");
    ware("Ring B", "X'%_1");
    ware("Ring C", "X'%_12");
    struct Case
    {
        const char* nummer;
        int anzahl;
        unsigned geladen;
    };
    // An ID of 0 means that nothing was loaded, both for no match and for two. The third case
    // counts on consecutive IDs: the rings follow the watch, so Ring C is einzeln + 3.
    const Case cases[] = {
        {"GH-100", 1, einzeln},
        // Quotes, '%' and '_' are part of the number, no pattern.
        {"X'%_1", 2, 0},
        {"X'%_12", 1, einzeln + 3},
        {"GH-10_", 0, 0},
        {"%", 0, 0},
    };
    for (const Case& c : cases)
    {
        // A fresh item for each case, so an ID left from the case before cannot pass for a loaded
        // one.
        CWare w;
        EXPECT_EQ(seriennummer::Suchen(w, c.nummer), c.anzahl) << c.nummer;
        EXPECT_EQ(w.ID, c.geladen) << c.nummer;
    }
}

// B is stored before A, so ID order differs from the order by name.
TEST_F(SeriennummerDbTest, ListStatementGivesTheItemsInIdOrder)
{
    const unsigned b = ware("B", "S-7");
    ware("Andere", "S-8");
    const unsigned a = ware("A", "S-7");
    CWare w;
    CQuery zeilen(w);
    w.Query(seriennummer::WarenListe(w, "S-7").c_str());
    std::vector<unsigned> ids;
    while (zeilen.GetRowData())
        ids.push_back(w.ID);
    EXPECT_EQ(ids, (std::vector<unsigned>{b, a}));
}

// The number was stored before the table went, so 0 would be a wrong answer; -1 keeps a failure
// apart from "no such item".
TEST_F(SeriennummerDbTest, FailedLookupIsNoAnswer)
{
    ware("Uhr", "GH-100");
    exec("DROP TABLE " + std::string(CWare().GetTableName()));
    CWare w;
    EXPECT_EQ(seriennummer::Suchen(w, "GH-100"), -1);
    EXPECT_EQ(w.ID, 0u);
}
