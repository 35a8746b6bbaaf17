/*
 * Checks the income and tax data records of an address against a real test database: the layout of
 * their tables, the lookup by address, and the texts made from stored codes. The fixture prepares
 * both tables, and the tests write rows with QuickInsert and read them back through GetByIDAdr. A
 * lookup that misses returns 0 and resets the record, which the tests show by reusing a record
 * that was filled before.
 */
#include "core/tests/CoreDb.h"
#include "family/kvimmoass/records/EinkommenBasis.h"
#include "family/kvimmoass/records/SteuerdatenBasis.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace
{
class SteuerdatenBasis : public CoreDbTest
{
  protected:
    void SetUp() override
    {
        CoreDbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        ASSERT_EQ(CEinkommenBasis().Exists(1), 1);
        ASSERT_EQ(CSteuerdatenBasis().Exists(1), 1);
    }
    // Name and full type of each column in table order, so a moved column or a changed precision
    // such as double(12,2) shows up as well. The schema condition keeps out tables of the same
    // name in other databases.
    std::string columns(const std::string& table)
    {
        return value("SELECT GROUP_CONCAT(CONCAT(COLUMN_NAME, ' ', COLUMN_TYPE) ORDER BY ORDINAL_POSITION SEPARATOR "
                     "', ') FROM information_schema.COLUMNS WHERE TABLE_SCHEMA='" +
                     databaseName() + "' AND TABLE_NAME='" + table + "'");
    }
};

TEST_F(SteuerdatenBasis, TablesKeepTheirColumns)
{
    EXPECT_EQ(columns("einkommen"), "ID int(11), IDAdr int(10), Jahr int(4), Kichensteuersatz int(1), "
                                    "SteuerTabelle int(1), Einkommen double(12,2), IndexProzent double(5,2), "
                                    "IDAdrForeign varchar(10)");
    EXPECT_EQ(columns("steuerdaten"), "ID int(11), IDAdr int(10), EigenheimzulageFaehig int(1), "
                                      "EinkommenAusVuV int(1), Familienstand int(1), Gueterstand int(1), "
                                      "Steuerprogression double(6,2), Kinder double(5,2), IDAdrForeign varchar(10)");
}

TEST_F(SteuerdatenBasis, IncomeOfAnAddressIsItsEarliestYear)
{
    // The later year is inserted first, so taking the first row by insertion would give 2009 and
    // fail.
    for (const auto& [jahr, satz] : std::vector<std::pair<int, int>>{{2009, 9}, {2007, 8}})
    {
        CEinkommenBasis e;
        e.IDAdr = 12;
        e.Jahr = jahr;
        e.Kichensteuersatz = satz;
        e.Einkommen = CMoney(1000.0 * jahr);
        ASSERT_NE(e.QuickInsert(false), 0u);
    }
    CEinkommenBasis e;
    EXPECT_NE(e.GetByIDAdr(12), 0u);
    EXPECT_EQ(e.Jahr, 2007);
    EXPECT_EQ(e.GetKirchensteuersatzString(), "8 %");
    // The same record is used for the miss: the year and address of the earlier hit must be gone,
    // and the rate is back at 0, which reads "Keine".
    EXPECT_EQ(e.GetByIDAdr(13), 0u);
    EXPECT_EQ(e.Jahr, 0);
    EXPECT_EQ(e.IDAdr, 0u);
    EXPECT_EQ(e.GetKirchensteuersatzString(), "Keine");
}

// Codes outside the known set differ by field: a church tax rate of 5 reads "unbekannt", a marital
// status of 7 gives an empty text. The fields are set directly, so no row is needed.
TEST_F(SteuerdatenBasis, TextsOfChurchTaxAndMaritalStatus)
{
    CEinkommenBasis e;
    for (const auto& [satz, text] : std::vector<std::pair<int, std::string>>{
             {0, "Keine"}, {8, "8 %"}, {9, "9 %"}, {5, "unbekannt"}})
    {
        e.Kichensteuersatz = satz;
        EXPECT_EQ(e.GetKirchensteuersatzString(), text) << satz;
    }
    CSteuerdatenBasis s;
    for (const auto& [stand, text] : std::vector<std::pair<int, std::string>>{
             {0, "verheiratet"}, {1, "ledig"}, {2, "geschieden"}, {3, "verwitwet"}, {7, ""}})
    {
        s.Familienstand = stand;
        EXPECT_EQ(std::string(s.GetFamilienstandText()), text) << stand;
    }
}

TEST_F(SteuerdatenBasis, TaxDataOfAnAddress)
{
    CSteuerdatenBasis s;
    s.IDAdr = 4;
    s.Familienstand = 2;
    s.Kinder = CMoney(1.5);
    ASSERT_NE(s.QuickInsert(false), 0u);
    CSteuerdatenBasis read;
    EXPECT_EQ(read.GetByIDAdr(4), s.ID);
    EXPECT_EQ(std::string(read.GetFamilienstandText()), "geschieden");
    EXPECT_DOUBLE_EQ(read.Kinder.value, 1.5);
    EXPECT_EQ(read.GetByIDAdr(5), 0u);
    // The reset turns status 2 into 0, and 0 is also the code for "verheiratet". Only the return
    // value tells a missing row from a married person.
    EXPECT_EQ(read.Familienstand, 0);
    EXPECT_EQ(read.GetByIDAdr(0), 0u);
}
} // namespace
