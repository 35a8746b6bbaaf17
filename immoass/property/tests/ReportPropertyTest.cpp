/*
 * Checks that the integer handles of the report interface lead to separate property records and
 * that the table columns of a record can be cleared and filled again. A handle is valid from
 * CreateProperty until DeleteProperty; after that the functions taking it answer 0 or a null
 * pointer. Columns are appended in call order until the list is full.
 */
#include "immoass/property/ReportProperty.h"
#include "immoass/property/Immobilie.h"

#include <gtest/gtest.h>

TEST(ReportProperty, HandlesFindTheirOwnRecordUntilReleased)
{
    const int a = CreateProperty();
    const int b = CreateProperty();
    ASSERT_NE(a, 0);
    ASSERT_NE(b, a);
    ASSERT_NE(ReportProperty(a), nullptr);
    EXPECT_NE(ReportProperty(a), ReportProperty(b));
    ReportProperty(a)->Bezeichnung = "Haus am See";
    EXPECT_EQ(ReportProperty(a)->Bezeichnung, "Haus am See");
    EXPECT_EQ(ReportProperty(b)->Bezeichnung, "");

    EXPECT_EQ(DeleteProperty(a), 1);
    EXPECT_EQ(DeleteProperty(a), 0) << "released twice";
    // Created after the release of a, so a reused number would show here. An old handle still held
    // by a caller would then reach a stranger's record.
    const int c = CreateProperty();
    EXPECT_NE(c, a) << "a released handle is not given again";

    // Handles that name nothing are refused by every function.
    for (int unknown : {0, -1, a, c + 1000})
    {
        EXPECT_EQ(ReportProperty(unknown), nullptr) << unknown;
        EXPECT_EQ(DeleteAllTableColumns(unknown), 0) << unknown;
        EXPECT_EQ(AddTableColumn(unknown, "Zinsen"), 0) << unknown;
        EXPECT_EQ(DeleteProperty(unknown), 0) << unknown;
    }
    // The refused calls in the loop must not have fallen through to a record that is still alive.
    EXPECT_EQ(ReportProperty(b)->Bezeichnung, "");
    DeleteProperty(b);
    DeleteProperty(c);
}

TEST(ReportProperty, TableColumnsAreSetForTheNextTable)
{
    const int h = CreateProperty();
    CImmobilie* immobilie = ReportProperty(h);
    EXPECT_EQ(AddTableColumn(h, "Zinsen"), 1);
    EXPECT_EQ(AddTableColumn(h, "Tilgung"), 1);
    EXPECT_EQ(DeleteAllTableColumns(h), 1);
    EXPECT_EQ(immobilie->GetCSpalte(0), nullptr) << "emptied";
    EXPECT_EQ(AddTableColumn(h, "AfA"), 1);
    EXPECT_EQ(AddTableColumn(h, "Restschuld"), 1);
    ASSERT_NE(immobilie->GetCSpalte(1), nullptr);
    EXPECT_EQ(immobilie->GetCSpalte(0)->Titel, "AfA");
    EXPECT_EQ(immobilie->GetCSpalte(1)->Titel, "Restschuld");
    EXPECT_EQ(immobilie->GetCSpalte(2), nullptr);
    // Two columns are already in place, so counting starts at 2 and ends with exactly kPoolGroesse
    // columns. Equal titles are accepted.
    for (int n = 2; n < CImmobilie::kPoolGroesse; ++n)
        ASSERT_EQ(AddTableColumn(h, "Spalte"), 1) << n;
    EXPECT_EQ(AddTableColumn(h, "zuviel"), 0) << "the column list is full";
    EXPECT_EQ(DeleteProperty(h), 1);
}
