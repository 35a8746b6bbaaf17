/*
 * Runs the statements built by FibuListe on real tables and compares single columns, their rows
 * joined by commas, with expected strings. Rows are inserted directly through the record classes,
 * without the booking logic, so a test can also create lines with unknown accounts or guests
 * without a person. A value that a join does not find appears as a question mark.
 */
#include "core/tests/StatementRows.h"
#include "family/kvimmoass/records/FibuListen.h"
#include "family/kvimmoass/records/tests/FibuDb.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{
class FibuListenDbTest : public FibuDbTest
{
  protected:
    void SetUp() override
    {
        FibuDbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // Held through the base class so that one loop can prepare the different tables; a failure
        // names the table concerned.
        std::vector<std::unique_ptr<CTabelle>> tables;
        tables.push_back(std::make_unique<CBewirtungsbeleg>());
        tables.push_back(std::make_unique<CBewirtungsbelegPeronenliste>());
        tables.push_back(std::make_unique<CPerson>());
        tables.push_back(std::make_unique<CBuchung>());
        tables.push_back(std::make_unique<CBuchungszeile>());
        tables.push_back(std::make_unique<CKonto>());
        tables.push_back(std::make_unique<CDatenstamm>());
        tables.push_back(std::make_unique<CZahlungsauftrag>());
        tables.push_back(std::make_unique<CBankverbindung>());
        tables.push_back(std::make_unique<CAdresse>());
        for (auto& t : tables)
            ASSERT_EQ(t->Exists(1), 1) << t->GetTableName();
    }

    std::string column(const std::string& statement, const char* name)
    {
        return kvtest::statementColumn(connection(), statement, name);
    }
    // Returns nothing because ASSERT macros can be used just in functions that return void.
    void konto(const char* nummer, const char* bezeichnung)
    {
        CKonto k;
        k.Konto = nummer;
        k.Bezeichnung = bezeichnung;
        ASSERT_NE(k.QuickInsert(false), 0u);
    }
    // CBuchung and CBuchungszeile have these four fields in common, so one helper fills either
    // table. It writes a single row, without the counter-posting that a real booking would have.
    template <class Zeile> unsigned buchung(const char* konto, const char* gegenkonto, int sollHaben, double betrag)
    {
        Zeile b;
        b.Konto = konto;
        b.Gegenkonto = gegenkonto;
        b.SollHaben = sollHaben;
        b.Betrag = betrag;
        return b.QuickInsert(false);
    }
};
} // namespace

TEST_F(FibuListenDbTest, ReceiptsCountTheirGuestsUntilTheyAreDeleted)
{
    std::vector<unsigned> belege;
    // The later day is inserted first. The list sorts by day, so belege[1] is expected before
    // belege[0].
    for (long tag : {20240305L, 20240301L})
    {
        CBewirtungsbeleg b;
        b.Tag = CDatum(tag);
        belege.push_back(b.QuickInsert(false));
    }
    CPerson meier, zahn;
    meier.Titel = "Dr.";
    meier.Vorname = "Hans";
    meier.Name = "Meier";
    zahn.Vorname = "Eva";
    zahn.Name = "Zahn";
    const unsigned idMeier = meier.QuickInsert(false), idZahn = zahn.QuickInsert(false);
    // A guest line without a person counts for none.
    for (unsigned person : {idZahn, idMeier, 0u})
    {
        CBewirtungsbelegPeronenliste p;
        p.IDBewirtungsbeleg = int(belege[0]);
        p.IDPerson = int(person);
        ASSERT_NE(p.QuickInsert(false), 0u);
    }
    CBewirtungsbeleg beleg;
    CBewirtungsbelegPeronenliste personen;
    CPerson person;
    const std::string liste = FibuListe::Bewirtungsbelege(beleg, personen);
    EXPECT_EQ(column(liste, "ID"), std::to_string(belege[1]) + "," + std::to_string(belege[0]));
    // The receipt of 1 March has no guests and shows Keine. The other has three guest lines but
    // counts 2, as one of them has no person.
    EXPECT_EQ(column(liste, "AnzahlPersonen"), "Keine,2");
    const std::string gaeste = FibuListe::PersonenBewirtungsbeleg(personen, person, int(belege[0]));
    // The line without a person still appears here, as a question mark, although the count leaves
    // it out. Inserted as Zahn, Meier and none, the guests come back in another order.
    EXPECT_EQ(column(gaeste, "Personen"), "?,Dr. Hans Meier,Eva Zahn");
    EXPECT_EQ(column(FibuListe::PersonenBewirtungsbeleg(personen, person, int(belege[1])), "Personen"), "");

    EXPECT_TRUE(FibuListe::BewirtungsbelegPersonenLoeschen(personen, belege[0]));
    // The statement text is run again unchanged, so the new result comes from the deleted rows
    // alone.
    EXPECT_EQ(column(liste, "AnzahlPersonen"), "Keine,Keine");
    EXPECT_EQ(column(gaeste, "Personen"), "");
    EXPECT_TRUE(personen.HasUndoData()) << "the guests can be brought back with the receipt";
}

TEST_F(FibuListenDbTest, EnteredLinesCarryTheNamesOfBothAccountsInTheOrderAsked)
{
    konto("1200", "Bank");
    konto("8400", "Erlöse");
    const unsigned erste = buchung<CBuchungszeile>("001200", "8400", 0, 10);
    // No account 9999 exists. The line must stay in the list all the same, with a question mark
    // for the name.
    const unsigned zweite = buchung<CBuchungszeile>("8400", "9999", 1, 20);
    CBuchungszeile zeile;
    CKonto konten;
    struct Case
    {
        const char* order;
        std::string ids;
    };
    // Sorted by gktobez, the second line comes first, because its missing name sorts before
    // Erlöse.
    const Case cases[] = {
        {"ID", std::to_string(erste) + "," + std::to_string(zweite)},
        {"ID DESC", std::to_string(zweite) + "," + std::to_string(erste)},
        {"gktobez", std::to_string(zweite) + "," + std::to_string(erste)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(column(FibuListe::BuchungEingaben(zeile, konten, c.order), "ID"), c.ids) << c.order;
    const std::string sql = FibuListe::BuchungEingaben(zeile, konten, "ID");
    // A six-digit account is found by its last four digits; an unknown one has no name.
    EXPECT_EQ(column(sql, "ktobez"), "Bank,Erlöse");
    EXPECT_EQ(column(sql, "gktobez"), "Erlöse,?");
    EXPECT_EQ(column(sql, "sh"), "S,H");
}

TEST_F(FibuListenDbTest, RelatedBookingsAreTheFiveOnEitherSideWithKnownAccounts)
{
    konto("1200", "Bank");
    konto("8400", "Erlöse");
    std::vector<unsigned> ids;
    // Fifteen bookings with the amounts 10 to 24, alternating between debit (even i) and credit.
    // Number 9 gets a counter account that does not exist.
    for (int i = 0; i < 15; ++i)
        ids.push_back(buchung<CBuchung>("1200", i == 9 ? "9999" : "8400", i % 2, 10 + i));
    CBuchung buchungen;
    CKonto konten;
    const std::string sql = FibuListe::VerwandteBuchungen(buchungen, konten, int(ids[7]));
    std::string expected;
    // Around ids[7] the window runs from 2 to 12. Number 9 drops out for its unknown account and
    // no further booking moves up in its place, so ten remain.
    for (size_t i = 2; i <= 12; ++i)
        if (i != 9)
            expected += (expected.empty() ? "" : ",") + std::to_string(ids[i]);
    EXPECT_EQ(column(sql, "ID"), expected);
    // The first booking has none before it, which leaves itself and the five after it: 10 to 15.
    // Each amount stands in the column of its side, with 0.00 in the other.
    EXPECT_EQ(column(FibuListe::VerwandteBuchungen(buchungen, konten, int(ids[0])), "Soll"),
              "10.00,0.00,12.00,0.00,14.00,0.00");
    EXPECT_EQ(column(FibuListe::VerwandteBuchungen(buchungen, konten, int(ids[0])), "Haben"),
              "0.00,11.00,0.00,13.00,0.00,15.00");
}

TEST_F(FibuListenDbTest, DataSetsByName)
{
    // Inserted against the alphabet, so the expected order proves the sorting.
    for (const char* name : {"kvfibu_zwei", "kvfibu_eins"})
    {
        CDatenstamm d;
        d.DatabaseName = name;
        ASSERT_NE(d.QuickInsert(false), 0u);
    }
    CDatenstamm datenstamm;
    EXPECT_EQ(column(FibuListe::Datenstaemme(datenstamm), "DatabaseName"), "kvfibu_eins,kvfibu_zwei");
}

TEST_F(FibuListenDbTest, PaymentOrdersShowBothAccountsAndThePayee)
{
    CAdresse adresse;
    adresse.Suchbegriff = "MEIER";
    const unsigned idAdr = adresse.QuickInsert(false);
    CBankverbindung eigene, fremde;
    eigene.Kontonummer = "111";
    eigene.Bankleitzahl = "10010010";
    eigene.Bank = "Hausbank";
    // The payee is found through the other party's account: its IDAdr leads to the address, whose
    // search term the list shows.
    fremde.IDAdr = int(idAdr);
    fremde.Kontonummer = "222";
    fremde.Bankleitzahl = "20020020";
    fremde.Bank = "Fremdbank";
    const unsigned idEigene = eigene.QuickInsert(false), idFremde = fremde.QuickInsert(false);
    std::vector<unsigned> auftraege;
    // The order of 2 March is inserted first, so sorting by date has to turn the two around.
    for (auto [datum, verwendung] : {std::pair{20240302L, "Miete"}, {20240301L, "Pacht"}})
    {
        CZahlungsauftrag z;
        z.IDBankverbindungEigene = int(idEigene);
        z.IDBankverbindungFremde = int(idFremde);
        z.Datum = CDatum(datum);
        z.Verwendung1 = verwendung;
        z.Verwendung2 = "März";
        auftraege.push_back(z.QuickInsert(false));
    }
    CZahlungsauftrag auftrag;
    CBankverbindung bank;
    CAdresse adressen;
    const std::string sql = FibuListe::Zahlungsauftraege(auftrag, bank, adressen, "Datum");
    // Both lines of the purpose are joined by a space into one column.
    EXPECT_EQ(column(sql, "Verwendung"), "Pacht März,Miete März");
    EXPECT_EQ(column(sql, "Suchbegriff"), "MEIER,MEIER");
    EXPECT_EQ(column(sql, "EigenBank"), "111/10010010/Hausbank,111/10010010/Hausbank");
    EXPECT_EQ(column(sql, "FremdBank"), "222/20020020/Fremdbank,222/20020020/Fremdbank");
    // The caller may also sort by that joined column: descending, Pacht comes before Miete.
    EXPECT_EQ(column(FibuListe::Zahlungsauftraege(auftrag, bank, adressen, "Verwendung DESC"), "ID"),
              std::to_string(auftraege[1]) + "," + std::to_string(auftraege[0]));
}
