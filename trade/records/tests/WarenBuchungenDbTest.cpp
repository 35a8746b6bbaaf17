// Deliveries onto an order position and purchase order lines: every link of a piece or none.
#include "core/tests/StatementRows.h"
#include "core/tests/ZweiterArbeitsplatz.h"
#include "family/kvhandel/records/tests/HandelDb.h"
#include "trade/records/WarenBuchungen.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>

namespace
{
class WarenBuchungenDbTest : public HandelDbTest
{
  protected:
    // Makes the server refuse every link of that kind, after the writes before it went through.
    void linkAblehnen(int alrType)
    {
        exec("CREATE TRIGGER refuse_link BEFORE INSERT ON warengeschichte FOR EACH ROW IF NEW.ALRType=" +
             std::to_string(alrType) + " THEN SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT='refused'; END IF");
    }
    // The number of items of the reference that are linked to the purchase order.
    std::string bestellt(const std::string& referenz, unsigned idBestellung)
    {
        return value("SELECT COUNT(*) FROM waren W JOIN warengeschichte G ON G.IDWare=W.ID AND G.ALRType=" +
                     std::to_string(ALR_BESTELLUNG) + " AND G.IDParent=" + std::to_string(idBestellung) +
                     " WHERE W.Referenz1='" + referenz + "'");
    }
};
} // namespace

TEST_F(WarenBuchungenDbTest, PiecesAreDeliveredWhileThePositionIsOpen)
{
    CAuftrag auftrag;
    const unsigned idAuftrag = auftrag.Add(4, 1, 100);
    const unsigned idPosition = position(idAuftrag, "L1", 2);
    CLieferschein note;
    const unsigned idNote = note.Add(4, 1, 0);
    const std::string geliefert = Format("16:%u,0:%u,1:%u", idPosition, idAuftrag, idNote);
    // Two pieces fill the position of two; the third finds it closed and is left alone.
    for (const bool offen : {true, true, false})
    {
        CWare w;
        ASSERT_EQ(w.Seek(int(item("L1"))), 1);
        EXPECT_EQ(warenbuchung::AufPositionLiefern(w, idPosition, idAuftrag, idNote), offen);
        EXPECT_EQ(links(w.ID), offen ? geliefert : "");
    }
    EXPECT_EQ(CWare().GetOffeneAuftraege(idPosition), 0.0);
}

TEST_F(WarenBuchungenDbTest, ARefusedLinkLeavesThePieceUndelivered)
{
    CAuftrag auftrag;
    const unsigned idAuftrag = auftrag.Add(4, 1, 100);
    const unsigned idPosition = position(idAuftrag, "L1", 1);
    CLieferschein note;
    const unsigned idNote = note.Add(4, 1, 0);
    CWare w;
    ASSERT_EQ(w.Seek(int(item("L1"))), 1);
    linkAblehnen(ALR_LIEFERSCHEIN);
    boxes.clear();
    EXPECT_FALSE(warenbuchung::AufPositionLiefern(w, idPosition, idAuftrag, idNote));
    EXPECT_EQ(links(w.ID), "");
    EXPECT_EQ(boxes.size(), 1u);
    EXPECT_EQ(w.GetOffeneAuftraege(idPosition), 1.0);
}

TEST_F(WarenBuchungenDbTest, AnOrderLineBecomesAPiecePerWholeUnit)
{
    struct Case
    {
        const char* referenz;
        double menge;
        const char* stueck;
    };
    const Case cases[] = {{"B1", 1, "1"}, {"B2", 0.5, "1"}, {"B3", 3.7, "3"}, {"B4", 2, "2"}};
    for (const Case& c : cases)
    {
        CWare w;
        w.Referenz1 = c.referenz;
        w.Bezeichnung = "Ware";
        EXPECT_TRUE(warenbuchung::Bestellen(w, c.menge, 7)) << c.referenz;
        EXPECT_NE(w.ID, 0u) << c.referenz;
        EXPECT_FALSE(w.HasUndoData()) << c.referenz;
        EXPECT_EQ(bestellt(c.referenz, 7), c.stueck) << c.referenz;
    }
}

TEST_F(WarenBuchungenDbTest, ARefusedOrderLinkWritesNoPiece)
{
    linkAblehnen(ALR_BESTELLUNG);
    CWare w;
    w.Referenz1 = "B1";
    EXPECT_FALSE(warenbuchung::Bestellen(w, 3, 7));
    EXPECT_EQ(value("SELECT COUNT(*) FROM waren"), "0");
    EXPECT_EQ(value("SELECT COUNT(*) FROM warengeschichte"), "0");
}

// The order line's item was stored while its dialog was open, and another desk works on it
// before the line is ordered: the order writes only what this desk changed, over what it read.
// Another desk's column stays; a column it changed meanwhile or an item it deleted is told, and
// nothing is ordered.
TEST_F(WarenBuchungenDbTest, AnOrderKeepsAnotherDesksWorkOnTheStoredItem)
{
    struct Case
    {
        const char* name;
        std::function<bool(CWare&)> andererPlatz;
        const char* zeile; // Seriennummer and Einkaufspreis afterwards; nullptr: the item is gone
        const char* stueck;
        const char* meldung; // the start of the one message, or empty
    } cases[] = {
        {"other column", andereSeriennummer, "SN-9 55.00", "2", ""},
        {"same column",
         [](CWare& w) {
             w.Einkaufspreis = 77;
             return w.UpdateChanged() == 1;
         },
         "SN-1 77.00", "0", "Ein anderer Arbeitsplatz hat diesen Datensatz inzwischen geändert"},
        {"deleted", wareLoeschen, nullptr, "0",
         "Ein anderer Arbeitsplatz hat diesen Datensatz inzwischen gelöscht"},
    };
    kvtest::ZweiterArbeitsplatz zweiter(databaseName());
    ASSERT_TRUE(zweiter.Offen()) << zweiter.Fehler();
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        exec("DELETE FROM waren");
        exec("DELETE FROM warengeschichte");
        boxes.clear();
        CWare w;
        ASSERT_EQ(w.Seek(int(item("B1", "SN-1"))), 1);
        CWare dort;
        ASSERT_TRUE(zweiter.Lesen(dort, w.ID));
        ASSERT_TRUE(c.andererPlatz(dort));

        w.Einkaufspreis = 55;
        EXPECT_EQ(warenbuchung::Bestellen(w, 2, 7), c.meldung[0] == 0);
        if (c.zeile)
        {
            EXPECT_EQ(value("SELECT CONCAT(Seriennummer,' ',Einkaufspreis) FROM waren WHERE ID=" +
                            std::to_string(w.ID)),
                      c.zeile);
            // The record shows the row as it now is.
            EXPECT_EQ(w.Seriennummer + " " + Format("%.2f", w.Einkaufspreis.value), std::string(c.zeile));
        }
        else
            EXPECT_EQ(value("SELECT COUNT(*) FROM waren"), "0");
        EXPECT_EQ(bestellt("B1", 7), c.stueck);
        kvtest::expectToldOnly(boxes, c.meldung);
    }
}

// Another desk holds the place of the order's links and then asks for the item's row, which
// this desk's order has written: the server ends this desk's order, the lighter unit, as a
// deadlock's victim. The order runs again from the item as read and goes through; the user
// hears of nothing.
TEST_F(WarenBuchungenDbTest, AnOrderEndedAsADeadlocksVictimRunsAgainFromTheItemAsRead)
{
    CWare w;
    ASSERT_EQ(w.Seek(int(item("B1", "SN-1"))), 1);
    const std::string id = std::to_string(w.ID);
    MYSQL* andere = kvtest::connectTestServer(databaseName());
    ASSERT_NE(andere, nullptr);
    ASSERT_EQ(mysql_query(andere, "START TRANSACTION"), 0);
    // Rows of its own make the other desk's unit the heavier one, so the server picks this desk's.
    std::string viele = "INSERT INTO warengeschichte (ALRType, IDParent, IDWare) VALUES (99, 1, 999999)";
    for (int i = 2; i <= 300; ++i)
        viele += ",(99," + std::to_string(i) + ",999999)";
    ASSERT_EQ(mysql_query(andere, viele.c_str()), 0) << mysql_error(andere);
    EXPECT_EQ(
        kvtest::statementColumn(
            andere, "SELECT COUNT(*) AS n FROM warengeschichte WHERE IDWare=" + id + " FOR UPDATE", "n"),
        "0");
    // This desk's link insert has begun: the server's list of threads, not its transaction table,
    // which it serves from a cache as long as it is read more often than ten times a second.
    const std::string wartet = "SELECT COUNT(*) AS n FROM information_schema.PROCESSLIST WHERE ID=" +
                               std::to_string(mysql_thread_id(connection())) +
                               " AND INFO LIKE 'INSERT INTO%warengeschichte%'";
    std::string zyklus;
    std::thread andererPlatz([&] {
        // Once this desk waits for the place of the links, the other desk asks for the item's row.
        const auto bis = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (kvtest::statementColumn(andere, wartet, "n") != "1" && std::chrono::steady_clock::now() < bis)
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        zyklus = kvtest::statementColumn(andere, "SELECT ID FROM waren WHERE ID=" + id + " FOR UPDATE", "ID");
        mysql_query(andere, "ROLLBACK");
    });
    w.Einkaufspreis = 55;
    const bool ok = warenbuchung::Bestellen(w, 2, 7);
    andererPlatz.join();
    mysql_close(andere);
    EXPECT_EQ(zyklus, id) << "the other desk was to get the row once this desk's order was ended";
    EXPECT_TRUE(ok);
    EXPECT_TRUE(boxes.empty()) << ::testing::PrintToString(boxes);
    EXPECT_EQ(value("SELECT CONCAT(Seriennummer,' ',Einkaufspreis) FROM waren WHERE ID=" + id), "SN-1 55.00");
    EXPECT_EQ(bestellt("B1", 7), "2");
    EXPECT_EQ(value("SELECT COUNT(*) FROM warengeschichte WHERE IDWare=999999"), "0");
}
