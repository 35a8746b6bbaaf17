// The article lists in their seven modes and the invoice lists, on trade records made through
// the record classes.
#include "trade/ListeArtikel.h"
#include "trade/ListeRechnungen.h"
#include "lists/tests/ListTestHost.h"
#include "family/kvhandel/records/tests/HandelDb.h"
#include "family/kvimmoass/records/Adresse.h"
#include "lists/tests/resource.h"
#include "testsupport/GuiEnvironment.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
template <typename List> using CListHost = listtest::CHost<List, IDD_LISTTEST, IDC_LISTTEST_LIST>;
using listtest::column;
using listtest::rows;
using listtest::titles;

// Adds two addresses and six articles to the database that HandelDbTest prepares. The helper
// methods return the new record's id, which later calls take as their parent.
class TradeListsTest : public HandelDbTest
{
  protected:
    void SetUp() override
    {
        HandelDbTest::SetUp();
        // A skip or fatal failure in the base SetUp only returns from that function, so it has to
        // be asked for here. Without this check the inserts below would run with no usable
        // database.
        if (IsSkipped() || HasFatalFailure())
            return;
        ASSERT_EQ(CAdresse().Exists(1), 1);
        m_kunde = adresse("KUNDE");
        m_andere = adresse("ANDERE");
        // The quote, % and _ have a meaning of their own in SQL. A prefix "A_" taken as a pattern
        // would match all five references beginning with A, not just A_1. B1 is the one that no
        // prefix "A" may find.
        for (const char* ref : {"A'1", "A%1", "A_1", "AX1", "AXY", "B1"})
        {
            COldArtikel a;
            a.Referenz1 = ref;
            a.Bezeichnung = std::string("Artikel ") + ref;
            // The three prices differ, so a list that shows the wrong one fails: the stock list
            // expects 12,50 and the picking list 20,00.
            a.Einzelpreis = 12.5;
            a.EvPreis = 20;
            a.EkFremd = 8;
            a.MengenEinheit = "St";
            // A fatal failure here ends SetUp, and the test body is then not run on half the
            // articles.
            ASSERT_NE(a.QuickInsert(false), 0u);
        }
    }
    unsigned adresse(const char* suchbegriff)
    {
        CAdresse a;
        a.Suchbegriff = suchbegriff;
        return a.QuickInsert(false);
    }
    // The date is fixed because the expected rows of the open order lists contain it. The number
    // need not be unique; one test makes two orders with number 1.
    unsigned auftrag(unsigned idAdr, long nummer)
    {
        CAuftrag a;
        a.IDParent = idAdr;
        a.Nummer = nummer;
        a.Datum = CString("03.02.2026");
        return a.QuickInsert(false);
    }
    // The type decides what idParent refers to: an order for ALR_AUFTRAG, but a single order line
    // for WG_AUFTRAGSPOSITION.
    unsigned link(int type, unsigned idParent, unsigned idWare)
    {
        CWarengeschichte g;
        return g.Link(type, idParent, idWare);
    }
    unsigned m_kunde = 0;
    unsigned m_andere = 0;
};
} // namespace

TEST_F(TradeListsTest, EachModeHasItsColumnsAndAModeOutsideHasNone)
{
    struct Case
    {
        // Kept as int so that the table can also hold 7, which lies outside the modes; it is cast
        // only for Init.
        int mode;
        const char* titles;
    };
    const Case cases[] = {
        {0,
         "Referenz|Bezeichnung|Einzelpreis|Bestand|Lager|Kollektion|Auswahl|Auftrag|Bestellt|Rückstand|Frei|"
         "Reserviert"},
        {1, "Referenz|Bezeichnung|Einkauspreis|Bestellt"},
        {2, "Auftrag|vom|Referenz|Bezeichnung|Offen"},
        {3, "Suchbegriff|Auftrag|vom|Referenz|Bezeichnung|Offen"},
        {4, "Text"},
        {5, "Text"},
        {6, "Artikel|ME|€"},
        {7, ""},
    };
    for (const Case& c : cases)
    {
        CListHost<CListeArtikel> host;
        ASSERT_TRUE(host.CreateForRun(false));
        host.m_list.Init(LA_TYPE(c.mode));
        EXPECT_EQ(titles(host.m_list), c.titles) << "mode " << c.mode;
        // Both overloads are called in each mode, whichever one the mode is meant for. For modes 0
        // to 6 the calls just have to return; a row count is checked for mode 7 alone.
        host.m_list.LoadData(std::string("A"));
        host.m_list.LoadData(0u);
        if (c.mode == 7)
        {
            EXPECT_EQ(host.m_list.GetCount(), 0);
        }
        host.DestroyWindow();
    }
}

TEST_F(TradeListsTest, APrefixFindsExactlyTheReferencesThatBeginWithIt)
{
    struct Case
    {
        const char* prefix;
        const char* references;
    };
    // The references of the last row are not compared, since an empty prefix is checked by its
    // count instead.
    const Case cases[] = {
        {"A'", "A'1"}, {"A%", "A%1"}, {"A_", "A_1"}, {"AX", "AX1|AXY"}, {"", ""},
    };
    // One list serves all prefixes, so each load must replace the rows of the one before. The
    // final "A" has to bring the six rows of the empty prefix down to five.
    CListHost<CListeArtikel> host;
    ASSERT_TRUE(host.CreateForRun(false));
    host.m_list.Init(LA_ARTIKEL);
    for (const Case& c : cases)
    {
        host.m_list.LoadData(std::string(c.prefix));
        std::string refs = column(host.m_list, 0);
        if (*c.prefix)
        {
            EXPECT_EQ(refs, c.references) << "prefix " << c.prefix;
        }
        else
        {
            EXPECT_EQ(host.m_list.GetCount(), 6) << "an empty prefix lists every article";
        }
    }
    {
        host.m_list.LoadData(std::string("A"));
        EXPECT_EQ(host.m_list.GetCount(), 5);
    }
    // Every article costs 12.5, so this cell does not depend on which one comes first.
    EXPECT_EQ(host.m_list.GetCellText(0, 2), "12,50");
    host.DestroyWindow();

    // The order modes take the same literal prefix.
    for (const char* ref : {"A%1", "AX1"})
        position(auftrag(m_kunde, 1), ref, 1);
    CListHost<CListeArtikel> offen;
    ASSERT_TRUE(offen.CreateForRun(false));
    offen.m_list.Init(LA_AUFTRAEGE_OFFEN);
    offen.m_list.LoadData(std::string("A%"));
    // Column 3 is the reference in this mode. If % acted as a wildcard, the order for AX1 would be
    // listed too.
    EXPECT_EQ(column(offen.m_list, 3), "A%1");
    offen.DestroyWindow();
}

TEST_F(TradeListsTest, QuantityCellsShowTheFiguresOfTheReferenceAsPlainNumbersAndNothingForZero)
{
    // Two items in stock, one of them reserved for an order of 1500 pieces.
    unsigned id1 = item("AX1", "S1");
    item("AX1", "S2");
    unsigned idAuftrag = auftrag(m_kunde, 7);
    // 1500 is large enough to reveal a thousands separator, which the plain number must not have.
    position(idAuftrag, "AX1", 1500);
    ASSERT_NE(link(ALR_AUFTRAG, idAuftrag, id1), 0u);

    CListHost<CListeArtikel> host;
    ASSERT_TRUE(host.CreateForRun(false));
    host.m_list.Init(LA_ARTIKEL);
    host.m_list.LoadData(std::string("AX"));
    // For AX1 the row below follows from 2 items, 1500 ordered and 1 item linked to the order:
    // 1500 - 1 = 1499 in arrears, 2 - 1 = 1 free and 1 reserved. AXY has no items or orders, so
    // its nine quantity cells stay empty.
    ASSERT_EQ(host.m_list.GetCount(), 2);
    // Bestand, Lager, Kollektion, Auswahl, Auftrag, Bestellt, Rückstand, Frei, Reserviert
    EXPECT_EQ(rows(host.m_list), "AX1|Artikel AX1|12,50|2|2|||1500||1499|1|1/"
                                 "AXY|Artikel AXY|12,50|||||||||");
    EXPECT_EQ(CListeArtikel::GetMengeText(nullptr, nullptr, AM_BESTAND), "");
    host.DestroyWindow();
}

TEST_F(TradeListsTest, OrderedItemsAreCountedPerReferenceUntilTheyAreReceived)
{
    // Only the links count here; no purchase order record is made for the numbers 11 and 12.
    unsigned bestellung = 11;
    unsigned a = item("AX1", "1"), b = item("AX1", "2"), c = item("AX1", "3"), d = item("AXY", "4");
    for (unsigned w : {a, b, c, d})
        ASSERT_NE(link(ALR_BESTELLUNG, bestellung, w), 0u);
    // A second link of this type takes an item out of the ordered count. AX1 goes from 3 to 2,
    // while AXY goes from 1 to 0 and loses its row altogether.
    ASSERT_NE(link(ALR_KREDITOR, 12, c), 0u) << "received";
    ASSERT_NE(link(ALR_KREDITOR, 12, d), 0u) << "received";
    item("AX1", "never ordered");

    CListHost<CListeArtikel> host;
    ASSERT_TRUE(host.CreateForRun(false));
    host.m_list.Init(LA_BESTELLT);
    host.m_list.LoadData(std::string("AX"));
    EXPECT_EQ(rows(host.m_list), "AX1|Ware AX1|100,00|2");
    host.DestroyWindow();
}

TEST_F(TradeListsTest, OpenOrderLinesShowTheirQuantityLessTheDeliveredItems)
{
    // The first line is delivered in part, 3 - 1 = 2 still open. The second is delivered in full,
    // 1 - 1 = 0, and must disappear from both modes.
    unsigned eigenerAuftrag = auftrag(m_kunde, 41);
    unsigned teil = position(eigenerAuftrag, "AX1", 3);
    unsigned ganz = position(eigenerAuftrag, "AXY", 1);
    unsigned w1 = item("AX1", "1");
    unsigned w2 = item("AXY", "2");
    ASSERT_NE(link(WG_AUFTRAGSPOSITION, teil, w1), 0u);
    ASSERT_NE(link(WG_AUFTRAGSPOSITION, ganz, w2), 0u);
    position(auftrag(m_andere, 42), "AX1", 5);

    struct Case
    {
        LA_TYPE mode;
        const char* rows;
    };
    // The address set on the list limits LA_AUFTRAG_OFFEN to the customer's order 41.
    // LA_AUFTRAEGE_OFFEN is given the same address but still shows order 42 of the other one.
    const Case cases[] = {
        {LA_AUFTRAG_OFFEN, "41|03.02.2026|AX1||2"},
        {LA_AUFTRAEGE_OFFEN, "ANDERE|42|03.02.2026|AX1||5/KUNDE|41|03.02.2026|AX1||2"},
    };
    for (const Case& c : cases)
    {
        CListHost<CListeArtikel> host;
        ASSERT_TRUE(host.CreateForRun(false));
        host.m_list.Init(c.mode);
        // Must be set before LoadData, which receives only the prefix.
        host.m_list.m_nIDAdr = int(m_kunde);
        host.m_list.LoadData(std::string("AX"));
        EXPECT_EQ(rows(host.m_list, true), c.rows) << "mode " << c.mode;
        host.DestroyWindow();
    }
}

TEST_F(TradeListsTest, PropertiesOfAnArticleAndThoseItLacksAndAllArticlesForPicking)
{
    unsigned idArtikel = COldArtikel().GetIDByReferenz("AX1");
    ASSERT_NE(idArtikel, 0u);
    for (const char* text : {"rot", "blau", "grün"})
    {
        CArtikelEigenschaftAuswahl a;
        a.Text = text;
        ASSERT_NE(a.QuickInsert(false), 0u);
    }
    // The article gets two of the three texts on offer, which leaves "grün" as the one it lacks.
    // Nothing but the text ties the two kinds of record together.
    for (const char* text : {"rot", "blau"})
    {
        CArtikelEigenschaft e;
        e.IDParent = idArtikel;
        e.Text = text;
        ASSERT_NE(e.QuickInsert(false), 0u);
    }
    struct Case
    {
        LA_TYPE mode;
        unsigned id;
        const char* rows;
    };
    // The id raised by 100 stands for an article without properties, so all three are offered.
    // LA_BESTELLT stays empty because nothing has been ordered in this test.
    const Case cases[] = {
        {LA_EIGENSCHAFTEN, idArtikel, "blau/rot"},
        {LA_EIGENSCHAFTEN_AUSWAHL, idArtikel, "grün"},
        {LA_EIGENSCHAFTEN_AUSWAHL, idArtikel + 100, "blau/grün/rot"},
        {LA_AUSWAHL, 0,
         "Artikel A%1|St|20,00/Artikel A'1|St|20,00/Artikel AX1|St|20,00/Artikel AXY|St|20,00/Artikel A_1|St|"
         "20,00/Artikel B1|St|20,00"},
        {LA_BESTELLT, 0, ""},
    };
    for (const Case& c : cases)
    {
        CListHost<CListeArtikel> host;
        ASSERT_TRUE(host.CreateForRun(false));
        host.m_list.Init(c.mode);
        host.m_list.LoadData(c.id);
        EXPECT_EQ(c.mode == LA_AUSWAHL ? rows(host.m_list, true) : rows(host.m_list), c.rows)
            << "mode " << c.mode << " article " << c.id;
        host.DestroyWindow();
    }
}

TEST_F(TradeListsTest, InvoicesNewestFirstAndDeletingOneDeletesItsLines)
{
    unsigned ids[2] = {};
    // Both invoices bear the same date, so the expected order, 1002 before 1001, cannot come from
    // the date.
    for (int n = 0; n < 2; ++n)
    {
        CRechnungY r;
        r.IDParent = m_kunde;
        r.Rechnungsnummer = long(1001 + n);
        r.Datum = CString("01.03.2026");
        ids[n] = r.QuickInsert(false);
        ASSERT_NE(ids[n], 0u);
        for (double menge : {2.0, 3.0})
        {
            CRechnungsposition p;
            p.IDParent = ids[n];
            p.Referenz1 = "AX1";
            p.Bezeichnung = "Artikel AX1";
            p.Menge = menge;
            p.Einzelpreis = 3.5;
            ASSERT_NE(p.QuickInsert(false), 0u);
        }
    }
    CListHost<CListeRechnungspositionen> positionen;
    ASSERT_TRUE(positionen.CreateForRun(false));
    positionen.m_list.Init();
    positionen.m_list.LoadData(int(ids[0]));
    EXPECT_EQ(titles(positionen.m_list), "Referenz|Menge|Bezeichnung|Einzelpreis|Preis");
    // The price is quantity times unit price: 2 * 3.5 = 7,00 and 3 * 3.5 = 10,50. The lines of the
    // second invoice must not appear.
    EXPECT_EQ(column(positionen.m_list, 4), "7,00|10,50");
    positionen.DestroyWindow();

    CListHost<CListeRechnungen> host;
    ASSERT_TRUE(host.CreateForRun(false));
    host.m_list.Init();
    host.m_list.LoadData(int(m_kunde));
    EXPECT_EQ(titles(host.m_list), "Rechnungsnummer|Datum");
    EXPECT_EQ(rows(host.m_list), "1002|01.03.2026/1001|01.03.2026");
    ASSERT_TRUE(host.m_list.SelectRowByID(ids[0]));
    EXPECT_EQ(host.m_list.DeleteSelected(false), 1);
    // The list has to drop the row by itself, as the test does not load it again.
    EXPECT_EQ(column(host.m_list, 0), "1002");
    // The query gives one invoice id per remaining line. Two lines of the second invoice give its
    // id twice; a line left over from the deleted one would add another id.
    EXPECT_EQ(value("SELECT GROUP_CONCAT(IDRechnung) FROM rechnungspositionen"),
              std::to_string(ids[1]) + "," + std::to_string(ids[1]));
    // No invoice belongs to address 0, so this load must also clear the remaining row.
    host.m_list.LoadData(0);
    EXPECT_EQ(host.m_list.GetCount(), 0);
    host.DestroyWindow();
}
