// Deliveries onto an order position and purchase order lines: every link of a piece or none.
#include "core/tests/ZweiterArbeitsplatz.h"
#include "family/kvhandel/records/tests/HandelDb.h"
#include "trade/records/WarenBuchungen.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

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
        {"other column", [](CWare& w) { w.Seriennummer = "SN-9"; return w.UpdateChanged() == 1; }, "SN-9 55.00",
         "2", ""},
        {"same column", [](CWare& w) { w.Einkaufspreis = 77; return w.UpdateChanged() == 1; }, "SN-1 77.00", "0",
         "Ein anderer Arbeitsplatz hat diesen Datensatz inzwischen geändert"},
        {"deleted", [](CWare& w) { return w.Delete("") == 1; }, nullptr, "0",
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
        if (c.meldung[0])
        {
            ASSERT_EQ(boxes.size(), 1u);
            EXPECT_EQ(boxes[0].rfind(c.meldung, 0), 0u) << boxes[0];
        }
        else
            EXPECT_TRUE(boxes.empty()) << ::testing::PrintToString(boxes);
    }
}
