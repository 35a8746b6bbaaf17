/*
 * Checks how a CFeld turns its type code, size and decimals into an SQL column definition, and how
 * a CFeldListe finds its ID column. The list keeps the addresses given to Add, so GetID and SetID
 * work on the caller's own variable, which has to outlive the list and its copies.
 */
#include "core/Feld.h"

#include <gtest/gtest.h>

TEST(FeldDefinition, EveryTypeCodeWithAndWithoutSizeAndItsZeroAsDefault)
{
    struct Case
    {
        char type;
        // A size of 0 leaves the brackets out, except for 'm', which falls back to (12,2). For 'S'
        // it decides the type: TEXT without a size, VARCHAR with one. 'D' and 'b' ignore the size.
        unsigned size, decimals;
        const char* expected;
    } cases[] = {
        {'i', 0, 0, "INTEGER NOT NULL DEFAULT '0'"},
        {'i', 10, 0, "INTEGER(10) NOT NULL DEFAULT '0'"},
        {'u', 0, 0, "BIGINT UNSIGNED NOT NULL DEFAULT '0'"},
        {'u', 20, 0, "BIGINT(20) UNSIGNED NOT NULL DEFAULT '0'"},
        {'n', 3, 0, "INTEGER(3) NOT NULL DEFAULT '0'"},
        {'d', 0, 0, "DOUBLE NOT NULL DEFAULT '0'"},
        {'d', 6, 2, "DOUBLE(6,2) NOT NULL DEFAULT '0'"},
        {'m', 0, 0, "DOUBLE(12,2) NOT NULL DEFAULT '0'"},
        {'m', 24, 10, "DOUBLE(24,10) NOT NULL DEFAULT '0'"},
        {'S', 0, 0, "TEXT NOT NULL DEFAULT ('')"},
        {'S', 100, 0, "VARCHAR(100) NOT NULL DEFAULT ''"},
        {'s', 40, 0, "VARCHAR(40) NOT NULL DEFAULT ''"},
        {'D', 10, 0, "DATE NOT NULL DEFAULT '0000-00-00'"},
        {'T', 0, 0, "DATETIME NOT NULL DEFAULT '0000-00-00 00:00:00'"},
        {'Z', 0, 0, "TIME NOT NULL DEFAULT '00:00:00'"},
        {'b', 0, 0, "LONGBLOB NOT NULL DEFAULT ('')"},
        {'b', 10, 0, "LONGBLOB NOT NULL DEFAULT ('')"},
    };
    for (const auto& c : cases)
    {
        CFeld f;
        f.name = "Spalte";
        f.type = c.type;
        f.size = c.size;
        f.decimals = c.decimals;
        EXPECT_EQ(f.Definition(), c.expected) << c.type << " " << c.size;
    }
    CFeld id;
    id.name = "ID";
    // The column name decides before the type code does: a text type still gives the integer key.
    id.type = 'S';
    EXPECT_EQ(id.Definition(), "INTEGER AUTO_INCREMENT PRIMARY KEY NOT NULL");
}

TEST(FeldListe, IdIsTheMemberOfTheColumnNamedID)
{
    unsigned id = 17, other = 3;
    CFeldListe none;
    none.Add("id", &other, 'i', 0, 0, 0);
    EXPECT_EQ(none.GetID(), 0u) << "the name is compared case-sensitively";
    // Without an ID column there is no variable to write to, so SetID must leave the other members
    // alone.
    none.SetID(5);
    EXPECT_EQ(other, 3u);

    CFeldListe list;
    list.Add("ID", &id, 'i', 0, 0, 0);
    list.Add("Wert", &other, 'i', 0, 0, 0);
    EXPECT_EQ(list.GetID(), 17u);
    list.SetID(5);
    EXPECT_EQ(list.GetID(), 5u);
    EXPECT_EQ(id, 5u);
    ASSERT_EQ(list.GetCount(), 2);
    EXPECT_EQ(list[1].name, "Wert");

    // A copied list keeps addressing the same members.
    CFeldListe copy = list;
    copy.SetID(9);
    EXPECT_EQ(id, 9u);
}
