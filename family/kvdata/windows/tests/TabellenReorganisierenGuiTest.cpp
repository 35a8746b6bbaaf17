// The reorganisation dialog over the registered tables of a fixture database: every table
// done closes it; a failed table leaves it open with the error and "Wiederholen".
#include "core/KVTabellen.h"
#include "core/tests/CoreDb.h"
#include "platform/afx/Script.h"
#include "family/kvdata/windows/TabellenReorganisierenDlg.h"
#include "family/kvdata/windows/TabellenReorganisierenDlgRes.h"

#include <gtest/gtest.h>

#include <vector>

using kvafx::TestScript;

namespace
{
// Prepares the core tables and three rows whose ids have gaps. If a reorganisation lost or
// renumbered rows, the comparison with "5,9,12" at the end of the tests would show it.
class TabellenReorganisierenTest : public CoreDbTest
{
  protected:
    void SetUp() override
    {
        CoreDbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        RegisterCoreTables();
        CKVTabellen tables;
        ASSERT_EQ(tables.CheckKvTables(), 0);
        exec("INSERT INTO sqlstatement (ID, Statement) VALUES (5, 'a'), (9, 'b'), (12, 'c')");
    }
    // Copies the result list of the dialog into strings, in display order, so a test can compare
    // it as a whole. It has to be called while the dialog is still open.
    static std::vector<std::string> lines(CDialog& d)
    {
        auto& list = *static_cast<CListBox*>(d.GetDlgItem(IDC_REORG_ZEILEN));
        std::vector<std::string> out;
        for (int i = 0; i < list.GetCount(); ++i)
        {
            CString text;
            list.GetText(i, text);
            out.push_back(text.str());
        }
        return out;
    }
};
} // namespace

TEST_F(TabellenReorganisierenTest, EveryTableDoneClosesWithOk)
{
    // DoModal returns only after the dialog has ended, so the script that clicks is registered
    // first. One click on OK both does the work and closes the dialog.
    TestScript::OnDialog(IDD_TABELLEN_REORGANISIEREN, [](CDialog& d) {
        EXPECT_EQ(d.GetWindowText(), CString("Tabellen reorganisieren"));
        TestScript::Click(d, IDOK);
    });
    CTabellenReorganisierenDlg dlg;
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(value("SELECT GROUP_CONCAT(ID ORDER BY ID) FROM sqlstatement"), "5,9,12");
}

TEST_F(TabellenReorganisierenTest, FailedTableOffersRepeatAndTheOthersAreDone)
{
    // The missing table is the middle one of the three, so the OK line for sqlstatement proves
    // that the run goes on after a failure.
    exec("DROP TABLE userval");
    TestScript::OnDialog(IDD_TABELLEN_REORGANISIEREN, [](CDialog& d) {
        TestScript::Click(d, IDOK);
        EXPECT_EQ(lines(d),
                  (std::vector<std::string>{"Tabelle global - OK",
                                            "Tabelle userval - Fehler: Reorganisation nicht möglich",
                                            "Tabelle sqlstatement - OK"}));
        EXPECT_EQ(TestScript::Text(d, IDC_REORG_FEHLER), CString("Es sind Fehler aufgetreten!"));
        EXPECT_EQ(TestScript::Text(d, IDOK), CString("Wiederholen"));
        // After a failure the dialog stays open, so the script must end it itself or DoModal would
        // not return.
        TestScript::Click(d, IDCANCEL);
    });
    CTabellenReorganisierenDlg dlg;
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    EXPECT_EQ(value("SELECT GROUP_CONCAT(ID ORDER BY ID) FROM sqlstatement"), "5,9,12");
}
