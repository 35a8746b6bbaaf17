// "e&Mail versenden" from the main menu: the editor keeps its e-mail in the database from the
// start, sends one message per receiver with his own salutation to a stand-in sendmail that
// records each message, and "Abbrechen" takes back what was not sent.
#include "addresses/AdresseSelektieren.h"
#include "addresses/AktivitaetenAuswertenDlg.h"
#include "addresses/SelektionRes.h"
#include "core/Escape.h"
#include "platform/afxbase/Base64.h"
#include "platform/afx/FileDialog.h"
#include "family/kvdata/records/Eigenschaft.h"
#include "family/kvdata/windows/Vorgang.h"
#include "family/kvimmoass/records/Adresse.h"
#include "family/kvimmoass/records/Person.h"
#include "platform/winbase/Registry.h"
#include "shell/AdminDlgRes.h"
#include "shell/EmailEditDlg.h"
#include "shell/EmailRes.h"
#include "shell/MainFrameRes.h"
#include "app/tests/KorvdeskAppFixture.h"
#include "shell/tests/ListClick.h"
#include "testsupport/ConnectionKiller.h"

#include <wx/listctrl.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using kvafx::TestScript;

namespace
{
// A file that cannot be opened gives an empty string, so a missing message shows up as a failed
// comparison and not as an exception.
std::string readFile(const fs::path& p)
{
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// The text part of a message as the receiver reads it.
std::string bodyOf(const std::string& mail)
{
    // The charset stands in the header of the text part, so searching for it skips the message's
    // own headers.
    const size_t at = mail.find("charset=UTF-8");
    if (at == std::string::npos)
        return "<no text part>";
    // An empty line ends the part's header; the 4 steps over its two line ends to the first
    // character of the content.
    const size_t start = mail.find("\r\n\r\n", at) + 4;
    // Base64 has no hyphen in its alphabet, so the next "--" can only begin the boundary after the
    // part. Content that does not decode gives a readable marker that fails the comparison.
    return DecodeBase64(mail.substr(start, mail.find("--", start) - start), "\r\n").value_or("<not base64>");
}

// Runs the started application against a shell script in place of sendmail, so a test can read
// what would have gone out. The script numbers the messages from 1 in m_mail, where messages() and
// message() look for them. editor() opens the e-mail editor from the menu and hands it to the
// test's action, while the state of the e-mail is checked in the tables emails, emailversand and
// emailanhang.
class EmailRoute : public kvtest::KorvdeskApp
{
  protected:
    void SetUp() override
    {
        kvtest::KorvdeskApp::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // Each message goes to a file of its own; a file "failN" makes the N-th hand-over fail.
        m_mail = m_dir / "mail";
        fs::create_directories(m_mail);
        const fs::path program = m_dir / "sendmail";
        const std::string d = m_mail.string();
        // The script keeps the number of the last message in "count". With no such file it starts
        // from 0, so the first message becomes message1. It stores its input before it looks for a
        // "fail" file, so a refused message is recorded too. The temporary stream closes at the
        // end of the statement, which leaves the script complete before it can be run.
        std::ofstream(program) << "#!/bin/sh\n"
                                  "n=$(( $(cat '"
                               << d << "/count' 2>/dev/null || echo 0) + 1 ))\necho $n > '" << d
                               << "/count'\ncat > '" << d << "/message'$n\n[ -f '" << d
                               << "/fail'$n ] && exit 1\nexit 0\n";
        // Sets the execute bit, without which the script could not be started.
        fs::permissions(program, fs::perms::owner_all);
        ASSERT_TRUE(kvwin::Registry::SetString("Software\\Quillmark\\korvane desk\\Mail", "Sendmail",
                                               program.string().c_str()));
        ASSERT_TRUE(startAsFirstAdministrator());
    }

    // An address with one person, whose salutation and e-mail address are his own.
    unsigned adresse(const char* firma, const char* name, const char* ansprache, const char* email,
                     unsigned* idPerson = nullptr)
    {
        CAdresse a;
        a.FirmenName = firma;
        a.SetSuchbegriff(firma);
        // EXPECT instead of ASSERT, because gtest's fatal assertions cannot be used in a function
        // that returns a value.
        EXPECT_GT(a.Insert(), 0);
        CPerson p;
        // The ID comes from the insert above, so the address has to be stored before its person.
        p.IDAdr = int(a.ID);
        p.Name = name;
        p.Ansprache = ansprache;
        p.Email = email;
        EXPECT_GT(p.Insert(), 0);
        if (idPerson)
            *idPerson = p.ID;
        return a.ID;
    }
    int messages() const
    {
        // Counts upwards from message1 and stops at the first gap, so files left from an earlier
        // round are seen only if the numbering is unbroken.
        int n = 0;
        while (fs::exists(m_mail / ("message" + std::to_string(n + 1))))
            ++n;
        return n;
    }
    std::string message(int n) const { return readFile(m_mail / ("message" + std::to_string(n))); }
    // Runs the editor from the menu; the action works in it and closes it.
    void editor(std::function<void(CEmailEditDlg&)> action)
    {
        bool ran = false;
        // Registered before the command is sent, as the editor opens in response to it.
        TestScript::OnDialog(IDD_EMAIL_EDIT, [&](CDialog& d) {
            ran = true;
            // A cast to a reference throws if another class of dialog appears under this ID.
            action(dynamic_cast<CEmailEditDlg&>(d));
        });
        sendCommand(ID_EMAIL_VERSENDEN);
        KV_EXPECT_SOON(ran);
    }
    // Types subject and body; leaving the body stores both.
    void typeBody(CEmailEditDlg& d, const char* subject, const char* body)
    {
        TestScript::Type(d, IDC_EMAIL_BETREFF, subject);
        TestScript::Type(d, IDC_EMAIL_TEXT, body);
        // Putting the focus back on the subject makes the body lose it, which triggers the
        // storing. The check after it waits for the subject to arrive in the e-mail's row.
        TestScript::Focus(d, IDC_EMAIL_BETREFF);
        KV_ASSERT_EQ_SOON(value(Format("SELECT Subject FROM emails WHERE ID=%u", d.m_Email.ID)), subject);
    }
    // The number comes back as text, so callers compare it with strings such as "1".
    std::string count(const char* table) { return value(std::string("SELECT COUNT(*) FROM ") + table); }

    fs::path m_mail;
};
} // namespace

// Fills all three tables through the open editor and cancels without sending. Nothing has gone
// out, so the e-mail, its receiver and its two attachments all have to disappear.
TEST_F(EmailRoute, TheMenuOpensAnEmailThatCancelRemovesWithItsReceiversAndFiles)
{
    const unsigned idAdr = adresse("Alpha GmbH", "Ähre", "Sehr geehrte Frau Ähre,", "anna@example.org");
    // GetMenuState() returns -1 for a command the menu does not have, so this proves the entry
    // exists.
    ASSERT_NE(frame()->GetMenu()->GetMenuState(ID_EMAIL_VERSENDEN, MF_BYCOMMAND), UINT(-1));
    editor([&](CEmailEditDlg& d) {
        // The e-mail row is there from the opening on.
        EXPECT_EQ(count("emails"), "1");
        // Person 0 names the address alone as the receiver.
        d.SetEmpfaenger(0, idAdr);
        d.AddAnhang("/tmp/angebot.pdf");
        // A file chosen in the editor is stored as chosen, backslashes and all.
        TestScript::OnFileDialog([](CFileDialog& f) {
            EXPECT_TRUE(f.IsOpen());
            EXPECT_EQ(f.GetFilter(), CString("Alle Dateien (*.*)|*.*|"));
            f.SetPathName("/daten/a\\b.txt");
            return IDOK;
        });
        TestScript::Click(d, IDC_EMAIL_DATEI_HINZUFUEGEN);
        EXPECT_EQ(count("emailversand"), "1");
        // The path holds a single backslash followed by b. Put into an SQL string unescaped, MySQL
        // would read the pair as a backspace character and the stored path would differ.
        EXPECT_EQ(value("SELECT GROUP_CONCAT(Dateipfad ORDER BY ID SEPARATOR '|') FROM emailanhang"),
                  "/tmp/angebot.pdf|/daten/a\\b.txt");
        EXPECT_EQ(d.m_ListeAnhaenge.GetCount(), 2);
        TestScript::Click(d, IDCANCEL);
    });
    EXPECT_EQ(count("emails"), "0");
    EXPECT_EQ(count("emailversand"), "0");
    EXPECT_EQ(count("emailanhang"), "0");
    EXPECT_EQ(messages(), 0);
}

// Switches the display between placeholders and values and checks after the switch that only the
// display changed, since the stored body has to keep the placeholders for the other receivers.
TEST_F(EmailRoute, PlaceholdersShowAsTypedOrWithTheReceiversValuesWhileTheBodyKeepsThem)
{
    unsigned idPerson = 0;
    const unsigned idAdr =
        adresse("Alpha GmbH", "Ähre", "Sehr geehrte Frau Ähre,", "anna@example.org", &idPerson);
    editor([&](CEmailEditDlg& d) {
        d.SetEmpfaenger(idPerson, idAdr);
        // The list is reloaded to show the new receiver, and selecting its row loads the address.
        // The test waits for that, since the values shown later come from the selected receiver.
        d.m_ListeEmpfaenger.LoadData(int(d.m_Email.ID));
        d.m_ListeEmpfaenger.SelectFirstRow();
        KV_ASSERT_EQ_SOON(d.m_Adresse.ID, idAdr);
        TestScript::Type(d, IDC_EMAIL_TEXT, "");
        d.SendMessage(WM_COMMAND, MAKEWPARAM(ID_EMAIL_ANSPRACHE, 0), 0);
        // These keys add to the text between the two inserted placeholders, whereas the Type()
        // above set the whole text.
        TestScript::TypeKeys(d, IDC_EMAIL_TEXT, " Gruß ");
        d.SendMessage(WM_COMMAND, MAKEWPARAM(ID_EMAIL_BEARBEITER, 0), 0);
        EXPECT_EQ(TestScript::Text(d, IDC_EMAIL_TEXT), CString("«Ansprache» Gruß «Bearbeiter»"));
        EXPECT_TRUE(d.GetDlgItem(IDC_EMAIL_FELD_EINFUEGEN)->IsWindowEnabled());

        TestScript::Click(d, IDC_EMAIL_FELD); // off: the values
        // The salutation brings its own comma, and "Bearbeiter" becomes the name of the logged-in
        // user.
        EXPECT_EQ(TestScript::Text(d, IDC_EMAIL_TEXT), CString("Sehr geehrte Frau Ähre, Gruß chefin"));
        // Placeholders can be inserted only while they are shown as typed.
        EXPECT_FALSE(d.GetDlgItem(IDC_EMAIL_FELD_EINFUEGEN)->IsWindowEnabled());
        // Leaves the body while it shows values: what gets stored must still be the text with
        // placeholders, not the one on the screen.
        TestScript::Focus(d, IDC_EMAIL_BETREFF);
        KV_EXPECT_EQ_SOON(value("SELECT Body FROM emails"), "«Ansprache» Gruß «Bearbeiter»");

        TestScript::Click(d, IDC_EMAIL_FELD); // on again
        EXPECT_EQ(TestScript::Text(d, IDC_EMAIL_TEXT), CString("«Ansprache» Gruß «Bearbeiter»"));
        // Enter in the subject moves on instead of closing.
        TestScript::Focus(d, IDC_EMAIL_BETREFF);
        TestScript::PressKey(d, VK_RETURN);
        EXPECT_TRUE(d.IsWindowVisible());
        // OK without sending keeps the e-mail and its undated receiver, unlike Cancel.
        TestScript::Click(d, IDOK);
    });
    EXPECT_EQ(count("emails"), "1");
    EXPECT_EQ(count("emailversand"), "1");
}

// Sends twice. The first round breaks off at the second receiver and dates only the first; the
// second round starts over with all three and dates them all.
TEST_F(EmailRoute, EachReceiverGetsHisOwnSalutationAndIsDatedOnceHisMessageWentOut)
{
    const fs::path anlage = m_dir / "angebot.txt";
    std::ofstream(anlage) << "Angebot\n";
    unsigned p1 = 0, p2 = 0;
    const unsigned a1 = adresse("Alpha GmbH", "Ähre", "Sehr geehrte Frau Ähre,", "anna@example.org", &p1);
    const unsigned a2 = adresse("Beta KG", "Bernd", "Lieber Bernd,", "bernd@example.org", &p2);
    // The same firm's second person, for the third receiver.
    CPerson dritte;
    // Shares the address with the second receiver, so only the person's ID can lead to the right
    // salutation and e-mail address.
    dritte.IDAdr = int(a2);
    dritte.Name = "Carla";
    dritte.Ansprache = "Liebe Carla,";
    dritte.Email = "carla@example.org";
    ASSERT_GT(dritte.Insert(), 0);

    // The second of three hand-overs fails: the first keeps its date, the rest stay undated.
    std::ofstream(m_mail / "fail2") << "";
    editor([&](CEmailEditDlg& d) {
        d.SetEmpfaenger(p1, a1);
        d.SetEmpfaenger(p2, a2);
        d.SetEmpfaenger(dritte.ID, a2);
        d.AddAnhang(anlage.string());
        typeBody(d, "Ihr Angebot", "«Ansprache»\nanbei das Angebot.");
        TestScript::OnMessageBox(IDOK, "eMail konnte nicht versendet werden.");
        TestScript::Click(d, IDC_EMAIL_ABSCHICKEN);
        // Two, not one: the script stores the refused message before it reports failure. Not three
        // either, because sending stops at the first refusal.
        EXPECT_EQ(messages(), 2);
        // The comparison with the year 2000 tells a real sending date from the value an undated
        // receiver holds.
        EXPECT_EQ(value("SELECT COUNT(*) FROM emailversand WHERE Datum > '2000-01-01'"), "1");
        EXPECT_EQ(value("SELECT IDPerson FROM emailversand WHERE Datum > '2000-01-01'"), std::to_string(p1));
        // Sent again with nothing failing: all three go out, each with his salutation.
        fs::remove(m_mail / "fail2");
        // Without the counter the script starts at 1 again. Had it stayed at 2, the next messages
        // would be numbered 3 to 5 and messages() would find no message1.
        fs::remove(m_mail / "count");
        for (int i = 1; i <= 2; ++i)
            fs::remove(m_mail / ("message" + std::to_string(i)));
        TestScript::OnMessageBox(IDOK, "eMail wurde versendet.");
        TestScript::Click(d, IDC_EMAIL_ABSCHICKEN);
        // "Abbrechen" after sending keeps the e-mail and its dates.
        TestScript::Click(d, IDCANCEL);
    });
    ASSERT_EQ(messages(), 3);
    // In the order in which the receivers were set, which is also the order of sending.
    const std::pair<const char*, const char*> expected[] = {
        {"To: anna@example.org", "Sehr geehrte Frau Ähre,\nanbei das Angebot."},
        {"To: bernd@example.org", "Lieber Bernd,\nanbei das Angebot."},
        {"To: carla@example.org", "Liebe Carla,\nanbei das Angebot."},
    };
    for (int i = 0; i < 3; ++i)
    {
        const std::string m = message(i + 1);
        EXPECT_NE(m.find(expected[i].first), std::string::npos) << m;
        EXPECT_EQ(bodyOf(m), expected[i].second) << m;
        EXPECT_NE(m.find("filename=\"angebot.txt\""), std::string::npos) << m;
        EXPECT_NE(m.find("Subject: Ihr Angebot"), std::string::npos) << m;
    }
    EXPECT_EQ(count("emails"), "1");
    EXPECT_EQ(value("SELECT COUNT(*) FROM emailversand WHERE Datum > '2000-01-01'"), "3");
    // The salutations went only into the messages; the stored body still has the placeholder.
    EXPECT_EQ(value("SELECT Body FROM emails"), "«Ansprache»\nanbei das Angebot.");
}

// Both obstacles are found before the first hand-over, so the script is not called once, and
// Cancel can still remove everything.
TEST_F(EmailRoute, NoReceiversOrAnUnreadableAttachmentSendNothing)
{
    const unsigned idAdr = adresse("Alpha GmbH", "Ähre", "Sehr geehrte Frau Ähre,", "anna@example.org");
    editor([&](CEmailEditDlg& d) {
        typeBody(d, "Leer", "Text");
        TestScript::OnMessageBox(IDOK, "Die eMail hat keine Empfänger.");
        TestScript::Click(d, IDC_EMAIL_ABSCHICKEN);

        d.SetEmpfaenger(0, idAdr);
        // Two ways to be unreadable: a path where nothing exists, and a folder, which exists but
        // is no file. Checking for existence alone would let the folder pass.
        const std::string fehlt = (m_dir / "fehlt.pdf").string();
        const std::string ordner = m_dir.string();
        for (const std::string& path : {fehlt, ordner})
        {
            CEmailAnhang a;
            EXPECT_EQ(a.Exists(0), 1);
            // The attachment is written straight to the table, past the editor's own methods, so
            // sending has to take its attachments from the database.
            a.IDEmail = int(d.m_Email.ID);
            a.Dateipfad = path;
            ASSERT_GT(a.Insert(), 0);
            TestScript::OnMessageBox(
                IDOK, CString(("Die Anlage \"" + path + "\" kann nicht gelesen werden.").c_str()));
            TestScript::Click(d, IDC_EMAIL_ABSCHICKEN);
            // Removed before the next round, so that the message box there names the path of that
            // round.
            a.Delete();
        }
        TestScript::Click(d, IDCANCEL);
    });
    EXPECT_EQ(messages(), 0);
    EXPECT_EQ(count("emails"), "0");
    EXPECT_EQ(count("emailversand"), "0");
}

// The caller's receiver is stored before the dialog runs. When the editor gives up at the start,
// it has to remove that row too, together with its e-mail.
TEST_F(EmailRoute, WithoutAMailProgramTheEditorSaysSoAndTakesBackWhatACallerStored)
{
    // Changed after the application has started, so the editor has to look at the setting when it
    // opens and not rely on an earlier reading.
    ASSERT_TRUE(kvwin::Registry::SetString("Software\\Quillmark\\korvane desk\\Mail", "Sendmail",
                                           (m_dir / "kein-sendmail").string().c_str()));
    const unsigned idAdr = adresse("Alpha GmbH", "Ähre", "Sehr geehrte Frau Ähre,", "anna@example.org");
    // A caller stores a receiver before the run, as the other modules do.
    TestScript::OnMessageBox(IDOK, "Es ist kein E-Mail-Versand eingerichtet.");
    // The dialog has already ended when the handler gets it; there is nothing left to click.
    TestScript::OnDialog(IDD_EMAIL_EDIT, [](CDialog& d) { EXPECT_TRUE(d.IsEnded()); });
    CEmailEditDlg dlg(frame());
    dlg.SetEmpfaenger(0, idAdr);
    EXPECT_EQ(count("emailversand"), "1");
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    EXPECT_EQ(count("emails"), "0");
    EXPECT_EQ(count("emailversand"), "0");
}

// Three hits lead to two receivers. Alpha has no criterion and must get nothing.
TEST_F(EmailRoute, TheSelectionsEmailWritesToEachSelectedAddressOnce)
{
    const unsigned alpha = adresse("Alpha GmbH", "Ähre", "Sehr geehrte Frau Ähre,", "anna@example.org");
    const unsigned beta = adresse("Beta AG", "Berg", "Lieber Bernd,", "bernd@example.org");
    const unsigned gamma = adresse("Gamma KG", "Gans", "Liebe Carla,", "carla@example.org");
    CEigenschaft e;
    e.Init("adreigenschaft");
    EXPECT_EQ(e.Exists(0), 1);
    EXPECT_EQ(e.GetText().Exists(0), 1);
    // Gamma carries both criteria and so stands twice in the selection.
    e.Add("Kunde", beta);
    e.Add("Kunde", gamma);
    e.Add("Messe", gamma);

    bool ran = false;
    TestScript::OnDialog(IDD_ADRESSE_SELEKTIEREN, [&](CDialog& d) {
        ran = true;
        auto& dlg = dynamic_cast<CAdresseSelektieren&>(d);
        EXPECT_TRUE(d.GetDlgItem(IDC_SEL_EMAIL)->IsWindowEnabled());
        EXPECT_FALSE(d.GetDlgItem(IDC_SEL_ZUORDNEN)->IsWindowEnabled());
        doubleClickRow(d, IDC_SEL_EIGENSCHAFTEN, 0);
        // Row 0 again on purpose: the first criterion has left the list and the second has moved
        // up into its place. The three rows counted in "auswahl" below agree with two different
        // criteria.
        doubleClickRow(d, IDC_SEL_EIGENSCHAFTEN, 0);
        ASSERT_EQ(dlg.m_ListeKriterien.GetCount(), 2);
        // Registered inside the outer handler, before the click that opens the editor on top of
        // the selection.
        TestScript::OnDialog(IDD_EMAIL_EDIT, [&](CDialog& m) {
            auto& mail = dynamic_cast<CEmailEditDlg&>(m);
            // "Kunde" finds Beta and Gamma, "Messe" finds Gamma again; the receivers hold Gamma
            // once.
            EXPECT_EQ(mail.m_ListeEmpfaenger.GetCount(), 2);
            typeBody(mail, "Einladung", "«Ansprache»\nwir laden ein.");
            TestScript::OnMessageBox(IDOK, "eMail wurde versendet.");
            TestScript::Click(m, IDC_EMAIL_ABSCHICKEN);
            TestScript::Click(m, IDOK);
        });
        TestScript::Click(d, IDC_SEL_EMAIL);
        // Computed and shown first, as "Word" and "Excel" do.
        EXPECT_EQ(dlg.m_ListeErgebnis.GetCount(), 2);
        // One row for each hit, 2 for "Kunde" and 1 for "Messe", while the list of results shows
        // the two addresses.
        EXPECT_EQ(count("auswahl"), "3");
        // Disabled at the beginning, this button becomes available once there is a result.
        EXPECT_TRUE(d.GetDlgItem(IDC_SEL_ZUORDNEN)->IsWindowEnabled());
        TestScript::Click(d, IDC_SEL_SCHLIESSEN);
    });
    sendCommand(ID_ADRESSENSELEKTION);
    KV_ASSERT_SOON(ran);
    ASSERT_EQ(messages(), 2);
    const std::pair<const char*, const char*> expected[] = {
        {"To: bernd@example.org", "Lieber Bernd,\nwir laden ein."},
        {"To: carla@example.org", "Liebe Carla,\nwir laden ein."},
    };
    for (int i = 0; i < 2; ++i)
    {
        const std::string m = message(i + 1);
        EXPECT_NE(m.find(expected[i].first), std::string::npos) << m;
        EXPECT_EQ(bodyOf(m), expected[i].second) << m;
    }
    // Beta was inserted before Gamma and has the smaller ID, so it comes first in the joined text.
    EXPECT_EQ(value("SELECT GROUP_CONCAT(IDAdr ORDER BY IDAdr) FROM emailversand WHERE Datum > '2000-01-01'"),
              std::to_string(beta) + "," + std::to_string(gamma));
    EXPECT_EQ(value("SELECT COUNT(*) FROM emailversand WHERE IDAdr=" + std::to_string(alpha)), "0");
}

// Goes from a chosen activity title to the receivers. Cancel in the editor takes back the e-mail
// and its receiver but leaves the computed selection in place.
TEST_F(EmailRoute, TheActivityEvaluationsEmailAddressesTheChosenTitlesAddressesAndCancelTakesItBack)
{
    const unsigned alpha = adresse("Alpha GmbH", "Ähre", "Sehr geehrte Frau Ähre,", "anna@example.org");
    const unsigned beta = adresse("Beta AG", "Berg", "Lieber Bernd,", "bernd@example.org");
    CVorgang vorgang;
    EXPECT_EQ(vorgang.Exists(0), 1);
    // Turns strict mode off for this connection, so that the INSERT below may leave out columns
    // that have no default.
    exec("SET SESSION sql_mode=''");
    // Two calls to Alpha give two selection rows but one receiver; Beta had only a visit.
    for (const auto& [id, titel] : {std::pair{alpha, "Anruf"}, {alpha, "Anruf"}, {beta, "Besuch"}})
        exec(Format("INSERT INTO vorgang (IDAdr, Titel, Datum, Zeit) VALUES (%u, '%s', 20260110, 0)", id, titel));

    bool ran = false;
    TestScript::OnDialog(IDD_AKTIVITAETEN_AUSWERTEN, [&](CDialog& d) {
        ran = true;
        auto& dlg = dynamic_cast<CAktivitaetenAuswertenDlg&>(d);
        EXPECT_FALSE(d.GetDlgItem(IDC_AKT_EMAIL)->IsWindowEnabled()) << "no title chosen";
        ASSERT_TRUE(dlg.m_ListeAktivitaeten.SelectRow(0)); // "Anruf"
        KV_ASSERT_SOON(d.GetDlgItem(IDC_AKT_EMAIL)->IsWindowEnabled());
        bool editor = false;
        TestScript::OnDialog(IDD_EMAIL_EDIT, [&](CDialog& m) {
            editor = true;
            auto& mail = dynamic_cast<CEmailEditDlg&>(m);
            // Both calls belong to Alpha, so two selection rows shrink to one receiver.
            ASSERT_EQ(mail.m_ListeEmpfaenger.GetCount(), 1);
            EXPECT_EQ(value("SELECT IDAdr FROM emailversand"), std::to_string(alpha));
            TestScript::Click(m, IDCANCEL);
        });
        TestScript::Click(d, IDC_AKT_EMAIL);
        EXPECT_TRUE(editor);
        EXPECT_EQ(dlg.m_ListeErgebnis.GetCount(), 1) << "computed and shown first";
        EXPECT_EQ(count("auswahl"), "2");
        EXPECT_TRUE(d.GetDlgItem(IDC_AKT_ZUORDNEN)->IsWindowEnabled());
        TestScript::Click(d, IDC_AKT_SCHLIESSEN);
    });
    sendCommand(ID_AKTIVITAETEN_AUSWERTEN);
    KV_ASSERT_SOON(ran);
    EXPECT_EQ(messages(), 0);
    EXPECT_EQ(count("emails"), "0");
    EXPECT_EQ(count("emailversand"), "0");
}

// Breaks the connection at a chosen point: the second message has gone out and its date is just
// being written. The third receiver still has to be served and dated after the loss.
TEST_F(EmailRoute, AConnectionLostWhileDatingAReceiverIsToldOnceAndTheSentKeepTheirDates)
{
    const unsigned a1 = adresse("Alpha GmbH", "Ähre", "Sehr geehrte Frau Ähre,", "anna@example.org");
    const unsigned a2 = adresse("Beta AG", "Berg", "Lieber Bernd,", "bernd@example.org");
    const unsigned a3 = adresse("Gamma KG", "Gans", "Liebe Carla,", "carla@example.org");
    // The second receiver's date waits on the server, so the connection dies while it is written.
    CEmailVersand v;
    // The trigger below can be created only on a table that exists.
    EXPECT_EQ(v.Exists(0), 1);
    // Only the row of the second address sleeps. SLEEP() gives 0 when it runs to its end, and both
    // branches of the IF return the old Zeit, so the trigger costs time and changes no value.
    exec(Format("CREATE TRIGGER slow_versand BEFORE UPDATE ON emailversand FOR EACH ROW SET "
                "NEW.Zeit=IF(NEW.IDAdr=%u AND SLEEP(5)=0, NEW.Zeit, NEW.Zeit)",
                a2));
    editor([&](CEmailEditDlg& d) {
        for (unsigned a : {a1, a2, a3})
            d.SetEmpfaenger(0, a);
        typeBody(d, "Hinweis", "«Ansprache»");
        // Two boxes are expected in this order: first the lost connection, then the success
        // report, as all hand-overs succeeded.
        TestScript::OnMessageBox(IDOK, "Die Verbindung zum Datenbankserver ist unterbrochen.");
        TestScript::OnMessageBox(IDOK, "eMail wurde versendet.");
        {
            // Takes the ID of the editor's own connection before sending begins. The condition
            // waits until the UPDATE has run for more than 300 ms, which means it is inside the 5
            // second sleep and the date is not yet written.
            kvtest::ConnectionKiller killer(mysql_thread_id(g_pDatenbank->GetMySQL()),
                                            "INFO LIKE 'UPDATE%emailversand%' AND TIME_MS > 300");
            TestScript::Click(d, IDC_EMAIL_ABSCHICKEN);
            // The killer has finished before Cancel is clicked, so it cannot hit a later
            // statement.
            killer.join();
        }
        // What went out is on record: "Abbrechen" takes none of it back.
        TestScript::Click(d, IDCANCEL);
    });
    exec("DROP TRIGGER slow_versand");
    const auto& texts = TestScript::MessageBoxTexts();
    // One message for one loss; dating the third receiver must not bring up a second.
    EXPECT_EQ(std::count(texts.begin(), texts.end(), CString("Die Verbindung zum Datenbankserver ist unterbrochen.")),
              1);
    // Every message went out; the receiver whose date was lost stays undated, the others keep theirs.
    EXPECT_EQ(messages(), 3);
    EXPECT_EQ(count("emails"), "1");
    // The receivers were created in the order a1, a2, a3, so the gap in the middle is the one
    // whose update was killed.
    EXPECT_EQ(value("SELECT GROUP_CONCAT(IF(Datum > '2000-01-01', 'datiert', '-') ORDER BY IDAdr) FROM emailversand"),
              "datiert,-,datiert");
}
