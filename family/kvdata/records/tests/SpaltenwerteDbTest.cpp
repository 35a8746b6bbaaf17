/*
 * Tests reading the different values of a column, or of an SQL expression, as a list of strings,
 * and reading the names of the data stores. Five films with a repeated and an empty genre serve as
 * data for the first.
 */
#include "core/Datenstamm.h"
#include "core/tests/CoreDb.h"
#include "family/kvdata/records/Spaltenwerte.h"
#include "family/kvdata/records/Video.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// The fixture has the same name as the function under test, so the tests call the function with a
// leading "::".
class Spaltenwerte : public CoreDbTest
{
  protected:
    void SetUp() override
    {
        CoreDbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        ASSERT_EQ(video.Exists(1), 1);
        for (const char* genre : {"Krimi", "Drama", "", "Krimi", "Western"})
        {
            CVideo v;
            v.Titel = std::string("Film ") + genre;
            v.Genre = genre;
            ASSERT_NE(v.QuickInsert(false), 0u);
        }
    }
    CVideo video;
};
} // namespace

TEST_F(Spaltenwerte, EachValueOnceWithConditionAndOrderAsGiven)
{
    struct Case
    {
        const char* column;
        const char* condition;
        const char* order;
        std::vector<std::string> expected;
    };
    // An order refers to the value as Text, whatever the column is called. In the second case
    // Krimi, "", Krimi and Western remain, and descending order without the repeat gives Western,
    // Krimi, "".
    const Case cases[] = {
        {"Genre", "LENGTH(Genre) > 0", "Text", {"Drama", "Krimi", "Western"}},
        {"Genre", "Genre<>'Drama'", "Text DESC", {"Western", "Krimi", ""}},
        {"UPPER(Genre)", "Genre LIKE 'K%'", nullptr, {"KRIMI"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(::Spaltenwerte(video, c.column, c.condition, c.order), c.expected) << c.column;
}

TEST_F(Spaltenwerte, ARefusedStatementGivesNoValues)
{
    // A refused statement gives an empty list, so a caller cannot tell it from a column without
    // values.
    EXPECT_TRUE(::Spaltenwerte(video, "KeineSpalte", nullptr, nullptr).empty());
}

TEST_F(Spaltenwerte, DataStoresByTheirDatabaseNames)
{
    CDatenstamm datenstamm;
    ASSERT_EQ(datenstamm.Exists(1), 1);
    // The table exists by now but holds no row yet.
    EXPECT_TRUE(DatenstammNamen().empty());
    for (const char* name : {"firma_a", "firma_b"})
    {
        CDatenstamm d;
        d.DatabaseName = name;
        ASSERT_NE(d.QuickInsert(false), 0u);
    }
    const std::vector<CString> names = DatenstammNamen();
    ASSERT_EQ(names.size(), 2u);
    EXPECT_EQ(names[0].str(), "firma_a");
    EXPECT_EQ(names[1].str(), "firma_b");
}
