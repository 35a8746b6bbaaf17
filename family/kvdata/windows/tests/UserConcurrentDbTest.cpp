// Several desks on one user table: the first administrator made on an empty table by desks that
// all ask at once, and an administrator's rights changed or deleted on other desks while he
// works.
#include "core/tests/ConcurrentClients.h"
#include "core/tests/CoreDb.h"
#include "family/kvdata/records/Vermittler.h"
#include "family/kvdata/windows/KvApp.h"
#include "family/kvdata/windows/User.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
constexpr int kDesks = 8;

class UserConcurrent : public CoreDbTest
{
  protected:
    void TearDown() override
    {
        CKvApp::SetUser("");
        CoreDbTest::TearDown();
    }
    std::string rightsOf(UINT id) { return value("SELECT Rights FROM user WHERE ID=" + std::to_string(id)); }
};
} // namespace

TEST_F(UserConcurrent, DesksOnAnEmptyTableCreateExactlyOneFirstAdministrator)
{
    // The program's start made the table; nobody has logged in yet.
    ASSERT_EQ(CUser().Exists(1), 1);
    const unsigned seed = kvtest::runSeed();
    const kvtest::ClientsResult result =
        kvtest::runClients(databaseName(), kDesks, seed, [](kvtest::ClientContext& c) {
            // Some desks have their login dialog open already (it looked at the table), some not.
            if (c.random(0, 1) && !CUser().NeedsFirstAdministrator())
                c.fail("an empty table asked for a login");
            const std::string name = "chef" + std::to_string(c.index);
            CUser user;
            const UINT id = user.CreateFirstAdministrator(name.c_str(), "Start!2026");
            CUser check;
            if (id != 0 && check.GetName(id).str() != name)
                c.fail("the row of id " + std::to_string(id) + " is not " + name);
            // Refused: another desk was first, and this one now gets the login.
            if (id == 0 && CUser().NeedsFirstAdministrator())
                c.fail("refused while nobody can log in");
        });
    EXPECT_TRUE(result.faults.empty()) << "seed " << seed << ::testing::PrintToString(result.faults);
    EXPECT_TRUE(result.boxes.empty()) << "seed " << seed << ::testing::PrintToString(result.boxes);
    EXPECT_EQ(value("SELECT COUNT(*) FROM user"), "1") << "seed " << seed;
    EXPECT_EQ(value("SELECT CONCAT(Name REGEXP '^chef[0-7]$', '|', Rights) FROM user"), "1|10") << "seed " << seed;
}

// This process is the desk of anna, logged in as an administrator. Between her commands other
// desks lower, raise or delete her and others, as the user administration does; each command of
// hers finds the level the table holds then.
TEST_F(UserConcurrent, RightsChangedOnOtherDesksCountAtTheNextCommand)
{
    ASSERT_EQ(CVermittler().Exists(1), 1);
    std::vector<UINT> ids;
    for (const char* name : {"anna", "bert", "carl", "dora"})
    {
        CUser u;
        ASSERT_EQ(u.Exists(1), 1);
        u.Name = name;
        u.Rights = ids.size() < 2 ? CUser::kMaxRightsLevel : UINT(ids.size());
        ids.push_back(u.QuickInsert());
        ASSERT_NE(ids.back(), 0u);
    }
    const UINT anna = ids[0];
    ASSERT_TRUE(CKvApp::SetUser("anna"));
    ASSERT_TRUE(CKvApp::CurrentUserHasMaxRights());

    const unsigned seed = kvtest::runSeed();
    for (int round = 0; round < 6; ++round)
    {
        const kvtest::ClientsResult result =
            kvtest::runClients(databaseName(), 3, seed + unsigned(round), [&ids](kvtest::ClientContext& c) {
                CUser u;
                const UINT id = ids[size_t(c.random(0, int(ids.size()) - 1))];
                // Most changes are anna's; a row another desk deleted meanwhile is not found.
                const UINT ziel = c.random(0, 2) ? ids[0] : id;
                if (!u.Seek(int(ziel)))
                    return;
                if (c.random(0, 7) == 0)
                    u.Delete();
                else
                {
                    u.Rights = UINT(c.random(0, 10));
                    u.Update();
                }
            });
        ASSERT_TRUE(result.faults.empty()) << "seed " << seed << ::testing::PrintToString(result.faults);
        SCOPED_TRACE("seed " + std::to_string(seed) + ", round " + std::to_string(round));
        const std::string level = rightsOf(anna);
        const std::string highest = value("SELECT MAX(Rights) FROM user");
        // A deleted user has no rights left.
        EXPECT_EQ(CKvApp::GetUserRights(), level.empty() ? 0u : UINT(std::stoul(level)));
        EXPECT_EQ(CKvApp::CurrentUserHasMaxRights() != 0, !level.empty() && level == highest)
            << "anna " << level << ", highest " << highest;
        EXPECT_EQ(CKvApp::GetCurrentUserID(), anna) << "the login itself stays";
    }
}
