// What the unit list's filter boxes offer and what its search leaves in the hit table: years
// of the deeds, the addresses of each role under their trimmed search term, the sales partners
// and the units a typed text finds through their parties, tenants, deed numbers and land
// register.
#include "core/tests/StatementRows.h"
#include "family/kvdata/records/ListeQuery.h"
#include "propadmin/records/IMListAbfrage.h"
#include "propadmin/records/tests/PropadminFixture.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace
{
class IMListBoxenDbTest : public PropadminDbTest
{
  protected:
    void SetUp() override
    {
        PropadminDbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        ASSERT_EQ(CGrundbuch().Exists(1), 1);
        m_Abfrage.SetDatabase(&m_db);
    }
    CIMListAbfrage m_Abfrage;
};
} // namespace

TEST_F(IMListBoxenDbTest, YearBoxesOfferTheYearsOfTheDeeds)
{
    einheit("PADatum, PVDatum", "'2021-05-02', 0");
    einheit("PADatum, PVDatum", "'2019-11-30', '2024-01-15'");
    einheit("PADatum, PVDatum", "'2019-01-01', 0");
    struct Case
    {
        const char* spalte;
        const char* jahre;
    };
    const Case cases[] = {
        {"PADatum", "2019,2021"},
        {"PVDatum", "2024"},
        // Only the two date columns become part of a statement.
        {"Einheit", ""},
        {"PADatum FROM imeinheiten; --", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(kvtest::commaJoined(m_Abfrage.Jahre(c.spalte)), c.jahre) << c.spalte;
}

TEST_F(IMListBoxenDbTest, AddressBoxesOfferEachRoleHolderOnceByItsFirstAddress)
{
    exec("INSERT INTO adressen (ID, Suchbegriff) VALUES (1, 'Müller '), (2, 'Müller'), (3, 'Sparkasse'), "
         "(4, 'Verwalter'), (5, 'Hausverwaltung'), (6, 'Käufer A'), (7, 'Käufer B'), (8, 'Niemand')");
    exec("INSERT INTO imobjekte (IDAEigentum, IDABank, IDASE, IDAGE) VALUES (2, 3, 4, 5), (1, 3, 0, 0)");
    einheit("IDErwerber1, IDErwerber2", "6, 7");
    einheit("IDErwerber1, IDErwerber2", "7, 0");
    struct Case
    {
        IMListAdressRolle rolle;
        const char* eintraege;
    };
    const Case cases[] = {
        {IMListAdressRolle::Eigentuemer, "Müller=1"},
        {IMListAdressRolle::Bank, "Sparkasse=3"},
        {IMListAdressRolle::SE, "Verwalter=4"},
        {IMListAdressRolle::WEG, "Hausverwaltung=5"},
        {IMListAdressRolle::Erwerber1, "Käufer A=6,Käufer B=7"},
        {IMListAdressRolle::Erwerber2, "Käufer B=7"},
    };
    for (const Case& c : cases)
    {
        std::vector<std::string> texte;
        for (const IMListAdresseEintrag& e : m_Abfrage.Adressen(c.rolle))
            texte.push_back(e.name + "=" + std::to_string(e.id));
        EXPECT_EQ(kvtest::commaJoined(texte), c.eintraege) << static_cast<int>(c.rolle);
    }
}

TEST_F(IMListBoxenDbTest, SalesPartnersAreOfferedAndFoundByTheirSearchTerm)
{
    exec("INSERT INTO adressen (ID, Suchbegriff) VALUES (5, 'Vertrieb Süd'), (6, 'Vertrieb Nord'), "
         "(7, 'O''Neil')");
    exec("INSERT INTO imvertriebe (ID, IDAdr) VALUES (11, 5), (12, 6), (13, 7)");
    EXPECT_EQ(kvtest::commaJoined(m_Abfrage.Vertriebe()), "O'Neil,Vertrieb Nord,Vertrieb Süd");
    struct Case
    {
        const char* suchbegriff;
        int id;
    };
    const Case cases[] = {{"Vertrieb Süd", 11}, {"O'Neil", 13}, {"Vertrieb", 0}, {"", 0}};
    for (const Case& c : cases)
        EXPECT_EQ(m_Abfrage.VertriebID(c.suchbegriff), c.id) << c.suchbegriff;
}

TEST_F(IMListBoxenDbTest, SearchFindsUnitsThroughPartiesTenantsDeedsAndLandRegister)
{
    leereTreffer();
    exec("INSERT INTO adressen (ID, Suchbegriff, FirmenName) VALUES (1, 'Notar Kranz', ''), "
         "(2, 'Firma', 'Kranz GmbH'), (3, 'Andere', '')");
    exec("INSERT INTO personen (IDAdr, Name, Vorname) VALUES (3, 'Kranzler', 'Eva')");
    const int notar = einheit("IDNotarPA", "1");
    const int vertrieb = einheit("IDVertrieb", "2");
    const int urkunde = einheit("PVUrNummer", "'Kranz'");
    const int vermietet = einheit("Einheit", "'4'");
    miete(vermietet, 0, tag(-1), 0, 400, 3);
    const int grundbuch = einheit("Einheit", "'5'");
    exec("INSERT INTO grundbuch (IDIMEinheit, GrundbuchVon) VALUES (" + num(grundbuch) + ", 'Kranzfeld')");
    einheit("Einheit", "'Kranz'");

    m_Abfrage.AddPreselect(99);
    m_Abfrage.Suchen("Kranz");
    // The hits of the last search only; the addresses come in the server's order.
    EXPECT_EQ(value("SELECT GROUP_CONCAT(IDIMEinheit ORDER BY IDIMEinheit) FROM IMPreselect"),
              num(notar) + "," + num(vertrieb) + "," + num(urkunde) + "," + num(vermietet) + "," + num(grundbuch));

    m_Abfrage.Suchen("");
    EXPECT_EQ(treffer(), "");
    m_Abfrage.AddPreselect(notar);
    m_Abfrage.AddPreselect(urkunde);
    EXPECT_EQ(treffer(), num(notar) + "," + num(urkunde));
}

TEST_F(IMListBoxenDbTest, SearchTextIsTakenLiterally)
{
    leereTreffer();
    exec("INSERT INTO adressen (ID, Suchbegriff) VALUES (1, '100% Haus'), (2, '1000 Haus')");
    const int prozent = einheit("IDVoreigentuemer", "1");
    einheit("IDVoreigentuemer", "2");
    m_Abfrage.Suchen("100%");
    EXPECT_EQ(treffer(), num(prozent));
    m_Abfrage.Suchen("x' OR '1'='1");
    EXPECT_EQ(treffer(), "");
}

TEST_F(IMListBoxenDbTest, AConnectionThatStaysIsNoChange)
{
    EXPECT_FALSE(CIMListAbfrage::Gewechselt(m_Abfrage.Verbindungsstand()));
    CIMListAbfrage ohne;
    const IMListVerbindungsstand stand = ohne.Verbindungsstand();
    EXPECT_FALSE(CIMListAbfrage::Gewechselt(stand));
}

// A unit with two sales partners and found twice by the search is still one row of the list,
// whatever the boxes select, so the list can read its rows page by page.
TEST_F(IMListBoxenDbTest, EverySelectionListsEachUnitOnceAndCanBeReadPageByPage)
{
    leereTreffer();
    exec("INSERT INTO adressen (ID, Suchbegriff) VALUES (5, 'Vertrieb Süd'), (6, 'Vertrieb Nord')");
    exec("INSERT INTO imvertriebe (ID, IDAdr) VALUES (11, 5), (12, 6)");
    exec("INSERT INTO imobjekte (ID, Objekt) VALUES (1, 'Amselweg 1')");
    const int beide = einheit("IDIMObjekt, Einheit", "1, '1'");
    const int keiner = einheit("IDIMObjekt, Einheit", "1, '2'");
    exec("INSERT INTO imvertriebskond (IDIMEinheit, IDIMVertrieb) VALUES (" + num(beide) + ", 11), (" +
         num(beide) + ", 12)");
    m_Abfrage.AddPreselect(beide);
    m_Abfrage.AddPreselect(beide);
    m_Abfrage.StandLaden(tag(0));
    const std::string alle = num(beide) + "," + num(keiner);
    struct Case
    {
        const char* name;
        bool suche;
        int vertrieb;
        std::string einheiten;
    };
    const Case cases[] = {
        {"alle", false, IMListAuswahl::kVertriebAlle, alle},
        {"Suche", true, IMListAuswahl::kVertriebAlle, num(beide)},
        {"Bestand", false, IMListAuswahl::kVertriebBestand, num(keiner)},
        {"Vertrieb Süd", false, 11, num(beide)},
        {"Vertrieb Nord, Suche", true, 12, num(beide)},
    };
    for (const Case& c : cases)
    {
        IMListAuswahl a;
        a.suche = c.suche;
        a.vertrieb = c.vertrieb;
        const std::string sql = m_Abfrage.ListQuery(a);
        EXPECT_TRUE(CListeQuery(sql).IsPageable()) << c.name;
        EXPECT_EQ(kvtest::commaJoined(kvtest::statementField(sql, "ID")), c.einheiten) << c.name;
    }
}

// A unit's rent state is its latest rent up to the key date, and of two rents on that day the
// one entered first; a garage's rent and a rent after the key date are not it. The list shows
// the same rows whether it reads the state tables (all of them made, or as the list makes them:
// for a rent box's filter or the tenant's order) or each row looks its rent up, and whether it
// reads the statement whole or the IDs in order first and then the rows by them.
TEST_F(IMListBoxenDbTest, TheRentStateIsTheSameFromTheStateTablesAndLookedUpByEachRow)
{
    leereTreffer();
    exec("INSERT INTO adressen (ID, Suchbegriff) VALUES (21, 'Zuerst eingetragen'), (22, 'Danach eingetragen'), "
         "(23, 'Frueherer Mieter'), (24, 'Garagenmieter'), (25, 'Kuenftiger Mieter')");
    exec("INSERT INTO imobjekte (ID, Objekt) VALUES (1, 'Amselweg 1')");
    const int doppelt = einheit("IDIMObjekt, Einheit", "1, '1'");
    const int leerstand = einheit("IDIMObjekt, Einheit", "1, '2'");
    const int spaeter = einheit("IDIMObjekt, Einheit", "1, '3'");
    miete(doppelt, 0, tag(-400), 0, 400, 23);
    miete(doppelt, 0, tag(-10), 0, 600, 21);
    miete(doppelt, 0, tag(-10), 0, 500, 22);
    miete(doppelt, garage(doppelt), tag(-5), 0, 50, 24);
    miete(leerstand, 0, tag(-10), 3, 0, 22);
    miete(leerstand, 0, tag(-10), 0, 700, 21);
    miete(spaeter, 0, tag(30), 0, 500, 25);
    reservierung(spaeter, tag(-1), tag(1));

    const std::string vermietet = "1|Zuerst eingetragen|0", leer = "2||3", ohne = "3||";
    struct Case
    {
        const char* name;
        std::function<void(IMListAuswahl&)> waehle;
        std::string zeilen;
    };
    const Case cases[] = {
        {"alle", [](IMListAuswahl&) {}, vermietet + ";" + leer + ";" + ohne},
        {"nur vermietete", [](IMListAuswahl& a) { a.unvermietet = false; }, vermietet},
        {"nur unvermietete", [](IMListAuswahl& a) { a.vermietet = false; }, leer + ";" + ohne},
        {"nach Mieter", [](IMListAuswahl& a) { a.sort = "Mieter"; }, leer + ";" + ohne + ";" + vermietet},
        {"nach Mieter absteigend",
         [](IMListAuswahl& a) {
             a.sort = "Mieter";
             a.direction = "DESC";
         },
         vermietet + ";" + leer + ";" + ohne},
        {"reserviert", [](IMListAuswahl& a) { a.reserviert = 1; }, ohne},
        {"unreserviert", [](IMListAuswahl& a) { a.reserviert = 2; }, vermietet + ";" + leer},
    };
    const std::string key = "`E`.`ID`";
    for (const Case& c : cases)
    {
        IMListAuswahl a;
        c.waehle(a);
        const std::pair<const char*, IMListStaende> formen[] = {
            {"wie die Liste", CIMListAbfrage::Staende(a)}, {"aus den Tabellen", {}}};
        for (const auto& [form, staende] : formen)
        {
            SCOPED_TRACE(std::string(c.name) + ", " + form);
            m_Abfrage.StandLaden(tag(0), staende);
            const CListeQuery query(m_Abfrage.ListQuery(a));
            ASSERT_TRUE(query.IsPageable());
            EXPECT_EQ(kvtest::statementRows(query.Sql(), {"Einheit", "Mieter", "Status"}), c.zeilen);
            const std::vector<std::string> ids = kvtest::statementField(query.Keys(key), "ID");
            std::vector<unsigned> zahlen;
            for (const std::string& id : ids)
                zahlen.push_back(unsigned(std::strtoul(id.c_str(), nullptr, 10)));
            EXPECT_EQ(kvtest::statementRows(query.Rows(key, zahlen), {"Einheit", "Mieter", "Status"}), c.zeilen);
        }
    }
}
