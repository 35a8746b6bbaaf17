/*
 * Checks the werbungskosten records against a real database: the total per property, moving rows
 * to another property, deleting orphaned rows, undo, and copying a record. The fixture insists
 * that both tables exist before a test runs. The tests then insert rows through one helper and
 * compare either the class's own result or the stored rows read back by SQL.
 */
#include "core/tests/CoreDb.h"
#include "immoass/property/Immobilie.h"
#include "immoass/property/Werbungskosten.h"

#include <gtest/gtest.h>

namespace
{
class WerbungskostenDbTest : public CoreDbTest
{
  protected:
    void SetUp() override
    {
        CoreDbTest::SetUp();
        // The base SetUp may skip or fail without ending this function, so both states are tested
        // before touching a table.
        if (IsSkipped() || HasFatalFailure())
            return;
        ASSERT_EQ(CWerbungskosten().Exists(1), 1);
        ASSERT_EQ(CImmobilie().Exists(1), 1);
    }
    void posten(unsigned immobilie, int jahr, const char* text, double betrag)
    {
        CWerbungskosten w;
        w.IDImmobilie = immobilie;
        w.Jahr = jahr;
        w.Bezeichnung = text;
        w.Betrag = betrag;
        ASSERT_NE(w.Insert(), 0);
    }
};
} // namespace

TEST_F(WerbungskostenDbTest, TotalOverAllYears)
{
    posten(1, 2023, "Fahrtkosten", 1234.50);
    posten(1, 2024, "Steuerberatung", 400);
    posten(2, 2024, "Anderes", 99);
    CWerbungskosten w;
    struct Case
    {
        unsigned immobilie;
        double summe;
    } cases[] = {{1, 1634.50}, {2, 99}, {3, 0}};
    // Property 1 sums two years, 1234.50 + 400 = 1634.50, without the rows of property 2; property
    // 3 has no rows and gives 0.
    for (const Case& c : cases)
        EXPECT_NEAR(w.Werbungskosten(c.immobilie).value, c.summe, 1e-9) << c.immobilie;
}

TEST_F(WerbungskostenDbTest, ItemsMoveAndOrphansGo)
{
    // Only properties 1 and 5 exist. Once B has moved from 2 to 5, C under property 3 is the
    // single orphan.
    exec("INSERT INTO immobilien (ID) VALUES (1), (5)");
    posten(1, 2023, "Fahrt'kosten 5%", 10);
    posten(2, 2023, "B", 20);
    posten(3, 2023, "C", 30);
    CWerbungskosten w;
    w.SetIDImmobilieByIDForeignImmobilie(2, 5);
    EXPECT_EQ(value("SELECT GROUP_CONCAT(IDImmobilie ORDER BY ID) FROM werbungskosten"), "1,5,3");
    w.DeleteUnuseables();
    EXPECT_EQ(
        value("SELECT GROUP_CONCAT(CONCAT(IDImmobilie, ':', Bezeichnung) ORDER BY ID) FROM werbungskosten"),
        "1:Fahrt'kosten 5%,5:B");
    // The move is recorded for undo, the clean-up is not.
    w.UndoChanges();
    // B returns to property 2 although immobilien has no such row, and the deleted C stays gone.
    EXPECT_EQ(value("SELECT GROUP_CONCAT(IDImmobilie ORDER BY ID) FROM werbungskosten"), "1,2");
}

TEST_F(WerbungskostenDbTest, AssignmentCopiesTheColumns)
{
    CWerbungskosten a;
    a.ID = 3;
    a.IDImmobilie = 4;
    a.Jahr = 2024;
    a.Bezeichnung = "Porto";
    a.Betrag = 12.5;
    CWerbungskosten b;
    b = &a;
    EXPECT_EQ(b.ID, 3u);
    EXPECT_EQ(b.IDImmobilie, 4u);
    EXPECT_EQ(b.Jahr, 2024);
    EXPECT_EQ(b.Bezeichnung, "Porto");
    EXPECT_EQ(b.Betrag.value, 12.5);
    // The copy still writes its own members.
    b.Bezeichnung = "Telefon";
    // The assignment copied ID 3 as well, so it is cleared before inserting a new row.
    b.ID = 0;
    ASSERT_NE(b.Insert(), 0);
    EXPECT_EQ(value("SELECT Bezeichnung FROM werbungskosten"), "Telefon");
}
