// The activity editor, the standard activities, the follow-up list, the reminder window and
// the birthday list, driven as a user would against a fresh database.
#include "core/Datenbank.h"
#include "core/Escape.h"
#include "core/Global.h"
#include "platform/afx/Menu.h"
#include "platform/afx/Script.h"
#include "family/kvdata/windows/KvApp.h"
#include "family/kvdata/windows/User.h"
#include "family/kvdata/records/Vermittler.h"
#include "family/kvdata/windows/Vorgang.h"
#include "family/kvimmoass/records/Adresse.h"
#include "family/kvimmoass/records/Person.h"
#include "shell/ContactDlgRes.h"
#include "shell/ErinnerungDlg.h"
#include "shell/GeburtstagslisteDlg.h"
#include "shell/MainFrame.h"
#include "shell/MainFrameRes.h"
#include "shell/Reminder.h"
#include "shell/VorgangEditDlg.h"
#include "shell/VorgangStandardEditDlg.h"
#include "shell/WiedervorlagenDlg.h"
#include "shell/tests/ContactDb.h"
#include "shell/tests/ListClick.h"
#include "testsupport/GuiEnvironment.h"
#include "testsupport/TempPath.h"
#include "testsupport/TestDatabase.h"

#include <gtest/gtest.h>

#include <wx/app.h>
#include <wx/spinbutt.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

using kvafx::TestScript;

namespace
{
// Adds helpers that read and write the activity table by plain SQL, beside the dialogs, so what a
// dialog shows is compared with what is really stored. The main frame is created only for the
// tests that ask for it.
class ContactDlg : public ContactDbTest
{
  protected:
    void TearDown() override
    {
        // The frame may have been closed already, in which case the pointer must not be used.
        if (m_frame && kvafx::IsLiveFrame(m_frame))
            m_frame->DestroyWindow();
        // The toolkit deletes closed windows when idle; they go before the data they show.
        kvtest::waitFor([] { return wxPendingDelete.IsEmpty(); });
        ContactDbTest::TearDown();
    }

    // An activity; dates as SQL expressions ("CURDATE()", "'2026-03-01'", 0 for none).
    unsigned activity(unsigned idAdr, const char* titel, const char* datum, const char* wiedervorlage,
                      int erledigt = 0, const char* user = "chefin", const char* text = "")
    {
        // Both dates go into the statement unquoted, which is what allows expressions. Title and
        // text are put between quotes as they are, so an apostrophe in them would break the
        // statement. An unknown user name would silently give user ID 0.
        exec(Format(
            "INSERT INTO vorgang (IDAdr, IDUser, Titel, Datum, Zeit, Wiedervorlagedatum, Erledigt, Text) "
            "VALUES (%u, %u, '%s', %s, '09:30:00', %s, %d, '%s')",
            idAdr, m_users[user], titel, datum, wiedervorlage, erledigt, text));
        // The row just inserted has the highest ID.
        return unsigned(std::stoul(value("SELECT MAX(ID) FROM vorgang")));
    }
    // The whole table as one string, so that a single comparison finds any changed, added or
    // missing row. GROUP_CONCAT cuts its result at a length set in the server, so the tests should
    // keep the table small.
    std::string vorgangTable()
    {
        return value("SELECT GROUP_CONCAT(CONCAT_WS('|', ID, IDAdr, IDUser, Titel, Datum, Zeit, "
                     "Wiedervorlagedatum+0, Erledigt, Text) ORDER BY ID SEPARATOR ';') FROM vorgang");
    }
    // col may be any SQL expression over the row: "Datum=CURDATE()" gives "1" if the activity is
    // dated today.
    std::string column(const char* col, unsigned id, const char* table = "vorgang")
    {
        return value(Format("SELECT %s FROM %s WHERE ID=%u", col, table, id));
    }
    static bool enabled(CDialog& d, int id) { return d.GetDlgItem(id)->IsWindowEnabled() != FALSE; }
    // The texts of one list column from top to bottom, so a comparison covers order as well as
    // content.
    static std::vector<std::string> shown(CListe& list, int col)
    {
        std::vector<std::string> texts;
        for (int i = 0; i < list.GetCount(); ++i)
            texts.push_back(list.GetCellText(i, col));
        return texts;
    }
    // A click that does not move the focus, as a keyboard accelerator gives it.
    CMainFrame* frame()
    {
        // Created at the first call; later calls return the same frame, so a test may call this
        // wherever it needs it. The check inside is an EXPECT because the fatal kind cannot be
        // used in a function that returns a value.
        if (!m_frame)
        {
            m_frame = new CMainFrame;
            m_frame->m_strTitle = "Hauptfenster im Test";
            EXPECT_TRUE(m_frame->LoadFrame(IDR_MAINFRAME));
            m_frame->ShowWindow(SW_SHOW);
        }
        return m_frame;
    }

    // Not deleted by the fixture itself: TearDown closes the window and the toolkit then frees it.
    CMainFrame* m_frame = nullptr;
};
} // namespace

// Steps of the activity editor, each checked against the table; Cancel afterwards leaves the
// table exactly as it was, OK keeps every step.
TEST_F(ContactDlg, ActivityEditorWritesEachStepAndCancelTakesAllBack)
{
    const unsigned adr = address("MEIER");
    const unsigned other = address("SCHULZ");
    // An activity of another address, which the editor must neither list nor change.
    activity(other, "Fremd", "'2026-01-05'", "0");
    exec("INSERT INTO vorgangstandard (Titel) VALUES ('Besuch')");
    for (const char* button : {"Abbrechen", "OK"})
    {
        // Both rounds start with the same two activities under new IDs, whatever the round before
        // has left.
        exec(Format("DELETE FROM vorgang WHERE IDAdr=%u", adr));
        // Stored as done, which the step with the new follow-up date needs in order to show that
        // it is reopened.
        const unsigned anruf = activity(adr, "Anruf", "'2026-03-01'", "0", 1);
        const unsigned brief = activity(adr, "Brief", "'2026-03-02'", "'2026-03-20'");
        const std::string vorher = vorgangTable();
        const bool ok = std::string(button) == "OK";
        // Filled by one step and read by a later part of the run, hence captured by reference.
        unsigned neu = 0, kopie = 0;
        // Apostrophe, percent sign and backslash each have a special meaning in SQL or in format
        // strings; the title must come back from the table unchanged.
        const std::string titel = "Rückruf O'Brien 100% \\ fertig";

        // act operates the dialog and check then looks at the table. The steps build on each other
        // in one open dialog, so their order cannot be changed.
        struct Step
        {
            const char* what;
            std::function<void(CVorgangEditDlg&)> act;
            std::function<void()> check;
        };
        const std::vector<Step> steps = {
            {"Hinzufügen and leaving without a title stores nothing",
             [&](CVorgangEditDlg& d) {
                 TestScript::Click(d, IDC_KONTAKT_HINZUFUEGEN);
                 EXPECT_TRUE(enabled(d, IDC_KONTAKT_TITEL));
                 EXPECT_EQ(TestScript::Text(d, IDC_KONTAKT_BEARBEITER), CString("chefin"));
                 // The text has no title yet and is not stored. It stays in the field, though: the
                 // next step only adds a title and then finds "nur Text" in the table.
                 TestScript::Type(d, IDC_KONTAKT_TEXT, "nur Text");
                 // Fields are saved when the focus leaves them, so the title is entered and left
                 // while still empty.
                 TestScript::Focus(d, IDC_KONTAKT_TITEL);
                 TestScript::Focus(d, IDC_VORGANG_ZEIT);
             },
             [&] { EXPECT_EQ(vorgangTable(), vorher); }},
            {"a title saves the new activity as the chosen user",
             [&](CVorgangEditDlg& d) {
                 TestScript::Type(d, IDC_KONTAKT_TITEL, titel.c_str());
                 TestScript::Type(d, IDC_KONTAKT_BEARBEITER, "O'Hara");
                 TestScript::Focus(d, IDC_KONTAKT_TEXT);
                 // The first stored change turns the caption of OK into "S&peichern" and makes
                 // Cancel available.
                 EXPECT_EQ(TestScript::Text(d, IDOK), CString("S&peichern"));
                 EXPECT_TRUE(enabled(d, IDCANCEL));
             },
             [&] {
                 neu = unsigned(std::stoul(value("SELECT MAX(ID) FROM vorgang")));
                 EXPECT_EQ(column("Titel", neu), titel);
                 EXPECT_EQ(column("Text", neu), "nur Text");
                 EXPECT_EQ(column("IDUser", neu), std::to_string(m_users["O'Hara"]));
                 EXPECT_EQ(column("Datum=CURDATE()", neu), "1");
                 EXPECT_EQ(column("IDAdr", neu), std::to_string(adr));
                 // One row with this text shows that leaving title, user and text one after the
                 // other did not insert the activity again.
                 EXPECT_EQ(value("SELECT COUNT(*) FROM vorgang WHERE Text='nur Text'"), "1") << "saved once";
             }},
            {"a new follow-up date reopens a done activity",
             [&](CVorgangEditDlg& d) {
                 // Selecting a row loads it into the fields, and the edits that follow apply to
                 // it.
                 d.m_Liste.SelectRowByID(anruf);
                 EXPECT_EQ(TestScript::Text(d, IDC_KONTAKT_TITEL), CString("Anruf"));
                 EXPECT_EQ(TestScript::Text(d, IDC_VORGANG_DATUM), CString("01.03.2026"));
                 TestScript::Type(d, IDC_KONTAKT_WIEDERVORLAGE, "01.02.2027");
                 TestScript::Focus(d, IDC_KONTAKT_TITEL);
             },
             [&] {
                 // Done goes from 1 to 0 together with the new date, while the title, whose field
                 // only received the focus, stays as it was.
                 EXPECT_EQ(column("CONCAT(Erledigt, ' ', Wiedervorlagedatum)", anruf), "0 2027-02-01");
                 EXPECT_EQ(column("Titel", anruf), "Anruf");
             }},
            {"Kopieren makes a dated copy and selects it",
             [&](CVorgangEditDlg& d) {
                 d.m_Liste.SelectRowByID(brief);
                 ASSERT_TRUE(enabled(d, IDC_VORGANG_KOPIEREN));
                 TestScript::Click(d, IDC_VORGANG_KOPIEREN);
                 // Read inside the action because the selection is compared with it while the
                 // dialog still shows the copy.
                 kopie = unsigned(std::stoul(value("SELECT MAX(ID) FROM vorgang")));
                 ASSERT_EQ(d.m_Liste.GetSelectedCount(), 1u);
                 EXPECT_EQ(d.m_Liste.GetRowID(d.m_Liste.GetFirstSelectedItem()), kopie);
             },
             [&] {
                 // The copy has the title of the original, today's date, no done mark and no
                 // follow-up date: "Brief 1 0 0".
                 EXPECT_NE(kopie, brief);
                 EXPECT_EQ(
                     column("CONCAT(Titel, ' ', Datum=CURDATE(), ' ', Erledigt, ' ', Wiedervorlagedatum+0)",
                            kopie),
                     "Brief 1 0 0");
                 EXPECT_EQ(column("Wiedervorlagedatum", brief), "2026-03-20")
                     << "the copied activity keeps its follow-up date";
             }},
            {"Standardvorgang hinzufügen takes a ready-made title and saves it",
             [&](CVorgangEditDlg& d) {
                 // The click further down opens a second modal dialog and returns only when that
                 // has closed, so its handler has to be registered beforehand.
                 TestScript::OnDialog(IDD_VORGANGSTANDARD, [&](CDialog& s) {
                     auto& standard = static_cast<CVorgangStandardEditDlg&>(s);
                     // The table of standard activities has a single row, "Besuch", so it is row
                     // 0.
                     standard.m_Liste.SelectRow(0);
                     doubleClickRow(s, IDC_STANDARD_LISTE, 0);
                 });
                 TestScript::Click(d, IDC_VORGANG_STANDARD_HINZUFUEGEN);
                 EXPECT_EQ(TestScript::Text(d, IDC_KONTAKT_TITEL), CString("Besuch"));
             },
             [&] {
                 EXPECT_EQ(value(Format("SELECT COUNT(*) FROM vorgang WHERE Titel='Besuch' AND IDAdr=%u "
                                        "AND Datum=CURDATE()",
                                        adr)),
                           "1");
             }},
            {"Löschen asks, then deletes",
             [&](CVorgangEditDlg& d) {
                 d.m_Liste.SelectRowByID(brief);
                 // The answer is set before the click, because the box appears during it. The text
                 // says which question is expected.
                 TestScript::OnMessageBox(IDNO, "wirklich gelöscht");
                 TestScript::Click(d, IDC_KONTAKT_LOESCHEN);
                 EXPECT_EQ(column("COUNT(*)", brief), "1") << "No keeps the row";
                 d.m_Liste.SelectRowByID(brief);
                 TestScript::OnMessageBox(IDYES, "wirklich gelöscht");
                 TestScript::Click(d, IDC_KONTAKT_LOESCHEN);
             },
             [&] { EXPECT_EQ(column("COUNT(*)", brief), "0"); }},
        };

        CVorgangEditDlg dlg(nullptr);
        // The editor lists the activities of this address, so it is set before DoModal.
        dlg.m_nIDAdr = int(adr);
        TestScript::OnDialog(IDD_VORGANGEDIT, [&](CDialog& base) {
            auto& d = static_cast<CVorgangEditDlg&>(base);
            EXPECT_FALSE(enabled(d, IDCANCEL)) << "Abbrechen waits for the first change";
            EXPECT_FALSE(enabled(d, IDC_KONTAKT_TITEL));
            EXPECT_FALSE(enabled(d, IDC_VORGANG_KOPIEREN));
            // The newest activity comes first: 2 March before 1 March. "Fremd" is absent because
            // it belongs to the other address.
            EXPECT_EQ(shown(d.m_Liste, 2), (std::vector<std::string>{"Brief", "Anruf"}));
            for (const Step& s : steps)
            {
                SCOPED_TRACE(std::string(button) + ": " + s.what);
                s.act(d);
                s.check();
            }
            TestScript::Click(d, ok ? IDOK : IDCANCEL);
        });
        EXPECT_EQ(dlg.DoModal(), ok ? IDOK : IDCANCEL);
        // For OK the remaining titles are compared in order of ID. The original "Brief" has been
        // deleted, so the one in the result is its copy, which was inserted after the new activity
        // and before "Besuch".
        if (!ok)
            EXPECT_EQ(vorgangTable(), vorher) << "Abbrechen leaves vorgang exactly as it was";
        else
            EXPECT_EQ(value(Format("SELECT GROUP_CONCAT(Titel ORDER BY ID SEPARATOR '|') FROM vorgang WHERE "
                                   "IDAdr=%u",
                                   adr)),
                      "Anruf|" + titel + "|Brief|Besuch");
    }
}

// "Übernehmen" hands back the title as shown (the click leaves the title field, which stores
// it); Cancel takes back every change.
TEST_F(ContactDlg, StandardActivitiesHandBackTheTitleAndCancelUndoes)
{
    exec("INSERT INTO vorgangstandard (Titel, Kontaktereignis, Versandvorgang) VALUES ('Besuch', 1, 0), "
         "('Mailing', 0, 1)");
    // Sorted by title and without IDs, so that the expected strings do not depend on the order of
    // insertion.
    const std::string table = "SELECT GROUP_CONCAT(CONCAT_WS('|', Titel, Kontaktereignis, Versandvorgang) "
                              "ORDER BY Titel SEPARATOR ';') FROM vorgangstandard";

    // Starts with a text of its own, so the comparison after the dialog shows that it was really
    // replaced. The dialog writes through the pointer, so the string must live until DoModal has
    // returned.
    CString titel = "vorher";
    CVorgangStandardEditDlg pick(nullptr);
    pick.m_pstrTitel = &titel;
    TestScript::OnDialog(IDD_VORGANGSTANDARD, [&](CDialog& d) {
        TestScript::Click(d, IDC_KONTAKT_HINZUFUEGEN);
        EXPECT_TRUE(enabled(d, IDC_STANDARD_KONTAKT));
        EXPECT_FALSE(enabled(d, IDC_STANDARD_VERSAND)) << "until a row was selected once";
        TestScript::Type(d, IDC_KONTAKT_TITEL, "Gespräch 'intern'");
        TestScript::Click(d, IDC_STANDARD_UEBERNEHMEN);
    });
    EXPECT_EQ(pick.DoModal(), IDOK);
    EXPECT_EQ(titel, CString("Gespräch 'intern'"));
    // The state the two rounds below start from, and the one that Cancel has to restore.
    const std::string gespraech = value(table);
    EXPECT_EQ(gespraech, "Besuch|1|0;Gespräch 'intern'|0|0;Mailing|0|1") << "stored as the field was left";

    // Cancel comes first: it restores the table, so the OK round finds the same three titles. The
    // other way round the list check at the start would fail.
    for (int button : {IDCANCEL, IDOK})
    {
        CVorgangStandardEditDlg dlg(nullptr);
        titel = "";
        dlg.m_pstrTitel = &titel;
        TestScript::OnDialog(IDD_VORGANGSTANDARD, [&](CDialog& base) {
            auto& d = static_cast<CVorgangStandardEditDlg&>(base);
            EXPECT_EQ(shown(d.m_Liste, 0),
                      (std::vector<std::string>{"Besuch", "Gespräch 'intern'", "Mailing"}));
            d.m_Liste.SelectRowByID(
                unsigned(std::stoul(value("SELECT ID FROM vorgangstandard WHERE Titel='Besuch'"))));
            EXPECT_EQ(TestScript::Text(d, IDC_KONTAKT_TITEL), CString("Besuch"));
            TestScript::Type(d, IDC_KONTAKT_TITEL, "Besuch vor Ort");
            // Turns the mark from 0 to 1 on the selected row, while its contact mark keeps the 1
            // it was inserted with: "Besuch vor Ort|1|1".
            TestScript::Click(d, IDC_STANDARD_VERSAND);
            TestScript::Click(d, IDC_KONTAKT_HINZUFUEGEN);
            TestScript::Type(d, IDC_KONTAKT_TITEL, "Telefonat");
            // Tab leaves the title field, which stores the new row before another one is selected.
            TestScript::PressKey(d, VK_TAB);
            d.m_Liste.SelectRowByID(
                unsigned(std::stoul(value("SELECT ID FROM vorgangstandard WHERE Titel='Mailing'"))));
            TestScript::OnMessageBox(IDYES, "wirklich gelöscht");
            TestScript::Click(d, IDC_KONTAKT_LOESCHEN);
            // Read while the dialog is still open: "Besuch" renamed and marked, "Telefonat" added
            // without marks, "Mailing" deleted.
            EXPECT_EQ(value(table), "Besuch vor Ort|1|1;Gespräch 'intern'|0|0;Telefonat|0|0")
                << "each change is written at once";
            EXPECT_EQ(TestScript::Text(d, IDOK), CString("S&peichern"));
            TestScript::Click(d, button);
        });
        EXPECT_EQ(dlg.DoModal(), button);
        if (button == IDCANCEL)
            EXPECT_EQ(value(table), gespraech);
        else
            EXPECT_EQ(value(table), "Besuch vor Ort|1|1;Gespräch 'intern'|0|0;Telefonat|0|0");
    }
}

// The follow-up list from the main menu: filters, the text and date edits, "Erledigt", the
// activity editor of the address and the autostart setting.
TEST_F(ContactDlg, FollowUpListFromTheMenuWritesWhatIsEditedAndNothingElse)
{
    const unsigned meier = address("MEIER");
    const unsigned schulz = address("SCHULZ");
    // The follow-up dates are relative to the server's current date, since the list compares them
    // with today. Three days ago and today are due; five days ahead, another user's and the done
    // one are each kept out for a different reason.
    const unsigned rueckruf =
        activity(meier, "Rückruf", "'2026-01-02'", "DATE_SUB(CURDATE(), INTERVAL 3 DAY)");
    const unsigned angebot = activity(schulz, "Angebot", "'2026-01-03'", "CURDATE()", 0, "chefin", "alt");
    activity(meier, "Später", "'2026-01-04'", "DATE_ADD(CURDATE(), INTERVAL 5 DAY)");
    activity(meier, "Fremder Rückruf", "'2026-01-04'", "CURDATE()", 0, "O'Hara");
    const unsigned erledigt =
        activity(meier, "Alt erledigt", "'2026-01-01'", "DATE_SUB(CURDATE(), INTERVAL 9 DAY)", 1);

    // Shows that the handler ran. If the menu opened nothing, all the checks inside would be
    // skipped without any failure.
    bool opened = false;
    TestScript::OnDialog(IDD_WIEDERVORLAGEN, [&](CDialog& base) {
        opened = true;
        auto& d = static_cast<CWiedervorlagenDlg&>(base);
        EXPECT_EQ(TestScript::Text(d, IDC_KONTAKT_BEARBEITER), CString("chefin"));
        EXPECT_EQ(shown(d.m_Liste, 0), (std::vector<std::string>{"Angebot", "Rückruf"}))
            << "the user's open follow-ups up to today";
        // A row is selected as soon as the list opens, and its text, address and fields are loaded
        // with it.
        ASSERT_EQ(d.m_Liste.GetSelectedCount(), 1u);
        EXPECT_EQ(TestScript::Text(d, IDC_KONTAKT_TEXT), CString("alt"));
        EXPECT_EQ(d.m_nIDAdr, int(schulz));

        // Leaving the fields without typing writes nothing.
        const std::string vorher = vorgangTable();
        // Each field receives the focus and loses it unchanged; the snapshot shows that leaving
        // alone does not count as an edit.
        TestScript::Focus(d, IDC_KONTAKT_WIEDERVORLAGE);
        TestScript::Focus(d, IDC_KONTAKT_TEXT);
        TestScript::Focus(d, IDC_WIEDERVORLAGE_ERLEDIGT);
        EXPECT_EQ(vorgangTable(), vorher);

        // The percent sign must reach the table as typed and not be taken for a format
        // specification.
        TestScript::Type(d, IDC_KONTAKT_TEXT, "Preis 5% nachfragen");
        TestScript::Focus(d, IDC_KONTAKT_WIEDERVORLAGE);
        EXPECT_EQ(column("Text", angebot), "Preis 5% nachfragen");
        d.m_Liste.SelectRowByID(angebot);
        // The date lies beyond the end of the list's range, so storing it also takes the row out
        // of the list.
        TestScript::Type(d, IDC_KONTAKT_WIEDERVORLAGE, "01.02.2030");
        TestScript::Focus(d, IDC_KONTAKT_TEXT);
        EXPECT_EQ(column("Wiedervorlagedatum", angebot), "2030-02-01");
        EXPECT_EQ(shown(d.m_Liste, 0), (std::vector<std::string>{"Rückruf"})) << "moved beyond today";

        // The activity editor for the address of the selected follow-up.
        d.m_Liste.SelectRowByID(rueckruf);
        TestScript::OnDialog(IDD_VORGANGEDIT, [&](CDialog& e) {
            auto& editor = static_cast<CVorgangEditDlg&>(e);
            EXPECT_EQ(editor.m_nIDAdr, int(meier));
            // Rückruf, Später, Fremder Rückruf and Alt erledigt: the editor shows the address's
            // activities of all users, done or not.
            EXPECT_EQ(editor.m_Liste.GetCount(), 4);
            TestScript::PressKey(e, VK_ESCAPE);
        });
        TestScript::Click(d, IDC_WIEDERVORLAGE_VORGAENGE);

        // Done: gone from the list, unless done ones are asked for.
        d.m_Liste.SelectRowByID(rueckruf);
        TestScript::Click(d, IDC_WIEDERVORLAGE_ERLEDIGT);
        EXPECT_EQ(column("Erledigt", rueckruf), "1");
        // Nothing is left: "Angebot" now waits until 2030, "Später" is not due yet, and the other
        // open one belongs to O'Hara.
        EXPECT_EQ(d.m_Liste.GetCount(), 0);
        TestScript::Click(d, IDC_WIEDERVORLAGE_ERLEDIGTE);
        EXPECT_EQ(shown(d.m_Liste, 0), (std::vector<std::string>{"Rückruf", "Alt erledigt"}));
        d.m_Liste.SelectRowByID(erledigt);
        TestScript::Click(d, IDC_WIEDERVORLAGE_ERLEDIGT);
        EXPECT_EQ(d.m_Liste.GetCount(), 2) << "with \"erledigte\" ticked the row stays";
        TestScript::Click(d, IDC_WIEDERVORLAGE_ERLEDIGTE);

        // Filters: another user, a title prefix, a start date.
        TestScript::Type(d, IDC_KONTAKT_BEARBEITER, "O'Hara");
        TestScript::Focus(d, IDC_WIEDERVORLAGE_STANDARD);
        EXPECT_EQ(shown(d.m_Liste, 0), (std::vector<std::string>{"Fremder Rückruf"}));
        // Clearing user and end date lifts both limits. Without that "Später", due in five days,
        // could not be found by its prefix "Sp".
        TestScript::Type(d, IDC_KONTAKT_BEARBEITER, "");
        TestScript::Type(d, IDC_WIEDERVORLAGE_BIS, "");
        TestScript::Focus(d, IDC_WIEDERVORLAGE_STANDARD);
        TestScript::Type(d, IDC_WIEDERVORLAGE_STANDARD, "Sp");
        TestScript::Focus(d, IDC_KONTAKT_BEARBEITER);
        EXPECT_EQ(shown(d.m_Liste, 0), (std::vector<std::string>{"Später"}));

        // A follow-up deleted meanwhile: nothing is written by its text, the user is told, and
        // the list no longer offers it, so "Erledigt" cannot write to it either.
        // The user leaves the filter for the list (a reload) and picks the row there.
        TestScript::Click(d, IDC_KONTAKT_LISTE);
        d.m_Liste.SelectFirstRow();
        // The ID is read from the list while the row is still there, because it is needed to
        // delete it behind the dialog's back.
        const unsigned spaeter = d.m_Liste.GetRowID(0);
        exec(Format("DELETE FROM vorgang WHERE ID=%u", spaeter));
        // Taken after the deletion, so the comparison shows that the typed text neither changed
        // another row nor brought the deleted one back.
        const std::string ohne = vorgangTable();
        TestScript::OnMessageBox(IDOK, "Ein anderer Arbeitsplatz hat diesen Datensatz inzwischen gelöscht");
        TestScript::Type(d, IDC_KONTAKT_TEXT, "weg");
        TestScript::Focus(d, IDC_KONTAKT_WIEDERVORLAGE);
        EXPECT_EQ(vorgangTable(), ohne);
        EXPECT_EQ(d.m_Liste.GetCount(), 0);
        EXPECT_FALSE(enabled(d, IDC_WIEDERVORLAGE_ERLEDIGT));
        EXPECT_EQ(TestScript::Text(d, IDC_KONTAKT_TEXT), CString(""));

        TestScript::Click(d, IDC_KONTAKT_AUTOSTART);
        // The setting is stored per user, so the query asks for the row of the logged-in one.
        EXPECT_EQ(
            value(Format("SELECT Zahl FROM userval WHERE Wert='Autostart Wiedervorlagen' AND IDOwner=%u",
                         m_users["chefin"])),
            "0");
        TestScript::Click(d, IDC_KONTAKT_SCHLIESSEN);
        EXPECT_TRUE(d.IsEnded());
    });
    // Returns only after the dialog has closed, so the flag can be checked directly below.
    TestScript::ChooseMenu(*frame(), ID_WIEDERVORLAGEN);
    EXPECT_TRUE(opened);
}

// Another desk works on a follow-up while the list is open here: a field left here writes only
// that field over what this desk read; a field the other desk changed meanwhile gets nothing
// from here, the user is told and the field shows the other desk's value.
TEST_F(ContactDlg, AnotherDesksWorkOnAFollowUpSurvivesAFieldLeftHere)
{
    struct Case
    {
        const char* name;
        // Used as a format string, so it must contain exactly one %u and no other percent sign.
        const char* andererPlatz; // the other desk's statement, %u the follow-up
        const char* danach;       // Titel|Text afterwards
        const char* feld;         // the text field afterwards
        const char* meldung;      // the one message expected, or empty
    } cases[] = {
        {"other column", "UPDATE vorgang SET Titel='Angebot 2' WHERE ID=%u", "Angebot 2|neu", "neu", ""},
        {"same column", "UPDATE vorgang SET Text='von dort' WHERE ID=%u", "Angebot|von dort", "von dort",
         "Ein anderer Arbeitsplatz hat diesen Datensatz inzwischen geändert"},
    };
    const unsigned schulz = address("SCHULZ");
    // A second connection to the same database plays the other desk, independent of the one the
    // dialog uses.
    MYSQL* zweite = kvtest::connectTestServer(databaseName());
    ASSERT_NE(zweite, nullptr);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Each case starts with a single activity, so the list cannot select another one by
        // itself.
        exec("DELETE FROM vorgang");
        const unsigned angebot = activity(schulz, "Angebot", "'2026-01-03'", "CURDATE()", 0, "chefin", "alt");
        bool opened = false;
        TestScript::OnDialog(IDD_WIEDERVORLAGEN, [&](CDialog& base) {
            opened = true;
            auto& d = static_cast<CWiedervorlagenDlg&>(base);
            // Loads the follow-up, and with it the values the later save is compared against.
            ASSERT_TRUE(d.m_Liste.SelectRowByID(angebot));
            EXPECT_EQ(TestScript::Text(d, IDC_KONTAKT_TEXT), CString("alt"));
            // This has to happen between reading the row and typing: earlier and the dialog would
            // already know the new value, later and there would be no conflict.
            ASSERT_EQ(mysql_query(zweite, Format(c.andererPlatz, angebot).c_str()), 0) << mysql_error(zweite);
            // Registered only if a message is due.
            if (c.meldung[0])
                TestScript::OnMessageBox(IDOK, c.meldung);
            TestScript::Type(d, IDC_KONTAKT_TEXT, "neu");
            TestScript::Focus(d, IDC_KONTAKT_WIEDERVORLAGE);
            EXPECT_EQ(column("CONCAT(Titel, '|', Text)", angebot), c.danach);
            KV_EXPECT_EQ_SOON(TestScript::Text(d, IDC_KONTAKT_TEXT), CString(c.feld));
            TestScript::Click(d, IDC_KONTAKT_SCHLIESSEN);
        });
        TestScript::ChooseMenu(*frame(), ID_WIEDERVORLAGEN);
        EXPECT_TRUE(opened);
    }
    mysql_close(zweite);
}

// The reminder window with the main frame's settable clock: each choice of the re-remind
// combo, and "Erledigt".
TEST_F(ContactDlg, ReminderComesBackAsChosen)
{
    struct Case
    {
        const char* choice; // "" for the link "Erledigt"
        const char* stored; // date and time afterwards
        long notBefore;     // a tick that must not show it again (0: none)
        long shownAt;       // the first tick that shows it again (0: never)
    };
    // The clock stands at 23:45. A reminder is shown from five minutes before its stored time:
    // half an hour later is stored as 00:15 and shown at 00:10:00, but not at 00:09:59. "in vier
    // Minuten" leaves 23:40 in the table and returns at 23:49. "morgen" adds a day to the
    // reminder's own time, not to the clock, so it gives 23:40 and is shown from 23:35.
    const Case cases[] = {
        {"in vier Minuten", "2026-12-14 23:40:00", 0, 20261214234900},
        {"in einer ½ Stunde", "2026-12-15 00:15:00", 20261215000959, 20261215001000},
        {"in einer Stunde", "2026-12-15 00:45:00", 20261215003959, 20261215004000},
        {"morgen um die gleiche Zeit", "2026-12-15 23:40:00", 20261215233459, 20261215233500},
        {"", "2026-12-14 23:40:00", 20261216000000, 0},
    };
    const unsigned kunde = person(address("KUNDE"), "Hans", 0);
    CMainFrame* f = frame();
    // Captured by reference in the frame's clock, so a plain assignment moves the time for the
    // frame.
    CDatumZeit clock;
    f->SetClock([&clock] { return clock; });
    // Finds the window by the ID of its reminder, since the frame keeps several; null if there is
    // none.
    auto windowOf = [&](unsigned id) -> CErinnerungDlg* {
        for (CErinnerungDlg* w : f->m_reminders)
            if (unsigned(w->GetID()) == id)
                return w;
        return nullptr;
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(*c.choice ? c.choice : "Erledigt");
        // Puts the reminders of earlier cases out of the way, so that only the new one is due.
        exec("UPDATE reminder SET Erledigt=1");
        CReminder r;
        r.Add(m_users["chefin"], kunde, CDatum(20261214L), CZeit(234000L), "Rückruf");
        const unsigned id = r.ID;
        // Date and time in one number, year first: 14 December 2026, 23:45:00, five minutes after
        // the reminder's time.
        clock = 20261214234500L;
        // Called directly, so the test does not have to wait for the frame to look for due
        // reminders by itself.
        f->OpenDueReminders();
        CErinnerungDlg* w = windowOf(id);
        ASSERT_NE(w, nullptr);
        ASSERT_TRUE(w->IsWindowVisible());
        // The choice takes effect as soon as it is made; there is no button to confirm it.
        if (*c.choice)
            TestScript::Type(*w, IDC_ERINNERUNG_WIEDER, c.choice);
        else
            TestScript::Click(*w, IDC_ERINNERUNG_ERLEDIGT);
        EXPECT_FALSE(w->IsWindowVisible());
        EXPECT_EQ(w->m_comboWieder.GetCurSel(), -1) << "the next showing starts without a choice";
        EXPECT_EQ(column("CONCAT(Datum, ' ', Zeit)", id, "reminder"), c.stored);
        EXPECT_EQ(column("Erledigt", id, "reminder"), *c.choice ? "0" : "1");
        // One second before the reminder is due again, or, after "Erledigt", a day and more later.
        if (c.notBefore)
        {
            clock = c.notBefore;
            f->OpenDueReminders();
            EXPECT_FALSE(w->IsWindowVisible()) << "not due before its new time";
        }
        if (c.shownAt)
        {
            clock = c.shownAt;
            f->OpenDueReminders();
            // The window was only hidden, and the frame shows it again instead of creating a
            // second one for the same reminder.
            EXPECT_EQ(windowOf(id), w) << "the same window";
            EXPECT_TRUE(w->IsWindowVisible());
            // Hidden by hand, so that it is not in the way of the next case.
            w->ShowWindow(SW_HIDE);
        }
    }

    // A reminder deleted meanwhile: its window stays as it is and nothing is written.
    exec("UPDATE reminder SET Erledigt=1");
    CReminder r;
    r.Add(m_users["chefin"], kunde, CDatum(20261214L), CZeit(234000L), "gelöscht");
    clock = 20261214234500L;
    f->OpenDueReminders();
    CErinnerungDlg* w = windowOf(r.ID);
    ASSERT_NE(w, nullptr);
    // Deleted after the window has read the reminder; the window still shows it and does not know.
    exec(Format("DELETE FROM reminder WHERE ID=%u", r.ID));
    const std::string rest =
        value("SELECT GROUP_CONCAT(CONCAT_WS('|', ID, Datum, Zeit, Erledigt)) FROM reminder");
    TestScript::Type(*w, IDC_ERINNERUNG_WIEDER, "in einer Stunde");
    TestScript::Click(*w, IDC_ERINNERUNG_ERLEDIGT);
    // Still visible, unlike after a successful choice, because neither the choice nor "Erledigt"
    // found a row to write to.
    EXPECT_TRUE(w->IsWindowVisible());
    EXPECT_EQ(value("SELECT GROUP_CONCAT(CONCAT_WS('|', ID, Datum, Zeit, Erledigt)) FROM reminder"), rest);
}

// Another desk works on a reminder while its window is open here: the choice writes only what
// it changes, over what the window read. Another desk's text stays; a date it set meanwhile is
// told, not written, and the window stays open.
TEST_F(ContactDlg, AReminderChoiceKeepsAnotherDesksWork)
{
    struct Case
    {
        const char* name;
        const char* andererPlatz; // %u the reminder
        const char* choice;       // "" for the link "Erledigt"
        const char* danach;       // Datum|Zeit|Erledigt|Text afterwards
        bool offen;               // the window stays shown (and the user was told)
    };
    // "Erledigt" writes only the done mark and "in einer Stunde" only date and time, so the text
    // of the other desk stays in both. In the last case date meets date: the 20th set there stays,
    // and time and done mark are not written either.
    const Case cases[] = {
        {"other column, done", "UPDATE reminder SET Text='Rückruf bis 12 Uhr' WHERE ID=%u", "",
         "2026-12-14|23:40:00|1|Rückruf bis 12 Uhr", false},
        {"other column, later", "UPDATE reminder SET Text='Rückruf bis 12 Uhr' WHERE ID=%u",
         "in einer Stunde", "2026-12-15|00:45:00|0|Rückruf bis 12 Uhr", false},
        {"same column", "UPDATE reminder SET Datum='2026-12-20' WHERE ID=%u", "morgen um die gleiche Zeit",
         "2026-12-20|23:40:00|0|Rückruf", true},
    };
    const unsigned kunde = person(address("KUNDE"), "Hans", 0);
    CMainFrame* f = frame();
    CDatumZeit clock;
    f->SetClock([&clock] { return clock; });
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        exec("UPDATE reminder SET Erledigt=1");
        CReminder r;
        r.Add(m_users["chefin"], kunde, CDatum(20261214L), CZeit(234000L), "Rückruf");
        clock = 20261214234500L;
        f->OpenDueReminders();
        // Stays null if the frame opened no window for this reminder, which the check below then
        // reports.
        CErinnerungDlg* w = nullptr;
        for (CErinnerungDlg* each : f->m_reminders)
            if (unsigned(each->GetID()) == r.ID)
                w = each;
        ASSERT_NE(w, nullptr);
        ASSERT_TRUE(w->IsWindowVisible());
        // Runs after the window has read the reminder and before the choice, so the choice is made
        // on values that are out of date.
        exec(Format(c.andererPlatz, r.ID));
        if (c.offen)
            TestScript::OnMessageBox(IDOK, "inzwischen geändert");
        if (*c.choice)
            TestScript::Type(*w, IDC_ERINNERUNG_WIEDER, c.choice);
        else
            TestScript::Click(*w, IDC_ERINNERUNG_ERLEDIGT);
        EXPECT_EQ(column("CONCAT_WS('|', Datum, Zeit, Erledigt, Text)", r.ID, "reminder"), c.danach);
        // A window that stays open lets the user choose again after the message.
        EXPECT_EQ(w->IsWindowVisible(), c.offen);
        w->ShowWindow(SW_HIDE);
    }
}

// The window round the reference date: the look-back limited to the year on 5 January, a
// typed window across New Year, only the important ones, the marks and the contact persons.
TEST_F(ContactDlg, BirthdayListFromTheMenuListsTheWindowAndRestoresContacts)
{
    // A fixed date close to New Year, so the result does not depend on the day the test runs. The
    // fixture takes it away again.
    CGeburtstagslisteDlg::SetToday([] { return CDatum(20270105L); });
    // Thirty days back from 5 January would reach into December. The look-back is cut to 4, which
    // leads to 1 January.
    m_app->WriteProfileInt("Geburtstagsliste", "Tage Rueckschau", 30);
    m_app->WriteProfileInt("Geburtstagsliste", "Tage Vorschau", 0);
    const unsigned adr = address("FAMILIE");
    // Birthdays from 30 December to 10 January, placed so that each edge of the windows below has
    // one person just inside and one just outside.
    const unsigned hans = person(adr, "Hans", 19800101);
    const unsigned eva = person(adr, "Eva", 19750103);
    person(adr, "Silvester", 19701231);
    // The last two arguments are the important mark and the year in which the birthday was marked
    // as done, here the previous year.
    person(adr, "Dreissigster", 19701230, 1, 2026);
    person(adr, "Neunter", 19900109, 1, 2027);
    const unsigned zehnter = person(adr, "Zehnter", 19900110);
    // Hans is the contact person at the start; after every closing he has to be it again.
    exec(Format("UPDATE adressen SET IDPerson=%u WHERE ID=%u", hans, adr));

    bool opened = false;
    TestScript::OnDialog(IDD_GEBURTSTAGSLISTE, [&](CDialog& base) {
        opened = true;
        auto& d = static_cast<CGeburtstagslisteDlg&>(base);
        EXPECT_EQ(TestScript::Text(d, IDC_GEBURTSTAG_RUECKSCHAU), CString("4")) << "30 became 4 on 5 January";
        EXPECT_EQ(TestScript::Text(d, IDC_GEBURTSTAG_DATUM), CString("05.01.2027"));
        // Silvester, 31 December, lies before the cut look-back, and Neunter after the end, as the
        // look-ahead is 0.
        EXPECT_EQ(shown(d.m_Liste, 1), (std::vector<std::string>{"Hans Muster", "Eva Muster"}))
            << "the window starts on 1 January";

        // Browsing makes each row's person the contact; the panels show it.
        d.m_Liste.SelectRowByID(eva);
        // Written as soon as the row is selected, not on closing, which is why the dialog has
        // something to restore.
        EXPECT_EQ(value(Format("SELECT IDPerson FROM adressen WHERE ID=%u", adr)), std::to_string(eva));
        EXPECT_NE(d.m_ctrlAdresse.GetShownText().Find("Eva"), -1);

        // 30 December plus 10 days ends on 9 January: Neunter is just inside, Zehnter just
        // outside. With a look-back of 0 the window begins on the reference date itself.
        TestScript::Type(d, IDC_GEBURTSTAG_DATUM, "30.12.2026");
        TestScript::Type(d, IDC_GEBURTSTAG_RUECKSCHAU, "0");
        TestScript::Type(d, IDC_GEBURTSTAG_VORSCHAU, "10");
        TestScript::Focus(d, IDC_GEBURTSTAG_DATUM);
        EXPECT_EQ(shown(d.m_Liste, 1),
                  (std::vector<std::string>{"Dreissigster Muster", "Silvester Muster", "Hans Muster",
                                            "Eva Muster", "Neunter Muster"}))
            << "30 December with 10 days ahead: both sides of New Year, December first";

        // Only now does the done year count: the full list above still showed Neunter, who is
        // marked as done for 2027.
        TestScript::Click(d, IDC_GEBURTSTAG_NUR_WICHTIGE);
        EXPECT_EQ(shown(d.m_Liste, 1), (std::vector<std::string>{"Dreissigster Muster"}))
            << "done last year is listed again, done this year is not";
        EXPECT_EQ(value("SELECT Zahl FROM userval WHERE Wert='ADRESSSYSTEM Nur wichtige Geburtstage listen'"),
                  "1");
        // Unticked again, because Hans is not marked as important and could not be selected
        // otherwise.
        TestScript::Click(d, IDC_GEBURTSTAG_NUR_WICHTIGE);

        // The marks of the context menu.
        d.m_Liste.SelectRowByID(hans);
        CMenu menu;
        d.BuildContextMenu(menu);
        EXPECT_EQ(menu.GetMenuState(ID_GEBURTSTAG_WICHTIG, MF_BYCOMMAND) & MF_CHECKED, 0u);
        // Sent as the command the menu item would send, so no menu has to be opened on the screen.
        d.SendMessage(WM_COMMAND, MAKEWPARAM(ID_GEBURTSTAG_WICHTIG, 0), 0);
        EXPECT_EQ(column("GeburtstagWichtig", hans, "personen"), "1");
        d.m_Liste.SelectRowByID(hans);
        d.SendMessage(WM_COMMAND, MAKEWPARAM(ID_GEBURTSTAG_ERLEDIGT, 0), 0);
        // A year is stored instead of a yes or no, so the mark lapses by itself when the next year
        // comes.
        EXPECT_EQ(column("GeburtstagErledigt", hans, "personen"), "2027");
        d.m_Liste.SelectRowByID(hans);
        // A second menu is built because the check marks are set while building; the first one
        // still shows the state before.
        CMenu checked;
        d.BuildContextMenu(checked);
        EXPECT_NE(checked.GetMenuState(ID_GEBURTSTAG_WICHTIG, MF_BYCOMMAND) & MF_CHECKED, 0u);
        EXPECT_NE(checked.GetMenuState(ID_GEBURTSTAG_ERLEDIGT, MF_BYCOMMAND) & MF_CHECKED, 0u);
        d.SendMessage(WM_COMMAND, MAKEWPARAM(ID_GEBURTSTAG_ERLEDIGT, 0), 0);
        EXPECT_EQ(column("GeburtstagErledigt", hans, "personen"), "0") << "twice in a year: back to 0";

        TestScript::Click(d, IDC_KONTAKT_AUTOSTART);
        // Without the automatic start the choice of what to list at the start has no effect, so it
        // is locked.
        EXPECT_FALSE(enabled(d, IDC_GEBURTSTAG_START_WICHTIGE));
        TestScript::Click(d, IDC_KONTAKT_SCHLIESSEN);
    });
    // SendMessage returns only when the command has been handled, which includes the modal dialog.
    frame()->SendMessage(WM_COMMAND, MAKEWPARAM(ID_GEBURTSTAGSLISTE, 0), 0);
    EXPECT_TRUE(opened);
    EXPECT_EQ(value(Format("SELECT IDPerson FROM adressen WHERE ID=%u", adr)), std::to_string(hans))
        << "closing restores the contact person";
    // Closing with the button stores the typed 10 and 0. The default -5 would show up if an entry
    // were missing.
    EXPECT_EQ(m_app->GetProfileInt("Geburtstagsliste", "Tage Vorschau", -5), 10u);
    EXPECT_EQ(m_app->GetProfileInt("Geburtstagsliste", "Tage Rueckschau", -5), 0u);
    EXPECT_EQ(value("SELECT Zahl FROM userval WHERE Wert='ADRESSSYSTEM Geburtstagsliste beim Programmstart'"),
              "0");

    // Escape and a double-click keep the profile as it was; the contact person goes back all
    // the same.
    for (bool doppelklick : {false, true})
    {
        CGeburtstagslisteDlg dlg(nullptr);
        TestScript::OnDialog(IDD_GEBURTSTAGSLISTE, [&](CDialog& base) {
            auto& d = static_cast<CGeburtstagslisteDlg&>(base);
            // Zehnter is listed because of the stored look-ahead: 5 January plus 10 days reaches
            // 15 January.
            d.m_Liste.SelectRowByID(zehnter);
            EXPECT_EQ(value(Format("SELECT IDPerson FROM adressen WHERE ID=%u", adr)),
                      std::to_string(zehnter));
            // A changed look-ahead that must not be stored: the profile has to keep 10 in both
            // rounds.
            TestScript::Type(d, IDC_GEBURTSTAG_VORSCHAU, "3");
            TestScript::Focus(d, IDC_GEBURTSTAG_DATUM);
            if (doppelklick)
                doubleClickRow(d, IDC_KONTAKT_LISTE, d.m_Liste.GetFirstSelectedItem());
            else
                TestScript::PressKey(d, VK_ESCAPE);
        });
        EXPECT_EQ(dlg.DoModal(), doppelklick ? IDOK : IDCANCEL);
        EXPECT_EQ(value(Format("SELECT IDPerson FROM adressen WHERE ID=%u", adr)), std::to_string(hans));
        EXPECT_EQ(m_app->GetProfileInt("Geburtstagsliste", "Tage Vorschau", -5), 10u);
    }
}

// An unreadable reference date lists nobody.
TEST_F(ContactDlg, BirthdayListWithAnUnreadableDateIsEmpty)
{
    const unsigned adr = address("FAMILIE");
    person(adr, "Heute", 19800101);
    // The person's birthday is on this very day, so the list has one entry at first and an empty
    // list later can only come from the bad date.
    CGeburtstagslisteDlg::SetToday([] { return CDatum(20270101L); });
    CGeburtstagslisteDlg dlg(nullptr);
    TestScript::OnDialog(IDD_GEBURTSTAGSLISTE, [&](CDialog& base) {
        auto& d = static_cast<CGeburtstagslisteDlg&>(base);
        EXPECT_EQ(d.m_Liste.GetCount(), 1);
        // An empty field, a day that does not exist and a text that is no date; only the second
        // brings a message.
        for (const char* bad : {"", "31.02.2027", "x"})
        {
            // A typed date that does not exist is told, as the date field tells it.
            if (std::string(bad) == "31.02.2027")
                TestScript::OnMessageBox(IDOK, "Ungültiges Datum");
            TestScript::Type(d, IDC_GEBURTSTAG_DATUM, bad);
            TestScript::Focus(d, IDC_GEBURTSTAG_VORSCHAU);
            EXPECT_EQ(d.m_Liste.GetCount(), 0) << '"' << bad << '"';
        }
        TestScript::PressKey(d, VK_ESCAPE);
    });
    dlg.DoModal();
}

// The server goes out of reach during a save: the layer's one message, the dialog stays open
// and nothing of that save is stored; once the server is back, Cancel takes back what it took.
TEST_F(ContactDlg, ActivityEditorSurvivesALostServer)
{
    const unsigned adr = address("MEIER");
    activity(adr, "Anruf", "'2026-03-01'", "0");
    const std::string vorher = vorgangTable();

    // The dialog's tables go through an account that can be taken away and given back.
    const std::string user = "kvwv" + std::to_string(mysql_thread_id(connection()));
    // Uses a connection of its own for each statement, so it keeps working while the dialog's
    // account and connection are gone. Being a lambda, a fatal check in it ends only this call,
    // not the test.
    auto admin = [&](const std::string& sql) {
        MYSQL* other = kvtest::connectTestServer("");
        ASSERT_NE(other, nullptr);
        EXPECT_EQ(mysql_query(other, sql.c_str()), 0) << mysql_error(other);
        mysql_close(other);
    };
    // Needed twice: to set the account up and to bring it back after the interruption.
    auto grant = [&] {
        admin("CREATE USER " + user + "@localhost");
        admin("GRANT ALL ON `" + databaseName() + "`.* TO " + user + "@localhost");
    };
    grant();
    MYSQL* own = mysql_init(nullptr);
    ASSERT_NE(mysql_real_connect(own, "localhost", user.c_str(), nullptr, databaseName().c_str(), 0,
                                 kvtest::testServerSocket().c_str(), 0),
              nullptr);
    CDatenbank db;
    db.m_strName = databaseName();
    ASSERT_EQ(db.OpenDatabase(own), 1);
    // From here on the dialog works through the restricted account. value() is still used after
    // that account is dropped, so it must not depend on it.
    SetDatabasePointer(&db, nullptr);

    CVorgangEditDlg dlg(nullptr);
    dlg.m_nIDAdr = int(adr);
    TestScript::OnDialog(IDD_VORGANGEDIT, [&](CDialog& d) {
        TestScript::Click(d, IDC_KONTAKT_HINZUFUEGEN);
        TestScript::Type(d, IDC_KONTAKT_TITEL, "vor dem Abbruch");
        TestScript::Focus(d, IDC_KONTAKT_TEXT);
        // One save has to succeed before the interruption, so that Cancel later has something to
        // take back.
        ASSERT_EQ(value("SELECT COUNT(*) FROM vorgang WHERE Titel='vor dem Abbruch'"), "1");

        // The account is dropped before the connection is killed. In the other order the layer
        // could connect again in between and the save would go through.
        admin("DROP USER " + user + "@localhost");
        admin("KILL CONNECTION " + std::to_string(mysql_thread_id(own)));
        // Counts the boxes shown so far, since two saves fail below and only one message may be
        // added for both.
        const size_t boxes = TestScript::MessageBoxTexts().size();
        TestScript::OnMessageBox(IDOK, "Die Verbindung zum Datenbankserver ist unterbrochen.");
        // The first failing save changes an existing activity, the second, a few lines on, would
        // insert a new one.
        TestScript::Type(d, IDC_KONTAKT_TEXT, "beim Abbruch");
        TestScript::Focus(d, IDC_KONTAKT_TITEL);
        TestScript::Click(d, IDC_KONTAKT_HINZUFUEGEN);
        TestScript::Type(d, IDC_KONTAKT_TITEL, "auch beim Abbruch");
        TestScript::Focus(d, IDC_KONTAKT_TEXT);
        EXPECT_EQ(TestScript::MessageBoxTexts().size(), boxes + 1) << "one message";
        EXPECT_FALSE(d.IsEnded());
        // Title and text of each row: both texts are empty, so "beim Abbruch" was not stored, and
        // the second new activity is missing.
        EXPECT_EQ(value("SELECT GROUP_CONCAT(CONCAT(Titel, ':', Text) ORDER BY ID) FROM vorgang"),
                  "Anruf:,vor dem Abbruch:")
            << "nothing of the refused saves";

        // With the account back the next save works in the same open dialog, without any action by
        // the user.
        grant();
        TestScript::Click(d, IDC_KONTAKT_HINZUFUEGEN);
        TestScript::Type(d, IDC_KONTAKT_TITEL, "nach dem Abbruch");
        TestScript::Focus(d, IDC_KONTAKT_TEXT);
        EXPECT_EQ(value("SELECT GROUP_CONCAT(Titel ORDER BY ID) FROM vorgang"),
                  "Anruf,vor dem Abbruch,nach dem Abbruch");
        // Takes back the activities saved before and after the interruption, although they went
        // over different connections.
        TestScript::Click(d, IDCANCEL);
    });
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    EXPECT_EQ(vorgangTable(), vorher);
    // The tables go back to the fixture's database before the connection is closed, because db
    // ends with this function.
    SetDatabasePointer(&m_db, nullptr);
    mysql_close(own);
    admin("DROP USER IF EXISTS " + user + "@localhost");
}

// The spin arrows move the look-ahead and look-back by one day and reload; a number typed
// into the field is taken as typed.
TEST_F(ContactDlg, BirthdaySpinArrowsMoveTheWindowByOneDay)
{
    const unsigned adr = address("FAMILIE");
    // One birthday the day after and one the day before the reference date of 1 June, so each
    // arrow brings in exactly one person and the list starts empty.
    person(adr, "Morgen", 19800602);
    person(adr, "Gestern", 19800531);
    CGeburtstagslisteDlg::SetToday([] { return CDatum(20270601L); });
    CGeburtstagslisteDlg dlg(nullptr);
    TestScript::OnDialog(IDD_GEBURTSTAGSLISTE, [&](CDialog& d) {
        // Imitates one click on an arrow: reads the number in the field, moves the spin button by
        // one and reports the new position.
        auto arrow = [&](int spinId, int editId, int direction) {
            auto* spin = dynamic_cast<wxSpinButton*>(d.GetDlgItem(spinId)->GetWx());
            ASSERT_NE(spin, nullptr);
            const int from = int(d.GetDlgItemInt(editId));
            // Setting the value from code raises no spin event, so the event is made by hand and
            // must carry the same new position.
            spin->SetValue(from + direction);
            wxSpinEvent e(wxEVT_SPIN, spin->GetId());
            e.SetEventObject(spin);
            e.SetPosition(from + direction);
            spin->GetEventHandler()->ProcessEvent(e);
        };
        // Nothing is stored in the profile of a fresh user, so the look-ahead starts at 0.
        EXPECT_EQ(d.GetDlgItemInt(IDC_GEBURTSTAG_VORSCHAU), 0u);
        EXPECT_EQ(static_cast<CGeburtstagslisteDlg&>(d).m_Liste.GetCount(), 0);
        arrow(IDC_GEBURTSTAG_VORSCHAU_SPIN, IDC_GEBURTSTAG_VORSCHAU, 1);
        EXPECT_EQ(d.GetDlgItemInt(IDC_GEBURTSTAG_VORSCHAU), 1u);
        EXPECT_EQ(shown(static_cast<CGeburtstagslisteDlg&>(d).m_Liste, 1),
                  (std::vector<std::string>{"Morgen Muster"}));
        // The look-ahead is still 1, so both persons are listed now.
        arrow(IDC_GEBURTSTAG_RUECKSCHAU_SPIN, IDC_GEBURTSTAG_RUECKSCHAU, 1);
        EXPECT_EQ(static_cast<CGeburtstagslisteDlg&>(d).m_Liste.GetCount(), 2);
        // Back to 0 ahead with 1 day behind: Morgen leaves the list and Gestern stays.
        arrow(IDC_GEBURTSTAG_VORSCHAU_SPIN, IDC_GEBURTSTAG_VORSCHAU, -1);
        EXPECT_EQ(d.GetDlgItemInt(IDC_GEBURTSTAG_VORSCHAU), 0u);
        EXPECT_EQ(shown(static_cast<CGeburtstagslisteDlg&>(d).m_Liste, 1),
                  (std::vector<std::string>{"Gestern Muster"}));
        TestScript::PressKey(d, VK_ESCAPE);
    });
    dlg.DoModal();
}
