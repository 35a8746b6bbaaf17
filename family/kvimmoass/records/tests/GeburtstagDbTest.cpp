/*
 * Checks CPerson::WichtigerGeburtstag against a person table by running rows of made-up birthdays.
 * The fixture lets the base class connect first and then requires the person table. Each row
 * stores one person, asks about its window for the year 2026 and deletes the person again before
 * the next row starts.
 */
#include "core/Escape.h"
#include "core/tests/CoreDb.h"
#include "family/kvimmoass/records/Person.h"

#include <gtest/gtest.h>

namespace
{
class Geburtstag : public CoreDbTest
{
  protected:
    void SetUp() override
    {
        CoreDbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        ASSERT_EQ(person.Exists(1), 1);
    }

    CPerson person;
};
} // namespace

// The birthday window is matched by month and day on the server: a window may wrap round New
// Year, and only a person marked important and not yet done for the year counts.
TEST_F(Geburtstag, ImportantBirthdayInTheWindow)
{
    struct Case
    {
        long geburt;
        int wichtig;
        int erledigt;
        long von;
        long bis;
        bool found;
    };
    // 0103 lies in the window 1220 to 0110 because it comes before the window's end in the new
    // year, while 0111 misses that end by one day. A done year of 2025 does not count against
    // 2026.
    const Case cases[] = {
        {19800615, 1, 0, 20260601, 20260630, true},
        {19800615, 0, 0, 20260601, 20260630, false},
        {19800615, 1, 2026, 20260601, 20260630, false},
        {19800615, 1, 2025, 20260601, 20260630, true},
        {19800715, 1, 0, 20260601, 20260630, false},
        {19800601, 1, 0, 20260601, 20260630, true},
        {19800630, 1, 0, 20260601, 20260630, true},
        {19800103, 1, 0, 20261220, 20270110, true},
        {19801228, 1, 0, 20261220, 20270110, true},
        {19800615, 1, 0, 20261220, 20270110, false},
        {19800111, 1, 0, 20261220, 20270110, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(Format("born %ld, important %d, done %d, window %ld to %ld", c.geburt, c.wichtig, c.erledigt,
                            c.von, c.bis));
        CPerson p;
        p.Name = "Muster";
        p.Geburtsdatum = CDatum(c.geburt);
        p.GeburtstagWichtig = c.wichtig;
        p.GeburtstagErledigt = c.erledigt;
        ASSERT_NE(p.QuickInsert(false), 0u);
        EXPECT_EQ(CPerson::WichtigerGeburtstag(CDatum(c.von), CDatum(c.bis), 2026), c.found);
        // The query names no person, so a row left behind could turn a later false case true.
        ASSERT_NE(p.Delete(""), 0);
    }
}
