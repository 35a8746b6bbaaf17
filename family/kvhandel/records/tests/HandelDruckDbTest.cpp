// The trade printouts beyond the documents' own layout: the only-open flag of lent notes, the
// goods history of one item, the article list, and the company's letter paper on every kind.
#include "core/Escape.h"
#include "core/tests/FixedClock.h"
#include "platform/afxbase/MessageBox.h"
#include "family/kvhandel/records/ArtikellistePdf.h"
#include "family/kvhandel/records/Backorder.h"
#include "family/kvhandel/records/Warenbestand.h"
#include "family/kvhandel/records/tests/HandelDb.h"
#include "family/kvimmoass/records/Adresse.h"
#include "platform/pdf/tests/PdfProbe.h"
#include "testsupport/TempPath.h"

#include <fstream>
#include <functional>

namespace
{
// A 2 x 2 picture in red (200, 40, 40).
const char kRedPng[] =
    "\x89\x50\x4e\x47\x0d\x0a\x1a\x0a\x00\x00\x00\x0d\x49\x48\x44\x52\x00\x00\x00\x02\x00\x00"
    "\x00\x02\x08\x02\x00\x00\x00\xfd\xd4\x9a\x73\x00\x00\x00\x10\x49\x44\x41\x54\x78\x9c\x63"
    "\x38\xa1\xa1\x01\x44\x0c\x10\x0a\x00\x21\x2e\x04\x61\x1e\xe0\x6d\xc2\x00\x00\x00\x00\x49"
    "\x45\x4e\x44\xae\x42\x60\x82";

// Adds one customer, one supplier and a recorder for message boxes to the trade tables. The
// helpers build documents with a chosen date and link items to them through the goods history,
// which the printouts then read.
class HandelDruckDbTest : public HandelDbTest
{
  protected:
    void SetUp() override
    {
        HandelDbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        m_idKunde = adresse("Muster GmbH");
        m_idLieferant = adresse("Lieferant AG");
        ASSERT_NE(m_idKunde, 0u);
        ASSERT_NE(m_idLieferant, 0u);
        // Boxes are answered with IDOK at once and only their text is kept, so a printout cannot
        // stop to wait for a user. The handler captures this fixture, which is why TearDown must
        // put the previous one back before the object goes away.
        m_previous = SetMessageBoxHandler([this](HWND, const CString& text, const CString&, UINT) {
            m_messages.push_back(text.GetString());
            return IDOK;
        });
    }
    void TearDown() override
    {
        SetMessageBoxHandler(m_previous);
        HandelDbTest::TearDown();
    }
    unsigned adresse(const std::string& name)
    {
        CAdresse a;
        // The address table is not among those the trade fixture creates, so it is made sure of
        // before the insert.
        a.Exists(1);
        a.FirmenName = name;
        a.Ort = "Köln";
        return a.QuickInsert(false);
    }
    // A document of the kind, dated, with its ID.
    template <typename Doc> unsigned beleg(Doc& doc, unsigned idAdr, long datum, int sub = 100)
    {
        // The cast calls the three-argument Add through the base class, whatever Add the document
        // class declares itself. The value of sub chooses the kind of delivery note; the other
        // documents here go with the default of 100.
        const unsigned id = static_cast<CALR&>(doc).Add(idAdr, 1, sub);
        doc.Datum = datum;
        // Add has already written the row, so the date set afterwards reaches the table only
        // through this Update.
        EXPECT_NE(doc.Update(""), 0);
        return id;
    }
    bool link(unsigned idWare, int type, unsigned idParent)
    {
        CWare w;
        // The item is loaded first, and AddTo is not reached when the ID is unknown; both cases
        // come back as false.
        return w.Seek(int(idWare)) == 1 && w.AddTo(type, idParent);
    }

    unsigned m_idKunde = 0;
    unsigned m_idLieferant = 0;
    std::vector<std::string> m_messages;
    MessageBoxHandler m_previous;
};
} // namespace

// An item is open on a note when its last loan there was not followed by a return to the same
// note. Of the four items only ZURUECK fails this: OFFEN never came back, WIEDER was lent again
// after its return, and ANDERSWO was returned on the other note.
TEST_F(HandelDruckDbTest, OnlyOpenPrintsTheLentItemsNotYetBack)
{
    struct Case
    {
        const char* what;
        // The note's sub type, the link type of the loan and the link type of the return belong
        // together: sub 1 goes with 5, sub 2 with 6.
        int sub, lent, back;
    } cases[] = {{"Auswahl", 1, 5, WG_ZURUECK_AUSWAHL}, {"Kollektion", 2, 6, WG_ZURUECK_KOLLEKTION}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        CLieferschein note, other;
        beleg(note, m_idKunde, 20240310, c.sub);
        // The second note has the same kind, customer and date, so a return can be assigned to the
        // right note only by the parent ID.
        beleg(other, m_idKunde, 20240310, c.sub);
        // The case name as prefix keeps the references of both rounds apart, as in "Auswahl-OFFEN"
        // and "Kollektion-OFFEN".
        const std::string p = c.what;
        const unsigned offen = item(p + "-OFFEN"), zurueck = item(p + "-ZURUECK"),
                       wieder = item(p + "-WIEDER"), anderswo = item(p + "-ANDERSWO");
        ASSERT_TRUE(link(offen, c.lent, note.ID));
        ASSERT_TRUE(link(zurueck, c.lent, note.ID));
        ASSERT_TRUE(link(zurueck, c.back, note.ID));
        ASSERT_TRUE(link(wieder, c.lent, note.ID));
        ASSERT_TRUE(link(wieder, c.back, note.ID));
        ASSERT_TRUE(link(wieder, c.lent, note.ID));
        // Back from another note does not close this one.
        ASSERT_TRUE(link(anderswo, c.lent, note.ID));
        ASSERT_TRUE(link(anderswo, c.back, other.ID));

        // The same note is printed twice with only the flag changed, so a difference in the text
        // comes from the flag.
        for (bool nurOffene : {false, true})
        {
            note.m_bNurOffene = nurOffene;
            ASSERT_TRUE(note.MakePdfFile("Lieferschein", false));
            const std::string text = kvtest::PdfText(note.GetFileName());
            for (const std::string& ref : {p + "-OFFEN", p + "-WIEDER", p + "-ANDERSWO"})
                EXPECT_NE(text.find(ref), std::string::npos) << ref << " open: " << nurOffene << "\n" << text;
            // The returned item must be there when all items are printed and gone when only open
            // ones are, hence the comparison with the negated flag.
            EXPECT_EQ(text.find(p + "-ZURUECK") != std::string::npos, !nurOffene) << "open: " << nurOffene;
        }
    }
}

// Ten links are stored and eight rows are expected, because the order position and the rebuild
// have no row of their own. The rows are compared first as data and then once more in the text of
// the printed history.
TEST_F(HandelDruckDbTest, GoodsHistoryShowsEachDocumentInItsOrderAndPrintsIt)
{
    // The return is expected with today's date and not with the note's 06.03.2024, so the clock is
    // held still between storing the link and computing the expected text.
    kvtest::FixedClock clock(2026, 3, 14);
    const unsigned ware = item("HIST-1", "GH-4711");
    CBestellung bestellung;
    CKreditor kreditor;
    CAuftrag auftrag;
    CLieferschein lieferschein, auswahl;
    CRechnung rechnung;
    beleg(bestellung, m_idLieferant, 20240301);
    beleg(kreditor, m_idLieferant, 20240302);
    // For goods received the history shows this invoice number in place of the document's own
    // number, so the expected cell is "RE-77" and not "1".
    kreditor.Rechnungsnummer = "RE-77";
    ASSERT_NE(kreditor.Update(""), 0);
    beleg(auftrag, m_idKunde, 20240303);
    const unsigned pos = position(auftrag.ID, "HIST-1", 1);
    beleg(lieferschein, m_idKunde, 20240304, 0);
    beleg(rechnung, m_idKunde, 20240305);
    beleg(auswahl, m_idKunde, 20240306, 1);
    // Links that are no document of their own stand between the others.
    for (auto [type, parent] :
         std::initializer_list<std::pair<int, unsigned>>{{ALR_BESTELLUNG, bestellung.ID},
                                                         {ALR_KREDITOR, kreditor.ID},
                                                         {ALR_AUFTRAG, auftrag.ID},
                                                         {WG_AUFTRAGSPOSITION, pos},
                                                         {ALR_LIEFERSCHEIN, lieferschein.ID},
                                                         {WG_UMBAU_INPUT, 1},
                                                         {ALR_RECHNUNG, rechnung.ID},
                                                         {5, auswahl.ID},
                                                         {WG_ZURUECK_AUSWAHL, auswahl.ID},
                                                         {ALR_GUTSCHRIFT, 999}})
        ASSERT_TRUE(link(ware, type, parent)) << type;
    CDatum heute;
    heute.Today();
    // The other documents have number 1 because each is the first in its range. The plain and the
    // selection delivery note both get 1, as they are counted separately although they share a
    // table.
    const std::vector<std::vector<std::string>> expected = {
        {"Bestellung", "1", "01.03.2024", "Lieferant AG"},
        {"Wareneingang", "RE-77", "02.03.2024", "Lieferant AG"},
        {"Auftrag", "1", "03.03.2024", "Muster GmbH"},
        {"Lieferschein", "1", "04.03.2024", "Muster GmbH"},
        {"Rechnung", "1", "05.03.2024", "Muster GmbH"},
        {"Auswahllieferschein", "1", "06.03.2024", "Muster GmbH"},
        {"Von Auswahl zurück", "1", heute.StandardText(), "Muster GmbH"},
        {"Gutschrift", "", "", ""}, // the credit note is gone: the cleared record's values
    };
    CWare w;
    ASSERT_EQ(w.Seek(int(ware)), 1);
    std::vector<std::vector<std::string>> shown;
    for (const GoodsHistoryRow& r : GoodsHistoryRows(w.m_Geschichte, ware))
        shown.push_back({r.dokument, r.belegnummer, r.datum, r.adresse});
    EXPECT_EQ(shown, expected);

    // Printed after the history was stepped through to its end, as the history dialog leaves it.
    while (w.m_Geschichte.GetNextIDParent(ware))
    {
    }
    ASSERT_TRUE(w.m_Geschichte.MakePdfFile("Warenhistorie", false));
    const std::string text = kvtest::PdfText(w.m_Geschichte.GetFileName());
    for (const char* s : {"Warenhistorie", "HIST-1", "GH-4711", "Ware HIST-1", "Dokument", "Belegnummer"})
        EXPECT_NE(text.find(s), std::string::npos) << s << "\n" << text;
    // The position moves on with each hit, so the printed cells must follow one another in the
    // expected order and a text standing only further up does not count.
    size_t at = 0;
    for (const auto& row : expected)
        for (const std::string& cell : row)
        {
            // An empty text is found at any position, so searching for it would prove nothing.
            if (cell.empty())
                continue;
            const size_t found = text.find(cell, at);
            ASSERT_NE(found, std::string::npos) << cell << " after " << at << "\n" << text;
            at = found;
        }
}

// The articles are inserted with B-200 before A-100, so a list printed in the order of insertion
// would fail the final comparison.
TEST_F(HandelDruckDbTest, ArticleListPrintsReferenceNameAndPrice)
{
    for (auto [ref, name, preis] : std::initializer_list<std::tuple<const char*, const char*, double>>{
             {"B-200", "Zweiter Artikel", 7.5}, {"A-100", "Erster Artikel", 12.5}})
    {
        COldArtikel a;
        a.Referenz1 = ref;
        a.Bezeichnung = name;
        a.Einzelpreis = preis;
        ASSERT_NE(a.QuickInsert(false), 0u);
    }
    CArtikellistePdf liste;
    ASSERT_TRUE(liste.MakePdfFile("Artikelliste", false));
    const std::string text = kvtest::PdfText(liste.GetFileName());
    // Prices are printed with a decimal comma and two places, so 12.5 must appear as "12,50" and
    // 7.5 as "7,50".
    for (const char* s :
         {"Artikelliste", "Referenz", "Bezeichnung", "Einzelpreis", "Erster Artikel", "12,50", "7,50"})
        EXPECT_NE(text.find(s), std::string::npos) << s << "\n" << text;
    EXPECT_LT(text.find("A-100"), text.find("B-200")) << "by reference";
}

// Five settings of the two letter paper files are tried on five kinds of printout. Each run checks
// three things: which files are named in message boxes, whether the first page shows the red
// picture, and whether the printout still has its text.
TEST_F(HandelDruckDbTest, LetterPaperOfTheCompanyOnEveryPrintoutAndAnUnreadableOneNamedOnce)
{
    const auto dir = kvtest::uniqueTempDir("handel-briefpapier");
    const std::string rot = (dir / "rot.png").string(), kaputt = (dir / "kaputt.png").string();
    // The size comes from the array, since the picture contains zero bytes at which a string
    // length would stop; the 1 taken off is the terminator added by the literal. Binary mode keeps
    // the line feed bytes inside the data unchanged.
    std::ofstream(rot, std::ios::binary).write(kRedPng, sizeof kRedPng - 1);
    // This file can be opened but holds no picture, while the path of fehlt is never created, so
    // both ways of being unreadable are covered.
    std::ofstream(kaputt) << "kein Bild";
    const std::string fehlt = (dir / "fehlt.png").string();

    CRechnung rechnung;
    beleg(rechnung, m_idKunde, 20240310);
    const unsigned ware = item("BP-1", "BP-SN");
    ASSERT_TRUE(link(ware, ALR_RECHNUNG, rechnung.ID));
    ASSERT_TRUE(link(ware, ALR_KREDITOR, 1));
    struct Druck
    {
        const char* what;
        // A factory instead of a finished object gives each run a fresh printout, so nothing
        // remembered from an earlier one, such as a file already named, can influence the
        // messages.
        std::function<std::unique_ptr<CPDF>()> make;
    } drucke[] = {
        {"invoice",
         [&] {
             auto r = std::make_unique<CRechnung>();
             r->Seek(int(rechnung.ID));
             return std::unique_ptr<CPDF>(std::move(r));
         }},
        {"stock list", [] { return std::make_unique<CWarenbestand>(); }},
        {"backorder", [] { return std::make_unique<CBackorder>(); }},
        {"goods history",
         [&] {
             auto g = std::make_unique<CWarengeschichte>();
             // The history is told only the item's ID; it is neither loaded nor stepped through
             // before printing.
             g->IDWare = int(ware);
             return std::unique_ptr<CPDF>(std::move(g));
         }},
        {"article list", [] { return std::make_unique<CArtikellistePdf>(); }},
    };
    struct Case
    {
        const char* what;
        bool flag;
        std::string erste, zweite;
        bool rot;                       // the first page shows the red letter paper
        std::vector<std::string> named; // the files named as unreadable
    } cases[] = {
        {"readable", true, rot, "", true, {}},
        {"switched off", false, rot, "", false, {}},
        {"missing, the same for both pages", true, fehlt, fehlt, false, {fehlt}},
        {"second page unreadable", true, rot, kaputt, true, {kaputt}},
        {"both unreadable", true, kaputt, fehlt, false, {kaputt, fehlt}},
    };
    CGlobal firma;
    for (const Case& c : cases)
    {
        // Both settings are written for each case, also when the second is empty, because the
        // values of the previous case would otherwise still be stored.
        firma.Set("STAMMDATEN Briefpapier", c.erste);
        firma.Set("STAMMDATEN Briefpapier 2te Seite", c.zweite);
        for (const Druck& d : drucke)
        {
            SCOPED_TRACE(std::string(c.what) + ", " + d.what);
            m_messages.clear();
            auto doc = d.make();
            // The flag decides whether the letter paper is used: with a readable file and the flag
            // off, neither picture nor message is expected.
            doc->Briefpapier = c.flag;
            ASSERT_TRUE(doc->MakePdfFile("Briefpapier", false));
            std::vector<std::string> expected;
            // Messages come in page order and a file is named once per printout. With fehlt set
            // for both pages one message is expected, with kaputt and fehlt two. The second page's
            // file is named even if the first page's was readable.
            for (const std::string& datei : c.named)
                expected.push_back("Das Briefpapier \"" + datei + "\" kann nicht gelesen werden.");
            EXPECT_EQ(m_messages, expected);
            kvtest::PdfPicture bild(doc->GetFileName());
            // The point lies close to the corner of the page, where the letter paper shows and the
            // printed text is not expected to cover it.
            const kvtest::Rgb ecke = bild.at(5, 5);
            EXPECT_EQ(kvtest::Near(ecke, 200, 40, 40), c.rot)
                << int(ecke.r) << "," << int(ecke.g) << "," << int(ecke.b);
            EXPECT_FALSE(kvtest::PdfText(doc->GetFileName()).empty()) << "printed all the same";
        }
    }
}
