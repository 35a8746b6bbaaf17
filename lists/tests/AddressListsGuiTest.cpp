/*
 * Runs the lists around an address against a real test database and checks the cell texts they
 * would show. A test inserts its rows through records or plain SQL, creates a host window, calls
 * Init on its list, loads it and compares whole columns with literal values. That order matters:
 * the window comes before Init, Init before the first load, and DestroyWindow closes the host at
 * the end. The fixture holds the one database object that the records and lists reach through
 * global pointers. Most inserted data includes rows that must stay out, so that a lost filter or a
 * doubled join row shows up as a wrong column.
 */
#include "core/Datenbank.h"
#include "core/Escape.h"
#include "core/tests/FixedClock.h"
#include "lists/ListeAdressVerbindung.h"
#include "lists/ListePersonenAuswahl.h"
#include "lists/ListeBankverbindung.h"
#include "lists/ListeEigenschaften.h"
#include "lists/ListeEmail.h"
#include "lists/ListeGeburtstage.h"
#include "lists/ListeVorgang.h"
#include "lists/ListeWordDocs.h"
#include "lists/tests/ListTestHost.h"
#include "platform/afx/Dialog.h"
#include "platform/afx/Script.h"
#include "family/kvdata/records/AdressVerbindung.h"
#include "family/kvdata/records/AuswahlPersonen.h"
#include "family/kvdata/records/Eigenschaft.h"
#include "family/kvdata/windows/Vorgang.h"
#include "family/kvdata/records/WordDocs.h"
#include "family/kvimmoass/records/Email.h"
#include "family/kvimmoass/records/Konto.h"
#include "resource.h"
#include "testsupport/GuiEnvironment.h"
#include "testsupport/TempPath.h"
#include "testsupport/TestDatabase.h"

#include <gtest/gtest.h>

#include <ctime>
#include <filesystem>
#include <fstream>
#include <functional>

using kvafx::TestScript;

namespace
{
// Fixes the test dialog and its list control, so a test names just the list class it wants to
// host.
template <typename List> using CHost = listtest::CHost<List, IDD_LISTTEST, IDC_LISTTEST_LIST>;

// Opens the test's own database, publishes it through the global pointers and offers helpers that
// insert a record and return its ID for use as a foreign key.
class AddressListsTest : public kvtest::DbTest
{
  protected:
    void SetUp() override
    {
        kvtest::DbTest::SetUp();
        // A fatal failure or skip in the base SetUp merely returns from that function, so it has
        // to be asked for here before the connection is used.
        if (IsSkipped() || HasFatalFailure())
            return;
        m_db.m_strName = databaseName();
        ASSERT_EQ(m_db.OpenDatabase(connection()), 1);
        // The records below are built without a connection argument, so the pointers have to be
        // set before the first of them is used. Main and bookkeeping data share one database here.
        SetDatabasePointer(&m_db, nullptr);
        SetFibuDatabasePointer(&m_db);
        ASSERT_EQ(CAdresse().Exists(1), 1);
        ASSERT_EQ(CPerson().Exists(1), 1);
        ASSERT_EQ(CUser().Exists(1), 1);
        ASSERT_EQ(CVorgang().Exists(1), 1);
        ASSERT_EQ(CVorgangStandard().Exists(1), 1);
    }
    void TearDown() override
    {
        // The pointers refer to a member of this fixture, which ends with the test; they are
        // cleared before the base class takes down the database beneath them.
        SetFibuDatabasePointer(nullptr);
        SetDatabasePointer(nullptr, nullptr);
        kvtest::DbTest::TearDown();
    }
    unsigned address(const char* suchbegriff, const char* firma = "", const char* email = "")
    {
        CAdresse a;
        a.Suchbegriff = suchbegriff;
        a.FirmenName = firma;
        a.FirmenEmail = email;
        return a.QuickInsert(false);
    }
    unsigned user(const char* name)
    {
        CUser u;
        u.Name = name;
        return u.QuickInsert(false);
    }
    // Reads the cells through GetCellText, so the tests compare displayed text rather than stored
    // values. An empty list gives an empty vector.
    template <typename List> std::vector<std::string> column(List& list, int c)
    {
        std::vector<std::string> out;
        for (int i = 0; i < list.GetCount(); ++i)
            out.push_back(list.GetCellText(i, c));
        return out;
    }
    CDatenbank m_db;
};

// A text as an SQL literal for the fixture's own statements, which go to the server as written.
std::string quoted(const std::string& text)
{
    std::string out;
    // Doubles single quotes only: O'Neill becomes O''Neill. Percent signs stay as they are, which
    // is right for text handed to Format as an argument and not as part of its format.
    for (char c : text)
        out += c == '\'' ? std::string("''") : std::string(1, c);
    return out;
}
} // namespace

// Covers the order, the filter by address and the display of missing values in the activity list.
TEST_F(AddressListsTest, ActivitiesOfAnAddressShowNewestFirstWithUserAndStatus)
{
    unsigned adr = address("MEIER");
    unsigned other = address("SCHULZ");
    unsigned eva = user("Eva");
    // Anruf and Brief share a date, and the earlier one is inserted first, so only sorting by time
    // as well puts Brief on top. Besuch has user 0, and Fremd has the same user but another
    // address, so it must not appear.
    exec(Format(
        "INSERT INTO vorgang (IDAdr, IDUser, Datum, Zeit, Titel, Erledigt, Wiedervorlagedatum) VALUES "
        "(%u, %u, 20260301, '09:30', 'Anruf', 1, 0), (%u, %u, 20260301, '14:05:10', 'Brief', 0, 20260320), "
        "(%u, 0, 20260215, '08:00', 'Besuch', 0, 0), (%u, %u, 20260310, '10:00', 'Fremd', 0, 0)",
        adr, eva, adr, eva, adr, other, eva));
    CHost<CListeVorgang> host;
    ASSERT_TRUE(host.CreateForRun(false));
    host.m_list.Init();
    host.m_list.LoadData(int(adr));
    EXPECT_EQ(column(host.m_list, 2), (std::vector<std::string>{"Brief", "Anruf", "Besuch"}));
    EXPECT_EQ(column(host.m_list, 0), (std::vector<std::string>{"01.03.2026", "01.03.2026", "15.02.2026"}));
    EXPECT_EQ(column(host.m_list, 1), (std::vector<std::string>{"14:05:10", "09:30:00", "08:00:00"}));
    // User 0 matches no user record; the activity must still be listed, with an empty name. A join
    // that demands a user would drop the third row.
    EXPECT_EQ(column(host.m_list, 3), (std::vector<std::string>{"Eva", "Eva", ""}));
    // A stored date of 0 shows as an empty cell, not as a formatted zero date.
    EXPECT_EQ(column(host.m_list, 4), (std::vector<std::string>{"20.03.2026", "", ""}));
    EXPECT_EQ(column(host.m_list, 5), (std::vector<std::string>{"", "erledigt", ""}));
    host.m_list.LoadData(0);
    EXPECT_EQ(host.m_list.GetCount(), 0) << "no address, no rows";
    host.DestroyWindow();
}

// Sets the follow-up list's filters case by case and checks that wildcard, quote and printf
// characters in a title are matched as plain text.
TEST_F(AddressListsTest, FollowUpsFollowTheirFiltersAndTakeTitlesLiterally)
{
    unsigned meier = address("MEIER");
    unsigned schulz = address("SCHULZ");
    unsigned eva = user("Eva");
    unsigned otto = user("Otto");
    struct Row
    {
        unsigned adr, user;
        const char* titel;
        int erledigt;
        long wiedervorlage;
    };
    // The titles are picked to expose missing escaping: A_B and AxB differ just where an unescaped
    // underscore matches any character, %n is a printf conversion, and O'Neill would end an SQL
    // literal. The row with follow-up date 0 is expected in none of the cases, although it is
    // open.
    const Row rows[] = {
        {meier, eva, "Rückruf", 0, 20260305},     {meier, otto, "100% Angebot", 0, 20260310},
        {schulz, eva, "A_B Termin", 0, 20260315}, {schulz, eva, "AxB Termin", 0, 20260320},
        {meier, eva, "%n Notiz", 0, 20260325},    {schulz, otto, "O'Neill anrufen", 0, 20260330},
        {meier, eva, "Ohne Wiedervorlage", 0, 0}, {meier, eva, "Erledigter Rückruf", 1, 20260301},
    };
    // The title is an argument for %s, so its own percent signs are not read as conversions.
    for (const Row& r : rows)
        exec(Format("INSERT INTO vorgang (IDAdr, IDUser, Datum, Titel, Erledigt, Wiedervorlagedatum) VALUES "
                    "(%u, %u, 20260301, '%s', %d, %ld)",
                    r.adr, r.user, quoted(r.titel).c_str(), r.erledigt, r.wiedervorlage));
    // The user record has a title and an address of its own; the filters mean the activity's.
    exec(Format("UPDATE user SET Titel='Rückruf', IDAdr=%u", meier));

    struct Case
    {
        const char* what;
        bool erledigt;
        long von, bis;
        unsigned adr, user;
        const char* titel;
        std::vector<std::string> shown;
    };
    // A 0 or an empty title leaves that filter off. The date range includes both ends: 20260310 to
    // 20260320 shows the rows of the 10th, 15th and 20th. The title is matched from its start: for
    // Eva, "R" gives Rückruf and not the two Termin titles, which merely contain an r.
    const std::vector<Case> cases = {
        {"open ones, latest first",
         false,
         0,
         0,
         0,
         0,
         "",
         {"O'Neill anrufen", "%n Notiz", "AxB Termin", "A_B Termin", "100% Angebot", "Rückruf"}},
        {"done ones", true, 0, 0, 0, 0, "", {"Erledigter Rückruf"}},
        {"date range", false, 20260310, 20260320, 0, 0, "", {"AxB Termin", "A_B Termin", "100% Angebot"}},
        {"address", false, 0, 0, meier, 0, "", {"%n Notiz", "100% Angebot", "Rückruf"}},
        {"user", false, 0, 0, 0, otto, "", {"O'Neill anrufen", "100% Angebot"}},
        {"title with quote", false, 0, 0, 0, 0, "O'", {"O'Neill anrufen"}},
        {"title with percent", false, 0, 0, 0, 0, "100%", {"100% Angebot"}},
        {"title with underscore", false, 0, 0, 0, 0, "A_", {"A_B Termin"}},
        {"title with %n", false, 0, 0, 0, 0, "%n", {"%n Notiz"}},
        {"title and user", false, 0, 0, 0, eva, "R", {"Rückruf"}},
    };
    CHost<CListeWiedervorlagen> host;
    ASSERT_TRUE(host.CreateForRun(false));
    host.m_list.Init();
    // One list object serves all cases, so each round assigns every filter; a value left out would
    // carry over from the case before.
    for (const Case& c : cases)
    {
        host.m_list.m_bErledigt = c.erledigt;
        host.m_list.m_DatumVon = CDatum(c.von);
        host.m_list.m_DatumBis = CDatum(c.bis);
        host.m_list.m_nIDAdr = int(c.adr);
        host.m_list.m_nIDUser = int(c.user);
        host.m_list.m_strTitel = c.titel;
        host.m_list.LoadData();
        EXPECT_EQ(column(host.m_list, 0), c.shown) << c.what;
        EXPECT_EQ(host.m_list.GetRowCount(), int(c.shown.size())) << c.what;
    }
    // The last case left a title and a user set; the other filters are already off. With these two
    // cleared the latest open row, O'Neill of 30 March, is row 0 again.
    host.m_list.m_strTitel = "";
    host.m_list.m_nIDUser = 0;
    host.m_list.LoadData();
    EXPECT_EQ(host.m_list.GetCellText(0, 1), "SCHULZ");
    EXPECT_EQ(host.m_list.GetCellText(0, 2), "Otto");
    EXPECT_EQ(host.m_list.GetCellText(0, 3), "30.03.2026");
    // Loading must not change the data: the eight inserted activities are still there.
    EXPECT_EQ(value("SELECT COUNT(*) FROM vorgang"), "8");
    host.DestroyWindow();
}

// Checks the activity counts per title and the list of standard titles with their two flags.
TEST_F(AddressListsTest, ActivityCountsAndStandardTitles)
{
    unsigned adr = address("MEIER");
    // Brief occurs three times, but one of them belongs to address 0, so the count for this
    // address has to be 2.
    exec(Format("INSERT INTO vorgang (IDAdr, Titel, Datum) VALUES (%u, 'Brief', 20260101), (%u, 'Anruf', "
                "20260102), (%u, 'Brief', 20260103), (0, 'Brief', 20250101)",
                adr, adr, adr));
    CHost<CListeAktivitaeten> counts;
    ASSERT_TRUE(counts.CreateForRun(false));
    counts.m_list.Init();
    // The caller passes a finished SQL condition, which names the activity table by the alias V.
    counts.m_list.LoadData(Format(" 1 AND V.IDAdr=%u", adr).c_str());
    EXPECT_EQ(column(counts.m_list, 1), (std::vector<std::string>{"Anruf", "Brief"}));
    EXPECT_EQ(column(counts.m_list, 0), (std::vector<std::string>{"1", "2"}));
    counts.DestroyWindow();

    exec("INSERT INTO vorgangstandard (Titel, Kontaktereignis, Versandvorgang) VALUES ('Mailing', 0, 1), "
         "('Besuch', 1, 0), ('Notiz', 0, 0)");
    CHost<CListeVorgangStandard> standard;
    ASSERT_TRUE(standard.CreateForRun(false));
    standard.m_list.Init();
    standard.m_list.LoadData();
    // The rows were inserted as Mailing, Besuch, Notiz, so the expected order comes from sorting
    // by title. A flag of 1 shows as "*", a flag of 0 as an empty cell.
    EXPECT_EQ(column(standard.m_list, 0), (std::vector<std::string>{"Besuch", "Mailing", "Notiz"}));
    EXPECT_EQ(column(standard.m_list, 1), (std::vector<std::string>{"*", "", ""}));
    EXPECT_EQ(column(standard.m_list, 2), (std::vector<std::string>{"", "*", ""}));
    standard.DestroyWindow();
}

// Deletes document rows under both answers of the owner and checks on disk which files remain,
// including entries whose files must be kept despite a yes.
TEST_F(AddressListsTest, WordDocumentsGoWithTheirFilesOnlyWhenTheOwnerSaidYes)
{
    ASSERT_EQ(CWordDocs().Exists(1), 1);
    std::filesystem::path dir = kvtest::uniqueTempDir("worddocs");
    // Makes a real file with some content; the temporary stream closes at the end of its
    // statement, so the file is complete when the path is returned.
    auto file = [&](const char* name) {
        std::filesystem::path p = dir / name;
        std::ofstream(p) << "Brief";
        return p;
    };
    std::filesystem::path kept = file("behalten.doc"), gone = file("weg.doc"), other = file("fremd.doc");
    // Not documents of their own: a link to one, and a file of another kind.
    std::filesystem::path link = dir / "verweis.doc", fremdart = file("notiz.txt");
    // The link's name ends in .doc like a document's, so the name alone cannot tell the two apart.
    std::filesystem::create_symlink(other, link);
    exec(Format("INSERT INTO worddocs (IDAdr, DateiPfad) VALUES (7, '%s'), (7, '%s'), (8, '%s')",
                quoted(kept.string()).c_str(), quoted(gone.string()).c_str(),
                quoted(other.string()).c_str()));
    CHost<CListeWordDocs> host;
    ASSERT_TRUE(host.CreateForRun(false));
    host.m_list.Init();
    host.m_list.LoadData(0);
    EXPECT_EQ(host.m_list.GetCount(), 3) << "0 lists every document";
    host.m_list.LoadData(7);
    ASSERT_EQ(column(host.m_list, 0), (std::vector<std::string>{kept.string(), gone.string()}));

    struct Case
    {
        int answer;
        std::filesystem::path path;
        bool fileStays;
    };
    // The order follows the rows: behalten.doc is row 0 first, and once its row is deleted weg.doc
    // moves up to row 0. The assertion on the cell text guards this before anything is deleted.
    const Case cases[] = {{IDNO, kept, true}, {IDYES, gone, false}};
    for (const Case& c : cases)
    {
        host.m_list.LoadData(7);
        // The answer is put into the list beforehand, so DeleteSelected finds it when it decides
        // about the file.
        host.m_list.m_nDateienLoeschen = c.answer;
        ASSERT_EQ(host.m_list.GetCellText(0, 0), c.path.string());
        host.m_list.SelectRow(0);
        EXPECT_EQ(host.m_list.DeleteSelected(false), 1) << c.path;
        EXPECT_EQ(std::filesystem::exists(c.path), c.fileStays) << c.path;
    }
    EXPECT_EQ(value("SELECT COUNT(*) FROM worddocs WHERE IDAdr=7"), "0") << "the rows go either way";
    EXPECT_TRUE(std::filesystem::exists(other));
    exec(Format("INSERT INTO worddocs (IDAdr, DateiPfad) VALUES (9, '%s'), (9, '%s')",
                quoted(link.string()).c_str(), quoted(fremdart.string()).c_str()));
    for (const std::filesystem::path& p : {link, fremdart})
    {
        host.m_list.LoadData(9);
        host.m_list.m_nDateienLoeschen = IDYES;
        ASSERT_EQ(host.m_list.GetCellText(0, 0), p.string());
        host.m_list.SelectRow(0);
        // The expected message and its answer have to be registered before DeleteSelected, which
        // raises the box while it runs. The text names the file that was left in place.
        kvafx::TestScript::OnMessageBox(IDOK, CString(("Die Datei \"" + p.string() + "\"").c_str()));
        EXPECT_EQ(host.m_list.DeleteSelected(false), 1) << p;
        // exists follows a link to its target, so is_symlink is asked first to show that the link
        // itself is still there; for notiz.txt the second test decides.
        EXPECT_TRUE(std::filesystem::is_symlink(p) || std::filesystem::exists(p))
            << p << ": the file is left alone";
    }
    EXPECT_EQ(value("SELECT COUNT(*) FROM worddocs WHERE IDAdr=9"), "0") << "the rows go";
    EXPECT_TRUE(std::filesystem::exists(other)) << "nor is the link's target removed";
    host.DestroyWindow();
    std::filesystem::remove_all(dir);
}

// Checks how a receiver's name and address are put together from person and firm, and that
// attachments are limited to their own mail.
TEST_F(AddressListsTest, EmailReceiversAreNamedAsPersonOrFirm)
{
    ASSERT_EQ(CEmailVersand().Exists(1), 1);
    ASSERT_EQ(CEmailAnhang().Exists(1), 1);
    unsigned firma = address("BAU", "Bau GmbH", "info@bau.de");
    unsigned privat = address("PRIVAT");
    auto person = [](unsigned adr, const char* titel, const char* vorname, const char* name,
                     const char* email) {
        CPerson p;
        p.IDAdr = int(adr);
        p.Titel = titel;
        p.Vorname = vorname;
        p.Name = name;
        p.Email = email;
        return p.QuickInsert(false);
    };
    unsigned dr = person(firma, "Dr.", "Anna", "Bau", "");
    unsigned ohneTitel = person(privat, "", "Max", "Muster", "max@muster.de");
    // Mail 5 goes to a person at a firm, to a private person and to the firm itself, which is
    // stored as person 0. The row of mail 6 has to stay out.
    exec(Format(
        "INSERT INTO emailversand (IDEmail, IDAdr, IDPerson, Datum, Zeit) VALUES (5, %u, %u, 20260302, "
        "'10:15'), (5, %u, %u, 20260302, '10:16'), (5, %u, 0, 0, '00:00:00'), (6, %u, 0, 0, '00:00:00')",
        firma, dr, privat, ohneTitel, firma, firma));
    exec("INSERT INTO emailanhang (IDEmail, Dateipfad) VALUES (5, '/tmp/a.pdf'), (5, '/tmp/b.pdf'), (6, "
         "'/tmp/c')");

    CHost<CListeEmailReceiver> host;
    ASSERT_TRUE(host.CreateForRun(false));
    host.m_list.Init();
    host.m_list.LoadData(5);
    // The firm follows in brackets if the address has one: Anna Bau gets "(Bau GmbH)", while Max
    // Muster's address has no firm name and gets no brackets. Without a person the firm's name
    // stands alone.
    EXPECT_EQ(column(host.m_list, 1),
              (std::vector<std::string>{"Dr. Anna Bau (Bau GmbH)", "Max Muster", "Bau GmbH"}));
    EXPECT_EQ(column(host.m_list, 0),
              (std::vector<std::string>{"info@bau.de", "max@muster.de", "info@bau.de"}))
        << "a person without an address of their own writes to the firm";
    EXPECT_EQ(host.m_list.GetCellText(0, 2), "02.03.2026");
    EXPECT_EQ(host.m_list.GetCellText(0, 3), "10:15:00");
    // ID 0 means no mail, so the list empties instead of keeping the three receivers loaded
    // before.
    host.m_list.LoadData(0);
    EXPECT_EQ(host.m_list.GetCount(), 0);
    host.DestroyWindow();

    CHost<CListeEmailAttachments> attachments;
    ASSERT_TRUE(attachments.CreateForRun(false));
    attachments.m_list.Init();
    attachments.m_list.LoadData(5);
    EXPECT_EQ(column(attachments.m_list, 0), (std::vector<std::string>{"/tmp/a.pdf", "/tmp/b.pdf"}));
    attachments.DestroyWindow();
}

// A bank account belongs in the list either by its own address or by the bookkeeping account whose
// number it carries; both ways are tested.
TEST_F(AddressListsTest, BankAccountsOfTheAddressAndOfItsBookkeepingAccountShowOnce)
{
    ASSERT_EQ(CBankverbindung().Exists(1), 1);
    ASSERT_EQ(CKonto().Exists(1), 1);
    unsigned adr = address("MEIER");
    unsigned other = address("SCHULZ");
    // Ties account number 10001 to this address. The bank record with that number is owned by the
    // other address, so this record is the only path to it.
    CKonto konto;
    konto.Konto = "10001";
    konto.IDAdr = int(adr);
    ASSERT_NE(konto.QuickInsert(false), 0u);
    auto account = [](unsigned owner, const char* kontoNr, const char* bank) {
        CBankverbindung b;
        b.IDAdr = int(owner);
        b.Konto = kontoNr;
        b.Bank = bank;
        b.Kontonummer = "123";
        return b.QuickInsert(false);
    };
    account(adr, "10000", "Sparkasse");
    account(other, "10001", "Volksbank"); // belongs to the other address, its account to this one
    account(other, "20000", "Postbank");
    CHost<CListeBankverbindung> host;
    ASSERT_TRUE(host.CreateForRun(false));
    host.m_list.Init();
    host.m_list.LoadData(int(adr));
    // Sparkasse comes in through its owner, Volksbank through account 10001. Postbank has neither
    // tie to the address and stays out.
    EXPECT_EQ(column(host.m_list, 1), (std::vector<std::string>{"Sparkasse", "Volksbank"}));
    EXPECT_EQ(column(host.m_list, 5), column(host.m_list, 0)) << "first and sixth column both show Konto";
    host.m_list.LoadData(0);
    EXPECT_EQ(host.m_list.GetCount(), 0);
    host.DestroyWindow();
}

// Checks the wording of birthdays one day before, on and one day after a fixed today.
TEST_F(AddressListsTest, BirthdaysInTheWindowByMonthAndDayWithTheirAge)
{
    // The list words birthdays of the current year: yesterday and tomorrow lie in it.
    kvtest::FixedClock clock(2026, 6, 15);
    const std::time_t now = clock.now();
    // Moves today by some days, takes the years off and packs the date as year, month, day. With
    // today at 15 June 2026, birth(30, -1) takes 14 June 2026 and gives 19960614. tm_year counts
    // from 1900 and tm_mon from 0, hence the two corrections.
    auto birth = [&](int years, int days) {
        std::time_t t = now + std::time_t(days) * 86400;
        std::tm d{};
        localtime_r(&t, &d);
        return (d.tm_year + 1900 - years) * 10000L + (d.tm_mon + 1) * 100L + d.tm_mday;
    };
    unsigned adr = address("MEIER");
    struct Person
    {
        const char* vorname;
        long geburtsdatum;
    };
    const Person persons[] = {{"Gestern", birth(30, -1)}, {"Heute", birth(40, 0)}, {"Morgen", birth(50, 1)}};
    for (const Person& p : persons)
    {
        CPerson row;
        row.IDAdr = int(adr);
        row.Vorname = p.vorname;
        row.Name = "Test";
        row.Geburtsdatum = CDatum(p.geburtsdatum);
        ASSERT_NE(row.QuickInsert(false), 0u);
    }
    CHost<CListeGeburtstage> host;
    ASSERT_TRUE(host.CreateForRun(false));
    host.m_list.Init();
    // The caller supplies the whole WHERE clause. It has to join persons (P) to their addresses
    // (A), or each person would be paired with every address.
    host.m_list.LoadData("WHERE A.ID=P.IDAdr");
    ASSERT_EQ(host.m_list.GetCount(), 3);
    // Keyed by name, so the check of the ages does not depend on the order of the rows.
    std::map<std::string, std::string> ages;
    for (int i = 0; i < 3; ++i)
        ages[host.m_list.GetCellText(i, 1)] = host.m_list.GetCellText(i, 2);
    EXPECT_EQ(ages["Gestern Test"], "wurde gestern 30 Jahre alt");
    EXPECT_EQ(ages["Heute Test"], "wird heute 40 Jahre alt");
    // The age is the one reached on the birthday itself, so tomorrow's reads 50 although the
    // person is still 49 today.
    EXPECT_EQ(ages["Morgen Test"], "wird morgen 50 Jahre alt");
    EXPECT_EQ(host.m_list.GetCellText(0, 3), "MEIER");
    host.DestroyWindow();
}

// Checks that neither a relation stored in both directions nor several persons at one address
// produce extra rows.
TEST_F(AddressListsTest, RelatedAddressesShowOnceWithTheRelationsWording)
{
    ASSERT_EQ(CAdressVerbindung().Exists(1), 1);
    ASSERT_EQ(CAdressVerbindungText().Exists(1), 1);
    exec("INSERT INTO adressverbindungtext (ID, Text) VALUES (1, 'Steuerberater'), (2, 'Ehepartner')");
    unsigned meier = address("MEIER");
    unsigned kanzlei = address("KANZLEI", "Kanzlei Recht");
    unsigned frau = address("FRAU");
    // Two persons at the same address: a plain join to the persons would list this relation twice.
    // Erika's name is the one expected.
    for (auto [vorname, name] : {std::pair{"Erika", "Meier"}, std::pair{"Hans", "Meier"}})
    {
        CPerson p;
        p.IDAdr = int(frau);
        p.Vorname = vorname;
        p.Name = name;
        ASSERT_NE(p.QuickInsert(false), 0u);
    }
    // MEIER and KANZLEI are linked once in each direction with the same text; seen from MEIER both
    // rows mean the same address and must give one line.
    exec(Format("INSERT INTO adressverbindung (IDAdr1, IDAdr2, IDText) VALUES (%u, %u, 1), (%u, %u, 2), "
                "(%u, %u, 1)",
                meier, kanzlei, meier, frau, kanzlei, meier));
    CHost<CListeAdressVerbindung> host;
    ASSERT_TRUE(host.CreateForRun(false));
    host.m_list.Init();
    host.m_list.LoadData(int(meier));
    EXPECT_EQ(column(host.m_list, 0),
              (std::vector<std::string>{"Ehepartner, Erika Meier", "Steuerberater, Kanzlei Recht"}))
        << "one row per related address, the firm's name or a person's";
    host.m_list.LoadData(0);
    EXPECT_EQ(host.m_list.GetCount(), 0);
    host.DestroyWindow();
}

// Runs the picker in its three modes over persons of whom two have the same name.
TEST_F(AddressListsTest, PersonPickerShowsAllSelectedOrUnselectedNamesOnce)
{
    ASSERT_EQ(CAuswahlPersonen().Exists(1), 1);
    std::map<std::string, unsigned> ids;
    // Anna Adam is inserted twice and must show once. The map keeps just the later Anna's ID,
    // which does no harm as only Bert's is used.
    for (auto [titel, vorname, name] : {std::tuple{"", "Anna", "Adam"}, std::tuple{"Dr.", "Bert", "Berg"},
                                        std::tuple{"", "Anna", "Adam"}, std::tuple{"", "Carl", "Cramer"}})
    {
        CPerson p;
        p.Titel = titel;
        p.Vorname = vorname;
        p.Name = name;
        ids[vorname] = p.QuickInsert(false);
    }
    exec(Format("INSERT INTO auswahlpersonen (IDPerson) VALUES (%u)", ids["Bert"]));
    struct Case
    {
        int mode;
        std::vector<std::string> shown;
    };
    // Mode 0 shows everyone, 1 the persons in the selection table, 2 those not in it. Bert is the
    // only one selected, so modes 1 and 2 together make up mode 0.
    const Case cases[] = {
        {0, {"Anna Adam", "Dr. Bert Berg", "Carl Cramer"}},
        {1, {"Dr. Bert Berg"}},
        {2, {"Anna Adam", "Carl Cramer"}},
    };
    for (const Case& c : cases)
    {
        // The mode is given to Init, so each case starts with a new window and list.
        CHost<CListePersonenAuswahl> host;
        ASSERT_TRUE(host.CreateForRun(false));
        host.m_list.Init(c.mode);
        host.m_list.LoadData();
        EXPECT_EQ(column(host.m_list, 0), c.shown) << "mode " << c.mode;
        host.DestroyWindow();
    }
}

// Loads property texts by object and by selection, each with its complement, and checks that the
// scratch table used for this is not visible in the database.
TEST_F(AddressListsTest, PropertyTextsAssignedSelectedAndFreeUseAPrivateScratchTable)
{
    CEigenschaft eigenschaft, kriterien;
    // The same record class serves both tables; Init says which one. Only the first needs its text
    // table made, as the selection's IDs refer to the same texts.
    eigenschaft.Init("adreigenschaft");
    kriterien.Init("adrseleigenschaft");
    ASSERT_EQ(eigenschaft.Exists(1), 1);
    ASSERT_EQ(eigenschaft.GetText().Exists(1), 1);
    ASSERT_EQ(kriterien.Exists(1), 1);
    exec("INSERT INTO adreigenschafttext (ID, Text) VALUES (1, 'Kunde'), (2, 'Investor'), (3, 'Mieter'), "
         "(4, 'Bauträger')");
    // Object 7 has Investor and Mieter, object 8 has Kunde. The selection below names Bauträger
    // and Kunde and has no object column filled.
    exec("INSERT INTO adreigenschaft (IDObject, IDText) VALUES (7, 2), (7, 3), (8, 1)");
    exec("INSERT INTO adrseleigenschaft (IDText) VALUES (4), (1)");
    // The list receives pointers to these two, so they are declared before the host and thus
    // outlive it.
    CListRowTable link("adreigenschaft"), selection("adrseleigenschaft");
    CHost<CListeEigenschaften> host;
    ASSERT_TRUE(host.CreateForRun(false));
    host.m_list.Init(&link, &selection);
    struct Case
    {
        const char* what;
        std::function<void(CListeEigenschaften&)> load;
        std::vector<std::string> shown;
    };
    // Expected texts are sorted by name, not by ID. Free texts are all four minus the object's
    // own: for object 7 that leaves 4 and 1, for object 8 it leaves 4, 2 and 3. Object 0 gives no
    // rows.
    const Case cases[] = {
        {"assigned to the object", [](CListeEigenschaften& l) { l.LoadData(7); }, {"Investor", "Mieter"}},
        {"free for the object",
         [](CListeEigenschaften& l) { l.LoadDataUnassigned(7); },
         {"Bauträger", "Kunde"}},
        {"no object", [](CListeEigenschaften& l) { l.LoadData(0); }, {}},
        {"named by the selection", [](CListeEigenschaften& l) { l.LoadData(); }, {"Bauträger", "Kunde"}},
        {"not selected", [](CListeEigenschaften& l) { l.LoadDataUnselected(); }, {"Investor", "Mieter"}},
        {"free for another object",
         [](CListeEigenschaften& l) { l.LoadDataUnassigned(8); },
         {"Bauträger", "Investor", "Mieter"}},
    };
    // All loads run on one list and one connection, so texts left over from an earlier load would
    // show up in the next case.
    for (const Case& c : cases)
    {
        c.load(host.m_list);
        EXPECT_EQ(column(host.m_list, 0), c.shown) << c.what;
    }
    EXPECT_EQ(value("SHOW TABLES LIKE 'tmpeigenschafttext'"), "")
        << "the scratch table lives only for the connection";
    // The complements are worked out without touching the real text table, which keeps its four
    // rows.
    EXPECT_EQ(value("SELECT COUNT(*) FROM adreigenschafttext"), "4");
    host.DestroyWindow();
}
