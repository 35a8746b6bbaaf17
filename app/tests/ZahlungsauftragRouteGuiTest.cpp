// The payment orders reached from the program: the main menu's "Zahlungsaufträge...", the
// editor behind "Hinzufügen" and "Bearbeiten", and the bank files of "Datei erstellen...".
#include "core/Global.h"
#include "core/UserVal.h"
#include "fibu/DtaBuchung.h"
#include "fibu/ZahlungsauftragEditDlg.h"
#include "fibu/ZahlungsauftragListeDlg.h"
#include "fibu/ZahlungsauftragRes.h"
#include "platform/afx/FileDialog.h"
#include "family/kvdata/windows/Liste.h"
#include "family/kvdata/records/Zahlungsauftrag.h"
#include "family/kvimmoass/records/Adresse.h"
#include "family/kvimmoass/records/Bankverbindung.h"
#include "shell/AdminDlgRes.h"
#include "shell/MainFrameRes.h"
#include "app/tests/KorvdeskAppFixture.h"
#include "testsupport/ConnectionKiller.h"
#include "testsupport/SepaSchema.h"

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

namespace fs = std::filesystem;
using kvafx::TestScript;
using kvtest::KorvdeskApp;

namespace
{
// Starts the program on a fresh installation and seeds a firm with one bank connection, plus two
// payers with one connection and one order each. The tests drive the real dialogs through scripts
// and then compare database rows and files. A script has to be registered before the click or
// command that opens its dialog, because that call does not return until the dialog is closed.
class ZahlungsauftragRoute : public KorvdeskApp
{
  protected:
    void SetUp() override
    {
        KorvdeskApp::SetUp();
        // A skip or fatal failure in the base SetUp only leaves that function, so it has to be
        // asked for here before going on.
        if (IsSkipped() || HasFatalFailure())
            return;
        m_files = kvtest::uniqueTempDir("zahlungen");
        // Both answers have to be registered before start(), which runs the startup they are meant
        // for.
        createAdministratorOnStart();
        closeBirthdayListOnStart();
        ASSERT_TRUE(start());
        ASSERT_NE(frame(), nullptr);
        // The start made the tables: a fresh installation has nothing else.
        ASSERT_EQ(CZahlungsauftrag().Exists(0), 1);
        // The inserts below need these tables, so a missing one ends the setup here and not later
        // with a puzzling ID.
        ASSERT_EQ(CBankverbindung().Exists(0), 1);
        ASSERT_EQ(CAdresse().Exists(0), 1);
        ASSERT_EQ(CGlobal().Exists(0), 1);
        // The address comes first, since its ID goes into the bank connection and into the firm's
        // settings.
        m_firma = adresse("Prüf GmbH");
        m_eigene = bank(m_firma, "Prüf GmbH", "DE28380700590000004711", "DEUTDEDK380", "380 700 59", "4711");
        CGlobal g;
        // This setting ties the firm to its address: the bank box of the payment orders then
        // offers the connections of that address, which is exactly one. City and name are looked
        // for again in the files the tests produce.
        g.Set("STAMMDATEN ID der eigenen Adresse", int(m_firma));
        g.Set("STAMMDATEN SEPA GlaeubigerID", std::string("DE98ZZZ09999999999"));
        g.Set("STAMMDATEN Ort", std::string("Köln"));
        g.Set("STAMMDATEN Name", std::string("Prüf GmbH"));
        g.ClearUndoList();
        m_meier = adresse("Meier");
        // The umlaut is deliberate: the SEPA file has to carry this holder as JOERG MEIER.
        m_meierBank =
            bank(m_meier, "Jörg Meier", "DE89370400440532013000", "COBADEFFXXX", "37040044", "532013000");
        m_schulze = adresse("Schulze");
        // The ampersand is deliberate too: it has to arrive in the XML as &amp;.
        m_schulzeBank =
            bank(m_schulze, "Schulze & Co", "DE12500105170648489890", "INGDDEFFXXX", "50010517", "648489890");
        // The two amounts, 10 and 2.5, give the control sum 12.50 that the SEPA file is checked
        // for.
        m_auftragMeier = auftrag(m_meierBank, 10, "Rechnung 1");
        m_auftragSchulze = auftrag(m_schulzeBank, 2.5, "Rechnung 2");
    }
    // Also runs after a skipped or failed SetUp, when m_files may still be empty; the check keeps
    // remove_all away from an empty path. The program is stopped before its files are deleted.
    void TearDown() override
    {
        stop();
        if (!m_files.empty())
            fs::remove_all(m_files);
        KorvdeskApp::TearDown();
    }
    static unsigned adresse(const char* suchbegriff)
    {
        CAdresse a;
        a.Suchbegriff = suchbegriff;
        return a.QuickInsert();
    }
    // Inserts a complete connection and returns its ID. Tests that need an incomplete or refused
    // one spoil single columns afterwards with an UPDATE.
    static unsigned bank(unsigned idAdr, const char* inhaber, const char* iban, const char* bic,
                         const char* blz, const char* konto)
    {
        CBankverbindung b;
        b.IDAdr = int(idAdr);
        b.Kontoinhaber = inhaber;
        b.IBAN = iban;
        b.BIC = bic;
        b.Bankleitzahl = blz;
        b.Kontonummer = konto;
        // Becomes the first part of the mandate reference: with connection ID 2 the SEPA file says
        // 10001(2).
        b.Konto = "10001";
        b.Bank = "Bank";
        // The date of the direct debit mandate; without it the order is refused as incomplete.
        b.Einzugserm = "01.02.2020";
        // Marks the payout account, the connection the editor takes when this address is picked as
        // payer.
        b.Auszahlungskonto = 1;
        return b.QuickInsert();
    }
    // The own connection is left unset and the date is a fixed day in the past, so that a stamp
    // with today's date and the firm's connection shows up in auftraege().
    static unsigned auftrag(unsigned idBank, double betrag, const char* zweck)
    {
        CZahlungsauftrag z;
        z.IDBankverbindungFremde = int(idBank);
        z.Betrag = betrag;
        z.Verwendung1 = zweck;
        z.Datum = CString("01.01.2025");
        return z.QuickInsert();
    }
    // The orders as "ID|Datum|IDBankverbindungEigene|Betrag|IDBankverbindungFremde", by ID.
    std::string auftraege()
    {
        // CONCAT_WS leaves out NULL arguments, so without IFNULL an order with no date would lose
        // a field and the others would move up. The purpose is the last field of each order, which
        // lets a comparison notice changed text as well.
        return value("SELECT GROUP_CONCAT(CONCAT_WS('|',ID,IFNULL(Datum,''),IDBankverbindungEigene,Betrag,"
                     "IDBankverbindungFremde,Verwendung1) ORDER BY ID SEPARATOR ';') FROM zahlungsauftrag");
    }
    // Asks the server, so that the text has the same form as the Datum column in auftraege(), for
    // example 2025-01-01.
    std::string heute() { return value("SELECT CURDATE()"); }
    // Runs the action in the payment orders opened from the main menu; it closes the dialog.
    void imListenDialog(std::function<void(CZahlungsauftragListeDlg&)> action)
    {
        // Set inside the handler, because a command that opens nothing would otherwise let every
        // check in the action be skipped unnoticed. Capturing by reference is fine: SendMessage
        // returns after the dialog has closed. The action has to click OK or Cancel itself.
        bool lief = false;
        TestScript::OnDialog(IDD_ZAHLUNGSAUFTRAG_LISTE, [&](CDialog& d) {
            lief = true;
            action(dynamic_cast<CZahlungsauftragListeDlg&>(d));
        });
        frame()->SendMessage(WM_COMMAND, MAKEWPARAM(ID_ZAHLUNGSAUFTRAEGE, 0), 0);
        EXPECT_TRUE(lief) << "the command opens the payment orders";
    }
    // Replaces the selection by the rows with these order IDs. An ID that is not in the list is
    // passed over without a message, and at least one has to match, since the wait at the end
    // needs a selected row.
    static void waehlen(CZahlungsauftragListeDlg& d, std::initializer_list<unsigned> ids)
    {
        d.m_Liste.UnselectAll();
        for (unsigned id : ids)
            for (int i = 0; i < d.m_Liste.GetCount(); ++i)
                if (d.m_Liste.GetRowID(i) == id)
                    d.m_Liste.SetItemState(i, LVIS_SELECTED, LVIS_SELECTED);
        // The delete button is enabled as soon as rows are selected, so waiting for it makes sure
        // the dialog has taken in the selection before the test clicks on.
        KV_ASSERT_SOON(aktiv(d, IDC_ZAHLUNGEN_LOESCHEN));
    }
    // The control has to exist in the dialog; the pointer is not checked.
    static bool aktiv(CWnd& d, int id) { return d.GetDlgItem(id)->IsWindowEnabled(); }
    // Reads the firm's connection to get the very text the box shows for it and types that. The
    // choice is written to the settings at once, before OK. A failed ASSERT leaves only this
    // helper, and the calling test goes on.
    void eigeneWaehlen(CZahlungsauftragListeDlg& d)
    {
        CBankverbindung b;
        ASSERT_TRUE(b.Seek(int(m_eigene)));
        TestScript::Type(d, IDC_ZAHLUNGEN_BANK, b.Getstring().c_str());
    }
    // The next file dialog chooses that file (empty: the dialog is cancelled).
    static void datei(const fs::path& path)
    {
        // The path is captured by value because the handler runs later, when this function has
        // long returned.
        TestScript::OnFileDialog([path](CFileDialog& f) {
            if (path.empty())
                return int(IDCANCEL);
            f.SetPathName(path.c_str());
            return int(IDOK);
        });
    }
    // The order of the three answers matters: the button asks for the SEPA file, then the DTAUS
    // file, then the cover sheet. An empty path cancels just that one dialog and the others still
    // come up.
    void diskette(CZahlungsauftragListeDlg& d, const fs::path& sepa, const fs::path& dtaus,
                  const fs::path& html)
    {
        datei(sepa);
        datei(dtaus);
        datei(html);
        TestScript::Click(d, IDC_ZAHLUNGEN_DISKETTE);
    }
    static std::string lesen(const fs::path& p)
    {
        // Binary, so that the checks see the bytes as written, such as the single byte F6 for ö in
        // the cover sheet. A file that cannot be opened gives an empty string.
        std::ifstream in(p, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }

    fs::path m_files;
    // Record IDs handed out by the inserts in SetUp; 0 until then.
    unsigned m_firma = 0, m_eigene = 0, m_meier = 0, m_meierBank = 0, m_schulze = 0, m_schulzeBank = 0;
    unsigned m_auftragMeier = 0, m_auftragSchulze = 0;
};
} // namespace

// Module, Zahlungsaufträge, Hinzufügen on a fresh installation: the order typed in is in the
// list afterwards, and one the server refuses is named.
TEST_F(ZahlungsauftragRoute, AnOrderAddedFromTheMenuIsSavedAndARefusedOneIsNamed)
{
    // Adds one order the way a user does: pick the payer in the address search, fill in the
    // editor, press OK. Both scripts have to stand before the click at the end, which runs the two
    // dialogs. An empty purpose leaves that field untouched.
    auto hinzufuegen = [&](CDialog& d, const char* betrag, const char* zweck) {
        TestScript::OnDialog(IDD_ADRESSESUCHEN, [](CDialog& s) {
            TestScript::Type(s, IDC_ADR_SUCHBEGRIFF, "Schulze");
            TestScript::Click(s, IDOK);
        });
        TestScript::OnDialog(IDD_ZAHLUNGSAUFTRAG_EDIT, [&](CDialog& e) {
            TestScript::Type(e, IDC_ZAHLUNG_BETRAG, betrag);
            if (*zweck)
                TestScript::Type(e, IDC_ZAHLUNG_VERWENDUNG1, zweck);
            TestScript::Click(e, IDOK);
        });
        TestScript::Click(d, IDC_ZAHLUNGEN_HINZUFUEGEN);
    };
    bool lief = false;
    TestScript::OnDialog(IDD_ZAHLUNGSAUFTRAG_LISTE, [&](CDialog& d) {
        lief = true;
        auto& liste = dynamic_cast<CZahlungsauftragListeDlg&>(d);
        hinzufuegen(d, "150,00", "Miete Mai");
        // The two orders from SetUp and the new one.
        EXPECT_EQ(liste.m_Liste.GetCount(), 3) << "the new order is listed";

        // From here on the server refuses each insert into the table. The trigger is made only now
        // because the first order has to get through.
        exec("CREATE TRIGGER gesperrt BEFORE INSERT ON zahlungsauftrag FOR EACH ROW SIGNAL SQLSTATE '45000' "
             "SET MESSAGE_TEXT='gesperrt'");
        TestScript::OnMessageBox(IDOK, "Der Zahlungsauftrag konnte nicht gespeichert werden.");
        hinzufuegen(d, "250,00", "");
        EXPECT_EQ(liste.m_Liste.GetCount(), 3);
        TestScript::Click(d, IDOK);
    });
    sendCommand(ID_ZAHLUNGSAUFTRAEGE);
    // The trigger is dropped after the dialog is closed, so that it covers the whole refused
    // attempt.
    exec("DROP TRIGGER gesperrt");
    EXPECT_TRUE(lief) << "the menu opens the payment orders";
    // The amount typed as 150,00 is stored as 150.00, and the payer's connection is Schulze's,
    // found through the search term alone.
    EXPECT_EQ(value("SELECT CONCAT_WS('|',Betrag,IDBankverbindungFremde,Verwendung1) FROM zahlungsauftrag "
                    "WHERE Verwendung1 LIKE 'Miete%'"),
              "150.00|" + std::to_string(m_schulzeBank) + "|Miete Mai");
}

// Goes through the button states step by step: nothing selected, two rows without an own
// connection, then both. Editing needs a single row, deleting any selection, and the file button
// rows together with the own connection.
TEST_F(ZahlungsauftragRoute, DiskButtonWaitsForRowsAndTheOwnConnection)
{
    imListenDialog([&](CZahlungsauftragListeDlg& d) {
        EXPECT_EQ(d.m_Liste.GetCount(), 2);
        EXPECT_EQ(d.m_ctrlBank.GetCount(), 1) << "the firm's connections";
        EXPECT_FALSE(aktiv(d, IDC_ZAHLUNGEN_BEARBEITEN));
        EXPECT_FALSE(aktiv(d, IDC_ZAHLUNGEN_LOESCHEN));
        EXPECT_FALSE(aktiv(d, IDC_ZAHLUNGEN_DISKETTE));
        waehlen(d, {m_auftragMeier, m_auftragSchulze});
        EXPECT_FALSE(aktiv(d, IDC_ZAHLUNGEN_BEARBEITEN)) << "two rows";
        EXPECT_TRUE(aktiv(d, IDC_ZAHLUNGEN_LOESCHEN));
        EXPECT_FALSE(aktiv(d, IDC_ZAHLUNGEN_DISKETTE)) << "no own connection chosen";
        eigeneWaehlen(d);
        EXPECT_TRUE(aktiv(d, IDC_ZAHLUNGEN_DISKETTE));
        // The choice is in the settings while the dialog is still open, so Cancel has something to
        // undo. SetUp never set this value, which is why it reads 0 again afterwards.
        EXPECT_EQ(CGlobal().GetZahl("STAMMDATEN ID der eigenen Bankverbindung"), int(m_eigene));
        TestScript::Click(d, IDCANCEL);
    });
    EXPECT_EQ(CGlobal().GetZahl("STAMMDATEN ID der eigenen Bankverbindung"), 0)
        << "Cancel takes the choice back";
}

TEST_F(ZahlungsauftragRoute, TheDiskWritesThreeFilesAndStampsTheOrders)
{
    const std::string vorher = auftraege();
    const fs::path sepa = m_files / "DTAUS0.XML", dtaus = m_files / "DTAUS0.TXT",
                   html = m_files / "DTAUS0.Html";
    std::string nachDiskette;
    imListenDialog([&](CZahlungsauftragListeDlg& d) {
        eigeneWaehlen(d);
        waehlen(d, {m_auftragMeier, m_auftragSchulze});
        EXPECT_EQ(TestScript::Text(d, IDC_ZAHLUNGEN_DISKETTE), CString("Datei erstellen..."));
        diskette(d, sepa, dtaus, html);
        // Taken while the dialog is still open: the stamps are set by the file button itself, not
        // by OK.
        nachDiskette = auftraege();
        TestScript::Click(d, IDOK);
    });
    ASSERT_TRUE(fs::exists(sepa) && fs::exists(dtaus) && fs::exists(html));
    // A 128 byte header, 256 bytes for each of the two orders and a 128 byte trailer make 768
    // bytes.
    EXPECT_EQ(fs::file_size(dtaus), 128u + 2 * 256u + 128u);
    const std::string xml = lesen(sepa);
    EXPECT_EQ(kvtest::sepaSchemaFehler(xml), "");
    EXPECT_NE(xml.find("<CtrlSum>12.50</CtrlSum>"), std::string::npos);
    EXPECT_NE(xml.find("<Nm>JOERG MEIER</Nm>"), std::string::npos);
    EXPECT_NE(xml.find("<Nm>SCHULZE &amp; CO</Nm>"), std::string::npos);
    EXPECT_NE(xml.find("<MndtId>10001(" + std::to_string(m_meierBank) + ")</MndtId>"), std::string::npos);
    EXPECT_NE(xml.find("<Ustrd>RECHNUNG 1 </Ustrd>"), std::string::npos);
    // Start of the DTAUS header: the record length 0128, the record type A, LK for the customer
    // direct debit, and the bank code 380 700 59 without its blanks. The ] is the Ü of the German
    // 7-bit character set.
    EXPECT_NE(lesen(dtaus).find("0128ALK3807005900000000PR]F GMBH"), std::string::npos);
    EXPECT_NE(lesen(html).find("K\xF6ln, "), std::string::npos) << "the cover sheet in the Windows code page";
    EXPECT_EQ(lesen(html).find("Summe \"DM\""), std::string::npos) << "the cover sheet sums in Euro only";

    const std::string eigene = std::to_string(m_eigene);
    // What each order has to look like afterwards: date and own connection are new, while amount,
    // payer's connection and purpose are as seeded.
    const std::string gestempelt = std::to_string(m_auftragMeier) + "|" + heute() + "|" + eigene + "|10.00|" +
                                   std::to_string(m_meierBank) + "|Rechnung 1;" +
                                   std::to_string(m_auftragSchulze) + "|" + heute() + "|" + eigene +
                                   "|2.50|" + std::to_string(m_schulzeBank) + "|Rechnung 2";
    EXPECT_EQ(nachDiskette, gestempelt);
    EXPECT_EQ(auftraege(), gestempelt) << "OK keeps the stamps";
    // Makes sure the orders did change, so that the comparisons above prove a stamp.
    EXPECT_NE(vorher, gestempelt);
    // The three chosen paths are remembered for the current user under separate keys.
    CUserVal user(CKvApp::GetCurrentUserID());
    EXPECT_EQ(user.GetText("DTA Dateiname"), dtaus.string());
    EXPECT_EQ(user.GetText("DTA XML-Dateiname"), sepa.string());
    EXPECT_EQ(user.GetText("DTA-Begleitzettel Dateiname"), html.string());
}

// Two rounds in one dialog: first all three file dialogs are cancelled, then only the cover sheet.
// The second round stamps the order even without a cover sheet, and the list's Cancel has to undo
// that.
TEST_F(ZahlungsauftragRoute, CancelledFilesAndACancelledListLeaveTheOrdersAsTheyWere)
{
    const std::string vorher = auftraege();
    const fs::path sepa = m_files / "a.xml", dtaus = m_files / "a.txt";
    imListenDialog([&](CZahlungsauftragListeDlg& d) {
        eigeneWaehlen(d);
        waehlen(d, {m_auftragMeier});
        // A remembered Windows path ("A:\\DTAUS0.TXT") is offered as that file name in the documents folder.
        TestScript::OnFileDialog([](CFileDialog& f) {
            EXPECT_EQ(f.GetPathName().Find('\\'), -1) << f.GetPathName().str();
            EXPECT_EQ(f.GetFileName(), CString("DTAUS0.XML"));
            return int(IDCANCEL);
        });
        datei({});
        datei({});
        TestScript::Click(d, IDC_ZAHLUNGEN_DISKETTE);
        EXPECT_EQ(auftraege(), vorher) << "nothing written, nothing stamped";

        waehlen(d, {m_auftragMeier});
        diskette(d, sepa, dtaus, {});
        EXPECT_NE(auftraege(), vorher);
        TestScript::Click(d, IDCANCEL);
    });
    // Cancel reaches the database only; files already written are outside its undo.
    EXPECT_EQ(auftraege(), vorher) << "Cancel restores date and own connection";
    EXPECT_TRUE(fs::exists(sepa) && fs::exists(dtaus)) << "what went to disk stays";
}

TEST_F(ZahlungsauftragRoute, IncompleteBankDataIsNamedAndNoFileIsWritten)
{
    // Only Schulze's connection is spoiled. Meier's order is complete, yet it may not be written
    // or stamped alone.
    exec("UPDATE bankverbindung SET IBAN='' WHERE ID=" + std::to_string(m_schulzeBank));
    const std::string vorher = auftraege();
    imListenDialog([&](CZahlungsauftragListeDlg& d) {
        eigeneWaehlen(d);
        waehlen(d, {m_auftragMeier, m_auftragSchulze});
        TestScript::OnMessageBox(IDOK,
                                 "Folgende Zahlungsaufträge haben keine vollständige Bankverbindung:\n\n"
                                 "Schulze & Co: IBAN fehlt");
        TestScript::Click(d, IDC_ZAHLUNGEN_DISKETTE); // no file dialog may come up
        TestScript::Click(d, IDOK);
    });
    EXPECT_EQ(auftraege(), vorher);
    EXPECT_TRUE(fs::is_empty(m_files));
}

// One order the bank would refuse stops the whole disk: it is named with its reason, no file
// dialog comes up and no order is stamped, the good one neither.
TEST_F(ZahlungsauftragRoute, AHostileOrderIsNamedAndNothingIsWrittenOrStamped)
{
    // This column goes into the mandate reference, where the ampersand is refused, although the
    // one in the name Schulze & Co is accepted and escaped. The message names just the first bad
    // character, & and not <.
    exec("UPDATE bankverbindung SET Konto='A&B<' WHERE ID=" + std::to_string(m_meierBank));
    exec("UPDATE zahlungsauftrag SET Verwendung1='Miete\x1F Mai' WHERE ID=" +
         std::to_string(m_auftragSchulze));
    const std::string vorher = auftraege();
    imListenDialog([&](CZahlungsauftragListeDlg& d) {
        eigeneWaehlen(d);
        waehlen(d, {m_auftragMeier, m_auftragSchulze});
        TestScript::OnMessageBox(
            IDOK, "Folgende Zahlungsaufträge enthalten Angaben, die die Bank nicht annimmt:\n\n"
                  "Jörg Meier: Mandatsreferenz enthält das Zeichen „&“\n"
                  "Schulze & Co: Verwendungszweck enthält ein Steuerzeichen");
        // Counted before the click so that exactly one more message is expected: both orders have
        // to be named together in a single box.
        const size_t gezeigt = TestScript::MessageBoxTexts().size();
        TestScript::Click(d, IDC_ZAHLUNGEN_DISKETTE); // no file dialog may come up
        KV_ASSERT_EQ_SOON(TestScript::MessageBoxTexts().size(), gezeigt + 1);
        EXPECT_EQ(auftraege(), vorher);
        TestScript::Click(d, IDOK);
    });
    EXPECT_EQ(auftraege(), vorher) << "nothing stamped";
    EXPECT_TRUE(fs::is_empty(m_files)) << "nothing written";
}

// An apostrophe goes to the bank in the SEPA file but has no place in a DTAUS record: the SEPA
// file is written and stamps the orders, the DTAUS file is refused before its file is chosen.
TEST_F(ZahlungsauftragRoute, TheDtausFileRefusesWhatItsCharacterSetLacks)
{
    // The doubled apostrophe is SQL quoting; the stored name is Jörg O'Meier.
    exec("UPDATE bankverbindung SET Kontoinhaber='Jörg O''Meier' WHERE ID=" + std::to_string(m_meierBank));
    const std::string vorher = auftraege();
    const fs::path sepa = m_files / "a.xml";
    imListenDialog([&](CZahlungsauftragListeDlg& d) {
        eigeneWaehlen(d);
        waehlen(d, {m_auftragMeier});
        datei(sepa);
        // Stands between the two file answers because the refusal takes the place of the DTAUS
        // file dialog. The cover sheet is asked for all the same.
        TestScript::OnMessageBox(IDOK,
                                 "Folgende Zahlungsaufträge enthalten Zeichen, die eine DTAUS-Datei nicht "
                                 "aufnimmt:\n\nJörg O'Meier: Kontoinhaber enthält das Zeichen „'“");
        datei({}); // the cover sheet
        const size_t gezeigt = TestScript::MessageBoxTexts().size();
        TestScript::Click(d, IDC_ZAHLUNGEN_DISKETTE);
        KV_ASSERT_EQ_SOON(TestScript::MessageBoxTexts().size(), gezeigt + 1);
        TestScript::Click(d, IDOK);
    });
    ASSERT_TRUE(fs::exists(sepa));
    EXPECT_EQ(kvtest::sepaSchemaFehler(lesen(sepa)), "");
    EXPECT_NE(lesen(sepa).find("<Nm>JOERG O'MEIER</Nm>"), std::string::npos);
    // Counts the directory entries; the one left is the SEPA file.
    EXPECT_EQ(std::distance(fs::directory_iterator(m_files), fs::directory_iterator()), 1) << "no DTAUS file";
    EXPECT_NE(auftraege(), vorher) << "the SEPA file holds the order";
}

// The messages name what is missing; the firm needs IBAN and BIC, no bank code; the SEPA file
// is offered as an XML file.
TEST_F(ZahlungsauftragRoute, MissingSepaDataIsNamedAndIbanAndBicAreEnough)
{
    // The firm keeps only IBAN and BIC. The first message may not mention it, and the later round
    // has to write its file with these two.
    exec("UPDATE bankverbindung SET Bankleitzahl='', Kontonummer='' WHERE ID=" + std::to_string(m_eigene));
    // A strict server mode can refuse the zero date of the next statement, so the mode is cleared
    // for this session first.
    exec("SET SESSION sql_mode=''");
    exec("UPDATE bankverbindung SET Einzugserm='0000-00-00' WHERE ID=" + std::to_string(m_meierBank));
    // Meier's IBAN with its last digit raised from 0 to 1: length and form still fit, but the
    // remainder modulo 97 is no longer 1.
    exec("UPDATE bankverbindung SET IBAN='DE89370400440532013001' WHERE ID=" + std::to_string(m_schulzeBank));
    const fs::path sepa = m_files / "lastschrift.xml";
    imListenDialog([&](CZahlungsauftragListeDlg& d) {
        eigeneWaehlen(d);
        waehlen(d, {m_auftragMeier, m_auftragSchulze});
        TestScript::OnMessageBox(
            IDOK, "Folgende Zahlungsaufträge haben keine vollständige Bankverbindung:\n\n"
                  "Jörg Meier: Datum des Lastschriftmandats fehlt\n"
                  "Schulze & Co: IBAN DE89370400440532013001 ist ungültig: die Prüfziffern stimmen nicht");
        TestScript::Click(d, IDC_ZAHLUNGEN_DISKETTE);
        EXPECT_EQ(TestScript::MessageBoxTexts().size(), 1u) << "only the payers are named, not the firm";

        waehlen(d, {m_auftragSchulze});
        // The IBAN is put right while the dialog is open, so the next click has to read the
        // connection again. Meier, still without a mandate date, is no longer selected and does
        // not stop the run.
        exec("UPDATE bankverbindung SET IBAN='DE12500105170648489890' WHERE ID=" + std::to_string(m_schulzeBank));
        TestScript::OnFileDialog([sepa](CFileDialog& f) {
            EXPECT_EQ(f.GetFileName(), CString("DTAUS0.XML"));
            // The XML pattern has to stand directly behind the first bracket, which makes it the
            // first filter offered. If both were missing, the check would compare -1 with 0 and
            // still fail.
            EXPECT_EQ(f.GetFilter().Find("*.XML"), f.GetFilter().Find('(') + 1) << f.GetFilter().str();
            f.SetPathName(sepa.c_str());
            return int(IDOK);
        });
        datei({});
        datei({});
        TestScript::Click(d, IDC_ZAHLUNGEN_DISKETTE);
        TestScript::Click(d, IDOK);
    });
    ASSERT_TRUE(fs::exists(sepa));
    EXPECT_NE(lesen(sepa).find("<IBAN>DE28380700590000004711</IBAN>"), std::string::npos);
}

TEST_F(ZahlungsauftragRoute, AFileThatCannotBeWrittenStampsNothing)
{
    const std::string vorher = auftraege();
    // This folder is never created, so opening a file in it fails for the SEPA and the DTAUS file
    // alike, with one message for each.
    const fs::path fehlt = m_files / "fehlt";
    imListenDialog([&](CZahlungsauftragListeDlg& d) {
        eigeneWaehlen(d);
        waehlen(d, {m_auftragMeier});
        TestScript::OnMessageBox(
            IDOK, ("Die Datei " + (fehlt / "a.xml").string() + " konnte nicht geschrieben werden.").c_str());
        TestScript::OnMessageBox(IDOK, "konnte nicht geschrieben werden.");
        diskette(d, fehlt / "a.xml", fehlt / "a.txt", {});
        EXPECT_EQ(auftraege(), vorher);
        TestScript::Click(d, IDOK);
    });
    EXPECT_EQ(auftraege(), vorher);
    EXPECT_TRUE(fs::is_empty(m_files));
}

TEST_F(ZahlungsauftragRoute, ChoosingAnotherPayerStoresANewOrderAndAmountsReadTheGermanWay)
{
    const std::string meierVorher =
        value("SELECT CONCAT_WS('|',Betrag,IDBankverbindungFremde,Verwendung1) FROM "
              "zahlungsauftrag WHERE ID=" +
              std::to_string(m_auftragMeier));
    imListenDialog([&](CZahlungsauftragListeDlg& d) {
        waehlen(d, {m_auftragMeier});
        TestScript::OnDialog(IDD_ZAHLUNGSAUFTRAG_EDIT, [&](CDialog& e) {
            auto& dlg = dynamic_cast<CZahlungsauftragEditDlg&>(e);
            EXPECT_EQ(TestScript::Text(e, IDC_ZAHLUNG_BETRAG), CString("10,00"));
            EXPECT_EQ(TestScript::Text(e, IDC_ZAHLUNG_DATUM), CString("01.01.2025"));
            EXPECT_EQ(dlg.m_ctrlArt.GetCurSel(), 0);
            EXPECT_EQ(TestScript::Text(e, IDC_ZAHLUNG_ART), CString("Lastschrift Kunde"));
            // The focus has to end up on some other control, as the date is set by the stamp and
            // not by the user.
            TestScript::Focus(e, IDC_ZAHLUNG_DATUM);
            EXPECT_NE(CWnd::GetFocus()->GetDlgCtrlID(), IDC_ZAHLUNG_DATUM) << "the date is not typed in";
            // Registered inside the editor's script because the search is opened by the editor's
            // own button. The row is picked by address ID, not by search term.
            TestScript::OnDialog(IDD_ADRESSESUCHEN, [&](CDialog& s) {
                auto* liste = dynamic_cast<CListe*>(s.GetDlgItem(IDC_ADR_LISTE));
                ASSERT_NE(liste, nullptr);
                ASSERT_TRUE(liste->SelectRowByID(m_schulze));
                TestScript::Click(s, IDOK);
            });
            TestScript::Click(e, IDC_ZAHLUNG_SUCHEN);
            EXPECT_EQ(dlg.m_ctrlBank.m_IDBankverbindung, int(m_schulzeBank)) << "the payer's payout account";
            TestScript::Type(e, IDC_ZAHLUNG_BETRAG, "12,50");
            // Leaving a field makes the editor take over what was typed, so the focus moves on
            // after each entry and once more before OK.
            TestScript::Focus(e, IDC_ZAHLUNG_VERWENDUNG1);
            TestScript::Type(e, IDC_ZAHLUNG_VERWENDUNG1, "Neu");
            TestScript::Focus(e, IDC_ZAHLUNG_VERWENDUNG2);
            TestScript::Click(e, IDOK);
        });
        TestScript::Click(d, IDC_ZAHLUNGEN_BEARBEITEN);
        // Two orders were there; choosing another payer added one instead of changing Meier's.
        EXPECT_EQ(d.m_Liste.GetCount(), 3) << "the list shows the new order";
        TestScript::Click(d, IDOK);
    });
    EXPECT_EQ(
        value("SELECT CONCAT_WS('|',Betrag,IDBankverbindungFremde,Verwendung1) FROM zahlungsauftrag WHERE "
              "ID=" +
              std::to_string(m_auftragMeier)),
        meierVorher)
        << "the old order stays";
    // IDs count upwards, so the highest one belongs to the order just stored.
    const std::string neu = value("SELECT MAX(ID) FROM zahlungsauftrag");
    EXPECT_EQ(
        value("SELECT "
              "CONCAT_WS('|',Betrag,IDBankverbindungFremde,Verwendung1,IF(IFNULL(Datum,0)=0,'-',Datum)) FROM "
              "zahlungsauftrag WHERE ID=" +
              neu),
        "12.50|" + std::to_string(m_schulzeBank) + "|Neu|-");

    // "12.50": the dot is a thousands dot. Cancel takes the change back.
    imListenDialog([&](CZahlungsauftragListeDlg& d) {
        waehlen(d, {unsigned(std::stoul(neu))});
        TestScript::OnDialog(IDD_ZAHLUNGSAUFTRAG_EDIT, [&](CDialog& e) {
            TestScript::Type(e, IDC_ZAHLUNG_BETRAG, "12.50");
            TestScript::Focus(e, IDC_ZAHLUNG_VERWENDUNG1);
            // With the dot dropped, 12.50 reads as 1250. The value is in the table as soon as the
            // field is left, so the editor's Cancel has to write 12.50 back.
            EXPECT_EQ(value("SELECT Betrag FROM zahlungsauftrag WHERE ID=" + neu), "1250.00");
            TestScript::Click(e, IDCANCEL);
        });
        TestScript::Click(d, IDC_ZAHLUNGEN_BEARBEITEN);
        TestScript::Click(d, IDOK);
    });
    EXPECT_EQ(value("SELECT Betrag FROM zahlungsauftrag WHERE ID=" + neu), "12.50");
}

TEST_F(ZahlungsauftragRoute, AnOrderThatVanishedEndsTheCollection)
{
    imListenDialog([&](CZahlungsauftragListeDlg& d) {
        eigeneWaehlen(d);
        waehlen(d, {m_auftragMeier});
        // Deleted behind the dialog's back: the row is still selected in the list, but the
        // collection finds no record for it.
        exec("DELETE FROM zahlungsauftrag WHERE ID=" + std::to_string(m_auftragMeier));
        TestScript::OnMessageBox(IDOK, "Es wurde kein Zahlungsauftrag gefunden.");
        TestScript::Click(d, IDC_ZAHLUNGEN_DISKETTE);
        TestScript::Click(d, IDOK);
    });
    EXPECT_TRUE(fs::is_empty(m_files));
    EXPECT_EQ(value("SELECT COUNT(*) FROM zahlungsauftrag WHERE Datum=CURDATE()"), "0");
}

TEST_F(ZahlungsauftragRoute, AConnectionLostWhileStampingKeepsTheOrdersAndTheFiles)
{
    const std::string vorher = auftraege();
    const fs::path sepa = m_files / "a.xml", dtaus = m_files / "a.txt";
    // The second order's stamp takes long enough for the connection to be killed meanwhile.
    exec("CREATE TRIGGER slow_stamp BEFORE UPDATE ON zahlungsauftrag FOR EACH ROW SET "
         "NEW.Verwendung1=IF(NEW.ID=" +
         std::to_string(m_auftragSchulze) + " AND SLEEP(5)=0,NEW.Verwendung1,NEW.Verwendung1)");
    imListenDialog([&](CZahlungsauftragListeDlg& d) {
        eigeneWaehlen(d);
        waehlen(d, {m_auftragMeier, m_auftragSchulze});
        TestScript::OnMessageBox(IDOK, "Die Verbindung zum Datenbankserver ist unterbrochen.");
        {
            // Given the thread ID of the program's own connection and a pattern for the stamping
            // statement. The braces end its life before OK is clicked, so that it cannot touch
            // what follows.
            kvtest::ConnectionKiller killer(mysql_thread_id(g_pDatenbank->GetMySQL()),
                                            "INFO LIKE 'UPDATE%zahlungsauftrag%'");
            diskette(d, sepa, dtaus, {});
        }
        TestScript::Click(d, IDOK);
    });
    exec("DROP TRIGGER slow_stamp");
    // Meier's order, stamped before the loss, has to be back as it was too: either all orders of a
    // run are stamped or none. The files were written before the stamping began and stay.
    EXPECT_EQ(auftraege(), vorher);
    EXPECT_TRUE(fs::exists(sepa) && fs::exists(dtaus));
}

TEST_F(ZahlungsauftragRoute, CancelTakesBackAnOrderAddedAndOrdersDeleted)
{
    const std::string vorher = auftraege();
    imListenDialog([&](CZahlungsauftragListeDlg& d) {
        // A new order starts with the address search; Enter in a field only moves on.
        TestScript::OnDialog(IDD_ZAHLUNGSAUFTRAG_EDIT, [&](CDialog& e) {
            EXPECT_EQ(TestScript::Text(e, IDC_ZAHLUNG_BETRAG), CString()) << "a blank order";
            TestScript::Type(e, IDC_ZAHLUNG_BETRAG, "7,00");
            TestScript::Focus(e, IDC_ZAHLUNG_VERWENDUNG1);
            TestScript::PressKey(e, VK_RETURN);
            EXPECT_TRUE(e.IsWindowVisible()) << "Enter in a field does not close";
            // The row exists before OK, as leaving the amount field has stored it. The editor's
            // Cancel therefore has to delete a real record.
            EXPECT_EQ(value("SELECT COUNT(*) FROM zahlungsauftrag WHERE Betrag=7"), "1") << "stored at once";
            TestScript::Click(e, IDCANCEL);
        });
        TestScript::OnDialog(IDD_ADRESSESUCHEN, [&](CDialog& s) {
            auto* liste = dynamic_cast<CListe*>(s.GetDlgItem(IDC_ADR_LISTE));
            ASSERT_NE(liste, nullptr);
            ASSERT_TRUE(liste->SelectRowByID(m_meier));
            TestScript::Click(s, IDOK);
        });
        TestScript::Click(d, IDC_ZAHLUNGEN_HINZUFUEGEN);
        EXPECT_EQ(auftraege(), vorher) << "the editor's Cancel removes the order it added";

        waehlen(d, {m_auftragMeier, m_auftragSchulze});
        TestScript::OnMessageBox(IDYES, "Sollen die markierten Zeilen wirklich gelöscht werden?");
        TestScript::Click(d, IDC_ZAHLUNGEN_LOESCHEN);
        EXPECT_EQ(d.m_Liste.GetCount(), 0);
        EXPECT_EQ(value("SELECT COUNT(*) FROM zahlungsauftrag"), "0");
        TestScript::Click(d, IDCANCEL);
    });
    // The comparison includes the IDs, so the deleted orders have to return under their old
    // numbers and not as new records.
    EXPECT_EQ(auftraege(), vorher) << "the list's Cancel brings the deleted orders back";
}
