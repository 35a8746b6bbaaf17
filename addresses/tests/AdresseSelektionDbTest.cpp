// The selection computations on a fixture of addresses with 0, 1 and 2 criterion properties.
#include "addresses/AdresseSelektion.h"
#include "core/Global.h"
#include "core/tests/CoreDb.h"
#include "family/kvdata/windows/KvApp.h"
#include "family/kvdata/windows/User.h"
#include "family/kvdata/records/Vermittler.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// The second owner in these tests is kOwner + 1, so no other helper row may use that number.
const int kOwner = 7;

class AdresseSelektionDbTest : public CoreDbTest
{
  protected:
    void SetUp() override
    {
        CoreDbTest::SetUp();
        // A skip or fatal failure in the base SetUp only returns from that function, so it has to
        // be checked here before the database is touched.
        if (IsSkipped() || HasFatalFailure())
            return;
        // A failed ASSERT returns from SetUp at once, so the rows below are written only when each
        // of these calls gave 1.
        ASSERT_EQ(CAdresse().Exists(1), 1);
        ASSERT_EQ(CAuswahl().Exists(1), 1);
        ASSERT_EQ(CGlobal().Exists(1), 1);
        ASSERT_EQ(CUser().Exists(1), 1);
        ASSERT_EQ(CVermittler().Exists(1), 1);
        CAdresseSelektion s(kOwner);
        ASSERT_EQ(s.GetKriterien().Exists(1), 1);
        ASSERT_EQ(s.GetEigenschaften().Exists(1), 1);
        ASSERT_EQ(s.GetEigenschaften().GetText().Exists(1), 1);
        CVermittler v;
        m_agent1 = v.Add("Anna", "Berg");
        m_agent2 = v.Add("Bernd", "Kurz");
        // a1: no property; a2: one criterion; a3: both criteria; a4: a property that is none.
        a1 = adresse("10000", m_agent1);
        // The insertion order matters: the expected lists are written a1 to a4 and compared with
        // rows sorted by id, so the ids have to rise in this order.
        a2 = adresse("50000", m_agent1);
        a3 = adresse("80000", m_agent2);
        a4 = adresse("50500", m_agent2);
        CEigenschaft& e = s.GetEigenschaften();
        e.Add("Kunde", a2);
        e.Add("Kunde", a3);
        e.Add("Messe", a3);
        // No criterion names this text, so a4 counts as an address without a criterion although it
        // has a property.
        e.Add("Lieferant", a4);
        // This comes after the Add calls because the criterion is found through its text in
        // adreigenschafttext.
        kriterium("Kunde");
        kriterium("Messe");
    }
    void TearDown() override
    {
        // The user is set through a static call, so clearing it keeps the login of one test from
        // reaching the next.
        CKvApp::SetUser("");
        CoreDbTest::TearDown();
    }
    unsigned adresse(const char* plz, unsigned agent)
    {
        CAdresse a;
        a.Plz = plz;
        a.IDVermittler = agent;
        return a.QuickInsert();
    }
    void kriterium(const char* text)
    {
        // INSERT ... SELECT adds nothing and reports no error when the text is unknown, so a
        // misspelt criterion shows up only as a wrong selection later.
        exec(Format("INSERT INTO adrseleigenschaft (IDObject, IDText) SELECT 0, ID FROM adreigenschafttext WHERE "
                    "Text='%s'",
                    text));
    }
    // Replaces the owner's selection with one row per id. Repeated ids stay repeated, and an empty
    // list leaves the owner without rows.
    void vorher(int owner, const std::vector<unsigned>& ids)
    {
        exec(Format("DELETE FROM auswahl WHERE IDOwner=%d", owner));
        for (unsigned id : ids)
            exec(Format("INSERT INTO auswahl (IDOwner, IDObject) VALUES (%d, %u)", owner, id));
    }
    // The owner's rows as address ids in order, one entry per row.
    std::string rows(int owner = kOwner)
    {
        // GROUP_CONCAT over no rows gives NULL; IFNULL turns it into the empty text that ids()
        // returns for an empty list. Without DISTINCT, an address selected twice is listed twice.
        return value(Format("SELECT IFNULL(GROUP_CONCAT(IDObject ORDER BY IDObject SEPARATOR ','), '') FROM "
                            "auswahl WHERE IDOwner=%d",
                            owner));
    }
    // Builds the same comma-separated form as rows() but does not sort, so callers must pass the
    // ids in ascending order.
    std::string ids(const std::vector<unsigned>& list)
    {
        std::string text;
        for (unsigned id : list)
            text += (text.empty() ? "" : ",") + std::to_string(id);
        return text;
    }

    unsigned m_agent1 = 0, m_agent2 = 0;
    unsigned a1 = 0, a2 = 0, a3 = 0, a4 = 0;
};
} // namespace

TEST_F(AdresseSelektionDbTest, PositiveAndNegativeWithAndWithoutNewSelectionAndCondition)
{
    struct Case
    {
        const char* what;
        bool negativ;
        bool neu;
        std::vector<unsigned> vorher;
        const char* plzVon;
        const char* plzBis;
        const char* vermittler;
        std::vector<unsigned> expected;
    };
    // The post code bounds are compared as text. "5000a" as lower bound keeps a4, since "50500" is
    // greater at the third character, and drops a1 with "10000". The upper bound with quotes keeps
    // a1 but not a4, because a quote sorts before the digit 0. In the intersection that ignores
    // its conditions, a4 stays although 90000 lies above its post code and its agent is not Anna
    // Berg.
    const Case cases[] = {
        {"positive new: every carrier, once per criterion", false, true, {a1}, "", "", "", {a2, a3, a3}},
        {"positive new with post codes", false, true, {}, "40000", "60000", "", {a2}},
        {"positive new with agent", false, true, {}, "", "", "Bernd Kurz", {a3, a3}},
        {"positive intersected", false, false, {a1, a3, a4}, "", "", "", {a3, a3}},
        {"positive intersected with condition", false, false, {a2, a3}, "", "60000", "", {a2}},
        {"negative new: every address without a criterion", true, true, {a2}, "", "", "", {a1, a4}},
        {"negative new with post code", true, true, {}, "50000", "", "", {a4}},
        {"negative new with agent", true, true, {}, "", "", "Anna Berg", {a1}},
        {"negative intersected ignores post code and agent", true, false, {a1, a2, a4}, "90000", "", "Anna Berg",
         {a1, a4}},
        {"agent text naming no agent selects nothing", true, true, {a1}, "", "", "Niemand Da", {}},
        {"post code with letters is text, escaped", true, true, {}, "", "5' OR '1'='1", "", {a1}},
        {"post code range of letters", true, true, {}, "5000a", "", "", {a4}},
    };
    for (const Case& c : cases)
    {
        vorher(kOwner, c.vorher);
        // These ids overlap with the cases' own, so a delete or insert that forgot the owner would
        // change this list.
        vorher(kOwner + 1, {a1, a2});
        CAdresseSelektion s(kOwner);
        CAdresseSelektionWerte w;
        w.negativ = c.negativ;
        w.neueAuswahl = c.neu;
        w.plzVon = c.plzVon;
        w.plzBis = c.plzBis;
        w.vermittler = c.vermittler;
        // An empty result still counts as success: the case with the unknown agent expects true as
        // well.
        EXPECT_TRUE(s.Compute(w)) << c.what;
        EXPECT_EQ(rows(), ids(c.expected)) << c.what;
        EXPECT_EQ(rows(kOwner + 1), ids({a1, a2})) << c.what << ": another owner's selection stays";
        EXPECT_TRUE(boxes.empty()) << c.what;
    }
}

TEST_F(AdresseSelektionDbTest, WithoutCriteriaPostCodeAndAgentAloneSelect)
{
    // Only the criteria go; the addresses keep their properties. With no criterion to match, a3
    // appears once instead of twice.
    exec("DELETE FROM adrseleigenschaft");
    // The lower bound is inclusive: with 50000, a2 stays and a1 with 10000 drops out.
    struct Case
    {
        const char* what;
        bool negativ;
        bool neu;
        const char* plzVon;
        std::vector<unsigned> expected;
    } cases[] = {
        {"positive new: every address", false, true, "", {a1, a2, a3, a4}},
        {"positive new with post code", false, true, "50000", {a2, a3, a4}},
        {"positive intersected: the previous selection", false, false, "", {a1, a2}},
        {"positive intersected with post code", false, false, "50000", {a2}},
        {"negative new: every address", true, true, "", {a1, a2, a3, a4}},
    };
    for (const Case& c : cases)
    {
        // Every case starts from a1 and a2, so a new selection that added to the old rows would
        // list them twice.
        vorher(kOwner, {a1, a2});
        CAdresseSelektion s(kOwner);
        EXPECT_FALSE(s.HatKriterien());
        CAdresseSelektionWerte w;
        w.negativ = c.negativ;
        w.neueAuswahl = c.neu;
        w.plzVon = c.plzVon;
        EXPECT_TRUE(s.Compute(w)) << c.what;
        EXPECT_EQ(rows(), ids(c.expected)) << c.what;
    }
}

TEST_F(AdresseSelektionDbTest, CountsDistinctAddressesAndRemovesAllRowsOfAnAddress)
{
    // Four rows but three addresses, because a3 is there twice; removing it must take both rows
    // and leave two.
    vorher(kOwner, {a2, a3, a3, a4});
    CAdresseSelektion s(kOwner);
    EXPECT_EQ(s.Count(), 3);
    EXPECT_TRUE(s.Remove({int(a3)}));
    EXPECT_EQ(rows(), ids({a2, a4}));
    EXPECT_EQ(s.Count(), 2);
    vorher(kOwner, {});
    EXPECT_EQ(s.Count(), 0);
}

TEST_F(AdresseSelektionDbTest, OwnAddressesOnlyWhenTheSettingHidesForeignOnes)
{
    CUser u;
    // The user name equals the agent's first and last name; the check on GetCurrentVermittlerID
    // confirms that the two were matched.
    u.Name = "Anna Berg";
    u.QuickInsert();
    ASSERT_TRUE(CKvApp::SetUser("Anna Berg"));
    ASSERT_EQ(CKvApp::GetCurrentVermittlerID(), m_agent1);
    CGlobal(0).Set("ADRESSEN nur eigene sichtbar", 1);
    // a3 and a4 belong to the other agent, so the carriers a2 and a3 shrink to a2, and a1 and a4
    // without criterion to a1. The setting also applies to the negative intersection, which
    // ignores the agent entered in the values.
    struct Case
    {
        const char* what;
        bool negativ;
        bool neu;
        std::vector<unsigned> vorher;
        std::vector<unsigned> expected;
    } cases[] = {
        {"positive new", false, true, {}, {a2}},
        {"positive intersected", false, false, {a2, a3}, {a2}},
        {"negative new", true, true, {}, {a1}},
        {"negative intersected drops a foreign previous address", true, false, {a1, a4}, {a1}},
    };
    for (const Case& c : cases)
    {
        vorher(kOwner, c.vorher);
        CAdresseSelektion s(kOwner);
        CAdresseSelektionWerte w;
        w.negativ = c.negativ;
        w.neueAuswahl = c.neu;
        EXPECT_TRUE(s.Compute(w)) << c.what;
        EXPECT_EQ(rows(), ids(c.expected)) << c.what;
    }
}

TEST_F(AdresseSelektionDbTest, TwoConnectionsComputingAtOnceKeepTheirOwnScratchList)
{
    // A second connection of another user; its scratch list must not be this one's.
    CDatenbank zweite;
    // Both connections must use the same database, otherwise their scratch lists could not collide
    // and the test would prove nothing.
    zweite.m_strName = databaseName();
    MYSQL* conn = mysql_init(nullptr);
    ASSERT_NE(mysql_real_connect(conn, "localhost", kvtest::testServerUser().c_str(), nullptr, nullptr, 0,
                                 kvtest::testServerSocket().c_str(), 0),
              nullptr);
    ASSERT_EQ(zweite.OpenDatabase(conn), 1);

    vorher(kOwner, {a1, a3});
    vorher(kOwner + 1, {a2, a4});
    CAdresseSelektion erste(kOwner);
    CAdresseSelektion andere(kOwner + 1);
    // This has to precede Compute, or both selections would run on the fixture's connection.
    andere.SetDatabase(&zweite);
    CAdresseSelektionWerte w;
    // Intersecting makes a mix-up visible: a1 and a3 must become a3 twice, a2 and a4 must become
    // a2.
    w.neueAuswahl = false;
    // The other connection fills its scratch list first; this one's intersection must not see it.
    EXPECT_TRUE(andere.Compute(w));
    EXPECT_TRUE(erste.Compute(w));
    EXPECT_EQ(rows(kOwner), ids({a3, a3}));
    EXPECT_EQ(rows(kOwner + 1), ids({a2}));
    // An ordinary table of this name would be listed here and be visible to both connections.
    EXPECT_EQ(value("SELECT COUNT(*) FROM information_schema.TABLES WHERE TABLE_SCHEMA='" + databaseName() +
                    "' AND TABLE_NAME='tmpauswahl'"),
              "0")
        << "the scratch list is no shared table";
    // The handle was opened by hand and is closed by hand, after the last Compute that runs on it.
    mysql_close(conn);
}
