// The exchange with the service server against a stub on 127.0.0.1 that speaks https with a
// test certificate: the exact bytes of the exports, the checks before anything is sent, and
// imports that read the whole answer and ask before they replace anything.
#include "core/Global.h"
#include "core/tests/CoreDb.h"
#include "immoass/property/Darlehen.h"
#include "immoass/exchange/ImmobilienExportierenDlg.h"
#include "immoass/exchange/ExchangeRes.h"
#include "immoass/property/Tilgungssatz.h"
#include "immoass/calc/VKosten.h"
#include "immoass/property/Zinssatz.h"
#include "immoass/property/DepotEinzahlung.h"
#include "immoass/property/Immobilie.h"
#include "immoass/property/ImmobilienTransfer.h"
#include "immoass/property/MietJahr.h"
#include "immoass/property/Steuerdaten.h"
#include "immoass/property/Werbungskosten.h"
#include "platform/afxbase/CodePage.h"
#include "platform/afx/Script.h"
#include "family/kvimmoass/records/Adresse.h"
#include "family/kvimmoass/records/Person.h"
#include "platform/net/OnlineSettings.h"
#include "platform/net/tests/LocalServerFixture.h"
#include "platform/winbase/ProductVersion.h"
#include "platform/win/WinApp.h"
#include "testsupport/TempPath.h"

#include <gtest/gtest.h>
#include <wx/textctrl.h>

#include <deque>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>

using kvafx::TestScript;

namespace
{
// Expected when fewer than eight characters are left without the outer blanks. Eight blanks and "
// abc  " get this message, while "  abcdefgh  " passes.
const char* const kKurz = "Bitte vergeben Sie ein Kennwort mit mindestens acht Buchstaben und/oder Ziffern";
// Expected for an answer cut off in the middle and for one that announces more properties than
// follow.
const char* const kUnvollstaendig =
    "Die Antwort des Service-Servers ist unvollständig oder fehlerhaft; es wurden keine Daten übernommen.";

// Runs the real dialog against a database, a private profile and a local stub server. Message
// boxes never open: a handler records their text in meldungen and answers from antworten. The
// handler, the online settings and the application object are process-wide, so SetUp replaces them
// and TearDown has to undo that for the tests that follow.
class ImmobilienExportierenTest : public CoreDbTest
{
  protected:
    void SetUp() override
    {
        CoreDbTest::SetUp();
        // A skip or a fatal failure in the base SetUp only returns from that function, so without
        // this check the tables would be touched without a usable database.
        if (IsSkipped() || HasFatalFailure())
            return;
        CImmobilie immobilie;
        CVKosten vkosten;
        CWerbungskosten werbungskosten;
        CDepotEinzahlung depot;
        CMietJahr miete;
        CDarlehen darlehen;
        CZinssatz zins;
        CTilgungssatz tilgung;
        CAdresse adresse;
        CPerson person;
        CSteuerdaten steuerdaten;
        CEinkommen einkommen;
        // Every table must report as present before a test fills it by SQL. The ASSERT leaves
        // SetUp at the first one that does not.
        for (CTabelle* t : std::initializer_list<CTabelle*>{&immobilie, &vkosten, &werbungskosten, &depot, &miete,
                                                            &darlehen, &zins, &tilgung, &adresse, &person,
                                                            &steuerdaten, &einkommen})
            ASSERT_EQ(t->Exists(1), 1) << t->GetTableName();
        // Copied whole before the first change, so TearDown can put back every setting, including
        // the host and port that the tests change later.
        m_gespeichert = OnlineSettings();
        // The stub's own certificate serves as the CA file, which lets the client verify the https
        // connection to it.
        OnlineSettings().tlsCaFile = kvtest::TestCertificate::Get().certFile;
        OnlineSettings().connectTimeoutMs = 5000;
        OnlineSettings().ioTimeoutMs = 5000;
        // Each box takes one answer from the front of the queue, and an empty queue answers IDOK.
        // With {IDNO} the question gets No and the result message after it gets OK, so only real
        // questions need an entry.
        m_alterHandler = SetMessageBoxHandler([this](HWND, const CString& text, const CString&, UINT) {
            meldungen.push_back(text.str());
            if (antworten.empty())
                return int(IDOK);
            const int a = antworten.front();
            antworten.pop_front();
            return a;
        });
        // A profile of its own; an old version kept the password there.
        m_dir = kvtest::uniqueTempDir("onlineexport");
        // Set before the application object is created, so that the password written below goes to
        // the temporary directory and not to the user's own profile.
        setenv("XDG_CONFIG_HOME", m_dir.c_str(), 1);
        m_app = std::make_unique<CWinApp>("korvane desk");
        m_app->SetRegistryKey("Quillmark");
        // Planted so that the export test can show at its end that this entry has been emptied.
        AfxGetApp()->WriteProfileString("kvCloud", "Kennword", "altes-Kennwort");
    }
    void TearDown() override
    {
        // The handler captured this fixture, so it must be replaced before the fixture is
        // destroyed.
        SetMessageBoxHandler(m_alterHandler);
        OnlineSettings() = m_gespeichert;
        // The application object goes first, so that its profile directory is not removed while it
        // still exists.
        m_app.reset();
        std::filesystem::remove_all(m_dir);
        CoreDbTest::TearDown();
    }

    // Runs the dialog of the direction with the typed password and returns the one message.
    std::string ausfuehren(bool import, bool adressen, const char* kennwort)
    {
        meldungen.clear();
        CImmobilienExportierenDlg dlg(nullptr);
        dlg.m_bImport = import;
        dlg.m_bAdressen = adressen;
        // The script has to be registered before DoModal, which does not return until the dialog
        // is closed.
        TestScript::OnDialog(IDD_IMMOBILIEN_EXPORTIEREN, [&](CDialog& d) {
            EXPECT_TRUE(d.GetDlgItem(IDC_ONLEXP_KENNWORT)->GetWx()->HasFlag(wxTE_PASSWORD)) << "the password is masked";
            TestScript::Type(d, IDC_ONLEXP_KENNWORT, kennwort);
            TestScript::Click(d, IDOK);
        });
        // IDOK is expected for refused and failed exchanges too. Only the message tells how the
        // exchange went.
        EXPECT_EQ(dlg.DoModal(), IDOK);
        // The last message is the outcome. When an import asks first, the question is at the front
        // of meldungen. An empty string means that no box appeared.
        return meldungen.empty() ? std::string() : meldungen.back();
    }
    // The answer is captured by value because the server uses it after this function has returned.
    // A new stub replaces the old one together with its recorded requests, so gesendet() has to be
    // called before the next stub().
    void stub(const std::string& antwort)
    {
        m_server = std::make_unique<kvtest::LocalServer>(
            [antwort](const std::string&) { return kvtest::HttpAnswer(antwort); }, 1, true);
        // The port belongs to the new server, so the address is written again for each stub.
        OnlineSettings().serviceHost = "https://127.0.0.1:" + std::to_string(m_server->Port());
    }
    // Returns the body of the first request: everything from the fourth character after the start
    // of the "\r\n\r\n" that ends the HTTP headers. Without a request the result is empty.
    std::string gesendet()
    {
        m_server->Wait();
        if (m_server->Requests().empty())
            return "";
        const std::string r = m_server->Requests()[0];
        return r.substr(r.find("\r\n\r\n") + 4);
    }
    static std::string kopf(const std::string& kennwort)
    {
        std::string version = GetProductVersion().str();
        // The version is sent without separators: "4.10.2" would become "4102".
        std::erase_if(version, [](char c) { return c == '.' || c == ',' || c == ' '; });
        // Byte 3 ends both the version and the password, so blanks in the password need no
        // escaping.
        return version + "\x03" + kennwort + "\x03";
    }
    // Creates a property with one loan and one rate row, linked through the keys that QuickInsert
    // returns. The import test relies on exactly one loan per property when it compares the
    // counts.
    unsigned immobilie(const char* bezeichnung, const char* einheit, bool ausgewaehlt)
    {
        CImmobilie i;
        i.Bezeichnung = bezeichnung;
        i.Einheit = einheit;
        i.selected = ausgewaehlt ? 1 : 0;
        const unsigned id = i.QuickInsert(false);
        CDarlehen d;
        d.IDImmobilie = int(id);
        d.Brutto = 1000;
        const unsigned idD = d.QuickInsert(false);
        CZinssatz z;
        z.IDDarlehen = int(idD);
        z.QuickInsert(false);
        return id;
    }
    // The expected bytes come from ImmobilieSchreiben itself. The tests therefore check the
    // framing, the count and the choice of the records, not the format inside a block.
    std::string block(unsigned id)
    {
        CImmobilie i;
        i.Seek(int(id));
        std::ostringstream os;
        ImmobilieSchreiben(os, i);
        return os.str();
    }
    // A text snapshot of four tables. Equal snapshots before and after a run show that the run
    // changed none of them.
    std::string alles() { return rowsOf("immobilien") + rowsOf("darlehen") + rowsOf("zinssatz") + rowsOf("adressen"); }

    std::vector<std::string> meldungen;
    // Unused answers stay queued for the next run, because ausfuehren clears only meldungen.
    std::deque<int> antworten;
    std::unique_ptr<kvtest::LocalServer> m_server;

  private:
    std::filesystem::path m_dir;
    std::unique_ptr<CWinApp> m_app;
    COnlineSettings m_gespeichert;
    MessageBoxHandler m_alterHandler;
};

// Each step passes the checks of the one before it and meets the next: selection, password length,
// encryption, connection, and finally the status of the reply.
TEST_F(ImmobilienExportierenTest, ExportsSendTheirExactBytesAndOnlyOverHttps)
{
    // No property marked: said before the password is looked at.
    immobilie("Leer", "WE 0", false);
    EXPECT_EQ(ausfuehren(false, false, "kurz"), "Keine Immobilie gewählt!");

    // The unmarked property from above stays in the table, so the count of 1 expected below also
    // shows that only marked properties are sent.
    const unsigned id = immobilie("Lindenhof", "WE 1", true);
    // The first password is eight characters long but all blank, and the last has twelve
    // characters of which eight count. Together they show that the length is measured without
    // outer blanks.
    struct Fall
    {
        const char* kennwort;
        const char* meldung; // "" = sent, the server's answer shown
    } faelle[] = {{"        ", kKurz}, {"  abc  ", kKurz}, {"  abcdefgh  ", ""}};
    for (const Fall& f : faelle)
    {
        SCOPED_TRACE(f.kennwort);
        // The server speaks cp1252.
        stub(Utf8ToCp1252("Danke für den Export"));
        const std::string gezeigt = ausfuehren(false, false, f.kennwort);
        if (*f.meldung)
        {
            EXPECT_EQ(gezeigt, f.meldung);
            // No request is expected for a refused password, so the stub is dropped without a call
            // to gesendet().
            m_server.reset();
            continue;
        }
        // Compared as UTF-8: the ü left the stub as the single byte 0xFC, so the dialog must have
        // converted the answer.
        EXPECT_EQ(gezeigt, "Danke für den Export");
        // A property export is "0 8 ", the head, the number of properties with a line feed, and
        // then the blocks. The address export starts with "0 13 " and the property import with "0
        // 9 ".
        EXPECT_EQ(gesendet(), "0 8 " + kopf(f.kennwort) + "1\n" + block(id)) << "sent as typed, outer blanks kept";
    }

    // A plain service address sends nothing.
    kvtest::LocalServer klartext([](const std::string&) { return kvtest::HttpAnswer("x"); });
    // The address has no scheme, and it is this that the dialog must refuse.
    OnlineSettings().serviceHost = "127.0.0.1";
    OnlineSettings().servicePort = klartext.Port();
    EXPECT_EQ(ausfuehren(false, false, "Geheim-2026"),
              "Der Datenaustausch ist nur über eine verschlüsselte Verbindung (https) möglich.");
    // The plain server really listens at that address, so an empty list shows that the dialog held
    // the data back and not that a connection failed.
    EXPECT_TRUE(klartext.Requests().empty());

    // Nobody listening, or a server that refuses: the user is told which.
    const std::string keine = "Konnte keine Verbindung zum korvane Service-Server herstellen\n\n";
    // Port 1 is taken to have no listener. The message names the host without the port.
    OnlineSettings().serviceHost = "https://127.0.0.1:1";
    EXPECT_EQ(ausfuehren(false, false, "Geheim-2026"), keine + "Keine Verbindung zum Server 127.0.0.1.");
    // Built without stub(), which wraps its text with HttpAnswer, because this case needs a status
    // line of its own. The body is empty, so the message can come only from the status.
    m_server = std::make_unique<kvtest::LocalServer>(
        [](const std::string&) {
            return std::string("HTTP/1.1 503 Service Unavailable\r\nContent-Length: 0\r\n\r\n");
        },
        1, true);
    OnlineSettings().serviceHost = "https://127.0.0.1:" + std::to_string(m_server->Port());
    EXPECT_EQ(ausfuehren(false, false, "Geheim-2026"),
              keine + "Der Server 127.0.0.1 hat die Anfrage abgelehnt (Status 503).");
    EXPECT_EQ(AfxGetApp()->GetProfileString("kvCloud", "Kennword", ""), CString()) << "no password is kept";
}

// The first run fails at the password and must still leave its marks in the table. The second run
// then sends the marked records.
TEST_F(ImmobilienExportierenTest, AddressExportMarksEveryAddressBeforeThePasswordCheck)
{
    // The rows cover three states: 3 has only a change date, 8 has no date at all, and 9 has an
    // edit date and a foreign origin.
    exec("INSERT INTO adressen (ID, Suchbegriff, LastChange, LastEdit, IDOriginal) VALUES (3, 'A', 20240105, 0, 0), "
         "(8, 'B', 0, 0, 0), (9, 'C', 0, 20230101, 4)");
    EXPECT_EQ(ausfuehren(false, true, "kurz"), kKurz);
    CDatum heute;
    heute.Today();
    // Adding 0 turns the date into a number such as 20240105. Row 3 takes its change date as edit
    // date, row 8 takes today, and both get their own ID as origin. Row 9 already has both values
    // and keeps them.
    EXPECT_EQ(value("SELECT GROUP_CONCAT(CONCAT(ID, ':', LastEdit+0, ':', IDOriginal) ORDER BY ID) FROM adressen"),
              "3:20240105:3,8:" + std::to_string(heute.Long()) + ":8,9:20230101:4");

    stub("Adressen gespeichert");
    EXPECT_EQ(ausfuehren(false, true, "Geheim-2026"), "Adressen gespeichert");
    std::ostringstream erwartet;
    erwartet << "0 13 " << kopf("Geheim-2026") << "3\n";
    // Read after the export, so the expected blocks contain the marks. The addresses are expected
    // in the order of their IDs.
    for (int id : {3, 8, 9})
    {
        CAdresse a;
        a.Seek(id);
        AdresseSchreiben(erwartet, a);
    }
    EXPECT_EQ(gesendet(), erwartet.str());
}

TEST_F(ImmobilienExportierenTest, PropertyImportChecksTheWholeAnswerAndAsksBeforeReplacing)
{
    // The answer: two properties, one of them named as a local one.
    const unsigned a = immobilie("Lindenhof", "WE 1", false);
    const unsigned b = immobilie("Parkhaus", "WE 2", false);
    // A good answer is the flag 1, the number of properties, their blocks, and the message for the
    // user. It has to be built before the deletes below, because block() reads the rows from the
    // table.
    const std::string antwort = "1\n2\n" + block(a) + block(b) + "Import beendet";
    exec("DELETE FROM immobilien");
    exec("DELETE FROM darlehen");
    exec("DELETE FROM zinssatz");
    // This property has the name of an imported one and must be replaced. The next one shares only
    // the unit "WE 1" and must survive, so the unit alone is no match.
    const unsigned lokal = immobilie("Lindenhof", "WE 1", false);
    immobilie("Anderes", "WE 1", false);
    const std::string vorher = alles();

    // Only the last case may write. After flag 0 the rest of the answer is shown as the message.
    // 2^40 is a multiple of 2^32, so a count cut to 32 bits would be 0 and would give the "nothing
    // found" message in place of the expected one.
    struct Fall
    {
        const char* name;
        std::string antwort;
        std::deque<int> antworten;
        std::string meldung;
        bool geschrieben;
    } faelle[] = {
        {"flag 0", "0 Unter diesem Kennwort liegt nichts vor", {}, "Unter diesem Kennwort liegt nichts vor", false},
        {"count 0", "1\n0\n", {}, "Es wurden keine Immobiliendaten gefunden", false},
        {"cut answer", antwort.substr(0, antwort.size() / 2), {}, kUnvollstaendig, false},
        {"count of 2^40", "1\n1099511627776\n", {}, kUnvollstaendig, false},
        {"Nein", antwort, {IDNO}, "Abbruch durch den Benutzer", false},
        {"Ja", antwort, {IDYES}, "Import beendet", true},
    };
    for (Fall& f : faelle)
    {
        SCOPED_TRACE(f.name);
        stub(f.antwort);
        antworten = f.antworten;
        meldungen.clear();
        CImmobilienExportierenDlg dlg(nullptr);
        dlg.m_bImport = 1;
        TestScript::OnDialog(IDD_IMMOBILIEN_EXPORTIEREN, [&](CDialog& d) {
            TestScript::Type(d, IDC_ONLEXP_KENNWORT, "Geheim-2026");
            TestScript::Click(d, IDOK);
        });
        EXPECT_EQ(dlg.DoModal(), IDOK);
        // Stops the test here, because back() on an empty vector is undefined.
        ASSERT_FALSE(meldungen.empty());
        EXPECT_EQ(meldungen.back(), f.meldung);
        // An import request is the same in all cases: it ends after the head, with no count and no
        // blocks.
        EXPECT_EQ(gesendet(), "0 9 " + kopf("Geheim-2026"));
        // Answers are queued just for the cases that get as far as the question, so these must
        // show two messages, the question and the outcome.
        if (!f.antworten.empty())
        {
            ASSERT_EQ(meldungen.size(), 2u);
            EXPECT_EQ(meldungen[0], "Es werden 1 vorhandene Objekte durch importierte Objekte gleichen Namens ersetzt. "
                                    "Fortfahren?");
        }
        // The snapshot was taken once before the loop, so each refused case must leave the tables
        // as they were, and the writing case has to stay last.
        if (!f.geschrieben)
        {
            EXPECT_EQ(alles(), vorher);
            continue;
        }
        EXPECT_EQ(value("SELECT COUNT(*) FROM immobilien WHERE Bezeichnung='Lindenhof'"), "1");
        // A different ID proves that the row is the imported one and not the local one left in
        // place.
        EXPECT_NE(value("SELECT ID FROM immobilien WHERE Bezeichnung='Lindenhof'"), std::to_string(lokal));
        // Lindenhof and Parkhaus from the answer plus the local Anderes.
        EXPECT_EQ(value("SELECT COUNT(*) FROM immobilien"), "3");
        // The loan of the replaced property must go with it. A loan left behind would show up here
        // and would also make the count below 4.
        EXPECT_EQ(value("SELECT COUNT(*) FROM darlehen WHERE IDImmobilie NOT IN (SELECT ID FROM immobilien)"), "0");
        EXPECT_EQ(value("SELECT COUNT(*) FROM darlehen"), "3");
    }
}

TEST_F(ImmobilienExportierenTest, AddressImportIntoAnEmptyTableAsksNothingAndKeepsTheOrigins)
{
    exec("INSERT INTO adressen (ID, Suchbegriff, IDOriginal, LastEdit) VALUES (100, 'Erste', 41, 20250101), "
         "(101, 'Zweite', 42, 20250101)");
    exec("INSERT INTO personen (IDAdr, Name) VALUES (100, 'Eins'), (101, 'Zwei')");
    std::ostringstream os;
    // The blocks are written while the rows still exist. The persons are expected back after the
    // import, so an address block has to carry its persons as well.
    for (int id : {100, 101})
    {
        CAdresse a;
        a.Seek(id);
        AdresseSchreiben(os, a);
    }
    exec("DELETE FROM adressen");
    exec("DELETE FROM personen");
    stub("1\n2\n" + os.str() + Utf8ToCp1252("Adressen übernommen"));
    EXPECT_EQ(ausfuehren(true, true, "Geheim-2026"), "Adressen übernommen") << "no question on an empty table";
    // An imported address takes its origin as its ID: 100 with origin 41 arrives as 41. The
    // persons must follow to the new key.
    EXPECT_EQ(value("SELECT GROUP_CONCAT(CONCAT(ID, ':', Suchbegriff) ORDER BY ID) FROM adressen"),
              "41:Erste,42:Zweite");
    EXPECT_EQ(value("SELECT GROUP_CONCAT(CONCAT(IDAdr, ':', Name) ORDER BY IDAdr) FROM personen"), "41:Eins,42:Zwei");

    // With local addresses the user is asked first; "Nein" takes nothing.
    const std::string vorher = rowsOf("adressen") + rowsOf("personen");
    stub("1\n2\n" + os.str() + Utf8ToCp1252("Adressen übernommen"));
    antworten = {IDNO};
    EXPECT_EQ(ausfuehren(true, true, "Geheim-2026"), "Abbruch durch den Benutzer");
    // The first number counts the local addresses, the second those in the answer.
    EXPECT_EQ(meldungen.front(), "Sollen die vorhandenen 2 Adressen mit den 2 zu importierenden überschrieben werden?");
    EXPECT_EQ(rowsOf("adressen") + rowsOf("personen"), vorher);
}
} // namespace
