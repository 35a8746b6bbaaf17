/*
 * Checks how NormalizeSqlStatement tidies a typed statement: keywords go to upper case, blanks
 * shrink and double-quoted literals become single-quoted, while quoted text keeps its words and
 * blanks.
 */
#include "core/SqlNormalize.h"

#include <gtest/gtest.h>

TEST(SqlNormalize, KeywordsBlanksAndQuotes)
{
    // A keyword after the first word changes only when typed in lower case and followed by a
    // blank, so "From b", a closing "from" and "from\nb" stay.
    struct Case
    {
        const char* name;
        // Blanks are halved pair by pair, not reduced to one: four blanks before "from" leave two.
        std::string typed, expected;
    } cases[] = {
        {"lower-case select", "select Name from adresse where ID = 3",
         "SELECT Name FROM adresse WHERE ID = 3"},
        {"keyword first", "update x set a=1", "UPDATE x SET a=1"},
        {"upper case stays", "SELECT a From b", "SELECT a From b"},
        {"keyword at the end", "select * from", "SELECT * from"},
        {"keyword before a line break", "select a from\nb", "SELECT a from\nb"},
        {"blank pairs collapse once", "select  a    from b", "SELECT a  FROM b"},
        {"leading blanks go", "   select a", "SELECT a"},
        {"single-quoted text unchanged", "select 'a  from b' from c", "SELECT 'a  from b' FROM c"},
        {"double-quoted text single-quoted", "select \"x from y\" from c", "SELECT 'x from y' FROM c"},
        {"apostrophe inside double quotes", "update t set n = \"O'Hara\" where ID = 1",
         "UPDATE t SET n = 'O''Hara' WHERE ID = 1"},
        {"doubled double quote", "select \"a\"\"b\"", "SELECT 'a\"b'"},
        {"escaped quote inside single quotes", "select 'it\\' from ' from t", "SELECT 'it\\' from ' FROM t"},
        {"backticked name unchanged", "select `order by` from t", "SELECT `order by` FROM t"},
        {"unclosed literal kept", "select \"a from", "SELECT \"a from"},
        {"order by and group", "select a from t group by a order by a and b",
         "SELECT a FROM t GROUP BY a ORDER BY a AND b"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(NormalizeSqlStatement(c.typed), c.expected) << c.name;
}
