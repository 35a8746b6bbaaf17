/*
 * Runs the dialog that sets the rights level of one control against a test database with two
 * users, chef at level 10 and eva at level 3, and checks who may open it, which input it takes and
 * what it stores. The current user is switched through CKvApp, and each modal Show is answered by
 * a script that must be registered beforehand. A second test uses no database and traces controls
 * back to the template id of their dialog.
 */
#include "core/Datenbank.h"
#include "core/Escape.h"
#include "platform/afx/Script.h"
#include "family/kvdata/windows/ElementRights.h"
#include "family/kvdata/windows/KvApp.h"
#include "family/kvdata/windows/KvButtonRights.h"
#include "family/kvdata/windows/KvButtonRightsRes.h"
#include "family/kvdata/windows/User.h"
#include "testsupport/TestDatabase.h"

#include <gtest/gtest.h>

using kvafx::TestScript;

namespace
{
class KvButtonRightsTest : public kvtest::DbTest
{
  protected:
    void SetUp() override
    {
        kvtest::DbTest::SetUp();
        // A skip or fatal failure in the base SetUp only returns from that function, so it has to
        // be asked for here before the database is used.
        if (IsSkipped() || HasFatalFailure())
            return;
        m_db.m_strName = databaseName();
        ASSERT_EQ(m_db.OpenDatabase(connection()), 1);
        SetDatabasePointer(&m_db, nullptr);
        // The cache is static and outlives a test; levels kept from an earlier database would
        // otherwise count here.
        CElementRights::ClearCache();
        CUser u;
        ASSERT_EQ(u.Exists(1), 1);
        for (auto [name, rights] : {std::pair{"chef", 10u}, std::pair{"eva", 3u}})
        {
            CUser row;
            row.Name = name;
            row.Rights = rights;
            ASSERT_NE(row.QuickInsert(), 0u);
        }
    }
    void TearDown() override
    {
        CKvApp::SetUser("");
        SetDatabasePointer(nullptr, nullptr);
        kvtest::DbTest::TearDown();
    }
    CDatenbank m_db;
};
} // namespace

TEST_F(KvButtonRightsTest, AdministratorSetsTheLevelOfAControl)
{
    CKvButtonRights rights("Schaltfläche: Löschen...", 178, 308);
    CKvApp::SetUser("eva");
    EXPECT_EQ(rights.Show(static_cast<CWnd*>(nullptr)), IDCANCEL) << "only users with the highest rights";

    CKvApp::SetUser("chef");
    TestScript::OnDialog(IDD_KV_BUTTON_RIGHTS, [](CDialog& d) {
        EXPECT_EQ(TestScript::Text(d, IDC_KV_RIGHTS_TITLE), CString("Schaltfläche: Löschen..."));
        EXPECT_EQ(TestScript::Text(d, IDC_KV_RIGHTS_LEVEL), CString("0"));
        TestScript::Type(d, IDC_KV_RIGHTS_LEVEL, "11");
        // The expected box is announced before the click that raises it. 11 is above the range, so
        // the dialog stays open; the second click, with 5, ends it.
        TestScript::OnMessageBox(IDOK, "0 bis 10");
        TestScript::Click(d, IDOK);
        EXPECT_FALSE(d.IsEnded());
        TestScript::Type(d, IDC_KV_RIGHTS_LEVEL, "5");
        TestScript::Click(d, IDOK);
    });
    EXPECT_EQ(rights.Show(static_cast<CWnd*>(nullptr)), IDOK);
    EXPECT_EQ(CElementRights().GetRights(178, 308), 5u);
    // Level 3 is below the 5 just stored, so eva is refused.
    CKvApp::SetUser("eva");
    EXPECT_FALSE(CElementRights::UserMayUse(178, 308));

    CKvApp::SetUser("chef");
    TestScript::OnDialog(IDD_KV_BUTTON_RIGHTS, [](CDialog& d) {
        EXPECT_EQ(TestScript::Text(d, IDC_KV_RIGHTS_LEVEL), CString("5")) << "the stored level is shown";
        TestScript::Type(d, IDC_KV_RIGHTS_LEVEL, "0");
        TestScript::Click(d, IDCANCEL);
    });
    EXPECT_EQ(rights.Show(static_cast<CWnd*>(nullptr)), IDCANCEL);
    EXPECT_EQ(CElementRights().GetRights(178, 308), 5u) << "cancel keeps the level";
}

TEST(KvAppDlgID, AControlBelongsToTheTemplateOfItsDialog)
{
    CDialog d(IDD_KV_BUTTON_RIGHTS);
    ASSERT_TRUE(d.CreateForRun(false));
    EXPECT_EQ(CKvApp::GetDlgID(d.GetDlgItem(IDC_KV_RIGHTS_LEVEL)), UINT(IDD_KV_BUTTON_RIGHTS));
    EXPECT_EQ(CKvApp::GetDlgID(d.GetDlgItem(IDC_KV_RIGHTS_LEVEL)->GetSafeHwnd()), UINT(IDD_KV_BUTTON_RIGHTS));
    EXPECT_EQ(CKvApp::GetDlgID(&d), 0u) << "the dialog itself has no dialog around it";
    EXPECT_EQ(CKvApp::GetDlgID(static_cast<CWnd*>(nullptr)), 0u);
    d.DestroyWindow();
}
