/*
 * Prints repayment plans as PDF and finds their words again by text and position, which shows what
 * a reader of the page would see. The fixture points the runtime directory at a fresh folder and
 * swaps the desktop-open handler for one that only records paths, so no viewer starts. Tests fill
 * a loan through its setters, call Tilgungsplan and then read the file named by GetFileName.
 */
#include "immoass/property/Darlehen.h"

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
class DarlehenPdf : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        char tmpl[] = "/tmp/kvplan.XXXXXX";
        root = mkdtemp(tmpl);
        setenv("XDG_RUNTIME_DIR", root.c_str(), 1);
        ResetPrivateTempDir();
        previous = SetDesktopOpenHandler([this](const std::string& path) {
            opened.push_back(path);
            return true;
        });
    }
    void TearDown() override
    {
        // The handler captures this fixture, so the earlier one has to be back before the fixture
        // is destroyed.
        SetDesktopOpenHandler(previous);
        ResetPrivateTempDir();
        fs::remove_all(root);
    }
    std::string root;
    std::vector<std::string> opened;
    DesktopOpenHandler previous;
};
} // namespace

TEST_F(DarlehenPdf, PlanShowsOneRowPerYearAndIsOpened)
{
    CDarlehen d;
    d.SetBeginn(CDatum(20240101L));
    d.SetBrutto(100000);
    d.SetNominalProzent(3);
    d.SetTilgungProzent(2);
    d.SetFestschreibung(10);
    d.Nummer = 2;
    d.Kreditinstitut = "Sparkasse";
    ASSERT_TRUE(d.Tilgungsplan("Tilgungsplan"));
    ASSERT_EQ(opened.size(), 1u);
    const auto words = PdfWords(d.GetFileName());
    EXPECT_TRUE(FindWord(words, "Tilgungsplan"));
    EXPECT_TRUE(FindWord(words, "Sparkasse"));
    // 2024: interest and the residual debt in German form, on the row of its year.
    CMoney zinsen = d.Zinsen(2024), rest = d.Restschuld(2024);
    const auto* jahr = FindWord(words, "2024");
    const auto* z = FindWord(words, zinsen.Str(2, true));
    const auto* r = FindWord(words, rest.Str(2, true));
    // The pointers are dereferenced below, so a missing word must end the test here; nearly equal
    // yMin then means the same printed row.
    ASSERT_TRUE(jahr && z && r);
    EXPECT_NEAR(z->yMin, jahr->yMin, 1);
    EXPECT_NEAR(r->yMin, jahr->yMin, 1);

    // A later end date cuts the plan at its year.
    d.SetEnde(CDatum(20301231L));
    ASSERT_TRUE(d.Tilgungsplan("Kurz"));
    const auto kurz = PdfWords(d.GetFileName());
    EXPECT_TRUE(FindWord(kurz, "2030"));
    EXPECT_FALSE(FindWord(kurz, "2031"));
}

TEST_F(DarlehenPdf, LongPlansContinueOnANewPageWithTheirHeading)
{
    CDarlehen d;
    d.SetBeginn(CDatum(20240101L));
    d.SetBrutto(100000);
    d.SetNominalProzent(1);
    d.SetTilgungProzent(0.5);
    // More than 840 months, or 70 years, so 2090 lies well inside the plan, far from the first
    // page with 2024.
    ASSERT_GT(d.GetPlan().size(), 12u * 70);
    ASSERT_TRUE(d.Tilgungsplan("Lang"));
    const auto seite2 = PdfWords(d.GetFileName(), 2);
    EXPECT_TRUE(FindWord(seite2, "Restschuld"));
    EXPECT_FALSE(FindWord(seite2, "2024"));
    EXPECT_TRUE(FindWord(seite2, "2090"));
}
