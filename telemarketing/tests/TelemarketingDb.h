/*
 * Gives the telemarketing tests a common starting state and a few helpers for filling and reading
 * the tables. SetUp first lets the core fixture connect, then asks for each table, inserts users
 * before the setters that point to them, and logs in last, since the login names a user who must
 * exist by then. The IDs of the inserted rows stay in the fields at the end, where the tests pick
 * them up. TearDown goes the other way round: log out, then close the database.
 */
#pragma once
// The telemarketing tables on a fresh database, with two setters (users "Tina Terminleger" and
// "Otto Anders"), one agent ("Vera Vermittler"), and Tina logged in.

#include "core/tests/CoreDb.h"
#include "family/kvdata/windows/KvApp.h"
#include "family/kvdata/windows/User.h"
#include "family/kvdata/records/Vermittler.h"
#include "family/kvimmoass/records/Adresse.h"
#include "family/kvimmoass/records/PAZ.h"
#include "family/kvimmoass/records/Person.h"
#include "shell/Reminder.h"
#include "telemarketing/PkHistorie.h"
#include "telemarketing/PotentiellerKunde.h"
#include "telemarketing/TLAnruf.h"
#include "telemarketing/TLTermin.h"
#include "telemarketing/Terminleger.h"
#include "telemarketing/VMTermin.h"

#include <cstdio>
#include <string>
#include <vector>

class TelemarketingDbTest : public CoreDbTest
{
  protected:
    void SetUp() override
    {
        CoreDbTest::SetUp();
        // An ASSERT in the base SetUp returns from that function alone, so a skip or failure has
        // to be checked here before the tables are touched.
        if (IsSkipped() || HasFatalFailure())
            return;
        ASSERT_EQ(CUser().Exists(1), 1);
        ASSERT_EQ(CVermittler().Exists(1), 1);
        ASSERT_EQ(CTerminleger().Exists(1), 1);
        ASSERT_EQ(CTLTermin().Exists(1), 1);
        ASSERT_EQ(CTLAnruf().Exists(1), 1);
        ASSERT_EQ(CVMTermin().Exists(1), 1);
        ASSERT_EQ(CPotentiellerKunde().Exists(1), 1);
        ASSERT_EQ(CPkHistory().Exists(1), 1);
        ASSERT_EQ(CPkHistorie().Exists(1), 1);
        ASSERT_EQ(CReminder().Exists(1), 1);
        ASSERT_EQ(CAdresse().Exists(1), 1);
        ASSERT_EQ(CPerson().Exists(1), 1);
        ASSERT_EQ(CPAZ().Exists(1), 1);
        tinaUser = addUser("Tina Terminleger");
        ottoUser = addUser("Otto Anders");
        tina = addSetter(tinaUser);
        otto = addSetter(ottoUser);
        CVermittler vm;
        vm.Vorname = "Vera";
        vm.Name = "Vermittler";
        vera = vm.Add();
        ASSERT_NE(vera, 0u);
        ASSERT_TRUE(CKvApp::SetUser("Tina Terminleger"));
    }
    void TearDown() override
    {
        CKvApp::SetUser("");
        CoreDbTest::TearDown();
    }

    unsigned addUser(const std::string& name)
    {
        CUser u;
        u.Name = name;
        // EXPECT and not ASSERT: a fatal assertion returns without a value and so compiles in void
        // functions only.
        EXPECT_NE(u.QuickInsert(false), 0u);
        return u.ID;
    }
    unsigned addSetter(unsigned idUser)
    {
        CTerminleger tl;
        tl.IDUser = idUser;
        EXPECT_NE(tl.QuickInsert(false), 0u);
        return tl.ID;
    }
    static CDatum today(int offset = 0)
    {
        CDatum d;
        d.Today();
        return d + offset;
    }
    static std::string dmy(const CDatum& d)
    {
        // Day and month are padded to two digits: 5 March 2026 becomes "05.03.2026".
        char text[32];
        std::snprintf(text, sizeof text, "%02d.%02d.%04d", d.day, d.month, d.year);
        return text;
    }
    std::vector<std::string> history()
    {
        std::vector<std::string> lines;
        MYSQL_RES* res = nullptr;
        if (mysql_query(connection(), "SELECT Text FROM pkhistory ORDER BY ID") == 0)
            res = mysql_store_result(connection());
        // A failed query gives an empty list, just as an empty table does.
        if (!res)
            return lines;
        while (MYSQL_ROW row = mysql_fetch_row(res))
            lines.push_back(row[0] ? row[0] : "");
        mysql_free_result(res);
        return lines;
    }

    unsigned tinaUser = 0, ottoUser = 0, tina = 0, otto = 0, vera = 0;
};
