// The activity evaluation's computations over a fixture of activities on four addresses.
#include "addresses/AktivitaetenAuswertung.h"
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
// The owner whose selection is computed. The first test uses kOwner + 1 as a stranger whose
// selection must stay untouched.
const int kOwner = 3;

// Four addresses, two per agent: a1 and a2 belong to agent1, a3 and a4 to agent2. The title
// "Anruf" stands on a1 (January, Anna) and a2 (February, Bernd), "Besuch" on a2 alone. The
// expected lists in the tests are derived from this layout, so a further activity or address
// changes many of them.
class AktivitaetenAuswertungDbTest : public CoreDbTest
{
  protected:
    void SetUp() override
    {
        CoreDbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        ASSERT_EQ(CAdresse().Exists(1), 1);
        ASSERT_EQ(CAuswahl().Exists(1), 1);
        ASSERT_EQ(CGlobal().Exists(1), 1);
        ASSERT_EQ(CUser().Exists(1), 1);
        ASSERT_EQ(CVermittler().Exists(1), 1);
        ASSERT_EQ(CVorgang().Exists(1), 1);
        CVermittler v;
        agent1 = v.Add("Anna", "Berg");
        agent2 = v.Add("Bernd", "Kurz");
        // The users bear the same names as the agents. The test of own addresses depends on it:
        // logged in as "Anna Berg", the application has to report agent1 as the current agent.
        anna = user("Anna Berg");
        bernd = user("Bernd Kurz");
        a1 = adresse(agent1);
        a2 = adresse(agent1);
        a3 = adresse(agent2);
        a4 = adresse(agent2);
        vorgang(a1, "Anruf", 20260110, anna);
        vorgang(a2, "Anruf", 20260220, bernd);
        vorgang(a2, "Besuch", 20260220, bernd);
        // The next three titles are near misses. "Rabatt 100%" and "Rabatt 1000" are told apart
        // only if the percent sign is no wildcard, and "Anruf x" on a3 shows that a computation
        // for "Anruf" wants the whole title, not its beginning.
        vorgang(a3, "Rabatt 100%", 20260301, anna);
        vorgang(a4, "Rabatt 1000", 20260301, anna);
        vorgang(a3, "Anruf x", 20260301, anna);
    }
    void TearDown() override
    {
        // The user is set through a static function and would outlast the fixture, so it is
        // cleared for the tests that follow.
        CKvApp::SetUser("");
        CoreDbTest::TearDown();
    }
    unsigned user(const char* name)
    {
        CUser u;
        u.Name = name;
        return u.QuickInsert();
    }
    unsigned adresse(unsigned agent)
    {
        CAdresse a;
        a.IDVermittler = int(agent);
        return a.QuickInsert();
    }
    void vorgang(unsigned idAdr, const char* titel, long datum, unsigned idUser)
    {
        // The title is put between the quotes unescaped, so fixture titles must not contain a
        // quote. A percent sign does no harm, since it arrives as an argument and not in the
        // format text.
        exec(Format("INSERT INTO vorgang (IDAdr, Titel, Datum, IDUser) VALUES (%u, '%s', %ld, %u)", idAdr, titel,
                    datum, idUser));
    }
    // Replaces the selection of kOwner and leaves other owners alone. An id given twice is
    // inserted twice.
    void vorher(const std::vector<unsigned>& ids)
    {
        exec(Format("DELETE FROM auswahl WHERE IDOwner=%d", kOwner));
        for (unsigned id : ids)
            exec(Format("INSERT INTO auswahl (IDOwner, IDObject) VALUES (%d, %u)", kOwner, id));
    }
    std::string rows()
    {
        // Sorted and with duplicates kept, so "1,1,2" differs from "1,2". GROUP_CONCAT over no
        // rows is NULL, which IFNULL turns into the empty text that ids() gives for an empty list.
        return value(Format("SELECT IFNULL(GROUP_CONCAT(IDObject ORDER BY IDObject SEPARATOR ','), '') FROM "
                            "auswahl WHERE IDOwner=%d",
                            kOwner));
    }
    // Same format as rows(), but in the order given: expected lists must be written in ascending
    // order, a1 before a2 and so on.
    static std::string ids(const std::vector<unsigned>& list)
    {
        std::string text;
        for (unsigned id : list)
            text += (text.empty() ? "" : ",") + std::to_string(id);
        return text;
    }

    unsigned agent1 = 0, agent2 = 0, anna = 0, bernd = 0;
    unsigned a1 = 0, a2 = 0, a3 = 0, a4 = 0;
};
} // namespace

TEST_F(AktivitaetenAuswertungDbTest, PositiveAndNegativeWithNewSelectionAndAddToPrevious)
{
    // vorher is the selection before the computation, expected the one after it, with duplicates
    // listed as often as they occur. neu starts afresh instead of narrowing vorher; hinzu puts the
    // previous rows back in beside the result.
    struct Case
    {
        const char* what;
        bool negativ;
        bool neu;
        bool hinzu;
        std::vector<unsigned> vorher;
        long von;
        const char* user; // null: no user chosen
        std::vector<unsigned> expected;
    };
    // "Anruf" finds a1 and a2. Added to a previous {a4, a1} this gives a1, a1, a2, a4: the
    // duplicate stays. Intersected with {a2, a4} it leaves a2, and with adding a2, a2, a4. The
    // negative form takes addresses without the activity: thinning {a1, a3} drops a1 and keeps a3.
    // From 20260201 on only the call on a2 counts, and where the date rules out every activity,
    // the negative form yields all four addresses.
    const Case cases[] = {
        {"positive new", false, true, false, {a4}, 0, nullptr, {a1, a2}},
        {"positive new added to previous", false, true, true, {a4, a1}, 0, nullptr, {a1, a1, a2, a4}},
        {"positive intersected", false, false, false, {a2, a4}, 0, nullptr, {a2}},
        {"positive intersected added to previous", false, false, true, {a2, a4}, 0, nullptr, {a2, a2, a4}},
        {"negative new", true, true, false, {a1}, 0, nullptr, {a3, a4}},
        {"negative new added to previous", true, true, true, {a1}, 0, nullptr, {a1, a3, a4}},
        {"negative thinned", true, false, false, {a1, a3}, 0, nullptr, {a3}},
        {"negative thinned added to previous", true, false, true, {a1, a3}, 0, nullptr, {a1, a3, a3}},
        {"positive from a date", false, true, false, {}, 20260201, nullptr, {a2}},
        {"positive of one user", false, true, false, {}, 0, "Anna Berg", {a1}},
        {"negative of a date with no activity: every address", true, true, false, {}, 20270101, nullptr,
         {a1, a2, a3, a4}},
    };
    for (const Case& c : cases)
    {
        vorher(c.vorher);
        // A row of another owner, which each computation must leave standing. It is deleted at the
        // end of the round so that the next count starts from one again.
        exec(Format("INSERT INTO auswahl (IDOwner, IDObject) VALUES (%d, %u)", kOwner + 1, a4));
        CAktivitaetenAuswertung auswertung(kOwner);
        CAktivitaetenFilter f;
        f.von = c.von;
        f.mitUser = c.user != nullptr;
        // The null check also keeps a null pointer from being assigned to the text field; mitUser
        // then says that no user is to be compared.
        f.user = c.user ? c.user : "";
        CAktivitaetenRechnung r;
        r.titel = "Anruf";
        r.negativ = c.negativ;
        r.neueAuswahl = c.neu;
        r.hinzufuegen = c.hinzu;
        EXPECT_TRUE(auswertung.Compute(f, r)) << c.what;
        EXPECT_EQ(rows(), ids(c.expected)) << c.what;
        EXPECT_EQ(value(Format("SELECT COUNT(*) FROM auswahl WHERE IDOwner=%d", kOwner + 1)), "1") << c.what;
        exec(Format("DELETE FROM auswahl WHERE IDOwner=%d", kOwner + 1));
        // boxes is not emptied between the rounds, so a message raised in one case fails the later
        // ones as well.
        EXPECT_TRUE(boxes.empty()) << c.what;
    }
}

TEST_F(AktivitaetenAuswertungDbTest, FilterCountsTitlesWithWildcardsTakenLiterally)
{
    // counts lists each title found with its number of activities, sorted by title; an empty text
    // means the filter matched nothing.
    struct Case
    {
        const char* what;
        CAktivitaetenFilter filter;
        const char* counts; // "Titel:Anzahl" by title
    };
    CAktivitaetenFilter alle;
    CAktivitaetenFilter prozent;
    // As a wildcard this would also match "Rabatt 1000". The hit on "Rabatt 100%" shows as well
    // that the filter looks for a part of the title, unlike the computation above.
    prozent.titel = "100%";
    CAktivitaetenFilter unterstrich;
    // As a wildcard the underscore would stand for the "f" and find "Anruf" and "Anruf x"; taken
    // literally it finds nothing.
    unterstrich.titel = "Anru_";
    CAktivitaetenFilter zeitraum;
    // Both entries of 20260220 lie inside the range; the call of January and the entries of
    // 20260301 fall outside.
    zeitraum.von = 20260201;
    zeitraum.bis = 20260228;
    CAktivitaetenFilter quote;
    // If the quote were not escaped it would end the SQL string early and the rest would be read
    // as part of the condition.
    quote.titel = "' OR '1'='1";
    CAktivitaetenFilter bernds;
    bernds.mitUser = true;
    bernds.user = "Bernd Kurz";
    const Case cases[] = {
        {"no filter counts all", alle, "Anruf:2,Anruf x:1,Besuch:1,Rabatt 100%:1,Rabatt 1000:1"},
        {"percent sign matches itself", prozent, "Rabatt 100%:1"},
        {"underscore matches itself", unterstrich, ""},
        {"date range", zeitraum, "Anruf:1,Besuch:1"},
        {"quote is text", quote, ""},
        {"one user", bernds, "Anruf:1,Besuch:1"},
    };
    for (const Case& c : cases)
    {
        CAktivitaetenAuswertung auswertung(kOwner);
        // The condition is appended directly after WHERE, so it has to bring its own separator and
        // must not be empty even for an empty filter. It can refer to the activities by the alias
        // V used in the query.
        const std::string condition = UnmarkEscaped(auswertung.Condition(c.filter));
        EXPECT_EQ(value("SELECT IFNULL(GROUP_CONCAT(CONCAT(Titel, ':', Anzahl) ORDER BY Titel SEPARATOR ','), '') "
                        "FROM (SELECT SUM(1) AS Anzahl, V.Titel FROM vorgang V WHERE" +
                        condition + " GROUP BY Titel) X"),
                  c.counts)
            << c.what;
    }
}

TEST_F(AktivitaetenAuswertungDbTest, OwnAddressesOnlyWhenTheSettingHidesForeignOnes)
{
    ASSERT_TRUE(CKvApp::SetUser("Anna Berg"));
    // The expectations below hold only if the current agent is the owner of a1 and a2, so this is
    // checked before the setting is switched on.
    ASSERT_EQ(CKvApp::GetCurrentVermittlerID(), agent1);
    CGlobal(0).Set("ADRESSEN nur eigene sichtbar", 1);
    // With foreign addresses hidden, a1 and a2 are all that may appear. "Rabatt 100%" stands on
    // a3, so nothing is found. Without "Anruf" there are a3 and a4, both foreign, so again
    // nothing. Without "Besuch" there are a1, a3 and a4, of which a1 remains. A foreign address in
    // the previous selection is dropped even when adding to it.
    struct Case
    {
        const char* what;
        bool negativ;
        bool hinzu;
        std::vector<unsigned> vorher;
        const char* titel;
        std::vector<unsigned> expected;
    } cases[] = {
        {"positive", false, false, {}, "Rabatt 100%", {}},
        {"negative new", true, false, {}, "Anruf", {}},
        {"negative new of another title", true, false, {}, "Besuch", {a1}},
        {"negative added to a foreign previous address", true, true, {a4}, "Besuch", {a1}},
    };
    for (const Case& c : cases)
    {
        vorher(c.vorher);
        CAktivitaetenAuswertung auswertung(kOwner);
        // neueAuswahl keeps its default. The negative cases start from an empty selection and
        // still expect a1, so they rely on that default meaning a new selection.
        CAktivitaetenRechnung r;
        r.titel = c.titel;
        r.negativ = c.negativ;
        r.hinzufuegen = c.hinzu;
        EXPECT_TRUE(auswertung.Compute({}, r)) << c.what;
        EXPECT_EQ(rows(), ids(c.expected)) << c.what;
    }
}
