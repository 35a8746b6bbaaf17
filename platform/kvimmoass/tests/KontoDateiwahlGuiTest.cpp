// The file choice in front of the account sheets' HTML page.
#include "core/tests/CoreDb.h"
#include "platform/afx/FileDialog.h"
#include "platform/afx/Script.h"
#include "platform/kvimmoass/Konto.h"
#include "testsupport/GuiEnvironment.h"
#include "testsupport/TempPath.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

using kvafx::TestScript;

namespace
{
// Gives the test a fresh database and a temporary directory for the files it writes.
class KontoDateiwahl : public CoreDbTest
{
  protected:
    void SetUp() override
    {
        CoreDbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        SetFibuDatabasePointer(&m_db);
        ASSERT_EQ(CKonto().Exists(1), 1);
        m_dir = kvtest::uniqueTempDir("kontodateiwahl");
    }
    void TearDown() override
    {
        // Empty when the set-up returned early; then there is nothing to remove.
        if (!m_dir.empty())
            std::filesystem::remove_all(m_dir);
        SetFibuDatabasePointer(nullptr);
        CoreDbTest::TearDown();
    }
    std::filesystem::path m_dir;
};
} // namespace

TEST_F(KontoDateiwahl, TheChosenFileGetsTheHeadACancelEndsWithoutFile)
{
    const CString chosen((m_dir / "Auszüge.htm").c_str());
    CKonto konto;
    // Answers the dialog that WriteHtmlHeader opens, in place of a user.
    TestScript::OnFileDialog([&](CFileDialog& d) {
        EXPECT_FALSE(d.IsOpen()) << "a save dialog";
        EXPECT_EQ(d.GetDefaultExt(), CString("htm"));
        d.SetPathName(chosen);
        return IDOK;
    });
    EXPECT_EQ(konto.WriteHtmlHeader(), chosen);
    EXPECT_EQ(konto.WriteHtmlFooter(), 1);
    // The page is read after the footer, when its writing has ended.
    std::ifstream in(chosen.str());
    std::stringstream page;
    page << in.rdbuf();
    EXPECT_NE(page.str().find("<title>korvane - Kontoauszug</title>"), std::string::npos);

    CKonto other;
    TestScript::OnFileDialog([&](CFileDialog& d) {
        // A path is set although the dialog is cancelled, so the test shows that the return value
        // decides and not the path.
        d.SetPathName(CString((m_dir / "nie.htm").c_str()));
        return IDCANCEL;
    });
    EXPECT_EQ(other.WriteHtmlHeader(), CString());
    // Without a chosen file the sheet has nothing to write to and reports 0.
    EXPECT_EQ(other.WriteHtmlKontobeleg(), 0);
    EXPECT_FALSE(std::filesystem::exists(m_dir / "nie.htm"));
}
