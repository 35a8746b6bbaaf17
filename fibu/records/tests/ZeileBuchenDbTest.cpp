// Booking a typed line, alone or in place of the line it corrects: both happen or neither.
#include "fibu/records/ZeileBuchen.h"
#include "fibu/records/tests/FibuRecordsDb.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace
{
// Books, corrects, deletes and takes back lines on a test database and compares the tables as one
// string. booked() prepares lines through CBuchung directly, so the starting state does not depend
// on ZeileBuchen, the function being tested. state() shows lines and postings together, which
// makes a half-finished change visible. ZeileBuchen and ZeilenLoeschen leave their undo in the two
// records passed to them, and CTabelle::UndoChanges takes both back in one call.
class ZeileBuchenDbTest : public FibuRecordsDbTest
{
  protected:
    // Blank() comes first so that nothing from an earlier use of the record gets into the booking.
    // With these values a line yields two postings, so two lines read "4 of 4".
    static void fill(CBuchungszeile& z, const char* konto, double betrag)
    {
        z.Blank();
        z.Konto = konto;
        z.Gegenkonto = "1200";
        z.SollHaben = 1;
        z.Betrag = betrag;
        z.Periode = 1;
        z.Text = "Beleg";
    }
    // Gives the ID of the new line; the callers treat 0 as a failed booking.
    unsigned booked(const char* konto, double betrag)
    {
        CBuchung b;
        CBuchungszeile z;
        fill(z, konto, betrag);
        return b.AddBuchung(z, 0, true);
    }
    // "account amount" of every line, then the number of postings under lines that exist.
    std::string state()
    {
        // The join counts postings whose line exists, the last subquery counts them all, so "4 of
        // 6" would mean two postings without a line. COALESCE is needed because GROUP_CONCAT over
        // no rows is NULL, which would turn the whole CONCAT into NULL.
        return value("SELECT CONCAT(COALESCE((SELECT GROUP_CONCAT(CONCAT(Konto,' ',Betrag) ORDER BY ID) FROM "
                     "buchungszeile),''),' / ',(SELECT COUNT(*) FROM buchung b JOIN buchungszeile z ON "
                     "z.ID=b.IDParent),' of ',(SELECT COUNT(*) FROM buchung))");
    }
};
} // namespace

TEST_F(ZeileBuchenDbTest, BooksTheLineAndReplacesTheCorrectedOne)
{
    struct Case
    {
        const char* name;
        const char* konto;
        bool korrigieren; // in place of the first line
        // Used when korrigieren is false. 0 then means a plain new line without anything to
        // replace.
        unsigned fremd;   // a line ID that does not exist, as corrected line
        bool gebucht;
        const char* after;
    } cases[] = {
        {"new line", "4400", false, 0, true, "4400 10.00,4410 20.00,4400 30.00 / 6 of 6"},
        {"correction", "4400", true, 0, true, "4410 20.00,4400 30.00 / 4 of 4"},
        {"corrected line gone meanwhile", "4400", false, 999, false, "4400 10.00,4410 20.00 / 4 of 4"},
        {"invalid account", "12", false, 0, false, "4400 10.00,4410 20.00 / 4 of 4"},
        {"invalid account in a correction", "12", true, 0, false, "4400 10.00,4410 20.00 / 4 of 4"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Each case starts from the same two lines of 10 and 20, so the expected strings do not
        // depend on the case before.
        exec("DELETE FROM buchung");
        exec("DELETE FROM buchungszeile");
        const unsigned erste = booked("4400", 10);
        ASSERT_NE(erste, 0u);
        ASSERT_NE(booked("4410", 20), 0u);
        CBuchung b;
        CBuchungszeile z;
        fill(z, c.konto, 30);
        // In the correction the line of 10 goes and the new one of 30 comes last, having the
        // higher ID: "4410 20.00,4400 30.00 / 4 of 4". With ID 999 there is nothing to replace and
        // the new line must not stay either.
        EXPECT_EQ(ZeileBuchen(b, z, c.korrigieren ? erste : c.fremd), c.gebucht);
        EXPECT_EQ(state(), c.after);
        // A rejected booking reports itself through the return value alone. boxes.front() is
        // evaluated just when the check fails, so an empty list is not accessed.
        EXPECT_TRUE(boxes.empty()) << boxes.front();
    }
}

TEST_F(ZeileBuchenDbTest, UndoBringsTheCorrectedLineBack)
{
    const unsigned erste = booked("4400", 10);
    ASSERT_NE(erste, 0u);
    const std::string before = state();
    CBuchung b;
    CBuchungszeile z;
    fill(z, "4410", 30);
    ASSERT_TRUE(ZeileBuchen(b, z, erste));
    EXPECT_EQ(state(), "4410 30.00 / 2 of 2");
    // Line and postings are kept by different records, so both go into one call. Taking back one
    // of them would leave postings and lines that do not match.
    CTabelle::UndoChanges({&b, &z});
    EXPECT_EQ(state(), before);
}

TEST_F(ZeileBuchenDbTest, ARefusedDeleteKeepsTheNewLineOut)
{
    const unsigned erste = booked("4400", 10);
    ASSERT_NE(erste, 0u);
    const std::string before = state();
    // The new line is acceptable and the removal of the old one is refused, so the booking has to
    // fail as a whole and leave no trace of the 30.
    exec("CREATE TRIGGER keep_line BEFORE DELETE ON buchungszeile FOR EACH ROW "
         "SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT='Zeile bleibt'");
    CBuchung b;
    CBuchungszeile z;
    fill(z, "4410", 30);
    EXPECT_FALSE(ZeileBuchen(b, z, erste));
    exec("DROP TRIGGER keep_line");
    EXPECT_EQ(state(), before);
    // Undo data left from a rolled back booking would let a later undo act on rows that were not
    // changed.
    EXPECT_FALSE(b.HasUndoData());
    EXPECT_FALSE(z.HasUndoData());
    ASSERT_EQ(boxes.size(), 1u);
    // The server's own reason has to reach the user inside the one message.
    EXPECT_NE(boxes[0].find("Zeile bleibt"), std::string::npos) << boxes[0];
}

TEST_F(ZeileBuchenDbTest, DeletesTheLinesWithTheirPostingsOrNone)
{
    struct Case
    {
        const char* name;
        bool alle;      // both lines, else none
        unsigned fremd; // an ID of no line, listed too
        // An empty string means that the server refuses nothing in this case.
        const char* trigger;
        bool geloescht;
        const char* after;
    } cases[] = {
        {"both lines", true, 0, "", true, " / 0 of 0"},
        {"a line gone meanwhile is passed over", true, 999, "", true, " / 0 of 0"},
        {"nothing to delete", false, 0, "", false, "4400 10.00,4410 20.00 / 4 of 4"},
        {"a refused delete keeps every line", true, 0,
         "CREATE TRIGGER t BEFORE DELETE ON buchungszeile FOR EACH ROW SIGNAL SQLSTATE '45000'", false,
         "4400 10.00,4410 20.00 / 4 of 4"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        exec("DELETE FROM buchung");
        exec("DELETE FROM buchungszeile");
        std::vector<unsigned> ids;
        for (auto [konto, betrag] : {std::pair{"4400", 10.0}, std::pair{"4410", 20.0}})
        {
            const unsigned id = booked(konto, betrag);
            ASSERT_NE(id, 0u);
            // Without alle the list stays empty, and ZeilenLoeschen is expected to answer false
            // for it.
            if (c.alle)
                ids.push_back(id);
        }
        // The missing ID goes to the front, so passing over it must not end the run before the
        // real lines are reached.
        if (c.fremd)
            ids.insert(ids.begin(), c.fremd);
        if (*c.trigger)
            exec(c.trigger);
        CBuchung b;
        CBuchungszeile z;
        EXPECT_EQ(ZeilenLoeschen(b, z, ids), c.geloescht);
        if (*c.trigger)
            exec("DROP TRIGGER t");
        EXPECT_EQ(state(), c.after);
        if (c.geloescht)
        {
            // After a refused delete there is nothing to take back, so the undo is tried on
            // success alone. It has to restore both lines and their four postings.
            CTabelle::UndoChanges({&b, &z});
            EXPECT_EQ(state(), "4400 10.00,4410 20.00 / 4 of 4") << "the undo brings them back";
        }
    }
}

// Taking back this desk's line while another desk holds a line of its own with its postings (as a
// correction of it does): the revert locks only the rows it takes back and does not wait for the
// other desk.
TEST_F(ZeileBuchenDbTest, TakingBackALineDoesNotWaitForAnotherDesksLine)
{
    const unsigned fremd = booked("4410", 20);
    ASSERT_NE(fremd, 0u);
    const std::string before = state();
    CBuchung b;
    CBuchungszeile z;
    fill(z, "4400", 30);
    ASSERT_TRUE(ZeileBuchen(b, z, 0));
    // A session does not block itself with its own row locks, so the other desk needs a connection
    // of its own.
    MYSQL* andere = kvtest::connectTestServer(databaseName());
    ASSERT_NE(andere, nullptr);
    // FOR UPDATE holds its locks until the transaction ends, here until the ROLLBACK after the
    // undo.
    ASSERT_EQ(mysql_query(andere, "START TRANSACTION"), 0);
    const std::string id = std::to_string(fremd);
    for (const std::string& sql : {"SELECT ID FROM buchungszeile WHERE ID=" + id + " FOR UPDATE",
                                   "SELECT ID FROM buchung WHERE IDParent=" + id + " FOR UPDATE"})
    {
        ASSERT_EQ(mysql_query(andere, sql.c_str()), 0) << mysql_error(andere);
        // The result has to be fetched before the connection accepts its next statement.
        mysql_free_result(mysql_store_result(andere));
    }
    // A wait would end in a refusal after a second instead of the server's usual minute.
    exec("SET SESSION innodb_lock_wait_timeout=1");
    // Runs while the other desk still holds its locks. If the undo asked for more than its own
    // rows, it would time out and give false.
    EXPECT_TRUE(CTabelle::UndoChanges({&b, &z}));
    exec("SET SESSION innodb_lock_wait_timeout=DEFAULT");
    mysql_query(andere, "ROLLBACK");
    mysql_close(andere);
    EXPECT_EQ(state(), before);
}
