// Several desks creating, copying and reserving units at once, through the records the unit
// editor, the copy pane and the reservation pane write with: a project name typed on two desks
// is one project, every unit and copy is written once with its own numbers, and every
// reservation stays the row its desk saved.
#include "PropadminFixture.h"
#include "core/tests/ConcurrentClients.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
constexpr int kClients = 8;
constexpr int kSchritte = 25;
// Two projects exist; three more are typed as new names on several desks.
const char* const kProjekte[] = {"Park", "Hof", "Am Bach", "Lindenhof", "Neubau 3"};

class IMEinheitConcurrentDbTest : public PropadminDbTest
{
};

std::string text(int n)
{
    return std::to_string(n);
}

// The desk's own count of rows answering a statement "SELECT COUNT(*) ...".
int count(CTabelle& t, const std::string& sql)
{
    CTabelle scratch;
    scratch.SetDatabase(t.GetDatabase());
    MYSQL_RES* res = scratch.Query(sql.c_str());
    if (!res)
        return -1;
    MYSQL_ROW row = scratch.FetchRow(res);
    const int n = row && row[0] ? std::atoi(row[0]) : -1;
    scratch.FreeResult(res);
    return n;
}

// A new unit as the unit editor stores it: the project by its name (created when new), the
// desk's building of that project, then the unit with its number and purchase number parts.
int newUnit(kvtest::ClientContext& c, int schritt)
{
    const std::string name = kProjekte[c.random(0, 4)];
    CIMProjekt projekt;
    if (projekt.FindOrInsert(name) == 0)
    {
        c.fail("no project for " + name);
        return 0;
    }
    CIMObjekt objekt;
    if (objekt.SeekObjekt("Haus " + text(c.index) + " " + name) == 0)
    {
        objekt.IDIMProjekt = int(projekt.ID);
        if (!objekt.QuickSave())
        {
            c.fail("building not stored");
            return 0;
        }
    }
    CIMEinheit einheit;
    einheit.IDIMObjekt = int(objekt.ID);
    einheit.Einheit = text(c.index) + "-" + text(schritt);
    einheit.EKN1 = c.index + 1;
    einheit.EKN2 = schritt + 1;
    if (!einheit.QuickSave() || einheit.ID == 0)
    {
        c.fail("unit " + einheit.Einheit + " not stored");
        return 0;
    }
    const int vorhanden = count(einheit, "SELECT COUNT(*) FROM " + std::string(einheit.GetFullTableName()) +
                                             " WHERE Einheit='" + einheit.Einheit + "'");
    if (vorhanden != 1)
        c.fail("unit " + einheit.Einheit + " stored " + text(vorhanden) + " times");
    return int(einheit.ID);
}

// Copies as the copy pane makes them, numbered from a start no other desk uses.
void copyUnit(kvtest::ClientContext& c, int schritt, int idEinheit)
{
    CIMEinheit quelle;
    if (quelle.Seek(idEinheit) != 1)
    {
        c.fail("own unit " + text(idEinheit) + " not found");
        return;
    }
    const int anzahl = c.random(1, 3);
    const int erste = 10000 * (c.index + 1) + 100 * schritt;
    quelle.Kopieren(unsigned(anzahl), erste);
    const int kopien = count(
        quelle, "SELECT COUNT(*) FROM " + std::string(quelle.GetFullTableName()) + " WHERE Einheit BETWEEN " +
                    text(erste) + " AND " + text(erste + anzahl - 1) + " AND EKN1=" + text(quelle.EKN1) +
                    " AND EKN2=" + text(quelle.EKN2) + " AND IDIMObjekt=" + text(quelle.IDIMObjekt));
    if (kopien != anzahl)
        c.fail("copying " + text(anzahl) + " from " + text(erste) + " made " + text(kopien));
}

// A reservation as the pane stores it: inserted at its first save with the unit and the dates,
// the sales partner written by the next one.
void reserveUnit(kvtest::ClientContext& c, int schritt, int idEinheit)
{
    CIMReservierung r;
    r.IDIMEinheit = idEinheit;
    r.IDAdr = 1000 * (c.index + 1) + schritt;
    r.Datum.Today();
    r.Bis.Today();
    r.Bis += c.random(1, 30);
    if (!r.QuickSave() || r.ID == 0)
    {
        c.fail("reservation not stored");
        return;
    }
    r.IDAdrVertrieb = r.IDAdr + 500;
    if (!r.QuickSave())
        c.fail("partner of reservation " + text(int(r.ID)) + " not stored");
    CIMReservierung gelesen;
    if (gelesen.Seek(int(r.ID)) != 1 || gelesen.IDAdr != r.IDAdr || gelesen.IDIMEinheit != idEinheit ||
        gelesen.IDAdrVertrieb != r.IDAdrVertrieb || gelesen.Bis.Long() != r.Bis.Long())
        c.fail("reservation " + text(int(r.ID)) + " does not hold what desk saved");
}
} // namespace

TEST_F(IMEinheitConcurrentDbTest, DesksCreatingCopyingAndReservingUnitsAtOnceWriteEachOnce)
{
    const int park = insert("INSERT INTO improjekte (Projekt) VALUES ('Park')");
    insert("INSERT INTO improjekte (Projekt) VALUES ('Hof')");
    const int haus =
        insert("INSERT INTO imobjekte (IDIMProjekt, Objekt) VALUES (" + num(park) + ", 'Haus A')");
    const int gemeinsam = einheit("IDIMObjekt, Einheit", num(haus) + ", '1'");
    const unsigned seed = kvtest::runSeed();
    const kvtest::ClientsResult result =
        kvtest::runClients(databaseName(), kClients, seed, [&](kvtest::ClientContext& c) {
            int eigene = 0;
            for (int schritt = 0; schritt < kSchritte; ++schritt)
            {
                const int art = c.random(0, 9);
                if (art < 5 || eigene == 0)
                {
                    if (int id = newUnit(c, schritt))
                        eigene = id;
                }
                else if (art < 7)
                    copyUnit(c, schritt, eigene);
                else
                    reserveUnit(c, schritt, art == 7 ? gemeinsam : eigene);
            }
        });
    EXPECT_TRUE(result.faults.empty()) << "seed " << seed << ": " << ::testing::PrintToString(result.faults);
    EXPECT_TRUE(result.boxes.empty()) << "seed " << seed << ": " << ::testing::PrintToString(result.boxes);

    EXPECT_EQ(value("SELECT IFNULL(GROUP_CONCAT(Projekt), '') FROM (SELECT Projekt FROM improjekte GROUP BY "
                    "Projekt HAVING COUNT(*) > 1) d"),
              "")
        << "seed " << seed << ": project names stored twice";
    EXPECT_EQ(value("SELECT IFNULL(GROUP_CONCAT(Einheit), '') FROM (SELECT Einheit FROM imeinheiten GROUP BY "
                    "Einheit HAVING COUNT(*) > 1) d"),
              "")
        << "seed " << seed << ": unit numbers stored twice";
    // A new unit's purchase number names its desk and step, as its number does.
    EXPECT_EQ(
        value("SELECT COUNT(*) FROM imeinheiten WHERE Einheit LIKE '%-%' AND Einheit <> CONCAT(EKN1 - 1, "
              "'-', EKN2 - 1)"),
        "0")
        << "seed " << seed;
    EXPECT_EQ(value("SELECT COUNT(*) FROM imeinheiten E LEFT JOIN imobjekte O ON E.IDIMObjekt=O.ID LEFT JOIN "
                    "improjekte P ON O.IDIMProjekt=P.ID WHERE P.ID IS NULL"),
              "0")
        << "seed " << seed << ": units without their building's project";
    EXPECT_EQ(
        value("SELECT IFNULL(GROUP_CONCAT(IDAdr), '') FROM (SELECT IDAdr FROM imreservierungen GROUP BY "
              "IDAdr HAVING COUNT(*) > 1 OR MIN(IDAdrVertrieb) <> MIN(IDAdr) + 500) d"),
        "")
        << "seed " << seed << ": reservations stored twice or without their partner";
}
