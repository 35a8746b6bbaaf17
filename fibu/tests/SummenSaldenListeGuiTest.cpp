// The trial balance dialog on a data set whose report cannot be written: the period is kept
// all the same, and the German message says why nothing is shown.
#include "fibu/BerichteRes.h"
#include "fibu/SummenSaldenListeDlg.h"
#include "fibu/tests/FibuGui.h"
#include "fibu/tests/HtmlZeilen.h"
#include "platform/winbase/TempDir.h"

#include <fstream>
#include <functional>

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
    // Opens the dialog, where `vorher` runs first, and asks for March 2024: what DoModal returns.
    INT_PTR maerzAnfordern(const std::function<void()>& vorher = {})
    {
        TestScript::OnDialog(IDD_SUMMEN_SALDEN_LISTE, [vorher](CDialog& d) {
            if (vorher)
                vorher();
            TestScript::Type(d, IDC_SUSA_VON, "01.03.2024");
            TestScript::Type(d, IDC_SUSA_BIS, "31.03.2024");
            TestScript::Click(d, IDOK);
        });
        CSummenSaldenListeDlg dlg;
        return dlg.DoModal();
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
    EXPECT_EQ(maerzAnfordern(), IDOK);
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

// Another desk works on the data set while the dialog is open here: the period offered next time
// is written over what the dialog read. Another desk's column stays; a period it stored meanwhile
// is told and kept.
TEST_F(SummenSaldenDialog, ThePeriodKeepsAnotherDesksWorkOnTheDataSet)
{
    struct Case
    {
        const char* name;
        const char* andererPlatz;
        const char* danach; // CompanyName|SummenUndSaldenListeVon|SummenUndSaldenListeBis afterwards
        const char* meldung;
    } cases[] = {
        {"other column", "UPDATE freedatabaselist SET CompanyName='Prüf AG'", "Prüf AG|2024-03-01|2024-03-31",
         ""},
        {"same column", "UPDATE freedatabaselist SET SummenUndSaldenListeVon='2024-02-01'",
         "Prüf GmbH|2024-02-01|0000-00-00", "inzwischen geändert"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        exec("UPDATE freedatabaselist SET CompanyName='Prüf GmbH', SummenUndSaldenListeVon=0, "
             "SummenUndSaldenListeBis=0");
        boxes.clear();
        EXPECT_EQ(maerzAnfordern([&] { exec(c.andererPlatz); }), IDOK);
        EXPECT_EQ(
            value("SELECT CONCAT_WS('|',CompanyName,SummenUndSaldenListeVon,SummenUndSaldenListeBis) FROM "
                  "freedatabaselist"),
            c.danach);
        if (c.meldung[0])
        {
            ASSERT_EQ(boxes.size(), 1u) << ::testing::PrintToString(boxes);
            EXPECT_NE(boxes[0].find(c.meldung), std::string::npos) << boxes[0];
        }
        else
            EXPECT_TRUE(boxes.empty()) << ::testing::PrintToString(boxes);
    }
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
