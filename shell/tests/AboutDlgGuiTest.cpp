// The About box, run as the main menu runs it: the version line in display form, light
// texts on the dark background, and the closing text that ends it.
#include "platform/afx/Script.h"
#include "shell/AboutDlg.h"
#include "platform/winbase/ProductVersion.h"
#include "shell/resource.h"
#include "testsupport/GuiEnvironment.h"

#include <gtest/gtest.h>

#include <wx/window.h>

using kvafx::TestScript;

// Runs the About box through RunAboutBox while a handler registered beforehand plays the user: it
// checks the texts and colours and then clicks the closing text. The second test feeds
// VersionForDisplay directly, without a window.
TEST(AboutBox, ShowsTheVersionLineAndClosesOnItsClosingText)
{
    const CString expected = "korvane - Version " + VersionForDisplay(GetProductVersion());
    // The checks stand inside the handler, so without this flag a box that never opened would pass
    // unnoticed.
    bool seen = false;
    TestScript::OnDialog(IDD_ABOUTBOX, [&](CDialog& d) {
        seen = true;
        EXPECT_EQ(d.GetWindowText(), "Info über korvane desk");
        const CString version = TestScript::Text(d, IDC_ABOUT_VERSION);
        EXPECT_EQ(version, expected);
        EXPECT_EQ(version.Find(','), -1) << "commas become points";
        // The search starts behind the 18 characters of the prefix, which has blanks of its own.
        EXPECT_EQ(version.Find(' ', CString("korvane - Version ").GetLength()), -1) << "blanks go";
        for (int id : {IDC_ABOUT_WEB, IDC_ABOUT_EMAIL, IDC_ABOUT_SCHLIESSEN})
        {
            CWnd* link = d.GetDlgItem(id);
            ASSERT_NE(link, nullptr) << id;
            EXPECT_EQ(link->GetWx()->GetForegroundColour(), wxColour(255, 255, 255)) << id;
        }
        EXPECT_EQ(d.GetWx()->GetBackgroundColour(), wxColour(3, 3, 3));
        // The click comes last because it ends the dialog that the checks above read from.
        TestScript::Click(d, IDC_ABOUT_SCHLIESSEN);
    });
    RunAboutBox(nullptr);
    EXPECT_TRUE(seen);
}

TEST(AboutBox, VersionForDisplayTurnsTheResourceFormIntoPoints)
{
    struct Case
    {
        const char* resource;
        const char* shown;
    };
    // Commas are turned with or without a blank behind them, and an empty version stays empty.
    const Case cases[] = {{"1, 0, 3, 2", "1.0.3.2"}, {"2,10,0,7", "2.10.0.7"}, {"", ""}};
    for (const Case& c : cases)
        EXPECT_EQ(VersionForDisplay(c.resource), c.shown) << c.resource;
}
