// The relation words and the directed relation rows of the address book.
#include "core/tests/CoreDb.h"
#include "family/kvdata/records/AdressVerbindung.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// Gives each test the relation tables in the test database and a helper that writes relation rows
// directly by SQL.
class AdressVerbindungDbTest : public CoreDbTest
{
  protected:
    void SetUp() override
    {
        CoreDbTest::SetUp();
        // Returning from the base SetUp does not end this one, so a skip or a fatal failure there
        // has to be asked for.
        if (IsSkipped() || HasFatalFailure())
            return;
        ASSERT_EQ(CAdressVerbindungText().Exists(1), 1);
        ASSERT_EQ(CAdressVerbindung().Exists(1), 1);
    }
    void relate(int a, int b, int text)
    {
        exec(Format("INSERT INTO adressverbindung (IDAdr1, IDAdr2, IDText) VALUES (%d, %d, %d)", a, b, text));
    }
};
} // namespace

TEST_F(AdressVerbindungDbTest, WordsAreStoredOnceAndReadBackUnchanged)
{
    // The texts hold a quote, a percent sign, a backslash and a four-byte UTF-8 character, each of
    // which could be altered on its way through formatting, escaping or the column's character
    // set.
    struct Case
    {
        const char* text;
    } cases[] = {
        {"Steuerberater"}, {"Vater's Firma"}, {"100% Tochter"}, {"Back\\slash"}, {"Haus \xF0\x9F\x8F\xA0"}};
    for (const Case& c : cases)
    {
        CAdressVerbindungText words;
        const unsigned added = words.Add(c.text);
        ASSERT_NE(added, 0u) << c.text;
        EXPECT_EQ(words.Add(c.text), added) << c.text << ": a second Add finds the row";
        EXPECT_EQ(words.GetID(c.text), added) << c.text;
        // A new object is used, so the text must come from the table and not from what words still
        // holds.
        EXPECT_EQ(CAdressVerbindungText().GetText(added), c.text);
    }
    // One row per case shows that neither the second Add nor GetID stored the word again.
    EXPECT_EQ(value("SELECT COUNT(*) FROM adressverbindungtext"), std::to_string(std::size(cases)));
}

TEST_F(AdressVerbindungDbTest, GetIDOfANewWordStoresItFirst)
{
    CAdressVerbindungText words;
    const unsigned id = words.GetID("Vermieter");
    ASSERT_NE(id, 0u);
    EXPECT_EQ(value("SELECT Text FROM adressverbindungtext WHERE ID=" + std::to_string(id)), "Vermieter");
}

TEST_F(AdressVerbindungDbTest, AnEmptyWordOrAnUnknownIDGivesNothing)
{
    CAdressVerbindungText words;
    EXPECT_EQ(words.Add(""), 0u);
    EXPECT_EQ(words.GetID(""), 0u);
    EXPECT_EQ(value("SELECT COUNT(*) FROM adressverbindungtext"), "0");
    EXPECT_EQ(words.GetText(0), "");
    EXPECT_EQ(words.GetText(4711), "");
}

TEST_F(AdressVerbindungDbTest, WordsAreListedAlphabetically)
{
    CAdressVerbindungText words;
    // Added out of alphabetical order, so a list in order of insertion would fail.
    for (const char* text : {"Tochter", "Mutter", "Bank"})
        words.Add(text);
    EXPECT_EQ(words.GetTexts(), (std::vector<std::string>{"Bank", "Mutter", "Tochter"}));
}

TEST_F(AdressVerbindungDbTest, TheTextOfADirectedRow)
{
    // The two directions carry different texts, so a lookup that ignored the direction would be
    // noticed.
    relate(1, 2, 5);
    relate(2, 1, 6);
    struct Case
    {
        int from, to;
        unsigned text;
    } cases[] = {{1, 2, 5}, {2, 1, 6}, {1, 3, 0}, {0, 0, 0}};
    for (const Case& c : cases)
    {
        CAdressVerbindung row;
        EXPECT_EQ(row.GetIDText(c.from, c.to), c.text) << c.from << "->" << c.to;
        // A missing row must also leave the record's ID at 0.
        EXPECT_EQ(row.ID != 0, c.text != 0) << c.from << "->" << c.to;
    }
}

TEST_F(AdressVerbindungDbTest, DeletingARelationRemovesBothDirectionsOfThatPairOnly)
{
    relate(1, 2, 5);
    relate(2, 1, 6);
    relate(1, 3, 5);
    relate(3, 2, 5);
    // The pair is passed as 2, 1 although the first row is stored as 1, 2. The rows 1>3 and 3>2
    // each share one address with the pair and must stay.
    CAdressVerbindung().DeleteBothDirections(2, 1);
    EXPECT_EQ(value("SELECT GROUP_CONCAT(CONCAT(IDAdr1, '>', IDAdr2) ORDER BY ID) FROM adressverbindung"),
              "1>3,3>2");
}
