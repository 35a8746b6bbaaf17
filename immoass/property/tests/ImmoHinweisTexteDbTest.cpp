// Which hint texts a property prints: the list with its symbol, switching, unlinking a text.
#include "core/Query.h"
#include "core/tests/CoreDb.h"
#include "immoass/property/ImmoHinweisTexte.h"
#include "immoass/property/Texte.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
// Works on two tables: the texts themselves and the links that say which property prints which
// text. A text without a link to a property is simply not printed there.
class ImmoHinweisTexteDb : public CoreDbTest
{
  protected:
    void SetUp() override
    {
        CoreDbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        ASSERT_EQ(CTexte().Exists(1), 1);
        ASSERT_EQ(CImmoHinweisTexte().Exists(1), 1);
    }
    static unsigned text(const char* titel)
    {
        CTexte t;
        t.Titel = titel;
        t.Text = std::string("Wortlaut ") + titel;
        return t.QuickInsert();
    }
    // Returns void because a fatal gtest assertion may only stand in a function without a return
    // value.
    static void verknuepfen(unsigned immobilie, unsigned idText)
    {
        CImmoHinweisTexte l;
        l.IDImmobilie = immobilie;
        l.IDTexte = idText;
        ASSERT_NE(l.QuickInsert(), 0u);
    }
    // "title:symbol" of every row of the list for the property, in list order.
    static std::string liste(int immobilie)
    {
        CTexte t;
        CImmoHinweisTexte links;
        std::string zeilen;
        // The links record only builds the statement; the text record runs it, reads the rows and
        // has to free the result.
        if (MYSQL_RES* res = t.Query(links.ListeFuer(t, immobilie).c_str()))
        {
            while (MYSQL_ROW row = t.FetchRow(res))
                zeilen += (zeilen.empty() ? "" : "|") + t.GetField(row, "Titel") + ":" +
                          t.GetField(row, "PrintSymbol");
            t.FreeResult(res);
        }
        return zeilen;
    }
    // "property:text" of every link by ID.
    std::string links()
    {
        // Ordered by id, so a newly added link shows up last.
        return value("SELECT IFNULL(GROUP_CONCAT(CONCAT(IDImmobilie, ':', IDTexte) ORDER BY ID), '') FROM "
                     "immohinweistexte");
    }
};
} // namespace

TEST_F(ImmoHinweisTexteDb, ListShowsEveryTextByTitleWithThePropertysSymbol)
{
    // Stored out of alphabetical order, so the list can only match if it is sorted by title.
    const unsigned b = text("Bauherr");
    const unsigned a = text("Altlasten");
    text("Zins");
    verknuepfen(5, b);
    verknuepfen(6, a);
    struct Case
    {
        int immobilie;
        const char* zeilen;
    };
    // Each property sees all three texts; only the symbol depends on its own link. Property 7 has
    // none and gets 0 throughout.
    const Case cases[] = {
        {5, "Altlasten:0|Bauherr:1|Zins:0"},
        {6, "Altlasten:1|Bauherr:0|Zins:0"},
        {7, "Altlasten:0|Bauherr:0|Zins:0"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(liste(c.immobilie), c.zeilen) << c.immobilie;
}

TEST_F(ImmoHinweisTexteDb, SwitchingLinksOrUnlinksOnlyThatPropertyAndIsUndone)
{
    const unsigned a = text("Altlasten");
    verknuepfen(6, a);
    CImmoHinweisTexte l;
    // Property 6 already has this text; the switch for property 5 has to add a second link and
    // leave the first alone.
    ASSERT_TRUE(l.DruckenSetzen(5, a, true));
    EXPECT_EQ(links(), "6:" + std::to_string(a) + ",5:" + std::to_string(a));
    ASSERT_TRUE(l.DruckenSetzen(6, a, false));
    EXPECT_EQ(links(), "5:" + std::to_string(a));
    // Unlinking what is not linked writes nothing and is no error.
    EXPECT_TRUE(l.DruckenSetzen(7, a, false));
    // Takes back both changes made through this record: the link added for property 5 goes and the
    // one removed from property 6 returns.
    ASSERT_TRUE(l.UndoChanges());
    EXPECT_EQ(links(), "6:" + std::to_string(a));
}

TEST_F(ImmoHinweisTexteDb, DeletingATextsLinksLeavesTheOthers)
{
    const unsigned a = text("Altlasten");
    const unsigned b = text("Bauherr");
    verknuepfen(5, a);
    verknuepfen(6, a);
    verknuepfen(5, b);
    CImmoHinweisTexte l;
    // Removes the text's links to both properties 5 and 6; property 5 keeps its link to the other
    // text.
    EXPECT_NE(l.DeleteByTexte(a), 0);
    EXPECT_EQ(links(), "5:" + std::to_string(b));
    ASSERT_TRUE(l.UndoChanges());
    // Both deleted links are back beside the one that stayed, so one undo covers several rows.
    EXPECT_EQ(value("SELECT COUNT(*) FROM immohinweistexte"), "3");
}

TEST_F(ImmoHinweisTexteDb, RefusedWritesAnswerFalse)
{
    const unsigned a = text("Altlasten");
    // Without the table neither switching on nor off can work. Switching off has to answer false
    // here, unlike the harmless case in which there is just no link to remove.
    exec("DROP TABLE immohinweistexte");
    CImmoHinweisTexte l;
    EXPECT_FALSE(l.DruckenSetzen(5, a, true));
    EXPECT_FALSE(l.DruckenSetzen(5, a, false));
}
