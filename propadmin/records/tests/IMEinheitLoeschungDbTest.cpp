#include "propadmin/records/IMEinheitLoeschung.h"
#include "propadmin/records/tests/PropadminFixture.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
// Two projects: the first with a building of two units, the second with a building of one unit
// that has a garage. Each unit and the garage carry rents, land-register rows, reservations and
// commissions.
class IMEinheitLoeschungDbTest : public PropadminDbTest
{
  protected:
    void SetUp() override
    {
        PropadminDbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        p1 = insert("INSERT INTO improjekte (Projekt) VALUES ('Nord')");
        p2 = insert("INSERT INTO improjekte (Projekt) VALUES ('Sued')");
        o1 = insert("INSERT INTO imobjekte (IDIMProjekt, Objekt) VALUES (" + num(p1) + ", 'Haus A')");
        o2 = insert("INSERT INTO imobjekte (IDIMProjekt, Objekt) VALUES (" + num(p2) + ", 'Haus B')");
        e1 = einheit("IDIMObjekt", num(o1));
        e2 = einheit("IDIMObjekt", num(o1));
        e3 = einheit("IDIMObjekt", num(o2));
        g3 = garage(e3, "Stellplatz");
        for (int e : {e1, e2, e3})
        {
            miete(e, 0, tag(0), 0, 500);
            reservierung(e, tag(0), tag(30));
            exec("INSERT INTO imvertriebskond (IDIMVertrieb, IDIMEinheit) VALUES (1, " + num(e) + ")");
            exec("INSERT INTO grundbuch (IDIMEinheit, Blatt) VALUES (" + num(e) + ", 'B" + num(e) + "')");
        }
        miete(0, g3, tag(0), 0, 50);
        exec("INSERT INTO grundbuch (IDIMGarage, Blatt) VALUES (" + num(g3) + ", 'G')");
    }

    // Per table the ids still there, as "table:ids;".
    std::string uebrig()
    {
        std::string text;
        for (const char* table : {"improjekte", "imobjekte", "imeinheiten", "imgaragen", "immieten",
                                  "grundbuch", "imreservierungen", "imvertriebskond"})
            text += std::string(table) + ":" +
                    value(std::string("SELECT IFNULL(GROUP_CONCAT(ID ORDER BY ID), '') FROM ") + table) + ";";
        return text;
    }

    int p1 = 0, p2 = 0, o1 = 0, o2 = 0, e1 = 0, e2 = 0, e3 = 0, g3 = 0;
};
} // namespace

TEST_F(IMEinheitLoeschungDbTest, UnitGoesWithItsRowsAndBuildingAndProjectOnlyWhenUnused)
{
    struct Case
    {
        const char* was;
        // The unit is the last of its building: building, project and the garage go with it.
        bool letzte;
    } cases[] = {
        {"a unit beside another keeps its building", false},
        {"the last unit takes building, project and garage", true},
    };
    for (const Case& c : cases)
    {
        // Each case starts from the rows the undo of the one before put back.
        SCOPED_TRACE(c.was);
        const int id = c.letzte ? e3 : e1;
        const std::string idText = num(id);
        const std::string vorher = uebrig();

        CIMEinheit einheiten;
        CIMEinheitLoeschung loeschung;
        loeschung.Loeschen(einheiten, unsigned(id));

        const char* const weg = c.letzte ? "0" : "1";
        EXPECT_EQ(value("SELECT COUNT(*) FROM imeinheiten WHERE ID=" + idText), "0");
        for (const char* table : {"immieten", "grundbuch", "imreservierungen", "imvertriebskond"})
            EXPECT_EQ(value(std::string("SELECT COUNT(*) FROM ") + table + " WHERE IDIMEinheit=" + idText),
                      "0")
                << table;
        EXPECT_EQ(value("SELECT COUNT(*) FROM imgaragen WHERE ID=" + num(g3)), weg);
        EXPECT_EQ(value("SELECT COUNT(*) FROM immieten WHERE IDIMGarage=" + num(g3)), weg);
        EXPECT_EQ(value("SELECT COUNT(*) FROM grundbuch WHERE IDIMGarage=" + num(g3)), weg);
        EXPECT_EQ(value("SELECT COUNT(*) FROM imobjekte WHERE ID=" + num(c.letzte ? o2 : o1)), weg);
        EXPECT_EQ(value("SELECT COUNT(*) FROM improjekte WHERE ID=" + num(c.letzte ? p2 : p1)), weg);
        // The other units keep every row.
        for (int andere : {e1, e2, e3})
        {
            if (andere == id)
                continue;
            for (const char* table : {"immieten", "grundbuch", "imreservierungen", "imvertriebskond"})
                EXPECT_EQ(
                    value(std::string("SELECT COUNT(*) FROM ") + table + " WHERE IDIMEinheit=" + num(andere)),
                    "1")
                    << table << " of unit " << andere;
        }

        // The undo records of the tables put everything back.
        CTabelle::UndoChanges(loeschung.Tabellen(&einheiten));
        EXPECT_EQ(uebrig(), vorher);
    }
}

TEST_F(IMEinheitLoeschungDbTest, UnknownUnitDeletesNothing)
{
    const std::string vorher = uebrig();
    CIMEinheit einheiten;
    CIMEinheitLoeschung loeschung;
    loeschung.Loeschen(einheiten, unsigned(e3 + 100));
    EXPECT_EQ(uebrig(), vorher);
}
