/*
 * Checks the registry of data sets against the test database: the columns of its table, inserting,
 * finding a row by name, and copying a record. The table has to be there before the helper can
 * insert rows, so Exists(1) runs first. One object is then filled again by each GetData call, and
 * a copy is taken from it to show that the two are independent.
 */
#include "core/Datenstamm.h"
#include "core/tests/CoreDb.h"

#include <gtest/gtest.h>

namespace
{
unsigned addDataSet(const char* name, const char* company)
{
    CDatenstamm d;
    d.DatabaseName = name;
    d.CompanyName = company;
    d.City = "Köln";
    d.Forderungskonto = "1400";
    d.Verbindlichkeitenkonto = "1600";
    // All six dates differ, so a column stored into or read from the wrong member shows up. They
    // are given as German text and end up in date columns.
    d.SummenUndSaldenListeVon = "01.01.2026";
    d.SummenUndSaldenListeBis = "31.12.2026";
    d.GewinnVerlustRechnungVon = "01.02.2026";
    d.GewinnVerlustRechnungBis = "30.11.2026";
    d.WirtschaftsjahrVon = "01.03.2026";
    d.WirtschaftsjahrBis = "28.02.2027";
    d.Closed = 1;
    // The result is the id of the new row; the test expects it to be non-zero and to come back
    // from GetData.
    return d.QuickInsert();
}
} // namespace

TEST_F(CoreDbTest, DataSetRegistryHasItsColumnsAndFindsARowByName)
{
    CDatenstamm d;
    ASSERT_EQ(d.Exists(1), 1);
    // Names and types are joined in table order into one text, so a missing, renamed, retyped or
    // moved column changes it.
    EXPECT_EQ(value("SELECT GROUP_CONCAT(CONCAT(COLUMN_NAME,' ',COLUMN_TYPE) ORDER BY ORDINAL_POSITION "
                    "SEPARATOR ', ') FROM information_schema.COLUMNS WHERE TABLE_SCHEMA='" +
                    databaseName() + "' AND TABLE_NAME='freedatabaselist'"),
              "ID int(11), DatabaseName varchar(100), CompanyName varchar(100), City varchar(100), "
              "Forderungskonto varchar(100), Verbindlichkeitenkonto varchar(100), SummenUndSaldenListeVon "
              "date, SummenUndSaldenListeBis date, GewinnVerlustRechnungVon date, GewinnVerlustRechnungBis "
              "date, WirtschaftsjahrVon date, WirtschaftsjahrBis date, Closed int(1)");

    unsigned a = addDataSet("Firma A", "A GmbH");
    unsigned quoted = addDataSet("O'Brien & Partner", "O'Brien KG");
    ASSERT_NE(a, 0u);
    ASSERT_NE(quoted, 0u);

    CDatenstamm found;
    ASSERT_EQ(found.GetData(CString("Firma A")), a);
    EXPECT_EQ(found.CompanyName, CString("A GmbH"));
    EXPECT_EQ(found.City, CString("Köln"));
    EXPECT_EQ(found.Forderungskonto, CString("1400"));
    EXPECT_EQ(found.Verbindlichkeitenkonto, CString("1600"));
    EXPECT_EQ(found.SummenUndSaldenListeVon, CDatum("01.01.2026"));
    EXPECT_EQ(found.GewinnVerlustRechnungBis, CDatum("30.11.2026"));
    EXPECT_EQ(found.WirtschaftsjahrBis, CDatum("28.02.2027"));
    EXPECT_EQ(found.Closed, 1);

    // A quote in the name is part of the name, not of the statement.
    EXPECT_EQ(found.GetData(CString("O'Brien & Partner")), quoted);
    EXPECT_EQ(found.CompanyName, CString("O'Brien KG"));
    // Pasted unescaped into the statement, this text would close the literal and its OR would
    // match every row. As a plain name it matches none and gives 0.
    EXPECT_EQ(found.GetData(CString("x' OR '1'='1")), 0u);
    // A search without a hit also empties the object; the values of the previous hit do not stay.
    EXPECT_TRUE(found.CompanyName.IsEmpty());

    CDatenstamm copy(found);
    EXPECT_EQ(found.GetData(CString("Firma A")), a);
    // The copy was built from the emptied object, so its values can only come from this
    // assignment. The change to the source afterwards must not reach it.
    copy = found;
    found.CompanyName = "geändert";
    EXPECT_EQ(copy.CompanyName, CString("A GmbH"));
    EXPECT_EQ(copy.WirtschaftsjahrVon, CDatum("01.03.2026"));
}
