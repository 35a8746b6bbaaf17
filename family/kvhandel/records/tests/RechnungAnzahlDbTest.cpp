// The number of invoices of an address, on which deleting an address depends.
#include "core/tests/CoreDb.h"
#include "family/kvhandel/records/RechnungY.h"

#include <gtest/gtest.h>

namespace
{
class RechnungAnzahlDbTest : public CoreDbTest
{
};
} // namespace

TEST_F(RechnungAnzahlDbTest, CountsTheInvoicesOfOneAddressAndNoneWithoutTheTable)
{
    // The drop makes the first count run on a schema without the table; the query after it shows
    // the call did not bring the table back.
    exec("DROP TABLE IF EXISTS rechnungen");
    EXPECT_EQ(CRechnungY::GetAnzahlRechnungen(7), 0) << "no invoice table: no invoice";
    EXPECT_EQ(value("SELECT COUNT(*) FROM information_schema.TABLES WHERE TABLE_SCHEMA='" + databaseName() +
                    "' AND TABLE_NAME='rechnungen'"),
              "0")
        << "asking creates nothing";

    // The inserts below need the table again, and after the drop only this object and its
    // Exists(1) call stand between.
    CRechnungY rechnung;
    ASSERT_EQ(rechnung.Exists(1), 1);
    for (unsigned idAdr : {7u, 7u, 8u, 7u})
    {
        CRechnungY r;
        r.IDParent = idAdr;
        ASSERT_NE(r.QuickInsert(), 0u);
    }
    // Address 7 has three of the four invoices; 9 has none, and 0 must not count them all.
    const std::pair<int, int> cases[] = {{7, 3}, {8, 1}, {9, 0}, {0, 0}};
    for (auto [idAdr, anzahl] : cases)
        EXPECT_EQ(CRechnungY::GetAnzahlRechnungen(idAdr), anzahl) << "address " << idAdr;
}
