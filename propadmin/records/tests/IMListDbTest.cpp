// The list definitions: column positions stay 0…n-1 without gaps through every edit, footnotes
// are numbered in column order, and a copy takes its columns and a numbered title.
#include "propadmin/records/IMList.h"
#include "propadmin/records/tests/PropadminFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
class IMListDbTest : public PropadminDbTest
{
  protected:
    void SetUp() override
    {
        PropadminDbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        ASSERT_EQ(CIMList().Exists(1), 1);
        ASSERT_EQ(CIMListCol().Exists(1), 1);
    }
    // A list with the named columns, in this order, each 10 wide times its place + 1.
    static CIMList liste(const std::string& titel, const std::vector<std::string>& namen)
    {
        CIMList l;
        l.Titel = titel;
        l.QuickInsert();
        for (size_t i = 0; i < namen.size(); ++i)
        {
            CIMSpalte s;
            s.Name = namen[i];
            s.Width = int(10 * (i + 1));
            int pos = -1;
            l.AddColumn(s, pos);
        }
        return l;
    }
    // "Name@Pos" of every column of the list in position order.
    std::string spalten(const CIMList& l)
    {
        return value(
            "SELECT GROUP_CONCAT(CONCAT(Name,'@',Pos) ORDER BY Pos SEPARATOR ' ') FROM imlistcol WHERE "
            "IDIMList=" +
            std::to_string(l.ID));
    }
};
} // namespace

TEST_F(IMListDbTest, AnEmptyListAndItsFirstColumn)
{
    CIMList l = liste("Leer", {});
    EXPECT_EQ(l.GetNextPos(), 0);
    EXPECT_EQ(l.GetTotalWidth(), 0.0f);
    EXPECT_FALSE(l.ColumnExists("Lage"));
    CIMSpalte s;
    s.Name = "Lage";
    s.Width = 84;
    s.Format = 0;
    int pos = -1;
    EXPECT_EQ(l.AddColumn(s, pos), 84);
    EXPECT_EQ(pos, 0);
    EXPECT_EQ(value("SELECT CONCAT_WS('|',Pos,Name,Titel,Width,Format,Align,Summenbildung) FROM imlistcol"),
              "0|Lage|Lage|84|0|-1|0");
    EXPECT_TRUE(l.ColumnExists("Lage"));
    EXPECT_EQ(l.GetColumnIDAt(0), l.GetColumnID("Lage"));
    EXPECT_EQ(l.GetColumnIDAt(-1), 0);
}

// Each edit on a list of five columns, from the same start.
TEST_F(IMListDbTest, EditsKeepThePositionsWithoutGaps)
{
    struct Fall
    {
        const char* name;
        void (*edit)(CIMList&);
        const char* danach;
    };
    const Fall faelle[] = {
        {"add behind 2",
         [](CIMList& l) {
             CIMSpalte s;
             s.Name = "X";
             int pos = 2;
             EXPECT_EQ(l.AddColumn(s, pos), 80);
             EXPECT_EQ(pos, 3);
         },
         "A@0 B@1 C@2 X@3 D@4 E@5"},
        {"add at the end position does nothing",
         [](CIMList& l) {
             CIMSpalte s;
             s.Name = "X";
             int pos = 5;
             EXPECT_EQ(l.AddColumn(s, pos), 0);
             EXPECT_EQ(pos, 5);
         },
         "A@0 B@1 C@2 D@3 E@4"},
        {"move up the first", [](CIMList& l) { l.MoveUp(0); }, "A@0 B@1 C@2 D@3 E@4"},
        {"move down the last", [](CIMList& l) { l.MoveDown(4); }, "A@0 B@1 C@2 D@3 E@4"},
        {"move up 3", [](CIMList& l) { l.MoveUp(3); }, "A@0 B@1 D@2 C@3 E@4"},
        {"move down 0", [](CIMList& l) { l.MoveDown(0); }, "B@0 A@1 C@2 D@3 E@4"},
        {"delete 1", [](CIMList& l) { l.DeleteColumn(1); }, "A@0 C@1 D@2 E@3"},
        {"delete past the end", [](CIMList& l) { l.DeleteColumn(5); }, "A@0 B@1 C@2 D@3 E@4"},
    };
    for (const Fall& f : faelle)
    {
        SCOPED_TRACE(f.name);
        exec("DELETE FROM imlistcol");
        CIMList l = liste(f.name, {"A", "B", "C", "D", "E"});
        f.edit(l);
        EXPECT_EQ(spalten(l), f.danach);
    }
    CIMList l = liste("Breiten", {"A", "B", "C"});
    EXPECT_EQ(l.GetTotalWidth(), 60.0f);
    EXPECT_EQ(l.GetWidthBefore(2), 30);
}

// Footnotes count the non-blank ones up to each column; a blank one counts for itself only.
TEST_F(IMListDbTest, FootnotesAreNumberedInColumnOrder)
{
    CIMList l = liste("Fussnoten", {"A", "B", "C", "D", "E"});
    const std::pair<const char*, const char*> noten[] = {{"B", "erste"}, {"C", "   "}, {"D", "zweite"}};
    for (const auto& [name, text] : noten)
        exec(std::string("UPDATE imlistcol SET Fussnote='") + text + "' WHERE Name='" + name + "'");
    const std::pair<const char*, const char*> erwartet[] = {{"A", ""},  {"B", "1"}, {"C", "1"},
                                                            {"D", "2"}, {"E", ""},  {"fehlt", ""}};
    for (const auto& [name, nummer] : erwartet)
    {
        CIMListCol c;
        EXPECT_EQ(c.GetFootnoteNumber(int(l.ID), name), nummer) << name;
    }
    CIMListCol c;
    c.GetFootnoteNumber(int(l.ID), "D");
    EXPECT_EQ(c.Fussnote, "zweite") << "the row is read into the record";

    // All at once, as the printed list reads them: the same marks, and each column's text.
    // "b" differs from "B" only by the server's collation, which finds it all the same.
    const std::vector<std::pair<std::string, std::string>> alle = {
        {"", ""}, {"1", "erste"}, {"1", "   "}, {"2", "zweite"}, {"", ""}, {"", ""}, {"1", "erste"}, {"2", "zweite"}};
    EXPECT_EQ(CIMListCol().GetFootnotes(int(l.ID), {"A", "B", "C", "D", "E", "fehlt", "b", "D"}), alle);
}

// The copy: title without digits numbered by the titles it begins, texts and columns along,
// grouping off.
TEST_F(IMListDbTest, CopiesTakeTheColumnsAndANumberedTitle)
{
    CIMList l = liste("Bestand 2024", {"A", "B"});
    l.Obertext = "oben 'x' %s";
    l.Untertext = "unten";
    l.ObjekteZusammenfassen = 1;
    l.QuickSave();
    exec("UPDATE imlistcol SET Fussnote='f', Titel='Breite A', Summenbildung=1 WHERE Name='A'");

    struct Fall
    {
        const char* name;
        const char* andere; // another title inserted before the copy, or null
        const char* titel;
    };
    const Fall faelle[] = {{"alone", nullptr, "Bestand 1"},
                           {"one more beginning so", "Bestand Nord", "Bestand 3"}};
    for (const Fall& f : faelle)
    {
        SCOPED_TRACE(f.name);
        if (f.andere)
            liste(f.andere, {});
        const int neu = l.CopyList();
        ASSERT_NE(neu, 0);
        const std::string von = " FROM imlist WHERE ID=" + std::to_string(neu);
        EXPECT_EQ(value("SELECT CONCAT_WS('|',Titel,Obertext,Untertext,ObjekteZusammenfassen)" + von),
                  std::string(f.titel) + "|oben 'x' %s|unten|0");
        EXPECT_EQ(
            value("SELECT GROUP_CONCAT(CONCAT_WS('|',Pos,Name,Titel,Width,Fussnote,Summenbildung) ORDER BY "
                  "Pos SEPARATOR ' ') FROM imlistcol WHERE IDIMList=" +
                  std::to_string(neu)),
            "0|A|Breite A|10|f|1 1|B|B|20||0");
    }
    EXPECT_EQ(spalten(l), "A@0 B@1") << "the source keeps its columns";
}

TEST_F(IMListDbTest, TheSelectionShowsTheListsByTitle)
{
    liste("Verkauf", {});
    liste("Bestand", {"Lage"});
    liste("Mieten", {});
    CIMList l;
    MYSQL_RES* res = l.Query(l.ListeSql().c_str());
    ASSERT_NE(res, nullptr);
    std::string titel;
    while (MYSQL_ROW row = l.FetchRow(res))
        titel += l.GetField(row, "Titel") + ",";
    l.FreeResult(res);
    EXPECT_EQ(titel, "Bestand,Mieten,Verkauf,");
}
