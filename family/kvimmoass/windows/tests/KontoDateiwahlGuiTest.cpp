// The file choice in front of the account sheets' HTML page.
#include "platform/afx/FileDialog.h"
#include "platform/afx/Script.h"
#include "family/kvimmoass/records/Konto.h"
#include "family/kvimmoass/records/tests/FibuDb.h"
#include "testsupport/GuiEnvironment.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

using kvafx::TestScript;

namespace
{
// Gives each test the account table and a private documents folder. m_dir is a reference into
// m_docs, so m_docs has to stay declared before it.
class KontoDateiwahl : public FibuDbTest
{
  protected:
    void SetUp() override
    {
        FibuDbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        ASSERT_EQ(CKonto().Exists(1), 1);
    }
    PrivateDocuments m_docs;
    const std::filesystem::path& m_dir = m_docs.dir();
};
} // namespace

TEST_F(KontoDateiwahl, TheChosenFileGetsTheHeadACancelEndsWithoutFile)
{
    const CString chosen((m_dir / "Auszüge.htm").c_str());
    CKonto konto;
    // The handler has to be registered before WriteHtmlHeader, which opens the dialog and returns
    // only once it is answered.
    TestScript::OnFileDialog([&](CFileDialog& d) {
        EXPECT_FALSE(d.IsOpen()) << "a save dialog";
        EXPECT_EQ(d.GetDefaultExt(), CString("htm"));
        d.SetPathName(chosen);
        return IDOK;
    });
    EXPECT_EQ(konto.WriteHtmlHeader(), chosen);
    EXPECT_EQ(konto.WriteHtmlFooter(), 1);
    // The page is read only after the footer has been written.
    std::ifstream in(chosen.str());
    std::stringstream page;
    page << in.rdbuf();
    EXPECT_NE(page.str().find("<title>korvane - Kontoauszug</title>"), std::string::npos);

    CKonto other;
    TestScript::OnFileDialog([&](CFileDialog& d) {
        d.SetPathName(CString((m_dir / "nie.htm").c_str()));
        return IDCANCEL;
    });
    // The handler sets a path and still answers IDCANCEL, so the answer must decide: the name
    // stays empty, the following write returns 0 and no file appears.
    EXPECT_EQ(other.WriteHtmlHeader(), CString());
    EXPECT_EQ(other.WriteHtmlKontobeleg(), 0);
    EXPECT_FALSE(std::filesystem::exists(m_dir / "nie.htm"));
}
