/*
 * Checks the yearly income rows and the tax data of a person against a test database. Income rows
 * are identified by person and year: saving, continuing and looking up all go by that pair. The
 * tax data is one row for each person, loaded by address, while the income list it carries is held
 * in memory and survives loading. A lookup that finds nothing resets the fields, so values of the
 * previous person do not remain.
 */
#include "PropertyFixture.h"
#include "core/tests/CoreDb.h"
#include "immoass/property/Steuerdaten.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

using namespace proptest;

namespace
{
class SteuerdatenDbTest : public CoreDbTest
{
  protected:
    void SetUp() override
    {
        // Set before anything asks for the time, since the expected years come from the local
        // date. tzset makes the changed variable take effect.
        setenv("TZ", "Europe/Berlin", 1);
        tzset();
        CoreDbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        ASSERT_EQ(CEinkommen().Exists(1), 1);
        ASSERT_EQ(CSteuerdaten().Exists(1), 1);
    }
    void zeile(unsigned adr, int jahr, double betrag, double index = 0, int tabelle = 0, int kirche = 0)
    {
        CEinkommen e;
        e.IDAdr = adr;
        e.Jahr = jahr;
        e.Einkommen = betrag;
        e.IndexProzent = index;
        e.SteuerTabelle = tabelle;
        e.Kichensteuersatz = kirche;
        // A fatal failure ends only this helper; the calling test carries on.
        ASSERT_NE(e.Insert(), 0);
    }
    std::string zeilen(unsigned adr)
    {
        return value(
            "SELECT GROUP_CONCAT(CONCAT(Jahr, ':', Einkommen, ':', IndexProzent, ':', SteuerTabelle, ':', "
            "Kichensteuersatz) ORDER BY Jahr) FROM einkommen WHERE IDAdr=" +
            std::to_string(adr));
    }
};
} // namespace

TEST_F(SteuerdatenDbTest, SaveUpdatesThePersonsRowOfTheYear)
{
    zeile(1, 2023, 40000);
    zeile(2, 2023, 10000);
    CEinkommen e;
    e.IDAdr = 1;
    e.Jahr = 2023;
    e.Einkommen = 45000;
    ASSERT_EQ(e.Save(), 1);
    EXPECT_EQ(zeilen(1), "2023:45000.00:0.00:0:0");
    EXPECT_EQ(value("SELECT COUNT(*) FROM einkommen"), "2");

    // Without an ID, Save goes by person and year. No row exists for 2024, so one is added and its
    // ID is put into the record.
    e.ID = 0;
    e.Jahr = 2024;
    ASSERT_EQ(e.Save(), 1);
    EXPECT_NE(e.ID, 0u);
    EXPECT_EQ(zeilen(1), "2023:45000.00:0.00:0:0,2024:45000.00:0.00:0:0");
    // Saving is recorded for undo: the new row goes again, the old one gets its value back.
    e.UndoChanges();
    // One call takes back both saves, the insert of 2024 and the change from 40000 to 45000.
    EXPECT_EQ(zeilen(1), "2023:40000.00:0.00:0:0");
    EXPECT_EQ(zeilen(2), "2023:10000.00:0.00:0:0");
}

TEST_F(SteuerdatenDbTest, YearsOfAPerson)
{
    const int heute = currentYear();
    zeile(1, 2023, 40000, 2, 1, 9);
    zeile(1, 2001, 30000);
    zeile(3, heute + 1, 1000);
    CEinkommen e;
    EXPECT_EQ(e.GetMaxJahr(1), 2023);
    EXPECT_EQ(e.GetMaxJahr(2), 0);

    struct Case
    {
        unsigned adr;
        // The next year follows the last row but is not before the current one: 2023 gives 2024 or
        // today's year, whichever is later, and a row for next year gives the year after it.
        int expected;
    } naechste[] = {{1, std::max(heute, 2024)}, {2, heute}, {3, heute + 2}};
    for (const Case& c : naechste)
    {
        CEinkommen n;
        n.IDAdr = c.adr;
        n.SetNextJahr();
        EXPECT_EQ(n.Jahr, c.expected) << c.adr;
    }

    EXPECT_NE(e.GetFirstEinkommen(1), 0u);
    EXPECT_EQ(e.Jahr, 2001);
    EXPECT_NE(e.GetLastEinkommen(1), 0u);
    EXPECT_EQ(e.Jahr, 2023);
    EXPECT_EQ(e.GetLastEinkommen(2), 0u);
    // The year 2023 from the lookup before must not remain when nothing is found.
    EXPECT_EQ(e.Jahr, 0);
    EXPECT_NE(e.GetByIDAdr(1), 0u);
    EXPECT_EQ(e.Jahr, 2001);
    EXPECT_EQ(e.GetByIDAdr(0), 0u);
    EXPECT_EQ(e.Einkommen.value, 0);
}

TEST_F(SteuerdatenDbTest, AddEinkommenContinuesTheLastYear)
{
    zeile(1, 2023, 40000, 2, 1, 9);
    zeile(1, 2020, 10000);
    CEinkommen e;
    // The last row is the one with the highest year, not the one written last. Its income, index,
    // table and church tax rate are carried into 2024.
    unsigned id = e.AddEinkommen(1);
    EXPECT_NE(id, 0u);
    EXPECT_EQ(e.ID, id);
    EXPECT_EQ(zeilen(1), "2020:10000.00:0.00:0:0,2023:40000.00:2.00:1:9,2024:40000.00:2.00:1:9");

    // A person without rows starts in the current year with nothing carried over.
    EXPECT_NE(e.AddEinkommen(2), 0u);
    EXPECT_EQ(zeilen(2), std::to_string(currentYear()) + ":0.00:0.00:0:0");
}

TEST_F(SteuerdatenDbTest, NeedlessDuplicatesAndForeignRows)
{
    for (int jahr : {2020, 2021, 2022})
        zeile(1, jahr, 40000, 1.5, 1, 8);
    CEinkommen e;
    e.IDAdr = 1;
    e.Einkommen = 40000;
    e.IndexProzent = 1.5;
    e.SteuerTabelle = 1;
    e.Kichensteuersatz = 8;
    // The record names no year; it counts as needless because its values match those already
    // stored. One differing field, as in the next check, is enough to make it worth keeping.
    EXPECT_TRUE(e.CheckForNeedless());
    e.Kichensteuersatz = 9;
    EXPECT_FALSE(e.CheckForNeedless());

    exec("UPDATE einkommen SET IDAdrForeign='x''7%' WHERE Jahr=2021");
    exec("INSERT INTO steuerdaten (IDAdr, IDAdrForeign) VALUES (0, 'x''7%'), (0, 'y')");
    // The quote would end an SQL string if it were not escaped, and the percent sign would act as
    // a wildcard in a LIKE. Only the rows with exactly this foreign key may get address 9.
    e.SetIDAdrByIDForeignAdr("x'7%", 9);
    CSteuerdaten s;
    s.SetIDAdrByIDForeignAdr("x'7%", 9);
    EXPECT_EQ(value("SELECT GROUP_CONCAT(Jahr) FROM einkommen WHERE IDAdr=9"), "2021");
    EXPECT_EQ(value("SELECT GROUP_CONCAT(IDAdrForeign) FROM steuerdaten WHERE IDAdr=9"), "x'7%");
    EXPECT_TRUE(boxes.empty());
}

TEST_F(SteuerdatenDbTest, GetLoadsTheTaxDataAndKeepsTheIncomeList)
{
    exec("INSERT INTO steuerdaten (IDAdr, Familienstand, Gueterstand, Steuerprogression, Kinder) "
         "VALUES (4, 0, 1, 35.5, 2.5)");
    CSteuerdaten s;
    CEinkommen e;
    e.Jahr = 2020;
    e.Einkommen = 1;
    // This entry is only in memory, so finding it again after Get shows that loading leaves the
    // list alone.
    s.AddEinkommen(e);
    const unsigned id = s.Get(4);
    EXPECT_NE(id, 0u);
    EXPECT_EQ(s.Gueterstand, 1);
    EXPECT_EQ(s.Steuerprogression.value, 35.5);
    EXPECT_EQ(s.Kinder.value, 2.5);
    EXPECT_EQ(s.GetEinkommensliste().size(), 1u);

    // A person without tax data: ID 0, nothing left over from the person before.
    EXPECT_EQ(s.Get(5), 0u);
    // The address is set although no row was found, so that the Save below can create the row for
    // person 5.
    EXPECT_EQ(s.IDAdr, 5u);
    EXPECT_EQ(s.Kinder.value, 0);
    s.Familienstand = 2;
    ASSERT_EQ(s.Save(), 1);
    EXPECT_EQ(value("SELECT Familienstand FROM steuerdaten WHERE IDAdr=5"), "2");

    EXPECT_EQ(s.GetByIDAdr(4), id);
    EXPECT_EQ(s.GetByIDAdr(0), 0u);
    EXPECT_EQ(s.Gueterstand, 0);
}
