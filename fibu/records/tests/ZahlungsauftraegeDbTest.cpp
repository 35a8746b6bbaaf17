// Payment orders: the list's statement, saving one and stamping several at once.
#include "core/tests/ZweiterArbeitsplatz.h"
#include "family/kvimmoass/records/Adresse.h"
#include "family/kvimmoass/records/Bankverbindung.h"
#include "fibu/records/Zahlungsauftraege.h"
#include "fibu/records/tests/FibuRecordsDb.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace
{
// Saves, lists and stamps payment orders on a test database and judges the result mainly by SQL,
// so a record object that merely looks right does not pass. auftrag() fills the table through
// ZahlungsauftragSpeichern, and auftraege() turns the table into one string that is compared
// before and after a refused run. Messages to the user are looked for in boxes, which some tests
// clear first so that earlier messages do not count.
class ZahlungsauftraegeDbTest : public FibuRecordsDbTest
{
  protected:
    void SetUp() override
    {
        FibuRecordsDbTest::SetUp();
        // A skip or fatal failure inside the base SetUp returns from that function alone, so it is
        // asked for here before the tables are touched.
        if (IsSkipped() || HasFatalFailure())
            return;
        ASSERT_EQ(CZahlungsauftrag().Exists(1), 1);
        ASSERT_EQ(CBankverbindung().Exists(1), 1);
        ASSERT_EQ(CAdresse().Exists(1), 1);
    }
    // Gives the ID of the saved order. A refused save is noted with EXPECT, since the ASSERT
    // macros need a function returning void, and the test runs on.
    unsigned auftrag(int fremde, double betrag, const char* datum, const char* verwendung)
    {
        CZahlungsauftrag a;
        a.IDBankverbindungFremde = fremde;
        a.Betrag = betrag;
        a.Datum = CDatum(datum);
        a.Verwendung1 = verwendung;
        EXPECT_EQ(ZahlungsauftragSpeichern(a), AuftragGespeichert::ja);
        return a.ID;
    }
    std::string auftraege()
    {
        // ORDER BY ID keeps the string stable, so two equal results mean that purpose, amount,
        // date and own bank of the orders are unchanged. Verwendung2 is not part of it.
        return value(
            "SELECT GROUP_CONCAT(CONCAT_WS(' ',Verwendung1,Betrag,Datum,IDBankverbindungEigene) ORDER BY ID) "
            "FROM zahlungsauftrag");
    }
};
} // namespace

TEST_F(ZahlungsauftraegeDbTest, TheListShowsEveryOrderNewestFirstWithItsDebtor)
{
    exec("INSERT INTO adressen (ID,Suchbegriff) VALUES (3,'Meier')");
    // The debtor is found in two steps: an order names bank connection 5, whose IDAdr 3 leads to
    // Meier. Connection 6 belongs to no address and is used by neither order.
    exec("INSERT INTO bankverbindung (ID,IDAdr,Kontonummer,Bankleitzahl,Bank) VALUES "
         "(5,3,'123','700','Sparkasse'),"
         "(6,0,'9','800','Eigene')");
    // The older order is saved first, so the expected newest-first result cannot come from the
    // order of insertion.
    auftrag(5, 10, "01.03.2026", "Miete");
    // Foreign bank 0 matches no connection. The order must still be listed, with its debtor fields
    // empty.
    auftrag(0, 20, "05.03.2026", "ohne");
    CZahlungsauftrag via;
    MYSQL_RES* res = via.Query(LastschriftenAbfrage().c_str());
    ASSERT_NE(res, nullptr);
    std::string text;
    while (MYSQL_ROW row = via.FetchRow(res))
        text += via.GetField(row, "Verwendung") + " " + via.GetField(row, "Suchbegriff") + " " +
                via.GetField(row, "FremdBank") + "|";
    via.FreeResult(res);
    // For "ohne" the search term and the bank are empty and just the two separating blanks remain
    // before the bar.
    EXPECT_EQ(text, "ohne  |Miete Meier 123/700/Sparkasse|");
}

TEST_F(ZahlungsauftraegeDbTest, SavingInsertsThenUpdatesAndARefusalIsLeftToTheCaller)
{
    CZahlungsauftrag a;
    a.Verwendung1 = "Beitrag";
    a.Betrag = 12.5;
    ASSERT_EQ(ZahlungsauftragSpeichern(a), AuftragGespeichert::ja);
    ASSERT_NE(a.ID, 0u);
    // The first save put the new ID into the record, so this second one has to update that row. A
    // further insert would show as a count of 2.
    a.Betrag = 13;
    ASSERT_EQ(ZahlungsauftragSpeichern(a), AuftragGespeichert::ja);
    EXPECT_EQ(value("SELECT CONCAT(COUNT(*),' ',MAX(Betrag)) FROM zahlungsauftrag"), "1 13.00");

    exec("CREATE TRIGGER t BEFORE INSERT ON zahlungsauftrag FOR EACH ROW SIGNAL SQLSTATE '45000'");
    CZahlungsauftrag neu;
    neu.Verwendung1 = "neu";
    // Cleared so that a message found below can come from the refused save alone.
    boxes.clear();
    EXPECT_EQ(ZahlungsauftragSpeichern(neu), AuftragGespeichert::abgelehnt);
    EXPECT_TRUE(boxes.empty()) << "the caller tells it";
    exec("DROP TRIGGER t");
}

TEST_F(ZahlungsauftraegeDbTest, StampingGivesAllOrdersTheDayAndBankOrNone)
{
    const unsigned a = auftrag(5, 10, "01.03.2026", "A");
    const unsigned b = auftrag(5, 20, "02.03.2026", "B");
    std::vector<CZahlungsauftrag> gewaehlt(2);
    ASSERT_TRUE(gewaehlt[0].Seek(int(a)) && gewaehlt[1].Seek(int(b)));
    const std::string vorher = auftraege();

    CZahlungsauftrag stempel;
    // B, the second in the list, is refused while A is accepted, so a run that has already written
    // A must take it back.
    exec("CREATE TRIGGER t BEFORE UPDATE ON zahlungsauftrag FOR EACH ROW "
         "IF NEW.Verwendung1='B' THEN SIGNAL SQLSTATE '45000'; END IF");
    EXPECT_FALSE(AuftraegeStempeln(stempel, gewaehlt, 6));
    exec("DROP TRIGGER t");
    EXPECT_EQ(auftraege(), vorher);
    EXPECT_EQ(stempel.GetUndoCount(), 0u) << "the undo of a failed run is dropped";

    // The same records are used again after the failed run, so that run must leave them fit for
    // another attempt.
    ASSERT_TRUE(AuftraegeStempeln(stempel, gewaehlt, 6));
    CDatum heute;
    heute.Today();
    // The WHERE clause does the date check: an order not stamped with today would be absent from
    // the string. The amounts 10.00 and 20.00 show that stamping leaves them alone.
    EXPECT_EQ(
        value("SELECT GROUP_CONCAT(CONCAT_WS(' ',Verwendung1,Betrag,IDBankverbindungEigene) ORDER BY ID) "
              "FROM zahlungsauftrag WHERE Datum=" +
              std::to_string(heute.Long())),
        "A 10.00 6,B 20.00 6");
    // One undo step for each of the two stamped orders.
    EXPECT_EQ(stempel.GetUndoCount(), 2u);
}

// Another desk works on the order while this desk has it open: its work on other columns stays,
// this desk's store then holds it too; the same column changed or the order deleted meanwhile
// is told, nothing of this desk is written and the record holds the order as it now is.
TEST_F(ZahlungsauftraegeDbTest, SavingWritesOnlyThisDesksChangesOverWhatItRead)
{
    struct Case
    {
        const char* name;
        // Runs on the other desk's own copy of the order and gives false if its write did not
        // succeed, which ends the test.
        std::function<bool(CZahlungsauftrag&)> andererPlatz;
        AuftragGespeichert ergebnis;
        const char* zeile; // Verwendung1 and Betrag afterwards, in the table and the record
        const char* meldung;
    } cases[] = {
        {"other column",
         [](CZahlungsauftrag& a) {
             a.Verwendung1 = "Miete März";
             return a.UpdateChanged() == 1;
         },
         AuftragGespeichert::ja, "Miete März 25.00", ""},
        {"same column",
         [](CZahlungsauftrag& a) {
             a.Betrag = 30;
             return a.UpdateChanged() == 1;
         },
         AuftragGespeichert::andererPlatz, "Miete 30.00",
         "Ein anderer Arbeitsplatz hat diesen Datensatz inzwischen geändert"},
        {"deleted", [](CZahlungsauftrag& a) { return a.Delete() != 0; }, AuftragGespeichert::andererPlatz,
         nullptr, "Ein anderer Arbeitsplatz hat diesen Datensatz inzwischen gelöscht"},
    };
    kvtest::ZweiterArbeitsplatz zweiter(databaseName());
    ASSERT_TRUE(zweiter.Offen()) << zweiter.Fehler();
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // The queries below have no WHERE clause and count on this case's order being the sole
        // row.
        exec("DELETE FROM zahlungsauftrag");
        CZahlungsauftrag hier;
        ASSERT_EQ(hier.Seek(int(auftrag(5, 10, "01.03.2026", "Miete"))), 1);
        CZahlungsauftrag dort;
        // Both desks read the order before either writes. The other desk then writes first, so
        // this desk's save meets a row that differs from what it read.
        ASSERT_TRUE(zweiter.Lesen(dort, hier.ID));
        ASSERT_TRUE(c.andererPlatz(dort));
        boxes.clear();

        // The amount goes from 10 to 25. If the other desk changed the purpose, both changes end
        // up in the row; if it set the amount to 30, the 30 stays and the 25 is dropped.
        hier.Betrag = 25;
        EXPECT_EQ(ZahlungsauftragSpeichern(hier), c.ergebnis);
        if (c.zeile)
        {
            EXPECT_EQ(value("SELECT CONCAT(Verwendung1,' ',Betrag) FROM zahlungsauftrag"), c.zeile);
            // The record must match the row too, including a purpose this desk did not enter or an
            // amount it did not choose.
            EXPECT_EQ(hier.Verwendung1.str() + " " + Format("%.2f", hier.Betrag.value), std::string(c.zeile));
        }
        else
            EXPECT_EQ(value("SELECT COUNT(*) FROM zahlungsauftrag"), "0");
        kvtest::expectToldOnly(boxes, c.meldung);
    }
}

// Stamping writes the day and the bank only: what another desk changed in the chosen orders
// since they were read stays.
TEST_F(ZahlungsauftraegeDbTest, StampingKeepsAnotherDesksWorkOnTheOrders)
{
    const unsigned a = auftrag(5, 10, "01.03.2026", "A");
    const unsigned b = auftrag(5, 20, "02.03.2026", "B");
    std::vector<CZahlungsauftrag> gewaehlt(2);
    // Read before the other desk writes, so the copy of B in the list still holds amount 20 and no
    // second purpose. Writing whole records would bring those old values back.
    ASSERT_TRUE(gewaehlt[0].Seek(int(a)) && gewaehlt[1].Seek(int(b)));
    kvtest::ZweiterArbeitsplatz zweiter(databaseName());
    ASSERT_TRUE(zweiter.Offen()) << zweiter.Fehler();
    CZahlungsauftrag dort;
    ASSERT_TRUE(zweiter.Lesen(dort, b));
    dort.Betrag = 21;
    dort.Verwendung2 = "Nachtrag";
    ASSERT_EQ(dort.UpdateChanged(), 1);

    CZahlungsauftrag stempel;
    ASSERT_TRUE(AuftraegeStempeln(stempel, gewaehlt, 6));
    // CONCAT_WS leaves out NULL values, so IFNULL keeps the place of an empty Verwendung2, which
    // gives the two blanks after A.
    EXPECT_EQ(value("SELECT GROUP_CONCAT(CONCAT_WS(' ',Verwendung1,IFNULL(Verwendung2,''),Betrag,"
                    "IDBankverbindungEigene) ORDER BY ID) FROM zahlungsauftrag"),
              "A  10.00 6,B Nachtrag 21.00 6");
    EXPECT_TRUE(boxes.empty()) << ::testing::PrintToString(boxes);

    // Another desk's new bank on one of them is told and none of the orders is stamped.
    ASSERT_TRUE(gewaehlt[0].Seek(int(a)) && gewaehlt[1].Seek(int(b)));
    // Both sides have read the stamped state by now, so bank 8 is the one difference the next
    // stamping can run into.
    ASSERT_TRUE(zweiter.Lesen(dort, b));
    dort.IDBankverbindungEigene = 8;
    ASSERT_EQ(dort.UpdateChanged(), 1);
    const std::string vorher = auftraege();
    // The successful run above left its undo steps, so the count is compared with itself here and
    // not with zero.
    const size_t undo = stempel.GetUndoCount();
    EXPECT_FALSE(AuftraegeStempeln(stempel, gewaehlt, 7));
    // The other desk's bank 8 is already part of vorher and has to survive, and A must not carry
    // bank 7 either.
    EXPECT_EQ(auftraege(), vorher);
    EXPECT_EQ(stempel.GetUndoCount(), undo);
    kvtest::expectToldOnly(boxes, "Ein anderer Arbeitsplatz hat diesen Datensatz inzwischen geändert");
}
