/*
 * Books items through orders, receipts, reservations, deliveries, invoices and conversions and
 * checks the links this leaves in warengeschichte. An item's state follows from its links: AddTo
 * and the booking methods write them, and figures() sums them up per reference as one line of nine
 * numbers. The tests for undo and failure compare text snapshots of the tables from before and
 * after a booking. An item and its m_Geschichte keep separate undo lists, so both are named when a
 * booking is taken back. The last test lets a second connection change the item between reading
 * and receipt.
 */
#include "core/tests/ZweiterArbeitsplatz.h"
#include "family/kvhandel/records/WareKopien.h"
#include "family/kvhandel/records/tests/HandelDb.h"

#include <functional>

namespace
{
class WareBuchungenDbTest : public HandelDbTest
{
};

// Figures in the order Bestand, Auswahl, Kollektion, Frei, Rückstand, Lager, Auftrag,
// Bestellt, Reserviert.
TEST_F(WareBuchungenDbTest, AnItemsLifeMovesTheNineFiguresOfItsReference)
{
    const std::string ref = "AB-100";
    CAuftrag auftrag;
    const unsigned idAuftrag = auftrag.Add(7, 1, 100);
    ASSERT_NE(idAuftrag, 0u);
    CBestellung bestellung;
    const unsigned idBestellung = bestellung.Add(9, 1, 100);
    CKreditor kreditor;
    ASSERT_NE(kreditor.Add(9, 1), 0u);
    // Both are CLieferschein records; the third argument of Add, 0 or 1, is what sets the Auswahl
    // note apart.
    CLieferschein lieferschein, auswahl;
    const unsigned idLieferschein = lieferschein.Add(7, 1, 0);
    const unsigned idAuswahl = auswahl.Add(7, 1, 1);
    CRechnung rechnung;
    CGutschrift gutschrift;
    const unsigned idRechnung = rechnung.Add(7, 1, 100);
    const unsigned idGutschrift = gutschrift.Add(7, 1, 100);
    // Items of another reference never count.
    CWare other;
    // AB-1000 begins with AB-100, so a comparison by prefix would let this reserved item into the
    // figures.
    ASSERT_EQ(other.Seek(int(item("AB-1000"))), 1);
    ASSERT_TRUE(other.AddTo(ALR_AUFTRAG, idAuftrag));

    // Filled by the first booking step and read by the later ones through the capture, so the
    // steps must run in the order of the table.
    unsigned idPosition = 0;
    std::vector<CWare> items(3);
    // A failed ASSERT inside the lambda leaves only the lambda; the step goes on and the
    // comparison of the figures still runs.
    auto book = [&](int i, int type, unsigned parent) { ASSERT_TRUE(items[i].AddTo(type, parent)) << type; };
    struct Step
    {
        const char* booking;
        std::function<void()> run;
        const char* figures;
    } steps[] = {
        {"nothing yet", [] {}, "0,0,0,0,0,0,0,0,0"},
        {"a customer orders 2", [&] { idPosition = position(idAuftrag, ref, 2); }, "0,0,0,0,2,0,2,0,0"},
        {"3 ordered from the supplier",
         [&] {
             // The three rows are created here and stay loaded in items for the later steps.
             // Bestellt rises to 3, while Rückstand stays at 2 because ordered goods do not yet
             // cover the customer's order.
             for (CWare& w : items)
             {
                 ASSERT_EQ(w.Seek(int(item(ref))), 1);
                 ASSERT_TRUE(w.AddTo(ALR_BESTELLUNG, idBestellung));
             }
         },
         "0,0,0,0,2,0,2,3,0"},
        {"the 3 received",
         [&] {
             // The receipt turns Bestellt 3 into 0 and raises Bestand, Frei and Lager to 3.
             // Rückstand stays at 2 until items are reserved.
             for (CWare& w : items)
                 ASSERT_TRUE(w.WareneingangBuchen(kreditor));
         },
         "3,0,0,3,2,3,2,0,0"},
        {"2 reserved for the order",
         [&] {
             // Reserving moves no goods: Bestand and Lager stay at 3, Frei falls from 3 to 1,
             // Reserviert rises to 2 and Rückstand falls from 2 to 0.
             book(0, ALR_AUFTRAG, idAuftrag);
             book(1, ALR_AUFTRAG, idAuftrag);
         },
         "3,0,0,1,0,3,2,0,2"},
        {"1 delivered for the order position",
         [&] {
             // A delivery writes three links: the position, the order and the note. The open
             // quantity of the position falls from 2 to 1, and Bestand, Lager, Auftrag and
             // Reserviert each fall by one.
             EXPECT_EQ(items[0].GetOffeneAuftraege(idPosition), 2.0);
             book(0, WG_AUFTRAGSPOSITION, idPosition);
             book(0, ALR_AUFTRAG, idAuftrag);
             book(0, ALR_LIEFERSCHEIN, idLieferschein);
             EXPECT_EQ(items[0].GetOffeneAuftraege(idPosition), 1.0);
         },
         "2,0,0,1,0,2,1,0,1"},
        {"1 lent on an Auswahl note", [&] { book(2, 5, idAuswahl); }, "2,1,0,0,0,1,1,0,1"},
        {"it comes back", [&] { book(2, WG_ZURUECK_AUSWAHL, idAuswahl); }, "2,0,0,1,0,2,1,0,1"},
        {"the delivered one invoiced", [&] { book(0, ALR_RECHNUNG, idRechnung); }, "2,0,0,1,0,2,1,0,1"},
        {"and credited", [&] { book(0, ALR_GUTSCHRIFT, idGutschrift); }, "3,0,0,2,0,3,1,0,1"},
    };
    // Each line of figures builds on the one before. Lending moves one unit from Frei and Lager to
    // Auswahl and leaves Bestand at 2. The invoice changes nothing, as the goods left with the
    // note; the credit brings the unit back, so Bestand goes from 2 to 3.
    for (const Step& s : steps)
    {
        s.run();
        EXPECT_EQ(figures(ref), s.figures) << s.booking;
    }
    // The whole history of the first item in the order written, as type:parent. The order appears
    // twice, once from the reservation and once from the delivery.
    EXPECT_EQ(links(items[0].ID),
              "3:" + std::to_string(idBestellung) + ",4:" + std::to_string(kreditor.ID) +
                  ",0:" + std::to_string(idAuftrag) + ",16:" + std::to_string(idPosition) +
                  ",0:" + std::to_string(idAuftrag) + ",1:" + std::to_string(idLieferschein) +
                  ",2:" + std::to_string(idRechnung) + ",7:" + std::to_string(idGutschrift));
}

TEST_F(WareBuchungenDbTest, AReferenceWithWildcardsAndQuotesFindsExactlyItsOwnItems)
{
    // The value is O'K%_\1, as the doubled backslash is one character: a quote, both LIKE
    // wildcards and the escape sign in one reference.
    const std::string odd = "O'K%_\\1";
    // The neighbours are longer by one character or differ just where a wildcard stands, so a
    // search that reads % or _ as a pattern would count them too.
    for (const char* ref : {"O'K%_\\1", "O'K%_\\12", "O'Kx_\\1", "O'K%a\\1", "OK"})
        item(ref);
    item(odd);
    CAuftrag auftrag;
    unsigned idAuftrag = auftrag.Add(3, 1, 100);
    position(idAuftrag, odd, 4);
    position(idAuftrag, "O'K%_\\12", 9);
    // Two items without any link count as stock and as free. The 4 ordered are all in Rückstand
    // since nothing is reserved; the 9 of the neighbour stay out.
    EXPECT_EQ(figures(odd), "2,0,0,2,4,2,4,0,0");

    COldArtikel artikel;
    for (const char* ref : {"O'K%_\\12", "O'Kx_\\1", "O'K%_\\1"})
    {
        artikel.ID = 0;
        artikel.Referenz1 = ref;
        ASSERT_NE(artikel.QuickInsert(false), 0u);
    }
    // The loop stores the odd reference last, so its ID is the highest and the first one stored
    // has idOdd - 2.
    const unsigned idOdd = artikel.ID;
    EXPECT_EQ(artikel.GetIDByReferenz(odd), idOdd);
    // The record's own row does not count as a duplicate; with the ID cleared, the same reference
    // is found as existing.
    EXPECT_FALSE(artikel.AlreadyExists());
    artikel.ID = 0;
    EXPECT_TRUE(artikel.AlreadyExists());
    // A prefix finds the first reference that begins with it, the wildcards taken as they are.
    EXPECT_EQ(artikel.GetIDByHKurzReferenz("O'K%_"), idOdd);
    // As a wildcard the underscore would match the % of the stored references; taken literally it
    // finds nothing. The prefix before it returned idOdd although a longer match was stored
    // earlier, so first means by reference and not by ID.
    EXPECT_EQ(artikel.GetIDByHKurzReferenz("O'K_"), 0u);
    EXPECT_EQ(artikel.GetIDByHKurzReferenz("O'K%_\\12"), idOdd - 2);

    CWare reserved;
    ASSERT_EQ(reserved.Seek(int(item(odd))), 1);
    ASSERT_TRUE(reserved.AddTo(ALR_AUFTRAG, idAuftrag));
    // This item hangs on the same order and differs only where the odd reference has its
    // underscore. Its link must survive when the other reservation is cancelled.
    CWare near;
    ASSERT_EQ(near.Seek(int(item("O'K%a\\1"))), 1);
    ASSERT_TRUE(near.AddTo(ALR_AUFTRAG, idAuftrag));
    ASSERT_TRUE(reserved.ReservierungAufheben(idAuftrag, odd));
    EXPECT_EQ(links(reserved.ID), "");
    EXPECT_EQ(links(near.ID), "0:" + std::to_string(idAuftrag));
}

TEST_F(WareBuchungenDbTest, UndoAfterEachBookingRestoresItemsAndHistoryExactly)
{
    // A shared start: an order with a position of 2, a received item reserved and delivered on
    // a note, a free received item, an ordered one, a conversion with its output.
    CAuftrag auftrag;
    const unsigned idAuftrag = auftrag.Add(5, 1, 100);
    const unsigned idPosition = position(idAuftrag, "R1", 2);
    CKreditor kreditor;
    kreditor.Add(8, 1);
    CLieferschein note;
    const unsigned idNote = note.Add(5, 1, 0);
    CWare delivered, free, ordered, reserved;
    ASSERT_EQ(delivered.Seek(int(item("R1", "S1"))), 1);
    ASSERT_EQ(free.Seek(int(item("R1", "S2"))), 1);
    ASSERT_EQ(ordered.Seek(int(item("R1", "S3"))), 1);
    ASSERT_EQ(reserved.Seek(int(item("R1", "S4"))), 1);
    ASSERT_TRUE(delivered.WareneingangBuchen(kreditor));
    ASSERT_TRUE(free.WareneingangBuchen(kreditor));
    ASSERT_TRUE(reserved.WareneingangBuchen(kreditor));
    ASSERT_TRUE(ordered.AddTo(ALR_BESTELLUNG, 1));
    ASSERT_TRUE(reserved.AddTo(ALR_AUFTRAG, idAuftrag));
    ASSERT_TRUE(delivered.AddTo(WG_AUFTRAGSPOSITION, idPosition));
    ASSERT_TRUE(delivered.AddTo(ALR_LIEFERSCHEIN, idNote));
    // UmbauBuchen fills both: umbau becomes the document and idUmbau the ID of the new output
    // item, which is why Seek can load it below.
    CKreditor umbau;
    unsigned idUmbau = 0;
    CWare source;
    ASSERT_EQ(source.Seek(int(item("R2", "S5"))), 1);
    ASSERT_NE(source.UmbauBuchen(umbau, idUmbau, "R3"), 0u);
    CWare output;
    ASSERT_EQ(output.Seek(int(idUmbau)), 1);
    // The setup left undo entries in these objects and their histories. Clearing them makes each
    // undo below take back just the one booking under test.
    for (CTabelle* t : std::initializer_list<CTabelle*>{&delivered, &free, &ordered, &reserved, &source,
                                                        &output, &delivered.m_Geschichte, &free.m_Geschichte,
                                                        &ordered.m_Geschichte, &reserved.m_Geschichte,
                                                        &source.m_Geschichte, &output.m_Geschichte, &umbau})
        t->ClearUndoList();

    struct Case
    {
        const char* booking;
        CWare* ware;
        std::function<bool(CWare&)> run;
    } cases[] = {
        {"AddTo", &free, [&](CWare& w) { return w.AddTo(5, 77); }},
        {"RemoveFrom", &delivered, [&](CWare& w) { return w.RemoveFrom(ALR_LIEFERSCHEIN, 0); }},
        {"RemoveFrom of the position by the note", &delivered,
         [&](CWare& w) { return w.RemoveFrom(WG_AUFTRAGSPOSITION, idNote); }},
        {"WareneingangBuchen", &ordered, [&](CWare& w) { return w.WareneingangBuchen(kreditor); }},
        {"UmbauBuchen", &free,
         [&](CWare& w) {
             // This document is local to the call and not named in the undo below, which covers
             // the item and its history alone.
             CKreditor doc;
             unsigned id = 0;
             return w.UmbauBuchen(doc, id, "R9") != 0;
         }},
        {"WarenausgangAufUmbauBuchen", &free,
         [&](CWare& w) { return w.WarenausgangAufUmbauBuchen(umbau, idUmbau); }},
        {"WareneingangAusUmbauBuchen", &free,
         [&](CWare& w) { return w.WareneingangAusUmbauBuchen(umbau, idUmbau); }},
        {"WarenInputAusUmbauLoeschen", &source,
         [&](CWare& w) { return w.WarenInputAusUmbauLoeschen(idUmbau); }},
        {"WarenOutputAusUmbauLoeschen", &output,
         [&](CWare& w) { return w.WarenOutputAusUmbauLoeschen(idUmbau); }},
        {"ReservierteWareAufLieferscheinBuchen", &reserved,
         [&](CWare& w) { return w.ReservierteWareAufLieferscheinBuchen(idNote) == 1; }},
        {"ReservierungAufheben", &reserved,
         [&](CWare& w) { return w.ReservierungAufheben(idAuftrag, "R1"); }},
        {"BestellpositionLoeschen", &ordered, [&](CWare& w) { return w.BestellpositionLoeschen(); }},
    };
    for (const Case& c : cases)
    {
        // The cases share one database, and each must leave it as it was, or the next would start
        // from another state than the setup describes.
        const std::string before = stock();
        // The booking runs on a copy, so the loaded item in the table of cases keeps its fields
        // and empty undo list for the cases that use it again.
        CWare copy(*c.ware);
        ASSERT_TRUE(c.run(copy)) << c.booking;
        // Without this check a booking that did nothing would pass the undo test.
        EXPECT_NE(stock(), before) << c.booking << " changed nothing";
        CTabelle::UndoChanges({&copy, &copy.m_Geschichte});
        EXPECT_EQ(stock(), before) << c.booking;
    }
}

TEST_F(WareBuchungenDbTest, AConversionBooksOneInputAndTwoOutputsAndIsUndoneWhole)
{
    COldArtikel ziel;
    ziel.Referenz1 = "ZIEL";
    ziel.Bezeichnung = "Umgebautes Gerät";
    ziel.Einzelpreis = 250;
    ASSERT_NE(ziel.QuickInsert(false), 0u);
    CWare input;
    ASSERT_EQ(input.Seek(int(item("QUELLE", "Q1"))), 1);
    // Taken after the input item was stored and before the conversion, so the final undo must
    // remove the document and both outputs but keep the input.
    const std::string before = stock();
    const std::string documents = rowsOf("kreditor");

    CKreditor beleg;
    unsigned idUmbau = 0;
    const unsigned idBeleg = input.UmbauBuchen(beleg, idUmbau, "ZIEL");
    ASSERT_NE(idBeleg, 0u);
    ASSERT_NE(idUmbau, 0u);
    CWare second;
    // Takes the article's data over into a new item; the query below reads the article's
    // description from it. Just the serial number is set by hand.
    second = static_cast<const COldArtikel&>(ziel);
    second.Seriennummer = "Z2";
    // The item was neither inserted nor loaded before, so this booking has to store its row as
    // well as its link; the join below finds both.
    ASSERT_TRUE(second.WareneingangAusUmbauBuchen(beleg, idUmbau));
    EXPECT_EQ(
        value("SELECT GROUP_CONCAT(CONCAT(W.Referenz1,'/',W.Bezeichnung,'/',G.ALRType) ORDER BY G.ID) FROM "
              "warengeschichte G JOIN waren W ON W.ID=G.IDWare WHERE G.IDParent=" +
              std::to_string(idBeleg)),
        "QUELLE/Ware QUELLE/20,ZIEL/Umgebautes Gerät/21,ZIEL/Umgebautes Gerät/21");
    // Type 20 takes the input out of stock, type 21 brings each output in: QUELLE falls to 0 and
    // ZIEL rises to 2.
    EXPECT_EQ(figures("QUELLE"), "0,0,0,0,0,0,0,0,0");
    EXPECT_EQ(figures("ZIEL"), "2,0,0,2,0,2,0,0,0");

    // Back to stock and out again through the conversion's own calls.
    ASSERT_TRUE(input.WarenInputAusUmbauLoeschen(idUmbau));
    EXPECT_EQ(figures("QUELLE"), "1,0,0,1,0,1,0,0,0");
    ASSERT_TRUE(input.WarenausgangAufUmbauBuchen(beleg, idUmbau));
    // Takes away the second output only, so ZIEL falls from 2 to 1 and the first output stays.
    ASSERT_TRUE(second.WarenOutputAusUmbauLoeschen(idUmbau));
    EXPECT_EQ(figures("ZIEL"), "1,0,0,1,0,1,0,0,0");

    // The bookings alternated between input, second and document, so their lists go into one call,
    // which must bring back both what was added and what was removed.
    CTabelle::UndoChanges({&input, &input.m_Geschichte, &beleg, &second, &second.m_Geschichte});
    EXPECT_EQ(stock(), before);
    EXPECT_EQ(rowsOf("kreditor"), documents);
}

TEST_F(WareBuchungenDbTest, ReturnFromADeliveryNoteRemovesBothLinksAndReopensThePosition)
{
    CAuftrag auftrag;
    const unsigned idAuftrag = auftrag.Add(4, 1, 100);
    // The position's ID is no note's ID, so only the mended rule can find its link.
    position(idAuftrag, "X", 1);
    // These extra positions push the tested one to the third ID, while the two notes get the first
    // and second of their own table.
    position(idAuftrag, "X", 1);
    const unsigned idPosition = position(idAuftrag, "L1", 2);
    CLieferschein first, second;
    const unsigned idFirst = first.Add(4, 1, 0);
    const unsigned idSecond = second.Add(4, 1, 0);
    ASSERT_NE(idFirst, idPosition);
    ASSERT_NE(idSecond, idPosition);
    CWare w;
    ASSERT_EQ(w.Seek(int(item("L1"))), 1);
    // Writes the links in the order position, order, note. The position link holds the position's
    // ID and not the note's, which is what makes finding it by note worth testing.
    auto deliver = [&](unsigned note) {
        ASSERT_TRUE(w.AddTo(WG_AUFTRAGSPOSITION, idPosition));
        ASSERT_TRUE(w.AddTo(ALR_AUFTRAG, idAuftrag));
        ASSERT_TRUE(w.AddTo(ALR_LIEFERSCHEIN, note));
    };
    deliver(idFirst);
    EXPECT_EQ(w.GetOffeneAuftraege(idPosition), 1.0);
    // The view's two calls, in its order.
    ASSERT_TRUE(w.RemoveFrom(ALR_LIEFERSCHEIN, idFirst));
    // The parent given is a note, although links of this type hold a position. The note's own link
    // is already gone at this point, and the position link must still be found.
    ASSERT_TRUE(w.RemoveFrom(WG_AUFTRAGSPOSITION, idFirst));
    // Only the order link is left, and the open quantity is back from 1 to 2.
    EXPECT_EQ(links(w.ID), "0:" + std::to_string(idAuftrag));
    EXPECT_EQ(w.GetOffeneAuftraege(idPosition), 2.0);

    // Delivered again on the second note: returning the first one's (already gone) keeps it.
    deliver(idSecond);
    // The item's position link now belongs to the second note. The call reports success but must
    // remove nothing, so the open quantity stays at 1.
    ASSERT_TRUE(w.RemoveFrom(WG_AUFTRAGSPOSITION, idFirst));
    EXPECT_EQ(w.GetOffeneAuftraege(idPosition), 1.0);
    // The calls in the other order find the link through the note's own.
    ASSERT_TRUE(w.RemoveFrom(WG_AUFTRAGSPOSITION, idSecond));
    ASSERT_TRUE(w.RemoveFrom(ALR_LIEFERSCHEIN, idSecond));
    // Two order links remain, one from each delivery: taking goods back from a note removes the
    // links to note and position but never those to the order.
    EXPECT_EQ(links(w.ID), "0:" + std::to_string(idAuftrag) + ",0:" + std::to_string(idAuftrag));
    EXPECT_EQ(w.GetOffeneAuftraege(idPosition), 2.0);
}

TEST_F(WareBuchungenDbTest, ReservedGoodsGoOntoTheNoteForOpenPositionsOnly)
{
    CAuftrag auftrag, fremd;
    const unsigned idAuftrag = auftrag.Add(6, 1, 100);
    // The other order is for address 99 while the note is for address 6, so its 5 open units must
    // not draw goods onto this note.
    const unsigned idFremd = fremd.Add(99, 1, 100);
    const unsigned idPosition = position(idAuftrag, "V1", 2);
    position(idFremd, "V1", 5);
    CLieferschein note;
    const unsigned idNote = note.Add(6, 1, 0);
    std::vector<unsigned> ids;
    for (int i = 0; i < 4; ++i)
    {
        CWare w;
        ASSERT_EQ(w.Seek(int(item("V1"))), 1);
        // The first three items are reserved for the note's customer, the fourth for the other
        // one.
        ASSERT_TRUE(w.AddTo(ALR_AUFTRAG, i < 3 ? idAuftrag : idFremd));
        ids.push_back(w.ID);
    }
    // This record holds no item: the call works from the note's ID alone and picks the items
    // itself.
    CWare w;
    // Three reserved for a position of two: two go onto the note; the other customer's stays.
    EXPECT_EQ(w.ReservierteWareAufLieferscheinBuchen(idNote), 2);
    // The two reserved first are taken. Each keeps its order link and gains the position and the
    // note; the third stays reserved.
    EXPECT_EQ(links(ids[0]), Format("0:%u,16:%u,1:%u", idAuftrag, idPosition, idNote));
    EXPECT_EQ(links(ids[1]), Format("0:%u,16:%u,1:%u", idAuftrag, idPosition, idNote));
    EXPECT_EQ(links(ids[2]), Format("0:%u", idAuftrag));
    EXPECT_EQ(links(ids[3]), Format("0:%u", idFremd));
    EXPECT_EQ(w.GetOffeneAuftraege(idPosition), 0.0);
    // The position is covered, 2 of 2, so a second call moves nothing although a reserved item is
    // left.
    EXPECT_EQ(w.ReservierteWareAufLieferscheinBuchen(idNote), 0);
}

TEST_F(WareBuchungenDbTest, OrderedUnitsAreRemovedOnlyBeforeTheyArrive)
{
    CKreditor kreditor;
    kreditor.Add(2, 1);
    CWare open, arrived;
    ASSERT_EQ(open.Seek(int(item("B1"))), 1);
    ASSERT_EQ(arrived.Seek(int(item("B1"))), 1);
    ASSERT_TRUE(open.AddTo(ALR_BESTELLUNG, 3));
    ASSERT_TRUE(arrived.AddTo(ALR_BESTELLUNG, 3));
    ASSERT_TRUE(arrived.WareneingangBuchen(kreditor));
    // Of two ordered units one has arrived: it counts in Bestand, Frei and Lager, and Bestellt
    // shows only the open one.
    EXPECT_EQ(figures("B1"), "1,0,0,1,0,1,0,1,0");
    EXPECT_TRUE(open.BestellpositionLoeschen());
    // Once a unit is received, the call refuses and keeps its row; for the open unit it deletes
    // the item itself, so waren is left with one row.
    EXPECT_FALSE(arrived.BestellpositionLoeschen());
    EXPECT_EQ(value("SELECT COUNT(*) FROM waren"), "1");
    EXPECT_EQ(figures("B1"), "1,0,0,1,0,1,0,0,0");
}

TEST_F(WareBuchungenDbTest, AFailedStatementLeavesNoHalfBookingAndReportsIt)
{
    CWare input;
    ASSERT_EQ(input.Seek(int(item("F1"))), 1);
    const std::string before = stock();
    const std::string documents = rowsOf("kreditor");
    // The output's link is refused after the document and the input's link were written.
    exec("CREATE TRIGGER refuse_output BEFORE INSERT ON warengeschichte FOR EACH ROW "
         "IF NEW.ALRType=21 THEN SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT='refused'; END IF");
    boxes.clear();
    CKreditor beleg;
    unsigned idUmbau = 0;
    // On failure the return value is 0 and idUmbau stays 0, so a caller cannot go on with an
    // output that was not kept.
    EXPECT_EQ(input.UmbauBuchen(beleg, idUmbau, "F2"), 0u);
    EXPECT_EQ(idUmbau, 0u);
    // The library adds no message of its own; the record layer reports the refused insert once.
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].find("Ein neuer Eintrag der Tabelle \"warengeschichte\" konnte nicht gespeichert werden."), 0u)
        << boxes[0];
    EXPECT_NE(boxes[0].find("refused"), std::string::npos) << boxes[0];
    EXPECT_EQ(stock(), before);
    EXPECT_EQ(rowsOf("kreditor"), documents);
    // The undo lists must be empty as well. An entry left from the failed booking would make a
    // later undo reverse rows that are no longer there.
    EXPECT_FALSE(input.HasUndoData());
    EXPECT_FALSE(input.m_Geschichte.HasUndoData());
    EXPECT_FALSE(beleg.HasUndoData());
}
} // namespace

namespace
{
// The units of a long purchase order line come in a few statements, each linked to the order;
// a refused one leaves none of them and is told once.
TEST_F(WareBuchungenDbTest, ManyOrderedUnitsAreWrittenInAFewStatements)
{
    CWare ware;
    ASSERT_EQ(ware.Seek(int(item("K1"))), 1);
    // Set in the object only and not saved. The query below looks for S-1 in the new rows, so the
    // copies take the object's fields and not the stored row.
    ware.Seriennummer = "S-1";
    const long vorher = statementMark();
    ASSERT_TRUE(WareKopienHinzufuegen(ware, 1500, ALR_BESTELLUNG, 3));
    // Fewer than 30 statements for 1500 units means more than 50 units to a statement on average;
    // one insert per unit would need at least 1500.
    EXPECT_LT(statementsSince(vorher), 30) << "statements for 1500 units";
    EXPECT_EQ(value("SELECT COUNT(*) FROM waren W JOIN warengeschichte G ON G.IDWare=W.ID AND G.ALRType=" +
                    std::to_string(ALR_BESTELLUNG) +
                    " AND G.IDParent=3 WHERE W.Referenz1='K1' AND W.Seriennummer='S-1' AND W.ID<>" +
                    std::to_string(ware.ID)),
              "1500");

    const std::string before = stock();
    // Parent 4 limits the refusal to the second call. Any 1500 consecutive item IDs contain at
    // least two multiples of 700, so it strikes wherever the numbering stands.
    exec("CREATE TRIGGER refuse_unit BEFORE INSERT ON warengeschichte FOR EACH ROW "
         "IF NEW.IDParent=4 AND NEW.IDWare % 700 = 0 THEN SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT='refused'; END IF");
    boxes.clear();
    EXPECT_FALSE(WareKopienHinzufuegen(ware, 1500, ALR_BESTELLUNG, 4));
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_NE(boxes[0].find("warengeschichte"), std::string::npos) << boxes[0];
    // Units from statements that had already succeeded must be gone too, so the whole call counts
    // as one booking.
    EXPECT_EQ(stock(), before);
}
} // namespace

namespace
{
// Another desk works on the item between this desk's reading it and its receipt: the receipt
// writes only the goods-in date, over what this desk read. Another desk's column stays; a date
// another desk set meanwhile or an item it deleted gets no receipt, and the user is told.
TEST_F(WareBuchungenDbTest, AReceiptKeepsAnotherDesksWorkOnTheItem)
{
    struct Case
    {
        const char* name;
        std::function<bool(CWare&)> andererPlatz;
        const char* seriennummer; // afterwards; nullptr: the item is gone
        bool gebucht;
        const char* meldung; // the start of the one message, or empty
    } cases[] = {
        {"other column", andereSeriennummer, "SN-9", true, ""},
        {"same column",
         [](CWare& w) {
             // The number is read as year, month and day: 20010203 is the 2001-02-03 expected in
             // the table below.
             w.WarenEingang = CDatum(20010203L);
             return w.UpdateChanged() == 1;
         },
         "SN-1", false, "Ein anderer Arbeitsplatz hat diesen Datensatz inzwischen geändert"},
        {"deleted", wareLoeschen, nullptr, false,
         "Ein anderer Arbeitsplatz hat diesen Datensatz inzwischen gelöscht"},
    };
    kvtest::ZweiterArbeitsplatz zweiter(databaseName());
    ASSERT_TRUE(zweiter.Offen()) << zweiter.Fehler();
    CKreditor kreditor;
    ASSERT_NE(kreditor.Add(9, 1), 0u);
    // The receipt takes its goods-in date from the document, so this is the value expected in
    // WarenEingang.
    const std::string datum = value("SELECT Datum FROM kreditor WHERE ID=" + std::to_string(kreditor.ID));
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        boxes.clear();
        CWare w;
        // This desk reads first and the other changes the row afterwards, so w holds an older
        // state when it books the receipt.
        ASSERT_EQ(w.Seek(int(item("K1", "SN-1"))), 1);
        CWare dort;
        ASSERT_TRUE(zweiter.Lesen(dort, w.ID));
        ASSERT_TRUE(c.andererPlatz(dort));

        EXPECT_EQ(w.WareneingangBuchen(kreditor), c.gebucht);
        const std::string zeile = " FROM waren WHERE ID=" + std::to_string(w.ID);
        if (c.seriennummer)
        {
            EXPECT_EQ(value("SELECT Seriennummer" + zeile), c.seriennummer);
            // The object must show the other desk's serial number even when the receipt succeeds,
            // although this desk never read it before booking.
            EXPECT_EQ(w.Seriennummer, c.seriennummer);
            if (c.gebucht)
                EXPECT_EQ(value("SELECT WarenEingang" + zeile), datum);
            else
                EXPECT_EQ(value("SELECT WarenEingang" + zeile), "2001-02-03");
        }
        else
            EXPECT_EQ(value("SELECT COUNT(*)" + zeile), "0");
        // Date and link stand or fall together: a refused receipt leaves no entry in the history.
        EXPECT_EQ(links(w.ID), c.gebucht ? "4:" + std::to_string(kreditor.ID) : "");
        kvtest::expectToldOnly(boxes, c.meldung);
    }
}
} // namespace
