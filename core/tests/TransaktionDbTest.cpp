// A unit of work commits all its statements or none.
#include "core/Transaktion.h"
#include "core/tests/CoreDb.h"

#include <gtest/gtest.h>

#include <functional>

namespace
{
// Each test starts with a table t whose primary key turns a second insert of the same n into a
// failed statement. run() is public because the case lambdas call it through a TransaktionDb
// reference.
class TransaktionDb : public CoreDbTest
{
  protected:
    void SetUp() override
    {
        CoreDbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        exec("CREATE TABLE t (n INT PRIMARY KEY)");
    }

  public:
    // Sends through m_db, the connection object the units are built on, and frees the result if
    // there is one, so reads and writes both fit. True means a nonzero m_nStatus.
    bool run(const std::string& sql)
    {
        MYSQL_RES* res = m_db.Query(sql.c_str());
        if (res)
            mysql_free_result(res);
        return m_db.m_nStatus != 0;
    }
};
} // namespace

TEST_F(TransaktionDb, AFailedStatementStopsTheRestAndRollsBack)
{
    struct Fall
    {
        const char* name;
        std::function<void(TransaktionDb&)> arbeit;
        bool committed;
        const char* zeilen;
    } const faelle[] = {
        {"all statements go through",
         [](TransaktionDb& t) {
             t.run("INSERT INTO t VALUES (1)");
             t.run("INSERT INTO t VALUES (2)");
         },
         true, "1,2"},
        {"the second fails: the first is undone and the third never sent",
         [](TransaktionDb& t) {
             EXPECT_TRUE(t.run("INSERT INTO t VALUES (1)"));
             EXPECT_FALSE(t.run("INSERT INTO t VALUES (1)"));
             // 3 is no duplicate and would go in by itself; false shows that the unit holds back
             // what follows a failure.
             EXPECT_FALSE(t.run("INSERT INTO t VALUES (3)"));
         },
         false, ""},
        {"a failed read counts as well",
         [](TransaktionDb& t) {
             t.run("INSERT INTO t VALUES (1)");
             t.run("SELECT nichts FROM t");
         },
         false, ""},
    };
    for (const Fall& f : faelle)
    {
        SCOPED_TRACE(f.name);
        // The first case leaves 1, 2 and 9 behind; without this the next case's first insert would
        // already fail as a duplicate.
        exec("DELETE FROM t");
        {
            CTransaktion t(&m_db);
            f.arbeit(*this);
            EXPECT_EQ(t.Commit(), f.committed);
        }
        // GROUP_CONCAT gives NULL for no rows; IFNULL makes that the empty text which the rolled
        // back cases expect.
        EXPECT_EQ(value("SELECT IFNULL(GROUP_CONCAT(n ORDER BY n), '') FROM t"), f.zeilen);
        EXPECT_TRUE(run("INSERT INTO t VALUES (9)")) << "statements run again after the unit of work";
    }
}

TEST_F(TransaktionDb, WithoutCommitEverythingIsRolledBack)
{
    {
        CTransaktion t(&m_db);
        run("INSERT INTO t VALUES (1)");
    }
    EXPECT_EQ(value("SELECT COUNT(*) FROM t"), "0");
}

TEST_F(TransaktionDb, AnInnerUnitJoinsTheOuterTransaction)
{
    CTransaktion aussen(&m_db);
    run("INSERT INTO t VALUES (1)");
    {
        CTransaktion innen(&m_db);
        run("INSERT INTO t VALUES (2)");
        EXPECT_TRUE(innen.Commit());
    }
    EXPECT_TRUE(m_db.GetMySQL() && InTransaction(m_db.GetMySQL())) << "the inner commit left the outer open";
    {
        CTransaktion innen(&m_db);
        // 2 is already stored by the first inner unit, so this duplicate fails and takes even that
        // unit's committed rows with it.
        run("INSERT INTO t VALUES (2)");
        EXPECT_FALSE(innen.Commit());
    }
    EXPECT_FALSE(aussen.Ok()) << "the inner failure fails the outer unit";
    EXPECT_FALSE(aussen.Commit());
    EXPECT_EQ(value("SELECT COUNT(*) FROM t"), "0");
}
