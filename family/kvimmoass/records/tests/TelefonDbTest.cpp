/*
 * Checks the phone number index and the recorded calls that are matched against it. Rebuild fills
 * the index from addresses and persons; AddCall and AssignAll look numbers up in it and copy the
 * address and person IDs into the call rows; AssignAdresse works the other way and sets both the
 * calls and the index row of one number. The tests compare whole tables as compact strings in ID
 * order, so an extra, missing or reordered row fails them. A recording progress object shows how
 * far a run came and whether it was closed, also when a query fails or the connection is lost.
 */
#include "core/tests/CoreDb.h"
#include "core/tests/FixedClock.h"
#include "family/kvimmoass/records/Adresse.h"
#include "family/kvimmoass/records/Person.h"
#include "family/kvimmoass/records/Telefonanruf.h"
#include "family/kvimmoass/records/Telefonnummer.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace
{
// Records what a run reports, and can drop the connection once the run has started.
class RecordingProgress : public RowProgress
{
  public:
    void Show(const std::string& text) override { shown.push_back(text); }
    void Start(int count) override
    {
        started = count;
        if (onStart)
            onStart();
    }
    void Step() override
    {
        // The count is raised before the hook runs, so the hook sees 1 at the first step.
        ++steps;
        if (onStep)
            onStep(steps);
    }
    void Close() override { ++closed; }

    std::vector<std::string> shown;
    // -1 tells a run that never reached Start from one that started with 0 rows.
    int started = -1, steps = 0, closed = 0;
    // Hooks may stay empty; they are tested before the call because calling an empty std::function
    // throws.
    std::function<void()> onStart;
    std::function<void(int)> onStep;
};

class Telefon : public CoreDbTest
{
  protected:
    // The inherited SetUp may have skipped or failed, and its return does not end this one. The
    // four tables must be ready before a test inserts into them.
    void SetUp() override
    {
        CoreDbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        ASSERT_EQ(CAdresse().Exists(1), 1);
        ASSERT_EQ(CPerson().Exists(1), 1);
        ASSERT_EQ(CTelefonnummer().Exists(1), 1);
        ASSERT_EQ(CTelefonanruf().Exists(1), 1);
    }

    // An address with the given main and fax number (Vorwahl "0351").
    unsigned addAdresse(const std::string& telefon, const std::string& telefax = "")
    {
        CAdresse a;
        a.Suchbegriff = "Firma " + telefon;
        // The area code is left out together with the number, so an address without a phone does
        // not carry a lone "0351".
        a.TelefonVorwahl = telefon.empty() ? "" : "0351";
        a.Telefon = telefon;
        a.TelefaxVorwahl = telefax.empty() ? "" : "0351";
        a.Telefax = telefax;
        EXPECT_NE(a.Insert(), 0);
        return a.ID;
    }
    unsigned addPerson(unsigned idAdr, const std::string& durchwahl, const std::string& mobil,
                       const std::string& name = "Muster")
    {
        CPerson p;
        p.Vorname = "Hans";
        p.Name = name;
        p.Durchwahl = durchwahl;
        // As with addresses, an empty mobile number gets no prefix.
        p.MobilVorwahl = mobil.empty() ? "" : "0171";
        p.Mobiltelefon = mobil;
        p.AssignAdresse(int(idAdr));
        EXPECT_NE(p.Insert(), 0);
        return p.ID;
    }
    // "IDAdr/IDPerson/Telefon" per index row in insert order.
    std::string indexRows()
    {
        // GROUP_CONCAT over no rows is NULL; IFNULL turns that into an empty string, so an empty
        // table can be compared too.
        return value(
            "SELECT IFNULL(GROUP_CONCAT(CONCAT(IDAdr,'/',IDPerson,'/',Telefon) ORDER BY ID SEPARATOR "
            "' '),'') FROM telefonnummer");
    }
    std::string callRows()
    {
        return value(
            "SELECT IFNULL(GROUP_CONCAT(CONCAT(Telefon,':',IDAdr,'/',IDPerson) ORDER BY ID SEPARATOR "
            "' '),'') FROM telefonanruf");
    }
    void index(int idAdr, int idPerson, const std::string& telefon)
    {
        CTelefonnummer n;
        n.IDAdr = idAdr;
        n.IDPerson = idPerson;
        n.Telefon = telefon;
        n.Add();
    }
    // Writes the call row by plain SQL instead of AddCall, which would already look the number up.
    // Tests can so start from calls that are unassigned or assigned to something else. The number
    // is escaped because some tests use quotes and backslashes.
    void call(const std::string& telefon, int idAdr, int idPerson)
    {
        exec("INSERT INTO telefonanruf (IDAdr, IDPerson, Telefon, MSISDN, Datum, Zeit) VALUES (" +
             std::to_string(idAdr) + "," + std::to_string(idPerson) + ",'" + UnmarkEscaped(Escape(telefon)) +
             "','','2026-03-02','10:00:00')");
    }
    std::string columns(const std::string& table)
    {
        return value("SELECT GROUP_CONCAT(COLUMN_NAME ORDER BY ORDINAL_POSITION SEPARATOR ',') FROM "
                     "information_schema.COLUMNS WHERE TABLE_SCHEMA='" +
                     databaseName() + "' AND TABLE_NAME='" + table + "'");
    }
};
} // namespace

TEST_F(Telefon, TablesHaveTheirColumnsInOrder)
{
    EXPECT_EQ(columns("telefonnummer"), "ID,IDAdr,IDPerson,Telefon");
    EXPECT_EQ(columns("telefonanruf"), "ID,IDAdr,IDPerson,Telefon,MSISDN,Datum,Zeit");
}

TEST_F(Telefon, RebuildIndexesMainFaxExtensionAndMobileOnce)
{
    const unsigned a = addAdresse("4711-0", "4711-9");
    const unsigned p = addPerson(a, "23", "555");
    // Both records are read back so that the expected numbers come from their own getters; the
    // test fixes which numbers are indexed and in which order, not how they are formatted.
    CAdresse adresse;
    adresse.Seek(int(a));
    CPerson person;
    person.Seek(int(p));
    // Main and fax number belong to the address alone and carry person 0; extension and mobile
    // number carry the person's ID.
    const std::string expected = std::to_string(a) + "/0/" + adresse.GetTelefonnummer() + " " +
                                 std::to_string(a) + "/0/" + adresse.GetTelefaxnummer() + " " +
                                 std::to_string(a) + "/" + std::to_string(p) + "/" +
                                 adresse.GetDurchwahlnummer(int(p)) + " " + std::to_string(a) + "/" +
                                 std::to_string(p) + "/" + person.GetMobiltelefonnummer();
    RecordingProgress progress;
    CTelefonnummer().Rebuild(progress);
    EXPECT_EQ(indexRows(), expected);
    EXPECT_EQ(progress.shown, std::vector<std::string>{"Erzeuge Daten für Rufnummernidentifikation"});
    // Progress counts addresses, not numbers: this one address yields four index rows in a single
    // step.
    EXPECT_EQ(progress.started, 1);
    EXPECT_EQ(progress.steps, 1);
    EXPECT_EQ(progress.closed, 1);

    CTelefonnummer().Rebuild(progress);
    EXPECT_EQ(indexRows(), expected) << "a second run adds nothing";
}

// The second "123" adds no row, since a number is indexed once and the earlier address keeps it.
// The third address has no main number, and therefore even its person's mobile number 999 stays
// out.
TEST_F(Telefon, RebuildGivesASharedNumberToTheFirstAddressAndSkipsAddressesWithoutMainNumber)
{
    const unsigned first = addAdresse("123");
    addAdresse("123");
    const unsigned ohne = addAdresse("");
    addPerson(ohne, "", "999");
    RecordingProgress progress;
    CTelefonnummer().Rebuild(progress);
    CAdresse adresse;
    adresse.Seek(int(first));
    EXPECT_EQ(indexRows(), std::to_string(first) + "/0/" + adresse.GetTelefonnummer());
}

TEST_F(Telefon, SeekTelefonFindsOnlyTheExactNumber)
{
    index(7, 3, "0351123");
    CTelefonnummer n;
    n.SeekTelefon("0351123");
    EXPECT_EQ(n.IDAdr, 7);
    EXPECT_EQ(n.IDPerson, 3);
    // The blank makes it a different number. The miss has to clear the IDs of the hit before it,
    // or a caller would take 7/3 for the new number.
    n.Find("0351 123");
    EXPECT_EQ(n.IDAdr, 0);
    EXPECT_EQ(n.IDPerson, 0);
    EXPECT_EQ(n.ID, 0u);
}

TEST_F(Telefon, AddCallTakesTheIndexRowOrNothing)
{
    // The call date comes from the clock, so fixing it lets the last check expect 2026-03-14.
    kvtest::FixedClock clock(2026, 3, 14);
    index(7, 3, "0351123");
    struct Case
    {
        const char* telefon;
        const char* expected; // the last call row afterwards
    };
    // The cases build on each other. An unknown number is still recorded, with 0/0, while the
    // empty one writes nothing, so the newest row is still that of the case before.
    const Case cases[] = {{"0351123", "0351123:7/3"}, {"0351999", "0351999:0/0"}, {"", "0351999:0/0"}};
    for (const Case& c : cases)
    {
        CTelefonanruf().AddCall(c.telefon, "MS1");
        EXPECT_EQ(
            value("SELECT CONCAT(Telefon,':',IDAdr,'/',IDPerson) FROM telefonanruf ORDER BY ID DESC LIMIT 1"),
            c.expected)
            << "'" << c.telefon << "'";
    }
    EXPECT_EQ(value("SELECT COUNT(*) FROM telefonanruf"), "2") << "an empty number writes nothing";
    EXPECT_EQ(value("SELECT COUNT(*) FROM telefonanruf WHERE MSISDN='MS1' AND Datum='2026-03-14'"), "2");
}

TEST_F(Telefon, AssignAllSetsKnownNumbersAndLeavesTheRest)
{
    index(7, 3, "0351123");
    // Four calls cover the outcomes: "0" is left out by the select and keeps 1/1, a known number
    // gets 7/3, an unknown one keeps its earlier 5/6 instead of being reset, and one with a blank
    // does not match.
    call("0", 1, 1);
    call("0351123", 0, 0);
    call("0351999", 5, 6);
    call("0351 123", 0, 0);
    RecordingProgress progress;
    CTelefonanruf().AssignAll(progress);
    EXPECT_EQ(callRows(), "0:1/1 0351123:7/3 0351999:5/6 0351 123:0/0");
    EXPECT_EQ(progress.shown,
              std::vector<std::string>{"Ordne aufgezeichneten Anrufen Adressen und Personen zu."});
    EXPECT_EQ(progress.started, 3) << "calls numbered 0 are not even read";
    EXPECT_EQ(progress.closed, 1);
}

TEST_F(Telefon, AssignAllEndsWithoutChangeWhenTheSelectFails)
{
    index(7, 3, "0351123");
    call("0351123", 0, 0);
    // Without this column the select fails, so Start is never reached and the count stays -1.
    // Close must come all the same, or the progress display would stay open.
    exec("ALTER TABLE telefonanruf DROP COLUMN Telefon");
    RecordingProgress progress;
    CTelefonanruf().AssignAll(progress);
    EXPECT_EQ(progress.started, -1);
    EXPECT_EQ(progress.closed, 1);
    EXPECT_EQ(value("SELECT CONCAT(IDAdr,'/',IDPerson) FROM telefonanruf"), "0/0");
}

// All calls with the number follow the new assignment, including the one already set to 7/3. The
// index row is changed to 8/0 rather than joined by a second one; a number not yet indexed gets a
// new row.
TEST_F(Telefon, AssignAdresseMovesAllCallsAndKeepsOneIndexRow)
{
    index(7, 3, "0351123");
    call("0351123", 7, 3);
    call("0351123", 0, 0);
    call("0351555", 0, 0);
    struct Case
    {
        const char* telefon;
        int idAdr, idPerson;
        const char* calls;
        const char* index;
    };
    // Each case starts from the rows the previous one left, so their order matters. The empty
    // number in the last case must leave both tables as they were.
    const Case cases[] = {
        {"0351123", 8, 0, "0351123:8/0 0351123:8/0 0351555:0/0", "8/0/0351123"},
        {"0351555", 9, 2, "0351123:8/0 0351123:8/0 0351555:9/2", "8/0/0351123 9/2/0351555"},
        {"", 4, 4, "0351123:8/0 0351123:8/0 0351555:9/2", "8/0/0351123 9/2/0351555"},
    };
    for (const Case& c : cases)
    {
        CTelefonanruf anruf;
        anruf.Telefon = c.telefon;
        anruf.AssignAdresse(c.idAdr, c.idPerson);
        EXPECT_EQ(callRows(), c.calls) << "'" << c.telefon << "'";
        EXPECT_EQ(indexRows(), c.index) << "'" << c.telefon << "'";
    }
}

TEST_F(Telefon, NumbersWithQuotesBackslashesAndPercentSignsMatchExactly)
{
    // Quote and backslash would break or change an SQL literal if not escaped. "%n" and "%s" would
    // be taken as conversions if the statement text passed through a printf-style format.
    const std::string numbers[] = {"12'3", "12\\3", "12%", "12%n", "12%s"};
    int idAdr = 1;
    for (const std::string& n : numbers)
    {
        call(n, 0, 0);
        // Address IDs run from 1 to 5 in the order of the array, so "12%" belongs to 3 and "12%s"
        // to 5 in the expected text below.
        index(idAdr++, 0, n);
    }
    call("12x", 0, 0); // what a LIKE pattern "12%" would also catch
    EXPECT_EQ(value("SELECT COUNT(*) FROM telefonnummer"), "5");
    // Dereferencing the pointer gives an lvalue for the reference parameter, and the temporary
    // owner lives until the end of the statement, so the object outlasts the call.
    CTelefonanruf().AssignAll(*std::make_unique<NoProgress>());
    EXPECT_EQ(callRows(), "12'3:1/0 12\\3:2/0 12%:3/0 12%n:4/0 12%s:5/0 12x:0/0");

    CTelefonanruf anruf;
    anruf.Telefon = "12%n";
    // Only "12%n" may move to 40. Its index row changes from address 4 to 40, so the table still
    // has five rows.
    anruf.AssignAdresse(40, 41);
    EXPECT_EQ(value("SELECT GROUP_CONCAT(Telefon) FROM telefonanruf WHERE IDAdr=40"), "12%n");
    CTelefonnummer n;
    n.SeekTelefon("12%n");
    EXPECT_EQ(n.IDAdr, 40);
    EXPECT_EQ(value("SELECT COUNT(*) FROM telefonnummer"), "5");
    EXPECT_TRUE(boxes.empty());
}

TEST_F(Telefon, DroppedConnectionKeepsTheRowsWrittenAndClosesTheProgress)
{
    addAdresse("111");
    addAdresse("222");
    addAdresse("333");
    RecordingProgress progress;
    // After the first address the connection is gone.
    progress.onStep = [this](int step) {
        // Runs at the second step only, when the first address has been handled. The kill has to
        // come from another connection, and the thread ID is read at that moment from the
        // connection the run is using.
        if (step != 2)
            return;
        MYSQL* other = kvtest::connectTestServer(databaseName());
        ASSERT_NE(other, nullptr);
        const std::string kill = "KILL " + std::to_string(mysql_thread_id(m_db.GetMySQL()));
        mysql_query(other, kill.c_str());
        mysql_close(other);
    };
    CTelefonnummer().Rebuild(progress);
    EXPECT_EQ(progress.closed, 1);
    // The count is read through a new connection, so it does not depend on what became of the
    // killed one.
    MYSQL* other = kvtest::connectTestServer(databaseName());
    ASSERT_NE(other, nullptr);
    ASSERT_EQ(mysql_query(other, "SELECT COUNT(*) FROM telefonnummer"), 0);
    MYSQL_RES* res = mysql_store_result(other);
    MYSQL_ROW row = mysql_fetch_row(res);
    // At least one row is asked for, not an exact number: the test leaves open how many of the
    // three addresses get indexed after the loss.
    EXPECT_GE(std::atoi(row[0]), 1) << "the rows already written stay";
    mysql_free_result(res);
    mysql_close(other);
}
