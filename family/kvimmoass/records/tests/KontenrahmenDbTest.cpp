#include "family/kvimmoass/records/Kontenrahmen.h"
#include "family/kvimmoass/records/tests/FibuDb.h"

#include <gtest/gtest.h>

namespace
{
class KontenrahmenDbTest : public FibuDbTest
{
  protected:
    void SetUp() override
    {
        FibuDbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        ASSERT_EQ(CKonto().Exists(1), 1);
        exec("INSERT INTO konto (Konto,Bezeichnung) VALUES ('1200','Bank'),('4400','Material')");
    }
    std::string chart() { return value("SELECT GROUP_CONCAT(Konto ORDER BY Konto) FROM konto"); }
};
} // namespace

TEST_F(KontenrahmenDbTest, AddsChangesAndFindsAccountsWithUndo)
{
    CKontenrahmen rahmen;
    CKonto konto;
    struct Case
    {
        const char* number;
        int added;
    } adds[] = {{"1000", 1}, {"10001", 1}, {"1200", 0}, {"123", 0}, {"408400", 0}, {"", 0}};
    for (const Case& c : adds)
    {
        konto.Konto = c.number;
        konto.Bezeichnung = "Neu";
        EXPECT_EQ(rahmen.addKonto(konto), c.added) << c.number;
    }
    EXPECT_EQ(chart(), "1000,10001,1200,4400");

    konto.Konto = "4410";
    konto.Bezeichnung = "Material 7 %";
    EXPECT_EQ(rahmen.changeKonto("4400", konto), 1);
    konto.Konto = "1200";
    EXPECT_EQ(rahmen.changeKonto("4410", konto), 0) << "the number belongs to another account";
    konto.Konto = "4411";
    EXPECT_EQ(rahmen.changeKonto("9999", konto), 0) << "no account to change";
    EXPECT_EQ(chart(), "1000,10001,1200,4410");
    EXPECT_EQ(value("SELECT Bezeichnung FROM konto WHERE Konto='4410'"), "Material 7 %");
    EXPECT_NE(rahmen.findKonto("4410"), 0u);
    EXPECT_EQ(rahmen.findKonto("4400"), 0u);

    MYSQL_RES* res = konto.NewQuery("SELECT * FROM %s ORDER BY Konto", konto.GetFullTableName());
    EXPECT_EQ(rahmen.GetRowByKonto(res, "1200"), 2);
    EXPECT_EQ(rahmen.GetRowByKonto(res, "7777"), -1);
    konto.FreeResult(res);

    konto.UndoChanges(false);
    EXPECT_EQ(chart(), "1200,4400");
}
