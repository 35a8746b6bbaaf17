// The article picker's statement: the whole flat catalogue in the order it was entered.
#include "core/Query.h"
#include "core/tests/CoreDb.h"
#include "trade/records/Artikel.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
class ArtikelListeDbTest : public CoreDbTest
{
  protected:
    void SetUp() override
    {
        CoreDbTest::SetUp();
        // A skip or fatal failure in the base SetUp leaves only that function, so it is asked for
        // here before the table is touched.
        if (IsSkipped() || HasFatalFailure())
            return;
        ASSERT_EQ(CArtikel().Exists(1), 1);
    }
};
} // namespace

// The numbers go in as 300, 100, 200, so sorting by number in either direction would give another
// list.
TEST_F(ArtikelListeDbTest, CatalogueComesInTheOrderItWasEntered)
{
    CArtikel a;
    // Wrapped as a derived table, the statement must also hold as a subquery.
    EXPECT_EQ(a.CountRows("SELECT COUNT(*) FROM (" + a.ListeNachID() + ") L"), 0);
    for (const char* nr : {"300", "100", "200"})
    {
        CArtikel neu;
        neu.ArtNr = nr;
        ASSERT_NE(neu.QuickInsert(), 0u);
    }
    CQuery zeilen(a);
    a.Query(a.ListeNachID().c_str());
    std::vector<std::string> nummern;
    while (zeilen.GetRowData())
        nummern.push_back(a.ArtNr);
    EXPECT_EQ(nummern, (std::vector<std::string>{"300", "100", "200"}));
}
