/*
 * Runs the address, user, agent and person lists against a test database and compares their cells
 * with the expected texts and order. Each test inserts records through the record classes, loads a
 * list, mostly inside a host dialog, and reads the cells back row by row. Records and lists reach
 * the database through one shared pointer, which the fixture sets before a test and clears after
 * it. The person tests also fix the clock, because the ages shown depend on the current day.
 */
#include "core/Datenbank.h"
#include "core/Escape.h"
#include "core/tests/FixedClock.h"
#include "lists/ListeAdresse.h"
#include "lists/ListePersonen.h"
#include "lists/ListeUser.h"
#include "lists/tests/ListTestHost.h"
#include "platform/afx/Dialog.h"
#include "platform/afx/Script.h"
#include "family/kvdata/records/Auswahl.h"
#include "resource.h"
#include "testsupport/GuiEnvironment.h"
#include "testsupport/TestDatabase.h"

#include <gtest/gtest.h>

#include <ctime>

#include <wx/window.h>

using kvafx::TestScript;

namespace
{
template <typename List> using CListHost = listtest::CHost<List, IDD_LISTTEST, IDC_LISTTEST_LIST>;

class RecordListsTest : public kvtest::DbTest
{
  protected:
    void SetUp() override
    {
        kvtest::DbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        m_db.m_strName = databaseName();
        ASSERT_EQ(m_db.OpenDatabase(connection()), 1);
        SetDatabasePointer(&m_db, nullptr);
        // The tests insert without creating tables by SQL, so these checks have to succeed first.
        // The user and agent tables are checked in the one test that needs them.
        ASSERT_EQ(CAdresse().Exists(1), 1);
        ASSERT_EQ(CPerson().Exists(1), 1);
        ASSERT_EQ(CPAZ().Exists(1), 1);
        ASSERT_EQ(CAuswahl().Exists(1), 1);
    }
    void TearDown() override
    {
        SetDatabasePointer(nullptr, nullptr);
        kvtest::DbTest::TearDown();
    }
    // Returns the new record's ID, which the tests use to link, select and load. Street, postcode
    // and telephone are the same for each address, so differences in the lists come from the
    // search term and the town.
    unsigned address(const char* suchbegriff, const char* ort)
    {
        CAdresse a;
        a.Suchbegriff = suchbegriff;
        a.Strasse = "Ring 1";
        a.Plz = "50667";
        a.Ort = ort;
        a.TelefonVorwahl = "0221";
        a.Telefon = "123";
        return a.QuickInsert(false);
    }
    // Reads the cells from top to bottom, so comparing the result checks the sort order as well as
    // the texts.
    template <typename List> std::vector<std::string> column(List& list, int c)
    {
        std::vector<std::string> out;
        for (int i = 0; i < list.GetCount(); ++i)
            out.push_back(list.GetCellText(i, c));
        return out;
    }
    CDatenbank m_db;
};

// Shifts the current day first and then takes the years off the calendar date, so month ends carry
// over correctly. With the clock at 2026-06-15, yearsAgo(40, 1) gives 1986-06-16, whose fortieth
// birthday is tomorrow. A test that needs fixed dates must set its clock before calling this.
std::string yearsAgo(int years, int days)
{
    std::time_t t = RecordNow() + std::time_t(days) * 86400;
    std::tm d{};
    localtime_r(&t, &d);
    char buffer[48];
    std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02d", d.tm_year + 1900 - years, d.tm_mon + 1, d.tm_mday);
    return buffer;
}
} // namespace

TEST_F(RecordListsTest, AddressListShowsASelectionOnceAndSearchesLiterally)
{
    // The two terms differ only where one has an underscore, so a search that took '_' as a
    // wildcard would find both.
    unsigned kiel = address("NORD_1", "Kiel");
    unsigned koeln = address("NORDX1", "Köln");
    address("SÜD", "München");
    for (unsigned id : {kiel, kiel, koeln})
    {
        CAuswahl s(7);
        s.IDObject = int(id);
        ASSERT_NE(s.QuickInsert(false), 0u);
    }
    CListHost<CListeAdresse> host;
    ASSERT_TRUE(host.CreateForRun(false));
    host.m_list.Init();
    // With 7 the list shows the addresses chosen under that number; with 0, further down, it goes
    // by the search term.
    host.m_list.LoadData(7);
    EXPECT_EQ(column(host.m_list, 0), (std::vector<std::string>{"NORDX1", "NORD_1"}))
        << "an address chosen twice shows once";
    EXPECT_EQ(host.m_list.GetCellText(1, 1), "Ring 1, 50667 Kiel");
    EXPECT_EQ(host.m_list.GetCellText(0, 2), "0221 / 123");

    host.m_list.SetSuchbegriff("NORD_");
    host.m_list.LoadData(0);
    EXPECT_EQ(column(host.m_list, 0), std::vector<std::string>{"NORD_1"}) << "'_' matches only itself";

    // Clearing the term lets the next load show all three addresses. That load comes from
    // OnColumnClick itself, as LoadData is not called again.
    host.m_list.SetSuchbegriff("");
    NMLISTVIEW click;
    click.hdr.code = UINT(LVN_COLUMNCLICK);
    click.iSubItem = 0;
    host.m_list.OnColumnClick(&click.hdr, nullptr);
    EXPECT_EQ(host.m_list.GetOrder(), "A.Suchbegriff DESC");
    EXPECT_EQ(column(host.m_list, 0).front(), "SÜD");
    // The cell starts with street and postcode, but these are equal in all rows, so the town alone
    // decides the order.
    click.iSubItem = 1;
    host.m_list.OnColumnClick(&click.hdr, nullptr);
    EXPECT_EQ(column(host.m_list, 0).front(), "NORD_1") << "by town: Kiel first";
    EXPECT_TRUE(host.m_list.SelectRowByID(koeln));
    EXPECT_EQ(host.m_list.m_Adresse.Ort, "Köln") << "selecting loads the address";
    host.DestroyWindow();
}

TEST_F(RecordListsTest, UserAndAgentListsAreSortedByName)
{
    // Users and agents are both inserted in the reverse of the expected order, so a list that kept
    // the order of insertion would fail.
    for (auto [name, rights] : {std::pair{"zora", 3u}, std::pair{"anton", 10u}})
    {
        CUser u;
        ASSERT_EQ(u.Exists(1), 1);
        u.Name = name;
        u.Rights = rights;
        ASSERT_NE(u.QuickInsert(false), 0u);
    }
    CVermittler v;
    ASSERT_EQ(v.Exists(1), 1);
    for (auto [vorname, name] :
         {std::pair{"Eva", "Zander"}, std::pair{"Bert", "Adam"}, std::pair{"Anna", "Adam"}})
    {
        CVermittler row;
        row.Vorname = vorname;
        row.Name = name;
        ASSERT_NE(row.QuickInsert(false), 0u);
    }
    CListHost<CListeUser> users;
    ASSERT_TRUE(users.CreateForRun(false));
    users.m_list.Init();
    users.m_list.LoadData();
    EXPECT_EQ(column(users.m_list, 0), (std::vector<std::string>{"anton", "zora"}));
    EXPECT_EQ(column(users.m_list, 1), (std::vector<std::string>{"10", "3"}));
    users.DestroyWindow();

    CListeVermittler agents; // a list without a window still reads its cells
    agents.Init();
    agents.LoadData();
    EXPECT_EQ(column(agents, 0), (std::vector<std::string>{"Anna", "Bert", "Eva"}));
}

// A long name with its age fits its column as the list shows it: the age at the end is not cut.
TEST_F(RecordListsTest, PersonListShowsTheAgeOfALongNameWhole)
{
    // Must come before yearsAgo and LoadData, so that the birth date and the age are worked out
    // from the same day: 1958-06-15 gives 68.
    kvtest::FixedClock clock(2026, 6, 15);
    unsigned adr = address("FIRMA", "Kiel");
    CPerson p;
    p.IDAdr = int(adr);
    p.Titel = "Dr.";
    p.Vorname = "Jürgen";
    p.Name = "Müller-Lüdenscheidt";
    ASSERT_NE(p.QuickInsert(false), 0u);
    // The update needs the ID that QuickInsert has just given the person, so it cannot come
    // earlier.
    p.Execute(Format("UPDATE %s SET Geburtsdatum='%s' WHERE ID=%u", p.GetFullTableName(),
                     yearsAgo(68, 0).c_str(), p.ID));
    CPAZ links;
    ASSERT_NE(links.Add(p, int(adr), "", true), 0u);
    CListHost<CListePersonen> host;
    ASSERT_TRUE(host.CreateForRun(false));
    host.ShowWindow(SW_SHOW);
    host.m_list.Init(&links);
    host.m_list.LoadData(int(adr));
    ASSERT_EQ(host.m_list.GetCellText(0, 0), "Dr. Jürgen Müller-Lüdenscheidt (68)");
    // Measured through the list's own window, so the text width is that of the font the list uses,
    // whatever is installed.
    const int text =
        host.m_list.GetWx()->GetTextExtent(wxString::FromUTF8("Dr. Jürgen Müller-Lüdenscheidt (68)")).x;
    // A cell keeps eight pixels of margin; a longer text is cut and ends in dots.
    EXPECT_GE(host.m_list.GetColumnWidth(0) - 8, text);
    EXPECT_EQ(host.m_list.GetColumnWidth(1), 70) << "the other columns keep their widths";
    host.DestroyWindow();
}

TEST_F(RecordListsTest, PersonListShowsAgesAndDeletesPersonAndLinkWithUndo)
{
    kvtest::FixedClock clock(2026, 6, 15);
    unsigned adr = address("FIRMA", "Kiel");
    struct Case
    {
        const char* titel;
        const char* vorname;
        const char* name;
        std::string geburt;
        const char* text;
    };
    // The birthday itself counts: 1986-06-15 and 1986-06-14 give 40 on 2026-06-15, while
    // 1986-06-16 still gives 39. A zero date means no known birth date and leaves out the
    // brackets. The surnames are in alphabetical order, so row i can be compared with case i.
    const Case cases[] = {
        {"", "Anna", "Alt", yearsAgo(40, 0), "Anna Alt (40)"},
        {"Dr.", "Bernd", "Bald", yearsAgo(40, 1), "Dr. Bernd Bald (39)"},
        {"", "Carla", "Chic", yearsAgo(40, -1), "Carla Chic (40)"},
        {"", "Dora", "Dorn", "0000-00-00", "Dora Dorn"},
    };
    CPAZ links;
    std::map<std::string, unsigned> ids;
    for (const Case& c : cases)
    {
        CPerson p;
        p.IDAdr = int(adr);
        p.Titel = c.titel;
        p.Vorname = c.vorname;
        p.Name = c.name;
        ASSERT_NE(p.QuickInsert(false), 0u);
        p.Execute(Format("UPDATE %s SET Geburtsdatum='%s' WHERE ID=%u", p.GetFullTableName(),
                         c.geburt.c_str(), p.ID));
        ASSERT_NE(links.Add(p, int(adr), "", true), 0u);
        ids[c.name] = p.ID;
    }
    CListHost<CListePersonen> host;
    ASSERT_TRUE(host.CreateForRun(false));
    host.m_list.Init(&links);
    host.m_list.LoadData(int(adr));
    ASSERT_EQ(host.m_list.GetCount(), 4);
    for (size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(host.m_list.GetCellText(int(i), 0), cases[i].text) << cases[i].name;

    // Empties both undo lists after the setup, so that the undo below can take back nothing but
    // the deletion.
    host.m_list.m_Person.ClearUndoList();
    links.ClearUndoList();
    host.m_list.SelectRowByID(ids["Bald"]);
    // The answer has to be registered before DeleteSelected, which opens the question and waits
    // for it.
    TestScript::OnMessageBox(IDYES, "wirklich gelöscht");
    EXPECT_EQ(host.m_list.DeleteSelected(true), 1);
    EXPECT_EQ(host.m_list.GetCount(), 3);
    EXPECT_EQ(value(Format("SELECT COUNT(*) FROM personadresszuordnung WHERE IDPerson=%u", ids["Bald"])),
              "0");
    // The deletion touches the person and its link to the address, recorded in separate undo
    // lists. Both are passed together, since the list needs both rows to show the person again.
    CTabelle::UndoChanges({&host.m_list.m_Person, &links});
    EXPECT_EQ(value(Format("SELECT COUNT(*) FROM personadresszuordnung WHERE IDPerson=%u", ids["Bald"])),
              "1");
    // Undo changes the database, not the rows already loaded, so the list is read again.
    host.m_list.LoadData(int(adr));
    EXPECT_EQ(host.m_list.GetCount(), 4) << "undo brings the person back";

    // Address 0 must give an empty list, not the persons of all addresses.
    host.m_list.LoadData(0);
    EXPECT_EQ(host.m_list.GetCount(), 0);
    host.DestroyWindow();
}
