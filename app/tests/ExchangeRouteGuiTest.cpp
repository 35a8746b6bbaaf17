// The exchange commands of the main menu: the access counts ("Zugriffe") with their period and
// grouping, and the rights every exchange command requires.
#include "core/Escape.h"
#include "core/Global.h"
#include "immoass/exchange/ExchangeOpeners.h"
#include "immoass/exchange/ExchangeRes.h"
#include "immoass/exchange/ImmobilienZugriffeDlg.h"
#include "immoass/property/ImmoBild.h"
#include "immoass/property/Immobilie.h"
#include "immoass/view/ImmoassView.h"
#include "immoass/view/ImmoassViewRes.h"
#include "immoass/lists/ImmobilienSelectRes.h"
#include "family/kvdata/records/Eigenschaft.h"
#include "family/kvdata/windows/KvAppServer.h"
#include "family/kvdata/windows/User.h"
#include "shell/MainFrameRes.h"
#include "app/tests/KorvdeskAppFixture.h"

#include <cctype>
#include <utility>
#include <string>

using kvafx::TestScript;
using kvtest::KorvdeskApp;

namespace
{
// Fixture for the exchange tests: it supplies sample rows, the profile of a second server, a
// driver for the copy dialog and a snapshot of a database. A test that uses a second database puts
// its name in m_zweite, and TearDown drops that database.
class ExchangeRoute : public KorvdeskApp
{
  protected:
    // Four accesses of agent 17 and the head office (9999) to one property for one buyer.
    void zugriffe()
    {
        // The inserts below name only some columns. The relaxed mode belongs to the session, so it
        // holds for the connection that exec uses.
        loseZeilen();
        exec("INSERT INTO immobilien (ID, Bezeichnung, Einheit) VALUES (1, 'Parkhaus', 'WE 3')");
        exec("INSERT INTO adressen (ID, Suchbegriff) VALUES (1, 'KÄUFER')");
        // The rows are chosen to tell the filters apart: two of 1 March differ only in time and
        // merge when grouped, the one of 5 March belongs to 9999 and drops out when grouped, and
        // the one of 10 March lies beyond the later end date.
        exec("INSERT INTO zugriffe (IDImmobilie, IDAdr, Datum, Zeit, VermittlerNummer, VermittlerVorname, "
             "VermittlerName, IPAdresse) VALUES (1, 1, 20260301, '09:00', 17, 'Eva', 'Engel', '10.0.0.1'), "
             "(1, 1, 20260301, '09:30', 17, 'Eva', 'Engel', '10.0.0.1'), (1, 1, 20260305, '11:00', 9999, '', "
             "'Zentrale', '10.0.0.2'), (1, 1, 20260310, '12:00', 17, 'Eva', 'Engel', '10.0.0.3')");
    }
    void TearDown() override
    {
        // The application is stopped first, so the second database is not dropped while it is
        // still running.
        stop();
        // The name is empty in tests that use no second database. IF EXISTS covers a test that
        // ended before its database was created.
        if (!m_zweite.empty())
            exec("DROP DATABASE IF EXISTS `" + m_zweite + "`");
        KorvdeskApp::TearDown();
    }
    // The second database's server is the test server, reached as the main one is.
    void zweiterServer()
    {
        // The tests that need this server write the profile before they start the application.
        CKvApp profile("korvane desk");
        profile.SetRegistryKey("Quillmark");
        KvServerProfile server;
        server.kind = KvServerKind::Foreign;
        server.socket = kvtest::testServerSocket();
        server.user = kvtest::testServerUser();
        // A failed ASSERT leaves only this helper, not the test, so callers wrap the call in
        // ASSERT_NO_FATAL_FAILURE to stop there.
        ASSERT_TRUE(SaveServerProfile(profile, server));
    }
    // Runs a copy command of the menu on the second database typed as `name`.
    void kopieren(UINT befehl, const char* caption, const std::string& name, const char* kennwort = nullptr)
    {
        // The handler is registered before the command is sent, because it has to act while the
        // dialog is open. The flag shows that the dialog came up at all; without it the checks
        // inside could be skipped unnoticed.
        bool geoeffnet = false;
        TestScript::OnDialog(IDD_OBJEKTE_EXPORTIEREN, [&](CDialog& d) {
            geoeffnet = true;
            // The parameter hides the static function of the same name, hence the qualified call.
            EXPECT_EQ(ExchangeRoute::caption(d), caption);
            TestScript::Type(d, IDC_OBJEXP_DATENBASIS, name.c_str());
            // A null password leaves the field as the dialog filled it; the backup imports are run
            // this way.
            if (kennwort)
                TestScript::Type(d, IDC_OBJEXP_KENNWORT, kennwort);
            TestScript::Click(d, IDOK);
        });
        sendCommand(befehl);
        KV_EXPECT_SOON(geoeffnet);
    }
    // Every table of a database but the picture and attachment stores, each with its rows.
    std::string alleTabellen(const std::string& datenbank)
    {
        std::string alles;
        // The sorted names give two snapshots the same order, so they can be compared as plain
        // strings.
        const std::string namen = value("SELECT GROUP_CONCAT(TABLE_NAME ORDER BY TABLE_NAME) FROM "
                                        "information_schema.TABLES WHERE TABLE_SCHEMA='" +
                                        datenbank + "' AND TABLE_NAME NOT IN ('xpicture', 'xattachment')");
        size_t start = 0;
        // Splits the list at its commas. For "a,bc" the first pass takes 0 to 1, the second starts
        // at 2, finds no comma and takes the rest up to 4; start is then 5 and the loop ends. An
        // empty list yields an empty snapshot.
        while (start < namen.size())
        {
            size_t ende = namen.find(',', start);
            if (ende == std::string::npos)
                ende = namen.size();
            const std::string t = namen.substr(start, ende - start);
            // One line per table: name, row count, highest ID. Addresses 7 and 12 give
            // "adressen:2:12"; an empty table ends in "0:0", since COALESCE replaces the NULL of
            // MAX. The listed tables need an ID column. Changed contents under the same count and
            // highest ID do not show here, so compare rows separately where they matter.
            alles += t + ":" + value("SELECT COUNT(*) FROM `" + datenbank + "`.`" + t + "`") + ":" +
                     value("SELECT COALESCE(MAX(ID), 0) FROM `" + datenbank + "`.`" + t + "`") + "\n";
            start = ende + 1;
        }
        return alles;
    }

    // Name of the second database as it is on the server, not as it is typed: "export ab" in the
    // dialog becomes "EXPORT_AB". Set it before the command that creates the database, so that
    // TearDown can remove it even after a failed assertion.
    std::string m_zweite;

    // Rows written by hand take the column defaults for what they leave out.
    void loseZeilen() { exec("SET SESSION sql_mode=''"); }

    // Today in the form the dialog caption uses, with leading zeros: 5 March 2026 gives
    // "05.03.2026".
    static std::string heute()
    {
        CDatum d;
        d.Today();
        return Format("%02d.%02d.%04d", d.day, d.month, d.year);
    }
    static std::string caption(CDialog& d)
    {
        CString text;
        d.GetWindowText(text);
        return text.str();
    }
};
} // namespace

TEST_F(ExchangeRoute, AccessCountsFromTheMenuCountThePeriodAndTheGrouping)
{
    ASSERT_TRUE(startAsFirstAdministrator());
    zugriffe();
    bool geoeffnet = false;
    // The checks run inside the handler, while the dialog is open. It has to end with a click that
    // closes the dialog, or the command would not return.
    TestScript::OnDialog(IDD_IMMOBILIEN_ZUGRIFFE, [&](CDialog& d) {
        geoeffnet = true;
        // No period: no start, today as the end, every access.
        EXPECT_EQ(caption(d), "Anzahl der Zugriffe im Zeitraum  bis " + heute() + ": 4");

        // Grouping alone changes the count: one row per day, agent and buyer, without 9999.
        TestScript::Click(d, IDC_ZUGRIFFE_ZUSAMMENFASSEN);
        // Traced through the rows: the two of 1 March become one, the one of 9999 on 5 March is
        // left out, and the one of 10 March stays, which makes 2.
        EXPECT_EQ(caption(d), "Anzahl der Zugriffe im Zeitraum  bis " + heute() + ": 2");
        // The second click switches the grouping off again, so the period checks below count
        // single accesses.
        TestScript::Click(d, IDC_ZUGRIFFE_ZUSAMMENFASSEN);

        // A start of 2 March removes the two accesses of 1 March and leaves those of 5 and 10
        // March. The count is checked after the focus has moved to the other field, which
        // completes the input.
        TestScript::Type(d, IDC_ZUGRIFFE_VON, "02.03.2026");
        TestScript::Focus(d, IDC_ZUGRIFFE_BIS);
        EXPECT_EQ(caption(d), "Anzahl der Zugriffe im Zeitraum 02.03.2026 bis " + heute() + ": 2");
        // The end of 9 March also cuts off the access of 10 March, so only the one of 5 March
        // remains. Grouping is off, so 9999 counts here.
        TestScript::Type(d, IDC_ZUGRIFFE_BIS, "09.03.2026");
        TestScript::Focus(d, IDC_ZUGRIFFE_VON);
        EXPECT_EQ(caption(d), "Anzahl der Zugriffe im Zeitraum 02.03.2026 bis 09.03.2026: 1");

        // Enter in a field moves on; only the close button closes.
        TestScript::PressKey(d, VK_RETURN);
        EXPECT_FALSE(d.IsEnded());
        TestScript::Click(d, IDOK);
    });
    sendCommand(ID_IMMOBILIEN_ZUGRIFFE);
    KV_EXPECT_SOON(geoeffnet);
}

TEST_F(ExchangeRoute, ADateWithATwoDigitYearBoundsNothing)
{
    ASSERT_TRUE(startAsFirstAdministrator());
    zugriffe();
    // The dialog is built directly instead of through the menu, because the test sets its members
    // and calls its recount itself.
    CImmobilienZugriffeDlg dlg(frame());
    TestScript::OnDialog(IDD_IMMOBILIEN_ZUGRIFFE, [&](CDialog& d) {
        auto& z = dynamic_cast<CImmobilienZugriffeDlg&>(d);
        struct Case
        {
            const char* text;
            // Expected count for the start date. From 6 March on there is only the access of 10
            // March, hence 1; with a two-digit year the start is ignored and all 4 count.
            int anzahl;
        } cases[] = {{"06.03.2026", 1}, {"06.03.26", 4}, {"", 4}};
        for (const Case& c : cases)
        {
            // Text and date are set as a pair, the date being derived from the text, and
            // Aktualisieren then recounts and renews the caption. No key or focus events are
            // involved.
            z.m_strVon = c.text;
            z.m_datVon = z.m_strVon;
            z.Aktualisieren();
            // The count follows the last colon and one blank, so the text after rfind plus 2 is
            // the bare number: "...: 4" gives "4".
            const std::string text = caption(d);
            EXPECT_EQ(text.substr(text.rfind(':') + 2), std::to_string(c.anzahl)) << c.text;
        }
        TestScript::Click(d, IDOK);
    });
    dlg.DoModal();
}

TEST_F(ExchangeRoute, UsersBelowMaximumRightsGetNothingFromTheExchangeCommands)
{
    ASSERT_TRUE(startAsFirstAdministrator());
    CUser carl;
    carl.Name = "carl";
    carl.SetPassword("carl-Pass1");
    carl.Rights = 1;
    // The user must be stored before SetUser can switch to him. Both steps are assertions, because
    // the checks below would otherwise run with the administrator's rights.
    ASSERT_NE(carl.QuickInsert(), 0u);
    ASSERT_TRUE(CKvApp::SetUser("carl"));
    // No dialog is expected: one that came up would fail the test.
    EXPECT_FALSE(RunZugriffeDlg(frame()));
    // The openers are called directly, past the menu, so the refusal has to come from them and not
    // from a grey entry.
    for (int modus : {6, 7, 9, 10})
        EXPECT_FALSE(RunObjekteExportDlg(modus, frame())) << modus;
    EXPECT_FALSE(RunAdressExport(false, frame()));
    EXPECT_FALSE(RunAdressExport(true, frame()));
    // The backup and online commands are grey in his menu; the others can be chosen and open nothing.
    frame()->UpdateCommandUI();
    for (UINT befehl :
         {ID_DATENSICHERUNG_EXPORTIEREN, ID_DATENSICHERUNG_IMPORTIEREN, ID_ONLINE_EXPORTIEREN, ID_ONLINE_IMPORTIEREN})
        EXPECT_NE(frame()->GetMenu()->GetMenuState(befehl, MF_BYCOMMAND) & MF_GRAYED, 0u) << befehl;
    for (UINT befehl : {ID_IMMOBILIEN_ZUGRIFFE, ID_ADRESSDATENSTAMM_EXPORTIEREN, ID_ADRESSDATENSTAMM_IMPORTIEREN})
        sendCommand(befehl);
}

TEST_F(ExchangeRoute, BackupOutAndBackIntoAnEmptyInstallationKeepsEveryRowAndID)
{
    ASSERT_NO_FATAL_FAILURE(zweiterServer());
    ASSERT_TRUE(startAsFirstAdministrator());
    loseZeilen();
    // The IDs have gaps and do not start at 1, so an import that numbered rows anew would show.
    // Person 30 points to address 7 and rent 9 to property 4, which ties the rows together across
    // tables.
    exec("INSERT INTO adressen (ID, Suchbegriff, FirmenName) VALUES (7, 'ALPHA', 'Alpha GmbH'), (12, 'BETA', 'Beta')");
    exec("INSERT INTO personen (ID, IDAdr, Name) VALUES (30, 7, 'Muster')");
    exec("INSERT INTO immobilien (ID, Bezeichnung, Einheit) VALUES (4, 'Lindenhof', 'WE 1')");
    exec("INSERT INTO mieten (ID, IDImmobilie, Jahr, Objekt) VALUES (9, 4, 2025, 700)");
    // The last eight characters of the test database's name keep the second name distinct too. The
    // name must have at least eight characters, or substr would throw.
    const std::string suffix = databaseName().substr(databaseName().size() - 8);
    m_zweite = "SICHERUNG_" + suffix;
    // The dialog is given small letters and a blank; the database is expected in capitals with an
    // underscore. The cast is needed because toupper is undefined for negative char values.
    for (char& c : m_zweite)
        c = char(std::toupper(static_cast<unsigned char>(c)));

    kopieren(ID_DATENSICHERUNG_EXPORTIEREN, "Datensicherung - Daten exportieren", "sicherung " + suffix, "egal-1234");
    EXPECT_EQ(m_app->m_pForeignDatenbank, nullptr) << "the second database is closed again";
    EXPECT_EQ(value("SELECT COUNT(*) FROM `" + m_zweite + "`.adressen"), "2");
    // The installation as it was saved (the name of the backup is among its settings).
    const std::string vorher = alleTabellen(databaseName());
    // The snapshot holds just counts and highest IDs, so the rows of three tables are kept as well
    // to compare their contents.
    const std::string adressen = rowsOf("adressen"), personen = rowsOf("personen"), mieten = rowsOf("mieten");

    // An empty installation: every row of the local tables gone (the pictures too).
    exec("INSERT INTO xpicture (ID) VALUES (77)");
    // Two tables are spared: xpicture, whose row 77 must outlive the import, and user, so that the
    // accounts remain while the application runs on.
    const std::string namen = value("SELECT GROUP_CONCAT(TABLE_NAME) FROM information_schema.TABLES WHERE "
                                    "TABLE_SCHEMA=DATABASE() AND TABLE_NAME NOT IN ('xpicture', 'user')");
    size_t start = 0;
    while (start < namen.size())
    {
        size_t ende = namen.find(',', start);
        if (ende == std::string::npos)
            ende = namen.size();
        exec("DELETE FROM `" + namen.substr(start, ende - start) + "`");
        start = ende + 1;
    }
    // The name is typed with a capital this time and still has to lead to the same database. No
    // password is entered.
    kopieren(ID_DATENSICHERUNG_IMPORTIEREN, "Datensicherung - Daten importieren", "Sicherung " + suffix);
    EXPECT_EQ(rowsOf("adressen"), adressen);
    EXPECT_EQ(rowsOf("personen"), personen);
    EXPECT_EQ(rowsOf("mieten"), mieten);
    EXPECT_EQ(alleTabellen(databaseName()), vorher);
    EXPECT_EQ(value("SELECT COUNT(*) FROM xpicture WHERE ID=77"), "1") << "the local pictures stay";

    // A table missing from the backup is skipped: the local one keeps its rows.
    exec("DROP TABLE `" + m_zweite + "`.mieten");
    // The local table now holds rents 9 and 10. An import that emptied it before finding that the
    // backup has no such table would lose both.
    exec("INSERT INTO mieten (ID, IDImmobilie, Jahr) VALUES (10, 4, 2026)");
    const std::string mietenJetzt = rowsOf("mieten");
    kopieren(ID_DATENSICHERUNG_IMPORTIEREN, "Datensicherung - Daten importieren", "Sicherung " + suffix);
    EXPECT_EQ(rowsOf("mieten"), mietenJetzt);
}

TEST_F(ExchangeRoute, NamesOfTheMainOrASystemDatabaseAreRefusedAndTheDialogStays)
{
    ASSERT_NO_FATAL_FAILURE(zweiterServer());
    ASSERT_TRUE(startAsFirstAdministrator());
    const std::string verboten = "Diese Datenbank kann nicht als Ziel oder Quelle verwendet werden.";
    // One name with characters that would end a quoted SQL string, the main database itself, and a
    // system database of the MySQL server.
    const std::pair<std::string, std::string> faelle[] = {
        {"immo'; drop", ""}, {databaseName(), verboten}, {"mysql", verboten}};
    for (const auto& [name, meldung] : faelle)
    {
        SCOPED_TRACE(name);
        bool offen = false;
        // The list of message texts grows across the cases, so each case measures from its own
        // starting count and expects exactly one more.
        const size_t boxen = TestScript::MessageBoxTexts().size();
        TestScript::OnDialog(IDD_OBJEKTE_EXPORTIEREN, [&](CDialog& d) {
            TestScript::Type(d, IDC_OBJEXP_DATENBASIS, name.c_str());
            // The answer is registered before the click, because the box comes up during it.
            TestScript::OnMessageBox(IDOK, meldung.c_str());
            TestScript::Click(d, IDOK);
            // Read between the two clicks: after OK the refused dialog must still be open, and
            // only then does Cancel close it.
            offen = !d.IsEnded();
            TestScript::Click(d, IDCANCEL);
        });
        sendCommand(ID_DATENSICHERUNG_EXPORTIEREN);
        KV_EXPECT_SOON(offen) << "a refused name keeps the dialog open";
        EXPECT_EQ(TestScript::MessageBoxTexts().size(), boxen + 1);
        EXPECT_EQ(m_app->m_pForeignDatenbank, nullptr);
    }
    // A database made from the first case's name would begin with IMMO, so none may be found.
    EXPECT_EQ(value("SELECT COUNT(*) FROM information_schema.SCHEMATA WHERE SCHEMA_NAME LIKE 'IMMO%'"), "0");
}

TEST_F(ExchangeRoute, TheOnlineExportSaysItIsNotAvailable)
{
    ASSERT_TRUE(startAsFirstAdministrator());
    // Both answers are prepared before the command is sent, since the boxes come up while it runs.
    TestScript::OnMessageBox(IDOK, "Bitte wählen Sie im Modul Immobilienassistent die zu exportierenden Objekte");
    TestScript::OnMessageBox(IDOK, "Diese Funktion steht nicht zur Verfügung.");
    // Zero differs from IDCANCEL, so the check after the command also fails if the dialog handler
    // never ran.
    int ergebnis = 0;
    TestScript::OnDialog(IDD_OBJEKTE_EXPORTIEREN, [&](CDialog& d) {
        EXPECT_TRUE(d.IsEnded()) << "the dialog ends as it opens";
        ergebnis = d.GetResult();
        // Keeps a dialog that wrongly stayed open from blocking the test; the expectation above
        // has already recorded the failure.
        if (!d.IsEnded())
            TestScript::Click(d, IDCANCEL);
    });
    sendCommand(ID_ONLINE_EXPORTIEREN);
    EXPECT_EQ(ergebnis, IDCANCEL);
    EXPECT_EQ(m_app->m_pForeignDatenbank, nullptr);
}

TEST_F(ExchangeRoute, TheAddressBaseCommandsOpenTheExchangeWithTheServiceServer)
{
    ASSERT_TRUE(startAsFirstAdministrator());
    const struct
    {
        UINT befehl;
        const char* caption;
        const char* knopf;
    } faelle[] = {
        {ID_ADRESSDATENSTAMM_EXPORTIEREN, "Adressen auf den korvane Service-Server exportieren", "Adressen exportieren"},
        {ID_ADRESSDATENSTAMM_IMPORTIEREN, "Adressen vom korvane Service-Server importieren", "Importieren"},
    };
    loseZeilen();
    exec("INSERT INTO adressen (ID, Suchbegriff) VALUES (5, 'A')");
    // Export and import share one dialog resource, so caption and button text are what tell the
    // two commands apart.
    for (const auto& f : faelle)
    {
        SCOPED_TRACE(f.caption);
        bool geoeffnet = false;
        TestScript::OnDialog(IDD_IMMOBILIEN_EXPORTIEREN, [&](CDialog& d) {
            geoeffnet = true;
            EXPECT_EQ(caption(d), f.caption);
            EXPECT_EQ(TestScript::Text(d, IDOK), CString(f.knopf));
            TestScript::Type(d, IDC_ONLEXP_KENNWORT, "Geheim-2026");
            // The service address of a fresh installation is no https one: nothing is sent.
            TestScript::OnMessageBox(IDOK, "Der Datenaustausch ist nur über eine verschlüsselte Verbindung (https) möglich.");
            TestScript::Click(d, IDOK);
        });
        sendCommand(f.befehl);
        KV_EXPECT_SOON(geoeffnet);
    }
    // The address was inserted without IDOriginal. The export writes the address's own ID there, 5
    // for address 5, although the transfer itself was turned down.
    EXPECT_EQ(value("SELECT CONCAT(ID, ':', IDOriginal) FROM adressen"), "5:5") << "the export marks its addresses";
}

TEST_F(ExchangeRoute, TheAssistantsExportAndImportLinksFollowTheExportSetting)
{
    ASSERT_NO_FATAL_FAILURE(zweiterServer());
    ASSERT_TRUE(startAsFirstAdministrator());
    // Two properties are needed so that exporting the selected one can be told from exporting the
    // whole list.
    for (const char* name : {"Am Hang", "Parkstraße"})
    {
        CImmobilie i;
        i.Bezeichnung = name;
        i.Einheit = "WE 1";
        ASSERT_NE(i.QuickInsert(), 0u);
    }
    CImmoBild bild;
    ASSERT_EQ(bild.Exists(0), 1);
    CEigenschaft eigenschaft;
    eigenschaft.Init("adreigenschaft");
    EXPECT_EQ(eigenschaft.Exists(0), 1);
    EXPECT_EQ(eigenschaft.GetText().Exists(0), 1);
    CGlobal(0).Set("IMMOASS Altes Exportverfahren verwenden", 1);
    sendCommand(ID_ADRESSVERWALTUNG);
    // The module change is awaited before the next command, so that the second does not overtake
    // the first.
    KV_ASSERT_EQ_SOON(openModule(), CString("Adressen"));
    sendCommand(ID_IMMOBILIENASSISTENT);
    KV_ASSERT_EQ_SOON(openModule(), CString("Immobilienassistent"));
    CImmoassView* v = moduleView<CImmoassView>(m_app->m_pImmoassTemplate);
    ASSERT_NE(v, nullptr);
    KV_ASSERT_EQ_SOON(v->m_ListeImmobilien.GetCount(), 2);
    // Clearing first makes row 0 the only selected row, whatever the list had selected when it
    // opened.
    v->m_ListeImmobilien.UnselectAll();
    v->m_ListeImmobilien.SetItemState(0, LVIS_SELECTED, LVIS_SELECTED);
    // The export link becomes usable only once the selection has been noticed, so the test waits
    // before clicking it.
    KV_ASSERT_SOON(v->GetDlgItem(IDC_IA_EXPORTIEREN)->IsWindowEnabled());
    // Which property stands in row 0 depends on the list's order, so its ID and name are looked up
    // rather than assumed.
    const std::string gewaehlt = std::to_string(v->m_ListeImmobilien.GetRowID(0));
    const std::string bezeichnung = value("SELECT Bezeichnung FROM immobilien WHERE ID=" + gewaehlt);

    const std::string suffix = databaseName().substr(databaseName().size() - 8);
    m_zweite = "EXPORT_" + suffix;
    for (char& c : m_zweite)
        c = char(std::toupper(static_cast<unsigned char>(c)));
    // Counterpart of kopieren for the links in the view. The database name is the same in each
    // call, so the later calls meet the database that the first one created. The flag is read
    // right after the click, without waiting.
    auto klick = [&](UINT link, const char* caption, const char* kennwort) {
        bool geoeffnet = false;
        TestScript::OnDialog(IDD_OBJEKTE_EXPORTIEREN, [&](CDialog& d) {
            geoeffnet = true;
            EXPECT_EQ(ExchangeRoute::caption(d), caption);
            TestScript::Type(d, IDC_OBJEXP_DATENBASIS, ("export " + suffix).c_str());
            if (kennwort)
                TestScript::Type(d, IDC_OBJEXP_KENNWORT, kennwort);
            TestScript::Click(d, IDOK);
        });
        TestScript::Click(*v, link);
        EXPECT_TRUE(geoeffnet);
    };
    // The first export sets the password of the new database. The later export with a different
    // one is refused because of it.
    klick(IDC_IA_EXPORTIEREN, "Objekte exportieren (altes Verfahren)", "Geheim-2026");
    // GROUP_CONCAT would list both names with a comma if the unselected property had been exported
    // too.
    EXPECT_EQ(value("SELECT GROUP_CONCAT(Bezeichnung) FROM `" + m_zweite + "`.immobilien"), bezeichnung);
    // The ten characters are the prefix of an Argon2id hash, which shows that the password is
    // stored hashed.
    EXPECT_EQ(value("SELECT LEFT(Text, 10) FROM `" + m_zweite +
                    "`.global WHERE Wert='IMMOASS Kennwort Objekte Exportieren'"),
              "$argon2id$");
    // The main database must not hold the password in plain text either.
    EXPECT_EQ(value("SELECT COUNT(*) FROM global WHERE Text LIKE '%Geheim-2026%'"), "0");

    TestScript::OnMessageBox(IDOK, "Das eingegebene Kennwort ist falsch");
    klick(IDC_IA_EXPORTIEREN, "Objekte exportieren (altes Verfahren)", "anderes-Kennwort");

    // The import brings the exported property back in place of the local one of its name.
    TestScript::OnMessageBox(IDYES, "Es werden 1 vorhandene Objekte durch importierte Objekte gleichen Namens ersetzt.");
    // No password is typed for the import, so the field stays as the dialog shows it.
    klick(IDC_IA_IMPORTIEREN, "Objekte importieren", nullptr);
    EXPECT_EQ(value("SELECT COUNT(*) FROM immobilien WHERE Bezeichnung='" + bezeichnung + "'"), "1");
    // One row of this name but under another ID: the property was replaced, not updated in place.
    // This differs from the backup import, which keeps the IDs.
    EXPECT_NE(value("SELECT ID FROM immobilien WHERE Bezeichnung='" + bezeichnung + "'"), gewaehlt);
    EXPECT_EQ(v->m_ListeImmobilien.GetCount(), 2);

    // With the setting off the links go to the service server, the export after the object selection.
    CGlobal(0).Set("IMMOASS Altes Exportverfahren verwenden", 0);
    // The view stays open while the setting changes, so its links must follow the new value
    // without being reopened. The export link again needs a selected row.
    v->m_ListeImmobilien.SetItemState(0, LVIS_SELECTED, LVIS_SELECTED);
    KV_ASSERT_SOON(v->GetDlgItem(IDC_IA_EXPORTIEREN)->IsWindowEnabled());
    bool auswahl = false;
    TestScript::OnDialog(IDD_IMMOBILIEN_SELECT, [&](CDialog& d) {
        auswahl = true;
        EXPECT_EQ(TestScript::Text(d, IDC_IMMOSEL_TITEL), CString("Folgende Objekte exportieren"));
        // Cancelling ends the export here; what matters is that the selection dialog opens first.
        TestScript::Click(d, IDCANCEL);
    });
    TestScript::Click(*v, IDC_IA_EXPORTIEREN);
    EXPECT_TRUE(auswahl);
    bool import = false;
    TestScript::OnDialog(IDD_IMMOBILIEN_EXPORTIEREN, [&](CDialog& d) {
        import = true;
        EXPECT_EQ(ExchangeRoute::caption(d), "Objekte vom korvane Service-Server importieren");
        TestScript::Click(d, IDCANCEL);
    });
    TestScript::Click(*v, IDC_IA_IMPORTIEREN);
    EXPECT_TRUE(import);
}

TEST_F(ExchangeRoute, TheOnlineImportTakesTheObjectsOfTheUserWhosePasswordMatches)
{
    ASSERT_NO_FATAL_FAILURE(zweiterServer());
    ASSERT_TRUE(startAsFirstAdministrator());
    loseZeilen();
    // This import asks for an email address, not a database name, so the database has a fixed
    // name. Storing it in m_zweite has TearDown drop it.
    m_zweite = "kvnet";
    // The fixed name carries no suffix of the test database, so one left by an earlier run could
    // still be there and would make the CREATE fail.
    exec("DROP DATABASE IF EXISTS kvnet");
    exec("CREATE DATABASE kvnet");
    // LIKE copies the column definitions without rows, so the online tables match the local ones
    // and start empty.
    for (const char* t : {"user", "immobilien", "mieten", "werbungskosten", "darlehen", "zinssatz", "tilgungssatz"})
        exec(std::string("CREATE TABLE kvnet.`") + t + "` LIKE `" + databaseName() + "`.`" + t + "`");
    // The table holds the hash, while the dialog is given the plain password, so the import has to
    // verify one against the other.
    exec("INSERT INTO kvnet.user (ID, Name, Email, Password) VALUES (50, 'online', 'makler@example.de', '" +
         kvpassword::Hash("online-Pass1") + "'), (51, 'ohne', 'ohne@example.de', '')");
    // IDCompany ties a property to its online user: 'Online A' belongs to 50 and 'Fremd' to 51.
    // Signing in as user 50 must bring only the first.
    exec("INSERT INTO kvnet.immobilien (ID, IDCompany, Bezeichnung, Einheit) VALUES (1, 50, 'Online A', 'WE 1'), "
         "(2, 51, 'Fremd', 'WE 1')");
    exec("INSERT INTO kvnet.mieten (ID, IDImmobilie, Jahr, Objekt) VALUES (7, 1, 2025, 650)");

    const struct
    {
        const char* email;
        const char* kennwort;
        const char* meldung; // "" = imported
    } faelle[] = {
        {"makler@example.de", "falsch-123", "Das eingegebene Kennwort ist falsch"},
        {"ohne@example.de", "", "Das eingegebene Kennwort ist falsch"},
        {"makler@example.de", "online-Pass1", ""},
    };
    // The order of the cases matters: the refused ones come first and expect an empty table, which
    // could no longer be seen once the last case has imported a property.
    for (const auto& f : faelle)
    {
        SCOPED_TRACE(std::string(f.email) + " " + f.kennwort);
        TestScript::OnDialog(IDD_OBJEKTE_EXPORTIEREN, [&](CDialog& d) {
            EXPECT_EQ(caption(d), "Objekte von korvane online importieren");
            EXPECT_EQ(TestScript::Text(d, IDC_OBJEXP_HINWEIS), CString("Bitte geben Sie Ihre Emailadresse ein."));
            TestScript::Type(d, IDC_OBJEXP_DATENBASIS, f.email);
            TestScript::Type(d, IDC_OBJEXP_KENNWORT, f.kennwort);
            // A message box is announced only for a refused case; the successful import must pass
            // without one.
            if (*f.meldung)
                TestScript::OnMessageBox(IDOK, f.meldung);
            TestScript::Click(d, IDOK);
        });
        sendCommand(ID_ONLINE_IMPORTIEREN);
        EXPECT_EQ(value("SELECT COUNT(*) FROM immobilien"), *f.meldung ? "0" : "1");
    }
    EXPECT_EQ(value("SELECT Bezeichnung FROM immobilien"), "Online A");
    // The join goes through the new local IDs, so it finds the rent only if it was attached to the
    // imported property. The 650 comes back as "650.00" because the column keeps two decimals.
    EXPECT_EQ(value("SELECT m.Objekt FROM mieten m JOIN immobilien i ON i.ID=m.IDImmobilie"), "650.00");
    // Searches the settings for any part of the address or the password, including inside longer
    // texts.
    EXPECT_EQ(value("SELECT COUNT(*) FROM global WHERE Text LIKE '%makler%' OR Text LIKE '%online-Pass1%'"), "0")
        << "neither the address nor the password is kept";
}
