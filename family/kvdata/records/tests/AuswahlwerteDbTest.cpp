/*
 * Runs the readers of value lists against a real database: pairs of ID and column, different
 * values of a column, one field of a whole statement, and abbreviations by owner. The fixture
 * fills the video table with four rows and keeps their IDs in insertion order, and the expected
 * texts are built from these IDs. The joined overloads flatten a result into one string, so one
 * comparison covers both content and order. A refused statement has to give a result that tests
 * false, while a statement that finds nothing gives an empty list.
 */
#include "core/tests/CoreDb.h"
#include "family/kvdata/records/Autokorrektur.h"
#include "family/kvdata/records/Auswahlwerte.h"
#include "family/kvdata/records/Video.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

namespace
{
class AuswahlwerteDbTest : public CoreDbTest
{
  protected:
    void SetUp() override
    {
        CoreDbTest::SetUp();
        // A skip or a fatal failure in the base SetUp ends only that function, so it has to be
        // asked for here before a table is touched.
        if (IsSkipped() || HasFatalFailure())
            return;
        ASSERT_EQ(video.Exists(1), 1);
        // One title is repeated, one is empty and cassette 1 appears twice, so filter, order and
        // uniqueness each have something to tell apart.
        for (auto [kassette, titel] : {std::pair{3, "Heat"}, {1, "Alien"}, {2, ""}, {1, "Heat"}})
        {
            CVideo v;
            v.IDKassette = kassette;
            v.Titel = titel;
            ids.push_back(v.QuickInsert(false));
        }
    }
    std::string id(size_t n) { return std::to_string(ids[n]); }

    CVideo video;
    std::vector<unsigned> ids;
};

std::string joined(const std::vector<CAuswahlwert>& werte)
{
    std::string text;
    // An entry holds at least an ID and a colon, so an empty text can only mean the first entry.
    for (const CAuswahlwert& w : werte)
        text += (text.empty() ? "" : ",") + std::to_string(w.ID) + ":" + w.Text;
    return text;
}

std::string joined(const std::vector<std::string>& werte)
{
    std::string text;
    // The comma goes by position here, because a leading value may itself be empty: "" and "Heat"
    // give ",Heat".
    for (size_t i = 0; i < werte.size(); ++i)
        text += (i ? "," : "") + werte[i];
    return text;
}
} // namespace

TEST_F(AuswahlwerteDbTest, IdAndColumnOfTheRowsMeetingTheConditionInTheOrder)
{
    struct Case
    {
        const char* column;
        const char* where;
        const char* order;
        std::string expected;
    };
    // In the third case the empty title sorts first, and the two rows titled Heat follow ID DESC,
    // so id(3) comes before id(0).
    const Case cases[] = {
        {"Titel", "", "", id(0) + ":Heat," + id(1) + ":Alien," + id(2) + ":," + id(3) + ":Heat"},
        {"Titel", "IDKassette=1", "", id(1) + ":Alien," + id(3) + ":Heat"},
        {"Titel", "", "Titel, ID DESC", id(2) + ":," + id(1) + ":Alien," + id(3) + ":Heat," + id(0) + ":Heat"},
        {"IDKassette", "Titel<>''", "IDKassette DESC", id(0) + ":3," + id(1) + ":1," + id(3) + ":1"},
    };
    for (const Case& c : cases)
    {
        auto werte = Auswahlwerte::IDUndSpalte(video, c.column, c.where, c.order);
        ASSERT_TRUE(werte) << c.column << " " << c.where << " " << c.order;
        // Without an order the server's order is its own: compare by ID.
        if (!*c.order)
            std::sort(werte->begin(), werte->end(), [](auto& a, auto& b) { return a.ID < b.ID; });
        EXPECT_EQ(joined(*werte), c.expected) << c.column << " " << c.where << " " << c.order;
    }
    EXPECT_FALSE(Auswahlwerte::IDUndSpalte(video, "Nichtda", "", ""));
}

TEST_F(AuswahlwerteDbTest, DifferentValuesOfAColumnAndTheFieldOfAStatement)
{
    const auto verschiedene = Auswahlwerte::Verschiedene(video, "Titel");
    ASSERT_TRUE(verschiedene);
    // Four rows shrink to two values: Heat counts once and the empty title is left out.
    EXPECT_EQ(joined(*verschiedene), "Alien,Heat");
    EXPECT_FALSE(Auswahlwerte::Verschiedene(video, "Nichtda"));

    const auto feld = Auswahlwerte::Feld("SELECT * FROM video ORDER BY IDKassette, ID", "Titel");
    ASSERT_TRUE(feld);
    // Feld keeps repeats and empty fields: cassette 1 gives Alien and Heat by ID, cassette 2 the
    // empty title, cassette 3 Heat.
    EXPECT_EQ(joined(*feld), "Alien,Heat,,Heat");
    const auto leer = Auswahlwerte::Feld("SELECT * FROM video WHERE ID=0", "Titel");
    ASSERT_TRUE(leer);
    EXPECT_TRUE(leer->empty());
    EXPECT_FALSE(Auswahlwerte::Feld("SELECT * FROM keinevideos", "Titel"));
}

TEST_F(AuswahlwerteDbTest, AbbreviationsAreTheOwnersOwnWithACode)
{
    EXPECT_TRUE(CAutokorrektur::Eintraege(3).empty()) << "no table yet";
    ASSERT_EQ(CAutokorrektur().Exists(1), 1);
    struct Row
    {
        unsigned owner;
        const char* code;
        const char* text;
    };
    // Both owners use the code mfg with different texts, so a mix-up would show, and the row
    // without a code must not appear in the map.
    for (const Row& r : {Row{3, "mfg", "Mit freundlichen Grüßen"}, Row{3, "", "ohne Kürzel"}, Row{3, "sgdh", "Sehr geehrte"},
                         Row{4, "mfg", "Viele Grüße"}})
    {
        CAutokorrektur a(r.owner);
        a.Code = r.code;
        a.Text = r.text;
        ASSERT_NE(a.QuickInsert(false), 0u);
    }
    const std::map<std::string, std::string> drei = {{"mfg", "Mit freundlichen Grüßen"}, {"sgdh", "Sehr geehrte"}};
    EXPECT_EQ(CAutokorrektur::Eintraege(3), drei);
    EXPECT_EQ(CAutokorrektur::Eintraege(4), (std::map<std::string, std::string>{{"mfg", "Viele Grüße"}}));
    EXPECT_TRUE(CAutokorrektur::Eintraege(5).empty());
}
