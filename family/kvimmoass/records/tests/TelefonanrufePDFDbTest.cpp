/*
 * Prints the call list of one address to a PDF and reads the words back with their positions, so
 * that content, order and layout are tested together. The fixture makes the tables, one address
 * and one person, and points the temporary directory at a throwaway one. A test adds rows with
 * call(), has write() make the file and hands its path to PdfWords.
 */
#include "core/tests/CoreDb.h"
#include "family/kvimmoass/records/Adresse.h"
#include "family/kvimmoass/records/Person.h"
#include "family/kvimmoass/records/Telefonanruf.h"
#include "platform/pdf/tests/PdfProbe.h"
#include "platform/winbase/DesktopOpen.h"
#include "platform/winbase/TempDir.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using kvtest::FindWord;
using kvtest::PdfWords;

namespace
{
class CallList : public CoreDbTest
{
  protected:
    void SetUp() override
    {
        CoreDbTest::SetUp();
        // A base set-up that skipped or failed leaves root empty, which TearDown takes as the sign
        // that there is nothing to restore.
        if (IsSkipped() || HasFatalFailure())
            return;
        // mkdtemp writes the final name into its argument, so this must be a writable array and
        // not a literal.
        char tmpl[] = "/tmp/kvcalls.XXXXXX";
        root = mkdtemp(tmpl);
        // hadRuntime tells an unset variable from one set to an empty text; TearDown must restore
        // the two differently.
        if (const char* old = std::getenv("XDG_RUNTIME_DIR"))
            saved = old, hadRuntime = true;
        setenv("XDG_RUNTIME_DIR", root.c_str(), 1);
        // Reset after the variable has changed, here and in TearDown, so that a directory taken
        // from the earlier value does not stay in use.
        ResetPrivateTempDir();
        // Reports success without opening a viewer, so the tests run without a desktop.
        previousOpen = SetDesktopOpenHandler([](const std::string&) { return true; });
        ASSERT_EQ(CAdresse().Exists(1), 1);
        ASSERT_EQ(CPerson().Exists(1), 1);
        ASSERT_EQ(CTelefonanruf().Exists(1), 1);
        CAdresse a;
        a.Suchbegriff = "Beckmann";
        ASSERT_NE(a.Insert(), 0);
        idAdr = int(a.ID);
        CPerson p;
        p.Titel = "Dr.";
        p.Vorname = "Hans";
        p.Name = "Beck";
        p.AssignAdresse(idAdr);
        ASSERT_NE(p.Insert(), 0);
        idPerson = int(p.ID);
    }
    void TearDown() override
    {
        // Without this check an early return from SetUp would install the empty previousOpen as
        // handler.
        if (!root.empty())
        {
            SetDesktopOpenHandler(previousOpen);
            if (hadRuntime)
                setenv("XDG_RUNTIME_DIR", saved.c_str(), 1);
            else
                unsetenv("XDG_RUNTIME_DIR");
            ResetPrivateTempDir();
            fs::remove_all(root);
        }
        CoreDbTest::TearDown();
    }
    // Writes the row directly, so a call may name a person or address that does not exist. The
    // texts go into the statement as they are and must hold no single quote.
    void call(int adr, int person, const std::string& telefon, const std::string& datum, const std::string& zeit)
    {
        exec("INSERT INTO telefonanruf (IDAdr, IDPerson, Telefon, MSISDN, Datum, Zeit) VALUES (" +
             std::to_string(adr) + "," + std::to_string(person) + ",'" + telefon + "','','" + datum + "','" +
             zeit + "')");
    }
    // EXPECT and not ASSERT: the fatal macros return without a value and do not compile in a
    // function returning a string.
    std::string write()
    {
        CTelefonanrufePDF pdf;
        pdf.IDAdr = idAdr;
        EXPECT_TRUE(pdf.MakePdfFile("Telefonanrufe", false));
        return pdf.GetFileName();
    }

    std::string root, saved;
    bool hadRuntime = false;
    DesktopOpenHandler previousOpen;
    int idAdr = 0, idPerson = 0;
};

// Compares x with a tolerance of 1.5 points: for 75, a word at 76 matches and one at 77 does not.
// The result points into words, which must outlive it.
const kvtest::PdfWord* wordAt(const std::vector<kvtest::PdfWord>& words, const std::string& text, double x)
{
    for (const auto& w : words)
        if (w.text == text && std::fabs(w.xMin - x) < 1.5)
            return &w;
    return nullptr;
}
} // namespace

TEST_F(CallList, SixColumnsNewestFirstWithWeekdaysFromTheDatabase)
{
    call(idAdr, idPerson, "0351111", "2026-03-02", "09:05:07");
    // No person has the ID 999; the row must still be listed, with its person column empty.
    call(idAdr, 999, "0351222", "2026-03-07", "18:30:00");
    call(idAdr, idPerson, "0351333", "2026-03-07", "08:00:00");
    call(idAdr + 1, 0, "0351444", "2026-03-08", "08:00:00");
    const auto words = PdfWords(write());
    struct Case
    {
        const char* text;
        double x;
    };
    // Left margin 75 plus the column offsets 0, 60, 120, 200, 300, 400.
    const Case cases[] = {{"02.03.2026", 75},  {"Montag", 135},   {"09:05:07", 195}, {"0351111", 275},
                          {"Beckmann", 375},   {"Dr.", 475},      {"07.03.2026", 75}, {"Samstag", 135},
                          {"18:30:00", 195},   {"0351222", 275},  {"0351333", 275}};
    for (const Case& c : cases)
        EXPECT_NE(wordAt(words, c.text, c.x), nullptr) << c.text;
    EXPECT_EQ(FindWord(words, "0351444"), nullptr) << "another address's call";

    // Newest first: 07.03. 18:30, 07.03. 08:00, 02.03.
    const auto* a = FindWord(words, "0351222");
    const auto* b = FindWord(words, "0351333");
    const auto* c = FindWord(words, "0351111");
    ASSERT_TRUE(a && b && c);
    // yMin grows towards the top of the page: the newer row has the larger value, 20 points above
    // the next.
    EXPECT_NEAR(a->yMin - b->yMin, 20, 0.5);
    EXPECT_NEAR(b->yMin - c->yMin, 20, 0.5);

    // The call whose person is gone prints nothing in the person column of its line.
    for (const auto& w : words)
    {
        if (std::fabs(w.yMin - a->yMin) < 1)
        {
            // The person column starts at 475, so a word at 470 or beyond would belong to it.
            EXPECT_LT(w.xMin, 470) << w.text;
        }
    }
}

TEST_F(CallList, LongListsContinueOnNewPagesAtY700)
{
    // The times rise with the number: i = 0 gives N100 at 10:00:00, i = 69 gives N169 at 11:09:00.
    // N169 is therefore the newest call and heads the list.
    for (int i = 0; i < 70; ++i)
        call(idAdr, idPerson, "N" + std::to_string(100 + i), "2026-03-02",
             std::to_string(10 + i / 60) + ":" + std::to_string(i % 60 / 10) + std::to_string(i % 10) + ":00");
    const std::string file = write();
    const auto first = PdfWords(file, 1);
    const auto second = PdfWords(file, 2);
    // Rows are 20 points apart from y 700; the row at y 100 is the last above the break.
    double lowest = 1000;
    for (const auto& w : first)
        if (w.text.rfind("N1", 0) == 0)
            lowest = std::min(lowest, w.yMin);
    double highest = 0;
    int onSecond = 0;
    for (const auto& w : second)
        if (w.text.rfind("N1", 0) == 0)
            highest = std::max(highest, w.yMin), ++onSecond;
    const auto* top = FindWord(first, "N169");
    ASSERT_NE(top, nullptr) << "the newest call comes first";
    // From y 700 down to 100 in steps of 20 makes 600 / 20 + 1 = 31 rows on a page.
    EXPECT_NEAR(top->yMin - lowest, 600, 0.5);
    EXPECT_NEAR(highest, top->yMin, 0.5) << "the second page starts at the same y";
    // The 70 calls split into 31, 31 and 8, so the second page is full as well.
    EXPECT_EQ(onSecond, 31);
}
