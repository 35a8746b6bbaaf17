// The statements of the loan dialogs' lists on the real server.
#include "core/tests/CoreDb.h"
#include "immoass/property/DarlehenListen.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
class DarlehenListenDb : public CoreDbTest
{
  protected:
    void SetUp() override
    {
        CoreDbTest::SetUp();
        // A skip or fatal failure in the base SetUp ends only that function, so this one must stop
        // itself before it queries the tables.
        if (IsSkipped() || HasFatalFailure())
            return;
        ASSERT_EQ(CTilgungssatz().Exists(1), 1);
        ASSERT_EQ(CVKosten().Exists(1), 1);
    }
    // Inserts one stage and hands back QuickInsert's result, which the test uses as the row's ID.
    static unsigned stufe(int darlehen, int dauer)
    {
        CTilgungssatz t;
        t.IDDarlehen = darlehen;
        t.Dauer = dauer;
        return t.QuickInsert();
    }
};
} // namespace

TEST_F(DarlehenListenDb, RepaymentStagesOfTheLoanComeInOrderWithTheirYears)
{
    const unsigned a = stufe(3, 10);
    // The stage of loan 4 would show up if the statement ignored the loan, and 10 years before 1
    // year rules out an ascending order by length.
    stufe(4, 7);
    const unsigned b = stufe(3, 1);
    CTilgungssatz t;
    std::vector<std::string> zeilen;
    if (MYSQL_RES* res = t.Query(darlehenlisten::Tilgungssaetze(t, 3).c_str()))
    {
        while (MYSQL_ROW row = t.FetchRow(res))
            zeilen.push_back(t.GetField(row, "ID") + ":" + t.GetField(row, "Jahre"));
        t.FreeResult(res);
    }
    EXPECT_EQ(zeilen,
              (std::vector<std::string>{std::to_string(a) + ":10 Jahre", std::to_string(b) + ":1 Jahre"}));
}

TEST_F(DarlehenListenDb, NoCostsGivesTheColumnsWithoutARow)
{
    CVKosten k;
    // With a row in the table, an empty result can only come from the statement itself.
    ASSERT_NE(k.QuickInsert(), 0u);
    MYSQL_RES* res = k.Query(darlehenlisten::KeineKosten(k).c_str());
    ASSERT_NE(res, nullptr);
    EXPECT_EQ(k.GetRowCount(res), 0u);
    EXPECT_EQ(mysql_num_fields(res), unsigned(k.m_Felder.size()));
    k.FreeResult(res);
}
