// The start actions of the address module: the birthday list, then the due follow-ups, each
// opening only as the user's settings and the data ask.
#include "core/Datenbank.h"
#include "core/Escape.h"
#include "core/Global.h"
#include "core/UserVal.h"
#include "platform/afx/Script.h"
#include "family/kvdata/windows/KvApp.h"
#include "family/kvdata/windows/User.h"
#include "family/kvdata/records/Vermittler.h"
#include "family/kvdata/windows/Vorgang.h"
#include "family/kvimmoass/records/Adresse.h"
#include "family/kvimmoass/records/Person.h"
#include "shell/ContactDlgRes.h"
#include "shell/GeburtstagslisteDlg.h"
#include "shell/WiedervorlagenDlg.h"
#include "app/KorvdeskApp.h"
#include "shell/tests/ContactDb.h"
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
// Builds on the contact database fixture but swaps the application object for a CKorvdeskApp, so a
// test can call the two start actions one after the other without starting the whole program.
// setting() prepares what they read, m_user is the user "chefin", and m_adr is the address that
// owns the rows a test inserts.
class ContactStart : public ContactDbTest
{
  protected:
    void SetUp() override
    {
        ContactDbTest::SetUp();
        // A skip or a fatal failure in the base only leaves the base's SetUp(), so it has to be
        // asked for here before m_users and the address are used.
        if (IsSkipped() || HasFatalFailure())
            return;
        // The start actions belong to the program's own application object.
        m_app.reset();
        // The old object is destroyed first; a plain assignment would construct the second
        // application while the first still exists.
        m_app = std::make_unique<CKorvdeskApp>();
        m_user = m_users["chefin"];
        m_adr = address("MEIER");
    }
    // The cast is unchecked and holds only because SetUp() has put a CKorvdeskApp into m_app.
    CKorvdeskApp& korvdesk() { return static_cast<CKorvdeskApp&>(*m_app); }
    // A negative value deletes the key for all owners, so the reader falls back to its default.
    // Zero and above are stored for m_user alone.
    void setting(const char* key, int value)
    {
        if (value < 0)
            exec(Format("DELETE FROM userval WHERE Wert='%s'", key));
        else
            CUserVal(m_user).Set(key, value);
    }

    unsigned m_user = 0;
    unsigned m_adr = 0;
};
} // namespace

// Covers three states of the setting, each with and without something due. A stored 0 suppresses
// even a due follow-up, and an absent row behaves like 1.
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
        // Each case starts from an empty table; otherwise the "Rückruf" due today from the first
        // case would still open the dialog in the second.
        exec("DELETE FROM vorgang");
        // The follow-up exists in every case and only its date moves: 0 days makes it due today, 1
        // day makes it due tomorrow, which is not yet due.
        exec(Format("INSERT INTO vorgang (IDAdr, IDUser, Titel, Datum, Wiedervorlagedatum) VALUES (%u, %u, "
                    "'Rückruf', CURDATE(), DATE_ADD(CURDATE(), INTERVAL %d DAY))",
                    m_adr, m_user, c.due ? 0 : 1));
        // Another user's follow-up due today never counts.
        exec(Format("INSERT INTO vorgang (IDAdr, IDUser, Titel, Datum, Wiedervorlagedatum) VALUES (%u, %u, "
                    "'Fremd', CURDATE(), CURDATE())",
                    m_adr, m_user + 1));
        setting("Autostart Wiedervorlagen", c.autostart);
        bool opened = false;
        if (c.opens)
            TestScript::OnDialog(IDD_WIEDERVORLAGEN, [&](CDialog& base) {
                opened = true;
                auto& d = static_cast<CWiedervorlagenDlg&>(base);
                // Both rows are due today here, so a count of 1 shows that the other user's row
                // was left out.
                EXPECT_EQ(d.m_Liste.GetCount(), 1);
                EXPECT_EQ(d.m_Liste.GetCellText(0, 0), "Rückruf");
                TestScript::Click(d, IDC_KONTAKT_SCHLIESSEN);
            });
        korvdesk().showBirthdayListAtStart();
        korvdesk().showFollowUpsAtStart();
        EXPECT_EQ(opened, c.opens);
    }
}

// With the start setting at 0 nothing opens. With 1, the second setting narrows the condition: {1,
// 0, false} still opens, {1, 1, false} does not, since no important birthday is left to do.
TEST_F(ContactStart, BirthdayListOpensAsTheSettingsAndImportantBirthdaysAsk)
{
    // Keeps the second start action quiet, so only the birthday list can open.
    setting("Autostart Wiedervorlagen", 0);
    // Pins today to 15 June 2027, so that birthdays on 0615 fall on the day itself and the one on
    // 0620 five days later, whenever the test runs.
    CGeburtstagslisteDlg::SetToday([] { return CDatum(20270615L); });
    person(m_adr, "Heute", 19800615, 0, 0);
    person(m_adr, "Erledigt", 19800615, 1, 2027);
    person(m_adr, "Später", 19800620, 1, 0);
    const unsigned wichtig = person(m_adr, "Wichtig", 19800615, 1, 2026);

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
        // The stored list filter goes back to 0 before each case, which gives the check after the
        // start actions a known value to find unchanged.
        setting("ADRESSSYSTEM Nur wichtige Geburtstage listen", 0);
        bool opened = false;
        if (c.opens)
            TestScript::OnDialog(IDD_GEBURTSTAGSLISTE, [&](CDialog& base) {
                opened = true;
                auto& d = static_cast<CGeburtstagslisteDlg&>(base);
                // Opened for the important ones, it shows only those this time.
                EXPECT_EQ(d.IsDlgButtonChecked(IDC_GEBURTSTAG_NUR_WICHTIGE) != 0, c.nurWichtigeStart != 0);
                // Unfiltered, the count is 3 whether "Wichtig" is still due or already done.
                // Filtered, only "Wichtig" remains, although "Erledigt" is marked the same way but
                // done for 2027.
                EXPECT_EQ(d.m_Liste.GetCount(), c.nurWichtigeStart ? 1 : 3);
                TestScript::Click(d, IDC_KONTAKT_SCHLIESSEN);
            });
        korvdesk().showBirthdayListAtStart();
        korvdesk().showFollowUpsAtStart();
        EXPECT_EQ(opened, c.opens);
        EXPECT_EQ(value("SELECT Zahl FROM userval WHERE Wert='ADRESSSYSTEM Nur wichtige Geburtstage listen'"),
                  "0")
            << "the showing for the important ones stores nothing";
    }
}
