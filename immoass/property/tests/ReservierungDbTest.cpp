/*
 * Exercises the reservation record against a real test database: counting, finding, adding and
 * deleting reservations of a property. A reservation is a set of rows sharing one number, with one
 * row for each buyer, so counts and deletions go by number and not by row. Only rows whose end
 * date is today or later count as running. Tests write rows directly when they need fixed numbers
 * or past dates, and go through Add or AddFuerErwerber when the number is to be assigned. The
 * later tests add a second process, a refused row, a lost connection and an account without read
 * access.
 */
#include "core/tests/CoreDb.h"
#include "core/tests/FixedClock.h"
#include "immoass/property/Erwerber.h"
#include "immoass/property/Reservierung.h"
#include "testsupport/ConnectionKiller.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <set>
#include <string>
#include <vector>

namespace
{
// Supplies both tables, a fixed date and short helpers for writing and reading reservation rows.
// The clock is a member, so it is already in force when SetUp runs.
class ReservierungDbTest : public CoreDbTest
{
  protected:
    void SetUp() override
    {
        CoreDbTest::SetUp();
        // A skip or fatal failure in the base SetUp only returns from that function, so it has to
        // be checked here before the database is used.
        if (IsSkipped() || HasFatalFailure())
            return;
        ASSERT_EQ(CReservierung().Exists(1), 1);
        ASSERT_EQ(CErwerber().Exists(1), 1);
    }
    // Today moved by some days, in the integer form the record compares with.
    long tag(int tage)
    {
        CDatum heute;
        heute.Today();
        // The days are added to the date and not to the integer. From 27 February 2026, tag(5) is
        // 20260304, whereas adding 5 to 20260227 would name no day at all.
        return (heute + tage).Long();
    }
    // The running reservations reach into the next month.
    kvtest::FixedClock m_clock{2026, 2, 27};
    // Writes one row past Add, so that a test can choose the number and an end date in the past.
    // Calls with the same number and property form one reservation with several buyers. A negative
    // tage gives an expired row.
    void zeile(unsigned immobilie, unsigned adr, unsigned nummer, int tage)
    {
        exec(
            "INSERT INTO reservierungen (IDImmobilie, IDAdr, IDVermittler, IDReservierung, DatumBis, Anteil) "
            "VALUES (" +
            std::to_string(immobilie) + "," + std::to_string(adr) + ",3," + std::to_string(nummer) + "," +
            std::to_string(tag(tage)) + ",100)");
    }
    // Gives the matching rows as property:address:number in the order they were written. The
    // condition goes into the statement as it stands, so "1" selects the whole table. When nothing
    // matches, the tests expect an empty string.
    std::string zeilen(const std::string& where)
    {
        return value("SELECT GROUP_CONCAT(CONCAT(IDImmobilie, ':', IDAdr, ':', IDReservierung) ORDER BY ID) "
                     "FROM reservierungen WHERE " +
                     where);
    }
};
} // namespace

TEST_F(ReservierungDbTest, RunningReservationsOfAProperty)
{
    // Property 1: two running reservations; 2: one running; 3: one that ended yesterday;
    // property 9's rows share no number with them and must never count.
    zeile(1, 11, 21000, 5);
    // Same number as the row before: two buyers, one reservation. Property 1 therefore has three
    // rows but a count of two.
    zeile(1, 12, 21000, 5);
    // Ends today and still counts as running. It was written after 21000 yet is expected as the
    // first reservation, so the order of insertion does not decide.
    zeile(1, 13, 12000, 0);
    zeile(2, 21, 15000, 30);
    zeile(3, 31, 16000, -1);
    zeile(9, 91, 30000, 60);
    struct Case
    {
        unsigned immobilie;
        unsigned anzahl, erste, zweite;
        // An offset of 0 already means today, so a missing date needs a value of its own. The
        // record answers it with a date whose integer form is 0.
        int ersteTage, zweiteTage; // 999: no date
    } cases[] = {{1, 2, 12000, 21000, 0, 5}, {2, 1, 15000, 0, 30, 999}, {3, 0, 0, 0, 999, 999}};
    CReservierung r;
    for (const Case& c : cases)
    {
        const std::string name = "property " + std::to_string(c.immobilie);
        EXPECT_EQ(r.GetAnzahlReservierungen(c.immobilie), c.anzahl) << name;
        EXPECT_EQ(r.GetFirstReservierung(c.immobilie), c.erste) << name;
        EXPECT_EQ(r.GetSecondReservierung(c.immobilie), c.zweite) << name;
        EXPECT_EQ(r.GetDatumFirstReservierung(c.immobilie).Long(), c.ersteTage == 999 ? 0 : tag(c.ersteTage))
            << name;
        EXPECT_EQ(r.GetDatumSecondReservierung(c.immobilie).Long(),
                  c.zweiteTage == 999 ? 0 : tag(c.zweiteTage))
            << name;
    }
    // An expired reservation no longer answers for its address; a running one does.
    EXPECT_EQ(r.IsAlreadyReservedForAdresse(3, 31), 0u);
    EXPECT_EQ(r.IsAlreadyReservedForAdresse(3, 32), 0u);
    EXPECT_EQ(r.IsAlreadyReservedForAdresse(2, 21), 15000u);

    const std::string vorher = zeilen("1");
    r.DeleteSecondReservierung(2);
    EXPECT_EQ(zeilen("1"), vorher) << "without a second reservation nothing goes";
    // The second reservation is 21000, and both of its rows have to go. Only the row of 12000
    // stays.
    r.DeleteSecondReservierung(1);
    EXPECT_EQ(zeilen("IDImmobilie=1"), "1:13:12000");
    r.DeleteFirstReservierung(1);
    EXPECT_EQ(zeilen("IDImmobilie=1"), "");
    // Deleting from property 1 leaves the others alone, including the expired row of property 3,
    // which is ignored when counting but not removed.
    EXPECT_EQ(zeilen("IDImmobilie<>1"), "2:21:15000,3:31:16000,9:91:30000");
}

TEST_F(ReservierungDbTest, AddWritesOneGroupUnderOneNumber)
{
    // Owner 6 is there to show that Add takes only the buyers of the owner it is given.
    exec("INSERT INTO erwerber (IDOwner, IDAdr, Anteil) VALUES (5, 41, 60), (5, 42, 40), (6, 43, 100)");
    CReservierung r;
    // The arguments are owner, property, agent, end date and address. Address 0 stands for all
    // buyers of the owner, each of whom gets a row with their own share.
    const unsigned nummer = r.Add(5, 7, 3, CDatum(tag(10)), 0);
    EXPECT_GE(nummer, 10000u);
    EXPECT_LE(nummer, 99999u);
    EXPECT_EQ(value("SELECT GROUP_CONCAT(CONCAT_WS(':', IDImmobilie, IDAdr, IDVermittler, IDReservierung, "
                    "DATE_FORMAT(DatumBis, '%Y%m%d'), Anteil) ORDER BY IDAdr) FROM reservierungen"),
              "7:41:3:" + std::to_string(nummer) + ":" + std::to_string(tag(10)) +
                  ":60.00,7:42:3:" + std::to_string(nummer) + ":" + std::to_string(tag(10)) + ":40.00");
    EXPECT_TRUE(r.IsAlreadyReservedForErwerber(5, 7));
    EXPECT_FALSE(r.IsAlreadyReservedForErwerber(6, 7));
    EXPECT_FALSE(r.IsAlreadyReservedForErwerber(5, 8));

    // The address already holds a reservation: its number and end date stay.
    EXPECT_EQ(r.Add(5, 7, 4, CDatum(tag(90)), 42), nummer);
    EXPECT_EQ(value("SELECT COUNT(*) FROM reservierungen"), "2");
    // The end date is still ten days ahead and not ninety: a repeated request returns the existing
    // number without extending the reservation.
    EXPECT_EQ(r.GetDatumFirstReservierung(7).Long(), tag(10));

    // A single address gets the whole share.
    const unsigned einzeln = r.Add(5, 7, 4, CDatum(tag(90)), 44);
    // Address 44 is not among the buyers of owner 5 and holds nothing yet, so it gets a number of
    // its own.
    EXPECT_NE(einzeln, nummer);
    EXPECT_EQ(value("SELECT CONCAT(IDReservierung, ':', Anteil) FROM reservierungen WHERE IDAdr=44"),
              std::to_string(einzeln) + ":100.00");

    // An owner without buyers gets a number and no rows.
    EXPECT_NE(r.Add(77, 7, 3, CDatum(tag(10)), 0), 0u);
    EXPECT_EQ(value("SELECT COUNT(*) FROM reservierungen"), "3");

    // The result is the number of rows removed, one for each of the two buyers. A second call
    // finds none and answers 0.
    EXPECT_EQ(r.Delete(nummer), 2);
    EXPECT_EQ(r.Delete(nummer), 0);
    EXPECT_EQ(value("SELECT COUNT(*) FROM reservierungen"), "1");
}

TEST_F(ReservierungDbTest, ReservingForTheBuyersKeepsToTheDialogsTwoSlots)
{
    // A desk whose dialog still offered a slot that another desk has taken meanwhile.
    exec("INSERT INTO erwerber (IDOwner, IDAdr, Anteil) VALUES (5, 41, 60), (5, 42, 40), (6, 43, 100), (8, "
         "44, 100)");
    CReservierung r;
    const unsigned erste = r.AddFuerErwerber(5, 7, 3, CDatum(tag(10)));
    ASSERT_NE(erste, 0u);
    EXPECT_EQ(r.AddFuerErwerber(5, 7, 4, CDatum(tag(20))), erste) << "the same buyers keep their reservation";
    // Different buyers take the second slot. From here on the property is full for
    // AddFuerErwerber, whoever asks.
    const unsigned zweite = r.AddFuerErwerber(6, 7, 3, CDatum(tag(10)));
    ASSERT_NE(zweite, 0u);
    EXPECT_NE(zweite, erste);
    EXPECT_EQ(r.AddFuerErwerber(8, 7, 3, CDatum(tag(10))), 0u) << "no third reservation for buyers";
    EXPECT_EQ(value("SELECT COUNT(*) FROM reservierungen WHERE IDAdr=44"), "0");
    EXPECT_EQ(r.GetAnzahlReservierungen(7), 2u);
    // A single address is not one of the dialog's slots, and Add itself keeps no count.
    EXPECT_NE(r.Add(0, 7, 3, CDatum(tag(10)), 44), 0u);
    EXPECT_NE(r.Add(8, 7, 3, CDatum(tag(10)), 0), 0u);
    // The two group reservations, the single address and the group added through Add make four.
    // The limit of two therefore lies in AddFuerErwerber alone.
    EXPECT_EQ(r.GetAnzahlReservierungen(7), 4u);
    // Refusing the third reservation is an ordinary answer, told by the 0 and without a message to
    // the user.
    EXPECT_TRUE(boxes.empty());
}

TEST_F(ReservierungDbTest, AnExpiredReservationDoesNotBlockTheSameBuyers)
{
    exec("INSERT INTO erwerber (IDOwner, IDAdr, Anteil) VALUES (5, 41, 100)");
    CReservierung r;
    const unsigned alt = r.Add(5, 7, 3, CDatum(tag(10)), 0);
    ASSERT_NE(alt, 0u);
    // Moves the end of every row to yesterday. Add is first given a valid date, so the reservation
    // was a running one before it expired.
    exec("UPDATE reservierungen SET DatumBis=" + std::to_string(tag(-1)));
    EXPECT_FALSE(r.IsAlreadyReservedForErwerber(5, 7));

    // For the group and for the single address alike: a new reservation, not the expired one.
    const unsigned gruppe = r.Add(5, 7, 4, CDatum(tag(30)), 0);
    EXPECT_NE(gruppe, 0u);
    EXPECT_NE(gruppe, alt);
    exec("UPDATE reservierungen SET DatumBis=" + std::to_string(tag(-1)));
    const unsigned einzeln = r.Add(5, 7, 4, CDatum(tag(30)), 41);
    EXPECT_NE(einzeln, 0u);
    EXPECT_NE(einzeln, alt);
    EXPECT_NE(einzeln, gruppe);
    // Address 41 is the only buyer of owner 5, so a reservation made for the single address also
    // counts for the owner's buyers.
    EXPECT_TRUE(r.IsAlreadyReservedForErwerber(5, 7));
    // The two expired reservations are still in the table but are passed over.
    EXPECT_EQ(r.GetFirstReservierung(7), einzeln);
}

TEST_F(ReservierungDbTest, NumbersNeverRepeat)
{
    CReservierung r;
    std::set<unsigned> nummern;
    for (unsigned adr = 1; adr <= 1000; ++adr)
    {
        // Odd addresses go to property 1 and even ones to property 2, 500 each. Numbers must
        // differ across both, not just within one property.
        const unsigned n = r.Add(0, adr % 2 ? 1 : 2, 3, CDatum(tag(10)), adr);
        ASSERT_GE(n, 10000u) << adr;
        ASSERT_LE(n, 99999u) << adr;
        nummern.insert(n);
    }
    // The set drops repeats, so its size shows them. Drawing 1000 numbers from the 90000 possible
    // ones without checking would be expected to give five or six clashes.
    EXPECT_EQ(nummern.size(), 1000u);

    // Deleting all of property 1's reservations leaves every row of property 2.
    const std::string zwei = zeilen("IDImmobilie=2");
    // Each address has a number of its own, so a pass removes one row and the loop ends after 500,
    // when no first reservation is left and the answer is 0.
    while (r.GetFirstReservierung(1))
        r.DeleteFirstReservierung(1);
    EXPECT_EQ(zeilen("IDImmobilie=1"), "");
    EXPECT_EQ(zeilen("IDImmobilie=2"), zwei);
}

TEST_F(ReservierungDbTest, TwoConnectionsAddingAtOnceGetDistinctNumbers)
{
    // A second process with a connection of its own adds while this one does.
    const int proAnsicht = 300;
    // Output still in the buffers would be copied into the child and could appear twice.
    fflush(nullptr);
    const pid_t kind = fork();
    ASSERT_GE(kind, 0);
    if (kind == 0)
    {
        // The child must not use the inherited connection: two processes talking over one socket
        // would mix up their requests and replies.
        MYSQL* eigene = kvtest::connectTestServer(databaseName());
        CDatenbank db;
        db.m_strName = databaseName();
        int fehler = !eigene || db.OpenDatabase(eigene) != 1;
        // From here on the records of the child work on its own connection. A failed connect or
        // open is kept in fehler, which skips the loop and becomes the exit code.
        SetDatabasePointer(&db, nullptr);
        CReservierung r;
        for (int i = 0; !fehler && i < proAnsicht; ++i)
            fehler = r.Add(0, 2, 3, CDatum(20991231L), unsigned(100000 + i)) == 0;
        // Leaves without running destructors or the test framework's teardown; the child's copies
        // of the fixture would otherwise close or clean up what the parent still uses.
        _exit(fehler);
    }
    // The parent uses another property and another range of addresses than the child, so no Add
    // can find an existing reservation and hand back its number.
    CReservierung r;
    int fehlgeschlagen = 0;
    for (int i = 0; i < proAnsicht; ++i)
        fehlgeschlagen += r.Add(0, 1, 3, CDatum(20991231L), unsigned(200000 + i)) == 0;
    int status = 0;
    // The child may still be writing when the parent's loop is done, so the rows are counted only
    // after it has ended.
    ASSERT_EQ(waitpid(kind, &status, 0), kind);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_EQ(fehlgeschlagen, 0);
    EXPECT_EQ(value("SELECT COUNT(DISTINCT IDReservierung) FROM reservierungen WHERE IDReservierung BETWEEN "
                    "10000 AND 99999"),
              std::to_string(2 * proAnsicht));
    // 300 rows from each process make 600, with as many distinct numbers.
    EXPECT_EQ(value("SELECT COUNT(*) FROM reservierungen"), std::to_string(2 * proAnsicht));
}

TEST_F(ReservierungDbTest, AFailedWriteLeavesNoPartOfTheGroup)
{
    exec("INSERT INTO erwerber (IDOwner, IDAdr, Anteil) VALUES (5, 41, 60), (5, 4242, 40)");
    CReservierung r;
    // The second buyer's row is refused after the first was written.
    exec("CREATE TRIGGER refuse_second BEFORE INSERT ON reservierungen FOR EACH ROW "
         "IF NEW.IDAdr = 4242 THEN SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT='gesperrt'; END IF");
    // The row of address 41 was accepted before the trigger refused 4242. Both the 0 and the empty
    // table are needed to show that it was taken back.
    EXPECT_EQ(r.Add(5, 7, 3, CDatum(tag(10)), 0), 0u);
    EXPECT_EQ(value("SELECT COUNT(*) FROM reservierungen"), "0");
    // Nothing was kept, so there must be nothing to undo; an undo step left behind would refer to
    // rows that do not exist.
    EXPECT_FALSE(r.HasUndoData());
    exec("DROP TRIGGER refuse_second");

    // The connection dies while the second row is being written.
    exec("CREATE TRIGGER slow_second BEFORE INSERT ON reservierungen FOR EACH ROW "
         "SET NEW.Anteil=IF(NEW.IDAdr = 4242 AND SLEEP(5)=0, NEW.Anteil, NEW.Anteil)");
    const unsigned long thread = mysql_thread_id(m_db.GetMySQL());
    // Started before Add, which blocks until it is done. The pattern fits the insert for address
    // 4242, and the trigger's sleep keeps that statement running long enough to be found.
    kvtest::ConnectionKiller killer(thread, "INFO LIKE 'INSERT%4242%'");
    // Drops messages from the refused insert above, so that the count of one below belongs to the
    // lost connection alone.
    boxes.clear();
    EXPECT_EQ(r.Add(5, 7, 3, CDatum(tag(10)), 0), 0u);
    killer.join();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0], "Die Verbindung zum Datenbankserver ist unterbrochen.");
    EXPECT_FALSE(r.HasUndoData());
    exec("DROP TRIGGER slow_second");
    // The first buyer's row was not committed when the connection died, so the server discards it.
    EXPECT_EQ(value("SELECT COUNT(*) FROM reservierungen"), "0");
}

TEST_F(ReservierungDbTest, FailedReadsAnswerNothing)
{
    zeile(1, 11, 21000, 5);
    zeile(1, 12, 12000, 5);
    exec("INSERT INTO erwerber (IDOwner, IDAdr, Anteil) VALUES (5, 11, 100)");
    // A second account that may write the table but not read it.
    CDatenbank nurSchreiben;
    OpenWriteOnly(nurSchreiben, {"reservierungen", "erwerber"});
    CReservierung r;
    // Only this record uses the restricted account. The fixture's own connection keeps its rights
    // and is used for the final count.
    r.SetDatabase(&nurSchreiben);
    // Two running reservations exist, so these zeros come from the failed read. To the caller they
    // look the same as a property without reservations.
    EXPECT_EQ(r.GetAnzahlReservierungen(1), 0u);
    EXPECT_EQ(r.GetFirstReservierung(1), 0u);
    EXPECT_EQ(r.GetSecondReservierung(1), 0u);
    EXPECT_EQ(r.GetDatumFirstReservierung(1).Long(), 0);
    EXPECT_EQ(r.IsAlreadyReservedForAdresse(1, 11), 0u);
    EXPECT_FALSE(r.IsAlreadyReservedForErwerber(5, 1));
    EXPECT_EQ(r.Delete(21000u), 0);
    r.DeleteFirstReservierung(1);
    // Without reading, Add can neither list the buyers nor tell whether address 99 already holds a
    // reservation, so it writes nothing in both cases.
    EXPECT_EQ(r.Add(5, 1, 3, CDatum(tag(10)), 0), 0u);
    EXPECT_EQ(r.Add(5, 1, 3, CDatum(tag(10)), 99), 0u);
    // Neither the deletions nor the two calls of Add have changed the table.
    EXPECT_EQ(value("SELECT COUNT(*) FROM reservierungen"), "2");
}
