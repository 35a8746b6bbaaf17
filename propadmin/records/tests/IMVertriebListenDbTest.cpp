// The sales partner pane's lists through the records: the partners by search term, the units
// with and without a partner's commission in each of the pane's orders, the partners of a unit,
// and removing commissions.
#include "core/tests/StatementRows.h"
#include "propadmin/records/tests/PropadminFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// Runs the SQL that the partner and commission records build against a small set of rows and
// compares the results as flat text. SetUp gives the rows contrasting values: ID order differs
// from name order, building order from town order, and general rates from unit rates, so a wrong
// sort or column shows up in the string. The tests read lists through zeilen, and the last one
// changes the commissions and reads the table itself. They rely on the fixed partner IDs 1 and 2
// and on the unit IDs kept in the members.
class IMVertriebListenDbTest : public PropadminDbTest
{
  protected:
    // In the returned text "|" separates the columns and ";" the rows, so the row order is part of
    // each comparison.
    std::string zeilen(const std::string& sql, const std::vector<const char*>& spalten)
    {
        return kvtest::statementRows(sql, spalten);
    }
    // Two partners (IDs 1 Süd, 2 Nord), two buildings of two projects, three units.
    void SetUp() override
    {
        PropadminDbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        exec("INSERT INTO adressen (ID, Suchbegriff) VALUES (10, 'Vertrieb Süd'), (11, 'Vertrieb Nord'), "
             "(20, 'Eigner')");
        exec("INSERT INTO imvertriebe (ID, IDAdr, ProvPrz) VALUES (1, 10, 3), (2, 11, 4)");
        exec("INSERT INTO improjekte (ID, Projekt) VALUES (1, 'Park'), (2, 'Au')");
        // Haus B lies in Aachen and Haus A in Bonn, so sorting by town reverses the order by
        // building name.
        exec("INSERT INTO imobjekte (ID, IDIMProjekt, IDAEigentum, Objekt, Ort) VALUES (1, 1, 20, 'Haus A', "
             "'Bonn'), (2, 2, 0, 'Haus B', 'Aachen')");
        exec("INSERT INTO imeigentuemer (IDAEigentum, Initialien) VALUES (20, 'EG')");
        m_a1 = einheit("IDIMObjekt, Einheit, EKN1, EKN2, PADatum", "1, '1', 2, 5, '2021-03-01'");
        m_a2 = einheit("IDIMObjekt, Einheit, EKN1, EKN2, PADatum", "1, '2', 1, 9, '2020-03-01'");
        // With purchase date 0 this unit has no E-number, although both of its parts are set.
        m_b1 = einheit("IDIMObjekt, Einheit, EKN1, EKN2, PADatum", "2, '1', 3, 1, 0");
        // Partner 1 has commissions on m_a1 and m_b1, partner 2 on m_a1. Nobody has one on m_a2.
        exec("INSERT INTO imvertriebskond (IDIMVertrieb, IDIMEinheit, ProvPrz) VALUES (1, " + num(m_a1) +
             ", 2.5), (2, " + num(m_a1) + ", 1), (1, " + num(m_b1) + ", 3)");
    }
    int m_a1 = 0, m_a2 = 0, m_b1 = 0;
};
} // namespace

TEST_F(IMVertriebListenDbTest, PartnersAreListedBySearchTerm)
{
    CIMVertrieb v;
    EXPECT_EQ(zeilen(v.ListeSql(), {"ID", "Suchbegriff", "ProvPrz"}),
              "2|Vertrieb Nord|4.00;1|Vertrieb Süd|3.00");
    // Here the ID is that of the address, not of the partner. Address 20 belongs to no partner and
    // must not appear.
    EXPECT_EQ(zeilen(v.AdressenSql(), {"ID", "Suchbegriff"}), "11|Vertrieb Nord;10|Vertrieb Süd");
}

TEST_F(IMVertriebListenDbTest, UnitsWithAndWithoutCommissionInEachOrder)
{
    struct Case
    {
        bool mit;
        const char* sort;
        const char* direction;
        std::string zeilen;
    };
    // The row of b1 ends in "|" because its E-number is empty. The cases append the rate to a1 and
    // b1; a2 is expected without one, as it has no commission of partner 1.
    const std::string a1 = "Haus A|1|E2EG5/21", a2 = "Haus A|2|E1EG9/20", b1 = "Haus B|1|";
    const Case cases[] = {
        {false, "CONCAT(O.Objekt, E.Einheit)", "", a2},
        {true, "CONCAT(O.Objekt, E.Einheit)", "", a1 + "|2.50;" + b1 + "|3.00"},
        {true, "CONCAT(O.Objekt, E.Einheit)", "DESC", b1 + "|3.00;" + a1 + "|2.50"},
        {true, "O.Ort", "", b1 + "|3.00;" + a1 + "|2.50"},
        // The E-number order: purchase year, then both numbers, each turned round.
        {true, "ENUMMER", "", b1 + "|3.00;" + a1 + "|2.50"},
        {true, "ENUMMER", "DESC", a1 + "|2.50;" + b1 + "|3.00"},
    };
    CIMVertriebskond k;
    for (const Case& c : cases)
        EXPECT_EQ(zeilen(k.EinheitenSql(1, c.mit, c.sort, c.direction),
                         c.mit ? std::vector<const char*>{"Objekt", "Einheit", "ENummer", "ProvPrz"}
                               : std::vector<const char*>{"Objekt", "Einheit", "ENummer"}),
                  c.zeilen)
            << c.mit << " " << c.sort << " " << c.direction;

    // Partner 2 has a commission on one unit only.
    EXPECT_EQ(zeilen(k.EinheitenSql(2, false, "ENUMMER", ""), {"Einheit", "Objekt"}), "1|Haus B;2|Haus A");
}

TEST_F(IMVertriebListenDbTest, PartnersOfAUnitShowTheirGeneralRate)
{
    CIMVertriebskond k;
    // The commissions on this unit are 1 and 2.50, so 4.00 and 3.00 can come only from the
    // partners' own rows.
    EXPECT_EQ(zeilen(k.VertriebeNachEinheit(m_a1), {"Suchbegriff", "ProvPrz"}),
              "Vertrieb Nord|4.00;Vertrieb Süd|3.00");
    EXPECT_EQ(zeilen(k.VertriebeNachEinheit(m_a2), {"Suchbegriff"}), "");
}

TEST_F(IMVertriebListenDbTest, RemovingTakesOnlyThePartnersCommissionsOnTheUnits)
{
    CIMVertriebskond k;
    // The list includes m_a2, where partner 1 has no commission; that must do no harm. Partner 2's
    // row on m_a1 has to stay.
    k.Entfernen(1, {unsigned(m_a1), unsigned(m_a2)});
    EXPECT_EQ(
        value("SELECT GROUP_CONCAT(CONCAT(IDIMVertrieb, ':', IDIMEinheit) ORDER BY ID) FROM imvertriebskond"),
        "2:" + num(m_a1) + ",1:" + num(m_b1));
    // An empty unit list must remove nothing, rather than all commissions of the partner.
    k.Entfernen(1, {});
    EXPECT_EQ(value("SELECT COUNT(*) FROM imvertriebskond"), "2");
}
