// The unit list's CSV export and import, reached from the menu as a user reaches them: the
// file pickers and the preview are answered through the test script.
#include "platform/afxbase/CodePage.h"
#include "platform/afx/FileDialog.h"
#include "family/kvimmoass/records/Adresse.h"
#include "propadmin/records/IMGarage.h"
#include "propadmin/records/IMMiete.h"
#include "shell/TableBrowserDlg.h"
#include "app/tests/IMListRouteFixture.h"
#include "testsupport/ConnectionKiller.h"

#include <wx/frame.h>
#include <wx/statusbr.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

using kvafx::TestScript;

namespace
{
// The import's column names; the values of three units in two buildings.
const char* const kDreiEinheiten =
    "Objekt;PLZ;Standort;Bank;WE;Mieter;Wohnflaeche;VKObjekt;Garage;VKGarage\n"
    "Lindenhof 4;53111;Bonn;Stadtbank;1;Mieterin Rosa;61,5;189.000,00;TG 7;12.500,00\n"
    "Lindenhof 4;;;;2;;48;150.000,00;;\n"
    "Ulmenweg 9;50667;K\xF6ln;;1;;90,25;1.234,50;;\n";

// Each test starts from the same three units in two buildings and a temporary folder of its own.
// The process's working folder is part of what is tested: SetUp moves it into "arbeit", gepickt()
// moves it on to "woanders" as a picker may, and the import tests then expect it back in "arbeit".
class IMCsvRoute : public kvtest::IMListRoute
{
  protected:
    void SetUp() override
    {
        // GTEST_SKIP and a fatal failure in the base only return from the base's SetUp, so both
        // have to be asked for here before any folder is made or changed.
        IMListRoute::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        m_ordner = kvtest::uniqueTempDir("imcsvroute");
        m_arbeitsordner = m_ordner / "arbeit";
        std::filesystem::create_directories(m_arbeitsordner);
        std::filesystem::create_directories(m_ordner / "woanders");
        // Remembered before the move, because the working folder belongs to the whole process and
        // TearDown has to give it back to the tests that follow.
        m_vorher = std::filesystem::current_path();
        std::filesystem::current_path(m_arbeitsordner);
    }
    void TearDown() override
    {
        // The order matters: the program stops while its folders still exist, then the working
        // folder leaves the temporary tree, and only then is the tree deleted.
        stop();
        std::filesystem::current_path(m_vorher);
        std::filesystem::remove_all(m_ordner);
        IMListRoute::TearDown();
    }
    // Stores an address that has only a search term and returns the new row's ID, which is what
    // the owner and tenant columns refer to.
    static int adresse(const std::string& suchbegriff)
    {
        CAdresse a;
        a.Suchbegriff = suchbegriff;
        return int(a.QuickInsert());
    }
    // Building "Amselweg 1" with an owner and two units, the first with a rent, a garage and a
    // reservation; building "Birkenhof" with one unit.
    void fixture() override
    {
        CIMObjekt a;
        a.Objekt = "Amselweg 1";
        a.Ort = "Köln";
        a.IDAEigentum = adresse("Müller Eigentum");
        const int objektA = int(a.QuickInsert());
        CIMObjekt b;
        b.Objekt = "Birkenhof";
        const int objektB = int(b.QuickInsert());
        m_eins = einheit(objektA, "1", 75.5);
        m_zwei = einheit(objektA, "2", 80);
        // The area of 0 is deliberate: the export test expects an empty field for it, not "0".
        m_drei = einheit(objektB, "Süd", 0);
        CIMGarage g;
        g.IDIMEinheit = m_eins;
        g.Beschreibung = "Stellplatz";
        g.QuickInsert();
        CIMMiete m;
        m.IDIMEinheit = m_eins;
        m.Ab = CDatum(20200101L);
        m.Miete = CMoney(500.0);
        m.IDMieter = adresse("Mieter Meier");
        m.QuickInsert();
        CIMReservierung r;
        r.IDIMEinheit = m_eins;
        r.Datum = CDatum(20200101L);
        r.Bis = CDatum(20991231L);
        r.QuickInsert();
    }
    // Stores a unit in building `objekt` and returns its ID. Every unit gets the same price, so
    // tests tell the units apart by number, area and building.
    static int einheit(int objekt, const char* nr, double flaeche)
    {
        CIMEinheit e;
        e.IDIMObjekt = objekt;
        e.Einheit = nr;
        e.Wohnflaeche = CMoney(flaeche);
        e.VkObjekt = CMoney(250000.0);
        return int(e.QuickInsert());
    }
    // The file as the desktop's picker would hand it over: the picker moves the working
    // folder, as pickers may.
    std::function<int(CFileDialog&)> gepickt(const std::string& pfad)
    {
        // Captures the path by value, since the script calls the function later, when the caller's
        // string may be gone.
        return [this, pfad](CFileDialog& f) {
            std::filesystem::current_path(m_ordner / "woanders");
            f.SetPathName(pfad.c_str());
            return IDOK;
        };
    }
    // Writes `inhalt` byte for byte into the test's folder and returns the full path. Binary mode
    // keeps line ends and single-byte umlauts as given; a file of the same name is replaced.
    std::string datei(const std::string& name, const std::string& inhalt)
    {
        const std::string pfad = (m_ordner / name).string();
        // The stream is a temporary, so it is flushed and closed at the end of this statement,
        // before anyone can open the path.
        std::ofstream(pfad, std::ios::binary) << inhalt;
        return pfad;
    }
    // Reads the whole file without translating line ends, so "\r\n" can be checked. A file that
    // cannot be opened gives an empty string.
    static std::string lies(const std::string& pfad)
    {
        std::ifstream in(pfad, std::ios::binary);
        std::ostringstream os;
        os << in.rdbuf();
        return os.str();
    }
    // The text of the main frame's first status field as UTF-8, or an empty string if there is no
    // wxFrame or no status bar.
    std::string statusText()
    {
        auto* wx = dynamic_cast<wxFrame*>(frame()->GetWx());
        wxStatusBar* bar = wx ? wx->GetStatusBar() : nullptr;
        return bar ? bar->GetStatusText(0).ToStdString(wxConvUTF8) : std::string();
    }
    // Everything the import would replace, as one text.
    std::string bestand()
    {
        // The rows of fixture() appear here as "1,2,Süd" for the units and "Amselweg 1,Birkenhof"
        // for the buildings, followed by row counts. CONCAT_WS skips NULL, so an emptied unit or
        // building table drops its part and the text still differs from the earlier one.
        return value(
            "SELECT CONCAT_WS('|', (SELECT GROUP_CONCAT(Einheit ORDER BY ID) FROM imeinheiten), "
            "(SELECT GROUP_CONCAT(Objekt ORDER BY ID) FROM imobjekte), (SELECT COUNT(*) FROM imgaragen), "
            "(SELECT COUNT(*) FROM immieten), (SELECT COUNT(*) FROM imreservierungen), "
            "(SELECT COUNT(*) FROM adressen))");
    }
    // Every table of the database with its checksum: equal texts, equal contents.
    std::string alleTabellen()
    {
        // The backticks keep a table name that is also an SQL keyword usable in the CHECKSUM
        // statement.
        const std::string tabellen =
            value("SELECT GROUP_CONCAT(CONCAT('`', TABLE_NAME, '`') ORDER BY TABLE_NAME) FROM "
                  "information_schema.TABLES WHERE TABLE_SCHEMA=DATABASE()");
        std::string summen;
        // An error comes back as text instead of a checksum list; the caller has to check that a
        // real list arrived, or two equal error texts would pass as equal contents.
        if (mysql_query(connection(), ("CHECKSUM TABLE " + tabellen).c_str()) != 0)
            return "CHECKSUM TABLE: " + std::string(mysql_error(connection()));
        MYSQL_RES* res = mysql_store_result(connection());
        // A missing result ends the loop at once, and a NULL checksum is written as "~". The first
        // column has the form database.table, which gives entries such as "name.imeinheiten=123".
        while (MYSQL_ROW row = res ? mysql_fetch_row(res) : nullptr)
            summen += std::string(row[0]) + "=" + (row[1] ? row[1] : "~") + "\n";
        mysql_free_result(res);
        return summen;
    }

    std::filesystem::path m_ordner, m_arbeitsordner, m_vorher;
    // IDs of the units "1" and "2" in "Amselweg 1" and of "Süd" in "Birkenhof", set by fixture().
    int m_eins = 0, m_zwei = 0, m_drei = 0;
};
} // namespace

// The selected units, in list order, go into a new file with the header once; the chosen
// folder is where the next export starts.
TEST_F(IMCsvRoute, ExportWritesTheSelectedUnitsAndRemembersTheFolder)
{
    CIMListDlg* dlg = openModule_();
    ASSERT_NE(dlg, nullptr);
    ASSERT_TRUE(enabled(*dlg, IDC_IML_IMPORT));
    ASSERT_TRUE(waehle(*dlg, {}));
    EXPECT_FALSE(enabled(*dlg, IDC_IML_EXPORT)) << "nothing selected";
    // Passed in the reverse of list order, so that the check of the lines further down shows that
    // the list's order decides.
    ASSERT_TRUE(waehle(*dlg, {m_drei, m_eins}));
    ASSERT_TRUE(kvtest::waitFor([&] { return enabled(*dlg, IDC_IML_EXPORT); }));

    std::filesystem::create_directories(m_ordner / "export");
    const std::string pfad = (m_ordner / "export" / "einheiten.csv").string();
    std::ofstream(pfad, std::ios::binary) << std::string(5000, 'x'); // an older, longer file
    // The answer is registered before the click, because the picker is opened and answered while
    // the click is being handled.
    TestScript::OnFileDialog([&](CFileDialog& f) {
        EXPECT_FALSE(f.IsOpen());
        EXPECT_EQ(f.m_strTitle, CString("Gewählte Einheiten exportieren"));
        EXPECT_EQ(f.GetFilter(), CString("csv - Datei (*.csv)|*.csv|txt - Datei (*.txt)|*.txt||"));
        EXPECT_EQ(f.GetDefaultExt(), CString("csv"));
        EXPECT_EQ(f.GetPathName(), CString("unbenannt"));
        EXPECT_FALSE(f.m_strInitialDir.IsEmpty()) << "the documents folder, not the program's";
        EXPECT_TRUE(f.m_flags & OFN_OVERWRITEPROMPT);
        f.SetPathName(pfad.c_str());
        return IDOK;
    });
    TestScript::Click(*dlg, IDC_IML_EXPORT);

    const std::string text = lies(pfad);
    std::vector<std::string> zeilen;
    // Only pieces ended by "\r\n" are counted; the check that the text ends in "\r\n" makes sure
    // no unfinished line is left over.
    for (size_t start = 0, end; (end = text.find("\r\n", start)) != std::string::npos; start = end + 2)
        zeilen.push_back(text.substr(start, end - start));
    // Fatal on failure, because the checks below index three lines and cut two characters off the
    // end of the text.
    ASSERT_EQ(zeilen.size(), 3u) << text.substr(0, 200);
    EXPECT_EQ(text.find("xxxx"), std::string::npos) << "nothing of the older file remains";
    EXPECT_EQ(text.substr(text.size() - 2), "\r\n");
    EXPECT_EQ(zeilen[0].rfind("E-Nummer;", 0), 0u);
    // The literal is split after \xE4 because the following "c" is a hex digit and would otherwise
    // become part of the escape. The byte itself shows that the file is written in the Windows
    // code page, not in UTF-8.
    EXPECT_NE(zeilen[0].find(";Wohnfl\xE4"
                             "che;"),
              std::string::npos);
    // 62 separators make 63 fields, in the header as in both units; no fixture value contains a
    // semicolon that could disturb the count.
    for (const std::string& z : zeilen)
        EXPECT_EQ(std::count(z.begin(), z.end(), ';'), 62) << z;
    // The list shows the units by building: "Amselweg 1" before "Birkenhof".
    EXPECT_NE(zeilen[1].find(";Amselweg 1;\"1\";;75,5;Stellplatz;"), std::string::npos) << zeilen[1];
    // After the number "Süd" come two empty fields, the second being the area: 0 is left out,
    // where the first unit has "75,5".
    EXPECT_NE(zeilen[2].find(";Birkenhof;\"S\xFC"
                             "d\";;;"),
              std::string::npos)
        << zeilen[2];

    // The second picker must start in the folder of the first export, with a closing slash;
    // cancelling it must leave the file as it was.
    TestScript::OnFileDialog([&](CFileDialog& f) {
        EXPECT_EQ(f.m_strInitialDir, CString((m_ordner / "export").string() + "/"));
        return IDCANCEL;
    });
    TestScript::Click(*dlg, IDC_IML_EXPORT);
    EXPECT_EQ(lies(pfad), text) << "Cancel writes nothing";
}

// The target's parent folder does not exist, so opening the file fails. The user gets the full
// path in the message, and the export does not create the folder.
TEST_F(IMCsvRoute, AnExportThatCannotOpenItsFileSaysSoAndWritesNothing)
{
    CIMListDlg* dlg = openModule_();
    ASSERT_NE(dlg, nullptr);
    ASSERT_TRUE(waehle(*dlg, {m_eins}));
    const std::string pfad = (m_ordner / "fehlt" / "einheiten.csv").string();
    TestScript::OnFileDialog([&](CFileDialog& f) {
        f.SetPathName(pfad.c_str());
        return IDOK;
    });
    TestScript::OnMessageBox(
        IDOK, CString(("Konnte die Datei \"" + pfad + "\" nicht zum Schreiben öffnen!").c_str()));
    TestScript::Click(*dlg, IDC_IML_EXPORT);
    EXPECT_FALSE(std::filesystem::exists(m_ordner / "fehlt"));
}

// The file shown in the preview, the question answered "Ja": the units of the file replace the
// old ones with their rents and reservations; the list shows them with none selected.
TEST_F(IMCsvRoute, ImportReplacesTheUnitsByTheLinesOfTheFile)
{
    CIMListDlg* dlg = openModule_();
    ASSERT_NE(dlg, nullptr);
    ASSERT_TRUE(waehle(*dlg, {m_zwei}));
    const std::string pfad = datei("einheiten.csv", kDreiEinheiten);
    // Checks how the picker was set up, then lets gepickt() choose the file and move the working
    // folder.
    TestScript::OnFileDialog([&](CFileDialog& f) {
        EXPECT_TRUE(f.IsOpen());
        EXPECT_EQ(f.m_strTitle, CString("Immobilien aus csv-Datei importieren"));
        EXPECT_EQ(f.GetFilter(), CString("CSV Dateien (*.csv)|*.csv||"));
        return gepickt(pfad)(f);
    });
    TestScript::OnDialog<CTableBrowserDlg>([](CTableBrowserDlg& b) {
        // The header is not counted as a row, so row 2 is the third unit; its column 2,
        // "Standort", is stored as the single byte \xF6 and must arrive as "Köln".
        EXPECT_EQ(b.m_Table.GetRowCount(), 3);
        EXPECT_EQ(b.m_Table.GetColumnCount(), 10);
        EXPECT_EQ(b.m_Table.GetCellText(2, 2), "Köln");
        b.EndDialog(IDOK);
    });
    TestScript::OnMessageBox(IDYES,
                             "Der Import ersetzt alle Einheiten, Objekte, Garagen und Grundbucheinträge; "
                             "Mieten, Reservierungen und Provisionen der bisherigen Einheiten werden mit "
                             "ihnen gelöscht. Fortfahren?");
    TestScript::OnMessageBox(IDOK, "Von insgesamt 3 Einheiten wurden 3 importiert.");
    TestScript::Click(*dlg, IDC_IML_IMPORT);

    EXPECT_EQ(std::filesystem::current_path(), m_arbeitsordner);
    EXPECT_EQ(statusText(), "Importiere 3/3");
    // Amounts are read in German notation: "189.000,00" becomes 189000.00 and "1.234,50" becomes
    // 1234.50.
    EXPECT_EQ(
        value("SELECT GROUP_CONCAT(CONCAT(O.Objekt, '/', E.Einheit, '/', E.VkObjekt) ORDER BY E.ID) FROM "
              "imeinheiten E JOIN imobjekte O ON O.ID=E.IDIMObjekt"),
        "Lindenhof 4/1/189000.00,Lindenhof 4/2/150000.00,Ulmenweg 9/1/1234.50");
    // Only the first line names a garage; the empty garage fields of the other two must not create
    // rows, and the old "Stellplatz" must be gone.
    EXPECT_EQ(value("SELECT GROUP_CONCAT(CONCAT(Beschreibung, '/', VkGarage)) FROM imgaragen"),
              "TG 7/12500.00");
    for (const char* tabelle : {"immieten", "imreservierungen"})
        EXPECT_EQ(value(std::string("SELECT COUNT(*) FROM ") + tabelle), "0") << tabelle;
    ASSERT_TRUE(kvtest::waitFor([&] { return dlg->m_Liste.GetCount() == 3; }));
    EXPECT_EQ(dlg->m_Liste.GetSelectedCount(), 0u);
    EXPECT_FALSE(enabled(*dlg, IDC_IML_EXPORT));
}

// Every way out before the import keeps the units and gives the working folder back.
TEST_F(IMCsvRoute, CancelNoOrAnEmptyFileChangeNothing)
{
    CIMListDlg* dlg = openModule_();
    ASSERT_NE(dlg, nullptr);
    const std::string voll = datei("voll.csv", kDreiEinheiten);
    const std::string leer = datei("leer.csv", "Objekt;WE\r\n");
    const std::string nichts = datei("nichts.csv", "");
    // This path is never created, which makes it the unreadable file.
    const std::string fehlt = (m_ordner / "fehlt.csv").string();
    const std::string vorher = bestand();
    struct Fall
    {
        // `skript` registers the answers for one way out and runs just before the click; the cases
        // run one after another on the same open list, so each must leave it as it was.
        const char* name;
        std::function<void()> skript;
    };
    // A header without lines, an empty file and an unreadable one all lead to this same message.
    auto meldungLeer = [](const std::string& pfad) {
        return CString(("Die Datei \"" + pfad + "\" enthält keine Einheiten.").c_str());
    };
    const Fall faelle[] = {
        {"Cancel in the picker",
         [&] {
             TestScript::OnFileDialog([&](CFileDialog&) {
                 std::filesystem::current_path(m_ordner / "woanders");
                 return IDCANCEL;
             });
         }},
        {"Cancel in the preview",
         [&] {
             TestScript::OnFileDialog(gepickt(voll));
             TestScript::OnDialog<CTableBrowserDlg>([](CTableBrowserDlg& b) { b.EndDialog(IDCANCEL); });
         }},
        {"Nein to the question",
         [&] {
             TestScript::OnFileDialog(gepickt(voll));
             TestScript::OnDialog<CTableBrowserDlg>([](CTableBrowserDlg& b) { b.EndDialog(IDOK); });
             TestScript::OnMessageBox(IDNO, "Fortfahren?");
         }},
        {"a header without lines",
         [&] {
             TestScript::OnFileDialog(gepickt(leer));
             TestScript::OnMessageBox(IDOK, meldungLeer(leer));
         }},
        {"an empty file",
         [&] {
             TestScript::OnFileDialog(gepickt(nichts));
             TestScript::OnMessageBox(IDOK, meldungLeer(nichts));
         }},
        {"a file that cannot be read",
         [&] {
             TestScript::OnFileDialog(gepickt(fehlt));
             TestScript::OnMessageBox(IDOK, meldungLeer(fehlt));
         }},
    };
    for (const Fall& f : faelle)
    {
        SCOPED_TRACE(f.name);
        f.skript();
        TestScript::Click(*dlg, IDC_IML_IMPORT);
        EXPECT_EQ(bestand(), vorher);
        EXPECT_EQ(std::filesystem::current_path(), m_arbeitsordner);
        EXPECT_EQ(dlg->m_Liste.GetCount(), 3);
    }
}

// A file the reader refuses is told with its name and line before anything is asked or
// written; no table of the database changes.
TEST_F(IMCsvRoute, AHostileFileIsRefusedByItsLineAndChangesNoTable)
{
    CIMListDlg* dlg = openModule_();
    ASSERT_NE(dlg, nullptr);
    // Ten columns; the reader compares every line's field count with this.
    const std::string kopf = "Objekt;PLZ;Standort;Bank;WE;Mieter;Wohnflaeche;VKObjekt;Garage;VKGarage\n";
    const std::string zeile2 =
        "Lindenhof 4;53111;Bonn;Stadtbank;1;Mieterin Rosa;61,5;189.000,00;TG 7;12.500,00\n";
    struct Fall
    {
        const char* name;
        std::string inhalt;
        std::string grund;
    } faelle[] = {
        {"an unterminated quote",
         kopf + zeile2 + "\"Lindenhof 4;;;;2;;48;150.000,00;;\nUlmenweg 9;;;;1;;;;;\n",
         "In Zeile 3 wird ein Anführungszeichen bis zum Dateiende nicht geschlossen."},
        {"a stray quote after a field's start", kopf + zeile2 + "Lindenhof \"4;;;;2;;48;150.000,00;;;x\n",
         "Zeile 3 hat 11 Felder, erwartet werden 10."},
        {"a NUL", kopf + "Ulmenweg 9;50667;K" + '\0' + "ln;;1;;90,25;1.234,50;;\n",
         "Zeile 2 enthält ein Nullzeichen."},
        {"UTF-8 with one byte of the Windows code page",
         kopf + "Ulmenweg 9;50667;K\xC3\xB6ln;;1;;90,25;1.234,50;;\nM\xC3\xBChlweg 2;50667;K\xF6ln;;1;;;;;\n",
         "Zeile 3 enthält Zeichen, die kein UTF-8 sind, obwohl die Datei in UTF-8 geschrieben ist."},
    };
    const std::string vorher = alleTabellen();
    // Makes sure the baseline is a real checksum list and not the error text alleTabellen()
    // returns on failure.
    ASSERT_NE(vorher.find(".imeinheiten="), std::string::npos) << vorher;
    for (const Fall& f : faelle)
    {
        SCOPED_TRACE(f.name);
        const std::string pfad = datei("feindlich.csv", f.inhalt);
        TestScript::OnFileDialog(gepickt(pfad));
        TestScript::OnMessageBox(
            IDOK, CString(("Die Datei \"" + pfad + "\" wird nicht eingelesen. " + f.grund).c_str()));
        TestScript::Click(*dlg, IDC_IML_IMPORT);
        // Compares the complete message, since a scripted answer can also be registered with just
        // a part of the text, as "Fortfahren?" is elsewhere.
        EXPECT_EQ(TestScript::MessageBoxTexts().back().str(),
                  "Die Datei \"" + pfad + "\" wird nicht eingelesen. " + f.grund);
        EXPECT_EQ(alleTabellen(), vorher);
        EXPECT_EQ(std::filesystem::current_path(), m_arbeitsordner);
        EXPECT_EQ(dlg->m_Liste.GetCount(), 3);
    }
}

// The connection dies while the second line's unit is written: the layer reports the loss,
// the import says it took nothing back, and the old units, rents and reservations stay.
TEST_F(IMCsvRoute, AConnectionKilledDuringTheImportKeepsTheOldData)
{
    CIMListDlg* dlg = openModule_();
    ASSERT_NE(dlg, nullptr);
    const std::string vorher = bestand();
    const std::string pfad = datei("einheiten.csv", kDreiEinheiten);
    // Only the unit "2" evaluates SLEEP, and both branches return the number unchanged, so the
    // trigger delays that insert without altering it. Unit "1" is already written by then, which
    // gives the import something to roll back.
    exec("CREATE TRIGGER slow_unit BEFORE INSERT ON imeinheiten FOR EACH ROW SET "
         "NEW.Einheit=IF(NEW.Einheit='2' "
         "AND SLEEP(5)=0, NEW.Einheit, NEW.Einheit)");
    TestScript::OnFileDialog(gepickt(pfad));
    TestScript::OnDialog<CTableBrowserDlg>([](CTableBrowserDlg& b) { b.EndDialog(IDOK); });
    TestScript::OnMessageBox(IDYES, "Fortfahren?");
    TestScript::OnMessageBox(IDOK, "Die Verbindung zum Datenbankserver ist unterbrochen.");
    // "Zeile 2" counts the units here: unit "2" stands on the file's third line if the header is
    // included.
    TestScript::OnMessageBox(IDOK, "Der Import ist in Zeile 2 fehlgeschlagen und wurde vollständig "
                                   "zurückgenommen; Einheiten, Objekte, Garagen und Grundbucheinträge sind "
                                   "unverändert.");
    {
        // Set up before the click, because the click does not return until the import has ended.
        // The condition picks the moment when the insert into imeinheiten is sleeping in the
        // trigger.
        kvtest::ConnectionKiller killer(mysql_thread_id(g_pDatenbank->GetMySQL()),
                                        "INFO LIKE 'INSERT%imeinheiten%' AND STATE LIKE '%sleep%'");
        TestScript::Click(*dlg, IDC_IML_IMPORT);
        killer.join();
    }
    exec("DROP TRIGGER slow_unit");
    // The same names and counts as before show that the deletion of the old rows was undone
    // together with the first new unit.
    EXPECT_EQ(bestand(), vorher);
    EXPECT_EQ(std::filesystem::current_path(), m_arbeitsordner);
    ASSERT_TRUE(kvtest::waitFor([&] { return dlg->m_Liste.GetCount() == 3; }));
}
