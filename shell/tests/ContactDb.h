/*
 * Builds the data the contact dialogs work on, in three layers: the address book fixture, the
 * tables added here, and two users with full rights, one of whom is logged in. Tests then add
 * addresses and persons through two helpers whose returned IDs link the rows. TearDown undoes the
 * login and the set date before the base fixture goes.
 */
#pragma once
// A window test on activities, follow-ups, reminders and birthdays: the address book's fresh
// database with the tables of users, activities, reminders, agents and user settings, and the
// users "chefin" (logged in) and "O'Hara".
#include "core/UserVal.h"
#include "family/kvdata/windows/User.h"
#include "family/kvdata/records/Vermittler.h"
#include "family/kvdata/windows/Vorgang.h"
#include "shell/GeburtstagslisteDlg.h"
#include "shell/Reminder.h"
#include "shell/tests/PersonenDb.h"

#include <map>
#include <string>

class ContactDbTest : public PersonenDbTest
{
  protected:
    void SetUp() override
    {
        PersonenDbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        ASSERT_EQ(CUser().Exists(1), 1);
        ASSERT_EQ(CVorgang().Exists(1), 1);
        ASSERT_EQ(CVorgangStandard().Exists(1), 1);
        ASSERT_EQ(CReminder().Exists(1), 1);
        ASSERT_EQ(CVermittler().Exists(1), 1);
        ASSERT_EQ(CUserVal().Exists(1), 1);
        // The apostrophe in the second name tests that statements escape it.
        for (const char* name : {"chefin", "O'Hara"})
        {
            CUser user;
            user.Name = name;
            user.SetPassword("Start!2026");
            user.Rights = CUser::kMaxRightsLevel;
            ASSERT_NE(user.QuickInsert(), 0u);
            m_users[name] = user.ID;
        }
        ASSERT_TRUE(CKvApp::SetUser("chefin"));
    }
    void TearDown() override
    {
        // The set date belongs to the class and would carry over into the next test.
        CGeburtstagslisteDlg::SetToday(nullptr);
        CKvApp::SetUser("");
        PersonenDbTest::TearDown();
    }

    unsigned address(const char* suchbegriff)
    {
        CAdresse a;
        a.Suchbegriff = suchbegriff;
        a.Strasse = "Ring 1";
        a.Plz = "50667";
        a.Ort = "Köln";
        return a.QuickInsert(false);
    }
    // geburtsdatum is a number of the form 19800101, or 0 for none; erledigt is the year in which
    // the birthday was marked as done.
    unsigned person(unsigned idAdr, const char* vorname, long geburtsdatum, int wichtig = 0, int erledigt = 0)
    {
        CPerson p;
        p.IDAdr = int(idAdr);
        p.Vorname = vorname;
        p.Name = "Muster";
        p.Geburtsdatum = geburtsdatum;
        p.GeburtstagWichtig = wichtig;
        p.GeburtstagErledigt = erledigt;
        return p.QuickInsert(false);
    }

    // Login name to row ID.
    std::map<std::string, unsigned> m_users;
};
