/*
 * Runs the agent record CVermittler against a test database: its display texts, its initials, its
 * lookups by name and its guarded insert. The tests fill the table through addAgent, which goes
 * around Add and its check for an existing name, and keep the returned IDs to compare with.
 * Results are read back through a new CVermittler or by plain SQL, so what is stored is tested
 * apart from what an object still holds.
 */
#include "core/tests/CoreDb.h"
#include "family/kvdata/records/Vermittler.h"

#include <gtest/gtest.h>

namespace
{
class VermittlerDbTest : public CoreDbTest
{
  protected:
    // Uses EXPECT and not ASSERT, because ASSERT returns without a value and so cannot stand in a
    // function that returns the ID.
    UINT addAgent(const char* vorname, const char* name)
    {
        CVermittler v;
        EXPECT_EQ(v.Exists(1), 1);
        v.Vorname = vorname;
        v.Name = name;
        return v.QuickInsert();
    }
};
} // namespace

TEST_F(VermittlerDbTest, DisplayTextsOfAnAgent)
{
    UINT hans = addAgent("Hans", "Meier");
    UINT blank = addAgent("Eva ", "Schulz");
    UINT noFirst = addAgent("", "Immobilien GmbH");
    struct Case
    {
        UINT id;
        const char* vermittler; // GetVermittler
        const char* name;       // GetName of the loaded row
    } cases[] = {
        {hans, "Hans Meier", "Hans Meier"},
        {blank, "EvaSchulz", "Eva  Schulz"}, // the double blank goes in one text only
        {noFirst, "Immobilien GmbH", "Immobilien GmbH"},
    };
    for (const Case& c : cases)
    {
        CVermittler v;
        // This call also loads the row into v, and GetName below reads what it loaded; in the
        // other order GetName would see an empty record.
        EXPECT_EQ(v.GetVermittler(c.id), c.vermittler) << c.id;
        EXPECT_EQ(v.GetName(), c.name) << c.id;
    }
    CVermittler v;
    // An ID without a row gives an empty text, and so does 0.
    EXPECT_EQ(v.GetVermittler(0), "");
    EXPECT_EQ(v.GetVermittler(9999), "");
}

TEST_F(VermittlerDbTest, InitialsAreUpperCase)
{
    struct Case
    {
        const char *vorname, *name, *expected;
    } cases[] = {
        {"hans", "meier", "HM"},
        {"", "meier", "M"},
        {"ülrich", "özdemir", "ÜÖ"},
        {"", "", ""},
    };
    // No row is stored here: the initials come from the members alone. The umlaut case needs whole
    // characters, since in UTF-8 "ü" takes two bytes and its first byte alone has no upper case.
    for (const Case& c : cases)
    {
        CVermittler v;
        v.Vorname = c.vorname;
        v.Name = c.name;
        EXPECT_EQ(v.GetInitialien(), c.expected) << c.vorname << " " << c.name;
    }
}

TEST_F(VermittlerDbTest, LookupsByName)
{
    UINT hans = addAgent("Hans", "Meier");
    UINT firm = addAgent("", "Immobilien GmbH");
    UINT quote = addAgent("Seán", "O'Neill");
    CVermittler v;
    EXPECT_EQ(v.GetID("Hans Meier"), hans);
    // GetID compares the text as it is, so a second blank between the names finds nothing, while
    // GetByName below accepts blanks around the text.
    EXPECT_EQ(v.GetID("Hans  Meier"), 0u);
    // The apostrophe must reach the query escaped, or it would end the SQL string early.
    EXPECT_EQ(v.GetID("Seán O'Neill"), quote);
    EXPECT_EQ(v.GetID("Hans", "Meier"), hans);
    EXPECT_EQ(v.GetID("Meier", "Hans"), 0u);
    v.Vorname = "Seán";
    v.Name = "O'Neill";
    EXPECT_EQ(v.GetID(), quote);

    struct Case
    {
        const char* text;
        UINT expected;
    } byName[] = {
        {"Hans Meier", hans}, {"  Hans Meier  ", hans}, {"Immobilien GmbH", firm}, {"Meier", 0}, {"", 0},
    };
    for (const Case& c : byName)
    {
        CVermittler agent;
        // A value set beforehand makes the clearing visible; with a fresh record the check for an
        // empty Vorname would pass even if GetByName left the fields alone.
        agent.Vorname = "alt";
        EXPECT_EQ(agent.GetByName(c.text), c.expected) << "'" << c.text << "'";
        if (!c.expected)
        {
            EXPECT_EQ(agent.Vorname, "") << "no agent: the fields are cleared";
        }
    }
}

TEST_F(VermittlerDbTest, AddNeverInsertsASecondAgentOfTheSameName)
{
    UINT hans = addAgent("Hans", "Meier");
    CVermittler v;
    EXPECT_EQ(v.Add("Hans", "Meier"), hans);
    v.Vorname = "Hans";
    v.Name = "Meier";
    EXPECT_EQ(v.Add(), hans);
    EXPECT_EQ(v.Add("Hans Meier"), hans);
    // All three forms of Add found the row of addAgent, so the table still has one row.
    EXPECT_EQ(value("SELECT COUNT(*) FROM vermittler"), "1");

    UINT eva = v.Add("Eva", "Schulz");
    EXPECT_NE(eva, 0u);
    // The bar shows where the name was divided, which a plain blank between the columns would not.
    EXPECT_EQ(value("SELECT CONCAT(Vorname,'|',Name) FROM vermittler WHERE ID=" + std::to_string(eva)),
              "Eva|Schulz");
    // Takes the table from two rows back to one: Eva's insert is undone, Hans stays.
    v.UndoChanges(false);
    EXPECT_EQ(value("SELECT COUNT(*) FROM vermittler"), "1") << "the insert has an undo entry";
}
