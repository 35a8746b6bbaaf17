// The mail-merge control file and the spreadsheet file of three selected addresses, byte for
// byte: code page 1252, CR LF, the control file's quotes and the spreadsheet's cleaned fields;
// and how the file is chosen, kept and replaced.
#include "addresses/WordExport.h"
#include "core/tests/CoreDb.h"
#include "platform/afxbase/CodePage.h"
#include "platform/afx/FileDialog.h"
#include "platform/afx/Script.h"
#include "family/kvdata/records/Eigenschaft.h"
#include "family/kvdata/windows/KvApp.h"
#include "family/kvdata/windows/User.h"
#include "family/kvdata/windows/Vorgang.h"
#include "testsupport/ConnectionKiller.h"
#include "testsupport/TempPath.h"

#include <gtest/gtest.h>

#include <sys/resource.h>

#include <csignal>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using kvafx::TestScript;

namespace
{
// Reads in binary mode, so that the CR LF and CR CR LF sequences the tests check arrive as they
// stand on disk. A file that can't be opened gives an empty string, which the callers' comparisons
// then report.
std::string lies(const fs::path& p)
{
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// The lines of a file; with quoted fields a line ends only at a CR LF behind a closing quote
// (the header line has none), since fields may hold line breaks of their own.
std::vector<std::string> zeilen(const std::string& datei, bool quoted = false)
{
    std::vector<std::string> out;
    // Start of the line being collected; it moves only when a line is complete, while the search
    // for CR LF runs ahead of it.
    size_t at = 0;
    for (size_t end = datei.find("\r\n"); end != std::string::npos; end = datei.find("\r\n", end + 2))
    {
        // The first line is taken at its first CR LF, the later ones only at a CR LF right behind
        // a quote. In "Zeile 1\r\r\nZeile" the character before the CR LF is another CR, so the
        // scan goes on and the field stays whole.
        if (quoted && !out.empty() && (end == at || datei[end - 1] != '"'))
            continue;
        out.push_back(datei.substr(at, end - at));
        at = end + 2;
    }
    // Text behind the last CR LF is dropped, so a file cut off in the middle of a line comes out
    // one line short and fails the tests' size checks.
    return out;
}

// Gives each test a logged-in user and three addresses in that user's selection, chosen so that
// every kind of field occurs both filled and empty, and a temporary directory that takes the
// profile as well as the exported files. The tests steer the export through the profile entry for
// the target path and through scripted file dialogs, then read the file back.
class WordExportTest : public CoreDbTest
{
  protected:
    void SetUp() override
    {
        CoreDbTest::SetUp();
        // A skip or fatal failure in the base only ends the base's own SetUp, so it has to be
        // asked for here before anything touches the database.
        if (IsSkipped() || HasFatalFailure())
            return;
        m_dir = kvtest::uniqueTempDir("wordexport");
        // Set before the app object exists, so that settings looked up below XDG_CONFIG_HOME
        // belong to this test's directory and not to the account running it.
        setenv("XDG_CONFIG_HOME", m_dir.c_str(), 1);
        m_app = std::make_unique<CKvApp>("korvane desk");
        m_app->SetRegistryKey("Quillmark");
        for (CTabelle* t : std::initializer_list<CTabelle*>{new CAdresse, new CPerson, new CAuswahl,
                                                            new CUser, new CVermittler, new CVorgang})
        {
            ASSERT_EQ(t->Exists(1), 1);
            delete t;
        }
        // The user row has to exist before SetUser can pick it by name. Its id then owns the
        // selection and the activities inserted below.
        CUser u;
        u.Name = "Chefin";
        m_user = u.QuickInsert();
        ASSERT_TRUE(CKvApp::SetUser("Chefin"));
        // Not the program's user: the profile's login name must not reach the files.
        m_app->WriteProfileString("Main", "LoginName", "Profilname");

        CAdresse a;
        a.FirmenName = "Alpha GmbH";
        a.Suchbegriff = "ALPHA";
        a.Kundennummer = "K-1";
        a.Strasse = "Hauptstr. 1";
        a.Plz = "50667";
        a.Ort = "Köln";
        // Holds the two characters the formats treat differently: the control file keeps the tab
        // inside its quotes, the spreadsheet file replaces both the line break and the tab.
        a.Bemerkung = "Zeile 1\r\nZeile\t2";
        m_alpha = a.QuickInsert();
        // Hans goes in first because the export of a whole selection fills the contact fields from
        // the first person; Grete would show up there if the order were lost.
        person(m_alpha, "Hans", "Ähre", "hans@example.org", "12", 19700504);
        person(m_alpha, "Grete", "Ähre", "grete@example.org", "13", 0);
        CEigenschaft e;
        e.Init("adreigenschaft");
        ASSERT_EQ(e.Exists(1), 1);
        ASSERT_EQ(e.GetText().Exists(1), 1);
        // Added in the opposite order to the expected "Kunde, Mieter", so a list in order of
        // insertion would fail.
        e.Add("Mieter", m_alpha);
        e.Add("Kunde", m_alpha);

        // Beta has no person, property or activity, which covers the empty fields. Its quotes
        // would end a quoted field early, and the euro sign exists in code page 1252 but not in
        // Latin-1.
        CAdresse b;
        b.FirmenName = "Beta \"Bau\" KG";
        b.Suchbegriff = "BETA";
        b.Zusatzinformation = "Preis 5 €";
        m_beta = b.QuickInsert();

        CAdresse c;
        c.FirmenName = "Gamma Straße";
        c.Suchbegriff = "GAMMA";
        c.URL = "www.gamma.de";
        m_gamma = c.QuickInsert();
        // The older activity comes first here, the newer one first in the file. Zeit 93000 is
        // printed as 09:30:00 and 0 as nothing; the empty text of the second row still leaves a
        // blank line.
        exec("INSERT INTO vorgang (IDAdr, IDUser, Titel, Datum, Zeit, Text) VALUES (" +
             std::to_string(m_gamma) + ", " + std::to_string(m_user) +
             ", 'Anruf', 20260110, 93000, 'Rückruf'), (" + std::to_string(m_gamma) + ", " +
             std::to_string(m_user) + ", 'Brief', 20260112, 0, '')");
        // Alpha is selected twice and the order is not that of the search terms, so the file is
        // right only if the export both sorts and drops duplicates.
        for (unsigned id : {m_gamma, m_alpha, m_beta, m_alpha})
            exec("INSERT INTO auswahl (IDOwner, IDObject) VALUES (" + std::to_string(m_user) + ", " +
                 std::to_string(id) + ")");
    }
    // The app goes before the directory that holds its settings, and the database of the base
    // class goes last.
    void TearDown() override
    {
        CKvApp::SetUser("");
        m_app.reset();
        fs::remove_all(m_dir);
        CoreDbTest::TearDown();
    }
    // The birth date is a number in the form yyyymmdd, 19700504 for 4 May 1970; 0 leaves the field
    // unset.
    void person(unsigned idAdr, const char* vorname, const char* name, const char* email,
                const char* durchwahl, long geburt)
    {
        CPerson p;
        p.IDAdr = int(idAdr);
        p.Vorname = vorname;
        p.Name = name;
        p.Email = email;
        p.Durchwahl = durchwahl;
        if (geburt)
            p.Geburtsdatum = geburt;
        ASSERT_NE(p.QuickInsert(), 0u);
    }

    fs::path m_dir;
    // Held by pointer because it may be created only after the configuration directory is set and
    // must go before that directory is removed.
    std::unique_ptr<CKvApp> m_app;
    unsigned m_user = 0, m_alpha = 0, m_beta = 0, m_gamma = 0;
};
} // namespace

TEST_F(WordExportTest, TheControlFileHoldsTheHeaderAndOneQuotedLinePerSelectedAddress)
{
    const fs::path ziel = m_dir / "steuer.txt";
    // With a usable path stored here the export runs without a file dialog. The control file reads
    // section "Word", the spreadsheet file section "Excel", each under the same key.
    m_app->WriteProfileString("Word", "Serienbriefsteuerdatei", ziel.string().c_str());
    CWordExport w;
    // Id 0 exports the user's whole selection, any other id that one address; false means the
    // stored path is used without asking.
    ASSERT_EQ(w.Export(0, false), 1);
    const std::string datei = lies(ziel);
    const std::vector<std::string> z = zeilen(datei, true);
    ASSERT_EQ(z.size(), 4u) << datei;
    // The expected header is converted to code page 1252 instead of the file to UTF-8, so the
    // bytes themselves are compared, umlauts included.
    EXPECT_EQ(z[0], Utf8ToCp1252(
                        "Briefkopf\tKundennummer\tBearbeiter\tVermittler\tAnsprache\tTelefonnummer\t"
                        "Telefaxnummer\tMobiltelefon\teMailadresse\tInternetadresse\tAnsprechpartner\t"
                        "Telefondurchwahl\tAnrede\tName\tName2\tStraße\tLänderkennzeichen\tPLZ\tOrt\t"
                        "Geburtsdatum\tEigenschaften\tAnsprechpartnerliste\tBemerkung\tZusatzinformatinen\t"
                        "Vorgänge"));
    // Ordered by search term, each address once; fields split at quote, tab, quote.
    auto felder = [](std::string line) {
        std::vector<std::string> f;
        EXPECT_EQ(line.front(), '"');
        EXPECT_EQ(line.back(), '"');
        // Once the outer quotes are gone, quote, tab, quote stands only between fields, so a tab
        // inside a field doesn't split it. The line "a<tab>b"<tab>"" becomes a<tab>b"<tab>" and
        // gives the fields a<tab>b and an empty one.
        line = line.substr(1, line.size() - 2);
        size_t at = 0;
        for (size_t end; (end = line.find("\"\t\"", at)) != std::string::npos; at = end + 3)
            f.push_back(Cp1252ToUtf8(line.substr(at, end - at)));
        // The last field has no separator behind it and is added after the loop, even when it is
        // empty.
        f.push_back(Cp1252ToUtf8(line.substr(at)));
        return f;
    };
    const std::vector<std::string> alpha = felder(z[1]), beta = felder(z[2]), gamma = felder(z[3]);
    // These stop the test on a wrong count, because the table below indexes columns up to 24
    // without a check of its own.
    ASSERT_EQ(alpha.size(), 25u);
    ASSERT_EQ(beta.size(), 25u);
    ASSERT_EQ(gamma.size(), 25u);
    struct Fall
    {
        const std::vector<std::string>& zeile;
        // Counts from 0, whereas the failure message adds 1 to give the column as a spreadsheet
        // shows it.
        int spalte;
        std::string wert;
    } faelle[] = {
        {alpha, 1, "K-1"},
        {alpha, 2, "Chefin"},
        {alpha, 8, "hans@example.org"}, // IDPerson 0: the first person
        {alpha, 10, "Hans Ähre"},
        {alpha, 11, "12"},
        {alpha, 15, "Hauptstr. 1"},
        {alpha, 17, "50667"},
        {alpha, 18, "Köln"},
        {alpha, 19, "04.05.1970"},
        {alpha, 20, "Kunde, Mieter"},
        {alpha, 22, "Zeile 1\r\r\nZeile\t2"}, // the line break written in text mode, the tab kept
        {beta, 13, "Beta !Bau! KG"},
        {beta, 20, ""},
        {beta, 23, "Preis 5 €"},
        {gamma, 9, "www.gamma.de"},
        {gamma, 13, "Gamma Straße"},
        {gamma, 24,
         "12.01.2026, , Bearbeiter: Chefin\r\r\nBrief\r\r\n\r\r\n"
         "10.01.2026, 09:30:00, Bearbeiter: Chefin\r\r\nAnruf\r\r\nRückruf\r\r\n"},
    };
    for (const Fall& f : faelle)
        EXPECT_EQ(f.zeile[size_t(f.spalte)], f.wert) << "column " << f.spalte + 1;
    EXPECT_EQ(datei.find("Profilname"), std::string::npos);
    EXPECT_EQ(w.GetEigenschaften(m_alpha), "Kunde, Mieter");
    EXPECT_EQ(w.GetEigenschaften(m_beta), "");
    // The getter's text has plain CR LF. The same text in the file has CR CR LF, because writing
    // in text mode puts another CR before each LF.
    EXPECT_EQ(w.GetVorgaenge(m_gamma), "12.01.2026, , Bearbeiter: Chefin\r\nBrief\r\n\r\n"
                                       "10.01.2026, 09:30:00, Bearbeiter: Chefin\r\nAnruf\r\nRückruf\r\n");

    // One address: the header and its line only.
    ASSERT_EQ(w.Export(m_beta, false), 1);
    // The second export replaces the first file, and Beta's line has to match its line from the
    // full selection byte for byte.
    const std::vector<std::string> eine = zeilen(lies(ziel), true);
    ASSERT_EQ(eine.size(), 2u);
    EXPECT_EQ(eine[1], z[2]);
}

TEST_F(WordExportTest, TheSpreadsheetFileCleansItsFieldsAndNamesTheLoggedInUser)
{
    const fs::path ziel = m_dir / "adressen.xls";
    m_app->WriteProfileString("Excel", "Serienbriefsteuerdatei", ziel.string().c_str());
    CExcelExport x;
    ASSERT_EQ(x.Export(false), 1);
    const std::string datei = lies(ziel);
    const std::string kopf =
        "Kundennummer\tSuchbegriff\tAnrede\tName\tName2\tStraße\tLänderkennzeichen\tPLZ\t"
        "PLZ_Postfach\tPostfach\tOrt\tAnsprache1\tAnsprache2\tTelefonnummer\tTelefaxnummer\t"
        "Mobiltelefon\teMailadresse\tInternetadresse\tBearbeiter\tVermittler\tBemerkung\t"
        "Zusatzinformatinen\r\n";
    // Only the start of the file is compared; since the expected text includes the CR LF, a
    // further column at the end of the header would fail too.
    ASSERT_EQ(datei.substr(0, Utf8ToCp1252(kopf).size()), Utf8ToCp1252(kopf));
    // No quoted mode here: the fields are cleaned of line breaks, so every CR LF ends a line, and
    // four lines prove that Alpha's remark did not split its own.
    const std::vector<std::string> z = zeilen(datei);
    ASSERT_EQ(z.size(), 4u) << datei;
    auto felder = [](const std::string& line) {
        std::vector<std::string> f;
        std::stringstream s(Cp1252ToUtf8(line));
        for (std::string feld; std::getline(s, feld, '\t');)
            f.push_back(feld);
        // getline yields nothing behind a final tab, so an empty last column would be lost. Alpha
        // has no additional information and reaches its 22 fields only through this.
        if (!line.empty() && line.back() == '\t')
            f.push_back("");
        return f;
    };
    const std::vector<std::string> alpha = felder(z[1]), beta = felder(z[2]);
    ASSERT_EQ(alpha.size(), 22u) << z[1];
    ASSERT_EQ(beta.size(), 22u) << z[2];
    EXPECT_EQ(alpha[0], "K-1");
    EXPECT_EQ(alpha[1], "ALPHA");
    EXPECT_EQ(alpha[5], "Hauptstr. 1");
    EXPECT_EQ(alpha[10], "Köln");
    EXPECT_EQ(alpha[16], "hans@example.org");
    EXPECT_EQ(alpha[18], "Chefin");
    // The CR LF becomes one semicolon and the tab four spaces, since an unquoted field may hold
    // neither.
    EXPECT_EQ(alpha[20], "Zeile 1;Zeile    2");
    // Quotes stay as they are here, while the control file turns them into exclamation marks
    // because it uses quotes as delimiters.
    EXPECT_EQ(beta[3], "Beta \"Bau\" KG");
    EXPECT_EQ(beta[21], "Preis 5 €");
    EXPECT_EQ(datei.find("Profilname"), std::string::npos);
}

TEST_F(WordExportTest, TheFileIsChosenKeptAndOnlyReplacedWhenWrittenWhole)
{
    const fs::path gewaehlt = m_dir / "gewählt.txt";
    // An existing directory used as the stored path: it can't be written as a file, whatever
    // rights the test runs with.
    const fs::path ordner = m_dir / "ordner";
    fs::create_directories(ordner);
    struct Fall
    {
        const char* name;
        const char* gespeichert; // the stored path before the run ("" none)
        bool fragen;
        std::vector<std::string> antworten; // each file dialog: a path, or "" for cancel
        int ergebnis;
        bool geschrieben;
    } faelle[] = {
        {"cancel writes nothing", "", true, {""}, 0, false},
        {"the stored path is reused without asking", "gespeichert", false, {}, 1, true},
        {"no stored path asks", "-", false, {"gewaehlt"}, 1, true},
        {"an unwritable stored path asks again", "ordner", false, {"gewaehlt"}, 1, true},
        {"asking again can be cancelled", "ordner", false, {""}, 0, false},
    };
    for (const Fall& f : faelle)
    {
        // Both possible targets are removed before each case, so a file found afterwards was
        // written by this run.
        fs::remove(gewaehlt);
        fs::remove(m_dir / "gespeichert.txt");
        std::string gespeichert;
        // The table holds keywords because the real paths depend on the temporary directory. Both
        // "-" and "" leave the stored path empty.
        if (std::string(f.gespeichert) == "gespeichert")
            gespeichert = (m_dir / "gespeichert.txt").string();
        else if (std::string(f.gespeichert) == "ordner")
            gespeichert = ordner.string();
        else if (std::string(f.gespeichert) == "-")
            gespeichert = "";
        m_app->WriteProfileString("Excel", "Serienbriefsteuerdatei", gespeichert.c_str());
        int gefragt = 0;
        for (const std::string& antwort : f.antworten)
            TestScript::OnFileDialog([&, antwort](CFileDialog& d) {
                ++gefragt;
                EXPECT_EQ(d.GetFilter(), CString("Serienbriefsteuerdatei (*.XLS)|*.XLS|")) << f.name;
                if (antwort.empty())
                    return IDCANCEL;
                // Any answer that isn't empty selects the same file; the word in the table is not
                // itself used as a path.
                d.SetPathName(gewaehlt.string().c_str());
                return IDOK;
            });
        CExcelExport x;
        EXPECT_EQ(x.Export(f.fragen), f.ergebnis) << f.name;
        // Catches both a dialog too few and, for the reused path, the rule that nothing is asked.
        EXPECT_EQ(gefragt, int(f.antworten.size())) << f.name;
        const bool geschrieben = fs::exists(gewaehlt) || fs::exists(m_dir / "gespeichert.txt");
        EXPECT_EQ(geschrieben, f.geschrieben) << f.name;
        if (!f.antworten.empty() && f.ergebnis == 1)
        {
            EXPECT_EQ(m_app->GetProfileString("Excel", "Serienbriefsteuerdatei", ""),
                      CString(gewaehlt.string().c_str()))
                << f.name << ": the choice is stored";
        }
    }
}

TEST_F(WordExportTest, AFailedWriteLeavesThePreviousFileAsItWas)
{
    const fs::path ziel = m_dir / "steuer.txt";
    // The temporary stream closes at the end of the statement, so the old content is on disk
    // before the export starts.
    std::ofstream(ziel) << "vorher";
    m_app->WriteProfileString("Word", "Serienbriefsteuerdatei", ziel.string().c_str());
    // A disk that takes no more than a few bytes: the write fails half way, the user gives up.
    rlimit alt{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &alt), 0);
    // Writing past the limit raises SIGXFSZ, which by default ends the process. With the signal
    // ignored the write call returns an error instead, which is what the export has to handle.
    void (*signal_alt)(int) = std::signal(SIGXFSZ, SIG_IGN);
    rlimit knapp = alt;
    // Only the soft limit is lowered, so it can be raised again without privileges. The header
    // line alone is longer than 100 bytes, so the export can't fit.
    knapp.rlim_cur = 100;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &knapp), 0);
    // After the failed write the export asks for another file; cancelling makes it give up and
    // return 0.
    TestScript::OnFileDialog([](CFileDialog&) { return IDCANCEL; });
    CWordExport w;
    const int ergebnis = w.Export(0, false);
    // Limit and signal handler are restored before the first expectation, so the checks and the
    // test's own output run under normal conditions.
    setrlimit(RLIMIT_FSIZE, &alt);
    std::signal(SIGXFSZ, signal_alt);
    EXPECT_EQ(ergebnis, 0);
    EXPECT_EQ(lies(ziel), "vorher");
    for (const auto& e : fs::directory_iterator(m_dir))
    {
        // Only steuer.txt itself may carry that name; something like steuer.txt.tmp would be a
        // leftover of the failed write.
        const std::string name = e.path().filename().string();
        EXPECT_TRUE(name == "steuer.txt" || name.find("steuer.txt") == std::string::npos)
            << e.path() << ": no temporary file stays";
    }
}

TEST_F(WordExportTest, AConnectionLostWhileTheExportReadsIsReadAgainAndTheFileWrittenWhole)
{
    const fs::path ziel = m_dir / "steuer.txt";
    m_app->WriteProfileString("Word", "Serienbriefsteuerdatei", ziel.string().c_str());
    // An undisturbed run supplies the reference content. The file is then overwritten, so the
    // later comparison can't succeed on what this run left behind.
    ASSERT_EQ(CWordExport().Export(0, false), 1);
    const std::string ganz = lies(ziel);
    std::ofstream(ziel) << "vorher";
    // The activities read slowly, so the server can drop the connection in the middle.
    exec("RENAME TABLE vorgang TO vorgang_echt");
    // The derived table has exactly one row, so the join returns the rows of vorgang unchanged and
    // only delays them by a second.
    exec("CREATE VIEW vorgang AS SELECT v.* FROM vorgang_echt v, (SELECT SLEEP(1) AS s) AS x");
    // The connection to be killed is a separate one, lent to m_db for the export, so the fixture's
    // own connection survives for the clean-up.
    MYSQL* verloren = kvtest::connectTestServer(databaseName());
    ASSERT_NE(verloren, nullptr);
    const unsigned long thread = mysql_thread_id(verloren);
    MYSQL* eigene = m_db.GetMySQL();
    m_db.SetMySql(verloren);
    // Neither of the export's results, 0 or 1. The value is checked only after the tables are
    // back, since an early return would leave the view in place.
    int ergebnis = -1;
    {
        kvtest::ConnectionKiller killer(thread, "INFO LIKE '%vorgang%'");
        ergebnis = CWordExport().Export(0, false);
        // Waits for the killer to finish, so that it can't strike after the handles are swapped
        // back.
        killer.join();
    }
    // Each server connection has its own thread id, so a changed id proves that the layer
    // reconnected; without this check the test could pass with no connection lost.
    const unsigned long danach = mysql_thread_id(m_db.GetMySQL());
    m_db.SetMySql(eigene);
    // The view has to go first, because it occupies the name the table is renamed back to.
    exec("DROP VIEW vorgang");
    exec("RENAME TABLE vorgang_echt TO vorgang");
    mysql_close(verloren);
    EXPECT_NE(danach, thread) << "the connection was dropped during the export";
    // The layer reads again on a new connection: the file is complete, not cut short.
    EXPECT_EQ(ergebnis, 1);
    EXPECT_EQ(lies(ziel), ganz);
    // The repeated read happens silently; the user is shown no message.
    EXPECT_TRUE(TestScript::MessageBoxTexts().empty());
}

TEST_F(WordExportTest, AnActivityReadThatFailsKeepsThePreviousFileInsteadOfWritingEmptyFields)
{
    const fs::path ziel = m_dir / "steuer.txt";
    std::ofstream(ziel) << "vorher";
    m_app->WriteProfileString("Word", "Serienbriefsteuerdatei", ziel.string().c_str());
    // With the table gone the read fails outright, which must not be mistaken for an address
    // without activities.
    exec("RENAME TABLE vorgang TO vorgang_weg");
    const int ergebnis = CWordExport().Export(0, false);
    exec("RENAME TABLE vorgang_weg TO vorgang");
    EXPECT_EQ(ergebnis, 0);
    EXPECT_EQ(lies(ziel), "vorher");
    // With the table back the same export succeeds, which ties the failure to the missing table.
    ASSERT_EQ(CWordExport().Export(0, false), 1);
    EXPECT_NE(lies(ziel).find("Anruf"), std::string::npos);
}

// A selection far bigger than the fixture's: each line must carry its own address's persons,
// properties and activities, none lost to or doubled from another, and the statements sent
// must not grow with the number of addresses.
TEST_F(WordExportTest, EachAddressOfABigSelectionGetsItsOwnFieldsFromAFewStatements)
{
    constexpr int kAdressen = 300;
    const std::string user = std::to_string(m_user);
    // seq_1_to_300 is a table of MariaDB's sequence engine holding the numbers 1 to 300. Padding
    // to four digits makes ZZ0002 sort before ZZ0010, so the order by search term is the order of
    // the numbers.
    exec("INSERT INTO adressen (Suchbegriff, FirmenName) SELECT CONCAT('ZZ', LPAD(seq, 4, '0')), "
         "CONCAT('Firma ', seq) FROM seq_1_to_" +
         std::to_string(kAdressen));
    const unsigned erste =
        unsigned(std::stoul(value("SELECT MIN(ID) FROM adressen WHERE Suchbegriff LIKE 'ZZ%'")));
    // SQL for the number n of an address, counted from its id: with a first id of 4, id 4 is
    // address 1 and id 303 is address 300. It relies on the ids being consecutive in the order of
    // insertion.
    const std::string nr = "(ID - " + std::to_string(erste) + " + 1)";
    // Address n has n MOD 3 persons, the property "Merkmal n MOD 4" unless n MOD 4 is 0, and one
    // activity titled after it; the texts carry a quote and umlauts.
    for (int person : {1, 2})
        exec("INSERT INTO personen (IDAdr, Vorname, Name) SELECT ID, 'Jörg" + std::to_string(person) +
             "', CONCAT('O''Brühl ', " + nr + ") FROM adressen WHERE Suchbegriff LIKE 'ZZ%' AND " + nr +
             " MOD 3 >= " + std::to_string(person));
    CEigenschaft e;
    e.Init("adreigenschaft");
    for (int m = 1; m <= 3; ++m)
        e.Add(("Merkmal " + std::to_string(m)).c_str(), 0);
    // The join to the text table gives address 5 the text "Merkmal 1"; address 8 asks for "Merkmal
    // 0", which doesn't exist, and so gets no row.
    exec("INSERT INTO adreigenschaft (IDObject, IDText) SELECT a.ID, t.ID FROM adressen a, " +
         std::string(e.GetText().GetFullTableName()) +
         " t WHERE a.Suchbegriff LIKE 'ZZ%' AND t.Text = "
         "CONCAT('Merkmal ', (a.ID - " +
         std::to_string(erste) + " + 1) MOD 4)");
    exec("INSERT INTO vorgang (IDAdr, IDUser, Titel, Datum, Zeit, Text) SELECT ID, " + user +
         ", CONCAT('Titel ', " + nr + "), 20260105, 0, 'Grüße' FROM adressen WHERE Suchbegriff LIKE 'ZZ%'");
    exec("INSERT INTO auswahl (IDOwner, IDObject) SELECT " + user +
         ", ID FROM adressen WHERE Suchbegriff LIKE 'ZZ%'");

    const fs::path ziel = m_dir / "steuer.txt";
    m_app->WriteProfileString("Word", "Serienbriefsteuerdatei", ziel.string().c_str());
    // Taken right before the export, so the inserts above don't count.
    const long vorher = statementMark();
    ASSERT_EQ(CWordExport().Export(0, false), 1);
    const long gesendet = statementsSince(vorher);
    // The fixture's own three addresses and users included; a statement per address would be hundreds.
    EXPECT_LT(gesendet, 30) << "statements sent for " << kAdressen + 3 << " addresses";

    const std::vector<std::string> z = zeilen(lies(ziel), true);
    ASSERT_EQ(z.size(), size_t(1 + 3 + kAdressen));
    for (int n = 1; n <= kAdressen; ++n)
    {
        // Index 0 is the header and 1 to 3 are the fixture's addresses, which sort before ZZ, so
        // address 1 is at index 4.
        const std::string zeile = Cp1252ToUtf8(z[size_t(3 + n)]);
        std::vector<std::string> f;
        // Starting at 1 skips the opening quote; the last field below is cut one character short
        // to drop the closing one.
        size_t at = 1;
        for (size_t end; (end = zeile.find("\"\t\"", at)) != std::string::npos; at = end + 3)
            f.push_back(zeile.substr(at, end - at));
        f.push_back(zeile.substr(at, zeile.size() - at - 1));
        ASSERT_EQ(f.size(), 25u) << "address " << n;
        const std::string name = "O'Brühl " + std::to_string(n);
        std::string liste;
        // Address 5 has 5 % 3 = 2 persons and expects "Jörg1 O'Brühl 5", CR LF, "Jörg2 O'Brühl 5";
        // address 3 expects an empty list. Persons are parted by a plain CR LF, unlike the
        // activity lines with their CR CR LF.
        for (int p = 1; p <= n % 3; ++p)
            liste += (liste.empty() ? "" : "\r\n") + ("Jörg" + std::to_string(p) + " " + name);
        EXPECT_EQ(f[13], "Firma " + std::to_string(n)) << "address " << n;
        EXPECT_EQ(f[10], n % 3 ? "Jörg1 " + name : "") << "address " << n;
        EXPECT_EQ(f[21], liste) << "address " << n;
        EXPECT_EQ(f[20], n % 4 ? "Merkmal " + std::to_string(n % 4) : "") << "address " << n;
        EXPECT_EQ(f[24],
                  "05.01.2026, , Bearbeiter: Chefin\r\r\nTitel " + std::to_string(n) + "\r\r\nGrüße\r\r\n")
            << "address " << n;
    }
}
