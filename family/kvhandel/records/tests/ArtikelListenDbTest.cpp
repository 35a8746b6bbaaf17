/*
 * Runs the statements built by ArtikelListe against a test database and compares one column at a
 * time with the expected values. Each test writes its rows, takes the SQL text from an
 * ArtikelListe function and hands it to column(), which runs it on the fixture's connection. The
 * values come back joined by commas in row order, so an expected string checks the sorting as well
 * as the choice of rows.
 */
#include "core/tests/StatementRows.h"
#include "family/kvhandel/records/ArtikelListen.h"
#include "family/kvhandel/records/tests/HandelDb.h"
#include "family/kvimmoass/records/Adresse.h"

namespace
{
class ArtikelListenDbTest : public HandelDbTest
{
  protected:
    std::string column(const std::string& statement, const char* name)
    {
        return kvtest::statementColumn(connection(), statement, name);
    }
    void artikel(const std::string& referenz, const std::string& bezeichnung)
    {
        COldArtikel a;
        a.Referenz1 = referenz;
        a.Bezeichnung = bezeichnung;
        ASSERT_NE(a.QuickInsert(false), 0u);
    }
};
} // namespace

TEST_F(ArtikelListenDbTest, ArticlesByReferencePrefixMatchTheTextLiterally)
{
    // The references hold characters with a meaning in SQL: % and _ are wildcards of LIKE, and the
    // quote would end a string literal.
    artikel("AB-1", "Zange");
    artikel("AB%2", "Hammer");
    artikel("AB_3", "Bohrer");
    artikel("ABC", "Meißel");
    artikel("X'1", "Säge");
    struct Case
    {
        const char* prefix;
        const char* referenzen;
    };
    // Taken as a wildcard, the end of "AB%" or "AB_" would match all four AB references; taken
    // literally it matches one. The order % - C _ is that of the character codes.
    const Case cases[] = {
        {"AB", "AB%2,AB-1,ABC,AB_3"}, {"AB%", "AB%2"}, {"AB_", "AB_3"}, {"X'", "X'1"}, {"", "AB%2,AB-1,ABC,AB_3,X'1"},
        {"Q", ""},
    };
    COldArtikel liste;
    for (const Case& c : cases)
        EXPECT_EQ(column(ArtikelListe::NachReferenz(liste, c.prefix), "Referenz1"), c.referenzen)
            << "prefix " << c.prefix;
    // This list is sorted by description, not by reference: Bohrer comes first although its
    // reference is AB_3.
    EXPECT_EQ(column(ArtikelListe::Auswahl(liste), "Bezeichnung"), "Bohrer,Hammer,Meißel,Säge,Zange");
}

TEST_F(ArtikelListenDbTest, PropertiesOfAnArticleAndTheChoicesItHasNotYet)
{
    for (const char* text : {"rot", "blau", "grün"})
    {
        CArtikelEigenschaftAuswahl a;
        a.Text = text;
        ASSERT_NE(a.QuickInsert(false), 0u);
    }
    // The first element names std::pair so that the type of the whole list can be deduced from it.
    // The articles 5 and 6 are bare numbers, as no article rows are written for them.
    for (auto [artikel, text] : {std::pair{5u, "rot"}, {5u, "blau"}, {6u, "grün"}})
    {
        CArtikelEigenschaft e;
        e.IDParent = artikel;
        e.Text = text;
        ASSERT_NE(e.QuickInsert(false), 0u);
    }
    struct Case
    {
        unsigned artikel;
        const char* eigenschaften;
        const char* auswahl;
    };
    // For each article the two lists together make up the three choices: 5 has two and can still
    // take grün, 6 has grün and can take the other two, 7 has none and is offered all.
    const Case cases[] = {{5, "blau,rot", "grün"}, {6, "grün", "blau,rot"}, {7, "", "blau,grün,rot"}};
    CArtikelEigenschaft eigenschaft;
    CArtikelEigenschaftAuswahl auswahl;
    for (const Case& c : cases)
    {
        EXPECT_EQ(column(ArtikelListe::Eigenschaften(eigenschaft, c.artikel), "Text"), c.eigenschaften)
            << "article " << c.artikel;
        EXPECT_EQ(column(ArtikelListe::EigenschaftenAuswahl(auswahl, eigenschaft, c.artikel), "Text"), c.auswahl)
            << "article " << c.artikel;
    }
}

TEST_F(ArtikelListenDbTest, OrderedItemsCountUntilTheyAreReceived)
{
    CBestellung bestellung;
    const unsigned idBestellung = bestellung.Add(9, 1, 100);
    CKreditor kreditor;
    ASSERT_NE(kreditor.Add(9, 1), 0u);
    std::vector<CWare> items(3);
    for (size_t i = 0; i < items.size(); ++i)
    {
        // Items 0 and 1 are AB-100 and item 2 is CD-200, which gives the counts 2 and 1 once they
        // are on the purchase order.
        ASSERT_EQ(items[i].Seek(int(item(i < 2 ? "AB-100" : "CD-200"))), 1);
        ASSERT_TRUE(items[i].AddTo(ALR_BESTELLUNG, idBestellung));
    }
    // Exists but was not ordered, so it must not show up in the list.
    item("AB-300");
    CWare ware;
    EXPECT_EQ(column(ArtikelListe::Bestellt(ware, ""), "Referenz1"), "AB-100,CD-200");
    EXPECT_EQ(column(ArtikelListe::Bestellt(ware, ""), "Bestellt"), "2,1");
    EXPECT_EQ(column(ArtikelListe::Bestellt(ware, "CD"), "Referenz1"), "CD-200");
    // Receiving the only CD-200 takes its line out of the list, while the two AB-100 stay ordered.
    ASSERT_TRUE(items[2].WareneingangBuchen(kreditor));
    EXPECT_EQ(column(ArtikelListe::Bestellt(ware, ""), "Bestellt"), "2");
}

TEST_F(ArtikelListenDbTest, OpenOrderLinesOfOneAddressOrOfAll)
{
    CAdresse adresse;
    ASSERT_EQ(adresse.Exists(1), 1);
    adresse.Suchbegriff = "MEIER";
    const unsigned idAdr = adresse.QuickInsert(false);
    ASSERT_NE(idAdr, 0u);
    CAuftrag auftrag;
    const unsigned idAuftrag = auftrag.Add(idAdr, 1, 100);
    CAuftrag anderer;
    // No address is stored here for this ID, yet the list over all addresses is expected to show
    // the line of this order.
    const unsigned idAnderer = anderer.Add(idAdr + 1, 1, 100);
    position(idAuftrag, "AB-100", 2);
    position(idAuftrag, "CD-200", 1);
    position(idAnderer, "AB-500", 4);
    CAuftragsPos positionen;
    CWare ware;
    struct Case
    {
        int idAdr; // 0: every address
        const char* prefix;
        const char* referenzen;
        const char* offen;
    };
    // No item is linked to the positions, so the open quantity equals the ordered one. Over all
    // addresses the lines are sorted by reference across the orders, which puts AB-500 between the
    // two lines of the first order.
    const Case cases[] = {
        {int(idAdr), "", "AB-100,CD-200", "2.000000,1.000000"},
        {int(idAdr), "AB", "AB-100", "2.000000"},
        {int(idAdr) + 1, "", "AB-500", "4.000000"},
        {int(idAdr) + 2, "", "", ""},
        {0, "", "AB-100,AB-500,CD-200", "2.000000,4.000000,1.000000"},
        {0, "CD", "CD-200", "1.000000"},
    };
    for (const Case& c : cases)
    {
        const std::string sql = c.idAdr ? ArtikelListe::AuftragOffen(auftrag, positionen, ware, c.idAdr, c.prefix)
                                        : ArtikelListe::AuftraegeOffen(auftrag, positionen, ware, c.prefix);
        EXPECT_EQ(column(sql, "Referenz1"), c.referenzen) << c.idAdr << " " << c.prefix;
        EXPECT_EQ(column(sql, "Offen"), c.offen) << c.idAdr << " " << c.prefix;
        // The prefix is a char pointer, so it is made a string to compare its characters. With CD
        // just one line is left, and the address name must be that of its order.
        if (!c.idAdr && std::string(c.prefix) == "CD")
        {
            EXPECT_EQ(column(sql, "Suchbegriff"), "MEIER");
        }
    }
}

TEST_F(ArtikelListenDbTest, InvoicesOfAnAddressAndTheLinesThatGoWithOne)
{
    std::vector<unsigned> rechnungen;
    // Number 18 belongs to another address, so the list of address 3 has to give 19 and 17,
    // highest number first.
    for (auto [idAdr, nummer] : {std::pair{3u, 17}, {3u, 19}, {4u, 18}})
    {
        CRechnungY r;
        r.IDParent = idAdr;
        r.Rechnungsnummer = nummer;
        rechnungen.push_back(r.QuickInsert(false));
        ASSERT_NE(rechnungen.back(), 0u);
    }
    CRechnungY rechnung;
    EXPECT_EQ(column(ArtikelListe::Rechnungen(rechnung, 3), "Rechnungsnummer"), "19,17");
    EXPECT_EQ(column(ArtikelListe::Rechnungen(rechnung, 5), "Rechnungsnummer"), "");

    // The first value is an index into rechnungen. The first invoice gets 2 x 10 = 20 and 3 x 1 =
    // 3, the second one line, and the third none, for the delete without rows at the end.
    for (auto [at, menge, preis] : {std::tuple{0, 2, 10}, {0, 3, 1}, {1, 1, 7}})
    {
        CRechnungsposition p;
        p.IDParent = rechnungen[size_t(at)];
        p.Menge = menge;
        p.Einzelpreis = preis;
        ASSERT_NE(p.QuickInsert(false), 0u);
    }
    CRechnungsposition position;
    // Holds the statement and not its result, so using it again after the delete reads the table
    // anew.
    const std::string erste = ArtikelListe::Rechnungspositionen(position, int(rechnungen[0]));
    EXPECT_EQ(column(erste, "Preis"), "20.000000,3.000000");
    EXPECT_TRUE(ArtikelListe::RechnungspositionenLoeschen(rechnungen[0]));
    EXPECT_EQ(column(erste, "Preis"), "");
    // The delete must keep to its own invoice; the line of the second one is still there.
    EXPECT_EQ(column(ArtikelListe::Rechnungspositionen(position, int(rechnungen[1])), "Menge"), "1.000000");
    EXPECT_TRUE(ArtikelListe::RechnungspositionenLoeschen(rechnungen[2])) << "nothing to delete is no failure";
}
