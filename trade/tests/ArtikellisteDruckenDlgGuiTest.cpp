// The article list's print dialog as a user meets it: OK writes the list and opens it,
// "Abbrechen" prints nothing.
#include "platform/afx/Script.h"
#include "trade/ArtikellisteDruckenDlg.h"
#include "trade/ArtikellisteDruckenRes.h"
#include "family/kvhandel/records/tests/HandelDb.h"
#include "platform/pdf/tests/PdfProbe.h"
#include "platform/winbase/DesktopOpen.h"

#include <gtest/gtest.h>

#include <filesystem>

using kvafx::TestScript;

namespace
{
class ArtikellisteDruckenDlgGuiTest : public HandelDbTest
{
  protected:
    void SetUp() override
    {
        HandelDbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // Records the path instead of starting a viewer, and returns true to report the file as
        // opened. The lambda holds this fixture's address, so it must not stay installed after the
        // test.
        m_previous = SetDesktopOpenHandler([this](const std::string& path) {
            m_opened.push_back(path);
            return true;
        });
        COldArtikel a;
        a.Referenz1 = "DR-1";
        a.Bezeichnung = "Gedruckter Artikel";
        // Chosen with one decimal: the printed list has to show it as "99,90".
        a.Einzelpreis = 99.9;
        ASSERT_NE(a.QuickInsert(false), 0u);
    }
    void TearDown() override
    {
        SetDesktopOpenHandler(m_previous);
        HandelDbTest::TearDown();
    }
    std::vector<std::string> m_opened;
    DesktopOpenHandler m_previous;
};
} // namespace

TEST_F(ArtikellisteDruckenDlgGuiTest, OkWritesAndOpensTheArticleListCancelPrintsNothing)
{
    struct Case
    {
        int button;
        bool printed;
    } cases[] = {{IDCANCEL, false}, {IDOK, true}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.button);
        // Both cases share the vector, and the size check below counts the openings of the current
        // case alone.
        m_opened.clear();
        CArtikellisteDruckenDlg dlg;
        // Registered before DoModal, which returns only once the dialog is closed; the click that
        // closes it has to come from this script.
        TestScript::OnDialog(IDD_ARTIKELLISTE_DRUCKEN, [&](CDialog& d) {
            EXPECT_EQ(TestScript::Text(d, IDCANCEL), CString("Abbrechen"));
            TestScript::Click(d, c.button);
        });
        EXPECT_EQ(dlg.DoModal(), c.button);
        // Fatal on purpose, because the lines below read m_opened[0].
        ASSERT_EQ(m_opened.size(), c.printed ? 1u : 0u);
        if (!c.printed)
            continue;
        // Only the file name is fixed here; the folder the list is written to is left open.
        EXPECT_EQ(std::filesystem::path(m_opened[0]).filename(), "Artikelliste.pdf");
        const std::string text = kvtest::PdfText(m_opened[0]);
        for (const char* s : {"Artikelliste", "DR-1", "Gedruckter Artikel", "99,90"})
            EXPECT_NE(text.find(s), std::string::npos) << s << "\n" << text;
    }
}
