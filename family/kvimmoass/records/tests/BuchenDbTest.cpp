/*
 * Checks double-entry booking on a real database: AddBuchung turns one entered line, a row of
 * buchungszeile, into two or three postings in buchung that point back to it through IDParent, and
 * CKonto sums those postings to balances. The same test database serves as main database and as
 * open data set, and SetUp gives it a small chart of accounts with tax keys. Tests of refusal,
 * rollback and undo take a checksum of the tables before and after, and read the messages shown to
 * the user from boxes.
 */
#include "core/Datenstamm.h"
#include "core/tests/CoreDb.h"
#include "family/kvdata/records/Buchungszeile.h"
#include "family/kvimmoass/records/Kontenrahmen.h"
#include "family/kvimmoass/records/Konto.h"
#include "testsupport/ConnectionKiller.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
class BuchenDbTest : public CoreDbTest
{
  protected:
    void SetUp() override
    {
        CoreDbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        SetDatabasePointer(&m_db, &m_db);
        // The bookkeeping records reach their tables through this pointer; while it is null they
        // neither read nor write, as WithoutDataSetNothingIsReadOrWritten shows.
        SetFibuDatabasePointer(&m_db);
        CKonto konto;
        CBuchung buchung;
        CBuchungszeile zeile;
        ASSERT_EQ(konto.Exists(1), 1);
        ASSERT_EQ(buchung.Exists(1), 1);
        ASSERT_EQ(zeile.Exists(1), 1);
        // The collective accounts of the tax keys, one account with an automatic key.
        exec("INSERT INTO konto (Konto,Bezeichnung,Schluessel,Prozent,ASchluessel) VALUES "
             "('1776','Umsatzsteuer 19 %',4,19,''),('1771','Umsatzsteuer 7 %',2,7,''),"
             "('1775','Umsatzsteuer 16 %',3,16,''),('8400','Erlöse 19 %',0,0,'4'),"
             "('1200','Bank',0,0,''),('4400','Material <&>',0,0,'')");
    }
    void TearDown() override
    {
        // The pointer to m_db goes first, so that no record can reach the database through it
        // during the base class's teardown.
        SetFibuDatabasePointer(nullptr);
        CoreDbTest::TearDown();
    }

    // An entered line as a user would type it. The side belongs to the line, and the posting on
    // konto gets the opposite one: sollHaben 1 gives a posting with 0, a debit, on konto and one
    // with 1, a credit, on gegen. The quotes in the text make each insert depend on correct
    // escaping.
    static CBuchungszeile line(const char* konto, const char* gegen, int sollHaben, double betrag, int periode = 1)
    {
        CBuchungszeile z;
        z.Konto = konto;
        z.Gegenkonto = gegen;
        z.SollHaben = sollHaben;
        z.Betrag = betrag;
        z.Periode = periode;
        z.Text = "Rechnung 'A'";
        return z;
    }
    // "account counter side amount" of each posting of the line, in ID order.
    std::vector<std::string> postings(unsigned lineID)
    {
        std::string all = value("SELECT GROUP_CONCAT(CONCAT(Konto,' ',Gegenkonto,' ',SollHaben,' ',Betrag) "
                                "ORDER BY ID SEPARATOR '|') FROM buchung WHERE IDParent=" +
                                std::to_string(lineID));
        std::vector<std::string> rows;
        // An empty string skips the loop and gives an empty vector, not one empty entry.
        for (size_t start = 0; !all.empty();)
        {
            size_t bar = all.find('|', start);
            // On the last entry bar is npos; the count is then far too large and substr stops at
            // the end of the string. For "a|b" the passes take a (start 0, bar 1) and then b
            // (start 2).
            rows.push_back(all.substr(start, bar - start));
            if (bar == std::string::npos)
                break;
            start = bar + 1;
        }
        return rows;
    }
    // Postings and lines as one string, such as 3/1 after a single invoice with tax, so one
    // comparison covers both tables.
    std::string tables() { return value("SELECT CONCAT((SELECT COUNT(*) FROM buchung),'/',(SELECT COUNT(*) FROM buchungszeile))"); }
    // One CRC32 per row, summed, so the order in which rows are read does not matter, and COALESCE
    // turns the null sum of an empty table into 0. Just the listed columns count: a changed Text,
    // for example, goes unnoticed.
    std::string checksums()
    {
        return value("SELECT CONCAT((SELECT COALESCE(SUM(CRC32(CONCAT_WS(',',ID,IDParent,Konto,Betrag,SollHaben,"
                     "Gegenkonto,Periode))),0) FROM buchung),'/',(SELECT COALESCE(SUM(CRC32(CONCAT_WS(',',ID,Konto,"
                     "Betrag))),0) FROM buchungszeile),'/',(SELECT COALESCE(SUM(CRC32(CONCAT_WS(',',ID,Konto,"
                     "Bezeichnung))),0) FROM konto))");
    }
};
} // namespace

// The cases run one after the other on the same tables. Therefore the bank balance is compared as
// a difference, and the check of debits against credits covers the lines of the earlier cases as
// well.
TEST_F(BuchenDbTest, AddBuchungWritesTheLinesPostingsOrRefuses)
{
    struct Case
    {
        const char* name;
        // Four or five characters are a plain account. Six are a tax key, a 0 and the account:
        // 408400 is key 4 on 8400. Other lengths, a second character other than 0, a key without a
        // collective account and keys on both sides are refused.
        const char* konto;
        const char* gegen;
        int sollHaben;
        // The gross amount. With key 4 (19 percent) 119.00 splits into 119 / 1.19 = 100.00 net and
        // 19.00 tax; with key 3 (16 percent) into 102.59 and 16.41. Net and tax must add up to the
        // gross amount, so 0.01 becomes 0.01 and a tax posting of 0.00.
        double betrag;
        bool underExistingLine;
        // Net goes to the account that carries the key, gross to the other one, and tax to the
        // account whose Schluessel equals the key. For 204400 against 1200 with 107.00 that is
        // 100.00 on 4400, 107.00 on 1200 and 7.00 on 1771.
        std::vector<std::string> expected; // empty: refused, no row
        double bankSaldo = 0;              // how the balance of the bank 1200 moves
    } cases[] = {
        {"invoice to a debtor", "10001", "408400", 1, 119.00, false,
         {"10001 8400 0 119.00", "8400 10001 1 100.00", "1776 10001 1 19.00"}},
        {"credit note keeps its sign", "10001", "408400", 1, -119.00, false,
         {"10001 8400 0 -119.00", "8400 10001 1 -100.00", "1776 10001 1 -19.00"}},
        {"16 percent", "10001", "308400", 1, 119.00, false,
         {"10001 8400 0 119.00", "8400 10001 1 102.59", "1775 10001 1 16.41"}},
        {"debit balance carried forward", "1400", "9000", 1, 500.00, false, {"1400 9000 0 500.00", "9000 1400 1 500.00"}},
        {"credit balance carried forward", "1600", "9000", 0, 250.00, false,
         {"1600 9000 1 250.00", "9000 1600 0 250.00"}},
        {"bank line under its own line", "4400", "1200", 1, 50.00, true, {"4400 1200 0 50.00", "1200 4400 1 50.00"},
         -50.00},
        {"key on the account", "204400", "1200", 1, 107.00, false,
         {"4400 1200 0 100.00", "1200 4400 1 107.00", "1771 1200 0 7.00"},
         -107.00},
        {"one cent", "1000", "408400", 1, 0.01, false, {"1000 8400 0 0.01", "8400 1000 1 0.01", "1776 1000 1 0.00"}},
        {"plain accounts", "4400", "1200", 0, 10.00, false, {"4400 1200 1 10.00", "1200 4400 0 10.00"}, 10.00},
        {"three characters", "123", "1200", 1, 10.00, false, {}},
        {"seven characters", "1234567", "1200", 1, 10.00, false, {}},
        {"key without collective account", "901234", "1200", 1, 10.00, false, {}},
        {"second character not 0", "418400", "1200", 1, 10.00, false, {}},
        {"keys on both sides", "408400", "201200", 1, 10.00, false, {}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        CBuchungszeile z = line(c.konto, c.gegen, c.sollHaben, c.betrag);
        unsigned parent = 0;
        if (c.underExistingLine)
        {
            // Here the line is already stored, and AddBuchung must hang the postings under its ID
            // instead of writing a second line. With parent 0 it writes the line itself.
            ASSERT_NE(parent = z.QuickInsert(false), 0u);
        }
        std::string before = tables();
        CKonto bank;
        ASSERT_NE(bank.FindKonto("1200"), 0u);
        // The period 0 to 0 sets no limit, so this is the balance over all postings so far.
        const double bankBefore = bank.GetSaldo(0, 0, false).value;
        CBuchung b;
        unsigned id = b.AddBuchung(z, parent, false);
        // Stands before the branch for refused lines, so it also proves that a refusal leaves the
        // bank balance alone. The tolerance allows for the rounding of the double difference.
        EXPECT_NEAR(bank.GetSaldo(0, 0, false).value - bankBefore, c.bankSaldo, 0.001);
        if (c.expected.empty())
        {
            EXPECT_EQ(id, 0u);
            EXPECT_EQ(tables(), before);
            continue;
        }
        ASSERT_NE(id, 0u);
        if (parent)
        {
            EXPECT_EQ(id, parent);
        }
        EXPECT_EQ(value("SELECT COUNT(*) FROM buchungszeile WHERE ID=" + std::to_string(id)), "1");
        EXPECT_EQ(postings(id), c.expected);
        // The postings of a line have consecutive IDs: for IDs 7, 8 and 9 the span 9 - 7 + 1
        // equals the count 3.
        EXPECT_EQ(value("SELECT MAX(ID)-MIN(ID)+1=COUNT(*) FROM buchung WHERE IDParent=" + std::to_string(id)), "1");
        // Debits minus credits over the whole table must be zero after each accepted line.
        EXPECT_EQ(value("SELECT ROUND(SUM(IF(SollHaben=0,Betrag,-Betrag)),2)=0 FROM buchung"), "1");
    }
}

TEST_F(BuchenDbTest, BalancesOverPeriodsEqualHandSums)
{
    CBuchung b;
    // The line on 408400 reaches the bank with its gross amount of 119; the tax split concerns
    // just the other side.
    struct Line
    {
        const char* konto;
        const char* gegen;
        int sollHaben;
        double betrag;
        int periode;
    } lines[] = {{"1200", "9000", 0, 1000, 1}, {"4400", "1200", 1, 50, 2}, {"1200", "408400", 0, 119, 3},
                 {"4400", "1200", 1, 20, 3},  {"1200", "4400", 1, 70, 2}};
    for (const Line& l : lines)
    {
        CBuchungszeile z = line(l.konto, l.gegen, l.sollHaben, l.betrag, l.periode);
        ASSERT_NE(b.AddBuchung(z, 0, true), 0u);
    }
    CKonto bank;
    ASSERT_NE(bank.FindKonto("1200"), 0u);
    // The bank is debited 70 (period 2) and credited 1000 (1, opening), 50 (2), 119 and 20 (3).
    struct Case
    {
        // Both ends are inclusive. Periods 2 to 3 credit 50 + 119 + 20 = 189, period 3 alone 139.
        int von, bis;
        // Leaves out the opening balance, here the 1000 booked against 9000: 1189 - 1000 = 189.
        bool ohneEB;
        double soll, haben;
    } cases[] = {{0, 0, false, 70, 1189}, {2, 3, false, 70, 189}, {1, 1, false, 0, 1000}, {0, 0, true, 70, 189},
                 {3, 3, false, 0, 139}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.von << ".." << c.bis << (c.ohneEB ? " ohne EB" : ""));
        EXPECT_DOUBLE_EQ(bank.GetSoll(c.von, c.bis, c.ohneEB).value, c.soll);
        EXPECT_DOUBLE_EQ(bank.GetHaben(c.von, c.bis, c.ohneEB).value, c.haben);
        const long vorher = statementMark();
        // The balance is debit minus credit, so over all periods 70 - 1189 = -1119.
        EXPECT_DOUBLE_EQ(bank.GetSaldo(c.von, c.bis, c.ohneEB).value, c.soll - c.haben);
        // A report sums many accounts: each balance reads the postings once.
        EXPECT_EQ(statementsSince(vorher), 1);
    }
}

TEST_F(BuchenDbTest, UndoRevertsBookingsAndDeleteCompleteTakesExactlyTheLinesPostings)
{
    CBuchung b;
    CBuchungszeile z;
    std::string before = checksums();
    // One line with 19 percent, one without tax and one with 7 percent, so the undo has to deal
    // with three postings as well as two.
    for (const char* gegen : {"408400", "1200", "204400"})
    {
        // z is overwritten on each pass, yet the checksum below includes buchungszeile. The undo
        // must therefore also take back the lines of the earlier passes.
        z = line("10001", gegen, 1, 119);
        ASSERT_NE(b.AddBuchung(z, 0, false), 0u) << gegen;
    }
    CTabelle::UndoChanges({&b, &z});
    EXPECT_EQ(checksums(), before);

    CBuchungszeile first = line("10001", "408400", 1, 119);
    unsigned keep = b.AddBuchung(first, 0, false);
    CBuchungszeile second = line("4400", "1200", 1, 50);
    unsigned gone = b.AddBuchung(second, 0, false);
    // With the undo lists emptied, the UndoChanges that follows has nothing to revert: three
    // postings of the first line and two of the second remain, five in total.
    b.ClearUndoList();
    first.ClearUndoList();
    second.ClearUndoList();
    CTabelle::UndoChanges({&b, &first, &second});
    EXPECT_EQ(value("SELECT COUNT(*) FROM buchung"), "5");

    CBuchungszeile del;
    ASSERT_EQ(del.Seek(int(gone)), 1);
    // Taken before the delete, while both lines exist, as the state that the undo must restore.
    std::string withBoth = checksums();
    ASSERT_EQ(del.DeleteComplete(), 1);
    EXPECT_EQ(value("SELECT COUNT(*) FROM buchung WHERE IDParent=" + std::to_string(gone)), "0");
    EXPECT_EQ(value("SELECT COUNT(*) FROM buchungszeile WHERE ID=" + std::to_string(gone)), "0");
    EXPECT_EQ(postings(keep).size(), 3u);
    // The deleted postings are kept for undo in m_Buchungen and the line in del itself, so both
    // have to be passed to bring back the whole booking.
    CTabelle::UndoChanges({&del.m_Buchungen, &del});
    EXPECT_EQ(checksums(), withBoth);
}

TEST_F(BuchenDbTest, DeleteCompleteRolledBackLateKeepsNoUndoEntry)
{
    CBuchung b;
    CBuchungszeile z = line("4400", "1200", 1, 50);
    unsigned id = b.AddBuchung(z, 0, true);
    ASSERT_NE(id, 0u);
    // The postings' delete goes through, the line's fails: the whole delete rolls back.
    exec("CREATE TRIGGER keep_line BEFORE DELETE ON buchungszeile FOR EACH ROW "
         "SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT='gesperrt'");
    CBuchungszeile del;
    ASSERT_EQ(del.Seek(int(id)), 1);
    std::string before = checksums();
    EXPECT_EQ(del.DeleteComplete(), 0);
    EXPECT_EQ(checksums(), before);
    // The postings were deleted before the line failed. Once the database has rolled back, an undo
    // entry for them would describe a change that never took effect.
    EXPECT_FALSE(del.HasUndoData());
    EXPECT_FALSE(del.m_Buchungen.HasUndoData());

    // Reverting the dialog afterwards must not write the old postings over newer values.
    exec("UPDATE buchung SET Betrag=60 WHERE IDParent=" + std::to_string(id));
    CTabelle::UndoChanges({&del.m_Buchungen, &del});
    EXPECT_EQ(value("SELECT GROUP_CONCAT(Betrag) FROM buchung WHERE IDParent=" + std::to_string(id)),
              "60.00,60.00");
}

TEST_F(BuchenDbTest, ADroppedConnectionInsideAddBuchungLeavesNoHalfLine)
{
    // Each posting row waits on the server, so the connection can die after the line was
    // written and before its postings are.
    exec("CREATE TRIGGER slow_posting BEFORE INSERT ON buchung FOR EACH ROW "
         "SET NEW.Text=IF(SLEEP(5)=0,NEW.Text,NEW.Text)");
    std::string before = checksums();
    // Asked for beforehand, because the killer needs the ID of the connection that will be busy
    // inside AddBuchung.
    const unsigned long thread = mysql_thread_id(m_db.GetMySQL());
    // The condition picks an INSERT that does not name buchungszeile, that is, a posting. By then
    // the line has been written, which is the moment the test wants.
    kvtest::ConnectionKiller killer(thread, "INFO LIKE 'INSERT%' AND INFO NOT LIKE '%buchungszeile%'");
    boxes.clear();
    CBuchung b;
    CBuchungszeile z = line("10001", "408400", 1, 119);
    unsigned id = b.AddBuchung(z, 0, false);
    // Waits for the killer to finish, so it cannot hit one of the statements below.
    killer.join();
    EXPECT_EQ(id, 0u);
    // The line had an ID for a moment; after the rollback it must be 0 again, or the object would
    // claim a row that does not exist.
    EXPECT_EQ(z.ID, 0u);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0], "Die Verbindung zum Datenbankserver ist unterbrochen.");
    EXPECT_FALSE(b.HasUndoData());
    EXPECT_FALSE(z.HasUndoData());
    exec("DROP TRIGGER slow_posting");
    EXPECT_EQ(checksums(), before) << "neither the line nor a posting remains";
}

TEST_F(BuchenDbTest, ClosedDataSetRefusesEveryWrite)
{
    CBuchung b;
    CBuchungszeile z = line("4400", "1200", 1, 50);
    // Booked while the data set is still open, so that the refused updates and deletes below have
    // an existing line to work on.
    unsigned id = b.AddBuchung(z, 0, true);
    ASSERT_NE(id, 0u);
    CDatenstamm registry;
    ASSERT_EQ(registry.Exists(1), 1);
    // The data set counts as closed through the row in freedatabaselist that bears its database
    // name and has Closed set.
    exec("INSERT INTO freedatabaselist (DatabaseName,CompanyName,City,Closed) VALUES ('" + databaseName() +
         "','Firma','Bonn',1)");
    EXPECT_EQ(b.IsClosed(), 1);
    EXPECT_EQ(b.GetCompany(), "Firma");
    EXPECT_EQ(b.GetCity(), "Bonn");
    std::string before = checksums();
    // Drops earlier messages, because the number of boxes is compared at the end.
    boxes.clear();

    CBuchungszeile next = line("4400", "1200", 1, 50);
    EXPECT_EQ(b.AddBuchung(next, 0, false), 0u);
    EXPECT_EQ(b.AddBuchung(next, id, true), 0u);
    CBuchungszeile loaded;
    ASSERT_EQ(loaded.Seek(int(id)), 1);
    EXPECT_EQ(loaded.DeleteComplete(), 0);
    EXPECT_EQ(loaded.CorrectPeriode(), 0);
    loaded.Betrag = 1;
    EXPECT_EQ(loaded.Update(), 0);
    EXPECT_EQ(loaded.QuickUpdate(), 0);
    CKonto konto;
    konto.Konto = "4711";
    EXPECT_EQ(konto.Insert(), 0);
    EXPECT_EQ(konto.QuickInsert(false), 0u);
    EXPECT_EQ(konto.Delete("1=1"), 0);
    EXPECT_EQ(konto.KontenrahmenUebernehmen("anderer"), 0);
    // On success this returns the number of balances carried over, so failure needs -1; the
    // transfer of the chart in the call before returns 1 or 0.
    EXPECT_EQ(konto.EBWerteUebernehmen("anderer", CDatum(20260101L), "9000", "9009", "9008", "1400", "1600", "EB"),
              -1);
    CKontenrahmen chart;
    EXPECT_EQ(chart.addKonto(konto), 0);
    CKonto bank;
    bank.Konto = "1201";
    EXPECT_EQ(chart.changeKonto("1200", bank), 0);
    EXPECT_EQ(checksums(), before);
    // One message for each of the thirteen refused calls since boxes was cleared. A call that
    // refuses silently, or a nested check that reports twice, changes the count.
    EXPECT_EQ(boxes.size(), 13u);
    for (const std::string& box : boxes)
        EXPECT_EQ(box, "Dieser Datenstamm ist geschlossen!");
}

TEST_F(BuchenDbTest, WithoutDataSetNothingIsReadOrWritten)
{
    SetFibuDatabasePointer(nullptr);
    // The helpers of the fixture still read the database directly, so the state can be compared
    // although the records have lost their data set.
    std::string before = checksums();
    CBuchung b;
    CBuchungszeile z = line("4400", "1200", 1, 50);
    EXPECT_EQ(b.AddBuchung(z, 0, false), 0u);
    CKonto konto;
    EXPECT_EQ(konto.FindKonto("1200"), 0u);
    EXPECT_EQ(konto.GetBezeichnung("1200"), "");
    EXPECT_EQ(konto.GetSaldo(0, 0, false).value, 0);
    EXPECT_EQ(b.IsClosed(), 0);
    CBuchungszeile loaded;
    EXPECT_EQ(loaded.Seek(1), 0);
    // Seek found nothing, so the ID is set by hand. The calls below are then refused for want of a
    // data set and not because of an ID of 0.
    loaded.SetID(1);
    EXPECT_EQ(loaded.DeleteComplete(), 0);
    EXPECT_EQ(loaded.CorrectPeriode(), 0);
    b.SetID(1);
    EXPECT_EQ(b.GetGegenbuchung(), 0u);
    EXPECT_EQ(konto.KontenrahmenUebernehmen("anderer"), 0);
    EXPECT_EQ(konto.EBWerteUebernehmen("anderer", CDatum(20260101L), "9000", "9009", "9008", "1400", "1600", "EB"),
              -1);
    EXPECT_EQ(checksums(), before);
}

TEST_F(BuchenDbTest, AccountLookupsAndTheAutomaticKey)
{
    CKonto konto;
    // A number not found leaves nothing of the account found before.
    ASSERT_NE(konto.FindKonto("1200"), 0u);
    for (const char* missing : {"9999", ""})
    {
        EXPECT_EQ(konto.FindKonto(missing), 0u) << missing;
        EXPECT_EQ(konto.ID, 0u) << missing;
        EXPECT_EQ(konto.Konto, "") << missing;
        EXPECT_EQ(konto.Bezeichnung, "") << missing;
    }
    // The key is cut off for the search, so 408400 finds the account 8400.
    ASSERT_NE(konto.FindKonto("408400"), 0u);
    EXPECT_EQ(konto.Bezeichnung, "Erlöse 19 %");
    // The automatic key is put in front with a 0: ASchluessel 4 and 8400 give 408400. The bank
    // account has none and comes back as plain 1200.
    EXPECT_EQ(konto.GetKontoMitSteuerschluessel(), "408400");
    ASSERT_NE(konto.GetByKonto("1200"), 0u);
    EXPECT_EQ(konto.GetKontoMitSteuerschluessel(), "1200");
    EXPECT_EQ(konto.GetBezeichnung("4400"), "Material <&>");

    CBuchungszeile z = line("408400", "1200", 1, 50);
    EXPECT_EQ(z.GetKontoOhneSchluessel(), "8400");
    // Side 1 makes the amount negative, side 0 leaves it positive.
    EXPECT_DOUBLE_EQ(z.GetBetragMitVorzeichen().value, -50);
    z.SollHaben = 0;
    EXPECT_DOUBLE_EQ(z.GetBetragMitVorzeichen().value, 50);
}

TEST_F(BuchenDbTest, ChartAndOpeningBalancesComeOverFromAnotherDataSet)
{
    // The source is a second database on the same server. Its tables copy the structure of the
    // current ones without their rows.
    const std::string source = databaseName() + "_alt";
    exec("CREATE DATABASE `" + source + "`");
    exec("CREATE TABLE `" + source + "`.konto LIKE konto");
    exec("CREATE TABLE `" + source + "`.buchung LIKE buchung");
    exec("INSERT INTO `" + source + "`.konto (Konto,Bezeichnung,Art) VALUES ('0800','Kapital',0),('1200','Bank',1),"
         "('1000','Kasse',1),('70001','Lieferant',11),('10001','Kunde',10)");
    // Balances by account: 1200 has 500 debit, 0800 250 credit, 70001 300 credit and 10001 119
    // debit. 1000 comes to 50 - 50 = 0 and needs no opening balance, so four of the five accounts
    // are carried over.
    exec("INSERT INTO `" + source + "`.buchung (Konto,Gegenkonto,SollHaben,Betrag) VALUES ('1200','x',0,500),"
         "('0800','x',1,250),('70001','x',1,300),('10001','x',0,119),('1000','x',0,50),('1000','x',1,50)");
    std::string chartBefore = value("SELECT COUNT(*) FROM konto");

    CKonto konto;
    EXPECT_EQ(konto.KontenrahmenUebernehmen(CString(source.c_str())), 1);
    EXPECT_EQ(std::stoi(value("SELECT COUNT(*) FROM konto")), std::stoi(chartBefore) + 5);
    EXPECT_EQ(value("SELECT Bezeichnung FROM konto WHERE Konto='70001'"), "Lieferant");

    CDatum start(20240101L);
    // The kind of account selects the counter account: 9009 for the supplier (Art 11), 9008 for
    // the customer (Art 10), 9000 for the rest. The balances follow the order of the source's
    // chart, which is why 70001 comes before 10001.
    EXPECT_EQ(konto.EBWerteUebernehmen(CString(source.c_str()), start, "9000", "9009", "9008", "1400", "1600",
                                       "Eröffnungsbilanzwert"),
              4);
    EXPECT_EQ(value("SELECT GROUP_CONCAT(CONCAT(Konto,' ',Gegenkonto,' ',SollHaben,' ',Betrag) ORDER BY ID "
                    "SEPARATOR '|') FROM buchung"),
              "0800 9000 1 250.00|9000 0800 0 250.00|1200 9000 0 500.00|9000 1200 1 500.00|"
              "70001 9009 1 300.00|9009 70001 0 300.00|10001 9008 0 119.00|9008 10001 1 119.00");
    EXPECT_EQ(value("SELECT COUNT(*) FROM buchung WHERE Periode=1 AND Datum='2024-01-01' AND "
                    "Text='Eröffnungsbilanzwert'"),
              "8");

    boxes.clear();
    EXPECT_EQ(konto.KontenrahmenUebernehmen("alt`; DROP"), 0);
    EXPECT_EQ(boxes.size(), 1u) << "a name that may not reach SQL is refused by name";
    exec("DROP DATABASE `" + source + "`");
}

// The balances of hundreds of accounts go in a few statements; a refused one leaves none.
TEST_F(BuchenDbTest, ManyOpeningBalancesGoInAFewStatements)
{
    const std::string source = databaseName() + "_viele";
    exec("CREATE DATABASE `" + source + "`");
    exec("CREATE TABLE `" + source + "`.konto LIKE konto");
    exec("CREATE TABLE `" + source + "`.buchung LIKE buchung");
    std::string konten, buchungen;
    for (int i = 1; i <= 500; ++i)
    {
        // Gives the accounts 20001 to 20500. Account i has the amount i, as a credit if i is odd
        // and as a debit if it is even.
        konten += Format("%s('2%04d','Kunde',10)", i > 1 ? "," : "", i);
        buchungen += Format("%s('2%04d','x',%d,%d)", i > 1 ? "," : "", i, i % 2, i);
    }
    exec("INSERT INTO `" + source + "`.konto (Konto,Bezeichnung,Art) VALUES " + konten);
    exec("INSERT INTO `" + source + "`.buchung (Konto,Gegenkonto,SollHaben,Betrag) VALUES " + buchungen);
    const std::string before = checksums();

    // Refuses an account in the middle of the range, so a transfer without a common transaction
    // could leave the balances before 20250 behind.
    exec("CREATE TRIGGER zeile_abgelehnt BEFORE INSERT ON buchung FOR EACH ROW "
         "IF NEW.Konto='20250' THEN SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT='abgelehnt'; END IF");
    CKonto konto;
    boxes.clear();
    EXPECT_EQ(konto.EBWerteUebernehmen(CString(source.c_str()), CDatum(20240101L), "9000", "9009", "9008", "1400",
                                       "1600", "EB"),
              -1);
    EXPECT_EQ(boxes.size(), 1u);
    EXPECT_EQ(checksums(), before) << "nothing of the refused transfer stays";
    exec("DROP TRIGGER zeile_abgelehnt");

    const long vorher = statementMark();
    EXPECT_EQ(konto.EBWerteUebernehmen(CString(source.c_str()), CDatum(20240101L), "9000", "9009", "9008", "1400",
                                       "1600", "EB"),
              500);
    // Each balance takes one line and two postings. Sent row by row, that would be 1500 inserts,
    // so the limit fails if the rows are no longer bundled.
    EXPECT_LT(statementsSince(vorher), 30) << "statements for 500 opening balances";
    EXPECT_EQ(value("SELECT GROUP_CONCAT(CONCAT_WS(' ', Konto, Gegenkonto, SollHaben, Betrag) ORDER BY ID "
                    "SEPARATOR '|') FROM buchung WHERE Konto IN ('20001','20002') OR Gegenkonto IN ('20001','20002')"),
              "20001 9008 1 1.00|9008 20001 0 1.00|20002 9008 0 2.00|9008 20002 1 2.00");
    // The join counts a posting just if its IDParent leads to a line with the right text: 500
    // balances with two postings each.
    EXPECT_EQ(value("SELECT COUNT(*) FROM buchung B JOIN buchungszeile Z ON Z.ID=B.IDParent AND Z.Text='EB'"), "1000");
    exec("DROP DATABASE `" + source + "`");
}
