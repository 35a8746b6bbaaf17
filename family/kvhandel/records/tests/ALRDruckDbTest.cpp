/*
 * Prints trade documents, the stock list and the backorder list to PDF files from a test database
 * and searches the text read back from them. SetUp stores one address, whose ID the tests give to
 * their documents, and link() puts priced items on a document. In each test the rows are written
 * first, then MakePdfFile runs, and only then is the file named by GetFileName read. Quantities
 * and prices are small round numbers, so the sums expected in a printout can be worked out by
 * hand.
 */
#include "family/kvhandel/records/Backorder.h"
#include "family/kvhandel/records/Warenbestand.h"
#include "family/kvhandel/records/tests/HandelDb.h"
#include "family/kvimmoass/records/Adresse.h"
#include "platform/pdf/tests/PdfProbe.h"

#include <functional>

namespace
{
class ALRDruckDbTest : public HandelDbTest
{
  protected:
    void SetUp() override
    {
        HandelDbTest::SetUp();
        // A skip or fatal failure in the base SetUp leaves only that function, so it has to be
        // asked for here; otherwise the address would be inserted without a usable database.
        if (IsSkipped() || HasFatalFailure())
            return;
        CAdresse a;
        ASSERT_EQ(a.Exists(1), 1);
        a.FirmenName = "Muster GmbH";
        a.Strasse = "Ring 7";
        a.Plz = "50667";
        a.Ort = "Köln";
        m_idAdr = a.QuickInsert(false);
        ASSERT_NE(m_idAdr, 0u);
    }
    // Links n items of the reference, priced, to the document with the type.
    void link(int type, unsigned idDoc, const std::string& ref, int n, double preis)
    {
        // Each round stores a new item, so n rows share one reference and one price. A failed
        // ASSERT ends link() only, while the calling test runs on with fewer items on its
        // document.
        for (int i = 0; i < n; ++i)
        {
            CWare w;
            w.Referenz1 = ref;
            w.Bezeichnung = "Artikel " + ref;
            w.Einzelpreis = preis;
            ASSERT_NE(w.QuickInsert(false), 0u);
            ASSERT_TRUE(w.AddTo(type, idDoc));
        }
    }
    // ID of the address stored by SetUp, taken as the customer or supplier of the documents.
    unsigned m_idAdr = 0;
};

size_t count(const std::string& text, const std::string& what)
{
    // The search goes on one character after the last hit, so overlapping hits count too: "aa" is
    // found twice in "aaa".
    size_t n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
        ++n;
    return n;
}
} // namespace

TEST_F(ALRDruckDbTest, EachKindPrintsItsTitleAddressPositionsAndTotals)
{
    struct Case
    {
        const char* what;
        // A factory instead of an object, because each row needs a fresh document of its own
        // class.
        std::function<std::unique_ptr<CALR>()> make;
        int sub;
        // The type under which items are linked, which is not the sub-type given to Add: the
        // Auswahl note has sub 1 and links with 5, the Kollektion note sub 2 and 6.
        int linkType;
        long datum;
        bool keineMwSt;
        // Texts particular to this row; those common to all kinds are checked after them in the
        // loop.
        std::vector<std::string> shown;
    } cases[] = {
        {"invoice of 2024",
         [] { return std::make_unique<CRechnung>(); },
         100,
         ALR_RECHNUNG,
         20240310,
         false,
         {"Rechnung Nr. 1", "10.03.2024", "MwSt. 19 %", "100,00", "19,00", "119,00"}},
        {"invoice of 2006",
         [] { return std::make_unique<CRechnung>(); },
         100,
         ALR_RECHNUNG,
         20060310,
         false,
         {"Rechnung Nr. 2", "MwSt. 16 %", "16,00", "116,00"}},
        {"invoice without VAT",
         [] { return std::make_unique<CRechnung>(); },
         100,
         ALR_RECHNUNG,
         20240310,
         true,
         {"Rechnung Nr. 3", "ohne MwSt.", "0,00"}},
        {"credit note",
         [] { return std::make_unique<CGutschrift>(); },
         100,
         ALR_GUTSCHRIFT,
         20240310,
         false,
         {"Gutschrift Nr. 1"}},
        {"delivery note",
         [] { return std::make_unique<CLieferschein>(); },
         0,
         ALR_LIEFERSCHEIN,
         20240310,
         false,
         {"Lieferschein Nr. 1"}},
        {"Auswahl note",
         [] { return std::make_unique<CLieferschein>(); },
         1,
         5,
         20240310,
         false,
         {"Auswahllieferschein Nr. 1"}},
        {"Kollektion note",
         [] { return std::make_unique<CLieferschein>(); },
         2,
         6,
         20240310,
         false,
         {"Kollektionslieferschein Nr. 1"}},
        {"purchase order",
         [] { return std::make_unique<CBestellung>(); },
         100,
         ALR_BESTELLUNG,
         20240310,
         false,
         {"Bestellung Nr. 1"}},
        {"goods received",
         [] { return std::make_unique<CKreditor>(); },
         100,
         ALR_KREDITOR,
         20240310,
         false,
         {"Wareneingangsprotokoll Nr. 1"}},
    };
    // The rows share one database and run in order, so the expected numbers depend on their
    // sequence: the three invoices get 1, 2 and 3, while each other kind, and each sub-type of the
    // delivery note, starts at 1.
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        auto doc = c.make();
        ASSERT_NE(doc->Add(m_idAdr, 1, c.sub), 0u);
        // The date is set after Add and has to be stored by Update before printing. The VAT rate
        // expected follows from it: 16 % for the invoice of 2006, 19 % for that of 2024.
        doc->Datum = c.datum;
        doc->Obertext = "Vielen Dank für Ihren Auftrag.";
        // The cast gives null for the other kinds, which then skip the flag.
        if (auto* r = dynamic_cast<CRechnung*>(doc.get()))
            r->KeineMwSt = c.keineMwSt ? 1 : 0;
        ASSERT_NE(doc->Update(""), 0);
        // Two items at 30 and one at 40 make 60,00 for REF-A and 100,00 net; with 19 % VAT that is
        // 19,00 and 119,00 gross, with 16 % it is 16,00 and 116,00.
        link(c.linkType, doc->ID, "REF-A", 2, 30);
        link(c.linkType, doc->ID, "REF-B", 1, 40);
        ASSERT_TRUE(doc->MakePdfFile("Beleg", false));
        const std::string text = kvtest::PdfText(doc->GetFileName());
        for (const std::string& s : c.shown)
            EXPECT_NE(text.find(s), std::string::npos) << s << "\n" << text;
        for (const char* s : {"Muster GmbH", "Ring 7", "50667 Köln", "Vielen Dank", "REF-A", "Artikel REF-B",
                              "60,00", "Netto", "Brutto", "Einzelpreis"})
            EXPECT_NE(text.find(s), std::string::npos) << s << "\n" << text;
    }
}

TEST_F(ALRDruckDbTest, AnOrderOfSixtyPositionsRunsOntoASecondPageWithItsHeading)
{
    CAuftrag auftrag;
    ASSERT_NE(auftrag.Add(m_idAdr, 1, 100), 0u);
    for (int i = 1; i <= 60; ++i)
    {
        CAuftragsPos p;
        p.IDParent = auftrag.ID;
        p.Referenz1 = "POS-" + std::to_string(i);
        p.Bezeichnung = "Zeile";
        p.Menge = 2;
        p.Einzelpreis = 5;
        ASSERT_NE(p.QuickInsert(false), 0u);
    }
    ASSERT_TRUE(auftrag.MakePdfFile("Auftrag", false));
    const std::string text = kvtest::PdfText(auftrag.GetFileName());
    // Two form feeds stand for two pages, and the column heading has to appear once on each.
    EXPECT_EQ(count(text, "\f"), 2u) << text;
    EXPECT_EQ(count(text, "Einzelpreis"), 2u);
    EXPECT_NE(text.find("POS-60"), std::string::npos);
    // find gives npos for a missing text, which is greater than any position, so this check means
    // something only together with the one before it.
    EXPECT_GT(text.find("POS-60"), text.find('\f'));
    EXPECT_NE(text.find("600,00"), std::string::npos) << "net of 60 x 2 x 5";
}

TEST_F(ALRDruckDbTest, StockListWithPricesAndBackorderList)
{
    CWare in, gone;
    ASSERT_EQ(in.Seek(int(item("LAGER-1", "SN-IN"))), 1);
    ASSERT_EQ(gone.Seek(int(item("LAGER-2", "SN-WEG"))), 1);
    in.Einkaufspreis = 12.5;
    in.Einzelpreis = 20;
    ASSERT_NE(in.Update(""), 0);
    // The link of type delivery note is what takes the item out of stock; the test creates no such
    // document.
    ASSERT_TRUE(gone.AddTo(ALR_LIEFERSCHEIN, 1));
    CWarenbestand bestand;
    bestand.m_bMitPreisen = true;
    ASSERT_TRUE(bestand.MakePdfFile("Warenbestand", false));
    std::string text = kvtest::PdfText(bestand.GetFileName());
    for (const char* s : {"Warenbestand", "SN-IN", "12,50", "20,00", "EK"})
        EXPECT_NE(text.find(s), std::string::npos) << s << "\n" << text;
    EXPECT_EQ(text.find("SN-WEG"), std::string::npos) << "a delivered item is no stock";

    // Compressed, an item stands for its article: one line with the number of its items in stock.
    item("LAGER-1", "SN-IN2");
    // LAGER-3 is in stock but its ID is not passed to AddIDWare, so its absence below shows that
    // the list keeps to the chosen items.
    ASSERT_NE(item("LAGER-3", "SN-DREI"), 0u);
    CWarenbestand artikel;
    artikel.m_bExpand = false;
    artikel.AddIDWare(unsigned(in.ID));
    ASSERT_TRUE(artikel.MakePdfFile("Warenbestand", false));
    text = kvtest::PdfText(artikel.GetFileName());
    const size_t lager1 = text.find("LAGER-1");
    ASSERT_NE(lager1, std::string::npos) << text;
    // Cuts the line from the reference to its end. Without a newline after it the length becomes
    // huge and substr stops at the end of the text.
    const std::string artikelZeile = text.substr(lager1, text.find('\n', lager1) - lager1);
    // The number of items stands last on the line; SN-IN and SN-IN2 share the reference, which
    // makes 2 although only one of them was added.
    EXPECT_EQ(artikelZeile.substr(artikelZeile.find_last_not_of(' ')), "2") << artikelZeile;
    for (const char* s : {"LAGER-2", "LAGER-3", "SN-"})
        EXPECT_EQ(text.find(s), std::string::npos) << s << "\n" << text;

    CAuftrag auftrag;
    ASSERT_NE(auftrag.Add(m_idAdr, 1, 100), 0u);
    const unsigned offen = position(auftrag.ID, "BO-1", 3);
    const unsigned voll = position(auftrag.ID, "BO-2", 1);
    CWare w;
    ASSERT_EQ(w.Seek(int(item("BO-1"))), 1);
    // A link to the order position counts as a delivery against it. BO-1 gets one of 3 and stays
    // open, BO-2 gets its only one and drops out of the list.
    ASSERT_TRUE(w.AddTo(WG_AUFTRAGSPOSITION, offen));
    ASSERT_EQ(w.Seek(int(item("BO-2"))), 1);
    ASSERT_TRUE(w.AddTo(WG_AUFTRAGSPOSITION, voll));
    CBackorder backorder;
    backorder.m_nIDAdr = int(m_idAdr);
    ASSERT_TRUE(backorder.MakePdfFile("Backorder", false));
    text = kvtest::PdfText(backorder.GetFileName());
    EXPECT_NE(text.find("Backorder"), std::string::npos) << text;
    EXPECT_NE(text.find("BO-1"), std::string::npos) << text;
    EXPECT_EQ(text.find("BO-2"), std::string::npos) << "a fully delivered line is no backorder\n" << text;
    // Ordered 3, delivered 1, open 2.
    const size_t line = text.find("BO-1");
    // The digits are looked for in this line alone, as they may well occur elsewhere in the
    // printout.
    const std::string zeile = text.substr(line, text.find('\n', line) - line);
    EXPECT_NE(zeile.find("3"), std::string::npos) << zeile;
    EXPECT_NE(zeile.find("2"), std::string::npos) << zeile;
}
