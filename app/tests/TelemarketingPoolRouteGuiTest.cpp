// The prospect pool of the telemarketing administration, reached from the menu: "Hinzufügen"
// under "Potentielle Kunden", the form filled and saved through the screen, the pool and its
// count line.
#include "platform/afx/Script.h"
#include "platform/afx/Toolkit.h"
#include "shell/MainFrameRes.h"
#include "app/tests/KorvdeskAppFixture.h"
#include "telemarketing/AdminRes.h"
#include "telemarketing/PkEditDlg.h"
#include "telemarketing/TelefonmarketingAdmin.h"
#include "telemarketing/TelefonmarketingView.h"
#include "telemarketing/TelemarketingRes.h"

#include <wx/dcmemory.h>
#include <wx/dcscreen.h>
#include <wx/window.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

using kvafx::TestScript;

namespace
{
class TelemarketingPoolRoute : public kvtest::KorvdeskApp
{
  protected:
    // A new firm's administrator opens the module from the menu; its administration, once shown.
    CTelefonmarketingAdmin* openAdmin()
    {
        if (!startAsFirstAdministrator() || !frame())
            return nullptr;
        sendCommand(ID_TELEFONMARKETING);
        auto* view = moduleView<CTelefonmarketingView>(m_app->m_pTelefonmarketingTemplate);
        CTelefonmarketingAdmin* admin = view ? view->GetAdmin() : nullptr;
        return admin && kvtest::waitFor([&] { return admin->IsWindowVisible(); }) ? admin : nullptr;
    }
    // The prospect editors among the windows the administration holds.
    static int editors(CTelefonmarketingAdmin& admin)
    {
        int n = 0;
        for (wxWindow* child : admin.GetWx()->GetChildren())
            n += dynamic_cast<CPkEditDlg*>(CWnd::FromWx(child)) != nullptr ? 1 : 0;
        return n;
    }
};
} // namespace

// The administration opens without the prospect editor; "Hinzufügen" makes it and brings it
// up, a second time the same one.
TEST_F(TelemarketingPoolRoute, TheEditorIsMadeWhenHinzufuegenFirstAsksForIt)
{
    CTelefonmarketingAdmin* admin = openAdmin();
    ASSERT_NE(admin, nullptr);
    EXPECT_EQ(editors(*admin), 0);
    for (int round = 1; round <= 2; ++round)
    {
        TestScript::Click(*admin, IDC_TMA_PK_HINZU);
        const auto oben = [&] { return editors(*admin) == 1 && admin->GetPkEditDlg()->IsWindowVisible(); };
        ASSERT_TRUE(kvtest::waitFor(oben)) << "round " << round << ": " << editors(*admin) << " editors";
        TestScript::Click(*admin->GetPkEditDlg(), IDC_PK_SCHLIESSEN);
        ASSERT_TRUE(kvtest::waitFor([&] { return !admin->GetPkEditDlg()->IsWindowVisible(); }));
    }
}

TEST_F(TelemarketingPoolRoute, HinzufuegenUnderTheProspectsAddsTheFirstOne)
{
    CTelefonmarketingAdmin* admin = openAdmin();
    ASSERT_NE(admin, nullptr);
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

// A prospect entered without a firm (a private person) is a stored prospect like any other: the
// pool shows it at once, and the count line above it counts from 0 in figures.
TEST_F(TelemarketingPoolRoute, AProspectWithoutAFirmAppearsAtOnceAndTheCountLineShowsFigures)
{
    CTelefonmarketingAdmin* admin = openAdmin();
    ASSERT_NE(admin, nullptr);
    EXPECT_EQ(admin->m_ctrlAnzahl.Str(), "0, davon 0 verfügbar ");

    TestScript::Click(*admin, IDC_TMA_PK_HINZU);
    CPkEditDlg& editor = *admin->GetPkEditDlg();
    ASSERT_TRUE(kvtest::waitFor([&] { return editor.IsWindowVisible(); }));
    TestScript::Type(editor, IDC_PK_ADRESSQUELLE, "Empfehlung");
    TestScript::Type(editor, IDC_PK_NAME, "Privatmann");
    TestScript::Click(editor, IDOK);
    EXPECT_EQ(value("SELECT COUNT(*) FROM potentiellerkunde"), "1");
    ASSERT_TRUE(kvtest::waitFor([&] { return admin->m_Pool.GetItemCount() == 1; }))
        << "the pool shows the stored prospect without a filter toggled";
    EXPECT_EQ(admin->m_Pool.GetCellText(0, 1), "Privatmann");
    KV_EXPECT_EQ_SOON(admin->m_ctrlAnzahl.Str(), std::string("1, davon 1 verfügbar "));
    if (editor.IsWindowVisible())
        TestScript::Click(editor, IDC_PK_SCHLIESSEN);
}


// The pool's filter boxes are drawn on their colours (white for "Freie", red for "Erledigte"):
// a ticked box still shows its mark, drawn by the toolkit as on any ground, an empty one none.
TEST_F(TelemarketingPoolRoute, AFilterBoxShowsItsTickOnItsColour)
{
    CTelefonmarketingAdmin* admin = openAdmin();
    ASSERT_NE(admin, nullptr);
    for (int id : {IDC_TMA_FREIE, IDC_TMA_GESPERRTE, IDC_TMA_ZUGEWIESENE, IDC_TMA_ERLEDIGTE, IDC_TMA_KUNDEN})
    {
        wxWindow* box = admin->GetDlgItem(id)->GetWx();
        SCOPED_TRACE(box->GetLabel().utf8_str().data());
        // The spread of brightness inside the mark's square (13 px at the left, centred in
        // height): a tick stands out from the square's fill, an empty square is one colour.
        auto spread = [&] {
            const wxImage shot = kvtest::renderWindow(box);
            const int top = (shot.GetHeight() - 13) / 2;
            int lightest = 0, darkest = 3 * 255;
            for (int y = top + 3; y < top + 10; ++y)
                for (int x = 3; x < 10; ++x)
                {
                    const int light = shot.GetRed(x, y) + shot.GetGreen(x, y) + shot.GetBlue(x, y);
                    lightest = std::max(lightest, light);
                    darkest = std::min(darkest, light);
                }
            return lightest - darkest;
        };
        for (int round = 0; round < 2; ++round)
        {
            TestScript::Click(*admin, id);
            if (admin->IsDlgButtonChecked(id))
                KV_EXPECT_SOON(spread() > 200) << "kein Haken zu sehen: " << spread();
            else
                KV_EXPECT_SOON(spread() < 60) << "ein leeres Kästchen zeigt etwas: " << spread();
        }
    }
}

// GTK lays a check box out only at its mark's height or more (below it warns and cuts the mark):
// the boxes that size themselves to their caption ("nur Kunden", "nur heute") keep that height,
// and every box under the pool takes a click, in both modes.
TEST_F(TelemarketingPoolRoute, TheBoxesUnderThePoolHaveTheirMarksHeightAndTakeClicks)
{
    CTelefonmarketingAdmin* admin = openAdmin();
    ASSERT_NE(admin, nullptr);
    struct Mode
    {
        const char* item;
        std::vector<int> boxes;
    };
    const Mode modes[] = {
        {"Terminleger verwalten",
         {IDC_TMA_FREIE, IDC_TMA_GESPERRTE, IDC_TMA_ZUGEWIESENE, IDC_TMA_ERLEDIGTE, IDC_TMA_KUNDEN, IDC_TMA_HEUTE}},
        {"Vermittler verwalten",
         {IDC_TMA_FREIE, IDC_TMA_GESPERRTE, IDC_TMA_ZUGEWIESENE, IDC_TMA_ERLEDIGTE, IDC_TMA_ZURUECK, IDC_TMA_KUNDEN}}};
    for (const Mode& mode : modes)
    {
        SCOPED_TRACE(mode.item);
        TestScript::Type(*admin, IDC_TMA_MODUS, mode.item);
        for (int id : mode.boxes)
        {
            wxWindow* box = admin->GetDlgItem(id)->GetWx();
            SCOPED_TRACE(box->GetLabel().utf8_str().data());
            if (id == IDC_TMA_KUNDEN || id == IDC_TMA_HEUTE)
            {
                KV_EXPECT_SOON(box->IsShownOnScreen() && box->GetSize().y >= kvafx::MinimumSize(box).y)
                    << box->GetSize().y << " px statt " << kvafx::MinimumSize(box).y;
            }
            const UINT before = admin->IsDlgButtonChecked(id);
            TestScript::Click(*admin, id);
            KV_EXPECT_SOON(admin->IsDlgButtonChecked(id) != before);
            TestScript::Click(*admin, id);
            KV_EXPECT_SOON(admin->IsDlgButtonChecked(id) == before);
        }
    }
}
