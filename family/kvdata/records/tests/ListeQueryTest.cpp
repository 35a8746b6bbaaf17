/*
 * Checks by plain string comparison, without a database, how a SELECT is rewritten for reading in
 * pages: one statement for the keys, one for the rows with given keys, and one for a page by
 * LIMIT. Filter and order must survive the rewriting, and text inside quotes or subqueries must
 * not be taken for a clause of the outer statement.
 */
#include "family/kvdata/records/ListeQuery.h"

#include <gtest/gtest.h>

// The refused statements could not be cut up without changing their result. Grouped, distinct or
// united rows need not belong to one key, and an own LIMIT leaves no room for a second. A running
// sum is computed after WHERE, so limiting the rows to keys 3 and 5 would add up only those two.
TEST(ListeQuery, PagesKeysAndRowsKeepTheStatementsFilterAndOrder)
{
    struct Case
    {
        const char* name;
        const char* sql;
        const char* keys; // empty: not pageable
        const char* rows;
    };
    // The old condition is put in parentheses because AND binds tighter than OR; without them a
    // row with a=1 would come back whatever its key. The key statement keeps only the computed
    // column that ORDER BY names: Mobil stays, Adresse goes. A.Ort means the table's column, so
    // the alias Ort is not brought along. STRAIGHT_JOIN becomes JOIN only in the statement for the
    // rows, and the quoted word stays.
    const Case cases[] = {
        {"plain", "SELECT * FROM `db`.`kunde` ORDER BY Name",
         "SELECT `k`.`ID` FROM `db`.`kunde` ORDER BY Name",
         "SELECT * FROM `db`.`kunde` WHERE `k`.`ID` IN (3,5) ORDER BY Name"},
        {"condition with OR stays one condition",
         "SELECT * FROM t WHERE a=1 OR b='x WHERE y' ORDER BY a DESC",
         "SELECT `k`.`ID` FROM t WHERE a=1 OR b='x WHERE y' ORDER BY a DESC",
         "SELECT * FROM t WHERE (a=1 OR b='x WHERE y') AND `k`.`ID` IN (3,5) ORDER BY a DESC"},
        {"order by a computed column brings it along",
         "SELECT A.*, (SELECT P.Name FROM p P WHERE P.IDAdr=A.ID ORDER BY P.ID LIMIT 1) AS Mobil, "
         "CONCAT(A.Ort, ', ') AS Adresse FROM a A WHERE A.X LIKE 'it''s%' ORDER BY Mobil, A.ID",
         "SELECT `k`.`ID`, (SELECT P.Name FROM p P WHERE P.IDAdr=A.ID ORDER BY P.ID LIMIT 1) AS Mobil FROM a "
         "A "
         "WHERE A.X LIKE 'it''s%' ORDER BY Mobil, A.ID",
         "SELECT A.*, (SELECT P.Name FROM p P WHERE P.IDAdr=A.ID ORDER BY P.ID LIMIT 1) AS Mobil, "
         "CONCAT(A.Ort, ', ') AS Adresse FROM a A WHERE (A.X LIKE 'it''s%') AND `k`.`ID` IN (3,5) ORDER BY "
         "Mobil, "
         "A.ID"},
        {"a qualified column of the same name is no alias", "SELECT A.*, 1 AS Ort FROM a A ORDER BY A.Ort",
         "SELECT `k`.`ID` FROM a A ORDER BY A.Ort",
         "SELECT A.*, 1 AS Ort FROM a A WHERE `k`.`ID` IN (3,5) ORDER BY A.Ort"},
        {"join without condition or order", "SELECT V.*, U.Name FROM v V LEFT JOIN u U ON U.ID=V.IDUser;",
         "SELECT `k`.`ID` FROM v V LEFT JOIN u U ON U.ID=V.IDUser",
         "SELECT V.*, U.Name FROM v V LEFT JOIN u U ON U.ID=V.IDUser WHERE `k`.`ID` IN (3,5)"},
        {"rows by key leave the join order to the server",
         "SELECT PK.*, P.Name FROM p P STRAIGHT_JOIN pk PK ON PK.IDPerson=P.ID LEFT JOIN a A ON "
         "A.Name='STRAIGHT_JOIN' ORDER BY P.Name",
         "SELECT `k`.`ID` FROM p P STRAIGHT_JOIN pk PK ON PK.IDPerson=P.ID LEFT JOIN a A ON A.Name='STRAIGHT_JOIN' "
         "ORDER BY P.Name",
         "SELECT PK.*, P.Name FROM p P JOIN pk PK ON PK.IDPerson=P.ID LEFT JOIN a A ON A.Name='STRAIGHT_JOIN' "
         "WHERE `k`.`ID` IN (3,5) ORDER BY P.Name"},
        {"grouped", "SELECT IDKassette, max(M) AS Frei FROM video GROUP BY IDKassette ORDER BY Frei", "", ""},
        {"distinct", "SELECT DISTINCT A.* FROM a A", "", ""},
        {"running sum over the other rows",
         "SELECT B.*, SUM(B.Betrag) OVER (ORDER BY B.Datum, B.ID) AS Stand FROM b B WHERE B.Konto='1' ORDER BY "
         "B.Datum",
         "", ""},
        {"own limit", "SELECT * FROM a LIMIT 10", "", ""},
        {"union", "SELECT * FROM a UNION SELECT * FROM b", "", ""},
        {"not a select", "SHOW TABLES", "", ""},
    };
    for (const Case& c : cases)
    {
        CListeQuery q(c.sql);
        EXPECT_EQ(q.IsPageable(), *c.keys != '\0') << c.name;
        // Without keys there is nothing to compare, so the case ends here.
        if (!q.IsPageable())
            continue;
        EXPECT_EQ(q.Keys("`k`.`ID`"), c.keys) << c.name;
        // IN does not determine the order of the rows, so ORDER BY has to stay in this statement
        // too.
        EXPECT_EQ(q.Rows("`k`.`ID`", {3, 5}), c.rows) << c.name;
        // The comparison uses Sql() and not the input, since the join case ends in a semicolon,
        // after which no LIMIT could follow. LIMIT 50,50 skips fifty rows and takes the next
        // fifty.
        EXPECT_EQ(q.Page(50, 50), q.Sql() + " LIMIT 50,50") << c.name;
    }
}
