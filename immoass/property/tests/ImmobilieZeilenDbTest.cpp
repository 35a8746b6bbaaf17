// Loading a property's buyers, income-related costs and rents into the record.
#include "core/tests/CoreDb.h"
#include "immoass/property/ImmoErwerberText.h"
#include "immoass/property/Immobilie.h"
#include "family/kvimmoass/records/Adresse.h"
#include "family/kvimmoass/records/Person.h"

#include <gtest/gtest.h>

namespace
{
// Loads the child rows of a stored property into its record and checks which rows arrive, in what
// order and how many. The fixture makes the tables and one property, and its helpers store buyers,
// incomes and buyer rows around it. Expenses and rents are found by the property's ID, whereas
// buyers are found by an owner ID passed to the load. Expenses and buyers go into pools of 100
// slots, rents into a list that grows. Rows of another property or owner are stored too, so that a
// load without its filter would show.
class ImmobilieZeilen : public CoreDbTest
{
  protected:
    void SetUp() override
    {
        CoreDbTest::SetUp();
        // A skip or fatal failure in the base class returns only from its own SetUp, so it has to
        // be asked for here before the database is touched.
        if (IsSkipped() || HasFatalFailure())
            return;
        // Each table must answer 1 before the first insert. A failed assertion leaves SetUp, and
        // the test body is then not run.
        for (CTabelle* t :
             std::initializer_list<CTabelle*>{&immobilie, &werbungskosten, &miete, &erwerber, &adresse,
                                              &person, &steuerdaten, &einkommen, &ekText})
            ASSERT_EQ(t->Exists(1), 1) << t->GetTableName();
        immobilie.Bezeichnung = "Lindenhof";
        // QuickInsert returns the new row's ID, which the child rows need as their key; 0 means
        // that nothing was stored.
        immobilie.ID = immobilie.QuickInsert(false);
        ASSERT_NE(immobilie.ID, 0u);
    }

    // An address with one person and tax data; its ID.
    unsigned kaeufer(const char* anrede, const char* vorname, const char* name, int familienstand)
    {
        CAdresse a;
        // The street is made from the first name, Anton giving Antonweg 1, so a test can tell
        // whose address was loaded.
        a.Strasse = std::string(vorname) + "weg 1";
        a.Ort = "Berlin";
        const unsigned id = a.QuickInsert(false);
        CPerson p;
        p.IDAdr = int(id);
        p.Anrede = anrede;
        p.Vorname = vorname;
        p.Name = name;
        p.QuickInsert(false);
        CSteuerdaten s;
        s.IDAdr = id;
        s.Familienstand = familienstand;
        s.QuickInsert(false);
        return id;
    }
    void einkommenVon(unsigned idAdr, int jahr, double betrag)
    {
        CEinkommen e;
        e.IDAdr = idAdr;
        e.Jahr = jahr;
        e.Einkommen = betrag;
        ASSERT_NE(e.QuickInsert(false), 0u);
    }
    void kaeuferZeile(unsigned owner, unsigned idAdr, double anteil)
    {
        // The owner is given to the constructor, and the address ID links the row to the person
        // and the tax data.
        CErwerber e(owner);
        e.IDAdr = idAdr;
        e.Anteil = anteil;
        ASSERT_NE(e.QuickInsert(false), 0u);
    }

    CImmobilie immobilie;
    CWerbungskosten werbungskosten;
    CMietJahr miete;
    CErwerber erwerber;
    CAdresse adresse;
    CPerson person;
    CSteuerdaten steuerdaten;
    CEinkommen einkommen;
    CImmoErwerberText ekText;
};
} // namespace

TEST_F(ImmobilieZeilen, ExpensesBeyondAHundredAreDroppedInIdOrder)
{
    // An entry that exists only in memory. The load has to drop it, which the sum for 2000 shows
    // at the end.
    immobilie.addWerbkost(2000, "vorher", 1);
    // One row more than there are slots. The amount equals the row number and the years alternate,
    // so row 100 falls in 2024.
    for (int n = 1; n <= 101; ++n)
    {
        CWerbungskosten w;
        w.IDImmobilie = immobilie.ID;
        w.Jahr = 2024 + n % 2;
        w.Bezeichnung = "Posten " + std::to_string(n);
        w.Betrag = n;
        ASSERT_NE(w.QuickInsert(false), 0u);
    }
    CWerbungskosten fremd;
    fremd.IDImmobilie = immobilie.ID + 1;
    fremd.Betrag = 1000;
    fremd.QuickInsert(false);

    immobilie.SetWerbungskosten();
    ASSERT_NE(immobilie.WerbkostPool[99], nullptr);
    EXPECT_EQ(immobilie.WerbkostPool[0]->Bezeichnung, "Posten 1");
    EXPECT_EQ(immobilie.WerbkostPool[99]->Bezeichnung, "Posten 100");
    EXPECT_EQ(immobilie.WerbkostPool[99]->Jahr, 2024);
    // 1 to 100 add up to 5050. Row 101 would make it 5151, and the other property's row would add
    // 1000. Year 0 sums over the years.
    EXPECT_EQ(immobilie.sumWerbkost(0).value, 100 * 101 / 2);
    EXPECT_EQ(immobilie.sumWerbkost(2000).value, 0);
}

TEST_F(ImmobilieZeilen, RentsInAscendingYears)
{
    // Stored out of order, so the ascending result cannot come from the order of the IDs. The rent
    // is the year less 2000, which ties each amount to its year.
    for (int jahr : {2030, 2024, 2027})
    {
        CMietJahr m;
        m.IDImmobilie = immobilie.ID;
        m.Jahr = jahr;
        m.Objekt = jahr - 2000;
        ASSERT_NE(m.QuickInsert(false), 0u);
    }
    CMietJahr fremd;
    fremd.IDImmobilie = immobilie.ID + 1;
    fremd.Jahr = 2025;
    fremd.QuickInsert(false);

    immobilie.SetMieteinnahmen();
    immobilie.SetMieteinnahmen(); // a reload replaces the list
    const auto& jahre = immobilie.Mieten.GetJahre();
    ASSERT_EQ(jahre.size(), 3u);
    EXPECT_EQ(jahre[0].Jahr, 2024);
    EXPECT_EQ(jahre[1].Jahr, 2027);
    EXPECT_EQ(jahre[2].Jahr, 2030);
    EXPECT_EQ(jahre[2].Objekt.value, 30);
}

TEST_F(ImmobilieZeilen, BuyersWithPersonsTaxDataAndTheFirstBuyersText)
{
    const unsigned anton = kaeufer("Herr", "Anton", "Muster", 0);
    const unsigned berta = kaeufer("Frau", "Berta", "Beispiel", 1);
    const unsigned fremd = kaeufer("Herr", "Carl", "Fremd", 1);
    // The later year is stored first, to show that the incomes are put in order of year when
    // loaded.
    einkommenVon(anton, 2026, 60000);
    einkommenVon(anton, 2024, 50000);
    // Owner 7's two rows have owner 8's between them, and their order by ID decides who is the
    // first buyer.
    kaeuferZeile(7, anton, 60);
    kaeuferZeile(8, fremd, 100);
    kaeuferZeile(7, berta, 40);
    CImmoErwerberText text;
    // The text row is keyed by property and buyer address. GetByIDs comes first so that the update
    // has a row to write to.
    text.GetByIDs(immobilie.ID, anton);
    text.EkZusatztext = "Bausparvertrag";
    text.QuickUpdate();
    CImmoErwerberText zweiter;
    zweiter.GetByIDs(immobilie.ID, berta);
    zweiter.EkZusatztext = "nie geladen";
    zweiter.QuickUpdate();

    immobilie.SetErwerber(7);
    ASSERT_NE(immobilie.GetErwerber(1), nullptr);
    EXPECT_EQ(immobilie.GetErwerber(2), nullptr);
    const CErwerber* a = immobilie.GetErwerber(0);
    const CErwerber* b = immobilie.GetErwerber(1);
    EXPECT_EQ(a->IDAdr, anton);
    EXPECT_EQ(a->IDOwner, 7u);
    EXPECT_EQ(a->Anteil.value, 60);
    EXPECT_EQ(a->Person.Vorname, "Anton");
    EXPECT_EQ(a->Adresse.Strasse, "Antonweg 1");
    // Salutation and names are also copied from the person onto the buyer itself, where the buyer
    // list can use them.
    EXPECT_EQ(a->Vorname, "Anton");
    EXPECT_EQ(a->Name, "Muster");
    EXPECT_EQ(b->Anrede, "Frau");
    EXPECT_EQ(b->Steuerdaten.Familienstand, 1);
    ASSERT_EQ(a->Steuerdaten.GetEinkommensliste().size(), 2u);
    EXPECT_EQ(a->Steuerdaten.GetEinkommensliste()[0].Jahr, 2024);
    EXPECT_EQ(a->Steuerdaten.GetEinkommensliste()[1].Einkommen.value, 60000);
    EXPECT_EQ(immobilie.EkZusatztext, "Bausparvertrag");

    // Mode 0 lists salutation and name with each share other than 100 %.
    EXPECT_EQ(immobilie.listErwerber(0),
              "Herr Anton Muster, Anteil 60,00 &#x25;<BR>Frau Berta Beispiel, Anteil "
              "40,00 &#x25;<BR>");

    // An owner without buyers empties the pool and leaves the text as it was.
    immobilie.SetErwerber(9);
    EXPECT_EQ(immobilie.GetErwerber(0), nullptr);
    EXPECT_EQ(immobilie.EkZusatztext, "Bausparvertrag");
    EXPECT_EQ(immobilie.listErwerber(0), "");

    immobilie.SetErwerber(8);
    // A single buyer with 100 % is listed without a share and without a closing line break.
    EXPECT_EQ(immobilie.listErwerber(0), "Herr Carl Fremd");
}

TEST_F(ImmobilieZeilen, MoreBuyerRowsThanSlotsFillThePoolAndStop)
{
    const unsigned id = kaeufer("Herr", "Anton", "Muster", 0);
    for (int n = 0; n < 101; ++n)
        kaeuferZeile(5, id, 1);
    immobilie.SetErwerber(5);
    EXPECT_NE(immobilie.GetErwerber(99), nullptr);
    // A full pool refuses a further buyer with a null pointer, so callers have to check the
    // result.
    EXPECT_EQ(immobilie.addErwerber(5), nullptr);
    CImmobilie kopie(immobilie);
    // The copy owns buyers of its own: the pointers differ while the content is equal. Shared
    // pointers would tie the lifetime of one record to the other.
    EXPECT_NE(kopie.GetErwerber(99), immobilie.GetErwerber(99));
    EXPECT_EQ(kopie.GetErwerber(99)->Person.Vorname, "Anton");
}
