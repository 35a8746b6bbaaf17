// The lists of the contacts with an address: activities and follow-ups, e-mail receivers and
// attachments, birthdays.
#include "core/tests/FixedClock.h"
#include "family/kvimmoass/records/Email.h"
#include "lists/ListeEmail.h"
#include "lists/ListeGeburtstage.h"
#include "lists/ListeVorgang.h"
#include "lists/tests/AddressListsFixture.h"
#include "lists/tests/ListTestHost.h"
#include "resource.h"
#include "testsupport/GuiEnvironment.h"

#include <gtest/gtest.h>

#include <ctime>

namespace
{
// Only the list class changes from test to test. Template and control ID are fixed here, so each
// CHost<...> below is the same dialog around another list.
template <typename List> using CHost = listtest::CHost<List, IDD_LISTTEST, IDC_LISTTEST_LIST>;
using listtest::AddressListsTest;
using listtest::quoted;
} // namespace

TEST_F(AddressListsTest, ActivitiesOfAnAddressShowNewestFirstWithUserAndStatus)
{
    unsigned adr = address("MEIER");
    unsigned other = address("SCHULZ");
    unsigned eva = user("Eva");
    // Two of MEIER's rows share 1 March, so the time has to decide between them: 14:05:10 comes
    // before 09:30. "Besuch" has user 0 and must show an empty name instead of dropping out.
    // "Fremd" belongs to SCHULZ and, although it is the newest row, must not appear.
    exec(Format(
        "INSERT INTO vorgang (IDAdr, IDUser, Datum, Zeit, Titel, Erledigt, Wiedervorlagedatum) VALUES "
        "(%u, %u, 20260301, '09:30', 'Anruf', 1, 0), (%u, %u, 20260301, '14:05:10', 'Brief', 0, 20260320), "
        "(%u, 0, 20260215, '08:00', 'Besuch', 0, 0), (%u, %u, 20260310, '10:00', 'Fremd', 0, 0)",
        adr, eva, adr, eva, adr, other, eva));
    CHost<CListeVorgang> host;
    // The list is bound to its control by the dialog's DoDataExchange, so the dialog has to be
    // created before Init and LoadData are called.
    ASSERT_TRUE(host.CreateForRun(false));
    host.m_list.Init();
    host.m_list.LoadData(int(adr));
    EXPECT_EQ(column(host.m_list, 2), (std::vector<std::string>{"Brief", "Anruf", "Besuch"}));
    EXPECT_EQ(column(host.m_list, 0), (std::vector<std::string>{"01.03.2026", "01.03.2026", "15.02.2026"}));
    EXPECT_EQ(column(host.m_list, 1), (std::vector<std::string>{"14:05:10", "09:30:00", "08:00:00"}));
    EXPECT_EQ(column(host.m_list, 3), (std::vector<std::string>{"Eva", "Eva", ""}));
    EXPECT_EQ(column(host.m_list, 4), (std::vector<std::string>{"20.03.2026", "", ""}));
    EXPECT_EQ(column(host.m_list, 5), (std::vector<std::string>{"", "erledigt", ""}));
    // The list still holds three rows at this point, so this also shows that a load without an
    // address clears what was there.
    host.m_list.LoadData(0);
    EXPECT_EQ(host.m_list.GetCount(), 0) << "no address, no rows";
    host.DestroyWindow();
}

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
    // The follow-up dates rise from row to row, so "latest first" is this order reversed. "A_B"
    // and "AxB" differ just where an unescaped underscore in LIKE would match both. The last two
    // rows are the exceptions: one is open but has no follow-up date, the other is done.
    const Row rows[] = {
        {meier, eva, "Rückruf", 0, 20260305},     {meier, otto, "100% Angebot", 0, 20260310},
        {schulz, eva, "A_B Termin", 0, 20260315}, {schulz, eva, "AxB Termin", 0, 20260320},
        {meier, eva, "%n Notiz", 0, 20260325},    {schulz, otto, "O'Neill anrufen", 0, 20260330},
        {meier, eva, "Ohne Wiedervorlage", 0, 0}, {meier, eva, "Erledigter Rückruf", 1, 20260301},
    };
    // The titles go in as arguments of Format, so their percent signs are not read as format
    // codes. The apostrophe of "O'Neill" would end the SQL literal, which is why the title passes
    // through quoted().
    for (const Row& r : rows)
        exec(Format("INSERT INTO vorgang (IDAdr, IDUser, Datum, Titel, Erledigt, Wiedervorlagedatum) VALUES "
                    "(%u, %u, 20260301, '%s', %d, %ld)",
                    r.adr, r.user, quoted(r.titel).c_str(), r.erledigt, r.wiedervorlage));
    // The user record has a title and an address of its own; the filters mean the activity's.
    exec(Format("UPDATE user SET Titel='Rückruf', IDAdr=%u", meier));

    // A zero date, address or user and an empty title leave that filter off. Dates are written as
    // yyyymmdd numbers. "what" names the case in a failure message.
    struct Case
    {
        const char* what;
        bool erledigt;
        long von, bis;
        unsigned adr, user;
        const char* titel;
        std::vector<std::string> shown;
    };
    // Both ends of the date range count: from 20260310 to 20260320 the rows of the 10th, 15th and
    // 20th are shown. No case shows "Ohne Wiedervorlage", since an open activity without a
    // follow-up date is no follow-up. In the last case title and user apply together, and
    // "Erledigter Rückruf" stays out because it is done.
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
    // One list object serves all cases. Each round sets all six filters before loading, otherwise
    // a value of the case before would narrow the next result.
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
    // The last case left title "R" and user eva behind, while its other filters were already off.
    // Clearing these two gives the full open list again, with "O'Neill anrufen" of 30 March in row
    // 0, and the cells below are read from that row.
    host.m_list.m_strTitel = "";
    host.m_list.m_nIDUser = 0;
    host.m_list.LoadData();
    EXPECT_EQ(host.m_list.GetCellText(0, 1), "SCHULZ");
    EXPECT_EQ(host.m_list.GetCellText(0, 2), "Otto");
    EXPECT_EQ(host.m_list.GetCellText(0, 3), "30.03.2026");
    // All eight inserted rows are still there, so loading with these titles has changed nothing in
    // the table.
    EXPECT_EQ(value("SELECT COUNT(*) FROM vorgang"), "8");
    host.DestroyWindow();
}

TEST_F(AddressListsTest, StandardActivityTitlesMarkContactsAndMailings)
{
    // The rows go in out of alphabetical order, so the titles expected below prove that the list
    // sorts them. Each flag is set in one row, and "Notiz" has neither, which shows that 0 gives
    // an empty cell and not a "0".
    exec("INSERT INTO vorgangstandard (Titel, Kontaktereignis, Versandvorgang) VALUES ('Mailing', 0, 1), "
         "('Besuch', 1, 0), ('Notiz', 0, 0)");
    CHost<CListeVorgangStandard> standard;
    ASSERT_TRUE(standard.CreateForRun(false));
    standard.m_list.Init();
    standard.m_list.LoadData();
    EXPECT_EQ(column(standard.m_list, 0), (std::vector<std::string>{"Besuch", "Mailing", "Notiz"}));
    EXPECT_EQ(column(standard.m_list, 1), (std::vector<std::string>{"*", "", ""}));
    EXPECT_EQ(column(standard.m_list, 2), (std::vector<std::string>{"", "*", ""}));
    standard.DestroyWindow();
}

TEST_F(AddressListsTest, EmailReceiversAreNamedAsPersonOrFirm)
{
    // The receivers and attachments are inserted with plain SQL further down, so both tables have
    // to be present first.
    ASSERT_EQ(CEmailVersand().Exists(1), 1);
    ASSERT_EQ(CEmailAnhang().Exists(1), 1);
    unsigned firma = address("BAU", "Bau GmbH", "info@bau.de");
    unsigned privat = address("PRIVAT");
    // Puts one person at an address and returns the new ID, which the emailversand rows then use
    // as IDPerson.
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
    // This person has no e-mail address, so the list has to fall back to the one of the firm. The
    // second person has one, at an address created without a firm name, and is therefore shown
    // without a firm in brackets.
    unsigned dr = person(firma, "Dr.", "Anna", "Bau", "");
    unsigned ohneTitel = person(privat, "", "Max", "Muster", "max@muster.de");
    // E-mail 5 goes to a person at a firm, to a private person and to the firm itself, the last
    // with IDPerson 0 and no sending date or time. The row of e-mail 6 must stay out when e-mail 5
    // is loaded.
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
    EXPECT_EQ(column(host.m_list, 1),
              (std::vector<std::string>{"Dr. Anna Bau (Bau GmbH)", "Max Muster", "Bau GmbH"}));
    EXPECT_EQ(column(host.m_list, 0),
              (std::vector<std::string>{"info@bau.de", "max@muster.de", "info@bau.de"}))
        << "a person without an address of their own writes to the firm";
    // The time was stored as '10:15' and is shown with its seconds.
    EXPECT_EQ(host.m_list.GetCellText(0, 2), "02.03.2026");
    EXPECT_EQ(host.m_list.GetCellText(0, 3), "10:15:00");
    host.m_list.LoadData(0);
    EXPECT_EQ(host.m_list.GetCount(), 0);
    host.DestroyWindow();

    CHost<CListeEmailAttachments> attachments;
    ASSERT_TRUE(attachments.CreateForRun(false));
    attachments.m_list.Init();
    attachments.m_list.LoadData(5);
    // The attachment of e-mail 6 is missing here, as the list is bound to the e-mail it was loaded
    // for.
    EXPECT_EQ(column(attachments.m_list, 0), (std::vector<std::string>{"/tmp/a.pdf", "/tmp/b.pdf"}));
    attachments.DestroyWindow();
}

TEST_F(AddressListsTest, BirthdaysInTheWindowByMonthAndDayWithTheirAge)
{
    // The list words birthdays of the current year: yesterday and tomorrow lie in it.
    kvtest::FixedClock clock(2026, 6, 15);
    // The birthdays are counted from the fixed clock, not from the real date, so the expected
    // wording does not depend on the day the test runs.
    const std::time_t now = clock.now();
    // Gives a birth date as a yyyymmdd number, "days" away from today and "years" back. With the
    // clock at 15 June 2026, birth(30, -1) goes to 14 June 2026 and yields 19960614. tm_year
    // counts from 1900 and tm_mon from 0, hence the two additions.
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
    // The caller supplies the condition that joins each person to their address.
    host.m_list.LoadData("WHERE A.ID=P.IDAdr");
    // The loop below reads exactly three rows, so a wrong count has to stop the test here.
    ASSERT_EQ(host.m_list.GetCount(), 3);
    // Keyed by name, the ages are checked whatever order the rows come in. The address in row 0
    // can be checked directly, because all three persons belong to MEIER.
    std::map<std::string, std::string> ages;
    for (int i = 0; i < 3; ++i)
        ages[host.m_list.GetCellText(i, 1)] = host.m_list.GetCellText(i, 2);
    EXPECT_EQ(ages["Gestern Test"], "wurde gestern 30 Jahre alt");
    EXPECT_EQ(ages["Heute Test"], "wird heute 40 Jahre alt");
    EXPECT_EQ(ages["Morgen Test"], "wird morgen 50 Jahre alt");
    EXPECT_EQ(host.m_list.GetCellText(0, 3), "MEIER");
    host.DestroyWindow();
}
