// "Daten von anderem korvane importieren" from the main menu: the rents of another
// installation's saved offers are taken over into the matching saved offers here, matched by
// the buyer's address and the offer's names, never twice.
#include "core/DataServer.h"
#include "core/Escape.h"
#include "core/Query.h"
#include "core/RowReading.h"
#include "immoass/property/ImmobilienAngebot.h"
#include "immoass/property/MietenAngebot.h"
#include "family/kvdata/windows/KvAppServer.h"
#include "family/kvimmoass/records/Adresse.h"
#include "platform/winbase/Registry.h"
#include "shell/MainFrameRes.h"
#include "app/ImportFromKvDlg.h"
#include "app/ImportFromKvRes.h"
#include "app/tests/KorvdeskAppFixture.h"
#include "app/tests/StatusRecorder.h"
#include "testsupport/ConnectionKiller.h"
#include "testsupport/TlsTestServer.h"

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using kvafx::TestScript;

namespace
{
// The entries one run of the import dialog gets. User and database are owned strings because tests
// build them at run time, while host and password point to string literals. The initializers rely
// on the order host, user, password, database. The port is not among them and is set through
// CImportFromKvDlg::ServerPort().
struct Zugang
{
    const char* host;
    std::string user;
    const char* password;
    std::string database;
};

// One side's address, offer and rent rows, written through the table classes.
class Seite
{
  public:
    // All three tables are bound to db and go through Exists(1) before a row is inserted. That
    // matters for the other side, whose database comes from a bare CREATE DATABASE.
    explicit Seite(CDatenbank* db) : m_db(db)
    {
        // The list type is spelled out because the three pointers have different types, from which
        // the loop could not deduce a common one.
        for (CTabelle* t : std::initializer_list<CTabelle*>{&m_adresse, &m_angebot, &m_miete})
        {
            t->SetDatabase(db);
            t->Exists(1);
        }
    }
    // The returned ID is what angebot() takes as idAdr. A failed insert is reported but does not
    // stop the test, so the first failure in a log is the one to look at.
    unsigned adresse(const char* strasse, const char* plz, const char* ort, const char* telefon)
    {
        CAdresse a;
        a.SetDatabase(m_db);
        a.Strasse = strasse;
        a.Plz = plz;
        a.Ort = ort;
        a.Telefon = telefon;
        a.SetSuchbegriff(strasse);
        EXPECT_GT(a.QuickInsert(false), 0u);
        return a.ID;
    }
    // Links the offer to an address by its ID and returns the offer's own ID for miete(), so rows
    // are built in the order address, offer, rent.
    unsigned angebot(unsigned idAdr, const char* name, const char* objekt, const char* einheit)
    {
        CImmobilienAngebot o;
        o.SetDatabase(m_db);
        o.IDAdr = idAdr;
        o.Angebotsbezeichnung = name;
        o.Bezeichnung = objekt;
        o.Einheit = einheit;
        EXPECT_GT(o.QuickInsert(false), 0u);
        return o.ID;
    }
    // Only offer, year and rent vary. The fixed 1,5 percent and 3 years are read back by the first
    // test to show that the other columns are copied too, so change them in both places.
    void miete(unsigned idAngebot, int jahr, const char* objekt)
    {
        CMietenAngebot m;
        m.SetDatabase(m_db);
        m.IDAngebot = int(idAngebot);
        m.IDImmobilie = 77;
        m.IDMieten = 5;
        m.Jahr = jahr;
        // Amounts are given as text with a decimal comma: "820,5" here is "820,50" when
        // mietenHier() reads it with two decimals.
        m.Objekt = CMoney(objekt);
        m.IndexProzent = CMoney("1,5");
        m.MietgarantieJahre = 3;
        EXPECT_GT(m.QuickInsert(false), 0u);
    }

  private:
    CDatenbank* m_db;
    CAdresse m_adresse;
    CImmobilienAngebot m_angebot;
    CMietenAngebot m_miete;
};

// Fixture with two databases: the one the program runs on and a second, named after it with
// "_fremd", that plays the other installation. Tests fill both through Seite, drive the import
// from the menu and compare the rents that arrived.
class ImportFromKvRoute : public kvtest::KorvdeskApp
{
  protected:
    void SetUp() override
    {
        kvtest::KorvdeskApp::SetUp();
        // A skip or fatal failure in the base SetUp only ends that function, so it has to be
        // checked before anything here uses the database.
        if (IsSkipped() || HasFatalFailure())
            return;
        m_fremdName = databaseName() + "_fremd";
        exec("CREATE DATABASE `" + m_fremdName + "`");
        ASSERT_TRUE(startAsFirstAdministrator());
        std::string error;
        // This connection only serves the tests for writing rows to the other side. The dialog
        // gets its own access data through its fields.
        m_fremdServer.m_pMySQL = kvtest::connectTestServer(m_fremdName, &error);
        ASSERT_NE(m_fremdServer.m_pMySQL, nullptr) << error;
        m_fremd.m_strName = m_fremdName;
        ASSERT_TRUE(m_fremd.OpenDatabase(m_fremdServer.m_pMySQL));
    }
    void TearDown() override
    {
        // The tests' connection to the other database is closed before that database is dropped.
        m_fremdServer.CloseConnection();
        // ServerPort() hands out a reference to a setting that outlives the test. Some tests point
        // it to port 1 or to the TLS server, and without the reset the next test would connect
        // there.
        CImportFromKvDlg::ServerPort() = 3306;
        exec("DROP DATABASE IF EXISTS `" + m_fremdName + "`");
        kvtest::KorvdeskApp::TearDown();
    }

    // Five rents over there: two of an offer found here, one of an offer whose address
    // has an apostrophe, one whose address here has another telephone, one without offer.
    void fuenfMieten()
    {
        Seite hier(g_pDatenbank), dort(&m_fremd);
        // The IDs of the two offers that should receive rents are kept, since the expected rows
        // are built from them.
        m_hierAngebot = hier.angebot(hier.adresse("Lindenweg 4", "10115", "Berlin", "030 123"), "Angebot Lind",
                                     "Lindenhof", "WE 3");
        m_hierApostroph = hier.angebot(hier.adresse("O'Brien-Straße 1", "20095", "Hamburg", "040 9"),
                                       "O'Briens Angebot", "Haus 'Elbe'", "WE 1");
        // Same offer as over there except for the telephone, 089 1 here against 089 2 there. Its
        // ID is not kept because no rent may arrive for it.
        hier.angebot(hier.adresse("Parkweg 2", "80331", "München", "089 1"), "Angebot Park", "Parkhaus", "WE 2");

        const unsigned lind = dort.angebot(dort.adresse("Lindenweg 4", "10115", "Berlin", "030 123"),
                                           "Angebot Lind", "Lindenhof", "WE 3");
        const unsigned obrien = dort.angebot(dort.adresse("O'Brien-Straße 1", "20095", "Hamburg", "040 9"),
                                             "O'Briens Angebot", "Haus 'Elbe'", "WE 1");
        const unsigned park = dort.angebot(dort.adresse("Parkweg 2", "80331", "München", "089 2"), "Angebot Park",
                                           "Parkhaus", "WE 2");
        // The order of these inserts matters: it fixes the order of the imported rows and which
        // rent is the last. The two rents of "Lindenweg" differ in year, so the second must not
        // pass for a duplicate of the first.
        dort.miete(lind, 2024, "650");
        dort.miete(park, 2024, "700");
        dort.miete(obrien, 2025, "820,5");
        // Only three offers are created over there, so 999 refers to none of them.
        dort.miete(999, 2024, "500");
        dort.miete(lind, 2025, "670");
    }

    // Runs the dialog from the menu; the action works in it.
    void dialog(std::function<void(CImportFromKvDlg&)> action)
    {
        // The checks sit inside the action. Without this flag a menu command that opens no dialog
        // would let them be left out unnoticed.
        bool ran = false;
        // Registered before the command is sent, because the action runs while sendCommand() is
        // still working. The captured references therefore stay valid.
        TestScript::OnDialog<CImportFromKvDlg>([&](CImportFromKvDlg& d) {
            ran = true;
            action(d);
        });
        sendCommand(ID_DATEN_IMPORTIEREN);
        EXPECT_TRUE(ran);
    }
    // Only fills the four fields. The caller decides whether to import or to cancel.
    static void eintragen(CImportFromKvDlg& d, const Zugang& z)
    {
        TestScript::Type(d, IDC_IMPORTKV_HOST, z.host);
        TestScript::Type(d, IDC_IMPORTKV_USER, z.user.c_str());
        TestScript::Type(d, IDC_IMPORTKV_PASSWORD, z.password);
        TestScript::Type(d, IDC_IMPORTKV_DATABASE, z.database.c_str());
    }
    // A run of the import with the entries; the status lines it showed (from the open dialog
    // on: the menu that opened it shows and restores texts of its own).
    std::vector<std::string> importiere(const Zugang& z)
    {
        std::vector<std::string> texts;
        dialog([&](CImportFromKvDlg& d) {
            kvtest::StatusRecorder status(frame());
            eintragen(d, z);
            TestScript::Click(d, IDC_IMPORTKV_IMPORTIEREN);
            // Copied out while the recorder still exists, as it ends with this action.
            texts = status.texts;
        });
        return texts;
    }
    Zugang lokal() const { return {"localhost", kvtest::testServerUser(), "", m_fremdName}; }
    // No file of the profile holds the text as it stands.
    void nowhereInTheClear(const std::string& text)
    {
        // Searches the whole profile directory with its subdirectories, so a password written to
        // an unexpected file is found as well.
        for (const auto& entry : fs::recursive_directory_iterator(m_dir))
        {
            if (!entry.is_regular_file())
                continue;
            // Binary mode compares the bytes as stored, without line end translation.
            std::ifstream in(entry.path(), std::ios::binary);
            std::stringstream s;
            s << in.rdbuf();
            EXPECT_EQ(s.str().find(text), std::string::npos) << entry.path();
        }
    }
    // The rents here as "offer:year:rent" in insertion order.
    std::string mietenHier()
    {
        CMietenAngebot m;
        std::string out;
        CQuery q(m);
        m.NewQuery("SELECT * FROM %s ORDER BY ID", m.GetFullTableName());
        // Each GetRowData() loads the next row into m until none is left. Every entry ends with a
        // space, so expected strings do too, and an empty table gives an empty string.
        while (q.GetRowData())
            out += std::to_string(m.IDAngebot) + ":" + std::to_string(m.Jahr) + ":" + m.Objekt.Str(2) + " ";
        return out;
    }

    std::string m_fremdName;
    // Declared before m_fremd so that it is destroyed after it: the database object works on this
    // server's connection.
    CDataServer m_fremdServer;
    CDatenbank m_fremd;
    unsigned m_hierAngebot = 0;
    unsigned m_hierApostroph = 0;
};
} // namespace

TEST_F(ImportFromKvRoute, FiveRentsCountInTheStatusBarAndASecondRunAddsNothing)
{
    fuenfMieten();
    const std::vector<std::string> erster = importiere(lokal());
    // The progress lines count the rents looked at, from 0/5 up to 4/5, whether or not they match.
    // The last line counts those taken over: 650, 820,5 and 670 make 3 of 5.
    const std::vector<std::string> erwartet = {"Importiere Miete 0/5", "Importiere Miete 1/5",
                                               "Importiere Miete 2/5", "Importiere Miete 3/5",
                                               "Importiere Miete 4/5", "3/5 Mieten wurden importiert"};
    EXPECT_EQ(erster, erwartet);
    // The telephone differs for "Parkweg" and offer 999 is missing over there.
    const std::string a = std::to_string(m_hierAngebot), o = std::to_string(m_hierApostroph);
    const std::string rows = a + ":2024:650,00 " + o + ":2025:820,50 " + a + ":2025:670,00 ";
    EXPECT_EQ(mietenHier(), rows);
    // Every rent-year value comes along, the offer is the one found here.
    CMietenAngebot m;
    // Both conditions are needed: the "O'Brien" offer has a 2025 rent as well, and the "Lindenweg"
    // offer also has one for 2024.
    ASSERT_NE(LoadFirstRow(m, "SELECT * FROM mietenangebote WHERE Jahr=2025 AND IDAngebot=" + a), 0u);
    EXPECT_STREQ(m.IndexProzent.Str(2), "1,50");
    EXPECT_EQ(m.MietgarantieJahre, 3);

    const std::vector<std::string> zweiter = importiere(lokal());
    ASSERT_FALSE(zweiter.empty());
    // All five rents are looked at again, but three are already here and two still have no
    // matching offer, which gives 0/5.
    EXPECT_EQ(zweiter.back(), "0/5 Mieten wurden importiert");
    EXPECT_EQ(mietenHier(), rows);
    EXPECT_TRUE(TestScript::MessageBoxTexts().empty());
}

TEST_F(ImportFromKvRoute, EntriesAreKeptForTheNextTimeWithThePasswordOnlySealed)
{
    Zugang z = lokal();
    z.host = "127.0.0.1";
    // The apostrophe and the percent sign have to survive storing and reading back unchanged.
    z.password = "Geheim'%1";
    // Nothing listens on port 1: the entries stay and are kept all the same.
    CImportFromKvDlg::ServerPort() = 1;
    TestScript::OnMessageBox(IDOK, "Konnte nicht an Datenbankserver konnektieren!");
    dialog([&](CImportFromKvDlg& d) {
        eintragen(d, z);
        TestScript::Click(d, IDC_IMPORTKV_IMPORTIEREN);
        // After the failed connection the dialog still holds what was typed.
        EXPECT_EQ(TestScript::Text(d, IDC_IMPORTKV_PASSWORD), CString("Geheim'%1"));
        TestScript::Click(d, IDCANCEL);
    });
    EXPECT_FALSE(fs::exists(CImportFromKvDlg::PlainPasswordFile()));
    // A stored value must exist. Otherwise the search for the clear text below would also pass if
    // the password had simply been lost.
    EXPECT_FALSE(m_app->GetProfileString("KV-Import", "Password", "").IsEmpty());
    // Looks for the part without special characters, so a copy in which the apostrophe or percent
    // sign was escaped would be found too.
    nowhereInTheClear("Geheim");
    dialog([&](CImportFromKvDlg& d) {
        EXPECT_EQ(TestScript::Text(d, IDC_IMPORTKV_HOST), CString("127.0.0.1"));
        EXPECT_EQ(TestScript::Text(d, IDC_IMPORTKV_USER), CString(z.user.c_str()));
        EXPECT_EQ(TestScript::Text(d, IDC_IMPORTKV_PASSWORD), CString("Geheim'%1"));
        EXPECT_EQ(TestScript::Text(d, IDC_IMPORTKV_DATABASE), CString(m_fremdName.c_str()));
        // "Abbrechen" stores nothing.
        TestScript::Type(d, IDC_IMPORTKV_HOST, "anderswo");
        TestScript::Click(d, IDCANCEL);
    });
    // Still the host of the import attempt and not "anderswo", which was typed before cancelling.
    EXPECT_EQ(m_app->GetProfileString("KV-Import", "Host", ""), CString("127.0.0.1"));
}

TEST_F(ImportFromKvRoute, APasswordAnOlderVersionKeptInTheClearIsShownOnceAndThenKeptOnlySealed)
{
    const std::string file = CImportFromKvDlg::PlainPasswordFile();
    ASSERT_TRUE(WritePrivateSecret(file, "Alt'Geheim%2"));
    ASSERT_TRUE(fs::exists(file));
    // The first opening reads the planted file, which must be gone afterwards. The second can then
    // only show the password from its sealed copy. Both end with Cancel, so the change must not
    // depend on running an import.
    for (int opening = 1; opening <= 2; ++opening)
    {
        SCOPED_TRACE(opening);
        dialog([&](CImportFromKvDlg& d) {
            EXPECT_EQ(TestScript::Text(d, IDC_IMPORTKV_PASSWORD), CString("Alt'Geheim%2"));
            TestScript::Click(d, IDCANCEL);
        });
        EXPECT_FALSE(fs::exists(file));
        nowhereInTheClear("Alt'Geheim");
    }
    EXPECT_TRUE(TestScript::MessageBoxTexts().empty());
}

TEST_F(ImportFromKvRoute, BadEntriesKeepTheDialogOpenAndCreateNothing)
{
    // With rents waiting over there, an import that got through by mistake would show up in the
    // count below.
    fuenfMieten();
    struct Case
    {
        const char* name;
        Zugang zugang;
        unsigned port;
        const char* message;
    };
    const std::string user = kvtest::testServerUser();
    const Case cases[] = {
        {"mistyped database", {"localhost", user, "", m_fremdName + "x"}, 3306, "Konnte Datenbank nicht öffnen!"},
        {"name with a quote", {"localhost", user, "", "a`b"}, 3306, "nicht zulässig"},
        // Nothing listens on port 1.
        {"unreachable server", {"127.0.0.1", user, "", m_fremdName}, 1,
         "Konnte nicht an Datenbankserver konnektieren!"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Set for every case, so that a case does not inherit the port of the one before.
        CImportFromKvDlg::ServerPort() = c.port;
        TestScript::OnMessageBox(IDOK, c.message);
        bool offen = false;
        dialog([&](CImportFromKvDlg& d) {
            eintragen(d, c.zugang);
            TestScript::Click(d, IDC_IMPORTKV_IMPORTIEREN);
            // Has to be read inside the action, after the failed import and before Cancel closes
            // the dialog. GetWx() is tested first, so IsWindowVisible() is only asked when there
            // is a window.
            offen = d.GetWx() && d.IsWindowVisible();
            EXPECT_EQ(TestScript::Text(d, IDC_IMPORTKV_DATABASE), CString(c.zugang.database.c_str()));
            TestScript::Click(d, IDCANCEL);
        });
        EXPECT_TRUE(offen);
        // The mistyped name must not lead to a new database on the server.
        EXPECT_EQ(value("SELECT COUNT(*) FROM information_schema.SCHEMATA WHERE SCHEMA_NAME='" + m_fremdName + "x'"),
                  "0");
        // fuenfMieten() writes rents only to the other side, so any row here would come from the
        // import.
        EXPECT_EQ(value("SELECT COUNT(*) FROM mietenangebote"), "0");
    }
}

TEST_F(ImportFromKvRoute, AConnectionLostWhileARentIsWrittenKeepsWhatWasImportedAndARerunDoesNotDouble)
{
    fuenfMieten();
    // The 2025 rent of "Lindenweg" waits on the server until its connection is killed.
    exec("CREATE TRIGGER langsam BEFORE INSERT ON mietenangebote FOR EACH ROW "
         "IF NEW.Jahr = 2025 AND NEW.Objekt = 670 THEN SET @x = SLEEP(8); END IF");
    // The ID of the program's own connection, through which the rents are written here. It is
    // taken before the import because the killer needs it while the insert is waiting.
    const unsigned long thread = mysql_thread_id(g_pDatenbank->GetMySQL());
    TestScript::OnMessageBox(IDOK, "Die Verbindung zum Datenbankserver ist unterbrochen.");
    std::vector<std::string> erster;
    {
        // Inside the trigger the process list shows the statement it runs.
        kvtest::ConnectionKiller killer(thread, "INFO LIKE '%SLEEP%'");
        // The trigger holds the insert of 670 for up to 8 seconds, which is the time the killer
        // has to find the statement and end the connection.
        erster = importiere(lokal());
    }
    const std::string a = std::to_string(m_hierAngebot), o = std::to_string(m_hierApostroph);
    // The two rents written before the break remain, and the interrupted insert leaves no row.
    EXPECT_EQ(mietenHier(), a + ":2024:650,00 " + o + ":2025:820,50 ");
    ASSERT_FALSE(erster.empty());
    EXPECT_EQ(erster.back(), "2/5 Mieten wurden importiert");

    // Otherwise the rerun would wait in the trigger again at the same rent.
    exec("DROP TRIGGER langsam");
    const std::vector<std::string> zweiter = importiere(lokal());
    ASSERT_FALSE(zweiter.empty());
    // The two rents from the first run are recognised and two have no matching offer, so only the
    // 670 rent is added.
    EXPECT_EQ(zweiter.back(), "1/5 Mieten wurden importiert");
    EXPECT_EQ(mietenHier(), a + ":2024:650,00 " + o + ":2025:820,50 " + a + ":2025:670,00 ");
}

TEST_F(ImportFromKvRoute, OverTlsTheProgramsOwnAuthorityVerifiesTheOtherServer)
{
    kvtest::TlsTestServer server;
    std::string error;
    ASSERT_TRUE(server.start(error)) << error;
    MYSQL* admin = server.admin();
    ASSERT_NE(admin, nullptr);
    ASSERT_EQ(mysql_query(admin, "CREATE DATABASE andere"), 0) << mysql_error(admin);
    mysql_close(admin);
    {
        // A connection of the test's own, used to put one offer with one rent on the TLS server.
        // It needs the authority before Connect(), and the block ends its use before the dialog
        // connects.
        CDataServer verbindung;
        verbindung.SetCertificateAuthority(server.authority());
        ASSERT_NE(verbindung.Connect("127.0.0.1", "kvtls", "Kennwort1", server.port(), "", nullptr), nullptr)
            << g_strDatenbankFehler;
        CDatenbank andere;
        andere.m_strName = "andere";
        ASSERT_TRUE(andere.OpenDatabase(verbindung.m_pMySQL));
        Seite hier(g_pDatenbank), dort(&andere);
        m_hierAngebot = hier.angebot(hier.adresse("Lindenweg 4", "10115", "Berlin", "030 123"), "Angebot Lind",
                                     "Lindenhof", "WE 3");
        // Read from the inside out: the address ID goes into the offer, and the offer's ID into
        // the rent.
        dort.miete(dort.angebot(dort.adresse("Lindenweg 4", "10115", "Berlin", "030 123"), "Angebot Lind",
                                "Lindenhof", "WE 3"),
                   2024, "650");
    }
    CImportFromKvDlg::ServerPort() = server.port();
    const Zugang tls{"127.0.0.1", "kvtls", "Kennwort1", "andere"};

    // Verified against another authority the server is refused, never used unverified.
    m_app->WriteProfileString("Datenbankserver", "Zertifizierungsstelle", server.otherAuthority().c_str());
    TestScript::OnMessageBox(IDOK, "Konnte nicht an Datenbankserver konnektieren!");
    dialog([&](CImportFromKvDlg& d) {
        eintragen(d, tls);
        TestScript::Click(d, IDC_IMPORTKV_IMPORTIEREN);
        // The refused connection leaves the dialog open, so it has to be closed by hand.
        TestScript::Click(d, IDCANCEL);
    });
    EXPECT_EQ(mietenHier(), "");

    m_app->WriteProfileString("Datenbankserver", "Zertifizierungsstelle", server.authority().c_str());
    const std::vector<std::string> status = importiere(tls);
    // Cleared before the assertions, because a failing ASSERT leaves the test at once and would
    // skip it.
    m_app->WriteProfileString("Datenbankserver", "Zertifizierungsstelle", "");
    ASSERT_FALSE(status.empty());
    EXPECT_EQ(status.back(), "1/1 Mieten wurden importiert");
    EXPECT_EQ(mietenHier(), std::to_string(m_hierAngebot) + ":2024:650,00 ");
}
