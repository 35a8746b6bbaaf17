/*
 * Checks the two pick lists of Kontenwahl, which offer an address its bank connections and its
 * accounts. Each test stores rows for addresses 7 and 8 in an order that differs from the sorted
 * one, then asks for address 7 and expects the other address's row to be left out. An address
 * without rows and the address 0 both give an empty list.
 */
#include "family/kvimmoass/records/Bankverbindung.h"
#include "family/kvimmoass/records/Konto.h"
#include "family/kvimmoass/records/Kontenwahl.h"
#include "family/kvimmoass/records/tests/FibuDb.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
class KontenwahlDbTest : public FibuDbTest
{
  protected:
    void SetUp() override
    {
        FibuDbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        ASSERT_EQ(CKonto().Exists(1), 1);
        ASSERT_EQ(CBankverbindung().Exists(1), 1);
    }
};
} // namespace

TEST_F(KontenwahlDbTest, TheAddressesBankConnectionsInTheOrderTheyWereMade)
{
    std::vector<unsigned> ids;
    // The account numbers run against the order of insertion, so sorting by number would put 111
    // before 222 and fail.
    for (auto [adr, konto, blz] : {std::tuple{7, "222", "200"}, {8, "999", "900"}, {7, "111", "100"}})
    {
        CBankverbindung b;
        b.IDAdr = adr;
        b.Kontonummer = konto;
        b.Bankleitzahl = blz;
        ids.push_back(b.QuickInsert(false));
    }
    const std::vector<CAuswahlwert> werte = Kontenwahl::Bankverbindungen(7);
    ASSERT_EQ(werte.size(), 2u);
    CBankverbindung erste, zweite;
    // The expected text comes from the stored record itself; ids[1] belongs to address 8 and must
    // not appear.
    ASSERT_EQ(erste.Seek(int(ids[0])), 1);
    ASSERT_EQ(zweite.Seek(int(ids[2])), 1);
    EXPECT_EQ(werte[0].ID, ids[0]);
    EXPECT_EQ(werte[0].Text, erste.Getstring());
    EXPECT_EQ(werte[1].ID, ids[2]);
    EXPECT_EQ(werte[1].Text, zweite.Getstring());
    EXPECT_TRUE(Kontenwahl::Bankverbindungen(9).empty());
    EXPECT_TRUE(Kontenwahl::Bankverbindungen(0).empty());
}

TEST_F(KontenwahlDbTest, TheAddressesAccountsByNumber)
{
    for (auto [adr, nummer, bezeichnung] : {std::tuple{7, "70002", "Meier Miete"}, {8, "70003", "Zahn"},
                                            {7, "70001", "Meier"}})
    {
        CKonto k;
        k.IDAdr = adr;
        k.Konto = nummer;
        k.Bezeichnung = bezeichnung;
        ASSERT_NE(k.QuickInsert(false), 0u);
    }
    std::string text;
    for (const Kontenwahl::Konto& k : Kontenwahl::Konten(7))
        text += std::string(text.empty() ? "" : ",") + k.Nummer.str() + " " + k.Bezeichnung.str();
    // 70002 was stored before 70001, so the result shows sorting by number.
    EXPECT_EQ(text, "70001 Meier,70002 Meier Miete");
    EXPECT_TRUE(Kontenwahl::Konten(9).empty());
    EXPECT_TRUE(Kontenwahl::Konten(0).empty());
}
