/*
 * Checks which reminders are reported as due for a user, against a real database table. add()
 * stores one row and returns its ID, and Faellige is then asked with a user and a moment written
 * as date and time in one string of 14 digits.
 */
#include "core/tests/CoreDb.h"
#include "shell/Reminder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
class ReminderDb : public CoreDbTest
{
  protected:
    void SetUp() override
    {
        CoreDbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        ASSERT_EQ(CReminder().Exists(1), 1);
    }
    unsigned add(unsigned idUser, long datum, long zeit, int erledigt = 0)
    {
        CReminder r;
        r.IDUser = idUser;
        r.IDPerson = 1;
        r.Datum = CDatum(datum);
        r.Zeit = CZeit(zeit);
        r.Erledigt = erledigt;
        EXPECT_NE(r.QuickInsert(false), 0u);
        return r.ID;
    }
};
} // namespace

TEST_F(ReminderDb, DueAreTheUsersOpenRemindersUpToTheMoment)
{
    const unsigned gestern = add(7, 20260310L, 90000L);
    const unsigned genau = add(7, 20260311L, 143000L);
    add(7, 20260311L, 143001L);       // a second later
    add(7, 20260301L, 80000L, 1);     // done
    add(8, 20260301L, 80000L);        // another user's
    const unsigned frueher = add(7, 20251231L, 235959L);
    CReminder reminder;
    // The moment itself counts as due, one second later does not. The IDs come in the order of
    // insertion: frueher has the oldest date but stands last.
    EXPECT_EQ(reminder.Faellige(7, "20260311143000"), (std::vector<unsigned>{gestern, genau, frueher}));
    EXPECT_TRUE(reminder.Faellige(9, "20260311143000").empty());
}

TEST_F(ReminderDb, ARefusedLookUpShowsNothing)
{
    add(7, 20260310L, 90000L);
    CDatenbank writeOnly;
    OpenWriteOnly(writeOnly, {"reminder"});
    ASSERT_FALSE(HasFatalFailure());
    SetDatabasePointer(&writeOnly, nullptr);
    CReminder reminder;
    // The stored reminder would be due, so only the refused read can make the list empty. The
    // result is kept in a variable so that the default database is m_db again before anything is
    // checked.
    const bool keine = reminder.Faellige(7, "20260311143000").empty();
    SetDatabasePointer(&m_db, nullptr);
    EXPECT_TRUE(keine);
}
