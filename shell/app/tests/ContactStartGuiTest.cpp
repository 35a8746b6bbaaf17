// The start actions of the address module: the birthday list, then the due follow-ups, each
// opening only as the user's settings and the data ask.
#include "core/Datenbank.h"
#include "core/Escape.h"
#include "core/Global.h"
#include "platform/afx/Script.h"
#include "platform/kvdata/KvApp.h"
#include "platform/kvdata/User.h"
#include "platform/kvdata/Vermittler.h"
#include "platform/kvdata/Vorgang.h"
#include "platform/kvimmoass/Adresse.h"
#include "platform/kvimmoass/Person.h"
#include "shell/ContactDlgRes.h"
#include "shell/GeburtstagslisteDlg.h"
#include "shell/WiedervorlagenDlg.h"
#include "shell/app/KorvdeskApp.h"
#include "testsupport/GuiEnvironment.h"
#include "testsupport/TempPath.h"
#include "testsupport/TestDatabase.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

using kvafx::TestScript;

namespace
{
// Runs the start actions on a fresh database with one user, signed in, and one address. The
// application object is built but its main window is not; the tests call the start actions
// directly.
class ContactStart : public kvtest::DbTest
{
  protected:
    void SetUp() override
    {
        kvtest::DbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        m_db.m_strName = databaseName();
        ASSERT_EQ(m_db.OpenDatabase(connection()), 1);
        SetDatabasePointer(&m_db, nullptr);
        m_dir = kvtest::uniqueTempDir("contactstart");
        // Set before the application object is built, so that settings kept under the user's
        // configuration directory go to this test's own one.
        setenv("XDG_CONFIG_HOME", m_dir.c_str(), 1);
        m_app = std::make_unique<CKorvdeskApp>();
        // The tests and the start actions read and write these tables, so all are made up front.
        // The objects serve only for that and are deleted in the loop.
        for (CTabelle* t :
             std::initializer_list<CTabelle*>{new CUser, new CAdresse, new CPerson, new CVorgang,
                                              new CVorgangStandard, new CVermittler, new CUserVal})
        {
            EXPECT_EQ(t->Exists(1), 1) << t->GetTableName();
            delete t;
        }
        CUser user;
        user.Name = "chefin";
        user.SetPassword("Start!2026");
        ASSERT_NE(user.QuickInsert(), 0u);
        m_user = user.ID;
        // The name has to stand in the user table already, hence the insert before it.
        ASSERT_TRUE(CKvApp::SetUser("chefin"));
        CAdresse a;
        a.Suchbegriff = "MEIER";
        m_adr = a.QuickInsert(false);
    }
    void TearDown() override
    {
        // The replaced date is static and would reach into later tests, so it is taken back here.
        // The application goes before the database pointer is cleared, and the base comes last
        // because the connection is its own.
        CGeburtstagslisteDlg::SetToday(nullptr);
        CKvApp::SetUser("");
        m_app.reset();
        SetDatabasePointer(nullptr, nullptr);
        std::filesystem::remove_all(m_dir);
        kvtest::DbTest::TearDown();
    }
    // A negative value deletes the entry, so the program meets the setting as never stored; 0 and
    // above are stored for the signed-in user.
    void setting(const char* key, int value)
    {
        if (value < 0)
            exec(Format("DELETE FROM userval WHERE Wert='%s'", key));
        else
            CUserVal(m_user).Set(key, value);
    }

    CDatenbank m_db;
    std::filesystem::path m_dir;
    std::unique_ptr<CKorvdeskApp> m_app;
    unsigned m_user = 0;
    unsigned m_adr = 0;
};
} // namespace

// Crosses the setting (on, off, never stored) with a follow-up that is due or not. The list may
// open only when the setting is not 0 and something is due.
TEST_F(ContactStart, FollowUpsOpenWhenTheSettingAllowsAndSomethingIsDue)
{
    // No birthday list in the way.
    setting("ADRESSSYSTEM Geburtstagsliste beim Programmstart", 0);
    struct Case
    {
        int autostart; // -1: never stored, the default holds
        bool due;
        bool opens;
    };
    const Case cases[] = {
        {1, true, true},   {1, false, false}, {0, true, false},
        {0, false, false}, {-1, true, true},  {-1, false, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(Format("setting %d, due %d", c.autostart, int(c.due)));
        exec("DELETE FROM vorgang");
        // Due means a follow-up date of today (0 days added), not due means tomorrow (1 day), so
        // the test sits right on the boundary.
        exec(Format("INSERT INTO vorgang (IDAdr, IDUser, Titel, Datum, Wiedervorlagedatum) VALUES (%u, %u, "
                    "'Rückruf', CURDATE(), DATE_ADD(CURDATE(), INTERVAL %d DAY))",
                    m_adr, m_user, c.due ? 0 : 1));
        // Another user's follow-up due today never counts.
        exec(Format("INSERT INTO vorgang (IDAdr, IDUser, Titel, Datum, Wiedervorlagedatum) VALUES (%u, %u, "
                    "'Fremd', CURDATE(), CURDATE())",
                    m_adr, m_user + 1));
        setting("Autostart Wiedervorlagen", c.autostart);
        bool opened = false;
        // Only the cases that should open get a script; in the others the flag simply stays false.
        if (c.opens)
            TestScript::OnDialog(IDD_WIEDERVORLAGEN, [&](CDialog& base) {
                opened = true;
                auto& d = static_cast<CWiedervorlagenDlg&>(base);
                // Two follow-ups are due today, but the other user's one must be missing from the
                // list as well as from the decision to open it.
                EXPECT_EQ(d.m_Liste.GetCount(), 1);
                EXPECT_EQ(d.m_Liste.GetCellText(0, 0), "Rückruf");
                TestScript::Click(d, IDC_KONTAKT_SCHLIESSEN);
            });
        m_app->showBirthdayListAtStart();
        m_app->showFollowUpsAtStart();
        EXPECT_EQ(opened, c.opens);
    }
}

// Goes through the eight combinations of "at start", "only important" and an important birthday
// being due. With "only important" off the list opens regardless of what is due; with "at start"
// off it never opens.
TEST_F(ContactStart, BirthdayListOpensAsTheSettingsAndImportantBirthdaysAsk)
{
    setting("Autostart Wiedervorlagen", 0);
    // A fixed today, 15 June 2027, keeps the birthdays and the done years below valid whenever the
    // test runs.
    CGeburtstagslisteDlg::SetToday([] { return CDatum(20270615L); });
    auto person = [&](const char* vorname, long geburtsdatum, int wichtig, int erledigt) {
        CPerson p;
        p.IDAdr = int(m_adr);
        p.Vorname = vorname;
        p.Name = "Muster";
        p.Geburtsdatum = geburtsdatum;
        p.GeburtstagWichtig = wichtig;
        p.GeburtstagErledigt = erledigt;
        return p.QuickInsert(false);
    };
    // "Heute" has a birthday today but is not important, "Erledigt" is important but done for
    // 2027, and "Später" is important but five days off. None of them may open the list as an
    // important birthday due today.
    person("Heute", 19800615, 0, 0);
    person("Erledigt", 19800615, 1, 2027);
    person("Später", 19800620, 1, 0);
    // The only person whose state changes between the cases: done in 2026 makes the birthday due,
    // done in 2027 does not.
    const unsigned wichtig = person("Wichtig", 19800615, 1, 2026);

    struct Case
    {
        int beimStart, nurWichtigeStart;
        bool wichtigFaellig;
        bool opens;
    };
    const Case cases[] = {
        {1, 0, true, true},  {1, 0, false, true}, {1, 1, true, true},   {1, 1, false, false},
        {0, 0, true, false}, {0, 1, true, false}, {0, 0, false, false}, {0, 1, false, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(Format("at start %d, only important %d, due %d", c.beimStart, c.nurWichtigeStart,
                            int(c.wichtigFaellig)));
        // Done last year is due again; done this year is not.
        exec(Format("UPDATE personen SET GeburtstagErledigt=%d WHERE ID=%u", c.wichtigFaellig ? 2026 : 2027,
                    wichtig));
        setting("ADRESSSYSTEM Geburtstagsliste beim Programmstart", c.beimStart);
        setting("ADRESSSYSTEM Nur für wichtige Geburtstage automatisch oeffnen", c.nurWichtigeStart);
        // Stored as 0 in each case, so a ticked box in the dialog can only come from the start
        // action, and the check at the end can tell whether that was written back.
        setting("ADRESSSYSTEM Nur wichtige Geburtstage listen", 0);
        bool opened = false;
        if (c.opens)
            TestScript::OnDialog(IDD_GEBURTSTAGSLISTE, [&](CDialog& base) {
                opened = true;
                auto& d = static_cast<CGeburtstagslisteDlg&>(base);
                // Opened for the important ones, it shows only those this time.
                EXPECT_EQ(d.IsDlgButtonChecked(IDC_GEBURTSTAG_NUR_WICHTIGE) != 0, c.nurWichtigeStart != 0);
                // With "only important" just "Wichtig" is left. Without it three rows are
                // expected, whether "Wichtig" is done for this year or not.
                EXPECT_EQ(d.m_Liste.GetCount(), c.nurWichtigeStart ? 1 : 3);
                TestScript::Click(d, IDC_KONTAKT_SCHLIESSEN);
            });
        m_app->showBirthdayListAtStart();
        // The follow-ups are switched off at the top of the test, so this call must not open a
        // second dialog.
        m_app->showFollowUpsAtStart();
        EXPECT_EQ(opened, c.opens);
        EXPECT_EQ(value("SELECT Zahl FROM userval WHERE Wert='ADRESSSYSTEM Nur wichtige Geburtstage listen'"),
                  "0")
            << "the showing for the important ones stores nothing";
    }
}
