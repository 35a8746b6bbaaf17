/*
 * Exercises the chart of accounts through CKontenrahmen, which adds, changes and finds accounts by
 * number, while a CKonto record carries the values in and out. The fixture seeds accounts 1200 and
 * 4400, and the tests compare return values with what SQL then reads from the table. One test ends
 * by undoing its work; the other lets a second connection change the same row between this desk's
 * read and its write.
 */
#include "family/kvimmoass/records/Kontenrahmen.h"
#include "family/kvimmoass/records/tests/FibuDb.h"

#include "core/tests/ZweiterArbeitsplatz.h"

#include <gtest/gtest.h>

namespace
{
class KontenrahmenDbTest : public FibuDbTest
{
  protected:
    void SetUp() override
    {
        FibuDbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        ASSERT_EQ(CKonto().Exists(1), 1);
        exec("INSERT INTO konto (Konto,Bezeichnung) VALUES ('1200','Bank'),('4400','Material')");
    }
    // Numbers sort as text here, which is why 10001 stands between 1000 and 1200 in the expected
    // strings.
    std::string chart() { return value("SELECT GROUP_CONCAT(Konto ORDER BY Konto) FROM konto"); }
};
} // namespace

TEST_F(KontenrahmenDbTest, AddsChangesAndFindsAccountsWithUndo)
{
    CKontenrahmen rahmen;
    CKonto konto;
    struct Case
    {
        const char* number;
        int added;
    } adds[] = {{"1000", 1}, {"10001", 1}, {"1200", 0}, {"123", 0}, {"408400", 0}, {"", 0}};
    // Four and five digits are accepted. 1200 is refused because it exists already, and 123,
    // 408400 and the empty number are refused as well.
    for (const Case& c : adds)
    {
        konto.Konto = c.number;
        konto.Bezeichnung = "Neu";
        EXPECT_EQ(rahmen.addKonto(konto), c.added) << c.number;
    }
    EXPECT_EQ(chart(), "1000,10001,1200,4400");

    konto.Konto = "4410";
    konto.Bezeichnung = "Material 7 %";
    // The first argument names the account as stored; the record brings the new number and name.
    EXPECT_EQ(rahmen.changeKonto("4400", konto), 1);
    konto.Konto = "1200";
    EXPECT_EQ(rahmen.changeKonto("4410", konto), 0) << "the number belongs to another account";
    konto.Konto = "4411";
    EXPECT_EQ(rahmen.changeKonto("9999", konto), 0) << "no account to change";
    EXPECT_EQ(chart(), "1000,10001,1200,4410");
    EXPECT_EQ(value("SELECT Bezeichnung FROM konto WHERE Konto='4410'"), "Material 7 %");
    EXPECT_NE(rahmen.findKonto("4410"), 0u);
    EXPECT_EQ(rahmen.findKonto("4400"), 0u);

    MYSQL_RES* res = konto.NewQuery("SELECT * FROM %s ORDER BY Konto", konto.GetFullTableName());
    // Rows count from 0: in 1000, 10001, 1200, 4410 the account 1200 is row 2. A number not in the
    // result gives -1.
    EXPECT_EQ(rahmen.GetRowByKonto(res, "1200"), 2);
    EXPECT_EQ(rahmen.GetRowByKonto(res, "7777"), -1);
    konto.FreeResult(res);

    // Undo takes back both added accounts and turns 4410 into 4400 again, leaving the two seeded
    // ones.
    konto.UndoChanges(false);
    EXPECT_EQ(chart(), "1200,4400");
}

// Another desk works on the account between this desk's reading it and storing its change: the
// change writes only the columns this desk changed, over what it read. Another desk's column
// stays; a column it changed meanwhile is told and not written, and the record shows the row.
TEST_F(KontenrahmenDbTest, AChangeKeepsAnotherDesksWorkOnTheAccount)
{
    struct Case
    {
        const char* name;
        const char* spalte; // the other desk's column
        const char* danach; // Konto/Bezeichnung/Art afterwards
        int geaendert;
    } cases[] = {
        {"other column", "Bezeichnung", "4410/Rohstoffe/7", 1},
        {"same column", "Art", "4400/Material/5", 0},
    };
    kvtest::ZweiterArbeitsplatz zweiter(databaseName());
    ASSERT_TRUE(zweiter.Offen()) << zweiter.Fehler();
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // The first case leaves the name Rohstoffe behind, so the reset looks for both names.
        exec("UPDATE konto SET Konto='4400', Bezeichnung='Material', Art=0 WHERE Bezeichnung IN "
             "('Material','Rohstoffe')");
        boxes.clear();
        CKontenrahmen rahmen;
        CKonto konto;
        // This desk must read the row before the other one writes; otherwise there would be no
        // outdated value to detect.
        ASSERT_EQ(konto.Seek(int(rahmen.findKonto("4400"))), 1);
        CKonto dort;
        ASSERT_TRUE(zweiter.Lesen(dort, konto.ID));
        if (std::string(c.spalte) == "Art")
            dort.Art = 5;
        else
            dort.Bezeichnung = "Rohstoffe";
        ASSERT_EQ(dort.UpdateChanged(), 1);

        // This desk changes number and Art. If the other desk changed Art to 5, the number is held
        // back too and the row stays 4400.
        konto.Konto = "4410";
        konto.Art = 7;
        EXPECT_EQ(rahmen.changeKonto("4400", konto), c.geaendert);
        EXPECT_EQ(value("SELECT CONCAT(Konto,'/',Bezeichnung,'/',Art) FROM konto WHERE ID=" +
                        std::to_string(konto.ID)),
                  c.danach);
        EXPECT_EQ(std::string(konto.Konto.GetString()) + "/" + konto.Bezeichnung.GetString() + "/" +
                      std::to_string(konto.Art),
                  c.danach)
            << "the record holds the row as it now is";
        kvtest::expectToldOnly(
            boxes, c.geaendert ? "" : "Ein anderer Arbeitsplatz hat diesen Datensatz inzwischen geändert");
    }
}
