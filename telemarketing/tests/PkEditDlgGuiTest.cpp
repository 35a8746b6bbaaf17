// The prospective-customer form as the telemarketing administration drives it: made as a
// child of the administration window, given the caller and the capturing setter, emptied
// with LoadPerson(0) and shown.
#include "core/Global.h"
#include "platform/afx/Script.h"
#include "family/kvdata/windows/Plz.h"
#include "family/kvdata/windows/Vorgang.h"
#include "shell/AdresseSuchen.h"
#include "telemarketing/PersonenRes.h"
#include "telemarketing/PersonenlisteDlg.h"
#include "shell/resource.h"
#include "telemarketing/PkEditDlg.h"
#include "telemarketing/TelemarketingRes.h"
#include "telemarketing/tests/TelemarketingDb.h"
#include "testsupport/ConnectionKiller.h"
#include "testsupport/GuiEnvironment.h"
#include "testsupport/TempPath.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

using kvafx::TestScript;

namespace
{
// The administration window: it counts the form's save messages.
class CAdmin : public CDialog
{
  public:
    // The list dialog's template serves as a plain container for the form.
    CAdmin() : CDialog(IDD_LISTDLG, nullptr) {}
    // The IDs in the order the messages came. The size shows how often the form has reported a
    // save.
    std::vector<long> saved;

  protected:
    // LPARAM carries the ID of the saved prospect, not that of the person. WPARAM is not read.
    LRESULT OnSaved(WPARAM, LPARAM id)
    {
        saved.push_back(long(id));
        return 0;
    }
    DECLARE_MESSAGE_MAP()
};
// The entry leads the form's message to OnSaved. Without it saved would stay empty and the tests
// would wait in vain.
BEGIN_MESSAGE_MAP(CAdmin, CDialog)
ON_MESSAGE(WM_PK_GESPEICHERT, OnSaved)
END_MESSAGE_MAP()

class PkEdit : public TelemarketingDbTest
{
  protected:
    void SetUp() override
    {
        TelemarketingDbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // Both pointers lead to the fixture's own connection, so killing that one connection hits
        // the form's save in the test of the dropped connection.
        SetDatabasePointer(&m_db, &m_db);
        m_dir = kvtest::uniqueTempDir("pkedit");
        // Set before the application object is made, so that whatever follows this variable from
        // then on uses the test's own folder.
        setenv("XDG_CONFIG_HOME", m_dir.c_str(), 1);
        m_app = std::make_unique<CKvApp>();
        ASSERT_TRUE(CKvApp::SetUser("Tina Terminleger"));
        // The tests read or fill tables such as vorgang and postleitzahlen, so the setup stops
        // here if one of these checks does not answer 1.
        ASSERT_EQ(CVorgang().Exists(1), 1);
        ASSERT_EQ(CGlobal().Exists(1), 1);
        ASSERT_EQ(CPlz().Exists(1), 1);
        // A failure met while the script drives a dialog is reported as a failure of the running
        // test.
        TestScript::Start([](const std::string& failure) { ADD_FAILURE() << failure; });
        ASSERT_TRUE(m_admin.CreateForRun(false));
        m_admin.ShowWindow(SW_SHOW);
    }
    void TearDown() override
    {
        // The form is a child of the administration window and holds a pointer to it as its
        // caller, so it goes first. The application and its folder follow after the windows, the
        // base fixture comes last. After an early return from SetUp the resets find null and do
        // nothing.
        m_dlg.reset();
        if (m_admin.GetSafeHwnd())
            m_admin.DestroyWindow();
        TestScript::Finish();
        m_app.reset();
        std::filesystem::remove_all(m_dir);
        TelemarketingDbTest::TearDown();
    }
    // As the administration opens the form for a new entry; the administration window is,
    // like the program's, large enough to hold the form.
    CPkEditDlg& open()
    {
        m_dlg = std::make_unique<CPkEditDlg>(&m_admin);
        // The caller receives the save messages. Tina is the setter to whom new prospects are
        // assigned.
        m_dlg->SetCaller(&m_admin)->SetTerminleger(int(tina));
        m_dlg->LoadPerson(0);
        CRect form;
        m_dlg->GetWindowRect(&form);
        m_admin.ScreenToClient(&form);
        // The form's lower right corner in the administration window's coordinates plus 20 pixels:
        // a form ending at 800 gives a width of 820. SWP_NOMOVE makes the two zeros meaningless.
        m_admin.SetWindowPos(nullptr, 0, 0, form.right + 20, form.bottom + 20, SWP_NOMOVE | SWP_NOZORDER);
        m_dlg->ShowWindow(SW_SHOW);
        return *m_dlg;
    }
    // Types into a field and then leaves it, since only leaving marks the form as changed. The
    // focus goes to the e-mail field, or to the extension if the e-mail field itself was typed
    // into, because focusing the same field would not leave it. If the form was already changed,
    // the wait ends at once.
    void type(int id, const char* text)
    {
        TestScript::Type(*m_dlg, id, text);
        // Leaving the control marks the form changed (shortly after the focus has gone).
        TestScript::Focus(*m_dlg, id == IDC_PK_EMAIL ? IDC_PK_DURCHWAHL : IDC_PK_EMAIL);
        EXPECT_TRUE(kvtest::waitFor([&] { return m_dlg->IsChanged(); }));
    }
    // Enter saves only while Speichern has the focus. From another field it just moves on, as
    // PostCodesPrefixesAndEnter checks.
    void save()
    {
        TestScript::Focus(*m_dlg, IDOK);
        TestScript::PressKey(*m_dlg, VK_RETURN);
    }
    std::string text(int id) { return TestScript::Text(*m_dlg, id).str(); }
    bool enabled(int id) { return m_dlg->GetDlgItem(id)->IsWindowEnabled() != FALSE; }
    // Returns the activity titles in the order they were recorded. The server joins them with a
    // bar and the loop splits them again: in "Erfasst|Person hinzugefügt" the bar is at 7, so the
    // first title ends there and the next starts at 8. A title must not contain a bar itself.
    std::vector<std::string> activities()
    {
        std::vector<std::string> titles;
        const std::string all = value("SELECT GROUP_CONCAT(Titel ORDER BY ID SEPARATOR '|') FROM vorgang");
        size_t start = 0;
        // An empty text gives no titles instead of one empty title. The second condition keeps
        // substr within its range, as start may equal the size after a closing bar.
        while (!all.empty() && start <= all.size())
        {
            const size_t bar = all.find('|', start);
            titles.push_back(all.substr(start, bar == std::string::npos ? std::string::npos : bar - start));
            if (bar == std::string::npos)
                break;
            start = bar + 1;
        }
        return titles;
    }

    CAdmin m_admin;
    // Declared after m_admin, so the form would be destroyed before its parent even without
    // TearDown.
    std::unique_ptr<CPkEditDlg> m_dlg;
    std::filesystem::path m_dir;
    std::unique_ptr<CKvApp> m_app;
};
} // namespace

TEST_F(PkEdit, ANewPersonWithACompanyGoesToTheCapturingSetter)
{
    CPkEditDlg& dlg = open();
    EXPECT_TRUE(dlg.IsWindowVisible());
    type(IDC_PK_ADRESSQUELLE, "Messe 2026");
    // Quote, percent sign and backslash must reach the table unchanged, here and in the first name
    // below.
    type(IDC_PK_NAME, "O'Neil 100%");
    type(IDC_PK_VORNAME, "Ann \\ %n");
    type(IDC_PK_FIRMENNAME, "Neil & Co");
    type(IDC_PK_PRIVAT_STRASSE, "Gartenweg 2");
    save();

    const std::string id = value("SELECT ID FROM potentiellerkunde");
    ASSERT_FALSE(id.empty());
    EXPECT_EQ(value("SELECT CONCAT(Name, '/', Vorname) FROM personen"), "O'Neil 100%/Ann \\ %n");
    const std::string pk = "SELECT CONCAT(KI, '/', IDTerminleger, '/', Zugewiesen = CURDATE(), '/', Adressquelle, "
                           "'/', IDAdrFirma > 0, '/', IDAdrPrivat > 0) FROM potentiellerkunde";
    // Comparisons give 1 or 0 in MySQL, so the three ones say: assigned today, company address
    // linked, private address linked.
    EXPECT_EQ(value(pk), "3/" + std::to_string(tina) + "/1/Messe 2026/1/1");
    EXPECT_EQ(history(), (std::vector<std::string>{"PK zugewiesen an Terminleger Tina Terminleger",
                                                   "PK ausgegeben an Terminleger Tina Terminleger",
                                                   "PK erfasst von Terminleger Tina Terminleger"}));
    EXPECT_EQ(activities(), (std::vector<std::string>{"Erfasst", "Erfasst", "Person hinzugefügt",
                                                      "Person hinzugefügt"}));
    EXPECT_EQ(value("SELECT FirmenName FROM adressen WHERE ID=(SELECT IDAdrFirma FROM potentiellerkunde)"),
              "Neil & Co");
    EXPECT_EQ(value("SELECT GROUP_CONCAT(Adressart ORDER BY Adressart) FROM personadresszuordnung"),
              "geschäftlich,privat");
    // The message may arrive after the save has returned, hence the wait.
    ASSERT_TRUE(kvtest::waitFor([&] { return !m_admin.saved.empty(); }));
    // Comparing the whole vector also proves that just one message came.
    EXPECT_EQ(m_admin.saved, std::vector<long>{std::stol(id)});
    // The form is empty again, the source carried over.
    EXPECT_EQ(text(IDC_PK_NAME), "");
    EXPECT_EQ(text(IDC_PK_FIRMENNAME), "");
    EXPECT_EQ(text(IDC_PK_ADRESSQUELLE), "Messe 2026");

    // Editing the person again reassigns nothing and records no new capture.
    exec("UPDATE potentiellerkunde SET IDTerminleger=0, KI=2, Zugewiesen=0");
    // The assignment was removed in the table before loading. A save that assigned again would
    // bring back 3 and Tina's ID, so finding 2/0 afterwards shows that it did not.
    dlg.LoadPerson(std::stoi(value("SELECT ID FROM personen")));
    EXPECT_EQ(text(IDC_PK_NAME), "O'Neil 100%");
    EXPECT_EQ(text(IDC_PK_FIRMENNAME), "Neil & Co");
    type(IDC_PK_EMAIL, "ann@example.org");
    type(IDC_PK_DURCHWAHL, "12");
    save();
    EXPECT_EQ(value("SELECT CONCAT(KI, '/', IDTerminleger) FROM potentiellerkunde"), "2/0");
    // Still the three sentences and, below, the four activities of the first save.
    EXPECT_EQ(history().size(), 3u);
    EXPECT_EQ(activities().size(), 4u);
    EXPECT_EQ(value("SELECT Email FROM personen"), "ann@example.org");
    // Company and private address are updated in place. Inserting them again would give 4.
    EXPECT_EQ(value("SELECT COUNT(*) FROM adressen"), "2");
}

TEST_F(PkEdit, AnEmptyNameIsRefusedAndTheTypedDataStays)
{
    open();
    type(IDC_PK_VORNAME, "Ohne");
    type(IDC_PK_FIRMENNAME, "Namenlos AG");
    save();
    EXPECT_EQ(boxes, std::vector<std::string>{"Bitte geben Sie einen Namen ein."});
    // The refusal comes before anything is written.
    EXPECT_EQ(value("SELECT COUNT(*) FROM personen"), "0");
    EXPECT_EQ(text(IDC_PK_VORNAME), "Ohne");
    EXPECT_EQ(text(IDC_PK_FIRMENNAME), "Namenlos AG");
    // Only the missing name is added. The first name expected below comes from the text that the
    // refused save left in the form.
    type(IDC_PK_NAME, "Jetzt");
    save();
    EXPECT_EQ(value("SELECT CONCAT(Name, '/', Vorname) FROM personen"), "Jetzt/Ohne");
}

TEST_F(PkEdit, ListedCompaniesAreLinkedOrCopied)
{
    CAdresse firma;
    firma.FirmenName = "Listenfirma GmbH";
    firma.Ort = "Bonn";
    firma.Telefon = "1234";
    ASSERT_NE(firma.QuickInsert(false), 0u);
    CPkEditDlg& dlg = open();
    // Typed without leaving the field, because the list has to fill while typing. "Listen" is the
    // beginning of the one company stored.
    TestScript::Type(dlg, IDC_PK_FIRMENNAME, "Listen");
    ASSERT_EQ(dlg.m_Liste.GetCount(), 1);
    dlg.m_Liste.SelectRow(0);
    // The double click is built by hand as the list control would report it. SendMessage returns
    // only after the handler has run, so the checks need no wait.
    NMLISTVIEW click{};
    click.hdr.idFrom = IDC_PK_LISTE;
    click.hdr.code = NM_DBLCLK;
    click.iItem = 0;
    dlg.SendMessage(WM_NOTIFY, IDC_PK_LISTE, LPARAM(&click));
    EXPECT_EQ(dlg.m_AdresseFirma.ID, firma.ID);
    EXPECT_EQ(text(IDC_PK_ORT), "Bonn");
    // A linked company, recognisable by an ID other than 0, has closed fields. The link for new
    // company data is the visible way out.
    EXPECT_FALSE(enabled(IDC_PK_FIRMENNAME));
    EXPECT_FALSE(enabled(IDC_PK_TELEFON));
    EXPECT_TRUE(dlg.m_linkNeueFirmendaten.IsWindowVisible());

    // "Übernehmen" copies it into a new address with the fields open.
    dlg.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_PK_UEBERNEHMEN, BN_CLICKED), 0);
    // ID 0 stands for an address not stored yet, while the copied texts stay in the fields.
    EXPECT_EQ(dlg.m_AdresseFirma.ID, 0u);
    EXPECT_EQ(text(IDC_PK_FIRMENNAME), "Listenfirma GmbH");
    EXPECT_TRUE(enabled(IDC_PK_FIRMENNAME));
    EXPECT_FALSE(dlg.m_linkNeueFirmendaten.IsWindowVisible());

    // A wildcard typed is a literal: no company begins with "_isten".
    TestScript::Type(dlg, IDC_PK_FIRMENNAME, "_isten");
    EXPECT_EQ(dlg.m_Liste.GetCount(), 0);
    // One blank lists the latest companies of prospective customers.
    TestScript::Type(dlg, IDC_PK_FIRMENNAME, " ");
    // The stored company belongs to no prospect, so this list is empty too.
    EXPECT_EQ(dlg.m_Liste.GetCount(), 0);
}

TEST_F(PkEdit, PostCodesPrefixesAndEnter)
{
    exec("INSERT INTO postleitzahlen (IDOrt, Plz, Ort) VALUES (1, 50667, 'Köln')");
    // The three persons decide which prefixes are offered. 0171 comes from the business field and
    // 0160 from the private one, so both fields feed the list. 0221 is stored once in each and
    // must be missing. They have to be inserted before open().
    CPerson p;
    p.Name = "Vorwahl";
    p.MobilVorwahl = "0171";
    p.MobilVorwahlPrivat = "0221";
    ASSERT_NE(p.QuickInsert(false), 0u);
    CPerson q;
    q.Name = "Privat";
    q.MobilVorwahlPrivat = "0160";
    ASSERT_NE(q.QuickInsert(false), 0u);
    CPerson festnetz;
    festnetz.Name = "Festnetz";
    festnetz.MobilVorwahl = "0221";
    ASSERT_NE(festnetz.QuickInsert(false), 0u);
    CPkEditDlg& dlg = open();
    // The lists were filled when the form was made.
    std::vector<std::string> business;
    for (int i = 0; i < dlg.m_cbMobilVorwahl.GetCount(); ++i)
    {
        CString entry;
        dlg.m_cbMobilVorwahl.GetLBText(i, entry);
        business.push_back(entry.str());
    }
    EXPECT_EQ(business, (std::vector<std::string>{"0160", "0171"}));

    TestScript::Type(dlg, IDC_PK_PLZ, "50667");
    // Leaving the post code starts the lookup that fills in the town.
    TestScript::Focus(dlg, IDC_PK_ORT);
    EXPECT_EQ(text(IDC_PK_ORT), "Köln");
    TestScript::Type(dlg, IDC_PK_PRIVAT_PLZ, "99999");
    TestScript::Type(dlg, IDC_PK_PRIVAT_ORT, "Eigenort");
    // Goes back into the post code and leaves it again, so that the lookup runs once more with a
    // town already typed.
    TestScript::Focus(dlg, IDC_PK_PRIVAT_PLZ);
    TestScript::Focus(dlg, IDC_PK_PRIVAT_TELEFON);
    EXPECT_EQ(text(IDC_PK_PRIVAT_ORT), "Eigenort") << "an unknown post code keeps the town";

    TestScript::Focus(dlg, IDC_PK_NAME);
    TestScript::PressKey(dlg, VK_RETURN);
    // The focus may be nowhere for a moment while it moves, so null is tested before the control's
    // id is asked for.
    ASSERT_TRUE(kvtest::waitFor([&] { return CWnd::GetFocus() && CWnd::GetFocus()->GetDlgCtrlID() != IDC_PK_NAME; }));
    // The three are the persons inserted directly above.
    EXPECT_EQ(value("SELECT COUNT(*) FROM personen"), "3") << "Enter away from Speichern saves nothing";
}

TEST_F(PkEdit, AnAddressWithoutPersonsShowsItsMessage)
{
    CAdresse leer;
    leer.FirmenName = "Leer GmbH";
    leer.Suchbegriff = "Leer GmbH";
    ASSERT_NE(leer.QuickInsert(false), 0u);
    CPkEditDlg& dlg = open();
    // Registered before the button is pressed, because the search dialog opens while the message
    // is being handled. The step puts the address into the dialog as if it had been found and ends
    // with OK.
    TestScript::OnDialog<CAdresseSuchen>([&](CAdresseSuchen& suche) {
        suche.m_Adresse.Seek(int(leer.ID));
        suche.EndDialog(IDOK);
    });
    dlg.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_PK_SUCHEN, BN_CLICKED), 0);
    EXPECT_EQ(boxes, std::vector<std::string>{"In der von Ihnen gewählten Adresse befindet sich keine Person!"});
    // No person was loaded, so the form still stands for a new one.
    EXPECT_EQ(dlg.m_Person.ID, 0u);
    EXPECT_EQ(text(IDC_PK_NAME), "");
}

TEST_F(PkEdit, ADroppedConnectionWritesNothingAndKeepsTheForm)
{
    // Holds back only the insert of this one company for five seconds, long enough for the
    // connection to be killed in the middle of the save. Both branches of the inner IF return the
    // same name, so the trigger changes no data.
    exec("CREATE TRIGGER slow_firma BEFORE INSERT ON adressen FOR EACH ROW SET NEW.FirmenName=IF(NEW.FirmenName="
         "'Abbruch GmbH', IF(SLEEP(5)=0, NEW.FirmenName, NEW.FirmenName), NEW.FirmenName)");
    open();
    type(IDC_PK_NAME, "Abbruch");
    type(IDC_PK_VORNAME, "Eva");
    type(IDC_PK_FIRMENNAME, "Abbruch GmbH");
    // Read before the save, since the killer needs the ID of the connection that the save will
    // use.
    const unsigned long thread = mysql_thread_id(m_db.GetMySQL());
    {
        kvtest::ConnectionKiller killer(thread, "INFO LIKE 'INSERT%Abbruch GmbH%'");
        save();
        // The killer has to be finished before the checks below use the database again.
        killer.join();
    }
    EXPECT_FALSE(boxes.empty()) << "the record layer tells what went wrong";
    // The save touches several tables, and whatever it had written before the connection broke
    // must be gone as well.
    for (const char* table : {"personen", "adressen", "potentiellerkunde", "personadresszuordnung", "pkhistory"})
        EXPECT_EQ(value(std::string("SELECT COUNT(*) FROM ") + table), "0") << table;
    EXPECT_EQ(text(IDC_PK_NAME), "Abbruch");
    EXPECT_EQ(text(IDC_PK_FIRMENNAME), "Abbruch GmbH");
    // The caller hears only of saves that succeeded.
    EXPECT_TRUE(m_admin.saved.empty());

    // Once the server answers again, the same form is written whole.
    exec("DROP TRIGGER slow_firma");
    // Emptied so that the last check speaks for the second save alone.
    boxes.clear();
    save();
    EXPECT_EQ(value("SELECT COUNT(*) FROM personen"), "1");
    // Two address rows are expected although only company data was typed.
    EXPECT_EQ(value("SELECT COUNT(*) FROM adressen"), "2");
    EXPECT_EQ(value("SELECT COUNT(*) FROM potentiellerkunde"), "1");
    EXPECT_EQ(history().size(), 3u);
    EXPECT_TRUE(boxes.empty());
}

TEST_F(PkEdit, NamesCompleteAndAKnownPersonIsOfferedForTakeOver)
{
    CPerson vorhanden;
    vorhanden.Name = "Musterfrau";
    vorhanden.Vorname = "Erika";
    ASSERT_NE(vorhanden.QuickInsert(false), 0u);
    CAdresse firma;
    firma.FirmenName = "Erikas Werkstatt";
    ASSERT_NE(firma.QuickInsert(false), 0u);
    // Links the known person to a company and a source, so that taking the person over has more to
    // load than the name.
    CPotentiellerKunde pk;
    pk.IDPerson = vorhanden.ID;
    pk.IDAdrFirma = firma.ID;
    pk.Adressquelle = "Altbestand";
    ASSERT_NE(pk.QuickInsert(false), 0u);
    CPkEditDlg& dlg = open();

    // Completion follows the single keys, so TypeKeys is used here instead of Type.
    TestScript::TypeKeys(dlg, IDC_PK_NAME, "Musterf");
    EXPECT_EQ(text(IDC_PK_NAME), "Musterfrau") << "completed from the person table";
    TestScript::TypeKeys(dlg, IDC_PK_VORNAME, "Eri");
    EXPECT_EQ(text(IDC_PK_VORNAME), "Erika");

    // Leaving the first name finds the person: "Übernehmen" loads it with its company.
    TestScript::OnDialog<CPersonenlisteDlg>([&](CPersonenlisteDlg& liste) {
        EXPECT_EQ(liste.m_strName, CString("Musterfrau"));
        // Stands for choosing the row and pressing "Übernehmen": the person is put into the dialog
        // and 1 is the result that takes it over.
        liste.m_Person.Seek(int(vorhanden.ID));
        liste.EndDialog(1);
    });
    // Leaving the first name is what opens the list, so the step above had to be registered
    // before.
    TestScript::Focus(dlg, IDC_PK_GEBURTSDATUM);
    EXPECT_EQ(dlg.m_Person.ID, vorhanden.ID);
    EXPECT_EQ(text(IDC_PK_FIRMENNAME), "Erikas Werkstatt");
    EXPECT_EQ(text(IDC_PK_ADRESSQUELLE), "Altbestand");

    // "Verwerfen" empties the form.
    TestScript::OnDialog<CPersonenlisteDlg>([](CPersonenlisteDlg& liste) { liste.EndDialog(2); });
    // The last name still stands in the form from the take-over, so typing the first name again
    // gives the known pair, and leaving the field asks a second time.
    TestScript::Type(dlg, IDC_PK_VORNAME, "Erika");
    TestScript::Focus(dlg, IDC_PK_EMAIL);
    EXPECT_TRUE(kvtest::waitFor([&] { return text(IDC_PK_NAME).empty(); }));
    EXPECT_EQ(dlg.m_Person.ID, 0u);
}

TEST_F(PkEdit, TheSectionHeadingsStandOutFromTheLabels)
{
    CPkEditDlg& dlg = open();
    EXPECT_EQ(dlg.m_Beschriftungen[0].Str(), "Privatanschrift");
    EXPECT_EQ(dlg.m_Beschriftungen[1].Str(), "Firmendaten");
    // Both headings share one colour, which differs from that of the ordinary label checked below.
    for (int i : {0, 1})
        EXPECT_EQ(dlg.m_Beschriftungen[i].GetTextcolor(), RGB(115, 123, 165)) << i;
    EXPECT_EQ(dlg.m_Beschriftungen[2].Str(), "Adressquelle");
    EXPECT_EQ(dlg.m_Beschriftungen[2].GetTextcolor(), RGB(90, 90, 90)) << "a label takes the form's text colour";
}

TEST_F(PkEdit, NewCompanyDataAndClosing)
{
    // The table holds the post code as a number without its leading zero. The form has to show it
    // with five digits: 1067 becomes "01067".
    exec("INSERT INTO postleitzahlen (IDOrt, Plz, Ort) VALUES (1, 1067, 'Dresden')");
    CPkEditDlg& dlg = open();
    // "Neue Firmendaten" empties a linked company and opens its fields.
    CAdresse firma;
    firma.FirmenName = "Verknuepft AG";
    ASSERT_NE(firma.QuickInsert(false), 0u);
    // Links the company directly instead of through the list. ShowData then brings it into the
    // fields and EnableFirmaFields closes them.
    dlg.m_AdresseFirma.Seek(int(firma.ID));
    dlg.ShowData();
    dlg.EnableFirmaFields();
    EXPECT_FALSE(enabled(IDC_PK_FIRMENNAME));
    dlg.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_PK_NEUE_FIRMENDATEN, STN_CLICKED), 0);
    EXPECT_EQ(dlg.m_AdresseFirma.ID, 0u);
    EXPECT_EQ(text(IDC_PK_FIRMENNAME), "");
    EXPECT_TRUE(enabled(IDC_PK_FIRMENNAME));

    // Town and street of a town with one post code fill the post code.
    TestScript::Type(dlg, IDC_PK_PRIVAT_ORT, "Dresden");
    TestScript::Type(dlg, IDC_PK_PRIVAT_STRASSE, "Gartenweg 2");
    TestScript::Focus(dlg, IDC_PK_PRIVAT_TELEFON);
    // The filled post code may come a little after the focus has gone.
    EXPECT_TRUE(kvtest::waitFor([&] { return text(IDC_PK_PRIVAT_PLZ) == "01067"; })) << text(IDC_PK_PRIVAT_PLZ);

    // "Schließen" saves what was typed, forgets the caller and hides the form.
    type(IDC_PK_NAME, "Schluss");
    dlg.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_PK_SCHLIESSEN, BN_CLICKED), 0);
    // The window is only hidden, so dlg stays valid for the rest of the test.
    EXPECT_FALSE(dlg.IsWindowVisible());
    EXPECT_EQ(value("SELECT Name FROM personen"), "Schluss");
    // The post code that the form filled in by itself is saved with the address, leading zero
    // included.
    EXPECT_EQ(value("SELECT Plz FROM adressen WHERE Strasse='Gartenweg 2'"), "01067");
    EXPECT_EQ(history(), (std::vector<std::string>{"PK zugewiesen an Terminleger Tina Terminleger",
                                                   "PK ausgegeben an Terminleger Tina Terminleger"}))
        << "without a company the capture sentence is not written";
    EXPECT_EQ(value("SELECT KI FROM potentiellerkunde"), "3") << "the setter took the new customer";
}
