// A new firm's first prospect: the telemarketing module from the menu, "Hinzufügen" under
// "Potentielle Kunden", the form filled and saved through the screen, and the pool shows it.
#include "platform/afx/Script.h"
#include "shell/MainFrameRes.h"
#include "app/tests/KorvdeskAppFixture.h"
#include "telemarketing/AdminRes.h"
#include "telemarketing/PkEditDlg.h"
#include "telemarketing/TelefonmarketingAdmin.h"
#include "telemarketing/TelefonmarketingView.h"
#include "telemarketing/TelemarketingRes.h"

using kvafx::TestScript;

namespace
{
class TelemarketingPoolRoute : public kvtest::KorvdeskApp
{
};
} // namespace

TEST_F(TelemarketingPoolRoute, HinzufuegenUnderTheProspectsAddsTheFirstOne)
{
    ASSERT_TRUE(startAsFirstAdministrator());
    ASSERT_NE(frame(), nullptr);
    sendCommand(ID_TELEFONMARKETING);
    auto* view = moduleView<CTelefonmarketingView>(m_app->m_pTelefonmarketingTemplate);
    ASSERT_NE(view, nullptr);
    CTelefonmarketingAdmin* admin = view->GetAdmin();
    ASSERT_NE(admin, nullptr);
    ASSERT_TRUE(kvtest::waitFor([&] { return admin->IsWindowVisible(); }));
    EXPECT_EQ(admin->m_Pool.GetItemCount(), 0);

    for (int round = 1; round <= 2; ++round)
    {
        TestScript::Click(*admin, IDC_TMA_PK_HINZU);
        CPkEditDlg& editor = *admin->GetPkEditDlg();
        ASSERT_TRUE(kvtest::waitFor([&] { return editor.IsWindowVisible(); }));
        EXPECT_EQ(TestScript::Text(editor, IDC_PK_NAME), CString("")) << "a new prospect starts empty";
        const std::string name = round == 1 ? "Neumann" : "Zweiter";
        TestScript::Type(editor, IDC_PK_ADRESSQUELLE, "Messe");
        TestScript::Type(editor, IDC_PK_NAME, name.c_str());
        TestScript::Type(editor, IDC_PK_FIRMENNAME, (name + " GmbH").c_str());
        TestScript::Click(editor, IDOK);
        ASSERT_TRUE(kvtest::waitFor([&] { return admin->m_Pool.GetItemCount() == round; }))
            << admin->m_Pool.GetItemCount();
        EXPECT_EQ(value("SELECT COUNT(*) FROM potentiellerkunde"), std::to_string(round));
        if (editor.IsWindowVisible())
            TestScript::Click(editor, IDC_PK_SCHLIESSEN);
    }
}
