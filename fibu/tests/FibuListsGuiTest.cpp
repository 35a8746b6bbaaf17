// The lists of the bookkeeping records on records made through the record classes: receipts
// and their persons, entered lines, data sets, related bookings and payment orders.
#include "fibu/ListeFibu.h"
#include "lists/tests/FibuListsFixture.h"
#include "lists/tests/ListTestHost.h"
#include "lists/tests/resource.h"
#include "testsupport/GuiEnvironment.h"
#include "testsupport/LostAccount.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
// Puts records into a test data set, shows them in lists inside a small host window and compares
// titles, cells, row counts and sort order. A run goes from CreateForRun over Init to LoadData and
// ends with DestroyWindow; titles and column return their texts joined by '|', so one string
// checks content and order. The bookkeeping lists read from the database set with
// SetFibuDatabasePointer, which the last two tests point elsewhere and then set back.
template <typename List> using CListHost = listtest::CHost<List, IDD_LISTTEST, IDC_LISTTEST_LIST>;
using listtest::clickHeader;
using listtest::column;
using listtest::FibuListsTest;
using listtest::titles;
} // namespace

TEST_F(FibuListsTest, ReceiptsCountTheirPersonsAndTakeThemAlongWhenDeleted)
{
    unsigned personen[3] = {};
    // The surnames are out of order, and the title, or title and first name, can be empty, to
    // check sorting by surname and joining without stray blanks.
    const char* namen[3][3] = {{"Dr.", "Anna", "Zett"}, {"", "Bert", "Adam"}, {"", "", "Ohne"}};
    for (int i = 0; i < 3; ++i)
    {
        CPerson p;
        p.Titel = namen[i][0];
        p.Vorname = namen[i][1];
        p.Name = namen[i][2];
        personen[i] = p.QuickInsert(false);
        ASSERT_NE(personen[i], 0u);
    }
    unsigned belege[2] = {};
    for (int i = 0; i < 2; ++i)
    {
        CBewirtungsbeleg b;
        b.Tag = CString(i ? "02.03.2026" : "05.03.2026");
        b.Anlass = i ? "Ohne Gäste" : "Kunde";
        b.Betrag = 40.5 + i;
        belege[i] = b.QuickInsert(false);
        ASSERT_NE(belege[i], 0u);
    }
    // All four entries belong to the first receipt, the last with person 0. That one gives an
    // empty row in the person list but is not counted in the receipt list, which shows 3.
    for (unsigned person : {personen[0], personen[1], personen[2], 0u})
    {
        CBewirtungsbelegPeronenliste l;
        l.IDBewirtungsbeleg = int(belege[0]);
        l.IDPerson = int(person);
        ASSERT_NE(l.QuickInsert(false), 0u);
    }

    CListHost<CListePersonenBewirtungsbeleg> personenListe;
    ASSERT_TRUE(personenListe.CreateForRun(false));
    personenListe.m_list.Init();
    personenListe.m_list.LoadData(int(belege[0]));
    EXPECT_EQ(titles(personenListe.m_list), "Personen");
    EXPECT_EQ(column(personenListe.m_list, 0), "|Bert Adam|Ohne|Dr. Anna Zett")
        << "full names with single blanks; the empty entry has no person";
    personenListe.m_list.LoadData(int(belege[1]));
    EXPECT_EQ(personenListe.m_list.GetCount(), 0);
    personenListe.DestroyWindow();

    CListHost<CListeBewirtungsbelege> host;
    ASSERT_TRUE(host.CreateForRun(false));
    host.m_list.Init();
    host.m_list.LoadData();
    EXPECT_EQ(titles(host.m_list), "Tag|Anlass|Betrag|Personen");
    EXPECT_EQ(column(host.m_list, 0), "02.03.2026|05.03.2026");
    EXPECT_EQ(column(host.m_list, 2), "41,50|40,50");
    EXPECT_EQ(column(host.m_list, 3), "Keine|3");

    ASSERT_TRUE(host.m_list.SelectRowByID(belege[0]));
    EXPECT_EQ(host.m_list.DeleteSelected(false), 1);
    // The entries of the deleted receipt go with it, the one without a person included; the other
    // receipt had none, so the table ends empty.
    EXPECT_EQ(value("SELECT COUNT(*) FROM bewirtungsbelegperonenliste"), "0");
    EXPECT_EQ(column(host.m_list, 1), "Ohne Gäste");
    host.DestroyWindow();
}

TEST_F(FibuListsTest, EnteredLinesNameSixCharacterAccountsByTheirLastFourAndSortPerUser)
{
    konto("8400", "Erlöse");
    konto("1000", "Kasse");
    // The first four characters of 408400 name an account too, so a list cutting at the wrong end
    // would show Falsch instead of Erlöse.
    konto("4084", "Falsch");
    unsigned a = zeile("408400", "1000", 119, "10.01.2026", "Mit Schlüssel");
    // Entered second but dated a day earlier, so ID and date put different rows first.
    unsigned b = zeile("1000", "8400", 50, "09.01.2026", "Ohne");
    CListHost<CListeBuchungEingaben> host;
    ASSERT_TRUE(host.CreateForRun(false));
    host.m_list.Init();
    EXPECT_EQ(titles(host.m_list),
              "Datum|Periode|Konto|Kontobezeichnung|Gegenkonto|Gegenkontobezeichnung|Text|"
              "Belegnr.|Betrag|SH|Auszug|Steuerschluessel|Eingabe|Zeit");
    host.m_list.LoadData();
    EXPECT_EQ(host.m_list.GetOrder(), "ID");
    EXPECT_EQ(column(host.m_list, 2), "408400|1000");
    EXPECT_EQ(column(host.m_list, 3), "Erlöse|Kasse");
    EXPECT_EQ(column(host.m_list, 5), "Kasse|Erlöse");
    EXPECT_EQ(column(host.m_list, 9), "S|S");

    struct Step
    {
        int column; // -1: SortByID
        const char* order;
        unsigned first;
    };
    // Each step starts from the order the one before left. A second click on the date turns it
    // round, and the SortByID calls alternate between ID and ID DESC even with the click on column
    // 3 in between. Column 20 lies beyond the 14 columns (0 to 13) and gives ID.
    const Step steps[] = {
        {0, "Datum", b}, {0, "Datum DESC", a}, {-1, "ID", a},      {-1, "ID DESC", b},
        {-1, "ID", a},   {3, "ktobez", a},     {-1, "ID DESC", b}, {20, "ID", a},
    };
    for (const Step& s : steps)
    {
        if (s.column < 0)
            host.m_list.SortByID();
        else
            clickHeader(host.m_list, s.column);
        EXPECT_EQ(host.m_list.GetOrder(), s.order) << "column " << s.column;
        EXPECT_EQ(host.m_list.GetRowID(0), s.first) << s.order;
    }
    // Leaves Betrag as this user's last order, which a new list object must then find without a
    // window.
    clickHeader(host.m_list, 8);
    host.DestroyWindow();
    EXPECT_EQ(CListeBuchungEingaben().GetOrder(), "Betrag") << "the next list of the same user";
    ASSERT_TRUE(CKvApp::SetUser("bert"));
    EXPECT_EQ(CListeBuchungEingaben().GetOrder(), "ID") << "another user keeps his own";
    // The stored text starts with a valid order but goes on with more SQL; the list must answer
    // with plain ID.
    CUserVal(CKvApp::GetCurrentUserID())
        .Set("FIBU Letzte Sortierung Eingabeliste", std::string("ID; DROP TABLE x"));
    EXPECT_EQ(CListeBuchungEingaben().GetOrder(), "ID");
}

TEST_F(FibuListsTest, RelatedBookingsAreThoseWithinFiveWhoseAccountsExist)
{
    konto("1000", "Kasse");
    konto("8400", "Erlöse");
    // The IDs must run from 1 to 110, because the cases below count on them. Only booking 103 has
    // an account that is not in the chart of accounts.
    for (unsigned id = 1; id <= 110; ++id)
        ASSERT_EQ(buchung(id == 103 ? "9999" : "1000", "8400"), id);
    CListHost<CListeVerwanteBuchungen> host;
    ASSERT_TRUE(host.CreateForRun(false));
    host.m_list.Init();
    EXPECT_EQ(titles(host.m_list),
              "ID|Datum|Konto|Kontobezeichnung|Gegenkonto|Gegenkontobezeichnung|Belegnr.|Text|"
              "Soll|Haben|Auszug|Periode|Steuerschluessel");
    struct Case
    {
        int id;
        const char* ids;
    };
    // For 100 the range is 95 to 105; 103 drops out and 106 does not take its place. For 3 it
    // would start at -2 and for 0 at -5, so both begin with booking 1, and 195 to 205 holds
    // nothing.
    const Case cases[] = {
        {100, "95|96|97|98|99|100|101|102|104|105"},
        {3, "1|2|3|4|5|6|7|8"},
        {0, "1|2|3|4|5"},
        {200, ""},
    };
    for (const Case& c : cases)
    {
        host.m_list.LoadData(c.id);
        EXPECT_EQ(column(host.m_list, 0), c.ids) << c.id;
    }
    // The last case left the list empty, so row 0 has to be loaded again.
    host.m_list.LoadData(100);
    EXPECT_EQ(host.m_list.GetCellText(0, 3), "Kasse");
    EXPECT_EQ(host.m_list.GetCellText(0, 5), "Erlöse");
    EXPECT_EQ(host.m_list.GetCellText(0, 8), "1,00");
    host.DestroyWindow();
}

TEST_F(FibuListsTest, DataSetsByNameAndPaymentOrdersSortedInMemory)
{
    for (const char* name : {"Zweig", "Anfang"})
    {
        CDatenstamm d;
        d.DatabaseName = name;
        ASSERT_NE(d.QuickInsert(false), 0u);
    }
    CListHost<CListeDatenstamm> datenstamm;
    ASSERT_TRUE(datenstamm.CreateForRun(false));
    datenstamm.m_list.Init();
    datenstamm.m_list.LoadData();
    EXPECT_EQ(column(datenstamm.m_list, 0), "Anfang|Zweig");
    datenstamm.DestroyWindow();

    CAdresse kunde;
    kunde.Suchbegriff = "KUNDE";
    unsigned idKunde = kunde.QuickInsert(false);
    CBankverbindung fremd, eigen;
    // The payment order reaches the search term KUNDE through its foreign bank account and this
    // address.
    fremd.IDAdr = int(idKunde);
    fremd.Kontonummer = "123";
    fremd.Bankleitzahl = "37050198";
    fremd.Bank = "Sparkasse";
    eigen.Kontonummer = "999";
    eigen.Bankleitzahl = "10000000";
    eigen.Bank = "Hausbank";
    unsigned idFremd = fremd.QuickInsert(false), idEigen = eigen.QuickInsert(false);
    // The later date has the smaller amount, so sorting by date gives 30 before 20 and the first
    // click on the amount turns that round.
    for (auto [datum, betrag] : {std::pair{"02.02.2026", 20.0}, std::pair{"01.02.2026", 30.0}})
    {
        CZahlungsauftrag z;
        z.IDBankverbindungEigene = int(idEigen);
        z.IDBankverbindungFremde = int(idFremd);
        z.Verwendung1 = "Miete";
        z.Verwendung2 = "Februar";
        z.Betrag = betrag;
        z.Datum = CString(datum);
        ASSERT_NE(z.QuickInsert(false), 0u);
    }
    CListHost<CListeZahlungsauftrag> host;
    ASSERT_TRUE(host.CreateForRun(false));
    host.m_list.Init();
    host.m_list.LoadData();
    EXPECT_EQ(titles(host.m_list),
              "Datum|Suchbegriff|Betrag|Verwendungszweck|Fremdkonto/BLZ/Bank|Eigenkonto/BLZ/Bank");
    EXPECT_EQ(column(host.m_list, 0), "01.02.2026|02.02.2026");
    EXPECT_EQ(host.m_list.GetCellText(0, 1), "KUNDE");
    EXPECT_EQ(host.m_list.GetCellText(0, 3), "Miete Februar");
    EXPECT_EQ(host.m_list.GetCellText(0, 4), "123/37050198/Sparkasse");
    EXPECT_EQ(host.m_list.GetCellText(0, 5), "999/10000000/Hausbank");
    clickHeader(host.m_list, 2);
    EXPECT_EQ(host.m_list.GetOrder(), "Betrag");
    EXPECT_EQ(column(host.m_list, 2), "20,00|30,00");
    clickHeader(host.m_list, 2);
    EXPECT_EQ(column(host.m_list, 2), "30,00|20,00");
    host.DestroyWindow();
    // Unlike the list of entered lines, a new payment list starts with Datum although Betrag was
    // clicked last.
    EXPECT_EQ(CListeZahlungsauftrag().GetOrder(), "Datum") << "the order is not kept";
}

TEST_F(FibuListsTest, WithoutDataSetTheBookkeepingListsAreEmpty)
{
    // Each list gets a matching row first, so its being empty below comes from the missing
    // database and not from missing data.
    konto("1000", "Kasse");
    buchung("1000", "1000");
    zeile("1000", "1000", 1, "01.01.2026", "x");
    CBewirtungsbeleg beleg;
    ASSERT_NE(beleg.QuickInsert(false), 0u);
    SetFibuDatabasePointer(nullptr);
    CListHost<CListeBewirtungsbelege> belege;
    ASSERT_TRUE(belege.CreateForRun(false));
    belege.m_list.Init();
    belege.m_list.LoadData();
    EXPECT_EQ(belege.m_list.GetCount(), 0);
    belege.DestroyWindow();
    CListHost<CListeBuchungEingaben> eingaben;
    ASSERT_TRUE(eingaben.CreateForRun(false));
    eingaben.m_list.Init();
    eingaben.m_list.LoadData();
    EXPECT_EQ(eingaben.m_list.GetCount(), 0);
    eingaben.DestroyWindow();
    CListHost<CListeVerwanteBuchungen> verwandte;
    ASSERT_TRUE(verwandte.CreateForRun(false));
    verwandte.m_list.Init();
    verwandte.m_list.LoadData(1);
    EXPECT_EQ(verwandte.m_list.GetCount(), 0);
    verwandte.DestroyWindow();
    SetFibuDatabasePointer(&m_db);
}

TEST_F(FibuListsTest, ALostConnectionShowsTheMessageOnceAndAnEmptyList)
{
    CBewirtungsbeleg beleg;
    beleg.Anlass = "Kunde";
    ASSERT_NE(beleg.QuickInsert(false), 0u);
    kvtest::LostAccount account(databaseName());
    ASSERT_NE(account.connection(), nullptr);
    CDatenbank db;
    db.m_strName = databaseName();
    ASSERT_EQ(db.OpenDatabase(account.connection()), 1);
    SetFibuDatabasePointer(&db);
    {
        CListHost<CListeBewirtungsbelege> host;
        ASSERT_TRUE(host.CreateForRun(false));
        host.m_list.Init();
        host.m_list.LoadData();
        // The row shows that the list can read over this connection, and that the count of 0 after
        // the loss means it was cleared.
        ASSERT_EQ(host.m_list.GetCount(), 1);
        account.Lose();
        boxes.clear();
        host.m_list.LoadData();
        EXPECT_EQ(boxes, std::vector<std::string>{"Die Verbindung zum Datenbankserver ist unterbrochen."});
        EXPECT_EQ(host.m_list.GetCount(), 0);
        host.DestroyWindow();
    }
    // db and account end with this test, so the pointer must not go on pointing at them.
    SetFibuDatabasePointer(&m_db);
}
