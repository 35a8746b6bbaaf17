/*
 * Exercises the linking of texts to objects through two tables: a catalogue that stores a text
 * once, and a link table that pairs an object's ID with the ID of a catalogue row. Adding through
 * the link object fills both, and the catalogue object it hands out can also be used by itself.
 * The row counts of both tables after a step show which of them was written.
 */
#include "core/tests/CoreDb.h"
#include "family/kvdata/records/Eigenschaft.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
class EigenschaftDbTest : public CoreDbTest
{
  protected:
    void SetUp() override
    {
        CoreDbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // The link object gets its table name before Exists works on it; the catalogue then
        // answers as adreigenschafttext without an Init here.
        link.Init("adreigenschaft");
        ASSERT_EQ(link.Exists(1), 1);
        ASSERT_EQ(link.GetText().Exists(1), 1);
    }
    std::string links() { return value("SELECT COUNT(*) FROM adreigenschaft"); }
    std::string texts() { return value("SELECT COUNT(*) FROM adreigenschafttext"); }

    CEigenschaft link;
};
} // namespace

TEST_F(EigenschaftDbTest, TablesCarryTheirColumnsInOrder)
{
    auto columns = [this](const char* table) {
        // The schema condition keeps out tables of the same name in other databases on the server,
        // whose columns would otherwise join the list.
        return value("SELECT GROUP_CONCAT(COLUMN_NAME ORDER BY ORDINAL_POSITION) FROM information_schema.COLUMNS "
                     "WHERE TABLE_SCHEMA='" +
                     databaseName() + "' AND TABLE_NAME='" + table + "'");
    };
    EXPECT_EQ(columns("adreigenschaft"), "ID,IDObject,IDText,IDForeignAdr,IDForeignText");
    EXPECT_EQ(columns("adreigenschafttext"), "ID,Text,IDForeignText");
    EXPECT_EQ(columnType("adreigenschafttext", "Text"), "varchar(100)");
    EXPECT_EQ(columnType("adreigenschafttext", "IDForeignText"), "varchar(10)");
    EXPECT_EQ(columnType("adreigenschaft", "IDForeignText"), "varchar(10)");
}

TEST_F(EigenschaftDbTest, AddLinksEachTextOnceAndSkipsEmptyText)
{
    link.Add("", 7);
    EXPECT_EQ(links(), "0") << "an empty text links nothing";
    EXPECT_EQ(texts(), "0") << "and enters no catalogue row";

    link.Add("Investor", 7);
    EXPECT_EQ(links(), "1");
    EXPECT_EQ(texts(), "1");
    // The catalogue ID is read back instead of assumed, so the link row is compared with the ID
    // the server really gave.
    const std::string idText = value("SELECT ID FROM adreigenschafttext WHERE Text='Investor'");
    EXPECT_EQ(value("SELECT CONCAT(IDObject, '/', IDText) FROM adreigenschaft"), "7/" + idText);

    link.Add("Investor", 7);
    EXPECT_EQ(links(), "1") << "a text already linked is not linked twice";
    EXPECT_EQ(texts(), "1");

    link.Add("Investor", 8);
    EXPECT_EQ(links(), "2") << "another object gets its own link to the same catalogue row";
    EXPECT_EQ(texts(), "1");
    // After Add the link object stands on the link just made, the one for object 8.
    EXPECT_EQ(link.GetID(), unsigned(std::stoul(value("SELECT ID FROM adreigenschaft WHERE IDObject=8"))));
}

TEST_F(EigenschaftDbTest, CatalogueFindsTextsWithQuotesAndForeignKeys)
{
    CEigenschaftText& text = link.GetText();
    // The quote and the backslash would break an SQL literal if not escaped, and the percent sign
    // is a wildcard under LIKE.
    const std::string odd = "O'Brien 100% \\ Kunde";
    const unsigned id = text.Add(odd);
    ASSERT_NE(id, 0u);
    EXPECT_EQ(value("SELECT Text FROM adreigenschafttext WHERE ID=" + std::to_string(id)), odd);
    EXPECT_EQ(text.Add(odd), id) << "one text is stored once";
    EXPECT_EQ(texts(), "1");
    // The start of a stored text is no match, and the failed search also sets ID to 0, so the
    // object no longer points at the row found before.
    EXPECT_EQ(text.GetID("O'Brien"), 0u);
    EXPECT_EQ(text.ID, 0u);

    // The doubled quote is SQL escaping; the stored key is K'7.
    exec("UPDATE adreigenschafttext SET IDForeignText='K''7' WHERE ID=" + std::to_string(id));
    EXPECT_EQ(text.GetIDByIDForeignText("K'7"), id);
    EXPECT_EQ(text.GetIDByIDForeignText("K"), 0u);

    CEigenschaftText copy;
    // These fields are set in memory only, which is why the copy carries "Mieter" yet finds no row
    // for it.
    text.Text = "Mieter";
    text.IDForeignText = "F1";
    copy = text;
    EXPECT_EQ(copy.ID, text.ID);
    EXPECT_EQ(copy.Text, "Mieter");
    EXPECT_EQ(copy.IDForeignText, "F1");
    EXPECT_EQ(copy.GetID("Mieter"), 0u) << "the copy reads the same catalogue";
    EXPECT_EQ(copy.GetID(odd), id);
}

TEST_F(EigenschaftDbTest, UndoRemovesTheTextsAndLinksAdded)
{
    link.Add("Kunde", 3);
    // Links and catalogue texts are undone by separate calls, one on each object.
    link.GetText().UndoChanges();
    link.UndoChanges();
    EXPECT_EQ(links(), "0");
    EXPECT_EQ(texts(), "0");
}
