// Extras, Benutzerverwaltung as the administrator reaches it in the running program.
#include "shell/AdminDlgRes.h"
#include "shell/MainFrameRes.h"
#include "app/tests/KorvdeskAppFixture.h"

using kvafx::TestScript;
using kvtest::KorvdeskApp;

// A new user's rights level set with the arrows beside the field is stored, though the
// field itself never had the focus.
TEST_F(KorvdeskApp, RightsSetWithTheArrowsAreStoredForANewUser)
{
    ASSERT_TRUE(startAsFirstAdministrator());
    TestScript::OnDialog(IDD_USEREDIT, [](CDialog& d) {
        TestScript::Click(d, IDC_ADMIN_HINZUFUEGEN);
        TestScript::Type(d, IDC_ADMIN_NAME, "dora");
        TestScript::Type(d, IDC_ADMIN_PASSWORT, "Dora-Pass1");
        for (int i = 0; i < 3; ++i)
            TestScript::ClickSpinArrow(d, IDC_ADMIN_SPIN, true);
        EXPECT_TRUE(kvtest::waitFor([&] { return TestScript::Text(d, IDC_ADMIN_RECHTE) == CString("3"); }))
            << "the field shows " << TestScript::Text(d, IDC_ADMIN_RECHTE).str();
        TestScript::Click(d, IDOK);
    });
    sendCommand(ID_BENUTZERVERWALTUNG);
    EXPECT_EQ(value("SELECT Rights FROM user WHERE Name='dora'"), "3");
}
