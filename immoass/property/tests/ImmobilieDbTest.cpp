// The property record on the test server: its table, the round trip of every column, and the
// loaders of the rows that belong to a property.
#include "PropertyFixture.h"
#include "core/tests/CoreDb.h"
#include "immoass/property/Tilgungssatz.h"
#include "immoass/calc/VKosten.h"
#include "immoass/property/Zinssatz.h"
#include "immoass/property/ImmoErwerberText.h"
#include "immoass/property/ImmoHinweisTexte.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace proptest;

namespace
{
class ImmobilieDb : public CoreDbTest
{
  protected:
    // Base SetUp may skip the test or fail fatally, but either only returns from that function.
    // Without the check below, this SetUp would go on to use a database that may not be there.
    void SetUp() override
    {
        CoreDbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // A failed fatal assertion in SetUp keeps the test body from running, so no test stores a
        // row unless this holds.
        ASSERT_EQ(CImmobilie().Exists(1), 1);
    }

    // A stored property with its dates.
    unsigned immobilie(const char* kauf = "10.01.2024", const char* fertig = "01.06.2024",
                       const char* bezug = "15.09.2024")
    {
        // The three default dates differ, so a test can tell from a loaded date which of them was
        // used. The result is the ID from QuickInsert.
        CImmobilie i;
        i.Bezeichnung = "Lindenhof";
        setDates(i, kauf, fertig, bezug);
        return i.QuickInsert(false);
    }
};

// A value of its own for every column, within the column's width.
void fuelle(CImmobilie& i)
{
    // n is the column's position counted from 1. It also counts the skipped ID, so values follow
    // m_Felder and shift when a column is inserted.
    int n = 0;
    for (const CFeld& f : i.m_Felder)
    {
        ++n;
        if (f.IsID())
            continue;
        // member is an untyped pointer into i, so each cast must match the type letter. A column
        // with another letter keeps the value it had.
        switch (f.type)
        {
        // A column of size 1 gets 1, because a position from 10 on has two digits.
        case 'i':
            *static_cast<int*>(f.member) = f.size == 1 ? 1 : n;
            break;
        // size() counts bytes, and in UTF-8 each umlaut takes two: "Wert 12 äöü" needs 14. A
        // narrower column gets just "12"; size 0 means no width check.
        case 'S': {
            std::string text = "Wert " + std::to_string(n) + " äöü";
            if (f.size && text.size() > f.size)
                text = std::to_string(n);
            *static_cast<std::string*>(f.member) = text;
            break;
        }
        // fmod keeps the whole part below the limit. For size 3 with 1 decimal the limit is 99, so
        // position 20 gives 140 mod 99 = 41, stored as 41.5. The fractions 0.25 and 0.5 are exact
        // in binary, so they can be compared without tolerance.
        case 'm': {
            // The largest whole part the column takes is 10^(size - decimals) - 1.
            const double grenze = std::pow(10.0, double(f.size - f.decimals)) - 1;
            *static_cast<CMoney*>(f.member) = std::fmod(n * 7.0, grenze) + (f.decimals >= 2 ? 0.25 : 0.5);
            break;
        }
        case 'D': {
            CDatum d("01.01.2020");
            d += n;
            *static_cast<CDatum*>(f.member) = d;
            break;
        }
        }
    }
}
} // namespace

TEST_F(ImmobilieDb, TableHasTheColumnsInStoredOrder)
{
    CImmobilie i;
    const std::string spalten = value(
        "SELECT GROUP_CONCAT(COLUMN_NAME ORDER BY ORDINAL_POSITION) FROM information_schema.COLUMNS WHERE "
        "TABLE_SCHEMA='" +
        databaseName() + "' AND TABLE_NAME='immobilien'");
    // Comparing the joined names finds a missing, extra or moved column in one step.
    std::string erwartet;
    for (const CFeld& f : i.m_Felder)
        erwartet += (erwartet.empty() ? "" : ",") + f.name;
    EXPECT_EQ(spalten, erwartet);
    EXPECT_EQ(columnType("immobilien", "NotarProzent"), "double(12,6)");
    EXPECT_EQ(columnType("immobilien", "GwStPrz"), "double(3,1)");
    EXPECT_EQ(columnType("immobilien", "Kaufvertragsdaten"), "text");
    EXPECT_EQ(columnType("immobilien", "Finanzierungsvorschlag"), "varchar(100)");
    EXPECT_EQ(columnType("immobilien", "Kauf"), "date");
}

TEST_F(ImmobilieDb, EveryColumnRoundTrips)
{
    CImmobilie original;
    fuelle(original);
    const unsigned id = original.QuickInsert(false);
    ASSERT_NE(id, 0u);

    CImmobilie geladen;
    ASSERT_EQ(geladen.Seek(int(id)), 1);
    // The loop runs over the whole field list, including an ID field that fuelle left alone, so
    // original must carry its new ID after the insert.
    for (size_t n = 0; n < original.m_Felder.size(); ++n)
    {
        const CSetValue feld{original.m_Felder[n].name, "", 0};
        EXPECT_EQ(feld.GetString(&geladen), feld.GetString(&original)) << feld.Feldname;
    }
    EXPECT_EQ(geladen.ID, id);
    // Comparing the number itself does not depend on how GetString formats it.
    EXPECT_EQ(geladen.NotarProzent.value, original.NotarProzent.value);

    geladen.Einheit = "WE 7";
    geladen.KpGrund = 4711.5;
    ASSERT_NE(geladen.QuickUpdate(), 0);
    CImmobilie wieder;
    ASSERT_EQ(wieder.Seek(int(id)), 1);
    EXPECT_EQ(wieder.Einheit, "WE 7");
    EXPECT_EQ(wieder.KpGrund.value, 4711.5);
    // wieder still holds "WE 7" here, so the empty Einheit shows that a failed Seek clears the
    // object.
    EXPECT_EQ(wieder.Seek(0), 0);
    EXPECT_EQ(wieder.Einheit, "");
}

TEST_F(ImmobilieDb, LoansLoadInIdOrderWithThePropertysDates)
{
    const unsigned id = immobilie();
    const unsigned anderes = immobilie();
    ASSERT_EQ(CDarlehen().Exists(1), 1);
    ASSERT_EQ(CZinssatz().Exists(1), 1);
    ASSERT_EQ(CTilgungssatz().Exists(1), 1);
    // "Fremd" is stored third and belongs to the other property. "Dritte Bank" must therefore get
    // Nummer 3 from its place in the list, although it was the fourth loan stored.
    std::vector<unsigned> ids;
    for (const char* bank : {"Erste Bank", "Zweite Bank", "Fremd", "Dritte Bank"})
    {
        CDarlehen d;
        d.IDImmobilie = int(std::string(bank) == "Fremd" ? anderes : id);
        d.Kreditinstitut = bank;
        d.SetBrutto(100000);
        d.SetNominalProzent(3);
        d.SetAbwBeginnJahr(0);
        ids.push_back(d.QuickInsert(false));
    }
    // The rate step hangs on the second loan only, so the counts below show that steps reach their
    // own loan.
    CZinssatz stufe;
    stufe.IDDarlehen = ids[1];
    stufe.Dauer = 5;
    stufe.Zinssatz = 2.5;
    ASSERT_NE(stufe.QuickInsert(false), 0u);

    CImmobilie i;
    ASSERT_EQ(i.Seek(int(id)), 1);
    // Both settings are made in memory after Seek and before SetDarlehen, which hands their effect
    // to the loans. With 2, the loans are expected to begin on the third date, 15.09.2024, while
    // the disagio begins on the purchase date.
    i.ZinsUndTilgung = 2;
    i.DisagioUeber5SofortAbschreibbar = 1;
    i.addDarlehen(); // replaced by the load
    i.SetDarlehen();
    // Fatal, because the loop below indexes three entries.
    ASSERT_EQ(i.countDarlehen(), 3);
    const char* banken[] = {"Erste Bank", "Zweite Bank", "Dritte Bank"};
    for (int n = 0; n < 3; ++n)
    {
        const CDarlehen* d = i.Darlehensliste[size_t(n)];
        EXPECT_EQ(d->Kreditinstitut, banken[n]);
        EXPECT_EQ(d->Nummer, n + 1);
        EXPECT_EQ(d->GetBeginn().Long(), 20240915) << banken[n];
        EXPECT_EQ(d->GetEnde().Long(), 20740915) << banken[n];
        EXPECT_EQ(d->GetDisagioBeginn().Long(), 20240110) << banken[n];
        EXPECT_EQ(d->GetDisagioNoLimit(), 1) << banken[n];
    }
    EXPECT_EQ(i.Darlehensliste[1]->GetAnzahlZinssaetze(), 1);
    EXPECT_EQ(i.Darlehensliste[0]->GetAnzahlZinssaetze(), 0);
    EXPECT_EQ(i.GetIDHauptdarlehen(), ids[0]);

    // Setting the ID is enough for the loader; no Seek is needed. Without loans the main loan ID
    // is 0.
    CImmobilie ohne;
    ohne.ID = immobilie();
    ohne.SetDarlehen();
    EXPECT_EQ(ohne.countDarlehen(), 0);
    EXPECT_EQ(ohne.GetIDHauptdarlehen(), 0u);
}

TEST_F(ImmobilieDb, HintTextsInTitleOrder)
{
    ASSERT_EQ(CTexte().Exists(1), 1);
    ASSERT_EQ(CImmoHinweisTexte().Exists(1), 1);
    const unsigned id = immobilie();
    const unsigned anderes = immobilie();
    // "Zinsrisiko" is stored before "Altlasten", so loading in storage order would fail the test.
    for (const char* titel : {"Zinsrisiko", "Altlasten", "Mietausfall"})
    {
        CTexte t;
        t.Titel = titel;
        t.Text = std::string("Hinweis ") + titel;
        // The text goes in first because the link row needs its ID.
        const unsigned textID = t.QuickInsert(false);
        CImmoHinweisTexte link;
        link.IDImmobilie = std::string(titel) == "Mietausfall" ? anderes : id;
        link.IDTexte = textID;
        ASSERT_NE(link.QuickInsert(false), 0u);
    }
    CImmobilie i;
    i.ID = id;
    i.SetImmoHinweisTexte();
    ASSERT_EQ(i.Hinweistexte.size(), 2u);
    EXPECT_EQ(i.Hinweistexte[0].Titel, "Altlasten");
    EXPECT_EQ(i.Hinweistexte[1].Titel, "Zinsrisiko");
    EXPECT_EQ(i.Hinweistexte[1].Text, "Hinweis Zinsrisiko");
}

TEST_F(ImmobilieDb, RecurringCostsAreReadOnceAndMatchTheTable)
{
    ASSERT_EQ(CVKosten().Exists(1), 1);
    const unsigned id = immobilie("20.03.2018");
    // The element type is deduced from the first entry, so only that one names std::pair. The
    // years leave gaps, which the loop below queries along with years before the purchase and
    // after the last entry.
    for (auto [jahr, betrag] : {std::pair{2018, 120.0}, {2020, 100.0}, {2023, 200.0}})
    {
        CVKosten v;
        v.IDParent = id;
        v.Jahr = jahr;
        v.Betrag = betrag;
        ASSERT_NE(v.QuickInsert(false), 0u);
    }
    CImmobilie i;
    ASSERT_EQ(i.Seek(int(id)), 1);
    CVKosten tabelle;
    for (int jahr : {2017, 2018, 2019, 2020, 2022, 2023, 2040})
        EXPECT_DOUBLE_EQ(i.sumVertrauteKostenN(jahr).value, tabelle.GetVKosten(id, jahr).value) << jahr;
    // A fixed figure, since the loop only compares two calculations with each other. Bought in
    // March 2018, the property bears the nine months after March: 120 / 12 * 9 = 90.
    EXPECT_DOUBLE_EQ(i.sumVertrauteKostenN(2018).value, 120.0 / 12 * 9);
    EXPECT_TRUE(i.HasVKosten());

    // Read once: a change of the table shows only after the costs are read again.
    exec("DELETE FROM vkosten");
    EXPECT_DOUBLE_EQ(i.sumVertrauteKostenN(2023).value, 200);
    i.SetVertrauteKosten();
    EXPECT_EQ(i.sumVertrauteKostenN(2023).value, 0);
    EXPECT_FALSE(i.HasVKosten());

    // Two entries for the same year: the expected -50 is the later one, not the sum of 0.
    for (double betrag : {50.0, -50.0})
    {
        CVKosten v;
        v.IDParent = id;
        v.Jahr = 2024;
        v.Betrag = betrag;
        v.QuickInsert(false);
    }
    // i still holds the empty result of its last read, so -50 can only come from the copy's own
    // read. HasVKosten is expected to be false for this negative amount.
    CImmobilie kopie(i); // a copy reads for itself
    EXPECT_FALSE(kopie.HasVKosten());
    EXPECT_EQ(kopie.sumVertrauteKostenN(2024).value, -50);
}

TEST_F(ImmobilieDb, BuyerEquityTextRowIsFoundOrCreated)
{
    ASSERT_EQ(CImmoErwerberText().Exists(1), 1);
    CImmoErwerberText t;
    // A zero in either ID returns 0 and must not create a row, which the count confirms.
    EXPECT_EQ(t.GetByIDs(0, 5), 0u);
    EXPECT_EQ(t.GetByIDs(5, 0), 0u);
    EXPECT_EQ(value("SELECT COUNT(*) FROM immoerwerbertext"), "0");
    const unsigned erste = t.GetByIDs(3, 9);
    ASSERT_NE(erste, 0u);
    EXPECT_EQ(t.EkZusatztext, "");
    // The text is changed directly in the table, so the second object can only get it by reading
    // the existing row.
    exec("UPDATE immoerwerbertext SET EkZusatztext='Bausparvertrag' WHERE ID=" + std::to_string(erste));
    CImmoErwerberText zweiter;
    EXPECT_EQ(zweiter.GetByIDs(3, 9), erste);
    EXPECT_EQ(zweiter.EkZusatztext, "Bausparvertrag");
    EXPECT_EQ(value("SELECT COUNT(*) FROM immoerwerbertext"), "1");
}

TEST_F(ImmobilieDb, AFilledInBankFeeLabelIsStoredByTheNextSave)
{
    const unsigned id = immobilie();
    CImmobilie i;
    ASSERT_EQ(i.Seek(int(id)), 1);
    ASSERT_EQ(i.BankgebBez, "");
    // The getter returns the default label for an empty field and also writes it into the member
    // BankgebBez, which differs from it only in case. That is why the following QuickUpdate stores
    // it.
    EXPECT_EQ(i.BankGebBez(), "Bankbearbeitungsgebühren");
    ASSERT_NE(i.QuickUpdate(), 0);
    EXPECT_EQ(value("SELECT BankgebBez FROM immobilien WHERE ID=" + std::to_string(id)),
              "Bankbearbeitungsgebühren");
}
