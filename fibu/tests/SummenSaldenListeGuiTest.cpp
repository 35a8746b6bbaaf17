// The trial balance dialog on a data set whose report cannot be written: the period is kept
// all the same, and the German message says why nothing is shown.
#include "fibu/BerichteRes.h"
#include "fibu/SummenSaldenListeDlg.h"
#include "fibu/tests/FibuGui.h"
#include "fibu/tests/HtmlZeilen.h"
#include "platform/winbase/TempDir.h"

#include <fstream>

using kvafx::TestScript;

namespace
{
class SummenSaldenDialog : public FibuGuiTest
{
  protected:
    void SetUp() override
    {
        FibuGuiTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        fibutest::datenstamm(databaseName(), "Prüf GmbH", "Köln", "01.01.2024", "31.12.2024");
    }
};
} // namespace

TEST_F(SummenSaldenDialog, APageThatCannotBeWrittenStillKeepsThePeriod)
{
    // A folder with a file in it where the page should go: it cannot be replaced.
    const std::filesystem::path seite = std::filesystem::path(PrivateTempDir()) / "SummenSaldenListe.htm";
    std::filesystem::create_directories(seite);
    std::ofstream(seite / "belegt") << "x";

    boxes.clear();
    TestScript::OnDialog(IDD_SUMMEN_SALDEN_LISTE, [](CDialog& d) {
        TestScript::Type(d, IDC_SUSA_VON, "01.03.2024");
        TestScript::Type(d, IDC_SUSA_BIS, "31.03.2024");
        TestScript::Click(d, IDOK);
    });
    CSummenSaldenListeDlg dlg;
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(
        value("SELECT CONCAT(SummenUndSaldenListeVon,'|',SummenUndSaldenListeBis) FROM freedatabaselist"),
        "2024-03-01|2024-03-31");
    EXPECT_TRUE(std::filesystem::is_directory(seite));
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0], "Die Berichtsdatei \"" + seite.string() + "\" konnte nicht angelegt werden.");

    // Offered again next time.
    TestScript::OnDialog(IDD_SUMMEN_SALDEN_LISTE, [](CDialog& d) {
        EXPECT_EQ(TestScript::Text(d, IDC_SUSA_VON), CString("01.03.2024"));
        EXPECT_EQ(TestScript::Text(d, IDC_SUSA_BIS), CString("31.03.2024"));
        TestScript::Click(d, IDCANCEL);
    });
    CSummenSaldenListeDlg wieder;
    EXPECT_EQ(wieder.DoModal(), IDCANCEL);
}

TEST_F(SummenSaldenDialog, BookingsThatCannotBeReadAreToldAndNoEmptyListIsShown)
{
    konto("1000", "Kasse");
    buchen("1000", "8400", 100, 0, "01.02.2024");
    // The list's query asks for the accounts' kind; without that column the server refuses it.
    exec("ALTER TABLE konto RENAME COLUMN Art TO ArtAlt");
    const std::filesystem::path seite = std::filesystem::path(PrivateTempDir()) / "SummenSaldenListe.htm";

    boxes.clear();
    TestScript::OnDialog(IDD_SUMMEN_SALDEN_LISTE, [](CDialog& d) { TestScript::Click(d, IDOK); });
    CSummenSaldenListeDlg dlg;
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(boxes, std::vector<std::string>{
                         "Die Buchungen konnten nicht gelesen werden; es wurde keine Liste erstellt."});
    EXPECT_FALSE(std::filesystem::exists(seite));
}
