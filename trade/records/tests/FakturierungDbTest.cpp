// What the invoicing screen reads beside its documents.
#include "core/tests/CoreDb.h"
#include "trade/records/Fakturierung.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
class FakturierungDbTest : public CoreDbTest
{
  protected:
    void SetUp() override
    {
        CoreDbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        ASSERT_EQ(CKundenKategorie().Exists(1), 1);
    }
    // Returns void because ASSERT_NE needs it; a refused insert is recorded as a failure but ends
    // only this helper, not the calling test.
    static void kategorie(unsigned idAdr, const char* name)
    {
        CKundenKategorie k;
        k.IDAdr = idAdr;
        k.Kategorie = name;
        ASSERT_NE(k.QuickInsert(), 0u);
    }
};

using Texte = std::vector<std::string>;
} // namespace

// Of the five rows one is a duplicate and one is empty, which leaves three names.
TEST_F(FakturierungDbTest, CategoriesInUseComeOnceEachSortedWithoutTheEmpty)
{
    CKundenKategorie k;
    EXPECT_TRUE(fakturierung::Kategorien(k).empty());
    kategorie(1, "Wiederverkäufer");
    kategorie(2, "");
    kategorie(3, "Endkunde");
    kategorie(4, "Wiederverkäufer");
    kategorie(5, "Behörde");
    EXPECT_EQ(fakturierung::Kategorien(k), (Texte{"Behörde", "Endkunde", "Wiederverkäufer"}));
    // Without its table the lookup fails, and the caller gets the same empty list as from a table
    // without rows.
    exec("DROP TABLE " + k.GetTableName());
    EXPECT_TRUE(fakturierung::Kategorien(k).empty());
}
