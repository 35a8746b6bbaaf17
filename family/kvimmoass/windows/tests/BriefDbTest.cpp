/*
 * Tests the letter records against a database and reads back the PDF they write. The fixture makes
 * sure the tables exist, points the temp directory into a throwaway folder and replaces the
 * desktop opener, then puts all of it back. Each test stores an address with one contact, joins it
 * to a letter through Add and checks either the rows or the printed words. The two PDF tests load
 * the recipient row into a new object before they print, so what they see has gone through the
 * database.
 */
#include "core/Global.h"
#include "core/tests/CoreDb.h"
#include "family/kvdata/windows/KvApp.h"
#include "family/kvdata/windows/User.h"
#include "family/kvdata/records/Vermittler.h"
#include "family/kvimmoass/records/Adresse.h"
#include "family/kvimmoass/windows/Brief.h"
#include "family/kvimmoass/windows/Serienbrief.h"

#include "core/tests/FixedClock.h"
#include "platform/pdf/tests/PdfProbe.h"
#include "platform/winbase/DesktopOpen.h"
#include "platform/winbase/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace fs = std::filesystem;
using kvtest::FindWord;
using kvtest::PdfWords;

namespace
{
class BriefDbTest : public CoreDbTest
{
  protected:
    void SetUp() override
    {
        CoreDbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // The fixture's tables are requested here before a test touches them. The list holds base
        // class pointers to heap objects, so each one is deleted at the end of its turn.
        for (CTabelle* t :
             std::initializer_list<CTabelle*>{new CAdresse, new CPerson, new CBrief, new CSerienbrief})
        {
            EXPECT_EQ(t->Exists(1), 1) << t->GetTableName();
            delete t;
        }
        // mkdtemp writes the final name over the X characters, so the template has to be a
        // writable array and not a pointer to a literal.
        char tmpl[] = "/tmp/kvbrief.XXXXXX";
        root = mkdtemp(tmpl);
        // The variable is set before the reset, so that a temp directory chosen from here on sees
        // the new value.
        setenv("XDG_RUNTIME_DIR", root.c_str(), 1);
        ResetPrivateTempDir();
        previousOpen = SetDesktopOpenHandler([](const std::string&) { return true; });
    }
    void TearDown() override
    {
        SetDesktopOpenHandler(previousOpen);
        ResetPrivateTempDir();
        // GoogleTest runs TearDown even when SetUp was skipped or failed. In that case root is
        // still empty and there is no folder to remove.
        if (!root.empty())
            fs::remove_all(root);
        CoreDbTest::TearDown();
    }

    // A company with one contact person, chosen.
    void addAdresse(CAdresse& a)
    {
        // The order matters: the address is inserted first because the person needs its ID, and
        // the person is inserted before SelectPerson because that call needs the person's ID. A
        // failed ASSERT leaves only this helper, not the test that called it.
        a.FirmenName = "Muster GmbH";
        a.Strasse = "Hauptstr. 1";
        a.Plz = "01067";
        a.Ort = "Dresden";
        a.Kundennummer = "K-4711";
        a.Bearbeiter = "Otto Adressbearbeiter";
        ASSERT_NE(a.Insert(), 0);
        CPerson p;
        p.Anrede = "Frau";
        p.Vorname = "Anna";
        p.Name = "Muster";
        p.AnsprachePrivat = "Liebe Anna,";
        p.AssignAdresse(int(a.ID));
        ASSERT_NE(p.Insert(), 0);
        a.SelectPerson(int(p.ID));
    }

    std::string root;
    DesktopOpenHandler previousOpen;
};

// Joins the words with single blanks so that a phrase of several words can be searched for:
// "Muster" and "GmbH" become "Muster GmbH ". Line breaks on the page are lost this way.
std::string words(const std::vector<kvtest::PdfWord>& ws)
{
    std::string all;
    for (const auto& w : ws)
        all += w.text + " ";
    return all;
}
} // namespace

// Add stores the letter when it is new and then the recipient row that links address, contact and
// letter. The test follows the row counts through a second recipient and the undo.
TEST_F(BriefDbTest, AddInsertsANewLetterAndItsRecipientSoBothCanBeUndone)
{
    CAdresse a;
    addAdresse(a);
    CBrief brief;
    CSerienbrief sb;
    unsigned id = sb.Add(a, brief);
    ASSERT_NE(id, 0u);
    EXPECT_NE(brief.ID, 0u);
    // The three keys are compared as one string, such as "1/1/1", so a single query shows that
    // none of them was mixed up or left at 0.
    EXPECT_EQ(value("SELECT CONCAT(IDAdr,'/',IDPerson,'/',IDBrief) FROM serienbrief WHERE ID=" +
                    std::to_string(id)),
              std::to_string(a.ID) + "/" + std::to_string(a.getIDPerson()) + "/" + std::to_string(brief.ID));

    // A second recipient of the same letter does not insert the letter again.
    CSerienbrief zweiter;
    EXPECT_NE(zweiter.Add(a, brief), 0u);
    EXPECT_EQ(value("SELECT COUNT(*) FROM brief"), "1");

    // The letter and both recipients are undone together, after which neither table may hold a
    // row.
    CTabelle::UndoChanges({&brief, &sb, &zweiter});
    EXPECT_EQ(value("SELECT COUNT(*) FROM brief"), "0");
    EXPECT_EQ(value("SELECT COUNT(*) FROM serienbrief"), "0");

    // This address was never inserted and so has no ID; Add has to refuse it with 0.
    CAdresse ohneID;
    EXPECT_EQ(sb.Add(ohneID, brief), 0u);
}

TEST_F(BriefDbTest, TheLetterIsWrittenWithAddressDateSubjectAndText)
{
    CAdresse a;
    addAdresse(a);
    CBrief brief;
    brief.Titel = "Angebot";
    // ERSTELLUNGSDATUM is a placeholder that printing replaces with the date of Erstellt:
    // 2024-03-05 comes out as 05.03.2024.
    brief.Datumszeile = "Dresden, den ERSTELLUNGSDATUM";
    brief.Erstellt = "2024-03-05 10:00:00";
    brief.Betreff = "Ihr Angebot über 5 m²";
    std::string absatz = "Vielen Dank für Ihre Anfrage. Wir übersenden Ihnen gern die Unterlagen zu Ihrer "
                         "Finanzierung und stehen für Rückfragen jederzeit zur Verfügung.";
    // Forty paragraphs are more than one page holds. The closing word comes last, so finding it on
    // page 2 and not on page 1 shows that the text was carried over in order.
    for (int i = 0; i < 40; ++i)
        brief.Text += absatz + "\r\n";
    brief.Text += "Schlusssatz";
    brief.Kundennummer = 1;
    brief.Bearbeiter = 0;
    brief.pbp = 1;
    CSerienbrief neu;
    unsigned id = neu.Add(a, brief);
    ASSERT_NE(id, 0u);
    ASSERT_NE(brief.Update(), 0);

    CSerienbrief sb;
    ASSERT_EQ(sb.Seek(int(id)), 1);
    ASSERT_TRUE(sb.MakePdfFile("Brief", false));
    EXPECT_EQ(fs::path(sb.GetFileName()).filename(), "Brief.pdf");

    auto seite1 = PdfWords(sb.GetFileName(), 1);
    std::string text1 = words(seite1);
    for (const char* expected : {"Muster GmbH", "Frau Anna Muster", "Hauptstr. 1", "01067 Dresden",
                                 "Dresden, den 05.03.2024", "Kundennummer: K-4711", "Ihr Angebot über 5 m²",
                                 "Sehr geehrte Frau Muster,", "gedruckt mit korvane"})
        EXPECT_NE(text1.find(expected), std::string::npos) << expected << " in: " << text1;
    // The letter has Kundennummer set to 1 and Bearbeiter set to 0, so the first label is printed
    // and the second must be missing.
    EXPECT_EQ(text1.find("Bearbeiter"), std::string::npos);
    EXPECT_EQ(text1.find("Seite"), std::string::npos) << "the first page carries no number";

    const auto* gmbh = FindWord(seite1, "GmbH");
    ASSERT_NE(gmbh, nullptr);
    // With the offset of 2.5 and the tolerance of 3, yMin may lie between 684.5 and 690.5.
    EXPECT_NEAR(gmbh->yMin + 2.5, 690, 3);
    const auto* datum = FindWord(seite1, "05.03.2024");
    ASSERT_NE(datum, nullptr);
    // The date line is right-aligned: its last word has to end within 1 of the right margin.
    EXPECT_NEAR(datum->xMax, sb.RechterRand, 1);

    // The long text runs on to a second page, numbered, and ends there.
    std::string text2 = words(PdfWords(sb.GetFileName(), 2));
    EXPECT_NE(text2.find("Seite 2"), std::string::npos) << text2;
    EXPECT_NE(text2.find("Schlusssatz"), std::string::npos) << text2;
    EXPECT_EQ(text1.find("Schlusssatz"), std::string::npos);

    // Writing stamps the output time on the recipient row.
    EXPECT_NE(value("SELECT YEAR(Ausgabe) FROM serienbrief WHERE ID=" + std::to_string(id)), "0");
}

TEST_F(BriefDbTest, FlagsAndPrivateSalutationChangeWhatThePagePrints)
{
    // The clock is held at one day, so the date in the letter and the one in heute cannot fall on
    // two sides of midnight.
    kvtest::FixedClock clock(2026, 3, 14);
    CAdresse a;
    addAdresse(a);
    CBrief brief;
    brief.Datumszeile = "ERSTELLUNGSDATUM";
    brief.Text = "Kurz.";
    brief.Bearbeiter = 1;
    brief.pbp = 0;
    brief.AGB = 1;
    CSerienbrief neu;
    unsigned id = neu.Add(a, brief);
    ASSERT_NE(id, 0u);

    ASSERT_EQ(CUser().Exists(1), 1);
    ASSERT_EQ(CVermittler().Exists(1), 1);
    CUser user;
    user.Name = "Erika Beispiel";
    ASSERT_NE(user.Add(), 0u);
    // The user has to be stored before being selected here by name. The page is expected to name
    // this user as Bearbeiter.
    ASSERT_TRUE(CKvApp::SetUser("Erika Beispiel"));

    CSerienbrief sb;
    ASSERT_EQ(sb.Seek(int(id)), 1);
    // The private salutation is chosen on the loaded object before the PDF is made; it takes the
    // contact's AnsprachePrivat in place of the formal line.
    sb.SetBriefanredePrivat();
    ASSERT_TRUE(sb.MakePdfFile("Brief", false));
    std::string text = words(PdfWords(sb.GetFileName()));
    CDatum heute;
    heute.Today();
    for (const char* expected :
         {"Liebe Anna,", "Bearbeiter: Erika Beispiel", "Allgemeinen Geschäftsbedingungen."})
        EXPECT_NE(text.find(expected), std::string::npos) << expected << " in: " << text;
    EXPECT_NE(text.find(heute.Str(DATUM_STANDARD)), std::string::npos) << "an unsaved letter is dated today";
    // "Otto" is the Bearbeiter stored with the address. Its absence shows that the line was filled
    // from the current user instead.
    for (const char* absent : {"Kundennummer", "printed", "Sehr geehrte", "Otto"})
        EXPECT_EQ(text.find(absent), std::string::npos) << absent;
    // The user was set through a static call and would outlast this test, so it is cleared again.
    CKvApp::SetUser("");
}
