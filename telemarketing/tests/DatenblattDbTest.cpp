// The data sheets as the administration writes them: a document per output, the customers' IDs
// added, MakePdfFile with the sheet's name. Read back word by word.
#include "family/kvimmoass/records/tests/FibuDb.h"
#include "platform/pdf/tests/PdfProbe.h"
#include "telemarketing/ErstterminDatenblatt.h"
#include "telemarketing/TerminlegerDatenblatt.h"
#include "telemarketing/tests/TelemarketingDb.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

using kvtest::FindWord;
using kvtest::PdfWord;
using kvtest::PdfWords;

namespace
{
// Creates customers with their person and address records, writes the sheets into a document store
// of the test's own, and finds words in the PDF by text and position.
class Datenblatt : public TelemarketingDbTest
{
  protected:
    void SetUp() override
    {
        TelemarketingDbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        m_documents = std::make_unique<PrivateDocuments>();
        // Both tables must be there, since the sheets read income and tax data even for customers
        // who have none.
        ASSERT_EQ(CEinkommenBasis().Exists(1), 1);
        ASSERT_EQ(CSteuerdatenBasis().Exists(1), 1);
    }
    void TearDown() override
    {
        // Given back before the base tears down, in the reverse order of SetUp.
        m_documents.reset();
        TelemarketingDbTest::TearDown();
    }
    // A customer with a business address; a private address unless told otherwise.
    unsigned kunde(const std::string& name, bool mitPrivat = true)
    {
        // The person is inserted first because the addresses and the customer's record refer to
        // its ID. The result is the customer's ID, not the person's.
        CPerson p;
        p.Anrede = "Herr";
        p.Vorname = "Karl";
        p.Name = name;
        EXPECT_NE(p.QuickInsert(false), 0u);
        CAdresse firma;
        firma.FirmenName = name + " GmbH";
        firma.Strasse = "Hauptstr. 1";
        firma.Plz = "01067";
        firma.Ort = "Dresden";
        EXPECT_NE(firma.QuickInsert(false), 0u);
        CPotentiellerKunde pk;
        pk.IDPerson = p.ID;
        pk.IDAdrFirma = firma.ID;
        // Every customer belongs to the setter Tina and the agent Vera, whose names the tests look
        // for on the page.
        pk.IDTerminleger = tina;
        pk.IDVermittler = vera;
        if (mitPrivat)
        {
            CAdresse privat;
            privat.Strasse = "Gartenweg 7";
            privat.Plz = "01099";
            privat.Ort = "Dresden";
            privat.SelectPerson(int(p.ID));
            EXPECT_NE(privat.QuickInsert(false), 0u);
            pk.IDAdrPrivat = privat.ID;
        }
        EXPECT_NE(pk.QuickInsert(false), 0u);
        return pk.ID;
    }
    // Writes one sheet with a page for each ID, in the given order, and returns the file's path.
    std::string write(const std::vector<unsigned>& ids)
    {
        CErstterminDatenblatt sheet;
        for (unsigned id : ids)
            sheet.AddID(int(id));
        EXPECT_TRUE(sheet.MakePdfFile("Ersttermindatenblatt", true));
        return sheet.GetFileName();
    }
    // Finds a word by its text and left edge, within 1.5 units. A y below zero accepts any height;
    // otherwise y must lie within the word's height, widened by 2 on either side. The pointer
    // refers into the passed vector, which has to outlive it.
    static const PdfWord* at(const std::vector<PdfWord>& words, const std::string& text, double x, double y = -1)
    {
        for (const auto& w : words)
            if (w.text == text && std::fabs(w.xMin - x) < 1.5 && (y < 0 || (w.yMin - 2 <= y && y <= w.yMax + 2)))
                return &w;
        return nullptr;
    }

    std::unique_ptr<PrivateDocuments> m_documents;
};
} // namespace

TEST_F(Datenblatt, AppointmentPlaceAndSetterOfTheCustomer)
{
    // The customer without an appointment comes first, so anything carried over between pages
    // would show up.
    const unsigned ohneTermin = kunde("Ohnetermin");
    const unsigned mitOrt = kunde("Mitort");
    exec("UPDATE potentiellerkunde SET TerminOrt=1, AndererOrt='Cafe Prag', TerminDatum='2026-03-05', "
         "TerminZeit='14:30:00' WHERE ID=" + std::to_string(mitOrt));
    const std::string file = write({ohneTermin, mitOrt});
    const auto first = PdfWords(file, 1);
    const PdfWord* termin = at(first, "Termin:", 30);
    ASSERT_NE(termin, nullptr);
    // Nothing may stand to the right of the label on its own line, not even a zero date or time.
    for (const auto& w : first)
        EXPECT_FALSE(w.xMin > 90 && w.xMin < 340 && std::fabs(w.yMin - termin->yMin) < 3) << w.text;
    EXPECT_NE(at(first, "KNR:", 355, 735), nullptr);
    EXPECT_NE(at(first, "Tina", 420, 720), nullptr) << "the setter's user name";
    EXPECT_NE(at(first, "Vera", 95), nullptr) << "the agent";

    const auto second = PdfWords(file, 2);
    // 05.03.2026 is a Thursday, so the weekday is worked out from the date.
    EXPECT_NE(at(second, "Donnerstag", 95), nullptr);
    EXPECT_NE(FindWord(second, "14:30h"), nullptr);
    const PdfWord* strasse = at(second, "Hauptstr.", 95);
    const PdfWord* cafe = at(second, "Cafe", 95);
    ASSERT_NE(strasse, nullptr);
    ASSERT_NE(cafe, nullptr);
    // Heights grow upwards, so the street stands above the other place; a distance of two line
    // heights leaves one line empty between them.
    EXPECT_NEAR(strasse->yMin - cafe->yMin, 2 * (strasse->yMax - strasse->yMin), 6)
        << "an empty line between the place and the other place";
    EXPECT_EQ(FindWord(second, "Ohnetermin"), nullptr) << "each page from its own records";
    // Two IDs give two pages and no trailing third one with text.
    EXPECT_EQ(kvtest::PdfWords(file, 3).size(), 0u);
    // The logo on each page.
    const std::string images = kvtest::runCommand("pdfimages -list '" + file + "' 2>/dev/null");
    // The listing starts each line with the page number, so this finds an image on page 1 and the
    // next check one on page 2.
    EXPECT_NE(images.find("\n   1 "), std::string::npos) << images;
    EXPECT_NE(images.find("\n   2 "), std::string::npos) << images;
}

TEST_F(Datenblatt, WithoutPrivateAddressTheTaxFieldsShowTheirClearedTexts)
{
    const unsigned id = kunde("Ohneprivat", false);
    // This income row belongs to address ID 0, the ID a customer without a private address would
    // look up. Its rate of 9 must not be taken for his; the field has to read Keine.
    CEinkommenBasis e;
    e.IDAdr = 0;
    e.Kichensteuersatz = 9;
    ASSERT_NE(e.QuickInsert(false), 0u);
    const auto words = PdfWords(write({id}));
    EXPECT_NE(at(words, "verheiratet", 377.5), nullptr);
    const PdfWord* keine = FindWord(words, "Keine");
    ASSERT_NE(keine, nullptr);
    // The text is centred in its field, so its middle is compared and not its left edge.
    EXPECT_NEAR((keine->xMin + keine->xMax) / 2, 545, 1.5);
}

TEST_F(Datenblatt, ThreeIdsGiveThreePagesAndALongHistoryStopsAboveTheBottom)
{
    const unsigned a = kunde("Erster"), b = kunde("Zweiter"), c = kunde("Dritter");
    // Contacts hang on the person, not on the customer's record, so the person's ID is fetched
    // first.
    const unsigned person = unsigned(std::stoul(value("SELECT IDPerson FROM potentiellerkunde WHERE ID=" +
                                                      std::to_string(c))));
    for (int i = 0; i < 40; ++i)
    {
        CVMTermin k;
        k.IDPerson = person;
        k.IDTerminleger = vera;
        k.KontaktTyp = "Tel";
        // One contact a day from 01.01.2026 to 09.02.2026, more than the rest of the page can
        // take.
        k.Datum = CDatum(20260101L) + i;
        k.Zeit = CZeit(100000L);
        k.Bemerkung = "Zeile " + std::to_string(i) + " mit einer Bemerkung";
        ASSERT_NE(k.QuickInsert(false), 0u);
    }
    const std::string file = write({a, b, c});
    EXPECT_NE(FindWord(PdfWords(file, 1), "Erster"), nullptr);
    EXPECT_NE(FindWord(PdfWords(file, 2), "Zweiter"), nullptr);
    const auto third = PdfWords(file, 3);
    EXPECT_NE(FindWord(third, "Dritter"), nullptr);
    EXPECT_NE(FindWord(third, "Kontakt"), nullptr);
    int zeilen = 0;
    // Each remark starts with this word, so counting it counts the printed contacts; none may
    // reach down to the bottom edge at 38.
    for (const auto& w : third)
        if (w.text == "Zeile")
        {
            ++zeilen;
            EXPECT_GT(w.yMin, 38.0);
        }
    // Some contacts must be printed but not all 40, otherwise the limit was never put to the test.
    EXPECT_GT(zeilen, 0);
    EXPECT_LT(zeilen, 40) << "the history stops at the bottom of the frame";
}

// The marketing sheet as the administration writes it for the selected rows: the view's
// setter on every page.
TEST_F(Datenblatt, MarketingSheetNamesTheSetterOnEveryPageAndWrapsTheBranch)
{
    const unsigned a = kunde("Erster"), b = kunde("Zweiter", false);
    // The branch is far too long for one line of its box, which the check at the end relies on.
    exec("UPDATE potentiellerkunde SET Branche='Maschinenbau und Anlagenbau fuer die Lebensmittelindustrie', "
         "Zugewiesen='2026-02-03', BruttoEK=85000 WHERE ID=" + std::to_string(a));
    CTerminlegerDatenblatt sheet;
    // Added against the order of creation, so page 1 must be Zweiter, the one without a private
    // address.
    sheet.AddID(int(b));
    sheet.AddID(int(a));
    CTerminleger otto_;
    // Both customers are assigned to Tina, so Otto on the pages can only come from SetTerminleger.
    ASSERT_EQ(otto_.GetByUser(ottoUser), otto);
    sheet.SetTerminleger(otto_);
    ASSERT_TRUE(sheet.MakePdfFile("Terminlegerdatenblatt", true));
    const std::string file = sheet.GetFileName();
    const auto first = PdfWords(file, 1), second = PdfWords(file, 2);
    for (const auto* page : {&first, &second})
    {
        EXPECT_NE(at(*page, "Otto", 25, 815), nullptr);
        EXPECT_NE(FindWord(*page, "Marketing"), nullptr);
    }
    EXPECT_NE(FindWord(first, "Zweiter"), nullptr) << "pages in the order added";
    EXPECT_NE(at(first, "verheiratet", 435), nullptr);
    EXPECT_NE(at(first, "Keine", 540), nullptr);
    EXPECT_NE(at(second, "03.02.2026", 25, 805), nullptr);
    EXPECT_NE(at(second, "85.000,--", 80), nullptr);
    const PdfWord* branche = at(second, "Maschinenbau", 255, 655);
    ASSERT_NE(branche, nullptr);
    int lower = 0;
    // Counts words below the first word of the branch that stay between the left and right edges
    // of the box.
    for (const auto& w : second)
        if (w.xMin >= 254 && w.xMax <= 346 && w.yMax < branche->yMin && w.yMin > 600)
            ++lower;
    EXPECT_GT(lower, 0) << "the branch wraps inside its box";
    EXPECT_EQ(PdfWords(file, 3).size(), 0u);
}
