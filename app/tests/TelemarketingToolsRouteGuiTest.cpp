// The telemarketing administration's views and tools reached from the program (Module,
// Telefonmarketing as an administrator): the history and appointments windows, the data
// sheets, the one-time appointment copy, the setter statistics with its CSV file, merging
// position values, the return questions and the CSV import of prospects.
#include "addresses/EigenschaftenBearbeitenDlg.h"
#include "core/Datenbank.h"
#include "core/Global.h"
#include "platform/afx/FileDialog.h"
#include "platform/afxbase/MessageBox.h"
#include "platform/afx/Script.h"
#include "family/kvdata/windows/KvApp.h"
#include "platform/pdf/tests/PdfProbe.h"
#include "telemarketing/ListDlg.h"
#include "shell/TableBrowserDlg.h"
#include "app/tests/TelemarketingRouteFixture.h"
#include "telemarketing/AdminRes.h"
#include "telemarketing/AdminToolsRes.h"
#include "telemarketing/TLRes.h"
#include "telemarketing/TelefonmarketingAdmin.h"
#include "telemarketing/TelefonmarketingCutSelection.h"
#include "telemarketing/TelefonmarketingStatistikDlg.h"
#include "telemarketing/TelfonmarketingPkBack.h"
#include "telemarketing/TerminlegerStatistik.h"
#include "testsupport/ConnectionKiller.h"
#include "testsupport/DesktopOpenRecorder.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

using kvafx::TestScript;

namespace
{
// Adds to the route fixture the helpers for opening the administration, choosing rows, clicking
// links and seeding history or appointment rows directly in the database. Most tests seed first,
// then call admin(), then act on the lists and links, and at the end compare windows, files or
// tables.
class TelemarketingToolsRoute : public TelemarketingRoute
{
  protected:
    // Opens the program anew as chefin at each call and lets m_view point to the newest view.
    // Tests that need a second opening, such as the ones for the appointment copy, simply call it
    // again.
    CTelefonmarketingAdmin& admin()
    {
        m_view = openAs("chefin");
        EXPECT_NE(m_view, nullptr);
        return *m_view->GetAdmin();
    }
    // The ids are row IDs, not positions, so a test does not depend on the sort order of the list.
    // A missing id is a test failure, but ASSERT_GE returns just from this helper and the calling
    // test goes on.
    static void select(CMyList& list, const std::vector<unsigned>& ids)
    {
        // Clears what was chosen before, so that the selection ends up as exactly the given ids.
        list.UnselectAll();
        for (unsigned id : ids)
        {
            int row = -1;
            for (int i = 0; i < list.GetItemCount() && row < 0; ++i)
                if (list.GetRowID(i) == id)
                    row = i;
            ASSERT_GE(row, 0) << id;
            list.SetItemState(row, LVIS_SELECTED, LVIS_SELECTED);
        }
    }
    // A click on a link as the mouse gives it: the focus stays where it was.
    static void clickLink(CTelefonmarketingAdmin& a, int id)
    {
        a.SendMessage(WM_COMMAND, MAKEWPARAM(id, STN_CLICKED), 0);
    }
    // Returns the displayed texts from top to bottom, so comparing the result checks the sort
    // order as well as the contents.
    static std::vector<std::string> column(CMyList& list, int c)
    {
        std::vector<std::string> texts;
        for (int i = 0; i < list.GetItemCount(); ++i)
            texts.push_back(list.GetCellText(i, c));
        return texts;
    }
    // Takes the ID of the prospect and looks up its person, because pkhistory is keyed by
    // IDPerson. All lines get the same date and time, so these two columns cannot decide the order
    // between them.
    void historyLine(unsigned idPK, const char* text)
    {
        exec("INSERT INTO pkhistory (IDPerson, Datum, Zeit, Username, Text) VALUES (" +
             std::to_string(personOf(idPK)) + ", '2026-03-02', '09:15:00', 'chefin', '" + text + "')");
    }
    // A prospect whose row keeps an appointment that is not yet in the appointment table.
    unsigned withAppointment(const char* name, int tag)
    {
        // Tina and Vera are entered with the prospect; the copy test later expects Vera as
        // IDVermittler of the copied appointment. The day is 10 + tag, so tag 1 gives 2026-03-11,
        // and tag must stay within 0 to 21 to give a valid March date.
        const unsigned id = addProspect({name, "", "Termin AG", tina, vera});
        exec("UPDATE potentiellerkunde SET TerminDatum='2026-03-" + std::to_string(10 + tag) +
             "', TerminZeit='10:00:00', TerminErgebnis=1 WHERE ID=" + std::to_string(id));
        return id;
    }
    // The default of -1 tells a copy that has not been recorded as finished from the stored 1.
    static int korrigiert() { return CGlobal(0).GetZahl("TELEFONMARKETING Terminergebnis korrigiert", -1); }
    // Takes the ID of a person, not of a prospect. The date is a number in the form year, month,
    // day: 20260301 is 1 March 2026. IDVermittler is not set here, which the copy test relies on.
    static void termin(unsigned idPerson, unsigned setter, long datum, int ergebnis)
    {
        CTLTermin t;
        t.IDPerson = idPerson;
        t.IDTerminleger = setter;
        t.TerminDatum = CDatum(datum);
        t.TerminErgebnis = ergebnis;
        ASSERT_NE(t.QuickInsert(false), 0u);
    }
    // Reads in binary mode so that the line ends \r\n reach the comparison unchanged. A file that
    // does not exist gives an empty string.
    static std::string readFile(const std::string& path)
    {
        std::ifstream in(path, std::ios::binary);
        std::ostringstream bytes;
        bytes << in.rdbuf();
        return bytes.str();
    }
    // The database name in front keeps files of runs on different databases apart. Only the path
    // is built here; the test creates the file and removes it at the end.
    std::string tempFile(const char* name)
    {
        return (std::filesystem::temp_directory_path() / (databaseName() + name)).string();
    }

    CTelefonmarketingView* m_view = nullptr;
    // Collects the paths handed to the desktop in the order they came, so opened[0] is the first
    // sheet and the size tells whether another one followed.
    kvtest::DesktopOpenRecorder m_desktop;
};
} // namespace

TEST_F(TelemarketingToolsRoute, HistoryAndAppointmentWindowsFollowTheCurrentPerson)
{
    ASSERT_TRUE(startWithPeople());
    const unsigned anton = addProspect({"Anton", "Alfred", "A AG"});
    const unsigned berta = addProspect({"Berta", "Bea", "B AG"});
    historyLine(anton, "Erster Anruf");
    historyLine(anton, "Zweiter Anruf");
    historyLine(berta, "Bertas Zeile");
    CTLTermin t;
    t.IDPerson = personOf(berta);
    t.IDTerminleger = tina;
    t.IDVermittler = vera;
    t.TerminDatum = CDatum(20260305L);
    t.TerminErgebnis = 7;
    ASSERT_NE(t.QuickInsert(false), 0u);
    CTelefonmarketingAdmin& a = admin();
    // Nobody is chosen yet: these six links work without a current person, unlike the properties
    // and first appointment links, which the next test finds disabled at this point.
    for (int id : {IDC_TMA_HISTORIE, IDC_TMA_TERMINE, IDC_TMA_STATISTIK, IDC_TMA_RUECKGABE,
                   IDC_TMA_EINSCHRAENKEN, IDC_TMA_CSV})
        EXPECT_TRUE(a.GetDlgItem(id)->IsWindowEnabled()) << id;

    select(a.m_Pool, {anton});
    clickLink(a, IDC_TMA_HISTORIE);
    CListDlg* historie = a.GetHistorieDlg();
    ASSERT_NE(historie, nullptr);
    EXPECT_TRUE(historie->IsWindowVisible());
    EXPECT_EQ(historie->m_Title.Str(), "Historie von Alfred Anton");
    // Both lines carry the same date and time, so this shows that the line inserted later comes
    // first.
    EXPECT_EQ(column(historie->m_List, 3), (std::vector<std::string>{"Zweiter Anruf", "Erster Anruf"}));
    EXPECT_EQ(column(historie->m_List, 2), (std::vector<std::string>{"chefin", "chefin"}));
    EXPECT_EQ(column(historie->m_List, 0), (std::vector<std::string>{"02.03.2026", "02.03.2026"}));

    clickLink(a, IDC_TMA_TERMINE);
    CListDlg* termine = a.GetTermineDlg();
    ASSERT_NE(termine, nullptr);
    EXPECT_EQ(termine->m_Title.Str(), "Termine von Alfred Anton");
    // A person without appointments still gets the window, with an empty list.
    EXPECT_EQ(termine->m_List.GetItemCount(), 0);

    // Another prospect chosen: both windows follow at once.
    select(a.m_Pool, {berta});
    // The pointers from before are used again: the open windows are refilled, not replaced. The
    // change arrives with a delay, so the test waits for the title before it reads the rows.
    KV_EXPECT_EQ_SOON(historie->m_Title.Str(), "Historie von Bea Berta");
    EXPECT_EQ(column(historie->m_List, 3), std::vector<std::string>{"Bertas Zeile"});
    KV_EXPECT_EQ_SOON(termine->m_Title.Str(), "Termine von Bea Berta");
    ASSERT_EQ(termine->m_List.GetItemCount(), 1);
    EXPECT_EQ(termine->m_List.GetCellText(0, 0), "05.03.2026");
    // The result appears as its bare code, the 7 stored above.
    EXPECT_EQ(termine->m_List.GetCellText(0, 2), "7");
    EXPECT_EQ(termine->m_List.GetCellText(0, 3), "Tina Terminleger");
    EXPECT_EQ(termine->m_List.GetCellText(0, 4), "Vera Vermittler");
}

TEST_F(TelemarketingToolsRoute, PropertiesOpenOnThePrivateAddressAndTheFirstAppointmentSheetPrints)
{
    ASSERT_TRUE(startWithPeople());
    const unsigned anton = addProspect({"Anton", "Alfred", "A AG"});
    CTelefonmarketingAdmin& a = admin();
    EXPECT_FALSE(a.GetDlgItem(IDC_TMA_EIGENSCHAFTEN)->IsWindowEnabled());
    EXPECT_FALSE(a.GetDlgItem(IDC_TMA_ERSTTERMIN)->IsWindowEnabled());
    select(a.m_Pool, {anton});
    EXPECT_TRUE(a.GetDlgItem(IDC_TMA_EIGENSCHAFTEN)->IsWindowEnabled());
    EXPECT_TRUE(a.GetDlgItem(IDC_TMA_ERSTTERMIN)->IsWindowEnabled());
    // The properties must belong to the private address, not to the person or the firm, so the
    // expected ID is read from the prospect's row. It stays text because value() returns text.
    const std::string privat =
        value("SELECT IDAdrPrivat FROM potentiellerkunde WHERE ID=" + std::to_string(anton));
    bool shown = false;
    // The answer has to be registered before the click, since the dialog is handled while it is
    // open and must be ended from in here.
    TestScript::OnDialog<CEigenschaftenBearbeitenDlg>([&](CEigenschaftenBearbeitenDlg& d) {
        shown = true;
        EXPECT_EQ(std::to_string(d.m_nIDObject), privat);
        ASSERT_NE(d.m_pEigenschaft, nullptr);
        EXPECT_EQ(d.m_pEigenschaft->GetTableName(), "adreigenschaft");
        d.EndDialog(IDCANCEL);
    });
    clickLink(a, IDC_TMA_EIGENSCHAFTEN);
    // Without this check a dialog that never opened would go unnoticed, as the expectations inside
    // the answer would not have run.
    KV_EXPECT_SOON(shown);

    clickLink(a, IDC_TMA_ERSTTERMIN);
    KV_ASSERT_EQ_SOON(m_desktop.opened.size(), 1u);
    EXPECT_EQ(std::filesystem::path(m_desktop.opened[0]).filename(), "Ersttermindatenblatt.pdf");
    const std::string text = kvtest::PdfText(m_desktop.opened[0]);
    // The extracted text has one form feed per page, so counting them gives the number of pages.
    EXPECT_EQ(std::count(text.begin(), text.end(), '\f'), 1) << "pages";
    EXPECT_NE(text.find("Anton"), std::string::npos);

    // No file can be written: the PDF kit says so, and nothing is opened.
    const std::filesystem::path ordner = std::filesystem::path(m_desktop.opened[0]).parent_path();
    // Gathers 101 names: n = -1 gives Ersttermindatenblatt.pdf, then 0 to 99 give the names ending
    // in _0 to _99. All of them are blocked so that switching to a numbered name does not help
    // either.
    std::vector<std::filesystem::path> besetzt;
    for (int n = -1; n < 100; ++n)
        besetzt.push_back(
            ordner / ("Ersttermindatenblatt" + (n < 0 ? std::string() : "_" + std::to_string(n)) + ".pdf"));
    for (const auto& pfad : besetzt)
    {
        // The sheet printed above lies under the first name, and a directory cannot be created
        // where a file exists. A directory of that name then keeps the file from being written.
        std::filesystem::remove(pfad);
        std::filesystem::create_directory(pfad);
    }
    TestScript::OnMessageBox(IDOK, "Ersttermindatenblatt.pdf konnte nicht geschrieben werden.");
    clickLink(a, IDC_TMA_ERSTTERMIN);
    // The sheet that could not be written must not be handed to the desktop.
    kvtest::pumpEvents(kvtest::kQuietInterval);
    EXPECT_EQ(m_desktop.opened.size(), 1u);
    // Takes the empty directories away again, as the folder is used by other sheets and would stay
    // blocked for them.
    for (const auto& pfad : besetzt)
        std::filesystem::remove(pfad);
}

TEST_F(TelemarketingToolsRoute, MarketingSheetTakesTheSelectedRightRowsOnlyWhileTheRightListHasTheFocus)
{
    ASSERT_TRUE(startWithPeople());
    // The three prospects given to Tina appear on the right once she is chosen on the left, while
    // Dora has no setter and stays in the pool.
    std::vector<unsigned> ids;
    for (const char* name : {"Anton", "Berta", "Cesar"})
        ids.push_back(addProspect({name, "", "Drei AG", tina}));
    const unsigned dora = addProspect({"Dora", "", "Pool AG"});
    CTelefonmarketingAdmin& a = admin();
    ASSERT_TRUE(a.m_Links.SelectRowByID(tina));
    // The right list fills after the choice on the left with a delay; selecting before the three
    // rows are there would miss some of them.
    KV_ASSERT_EQ_SOON(a.m_Rechts.GetItemCount(), 3);
    a.m_Rechts.SelectAll();
    // The focus decides which prospects are printed. It is set explicitly because clickLink() does
    // not move it.
    TestScript::Focus(a, IDC_TMA_RECHTS);
    KV_ASSERT_SOON(a.GetDlgItem(IDC_TMA_MARKETING)->IsWindowEnabled());
    clickLink(a, IDC_TMA_MARKETING);
    KV_ASSERT_EQ_SOON(m_desktop.opened.size(), 1u);
    EXPECT_EQ(std::filesystem::path(m_desktop.opened[0]).filename(), "Terminlegerdatenblatt.pdf");
    std::string text = kvtest::PdfText(m_desktop.opened[0]);
    // One page for each of the three selected prospects.
    EXPECT_EQ(std::count(text.begin(), text.end(), '\f'), 3) << "pages";
    for (const char* name : {"Anton", "Berta", "Cesar"})
        EXPECT_NE(text.find(name), std::string::npos) << name;

    // With the focus in the pool only the current person's prospect is printed.
    select(a.m_Pool, {dora});
    TestScript::Focus(a, IDC_TMA_POOL);
    // The current person changes with a delay. A click before that could still print the sheet for
    // the former person.
    KV_ASSERT_EQ_SOON(a.GetIDPerson(), int(personOf(dora)));
    clickLink(a, IDC_TMA_MARKETING);
    KV_ASSERT_EQ_SOON(m_desktop.opened.size(), 2u);
    text = kvtest::PdfText(m_desktop.opened[1]);
    EXPECT_EQ(std::count(text.begin(), text.end(), '\f'), 1) << "pages";
    EXPECT_NE(text.find("Dora"), std::string::npos);
    // The test never clears the selection in the right list, so a sheet that went by selection
    // instead of focus would contain Anton here.
    EXPECT_EQ(text.find("Anton"), std::string::npos);
}

TEST_F(TelemarketingToolsRoute, AppointmentsOfTheProspectRowsAreCopiedAtTheFirstOpeningOnly)
{
    ASSERT_TRUE(startWithPeople());
    withAppointment("Anton", 1);
    const unsigned berta = withAppointment("Berta", 2);
    // Berta's appointment is already there: it is brought up to date, not doubled.
    termin(personOf(berta), tina, 20260101L, 0);
    // This opening runs the copy. Anton has no appointment row and gets one; Berta's row of
    // 2026-01-01 with result 0 takes over 2026-03-12 and result 1.
    admin();
    EXPECT_EQ(korrigiert(), 1);
    // The last figure is 1 when Vera is the IDVermittler. Berta's row was inserted without one, so
    // the update must fill it in too. A doubled appointment would show up as a third entry.
    EXPECT_EQ(value("SELECT GROUP_CONCAT(CONCAT(P.Name, ' ', TT.TerminDatum, ' ', TT.TerminErgebnis, ' ', "
                    "TT.IDVermittler=" +
                    std::to_string(vera) +
                    ") ORDER BY P.Name) FROM tltermin TT JOIN personen P ON P.ID=TT.IDPerson"),
              "Anton 2026-03-11 1 1,Berta 2026-03-12 1 1");

    // The prospect rows keep their dates and the finished mark stays at 1. If the mark were
    // ignored, the next opening would fill the emptied table again.
    exec("DELETE FROM tltermin");
    admin();
    EXPECT_EQ(value("SELECT COUNT(*) FROM tltermin"), "0") << "a second opening copies nothing";
}

TEST_F(TelemarketingToolsRoute, AnInterruptedAppointmentCopyIsCompletedAtTheNextOpeningWithoutDuplicates)
{
    ASSERT_TRUE(startWithPeople());
    std::vector<unsigned> ids;
    for (int i = 0; i < 4; ++i)
        ids.push_back(withAppointment(("Kunde" + std::to_string(i)).c_str(), i));
    // The third of four prospects is the slow one, so that the copy can already have written rows
    // when it is interrupted.
    const unsigned slow = personOf(ids[2]);
    // Both branches of the IF give the same value, so the trigger changes no data. SLEEP(5) is
    // there to hold the insert for this one person long enough to be caught.
    exec("CREATE TRIGGER slow_copy BEFORE INSERT ON tltermin FOR EACH ROW SET "
         "NEW.TerminErgebnis=IF(NEW.IDPerson=" +
         std::to_string(slow) + " AND SLEEP(5)=0, NEW.TerminErgebnis, NEW.TerminErgebnis)");
    TestScript::OnMessageBox(IDOK, "Die Verbindung zum Datenbankserver ist unterbrochen.");
    {
        // The killer gets the thread ID of the program's connection and a condition that fits the
        // insert while it sleeps. It has to be started before admin(), which runs the copy, and is
        // joined before the tables are checked.
        kvtest::ConnectionKiller killer(mysql_thread_id(g_pDatenbank->GetMySQL()),
                                        "INFO LIKE 'INSERT%tltermin%' AND STATE LIKE '%sleep%'");
        admin();
        killer.join();
    }
    // Has to go before the next opening, which would otherwise wait in the same insert again.
    exec("DROP TRIGGER slow_copy");
    // The mark is written after a complete run, which is what makes the next opening take up the
    // copy again.
    EXPECT_EQ(korrigiert(), -1) << "the run did not finish";
    EXPECT_EQ(value("SELECT COUNT(*) FROM tltermin WHERE IDPerson=" + std::to_string(slow)), "0");
    EXPECT_LT(std::stoi(value("SELECT COUNT(*) FROM tltermin")), 4);

    admin();
    EXPECT_EQ(korrigiert(), 1);
    // Four rows for four different persons mean exactly one each: rows copied before the
    // interruption were recognised and the rest added.
    EXPECT_EQ(value("SELECT COUNT(*) FROM tltermin"), "4");
    EXPECT_EQ(value("SELECT COUNT(DISTINCT IDPerson) FROM tltermin"), "4");
}

TEST_F(TelemarketingToolsRoute, StatisticsKeepThePeriodPerUserAndExportTheList)
{
    ASSERT_TRUE(startWithPeople());
    // Tina gets three appointments with code 1 and one with 7, Max two with 1 and one with 0. The
    // export below counts 1 as Ok Termin, 7 as Innenstorno and 0 as Offen.
    for (int code : {1, 1, 1, 7})
        termin(1, tina, 20260301L, code);
    for (int code : {1, 1, 0})
        termin(2, maxSetter, 20260302L, code);
    CTelefonmarketingAdmin& a = admin();
    const std::string path = tempFile("-statistik.csv");
    CDatum heute;
    heute.Today();
    // The default period depends on today, so it is computed with defaultStatisticsPeriod()
    // instead of being written down as fixed dates.
    const auto [von, bis] = defaultStatisticsPeriod(heute);
    bool shown = false;
    TestScript::OnDialog<CTelefonmarketingStatistikDlg>([&](CTelefonmarketingStatistikDlg& d) {
        shown = true;
        EXPECT_EQ(d.m_editVon.Str(), von.StandardText());
        EXPECT_EQ(d.m_editBis.Str(), bis.StandardText());
        // After typing, the focus moves to the other date field, as when a user leaves the field.
        // The period typed covers 1 and 2 March, the days of all seven appointments.
        TestScript::Type(d, IDC_ST_VON, "20.02.2026");
        TestScript::Focus(d, IDC_ST_BIS);
        TestScript::Type(d, IDC_ST_BIS, "20.03.2026");
        TestScript::Focus(d, IDC_ST_VON);
        // The list follows the new period with a delay. Waiting ends by itself, so the assertion
        // after it still reports a wrong count.
        kvtest::waitFor([&] { return d.m_List.GetItemCount() == 2; });
        ASSERT_EQ(d.m_List.GetItemCount(), 2);
        EXPECT_EQ(column(d.m_List, 0), (std::vector<std::string>{"Tina Terminleger", "Max Doppel"}));
        EXPECT_EQ(column(d.m_List, 1), (std::vector<std::string>{"1", "2"}));

        TestScript::OnFileDialog([&](CFileDialog& f) {
            EXPECT_FALSE(f.IsOpen());
            EXPECT_EQ(f.m_strTitle, CString("Statistik in csv-Datei exportieren"));
            EXPECT_EQ(f.GetDefaultExt(), CString("csv"));
            f.SetPathName(path.c_str());
            return IDOK;
        });
        TestScript::Click(d, IDC_ST_EXPORT);

        // A file that cannot be written is told.
        TestScript::OnFileDialog([&](CFileDialog& f) {
            f.SetPathName("/nicht/vorhanden/statistik.csv");
            return IDOK;
        });
        TestScript::OnMessageBox(IDOK,
                                 "Die Datei /nicht/vorhanden/statistik.csv konnte nicht geschrieben werden.");
        TestScript::Click(d, IDC_ST_EXPORT);
        TestScript::PressKey(d, VK_ESCAPE);
        EXPECT_FALSE(d.IsEnded()) << "only Schließen ends it";
        TestScript::Click(d, IDC_ST_SCHLIESSEN);
        EXPECT_TRUE(d.IsEnded());
    });
    clickLink(a, IDC_TMA_STATISTIK);
    KV_ASSERT_SOON(shown);
    // The total line adds up the setters: 4 + 3 = 7, 1 + 0 = 1, 0 + 1 = 1 and 3 + 2 = 5. A total
    // of 0, here under Storno, is left empty, although the single lines do write 0.
    EXPECT_EQ(readFile(path), "Platz;Terminleger;Gesamt;Innenstorno;Storno;Offen;Ok Termin\r\n"
                              "1;Tina Terminleger;4;1;0;0;3\r\n"
                              "2;Max Doppel;3;0;0;1;2\r\n"
                              "Gesamt; ;7;1;;1;5\r\n"
                              " ; ; ; ; ; ; \r\n"
                              "Zeitraum;20.02.2026;bis;20.03.2026; ; ; \r\n");
    std::filesystem::remove(path);

    // The period is the user's own and comes back at the next opening.
    TestScript::OnDialog<CTelefonmarketingStatistikDlg>([&](CTelefonmarketingStatistikDlg& d) {
        EXPECT_EQ(d.m_editVon.Str(), "20.02.2026");
        EXPECT_EQ(d.m_editBis.Str(), "20.03.2026");
        // Nothing was typed this time: the remembered period alone must already fill the list.
        EXPECT_EQ(d.m_List.GetItemCount(), 2);
        TestScript::Click(d, IDC_ST_SCHLIESSEN);
    });
    clickLink(a, IDC_TMA_STATISTIK);
}

TEST_F(TelemarketingToolsRoute, MergingPositionsAsksForTargetAndValuesAndRefillsBothLists)
{
    ASSERT_TRUE(startWithPeople());
    // The apostrophe tests that such a value survives the way into the SQL statement. The position
    // of two blanks must neither be offered in the list nor be touched by the merge.
    for (const char* position : {"Chef", "Gf.", "Geschäftsführer", "Chef's Büro", "  "})
    {
        CPerson p;
        p.Name = "X";
        p.Position = position;
        ASSERT_NE(p.QuickInsert(false), 0u);
    }
    addProspect({"Anton", "", "A AG"});
    exec("UPDATE potentiellerkunde SET Branche='Bau'");
    CTelefonmarketingAdmin& a = admin();
    bool shown = false;
    TestScript::OnDialog<CTelefonmarketingCutSelection>([&](CTelefonmarketingCutSelection& d) {
        shown = true;
        // Reads the entries of the target box, to check that they match the list after each
        // change.
        auto combo = [&] {
            std::vector<std::string> v;
            for (int i = 0; i < d.m_cbZiel.GetCount(); ++i)
            {
                CString t;
                d.m_cbZiel.GetLBText(i, t);
                v.push_back(t.str());
            }
            return v;
        };
        const std::vector<std::string> alle = {"Chef", "Chef's Büro", "Geschäftsführer", "Gf."};
        EXPECT_EQ(column(d.m_Liste, 0), alle);
        EXPECT_EQ(combo(), alle);

        // Both target and values are missing at this click; the target is asked for first. With a
        // target typed, the second click asks for the values.
        TestScript::OnMessageBox(IDOK, "Bitte wählen sie einen Zielbegriff");
        TestScript::Click(d, IDC_CS_ZUSAMMENFASSEN);
        TestScript::Type(d, IDC_CS_ZIEL, "Geschäftsführer");
        TestScript::OnMessageBox(IDOK, "Bitte wählen sie zu ersetzende Begriffe");
        TestScript::Click(d, IDC_CS_ZUSAMMENFASSEN);

        // The target among the chosen values stays; the others become it.
        d.m_Liste.SetItemState(1, LVIS_SELECTED, LVIS_SELECTED);
        d.m_Liste.SetItemState(2, LVIS_SELECTED, LVIS_SELECTED);
        d.m_Liste.SetItemState(3, LVIS_SELECTED, LVIS_SELECTED);
        TestScript::Click(d, IDC_CS_ZUSAMMENFASSEN);
        // Rows 1 to 3 were Chef's Büro, Geschäftsführer and Gf., so two values remain. Both list
        // and target box must be refilled, and no row may stay selected.
        EXPECT_EQ(column(d.m_Liste, 0), (std::vector<std::string>{"Chef", "Geschäftsführer"}));
        EXPECT_EQ(combo(), (std::vector<std::string>{"Chef", "Geschäftsführer"}));
        EXPECT_EQ(d.m_Liste.GetSelectedCount(), 0u);

        // Switching the kind loads the values of another column, here the Branche set on the
        // prospect above. The former target must not carry over, hence no current entry in the
        // box.
        TestScript::Type(d, IDC_CS_ART, "Branche");
        EXPECT_EQ(column(d.m_Liste, 0), std::vector<std::string>{"Bau"});
        EXPECT_EQ(combo(), std::vector<std::string>{"Bau"});
        EXPECT_LT(d.m_cbZiel.GetCurSel(), 0);
        TestScript::Click(d, IDOK);
    });
    clickLink(a, IDC_TMA_EINSCHRAENKEN);
    ASSERT_TRUE(shown);
    // The five persons in the order of their IDs: the second, third and fourth now share the
    // target, while Chef and the two blanks are unchanged.
    EXPECT_EQ(value("SELECT GROUP_CONCAT(Position ORDER BY ID SEPARATOR '|') FROM personen WHERE Name='X'"),
              "Chef|Geschäftsführer|Geschäftsführer|Geschäftsführer|  ");
}

TEST_F(TelemarketingToolsRoute, TheReturnQuestionsAreEditedFromTheAdministration)
{
    ASSERT_TRUE(startWithPeople());
    CTelefonmarketingAdmin& a = admin();
    TestScript::OnDialog<CTelfonmarketingPkBack>([](CTelfonmarketingPkBack& d) {
        // This flag tells editing the questions themselves from answering them for a prospect.
        EXPECT_TRUE(d.m_bFragenBearbeiten);
        TestScript::Type(d, IDC_PB_FRAGE2, "Warum nicht?");
        TestScript::Click(d, IDC_PB_SPEICHERN);
        EXPECT_TRUE(d.IsEnded());
    });
    clickLink(a, IDC_TMA_RUECKGABE);
    // kFrage counts from 0, so index 1 belongs to the second question, the field typed into above.
    EXPECT_EQ(CGlobal(0).GetText(CTelfonmarketingPkBack::kFrage[1], ""), "Warum nicht?");
}

TEST_F(TelemarketingToolsRoute, ACsvFileConfirmedInTheBrowserFillsThePool)
{
    ASSERT_TRUE(startWithPeople());
    const std::string path = tempFile("-import.csv");
    {
        // Binary mode keeps the \r\n and the single-byte umlauts as written; the import must turn
        // \xFC into ü, as the names read back below show.
        std::ofstream out(path, std::ios::binary);
        out << "Anrede;Nachname;Vorname;fName;pOrt\r\n"
               "Herr;M\xFCller;J\xFCrgen;Bau AG;K\xF6ln\r\n"
               "Frau;Schulz;Sina;Bau AG;Bonn\r\n"
               "Herr;M\xFCller;J\xFCrgen;Andere AG;Bonn\r\n";
    }
    CTelefonmarketingAdmin& a = admin();
    // The order matters: the unreadable file comes second and must leave the 2 prospects of the
    // first case in the pool. With nothing imported, the message has blanks where the numbers
    // would be.
    struct Case
    {
        const char* name;
        std::string file;
        int rows;
        const char* message;
        int pool;
    } const cases[] = {
        {"file", path, 3, "Es wurden 2 Personen und 1 Firmenadressen importiert", 2},
        {"unreadable", "/nicht/vorhanden.csv", 0, "Es wurden  Personen und  Firmenadressen importiert", 2},
    };
    for (const Case& c : cases)
    {
        TestScript::OnFileDialog([&](CFileDialog& f) {
            EXPECT_TRUE(f.IsOpen());
            EXPECT_EQ(f.m_strTitle, CString("Adressen aus csv-Datei importieren"));
            EXPECT_EQ(f.GetFilter(), CString("CSV Dateien (*.csv)|*.csv||"));
            f.SetPathName(c.file.c_str());
            return IDOK;
        });
        TestScript::OnDialog<CTableBrowserDlg>([&](CTableBrowserDlg& b) {
            EXPECT_EQ(b.m_Table.GetRowCount(), c.rows) << c.name;
            b.EndDialog(IDOK);
        });
        TestScript::OnMessageBox(IDOK, c.message);
        clickLink(a, IDC_TMA_CSV);
        EXPECT_EQ(a.m_Pool.GetItemCount(), c.pool) << c.name;
    }
    // Three rows give two persons, because the third repeats the name of the first. Müller keeps
    // Köln from the first row, and Andere AG does not count as an imported firm.
    EXPECT_EQ(value("SELECT GROUP_CONCAT(CONCAT(P.Vorname, ' ', P.Name, ' ', A.Ort) ORDER BY P.Name) FROM "
                    "personen P JOIN adressen A ON A.ID=P.IDAdr"),
              "Jürgen Müller Köln,Sina Schulz Bonn");

    // A browser closed with Abbrechen imports nothing.
    TestScript::OnFileDialog([&](CFileDialog& f) {
        f.SetPathName(path.c_str());
        return IDOK;
    });
    TestScript::OnDialog<CTableBrowserDlg>([](CTableBrowserDlg& b) { b.EndDialog(IDCANCEL); });
    clickLink(a, IDC_TMA_CSV);
    EXPECT_EQ(value("SELECT COUNT(*) FROM potentiellerkunde"), "2");
    std::filesystem::remove(path);
}

TEST_F(TelemarketingToolsRoute, AConnectionLostDuringTheImportLosesOnlyTheCurrentRow)
{
    ASSERT_TRUE(startWithPeople());
    const std::string path = tempFile("-abbruch.csv");
    {
        std::ofstream out(path, std::ios::binary);
        out << "Nachname;Vorname;fName\nErster;Eins;Erste AG\nZweiter;Zwei;Zweite AG\nDritter;Drei;Dritte "
               "AG\n";
    }
    // The second row's firm address takes long enough for the connection to be killed.
    exec("CREATE TRIGGER slow_firm BEFORE INSERT ON adressen FOR EACH ROW SET "
         "NEW.FirmenName=IF(NEW.FirmenName="
         "'Zweite AG' AND SLEEP(5)=0, NEW.FirmenName, NEW.FirmenName)");
    // Opened before the import so that the killer below can be given the connection already in
    // use.
    CTelefonmarketingAdmin& a = admin();
    TestScript::OnFileDialog([&](CFileDialog& f) {
        f.SetPathName(path.c_str());
        return IDOK;
    });
    TestScript::OnDialog<CTableBrowserDlg>([](CTableBrowserDlg& b) { b.EndDialog(IDOK); });
    // Two messages are expected in this order: the lost connection during the second row, then the
    // summary after the third.
    TestScript::OnMessageBox(IDOK, "Die Verbindung zum Datenbankserver ist unterbrochen.");
    TestScript::OnMessageBox(IDOK,
                             "Es wurden 2 Personen und 2 Firmenadressen importiert\n1 Zeile konnte nicht "
                             "importiert werden.");
    {
        kvtest::ConnectionKiller killer(mysql_thread_id(g_pDatenbank->GetMySQL()),
                                        "INFO LIKE 'INSERT%adressen%' AND STATE LIKE '%sleep%'");
        clickLink(a, IDC_TMA_CSV);
        killer.join();
    }
    exec("DROP TRIGGER slow_firm");
    // Dritter is there although the connection broke at Zweiter, so the import goes on with the
    // next row over a working connection.
    EXPECT_EQ(value("SELECT GROUP_CONCAT(Name ORDER BY Name) FROM personen"), "Dritter,Erster");
    EXPECT_EQ(value("SELECT COUNT(*) FROM adressen WHERE FirmenName='' OR FirmenName IS NULL"), "2")
        << "only the private addresses of the rows that went through";
    EXPECT_EQ(value("SELECT COUNT(*) FROM potentiellerkunde"), "2");
    // No assignment may point to an address or person that does not exist, so the row that failed
    // must not leave half of its records linked.
    EXPECT_EQ(
        value("SELECT COUNT(*) FROM personadresszuordnung WHERE IDAdr NOT IN (SELECT ID FROM adressen) OR "
              "IDPerson NOT IN (SELECT ID FROM personen)"),
        "0");
    std::filesystem::remove(path);
}
