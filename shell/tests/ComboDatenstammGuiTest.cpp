// The data-set combo on a real drop-down list over a fresh database.
#include "core/Datenstamm.h"
#include "core/Escape.h"
#include "platform/afx/View.h"
#include "family/kvdata/windows/ElementRights.h"
#include "family/kvdata/windows/KvApp.h"
#include "family/kvdata/windows/User.h"
#include "shell/ComboDatenstamm.h"
#include "testsupport/GuiEnvironment.h"
#include "testsupport/TempPath.h"
#include "testsupport/TestDatabase.h"

#include <gtest/gtest.h>

#include <wx/app.h>
#include <wx/choice.h>
#include <wx/frame.h>

#include <filesystem>
#include <memory>

namespace
{
// Draws nothing; the combo needs a view only to reach the document whose title it sets.
class CTitleView : public CView
{
  public:
    void OnDraw(CDC*) override {}
};

// Serves as the window id of the list and as the key under which the rights level of the control
// is stored.
constexpr UINT kComboId = 1411;

class ComboDatenstamm : public kvtest::DbTest
{
  protected:
    void SetUp() override
    {
        kvtest::DbTest::SetUp();
        // A skip or fatal failure in the base SetUp returns only from that function, so it has to
        // be asked for here before the database is used.
        if (IsSkipped() || HasFatalFailure())
            return;
        m_db.m_strName = databaseName();
        ASSERT_EQ(m_db.OpenDatabase(connection()), 1);
        SetDatabasePointer(&m_db, nullptr);
        m_dir = kvtest::uniqueTempDir("combodatenstamm");
        setenv("XDG_CONFIG_HOME", m_dir.c_str(), 1);
        m_app = std::make_unique<CKvApp>("korvane desk");

        m_frame = new wxFrame(nullptr, wxID_ANY, "Datenstamm im Test");
        m_parent.Attach(m_frame);
        auto* choice = new wxChoice(m_frame, int(kComboId));
        // In this window layer a handle is the toolkit's window pointer, hence the cast.
        m_combo.SubclassWindow(reinterpret_cast<HWND>(choice));
        m_view.m_pDocument = &m_doc;
        m_combo.m_pView = &m_view;
        // Counts the calls instead of opening a data set. The opener is shared by the class and
        // holds this fixture, so TearDown has to take it away again.
        CComboDatenstamm::SetDatenstammOpener([this] { ++m_opened; });
    }
    void TearDown() override
    {
        CComboDatenstamm::SetDatenstammOpener(nullptr);
        // Document, view and windows are separated before the frame is destroyed, so none of the
        // members still refers to a window that is gone.
        m_view.m_pDocument = nullptr;
        m_combo.Detach();
        m_parent.Detach();
        // Still null when SetUp returned early.
        if (m_frame)
            m_frame->Destroy();
        // The toolkit deletes the frame when idle; it goes before the application object.
        kvtest::waitFor([&] { return !wxTheApp->IsScheduledForDestruction(m_frame); });
        CKvApp::SetUser("");
        CElementRights::ClearCache();
        m_app.reset();
        // The tables must not keep pointing to m_db, which ends with this fixture.
        SetDatabasePointer(nullptr, nullptr);
        std::filesystem::remove_all(m_dir);
        kvtest::DbTest::TearDown();
    }
    void addDatenstamm(const char* name, const char* city)
    {
        CDatenstamm d;
        // Comes before the insert, which needs the table to be there in a fresh database.
        d.Exists(1);
        d.DatabaseName = name;
        d.CompanyName = CString(name) + " Verwaltung";
        d.City = city;
        ASSERT_NE(d.QuickInsert(), 0u);
    }
    // All entries in list order, joined by a bar, so that one comparison covers number, order and
    // text.
    CString entries()
    {
        CString all;
        for (int i = 0; i < m_combo.GetCount(); ++i)
        {
            CString text;
            m_combo.GetLBText(i, text);
            all += (i ? "|" : "") + text;
        }
        return all;
    }

    CDatenbank m_db;
    std::filesystem::path m_dir;
    std::unique_ptr<CKvApp> m_app;
    wxFrame* m_frame = nullptr;
    CWnd m_parent;
    CComboDatenstamm m_combo;
    CDocument m_doc;
    CTitleView m_view;
    // Number of times the combo asked for a data set to be opened.
    int m_opened = 0;
};
} // namespace

TEST_F(ComboDatenstamm, ListsTheDataSetsSelectsTheLastAndSwitchesOnChoice)
{
    addDatenstamm("Alpha GmbH", "Bonn");
    addDatenstamm("Müller & Söhne", "Köln");
    struct Case
    {
        const char* stored; // null: nothing in the profile
        const char* selected;
    };
    const Case cases[] = {
        {"Müller & Söhne", "Müller & Söhne"},
        {"Alpha GmbH", "Alpha GmbH"},
        {nullptr, ""},       // "Unbenannt" is not registered
        {"Gelöscht AG", ""}, // a data set that is gone
    };
    for (const Case& c : cases)
    {
        m_app->WriteProfileString("Aktienverwaltung", "letzter Datenstamm", c.stored);
        // Filled again for each case on the same combo; the unchanged two entries show that the
        // old ones are replaced, not added to.
        m_combo.Fill();
        const char* label = c.stored ? c.stored : "(nichts)";
        EXPECT_EQ(entries(), CString("Alpha GmbH|Müller & Söhne")) << label;
        EXPECT_EQ(m_combo.GetWindowText(), CString(c.selected)) << label;
        EXPECT_EQ(m_doc.GetTitle(), CString("Buchhaltung - ") + c.selected) << label;
    }

    // Setting the selection from code sends no notification, so the one a user's choice would
    // cause is delivered by hand. Index 1 is "Müller & Söhne".
    m_combo.SetCurSel(1);
    CWnd::Notify(m_combo.GetWx(), WM_COMMAND, CBN_SELCHANGE);
    EXPECT_EQ(m_app->GetProfileString("Aktienverwaltung", "letzter Datenstamm", ""),
              CString("Müller & Söhne"));
    // Exactly one also means that the four calls of Fill above opened nothing.
    EXPECT_EQ(m_opened, 1) << "the program opens the chosen data set";
    EXPECT_EQ(m_doc.GetTitle(), CString("Buchhaltung - Müller & Söhne"));

    CDatenstamm d;
    EXPECT_NE(d.GetData("Müller & Söhne"), 0u);
    EXPECT_EQ(d.City, CString("Köln"));
    EXPECT_EQ(d.GetData("O'Neil"), 0u) << "a quote in the name is escaped, not an error";
}

TEST_F(ComboDatenstamm, EnabledOnlyForUsersWhoReachTheStoredLevel)
{
    CUser user;
    ASSERT_EQ(user.Exists(1), 1);
    for (auto [name, rights] :
         {std::pair{"lehrling", 3u}, std::pair{"buchhalter", 5u}, std::pair{"chefin", 10u}})
    {
        // One object serves for all three users and is emptied before each, so that no value of
        // the previous one is inserted again.
        user.Blank();
        user.Name = name;
        user.Rights = rights;
        user.SetPassword("Start!2026");
        ASSERT_NE(user.QuickInsert(), 0u);
    }
    CElementRights rights;
    ASSERT_EQ(rights.Exists(1), 1);

    struct Case
    {
        const char* user;
        UINT level; // 0: no row for the control
        bool enabled;
    };
    // The order counts: the first case must run before any level is stored for the control. From
    // then on level 5 applies, which 3 misses, 5 just reaches and 10 exceeds.
    const Case cases[] = {
        {"lehrling", 0, true},
        {"lehrling", 5, false},
        {"buchhalter", 5, true},
        {"chefin", 5, true},
    };
    for (const Case& c : cases)
    {
        if (c.level)
        {
            ASSERT_TRUE(CElementRights().SetRights(kComboId, 0, 1, c.level));
        }
        ASSERT_TRUE(CKvApp::SetUser(c.user));
        // Has to follow the login, as the rights are worked out for the current user.
        m_combo.UpdateRights();
        EXPECT_EQ(m_combo.IsWindowEnabled() != 0, c.enabled) << c.user << " at level " << c.level;
    }
}
