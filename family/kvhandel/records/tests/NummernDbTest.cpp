/*
 * Tests how documents get their numbers and how they are found, stepped through and copied by
 * them. Numbers start at a value kept in the settings and then follow the highest one in the
 * table, so most tests prepare both and look at what Add hands out. The last tests add a second
 * connection or cut the first one, to show that two users do not get the same number and that a
 * failed insert leaves no gap. Return values are checked along with the rows really stored.
 */
#include "family/kvhandel/records/tests/HandelDb.h"
#include "testsupport/ConnectionKiller.h"

#include <chrono>
#include <functional>
#include <thread>

namespace
{
class NummernDbTest : public HandelDbTest
{
  protected:
    void setFirst(const std::string& key, int first)
    {
        CGlobal g(0);
        g.Set(key, first);
    }
    // A row of the table with that number, as another program would have written it.
    void existing(const std::string& table, const std::string& column, long number)
    {
        // Only the number column is filled and no record class is involved, so numbering can learn
        // of this row only by reading the table.
        exec("INSERT INTO " + table + " (" + column + ") VALUES (" + std::to_string(number) + ")");
    }
};

// The number is the larger of the range's first number and the highest one plus 1: first 5000 and
// highest 120 give 5000, first 100 and highest 4711 give 4712, and 40 with 40 gives 41. With
// neither, counting starts at 1. Goods received ignore the setting, so 900 and 9 give 10.
TEST_F(NummernDbTest, ANewDocumentTakesItsRangesFirstNumberOrFollowsTheHighest)
{
    struct Case
    {
        const char* what;
        std::function<std::unique_ptr<CALR>()> make;
        const char* table;
        const char* key;
        int first;
        long highest; // 0: no document yet
        long expected;
    } cases[] = {
        {"first number 0, no documents", [] { return std::make_unique<CAuftrag>(); }, "auftrag",
         "FAKTURIERUNG Beginn Auftragsnummern", 0, 0, 1},
        {"first number above the highest", [] { return std::make_unique<CAuftrag>(); }, "auftrag",
         "FAKTURIERUNG Beginn Auftragsnummern", 5000, 120, 5000},
        {"highest above the first number", [] { return std::make_unique<CAuftrag>(); }, "auftrag",
         "FAKTURIERUNG Beginn Auftragsnummern", 100, 4711, 4712},
        {"invoices", [] { return std::make_unique<CRechnung>(); }, "rechnung",
         "FAKTURIERUNG Beginn Rechnungnummern", 300, 0, 300},
        {"credit notes", [] { return std::make_unique<CGutschrift>(); }, "gutschrift",
         "FAKTURIERUNG Beginn Gutschriftnummern", 70, 12, 70},
        {"purchase orders", [] { return std::make_unique<CBestellung>(); }, "bestellung",
         "FAKTURIERUNG Beginn Bestellungnummern", 40, 40, 41},
        {"goods received have no first number", [] { return std::make_unique<CKreditor>(); }, "kreditor",
         "FAKTURIERUNG Beginn Kreditornummern", 900, 9, 10},
    };
    for (const Case& c : cases)
    {
        // Three cases use the order table, and a 5000 left by one of them would outrank the 4711
        // of the next.
        exec(std::string("DELETE FROM ") + c.table);
        setFirst(c.key, c.first);
        if (c.highest)
            existing(c.table, "Nummer", c.highest);
        auto doc = c.make();
        const unsigned id = doc->Add(11, 2, 100);
        ASSERT_NE(id, 0u) << c.what;
        EXPECT_EQ(doc->Nummer.Long(), c.expected) << c.what;
        // Number, address and user are read from the stored row, as "5000/11/2" for the second
        // case, because the object alone would not show what was written.
        EXPECT_EQ(value(std::string("SELECT CONCAT(Nummer,'/',IDAdr,'/',IDUser) FROM ") + c.table +
                        " WHERE ID=" + std::to_string(id)),
                  std::to_string(c.expected) + "/11/2")
            << c.what;
    }
}

// All delivery notes lie in one table but are counted by type. In the order 0, 1, 2, 0 the fourth
// note gets 1001; a highest number taken over all types would make it 3001.
TEST_F(NummernDbTest, DeliveryNotesCountInThreeRangesAndTheNewerInvoiceSharesTheInvoiceKey)
{
    setFirst("FAKTURIERUNG Beginn Lieferscheinnummern", 1000);
    setFirst("FAKTURIERUNG Beginn Auswahllieferscheinnummern", 2000);
    setFirst("FAKTURIERUNG Beginn Kollektionslieferscheinnummern", 3000);
    setFirst("FAKTURIERUNG Beginn Rechnungnummern", 500);
    std::string numbers;
    for (int sub : {0, 1, 2, 0, 1, 1})
    {
        CLieferschein note;
        ASSERT_NE(note.Add(1, 1, sub), 0u);
        EXPECT_EQ(note.Type, sub);
        numbers += std::to_string(note.Nummer.Long()) + " ";
    }
    EXPECT_EQ(numbers, "1000 2000 3000 1001 2001 2002 ");

    CRechnungY y;
    ASSERT_NE(y.Add(4, 1), 0u);
    EXPECT_EQ(y.Rechnungsnummer.Long(), 500);
    // The highest number was 500 until this row; the next invoice has to follow 777 and becomes
    // 778.
    existing("rechnungen", "Rechnungsnummer", 777);
    ASSERT_NE(y.Add(4, 1), 0u);
    EXPECT_EQ(y.Rechnungsnummer.Long(), 778);
}

TEST_F(NummernDbTest, NavigationByNumberStopsAtBothEndsAndStaysInItsRange)
{
    // With an empty table the number calls answer 0 and the lookup false, so 0 can never be taken
    // for a real number.
    CAuftrag empty;
    EXPECT_EQ(empty.GetMinNummer(), 0);
    EXPECT_EQ(empty.GetMaxNummer(), 0);
    EXPECT_EQ(empty.GetNextNummer(), 0);
    EXPECT_FALSE(empty.GetDataByNummer(1));

    // Only the lent notes get a first number, so they run from 50 to 52 while the plain ones run
    // from 1 to 3. Both kinds are added in turn, which mixes their IDs: stepping by ID would run
    // into the other kind.
    setFirst("FAKTURIERUNG Beginn Auswahllieferscheinnummern", 50);
    std::vector<unsigned> plain, lent;
    for (int i = 0; i < 3; ++i)
    {
        CLieferschein a, b;
        plain.push_back(a.Add(1, 1, 0));
        lent.push_back(b.Add(2, 1, 1));
    }
    CLieferschein n;
    ASSERT_TRUE(n.GetDataByNummer(2));
    EXPECT_EQ(n.ID, plain[1]);
    // The steps build on one another, each starting from the record the previous one left loaded.
    // The numbers go 2, 3, 2, 1, 3; a step beyond either end answers 0 and keeps the current
    // record.
    struct Step
    {
        const char* what;
        std::function<long()> run;
        long result;
        unsigned id;
    } steps[] = {
        {"next", [&] { return n.GetNextNummer(); }, 3, plain[2]},
        {"next past the end", [&] { return n.GetNextNummer(); }, 0, plain[2]},
        {"previous", [&] { return n.GetPreviousNummer(); }, 2, plain[1]},
        {"lowest", [&] { return n.GetMinNummer(); }, 1, plain[0]},
        {"previous before the start", [&] { return n.GetPreviousNummer(); }, 0, plain[0]},
        {"highest", [&] { return n.GetMaxNummer(); }, 3, plain[2]},
    };
    for (const Step& s : steps)
    {
        EXPECT_EQ(s.run(), s.result) << s.what;
        EXPECT_EQ(n.ID, s.id) << s.what;
    }
    CLieferschein auswahl;
    // Loading a lent note puts the object into that range, and the following calls stay between 50
    // and 52.
    ASSERT_EQ(auswahl.Seek(int(lent[0])), 1);
    EXPECT_EQ(auswahl.GetNextNummer(), 51);
    EXPECT_EQ(auswahl.GetMaxNummer(), 52);
    EXPECT_EQ(auswahl.ID, lent[2]);
    EXPECT_EQ(auswahl.GetMinNummer(), 50);
    // Number 2 exists only among the plain notes. Unlike a step past the end, a lookup that fails
    // clears the record, so the ID is 0 afterwards.
    EXPECT_FALSE(auswahl.GetDataByNummer(2));
    EXPECT_EQ(auswahl.ID, 0u);
}

TEST_F(NummernDbTest, TheNewerInvoiceNavigatesAndCopiesWithItsPositions)
{
    CRechnungY r;
    EXPECT_EQ(r.GetMinRechnungsnummer(), 0);
    EXPECT_EQ(r.GetMaxRechnungsnummer(), 0);
    EXPECT_FALSE(r.GetRechnung(1));
    const unsigned first = r.Add(3, 1);
    r.Obertext = "Oben";
    ASSERT_NE(r.Update(""), 0);
    for (const char* ref : {"P1", "P2"})
    {
        CRechnungsposition p;
        p.IDParent = first;
        p.Referenz1 = ref;
        p.Menge = 2;
        ASSERT_NE(p.QuickInsert(false), 0u);
    }
    // The insert and the change of the original are dropped from the undo list, so the later undo
    // takes back the copy alone.
    r.ClearUndoList();
    const unsigned copy = r.Copy();
    ASSERT_NE(copy, 0u);
    // After Copy the object stands on the new invoice, with the next number but the text and
    // address of the original.
    EXPECT_EQ(r.ID, copy);
    EXPECT_EQ(r.Rechnungsnummer.Long(), 2);
    EXPECT_EQ(r.Obertext, "Oben");
    EXPECT_EQ(r.IDParent, 3u);
    EXPECT_EQ(value("SELECT GROUP_CONCAT(Referenz1 ORDER BY ID) FROM rechnungspositionen WHERE IDRechnung=" +
                    std::to_string(copy)),
              "P1,P2");
    // From the copy, number 2, one step back reaches the original and a further one answers 0
    // without moving, which is why the next step forward gives 2 again.
    EXPECT_EQ(r.GetPreviousRechnung(), 1);
    EXPECT_EQ(r.ID, first);
    EXPECT_EQ(r.GetPreviousRechnung(), 0);
    EXPECT_EQ(r.GetNextRechnung(), 2);
    EXPECT_EQ(r.GetNextRechnung(), 0);
    EXPECT_EQ(r.GetMinRechnungsnummer(), 1);
    EXPECT_EQ(r.GetMaxRechnungsnummer(), 2);
    EXPECT_TRUE(r.GetRechnung(1));
    EXPECT_EQ(r.ID, first);
    // The copy is undone whole.
    r.UndoChanges();
    // The copied lines are taken back through the position member, separately from the invoice
    // itself. Four lines go back to the original two.
    r.m_Position.UndoChanges();
    EXPECT_EQ(value("SELECT COUNT(*) FROM rechnungen"), "1");
    EXPECT_EQ(value("SELECT COUNT(*) FROM rechnungspositionen"), "2");
}

// The lines of a long invoice are copied in a few statements, undone whole, and a line the
// server refuses leaves no copy and is told once.
TEST_F(NummernDbTest, ALongInvoiceIsCopiedInAFewStatements)
{
    CRechnungY r;
    const unsigned first = r.Add(3, 1);
    ASSERT_NE(first, 0u);
    const int n = 1200;
    std::string zeilen;
    // Each line gets a reference and a quantity of its own, such as Z700 with 700.5, so the lines
    // can be told apart in the comparison.
    for (int i = 0; i < n; ++i)
        zeilen += Format("%s(%u, 'Z%d', %d.5)", i ? "," : "", first, i, i);
    exec("INSERT INTO rechnungspositionen (IDRechnung, Referenz1, Menge) VALUES " + zeilen);
    auto positionen = [this](unsigned id) {
        return value("SELECT GROUP_CONCAT(Referenz1, ':', Menge ORDER BY ID SEPARATOR '|') FROM rechnungspositionen "
                     "WHERE IDRechnung=" +
                     std::to_string(id));
    };
    const std::string original = positionen(first);
    r.ClearUndoList();
    const long vorher = statementMark();
    const unsigned copy = r.Copy();
    ASSERT_NE(copy, 0u);
    // Fewer than 30 statements for 1200 lines means over 40 lines per statement on average;
    // inserting them one at a time would exceed the limit by far.
    EXPECT_LT(statementsSince(vorher), 30) << "statements for copying 1200 lines";
    EXPECT_EQ(positionen(copy), original);
    r.UndoChanges();
    r.m_Position.UndoChanges();
    EXPECT_EQ(value("SELECT COUNT(*) FROM rechnungen"), "1");
    EXPECT_EQ(value("SELECT COUNT(*) FROM rechnungspositionen"), std::to_string(n)) << "the copy is undone whole";

    // The refused line stands well inside the list, so lines before it may already have been
    // inserted. The counts below show that neither these nor the new invoice remain.
    exec("CREATE TRIGGER zeile_abgelehnt BEFORE INSERT ON rechnungspositionen FOR EACH ROW "
         "IF NEW.Referenz1='Z700' THEN SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT='abgelehnt'; END IF");
    // The original is loaded again by its number, since the object last stood on the copy that was
    // undone.
    ASSERT_TRUE(r.GetRechnung(1));
    boxes.clear();
    EXPECT_EQ(r.Copy(), 0u);
    EXPECT_EQ(boxes.size(), 1u);
    EXPECT_EQ(value("SELECT COUNT(*) FROM rechnungen"), "1");
    EXPECT_EQ(value("SELECT COUNT(*) FROM rechnungspositionen"), std::to_string(n));
}

TEST_F(NummernDbTest, AnotherUserNumberingAtTheSameTimeGetsTheOtherNumber)
{
    // The other user has inserted number 1 and not yet committed; our numbering must wait for
    // it instead of handing out 1 again.
    MYSQL* other = kvtest::connectTestServer(databaseName());
    ASSERT_NE(other, nullptr);
    ASSERT_EQ(mysql_query(other, "START TRANSACTION"), 0);
    // Closes the second connection on every way out, also when an assertion leaves the test early.
    struct Closer
    {
        MYSQL* c;
        ~Closer() { mysql_close(c); }
    } closer{other};
    ASSERT_EQ(mysql_query(other, "INSERT INTO auftrag (Nummer, IDAdr, Datum, Obertext, Untertext) VALUES "
                                 "(1, 99, '2024-01-02', '', '')"),
              0)
        << mysql_error(other);
    // The server's ID of our own connection lets the other thread recognise our statement in the
    // process list.
    const unsigned long thread = mysql_thread_id(m_db.GetMySQL());
    // Commits only once our connection is seen in its SELECT MAX statement, so the commit falls
    // into the time our numbering is waiting. Without this check it could come before Add had even
    // started, and the test would pass without any contest.
    std::thread committer([other, thread] {
        MYSQL* watcher = kvtest::connectTestServer("");
        const std::string waiting =
            "SELECT COUNT(*) FROM information_schema.PROCESSLIST WHERE ID=" + std::to_string(thread) +
            " AND INFO LIKE 'SELECT MAX%'";
        // At most 500 rounds of 20 ms, about ten seconds, and none at all if the watching
        // connection could not be opened.
        for (int i = 0; i < 500 && watcher; ++i)
        {
            bool seen = false;
            if (mysql_query(watcher, waiting.c_str()) == 0)
                if (MYSQL_RES* r = mysql_store_result(watcher))
                {
                    MYSQL_ROW row = mysql_fetch_row(r);
                    seen = row && row[0] && std::string(row[0]) != "0";
                    mysql_free_result(r);
                }
            if (seen)
                break;
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        if (watcher)
            mysql_close(watcher);
        // The commit is sent on every path, even if the wait was never seen, because Add would
        // otherwise remain blocked by the open transaction.
        mysql_query(other, "COMMIT");
    });
    CAuftrag auftrag;
    const unsigned id = auftrag.Add(5, 1, 100);
    // The thread must be joined before any assertion can return: destroying a running std::thread
    // ends the program, and the connection must not be closed while the thread still uses it.
    committer.join();
    ASSERT_NE(id, 0u);
    EXPECT_EQ(auftrag.Nummer.Long(), 2);
    EXPECT_EQ(value("SELECT GROUP_CONCAT(Nummer ORDER BY Nummer) FROM auftrag"), "1,2");
}

TEST_F(NummernDbTest, ANumberingCutOffByALostConnectionLeavesItsNumberFree)
{
    CAuftrag auftrag;
    ASSERT_NE(auftrag.Add(1, 1, 100), 0u);
    // The sleep holds the insert open for five seconds so that the connection can be cut in the
    // middle of it. Both branches of the IF give the same text, so the row itself is not changed.
    exec("CREATE TRIGGER slow_order BEFORE INSERT ON auftrag FOR EACH ROW "
         "SET NEW.Obertext=IF(SLEEP(5)=0,NEW.Obertext,NEW.Obertext)");
    const unsigned long thread = mysql_thread_id(m_db.GetMySQL());
    const size_t undo = auftrag.GetUndoCount();
    {
        // The killer strikes when our connection is in an INSERT, at which point the new number
        // has been chosen but not stored.
        kvtest::ConnectionKiller killer(thread, "INFO LIKE 'INSERT%'");
        boxes.clear();
        EXPECT_EQ(auftrag.Add(1, 1, 100), 0u);
        killer.join();
    }
    EXPECT_EQ(boxes.size(), 1u);
    // A document that was not stored must not add an undo step either, as there would be no row to
    // take back.
    EXPECT_EQ(auftrag.GetUndoCount(), undo);
    EXPECT_EQ(value("SELECT COUNT(*) FROM auftrag"), "1");
    // Left in place, the trigger would delay the next insert by five seconds as well.
    exec("DROP TRIGGER slow_order");
    // After the reconnect the next number follows the one really written, and the lock of the
    // lost connection is gone.
    ASSERT_NE(auftrag.Add(1, 1, 100), 0u);
    EXPECT_EQ(auftrag.Nummer.Long(), 2);
    EXPECT_EQ(value("SELECT GROUP_CONCAT(Nummer ORDER BY Nummer) FROM auftrag"), "1,2");
}
} // namespace
