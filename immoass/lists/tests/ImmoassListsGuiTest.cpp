// The lists of the assistant's records on rows made through the record classes: loans with
// their numbering, net amount and repayment wording and the stages that go with a deleted
// loan; bank conditions, deposits, income, rents, costs and copy targets; reservations and
// would-be buyers; the column preview of a calculation table; and the note texts whose print
// symbol a click switches.
#include "immoass/lists/ListImmoHinweisTexte.h"
#include "immoass/lists/ListeDarlehen.h"
#include "immoass/lists/ListeDarlehenskonditionen.h"
#include "immoass/lists/ListeDepotEinzahlungen.h"
#include "immoass/lists/ListeEinkommen.h"
#include "immoass/lists/ListeImmoassTabellenSpalte.h"
#include "immoass/lists/ListeImmobilienKopieren.h"
#include "immoass/lists/ListeMieten.h"
#include "immoass/lists/ListeReservierung.h"
#include "immoass/lists/ListeWerbungskosten.h"
#include "immoass/lists/tests/ImmoListFixture.h"
#include "immoass/property/ImmoLayout.h"
#include "immoass/property/Immobilie.h"

#include <functional>

using namespace immolisttest;

namespace
{
// The helpers insert records through the record classes, and most hand back the new ID, which the
// tests use to link further rows. An ID of 0 stands for a failed insert.
class ImmoassListsTest : public ListDbTest
{
  protected:
    // Hands one record object per table to SetUpTables, which creates the tables and adds the user
    // table itself. A test that needs a further table creates it on its own, as the column preview
    // does.
    void SetUp() override
    {
        std::vector<std::unique_ptr<CTabelle>> t;
        t.push_back(std::make_unique<CImmobilie>());
        t.push_back(std::make_unique<CDarlehen>());
        t.push_back(std::make_unique<CZinssatz>());
        t.push_back(std::make_unique<CTilgungssatz>());
        t.push_back(std::make_unique<CDarlehenskondition>());
        t.push_back(std::make_unique<CDepotEinzahlung>());
        t.push_back(std::make_unique<CEinkommen>());
        t.push_back(std::make_unique<CMietJahr>());
        t.push_back(std::make_unique<CWerbungskosten>());
        t.push_back(std::make_unique<CReservierung>());
        t.push_back(std::make_unique<CErwerber>());
        t.push_back(std::make_unique<CAdresse>());
        t.push_back(std::make_unique<CPerson>());
        t.push_back(std::make_unique<CVermittler>());
        t.push_back(std::make_unique<CTexte>());
        t.push_back(std::make_unique<CImmoHinweisTexte>());
        t.push_back(std::make_unique<CImmoassTabSpalte>());
        SetUpTables(std::move(t));
    }
    // The caller keeps the record, because the tests read its ID afterwards and lists point to it.
    // Fields set before the call, such as prices or garage counts, are stored with the row.
    static unsigned immobilie(CImmobilie& i, const char* bezeichnung, const char* einheit)
    {
        i.Bezeichnung = bezeichnung;
        i.Einheit = einheit;
        return i.QuickInsert(false);
    }
    // Gross amount, discount, rates and term are the same for each loan, so only the repayment
    // differs between cases. 100000 less 5 % gives the net amount of 95.000,00 that the loan test
    // expects.
    static unsigned darlehen(unsigned idImmobilie, int art, double prozent, double betrag, const char* lv)
    {
        CDarlehen d;
        d.IDImmobilie = int(idImmobilie);
        d.Brutto = 100000;
        d.DisagioProzent = 5;
        d.NominalProzent = 4;
        d.EffektivProzent = 4.25;
        d.Festschreibung = 10;
        d.Tilgungsart = art;
        d.TilgungProzent = prozent;
        d.Tilgungsbetrag = betrag;
        d.LVText = lv;
        return d.QuickInsert(false);
    }
    // Returns nothing because ASSERT_NE can only be used in a void function. A failure here leaves
    // this helper, not the test that called it.
    static void stufen(unsigned idDarlehen)
    {
        CZinssatz z;
        z.IDDarlehen = int(idDarlehen);
        z.Zinssatz = 4;
        ASSERT_NE(z.QuickInsert(false), 0u);
        CTilgungssatz t;
        t.IDDarlehen = int(idDarlehen);
        t.Prozent = 2;
        ASSERT_NE(t.QuickInsert(false), 0u);
    }
    // A firm is stored as an address alone. With an empty firma the name goes into a person row,
    // which needs the address's ID and is therefore inserted second.
    static unsigned adresse(const char* firma, const char* titel, const char* vorname, const char* name)
    {
        CAdresse a;
        a.FirmenName = firma;
        unsigned id = a.QuickInsert(false);
        if (!*firma)
        {
            CPerson p;
            p.IDAdr = int(id);
            p.Titel = titel;
            p.Vorname = vorname;
            p.Name = name;
            p.QuickInsert(false);
        }
        return id;
    }
    // The state of the tables a cascade touches, to compare before and after.
    std::string bestand(const std::vector<std::string>& tables)
    {
        // One block per table, its name before its rows, so a failed comparison shows which table
        // differs.
        std::string all;
        for (const std::string& t : tables)
            all += t + ":" + rowsOf(t) + "\n";
        return all;
    }
};
} // namespace

// Covers the texts the list makes up itself, such as row number, repayment and term, and the
// formatting of the amounts.
TEST_F(ImmoassListsTest, LoansAreNumberedAfterEveryLoadAndWordTheirRepaymentByKind)
{
    CImmobilie haus, andere;
    immobilie(haus, "Haus", "1");
    immobilie(andere, "Andere", "1");
    // The first four members go into the loan; tilgung is the text expected in column 7.
    struct Fall
    {
        int art;
        double prozent, betrag;
        const char* lv;
        const char* tilgung;
    };
    // Kind 0 shows the percentage, 2 the amount, 3 a fixed word and 1 the loan's own text. Rows
    // are expected in insert order, so row n belongs to case n.
    const Fall faelle[] = {
        {0, 2.5, 0, "", "2.50 %"},
        {2, 0, 1500, "", "1500.00"},
        {3, 0, 0, "", "BSV"},
        {1, 0, 0, "Lebensversicherung", "Lebensversicherung"},
    };
    for (const Fall& f : faelle)
        ASSERT_NE(darlehen(haus.ID, f.art, f.prozent, f.betrag, f.lv), 0u);
    // A loan of another property: if the list did not filter by property, a fifth row numbered 5)
    // would appear.
    darlehen(andere.ID, 0, 1, 0, "");

    CHost<CListeDarlehen> host;
    ASSERT_TRUE(host.CreateForRun(false));
    // The list keeps only a pointer. haus is declared before host and so outlives it.
    host.m_list.m_pImmobilie = &haus;
    host.m_list.Init();
    EXPECT_EQ(titles(host.m_list), "Nr.|Brutto|Netto|Disagio|Nominal|Effektiv|Laufzeit|Tilgung");
    // The second load catches a counter that is not reset: it would then number the same rows 5)
    // to 8).
    for (int load = 0; load < 2; ++load)
    {
        host.m_list.LoadData();
        EXPECT_EQ(column(host.m_list, 0), "1)|2)|3)|4)") << "load " << load;
    }
    // Compares column 7 of each row with its case; the amounts after the loop are the same for all
    // loans, so row 0 is enough.
    for (size_t n = 0; n < std::size(faelle); ++n)
        EXPECT_EQ(host.m_list.GetCellText(int(n), 7), faelle[n].tilgung) << "kind " << faelle[n].art;
    EXPECT_EQ(host.m_list.GetCellText(0, 1), "100.000,00");
    EXPECT_EQ(host.m_list.GetCellText(0, 2), "95.000,00") << "gross less the 5 % discount";
    EXPECT_EQ(host.m_list.GetCellText(0, 6), "10 Jahre");
    host.DestroyWindow();
}

// Deleting and undoing have to cover three tables together: the loans, their interest stages and
// their repayment stages.
TEST_F(ImmoassListsTest, DeletingALoanTakesItsStagesAlongAndUndoBringsThemBack)
{
    CImmobilie haus;
    immobilie(haus, "Haus", "1");
    const unsigned erstes = darlehen(haus.ID, 0, 2, 0, "");
    const unsigned zweites = darlehen(haus.ID, 0, 3, 0, "");
    // Both loans get stages, so a delete that is not limited to the selected loan shows up as well
    // as one that forgets the stages.
    stufen(erstes);
    stufen(zweites);
    const std::vector<std::string> tabellen = {"darlehen", "zinssatz", "tilgungssatz"};
    // Taken before the window opens; the undo at the end has to reproduce exactly this text.
    const std::string vorher = bestand(tabellen);

    CHost<CListeDarlehen> host;
    ASSERT_TRUE(host.CreateForRun(false));
    host.m_list.m_pImmobilie = &haus;
    host.m_list.Init();
    host.m_list.LoadData();
    // Selected by ID, so the test does not depend on the row in which the loan stands.
    ASSERT_TRUE(host.m_list.SelectRowByID(erstes));
    EXPECT_EQ(host.m_list.DeleteSelected(false), 1);
    // GROUP_CONCAT joins the IDs of all rows left in a table. The result equals the second loan's
    // ID only if its one row remains: a leftover stage would add an ID, and an empty table would
    // give NULL.
    const std::string sql = "SELECT GROUP_CONCAT(IDDarlehen) FROM ";
    EXPECT_EQ(value(sql + "zinssatz"), std::to_string(zweites)) << "only the deleted loan's stages go";
    EXPECT_EQ(value(sql + "tilgungssatz"), std::to_string(zweites));
    EXPECT_EQ(value("SELECT GROUP_CONCAT(ID) FROM darlehen"), std::to_string(zweites));

    // One undo has to bring back the loan and the stages from both tables, with the same IDs and
    // values as before.
    host.m_list.UndoChanges();
    EXPECT_EQ(bestand(tabellen), vorher);
    host.DestroyWindow();
}

// Covers the wording of two coded fields, the filter by address, and the shortcut for address 0.
TEST_F(ImmoassListsTest, IncomeWordsItsTaxTableAndChurchTaxAndAddressZeroAsksNothing)
{
    const unsigned adr = adresse("Kunde GmbH", "", "", "");
    struct Fall
    {
        int jahr, tabelle, kirche;
        const char* tabellenText;
        const char* kircheText;
    };
    // Church tax 0 is worded, 8 and 9 are shown as percentages, and 5, which is none of these,
    // gives a single space. Table codes 0, 1 and 2 each have their own text. The years ascend, so
    // row n is case n.
    const Fall faelle[] = {
        {2021, 0, 0, "Grundtabelle", "keine"},
        {2022, 1, 8, "Splittingtabelle", "8 %"},
        {2023, 2, 9, "Splitt. (½ Kirchenst.)", "9 %"},
        {2024, 0, 5, "Grundtabelle", " "},
    };
    for (const Fall& f : faelle)
    {
        CEinkommen e;
        e.IDAdr = adr;
        e.Jahr = f.jahr;
        e.SteuerTabelle = f.tabelle;
        e.Kichensteuersatz = f.kirche;
        e.Einkommen = 50000;
        ASSERT_NE(e.QuickInsert(false), 0u);
    }
    // Income of another address. If it got through the filter, the count below would be five
    // instead of four.
    CEinkommen fremd;
    fremd.IDAdr = adr + 1;
    fremd.Jahr = 2020;
    fremd.QuickInsert(false);

    CHost<CListeEinkommen> host;
    ASSERT_TRUE(host.CreateForRun(false));
    host.m_list.Init();
    host.m_list.LoadData(int(adr));
    // Stops the test on a wrong count, so the loop does not read cells of rows that are not there.
    ASSERT_EQ(host.m_list.GetCount(), int(std::size(faelle)));
    for (size_t n = 0; n < std::size(faelle); ++n)
    {
        EXPECT_EQ(host.m_list.GetCellText(int(n), 0), std::to_string(faelle[n].jahr));
        EXPECT_EQ(host.m_list.GetCellText(int(n), 1), faelle[n].tabellenText);
        EXPECT_EQ(host.m_list.GetCellText(int(n), 2), faelle[n].kircheText);
    }
    // Reading the counter is a statement of its own.
    const std::string zaehler =
        "SELECT VARIABLE_VALUE FROM information_schema.SESSION_STATUS WHERE VARIABLE_NAME='COM_SELECT'";
    // The counter belongs to the session, and the list's database object was opened on this same
    // connection, so its statements count here too. Two readings with nothing between them differ
    // by 1; a query from LoadData(0) would make it 2.
    const long vorher = std::stol(value(zaehler));
    // The four rows of the load before must also disappear; skipping the statement alone would
    // leave them standing.
    host.m_list.LoadData(0);
    EXPECT_EQ(std::stol(value(zaehler)), vorher + 1) << "address 0 runs no statement";
    EXPECT_EQ(host.m_list.GetCount(), 0);
    host.DestroyWindow();
}

// One set of rows for two or three properties serves all the cases: each list has to pick out its
// own rows and put them in order, whatever the order of insertion.
TEST_F(ImmoassListsTest, RecordListsShowTheirRowsFilteredAndInOrder)
{
    CImmobilie haus, andere, dritte;
    haus.AnzahlGarage = 2;
    haus.AnzahlStellplatz = 1;
    // The copy list is expected to show 50000 + 150000 + 10000 = 210.000,00. The 30000 for the
    // garages must not be in it.
    haus.KpGrund = 50000;
    haus.KpNeubau = 150000;
    haus.Sanierung = 10000;
    haus.KpGarage = 30000;
    immobilie(haus, "Haus", "2");
    andere.KpAltbau = 80000;
    immobilie(andere, "Altbau", "1");
    // Has no prices, so its price cell in the copy list is expected to be empty.
    immobilie(dritte, "Zebra", "9");
    const int idHaus = int(haus.ID);

    // The later year goes in first, so the ascending output shows that the list sorts. Two garages
    // at 50 and one parking space at 20 add 120 to each year: 500 becomes 620 and 600 becomes 720.
    for (auto [jahr, objekt] : {std::pair{2026, 600.0}, std::pair{2024, 500.0}})
    {
        CMietJahr m;
        m.IDImmobilie = haus.ID;
        m.Jahr = jahr;
        m.Objekt = objekt;
        m.ProGarage = 50;
        m.ProStellplatz = 20;
        m.IndexProzent = 2;
        ASSERT_NE(m.QuickInsert(false), 0u);
    }
    // The first value is the kind, 0 for monthly and 1 for one-off. For haus there are two monthly
    // deposits, inserted with the later year first, and one one-off. The deposit of 300 belongs to
    // the other property and must not appear in either case.
    for (auto [art, jahr, betrag, immo] : {std::tuple{0, 2027, 100.0, haus.ID}, std::tuple{1, 2025, 5000.0, haus.ID},
                                           std::tuple{0, 2025, 200.0, haus.ID}, std::tuple{0, 2025, 300.0, andere.ID}})
    {
        CDepotEinzahlung d;
        d.IDImmobilie = immo;
        d.MonatlichEinmalig = art;
        d.Jahr = jahr;
        d.Betrag = betrag;
        ASSERT_NE(d.QuickInsert(false), 0u);
    }
    // Again the later year comes first, and one row belongs to another property.
    for (auto [jahr, text, immo] : {std::tuple{2026, "Fahrtkosten", haus.ID}, std::tuple{2025, "Notar", haus.ID},
                                    std::tuple{2025, "Fremd", andere.ID}})
    {
        CWerbungskosten w;
        w.IDImmobilie = immo;
        w.Jahr = jahr;
        w.Bezeichnung = text;
        w.Betrag = 100;
        ASSERT_NE(w.QuickInsert(false), 0u);
    }
    // The dearer bank is inserted first, so the expected order can only come from sorting by the
    // effective rate.
    for (auto [bank, effektiv] : {std::pair{"Sparkasse", 4.5}, std::pair{"Volksbank", 3.9}})
    {
        CDarlehenskondition k;
        k.Kreditinstitut = bank;
        k.EffektivZinssatz = effektiv;
        k.Laufzeit = 15;
        ASSERT_NE(k.QuickInsert(false), 0u);
    }

    struct Fall
    {
        const char* liste;
        // Opens a window of its own, loads the list and returns its content as text. The functions
        // capture by reference, so they can only run while this test's records exist.
        std::function<std::string()> zeigen;
        const char* erwartet;
    };
    const Fall faelle[] = {
        {"rents with the garage and parking totals",
         [&] {
             CHost<CListeMieten> h;
             h.CreateForRun(false);
             // The garage and parking counts come from this record, not from the rent rows, so it
             // has to be set before LoadData.
             h.m_list.m_pImmobilie = &haus;
             h.m_list.Init();
             h.m_list.LoadData();
             std::string r = titles(h.m_list) + "/" + rows(h.m_list);
             h.DestroyWindow();
             return r;
         },
         "Jahr|Gesamt|Index %|Objekt|Garagen|Stellplätze/"
         "2024|620,00|2,00|500,00|100,00|20,00/2026|720,00|2,00|600,00|100,00|20,00"},
        {"monthly deposits of the property",
         [&] {
             CHost<CListeDepotEinzahlungen> h;
             h.CreateForRun(false);
             // This list takes the kind and the property in Init, and its LoadData has no
             // arguments.
             h.m_list.Init(0, idHaus);
             h.m_list.LoadData();
             std::string r = rows(h.m_list);
             h.DestroyWindow();
             return r;
         },
         "2025|200,00/2027|100,00"},
        {"one-off deposits of the property",
         [&] {
             CHost<CListeDepotEinzahlungen> h;
             h.CreateForRun(false);
             h.m_list.Init(1, idHaus);
             h.m_list.LoadData();
             std::string r = rows(h.m_list);
             h.DestroyWindow();
             return r;
         },
         "2025|5.000,00"},
        {"costs of the property",
         [&] {
             CHost<CListeWerbungskosten> h;
             h.CreateForRun(false);
             h.m_list.Init();
             h.m_list.LoadData(idHaus);
             std::string r = rows(h.m_list);
             h.DestroyWindow();
             return r;
         },
         "2025|Notar|100,00/2026|Fahrtkosten|100,00"},
        {"bank conditions, cheapest first",
         [&] {
             CHost<CListeDarlehenskonditionen> h;
             h.CreateForRun(false);
             h.m_list.Init();
             h.m_list.LoadData();
             // Compares two columns only: the bank names for the order, and the term for its
             // wording.
             std::string r = column(h.m_list, 0) + "/" + column(h.m_list, 4);
             h.DestroyWindow();
             return r;
         },
         "Volksbank|Sparkasse/15 Jahre|15 Jahre"},
        {"copy targets: one property and a range, priced without the garages",
         [&] {
             CHost<CListeImmobilienKopieren> h;
             h.CreateForRun(false);
             h.m_list.Init();
             // A range whose two ends are the same ID stands for one property. andere is neither
             // the single property nor in the range and must stay out.
             h.m_list.LoadData(idHaus, int(dritte.ID), int(dritte.ID));
             std::string r = column(h.m_list, 0) + "/" + column(h.m_list, 3);
             h.DestroyWindow();
             return r;
         },
         "Haus|Zebra/210.000,00|"}, // an amount of nothing shows empty
    };
    for (const Fall& f : faelle)
        EXPECT_EQ(f.zeigen(), f.erwartet) << f.liste;
}

// Goes through the list's states in order: buyers without a reservation, then two running
// reservations, then buyers who have reserved. Each step builds on the rows of the one before.
TEST_F(ImmoassListsTest, ReservationListShowsTheFirstOrSecondReservationOrTheBuyersStillFree)
{
    CImmobilie haus;
    immobilie(haus, "Haus", "1");
    CVermittler v;
    v.Vorname = "Max";
    v.Name = "Makler";
    const unsigned makler = v.QuickInsert(false);
    const unsigned user = CKvApp::GetCurrentUserID();
    const unsigned firma = adresse("Bau GmbH", "", "", "");
    const unsigned eva = adresse("", "Dr.", "Eva", "Muster");
    // The larger share is inserted first, while the list is expected to start with the firm's 40
    // %, so the order is ascending by share.
    for (auto [adr, anteil] : {std::pair{eva, 60.0}, std::pair{firma, 40.0}})
    {
        CErwerber e;
        e.SetOwnerID(user);
        e.IDAdr = adr;
        e.Anteil = anteil;
        ASSERT_NE(e.QuickInsert(false), 0u);
    }
    // Never inserted: it only carries the owner whose buyers are wanted, and passing it makes
    // LoadData take the buyers' branch.
    CErwerber kaeufer;
    kaeufer.SetOwnerID(user);
    const unsigned erster = adresse("Erste KG", "", "", "");
    const unsigned zweiter = adresse("", "", "Otto", "Zweit");

    CHost<CListeReservierung> host;
    ASSERT_TRUE(host.CreateForRun(false));
    host.m_list.Init();
    // No reservation exists yet, so the check for an earlier one lets the buyers through.
    host.m_list.LoadData(haus.ID, false, &kaeufer);
    EXPECT_EQ(column(host.m_list, 0), "Bau GmbH|Dr. Eva Muster") << "buyers by share";

    CReservierung r;
    CDatum bis;
    // An end ten days ahead keeps the reservations running for the length of the test.
    bis.Today();
    bis += 10;
    const unsigned nummerErster = r.Add(user, haus.ID, makler, bis, erster);
    // Without a broker, the last cell of this row is empty. The buyer has no title either, which
    // leaves a space in front of the name in the expected row.
    const unsigned nummerZweiter = r.Add(user, haus.ID, 0, bis, zweiter);
    ASSERT_NE(nummerErster, 0u);
    ASSERT_NE(nummerZweiter, 0u);
    // The first reservation is the one with the smaller number, whichever was made first.
    std::string zeileErster = "Erste KG|100,00 %|Max Makler", zeileZweiter = " Otto Zweit|100,00 %|";
    // The expected rows follow the numbers: if the second call got the smaller number, its row is
    // the one shown as first.
    if (nummerZweiter < nummerErster)
        std::swap(zeileErster, zeileZweiter);
    struct Fall
    {
        bool second;
        std::string zeilen;
    };
    for (const Fall& f : {Fall{false, zeileErster}, Fall{true, zeileZweiter}})
    {
        // With no buyer record, LoadData looks up the first or second reservation's number and
        // shows that reservation alone, so one row is expected each time.
        host.m_list.LoadData(haus.ID, f.second, nullptr);
        EXPECT_EQ(rows(host.m_list), f.zeilen) << (f.second ? "second" : "first");
    }

    // Passes 0 in place of a buyer's address. Afterwards the user's own buyers count as having
    // reserved, and the same call that listed two buyers above has to empty the list.
    ASSERT_NE(r.Add(user, haus.ID, makler, bis, 0), 0u);
    host.m_list.LoadData(haus.ID, false, &kaeufer);
    EXPECT_EQ(host.m_list.GetCount(), 0) << "the buyers already hold a reservation";
    host.DestroyWindow();
}

// Init is called twice on the same list, as when the user looks at one table after another.
TEST_F(ImmoassListsTest, ColumnPreviewKeepsOnlyTheLastTablesColumns)
{
    CImmoassTab tab;
    // This table is not among those made in SetUp, so it is created here.
    ASSERT_EQ(tab.Exists(1), 1);
    for (unsigned id : {1u, 2u})
    {
        // The IDs are chosen here rather than taken from the insert, which passes true where the
        // other tests pass false. The columns below refer to the tables as 1 and 2.
        tab.ID = id;
        tab.Tabellenname = "Tabelle " + std::to_string(id);
        ASSERT_NE(tab.QuickInsert(true), 0u);
    }
    CImmoassTabSpalte s;
    // The titles are expected in the order in which they are added.
    for (const char* titel : {"Jahr", "Miete"})
        s.Add(1, titel);
    for (const char* titel : {"Zins", "Tilgung", "Rest"})
        s.Add(2, titel);
    CHost<CListeImmoassTabellenSpalte> host;
    ASSERT_TRUE(host.CreateForRun(false));
    host.m_list.Init(1);
    EXPECT_EQ(titles(host.m_list), "Jahr|Miete");
    // If the columns of table 1 stayed, five titles would show, beginning with Jahr.
    host.m_list.Init(2);
    EXPECT_EQ(titles(host.m_list), "Zins|Tilgung|Rest");
    EXPECT_EQ(host.m_list.GetColumnCount(), 3);
    EXPECT_EQ(host.m_list.GetCount(), 0);
    host.DestroyWindow();
}

// Follows the links between texts and properties through clicks, a delete and an undo, checking
// the list and the database side by side.
TEST_F(ImmoassListsTest, NoteTextSymbolClickSwitchesTheLinkAndDeletingATextTakesItsLinks)
{
    // Holds the IDs in the order Alpha, Beta. The list shows the texts in the same order, so a row
    // number also serves as index here.
    unsigned texte[2] = {};
    for (int n = 0; n < 2; ++n)
    {
        CTexte t;
        t.Titel = n ? "Beta" : "Alpha";
        t.Text = "Hinweis";
        texte[n] = t.QuickInsert(false);
    }
    // Property 7 is linked to Beta alone, property 8 to both. The link rows hold just the numbers;
    // no property records are made for them.
    for (auto [immo, text] : {std::pair{7u, texte[1]}, std::pair{8u, texte[1]}, std::pair{8u, texte[0]}})
    {
        CImmoHinweisTexte l;
        l.IDImmobilie = immo;
        l.IDTexte = text;
        ASSERT_NE(l.QuickInsert(false), 0u);
    }
    // Sorted, so equal sets of links give equal text. With text IDs 1 and 2 it reads 7:2,8:1,8:2.
    const std::string links = "SELECT GROUP_CONCAT(CONCAT(IDImmobilie, ':', IDTexte) ORDER BY IDImmobilie, IDTexte) "
                              "FROM immohinweistexte";
    const std::string vorher = value(links);

    CHost<CListImmoHinweisTexte> host;
    ASSERT_TRUE(host.CreateForRun(false));
    host.m_list.Init(7);
    host.m_list.LoadData();
    // The clicks are aimed at pixel positions, so the list must be visible and laid out first.
    showList(host, host.m_list);
    EXPECT_EQ(titles(host.m_list), "|Interner Name|Text");
    // Column 0 holds the state of the symbol: 0 for Alpha, which is not linked to property 7, and
    // 1 for Beta, which is.
    EXPECT_EQ(column(host.m_list, 0), "0|1");
    ASSERT_NE(host.m_list.GetImageList(LVSIL_SMALL), nullptr);
    EXPECT_EQ(host.m_list.GetImageList(LVSIL_SMALL)->GetImageCount(), 2);

    struct Klick
    {
        int zeile, x;
        const char* symbole;
        const char* warum;
    };
    // The clicks build on each other: the first turns 0|1 into 1|1, the second turns it back, and
    // the third, at x 120 and so beyond the symbol, must leave it alone.
    const Klick klicks[] = {
        {0, 6, "1|1", "a click on the symbol links the text"},
        {0, 6, "0|1", "a second click unlinks it"},
        {1, 120, "0|1", "a click on the text only selects"},
    };
    for (const Klick& k : klicks)
    {
        // Clears the selection and the loaded text before each click. Otherwise the third wait,
        // which expects the symbols to stay at 0|1, could succeed before the click had been
        // handled.
        host.m_list.UnselectAll();
        host.m_list.m_Texte.ID = 0;
        clickRow(host.m_list, k.zeile, k.x);
        // The click takes effect through events, so the result is waited for. Both conditions are
        // needed: the symbols as expected, and the clicked row's text loaded into the record.
        EXPECT_TRUE(kvtest::waitFor([&] {
            return column(host.m_list, 0) == k.symbole && host.m_list.m_Texte.ID == texte[k.zeile];
        })) << k.warum << ": " << column(host.m_list, 0);
    }
    // The click on the text must not switch its link after all.
    kvtest::pumpEvents(kvtest::kQuietInterval);
    EXPECT_EQ(host.m_list.GetNextItem(-1, LVNI_SELECTED), 1) << "the click on the text selected it";
    // Linking and unlinking again must leave the same pairs in the table, not just the same
    // symbols in the list.
    EXPECT_EQ(value(links), vorher) << "the link is back as before";
    EXPECT_EQ(host.m_list.m_Texte.Titel, "Beta");

    ASSERT_TRUE(host.m_list.SelectRowByID(texte[1]));
    // The list was opened for property 7, but deleting Beta also removes property 8's link to it.
    // The link from 8 to Alpha is all that remains.
    EXPECT_EQ(host.m_list.DeleteSelected(false), 1);
    EXPECT_EQ(value(links), "8:" + std::to_string(texte[0])) << "the text's links of every property go";
    // Has to restore the text and both of its links.
    host.m_list.UndoChanges();
    EXPECT_EQ(value(links), vorher);
    EXPECT_EQ(value("SELECT COUNT(*) FROM texte"), "2");
    host.DestroyWindow();
}

// Each list is loaded after its table has been dropped; the load has to end normally with no rows.
TEST_F(ImmoassListsTest, AListWhoseTableIsMissingStaysEmpty)
{
    // A module not yet set up on an old database: its table is not there.
    CImmobilie haus;
    // The property table itself stays, so the lists get a valid ID and fail to find only their own
    // table.
    immobilie(haus, "Haus", "1");
    for (const char* table : {"darlehen", "werbungskosten", "einkommen", "texte", "reservierungen"})
        exec(std::string("DROP TABLE ") + table);
    struct Fall
    {
        const char* liste;
        std::function<int()> zeilen;
    };
    const Fall faelle[] = {
        {"loans",
         [&] {
             CHost<CListeDarlehen> h;
             h.CreateForRun(false);
             h.m_list.m_pImmobilie = &haus;
             h.m_list.Init();
             h.m_list.LoadData();
             return h.m_list.GetCount();
         }},
        {"costs",
         [&] {
             CHost<CListeWerbungskosten> h;
             h.CreateForRun(false);
             h.m_list.Init();
             h.m_list.LoadData(int(haus.ID));
             return h.m_list.GetCount();
         }},
        {"income",
         [&] {
             CHost<CListeEinkommen> h;
             h.CreateForRun(false);
             h.m_list.Init();
             // Not address 0: that runs no statement, so the missing table would never be asked
             // for.
             h.m_list.LoadData(3);
             return h.m_list.GetCount();
         }},
        {"note texts",
         [&] {
             CHost<CListImmoHinweisTexte> h;
             h.CreateForRun(false);
             h.m_list.Init(int(haus.ID));
             h.m_list.LoadData();
             return h.m_list.GetCount();
         }},
        {"reservations",
         [&] {
             CHost<CListeReservierung> h;
             h.CreateForRun(false);
             h.m_list.Init();
             // Without buyers, the reservation's number is looked up before the rows are queried,
             // so both steps have to cope with the missing table.
             h.m_list.LoadData(haus.ID, true, nullptr);
             return h.m_list.GetCount();
         }},
    };
    for (const Fall& f : faelle)
        EXPECT_EQ(f.zeilen(), 0) << f.liste;
}
