// The flat article catalogue on the real server: look-up by article number, a new record, and
// copies that save onto the same row.
#include "core/tests/CoreDb.h"
#include "trade/records/Artikel.h"

#include <gtest/gtest.h>

namespace
{
class NArtikel : public CoreDbTest
{
  protected:
    void SetUp() override
    {
        CoreDbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        ASSERT_EQ(CArtikel().Exists(1), 1);
    }
    // Stores an article and returns its new row ID, which the look-ups are compared with.
    static unsigned artikel(const char* artNr, const char* name, double ek)
    {
        CArtikel a;
        a.ArtNr = artNr;
        a.Bezeichnung = name;
        a.Ek = ek;
        a.Vk = ek * 1.19;
        a.PE = 1;
        a.VE = 1;
        return a.QuickInsert();
    }
};
} // namespace

TEST_F(NArtikel, AMissingNumberGivesZeroAndClearsWhatTheRecordHeld)
{
    const unsigned schraube = artikel("A-100", "Schraube", 0.5);
    const unsigned zoll = artikel("3/4'' Muffe", "Muffe", 2.25);
    const unsigned prozent = artikel("A-1%", "Prozent", 1);
    CArtikel a;
    EXPECT_EQ(a.GetByArtNr("A-100"), schraube);
    EXPECT_EQ(a.Bezeichnung, "Schraube");
    // "A-10_" would match A-100 if it were used as a pattern, and "' OR ''='" would match every
    // row if it reached the statement unescaped. Both must count as unknown numbers, as must the
    // empty one.
    const struct
    {
        const char* nummer;
        unsigned id;
        const char* name;
    } faelle[] = {
        {"3/4'' Muffe", zoll, "Muffe"}, // the quotes are part of the literal, not of the statement
        {"A-10_", 0, ""},
        {"A-1%", prozent, "Prozent"}, // "%" is an ordinary character
        {"A-1%%", 0, ""},
        {"' OR ''='", 0, ""},
        {"", 0, ""},
    };
    for (const auto& f : faelle)
    {
        // Loads a known article before each look-up, so that fields left over from it would be
        // seen when the next number is missing.
        a.GetByArtNr("A-100");
        EXPECT_EQ(a.GetByArtNr(f.nummer), f.id) << f.nummer;
        EXPECT_EQ(a.ID, f.id) << f.nummer;
        EXPECT_EQ(a.Bezeichnung, f.name) << f.nummer;
        // A miss must clear the whole record. A caller who ignored the 0 would otherwise go on
        // with the name and prices of the article before.
        if (!f.id)
        {
            EXPECT_EQ(a.ArtNr, "") << f.nummer;
            EXPECT_EQ(a.Ek.value, 0.0) << f.nummer;
            EXPECT_EQ(a.PE, 0) << f.nummer;
        }
    }
}

TEST_F(NArtikel, ANewRecordIsEmptyWithTwoDecimalPrices)
{
    CArtikel a;
    EXPECT_EQ(a.ID, 0u);
    EXPECT_EQ(a.ArtNr, "");
    EXPECT_EQ(a.Ek.value, 0.0);
    EXPECT_EQ(a.Vk.value, 0.0);
    // The two decimals are fixed by the column itself, so the server rounds whatever is saved.
    EXPECT_EQ(columnType("nartikel", "Ek"), "double(12,2)");
    EXPECT_EQ(columnType("nartikel", "Vk"), "double(12,2)");
    EXPECT_EQ(columnType("nartikel", "ArtNr"), "varchar(20)");
}

TEST_F(NArtikel, ACopyOrAnAssignedRecordSavesOntoTheSameRow)
{
    const unsigned id = artikel("A-200", "Mutter", 0.1);
    CArtikel a;
    ASSERT_EQ(a.GetByArtNr("A-200"), id);
    // The copy takes the ID along, and that makes QuickSave update the row instead of adding a
    // second one.
    CArtikel kopie(a);
    EXPECT_EQ(kopie.ID, id);
    EXPECT_EQ(kopie.Bezeichnung, "Mutter");
    kopie.Bezeichnung = "Mutter M6";
    ASSERT_TRUE(kopie.QuickSave());
    CArtikel zugewiesen;
    // Taken from a, which was read before the first copy was saved, so it still holds the name
    // "Mutter".
    zugewiesen = a;
    EXPECT_EQ(a.Bezeichnung, "Mutter") << "the source keeps its own values";
    zugewiesen.Ek = 1234.5;
    ASSERT_TRUE(zugewiesen.QuickSave());
    // A save writes the name as well as the changed price. The last one therefore puts "Mutter"
    // back over "Mutter M6"; with several copies of a record, the later save wins.
    EXPECT_EQ(value("SELECT COUNT(*) FROM nartikel"), "1");
    EXPECT_EQ(value("SELECT CONCAT(Bezeichnung,'/',Ek) FROM nartikel"), "Mutter/1234.50")
        << "the assigned copy wrote its own values, over the first copy's";
}
