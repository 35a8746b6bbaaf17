// The year-table layouts with their two defaults.
#include "core/tests/CoreDb.h"
#include "immoass/property/ImmoassTabelle.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
class ImmoassTabelleDbTest : public CoreDbTest
{
};
} // namespace

TEST_F(ImmoassTabelleDbTest, TheDefaultLayoutsAreWrittenOnce)
{
    CImmoassTabelle tabelle;
    // Both tables have to answer 1 before anything is written; otherwise the test stops here.
    ASSERT_EQ(tabelle.Exists(1), 1);
    CImmoassTabellenSpalte spalte;
    ASSERT_EQ(spalte.Exists(1), 1);
    // The second run must find the layouts in place and add nothing. The 16 columns are 8 for each
    // of the two layouts.
    for (int lauf = 0; lauf < 2; ++lauf)
    {
        tabelle.CreateStdTabellen();
        EXPECT_EQ(
            value("SELECT GROUP_CONCAT(CONCAT(Tabellenname, ':', ToPrint) ORDER BY ID) FROM immoassTabellen"),
            "Kosten / Einnahmen:1,steuerliche Betrachtung:0")
            << lauf;
        EXPECT_EQ(value("SELECT COUNT(*) FROM immoasstabellenspalte"), "16") << lauf;
    }
    EXPECT_EQ(
        value("SELECT GROUP_CONCAT(Spaltentitel ORDER BY ID SEPARATOR '|') FROM immoasstabellenspalte WHERE "
              "Tabellenname='steuerliche Betrachtung'"),
        "Einkommen|Steuerlast|Steuerlicher Verlust|AfA|Einkommen neu|Steuerlast neu|Steuerersparnis|"
        "Aufwand p.m.");
    // The same title stands in both layouts, so a column is told apart by its title and its layout
    // together.
    EXPECT_EQ(value("SELECT COUNT(*) FROM immoasstabellenspalte WHERE Spaltentitel='Steuerersparnis'"), "2");

    // A title with a quote is found, in its own layout only.
    spalte.ID = 0;
    spalte.Tabellenname = "O'Briens Tabelle";
    spalte.Spaltentitel = "Zins 'neu'";
    spalte.Add();
    // The ID goes back to 0 so that the second Add() offers the same column as a new one. The
    // count of 1 below shows that it was not stored twice.
    spalte.ID = 0;
    spalte.Add();
    EXPECT_TRUE(spalte.IsAlreadyInTable("O'Briens Tabelle", "Zins 'neu'"));
    EXPECT_FALSE(spalte.IsAlreadyInTable("Kosten / Einnahmen", "Zins 'neu'"));
    // The doubled quote is the SQL way to write one quote inside a string.
    EXPECT_EQ(value("SELECT COUNT(*) FROM immoasstabellenspalte WHERE Tabellenname='O''Briens Tabelle'"),
              "1");
}
