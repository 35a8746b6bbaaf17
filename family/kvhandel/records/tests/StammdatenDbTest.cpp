/*
 * Checks records that look up values in other tables or take them over: manufacturers by the start
 * of a reference, customer categories, article data and properties, item history and the currency
 * factor of a goods-in document. The tests fill the tables through the record classes, call the
 * lookup or change, and compare both the object's fields and a direct query with what is expected.
 * The last two book an item onto a CKreditor before setting its factor, since the factor reprices
 * the items booked there. The final one also changes the document over a second connection, after
 * the record was read and before it writes.
 */
#include "family/kvhandel/records/tests/HandelDb.h"

namespace
{
class StammdatenDbTest : public HandelDbTest
{
  protected:
    // kurz is what an article's Referenz1 must begin with to find this row; idAdr is the key that
    // GetWaehrung takes.
    unsigned hersteller(unsigned idAdr, const char* name, const char* kurz, const char* waehrung)
    {
        CHersteller h;
        h.IDAdr = idAdr;
        h.Hersteller = name;
        h.HKurz = kurz;
        h.Waehrung = waehrung;
        return h.QuickInsert(false);
    }
};

TEST_F(StammdatenDbTest, AnArticleFindsTheManufacturerWhoseShortNameBeginsItsReference)
{
    // ACH-7 begins with both A and ACH and must find ACH: the longer short name wins, although the
    // shorter one was stored first. The quote in Q' must reach the SQL as plain text.
    hersteller(20, "Acme", "A", "USD");
    hersteller(21, "Acme Schweiz", "ACH", "CHF");
    hersteller(22, "Quote", "Q'", "GBP");
    struct Case
    {
        const char* referenz;
        const char* name;
        const char* waehrung;
        const char* kurz;
    } cases[] = {
        {"A-100", "Acme", "USD", "A"},
        {"ACH-7", "Acme Schweiz", "CHF", "ACH"},
        {"Q'1", "Quote", "GBP", "Q'"},
        {"B-1", "", "", ""},
        {"", "", "", ""},
    };
    for (const Case& c : cases)
    {
        COldArtikel a;
        a.Referenz1 = c.referenz;
        EXPECT_EQ(a.Hersteller(), c.name) << c.referenz;
        EXPECT_EQ(a.EkWaehrung(), c.waehrung) << c.referenz;
        EXPECT_EQ(a.HKurz(), c.kurz) << c.referenz;
    }
    // GetWaehrung takes the address and loads the whole row, so HKurz is filled as well. An
    // unknown address must empty the object: after 99 its ID is 0, not that of the row loaded
    // before.
    CHersteller h;
    EXPECT_EQ(h.GetWaehrung(21), "CHF");
    EXPECT_EQ(h.HKurz, "ACH");
    EXPECT_EQ(h.GetWaehrung(99), "");
    EXPECT_EQ(h.ID, 0u);
}

TEST_F(StammdatenDbTest, CustomerCategoryIsLoadedOrCreatedOnce)
{
    CKundenKategorie k;
    ASSERT_TRUE(k.GetKategorie(5));
    const unsigned id = k.ID;
    EXPECT_NE(id, 0u);
    k.Kategorie = "Händler";
    k.KeineMwSt = 1;
    ASSERT_NE(k.Save(), 0);
    // A second object must find the stored row with its saved values instead of adding another for
    // address 5.
    CKundenKategorie again;
    ASSERT_TRUE(again.GetKategorie(5));
    EXPECT_EQ(again.ID, id);
    EXPECT_EQ(again.Kategorie, "Händler");
    EXPECT_EQ(again.KeineMwSt, 1);
    // The object still holds KeineMwSt = 1 from address 5; the row created for 6 must start at 0.
    ASSERT_TRUE(again.GetKategorie(6));
    EXPECT_EQ(again.KeineMwSt, 0);
    EXPECT_EQ(value("SELECT GROUP_CONCAT(IDAdr ORDER BY ID) FROM kundenkategorie"), "5,6");
}

TEST_F(StammdatenDbTest, PropertiesAndPositionsTakeTheirValuesFromOtherRecords)
{
    COldArtikel a;
    a.Referenz1 = "X'1";
    a.Bezeichnung = "Leuchte";
    a.Einzelpreis = 49.5;
    ASSERT_NE(a.QuickInsert(false), 0u);
    CAuftragsPos p;
    // IDParent and Menge belong to the position and are set beforehand, to show that taking over
    // the article changes description and price but leaves them and the ID alone.
    p.IDParent = 4;
    p.Menge = 3;
    ASSERT_TRUE(p.SetDataByReferenz("X'1"));
    EXPECT_EQ(p.Bezeichnung, "Leuchte");
    EXPECT_EQ(p.Einzelpreis.value, 49.5);
    EXPECT_EQ(p.IDParent, 4u);
    EXPECT_EQ(p.Menge.value, 3.0);
    EXPECT_EQ(p.ID, 0u);
    // The reference must match whole: X' is just the beginning of X'1 and finds nothing.
    EXPECT_FALSE(p.SetDataByReferenz("X'"));

    CArtikelEigenschaftAuswahl choice;
    for (const char* text : {"rot", "O'Neil"})
    {
        // The object is reused, so its ID is cleared to make each pass a new row.
        choice.ID = 0;
        choice.Text = text;
        ASSERT_NE(choice.QuickInsert(false), 0u);
    }
    EXPECT_EQ(choice.GetID("O'Neil"), 2u);
    EXPECT_EQ(choice.GetID("blau"), 0u);

    CArtikelEigenschaft e;
    for (auto [artikel, text] : {std::pair{1u, "rot"}, {1u, "groß"}, {2u, "rot"}})
    {
        e.ID = 0;
        e.IDParent = artikel;
        e.Text = text;
        ASSERT_NE(e.QuickInsert(false), 0u);
    }
    CArtikelEigenschaft copy;
    // Article 1 has rot and groß, article 2 already has rot: one property is added and rot is not
    // doubled.
    EXPECT_EQ(copy.CopyFromOtherArtikel(1, 2), 1);
    EXPECT_EQ(value("SELECT GROUP_CONCAT(Text ORDER BY Text) FROM artikeleigenschaft WHERE IDArtikel=2"),
              "groß,rot");
    // Undo takes back the copied groß only; the rot that article 2 had before stays.
    copy.UndoChanges();
    EXPECT_EQ(value("SELECT GROUP_CONCAT(Text ORDER BY Text) FROM artikeleigenschaft WHERE IDArtikel=2"),
              "rot");
}

TEST_F(StammdatenDbTest, HistoryIsSteppedInTheOrderItWasWritten)
{
    CWare w;
    ASSERT_EQ(w.Seek(int(item("H1"))), 1);
    CWare other;
    ASSERT_EQ(other.Seek(int(item("H2"))), 1);
    // The types 3, 4, 1 are not in numeric order and the other item's entry lies between them, so
    // the expected text proves both the order of writing and the limit to one item.
    ASSERT_TRUE(w.AddTo(3, 30));
    ASSERT_TRUE(other.AddTo(0, 99));
    ASSERT_TRUE(w.AddTo(4, 40));
    ASSERT_TRUE(w.AddTo(1, 10));
    CWarengeschichte g;
    std::string seen;
    // Each call moves g one entry on; 0 ends the loop and leaves ALRType at -1.
    while (unsigned parent = g.GetNextIDParent(w.ID))
        seen += std::to_string(g.ALRType) + ":" + std::to_string(parent) + " ";
    EXPECT_EQ(seen, "3:30 4:40 1:10 ");
    EXPECT_EQ(g.ALRType, -1);
    // Another item starts over.
    EXPECT_EQ(g.GetNextIDParent(w.ID), 30u);
    // The history of w is only begun here; asking for another item must give that item's first
    // entry, not go on from the old place.
    EXPECT_EQ(g.GetNextIDParent(other.ID), 99u);
    EXPECT_EQ(g.GetNextIDParent(other.ID), 0u);
}

TEST_F(StammdatenDbTest, ACurrencyFactorPricesTheDocumentsItemsAnew)
{
    CKreditor k, fremd;
    ASSERT_NE(k.Add(3, 1), 0u);
    ASSERT_NE(fremd.Add(3, 1), 0u);
    CWare a, b;
    ASSERT_EQ(a.Seek(int(item("K1"))), 1);
    ASSERT_EQ(b.Seek(int(item("K1"))), 1);
    ASSERT_TRUE(a.WareneingangBuchen(k));
    ASSERT_TRUE(b.WareneingangBuchen(fremd));
    // Clears what Add left to undo, so that the undo below takes back the factor and keeps the
    // document.
    k.ClearUndoList();
    // The factor is typed with a decimal comma. The item booked on k gets 250.00, which is 100
    // times 2.5; the item on the other document stays at 0.00.
    ASSERT_TRUE(k.SetWaehrungsfaktor("2,5"));
    EXPECT_EQ(value("SELECT Waehrungsfaktor FROM kreditor WHERE ID=" + std::to_string(k.ID)), "2.50000000");
    EXPECT_EQ(value("SELECT GROUP_CONCAT(Einkaufspreis ORDER BY ID) FROM waren"), "250.00,0.00");
    // Document and positions are undone together, as the factor and the prices were changed
    // together.
    CTabelle::UndoChanges({&k, &k.m_Position});
    EXPECT_EQ(value("SELECT GROUP_CONCAT(Einkaufspreis ORDER BY ID) FROM waren"), "0.00,0.00");
    EXPECT_EQ(value("SELECT Waehrungsfaktor FROM kreditor WHERE ID=" + std::to_string(k.ID)), "0.00000000");
}
} // namespace

// Another desk works on the supplier's document while this desk's copy of it is older: a new
// factor writes only the factor and the prices, over what this desk read; a factor another desk
// changed meanwhile or a document it deleted gets nothing, and the user is told.
TEST_F(StammdatenDbTest, ACurrencyFactorKeepsAnotherDesksWorkOnTheDocument)
{
    struct Case
    {
        const char* name;
        const char* andererPlatz; // the other desk's statement, %u the document
        const char* rechnungsnummer; // afterwards; nullptr: the document is gone
        const char* faktor;
        const char* preis;
        const char* meldung; // the start of the one message, or empty
    } cases[] = {
        {"other column", "UPDATE kreditor SET Rechnungsnummer='RE-77' WHERE ID=%u", "RE-77", "2.50000000", "250.00",
         ""},
        {"same column", "UPDATE kreditor SET Waehrungsfaktor=3 WHERE ID=%u", "RE-1", "3.00000000", "0.00",
         "Ein anderer Arbeitsplatz hat diesen Datensatz inzwischen geändert"},
        {"deleted", "DELETE FROM kreditor WHERE ID=%u", nullptr, "", "0.00",
         "Ein anderer Arbeitsplatz hat diesen Datensatz inzwischen gelöscht"},
    };
    MYSQL* zweite = kvtest::connectTestServer(databaseName());
    ASSERT_NE(zweite, nullptr);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        exec("DELETE FROM kreditor");
        exec("DELETE FROM waren");
        exec("DELETE FROM warengeschichte");
        boxes.clear();
        CKreditor k;
        ASSERT_NE(k.Add(3, 1), 0u);
        // The number is set by SQL and read back with Seek, so RE-1 is part of what this desk has
        // read.
        exec("UPDATE kreditor SET Rechnungsnummer='RE-1' WHERE ID=" + std::to_string(k.ID));
        ASSERT_EQ(k.Seek(int(k.ID)), 1);
        CWare w;
        ASSERT_EQ(w.Seek(int(item("K1"))), 1);
        ASSERT_TRUE(w.WareneingangBuchen(k));
        // Runs after k was read and the item booked, so k now holds an older state than the table.
        ASSERT_EQ(mysql_query(zweite, Format(c.andererPlatz, k.ID).c_str()), 0) << mysql_error(zweite);

        EXPECT_EQ(k.SetWaehrungsfaktor("2,5"), c.meldung[0] == 0);
        const std::string dokument = " FROM kreditor WHERE ID=" + std::to_string(k.ID);
        if (c.rechnungsnummer)
        {
            EXPECT_EQ(value("SELECT Rechnungsnummer" + dokument), c.rechnungsnummer);
            EXPECT_EQ(value("SELECT Waehrungsfaktor" + dokument), c.faktor);
            // The document shows the row as it is now.
            EXPECT_EQ(k.Rechnungsnummer, c.rechnungsnummer);
        }
        else
            EXPECT_EQ(value("SELECT COUNT(*)" + dokument), "0");
        // The price follows the fate of the factor: when the factor is refused, the item keeps
        // 0.00.
        EXPECT_EQ(value("SELECT Einkaufspreis FROM waren WHERE ID=" + std::to_string(w.ID)), c.preis);
        if (c.meldung[0])
        {
            ASSERT_EQ(boxes.size(), 1u);
            // rfind from position 0 matches only at the start, so the message may go on after the
            // expected text.
            EXPECT_EQ(boxes[0].rfind(c.meldung, 0), 0u) << boxes[0];
        }
        else
            EXPECT_TRUE(boxes.empty()) << ::testing::PrintToString(boxes);
    }
    mysql_close(zweite);
}
