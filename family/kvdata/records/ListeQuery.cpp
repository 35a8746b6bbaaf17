/*
 * Takes one SELECT apart at its top-level keywords and builds further statements from it: a page,
 * the keys in order, and the rows for given keys. The constructor parses once and fills the
 * select, from, where and order parts; Page needs only the whole text, while Keys and Rows join
 * the parts together again. Those parts are complete only when IsPageable returns true, so ask it
 * before calling Keys or Rows. The clause search runs through forTopLevel, so a keyword inside
 * quotes or a subquery is copied along but not taken for a clause.
 */
#include "family/kvdata/records/ListeQuery.h"

#include <cctype>
#include <cstring>
#include <strings.h>

namespace
{
bool isWordChar(char c)
{
    // Bytes with the high bit set count as word characters, so a UTF-8 letter next to a keyword
    // does not look like a word boundary. The cast is needed because isalnum is undefined for
    // negative char values.
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '$' || (c & 0x80);
}

// Offsets of the text that lie outside quotes and parentheses, as a callback per offset:
// only there does a keyword or a comma belong to the statement itself.
template <typename Visit> void forTopLevel(const std::string& sql, Visit visit)
{
    int depth = 0;
    char quote = 0;
    for (size_t i = 0; i < sql.size(); ++i)
    {
        char c = sql[i];
        if (quote)
        {
            // A backslash hides the next character in '...' and "...", but is an ordinary
            // character between backquotes. A doubled quote as in 'it''s' needs no case of its
            // own: the first closes the text and the second opens it again at once.
            if (c == '\\' && quote != '`')
                ++i;
            else if (c == quote)
                quote = 0;
            continue;
        }
        if (c == '\'' || c == '"' || c == '`')
            quote = c;
        else if (c == '(')
            ++depth;
        else if (c == ')')
            --depth;
        else if (depth == 0 && !visit(i))
            return;
    }
}

bool wordAt(const std::string& sql, size_t i, const char* word)
{
    size_t n = std::strlen(word);
    if (i + n > sql.size() || strncasecmp(sql.c_str() + i, word, n) != 0)
        return false;
    // A dot in front makes the word a column name: in "t.order" the word is no ORDER clause.
    if (i > 0 && (isWordChar(sql[i - 1]) || sql[i - 1] == '.'))
        return false;
    return i + n == sql.size() || !isWordChar(sql[i + n]);
}

std::string trimmed(const std::string& text)
{
    size_t b = text.find_first_not_of(" \t\r\n");
    // Semicolons are cut only at the end, so that a LIMIT can be appended to a statement that was
    // closed with one.
    size_t e = text.find_last_not_of(" \t\r\n;");
    return b == std::string::npos || e < b ? std::string() : text.substr(b, e - b + 1);
}

std::vector<std::string> topLevelItems(const std::string& list)
{
    std::vector<std::string> items;
    size_t start = 0;
    forTopLevel(list, [&](size_t i) {
        if (list[i] == ',')
        {
            items.push_back(trimmed(list.substr(start, i - start)));
            start = i + 1;
        }
        return true;
    });
    // The last item has no comma behind it and is added here; "a, f(b, c)" gives "a" and "f(b,
    // c)". An empty list therefore gives one empty item, not none.
    items.push_back(trimmed(list.substr(start)));
    return items;
}

// The name an item is selected as ("x AS name"); empty without an explicit alias.
std::string aliasOf(const std::string& item)
{
    size_t as = std::string::npos;
    forTopLevel(item, [&](size_t i) {
        // The last top-level AS wins, and the one in CAST(x AS CHAR) is not seen because it stands
        // in parentheses.
        if (wordAt(item, i, "AS"))
            as = i;
        return true;
    });
    if (as == std::string::npos)
        return {};
    std::string alias = trimmed(item.substr(as + 2));
    if (alias.size() >= 2 && (alias.front() == '`' || alias.front() == '"' || alias.front() == '\''))
        alias = alias.substr(1, alias.size() - 2);
    return alias;
}

bool mentions(const std::string& text, const std::string& name)
{
    bool found = false;
    forTopLevel(text, [&](size_t i) {
        found = wordAt(text, i, name.c_str());
        return !found;
    });
    // The scan above skips quoted text, so a name the order writes in backquotes has to be
    // searched for directly.
    if (!found)
        found = text.find("`" + name + "`") != std::string::npos;
    return found;
}
} // namespace

// m_bPageable is set in the last step only, so each early return leaves the statement unpageable
// while Sql() still gives its trimmed text.
CListeQuery::CListeQuery(std::string sql) : m_strSql(trimmed(sql))
{
    const std::string& s = m_strSql;
    if (!wordAt(s, 0, "SELECT"))
        return;
    size_t from = std::string::npos, where = std::string::npos, order = std::string::npos;
    bool refused = false;
    forTopLevel(s, [&](size_t i) {
        // Only the first FROM counts, and WHERE only after it and before any ORDER. A refused word
        // ends the scan at once through the false returned below.
        if (from == std::string::npos && wordAt(s, i, "FROM"))
            from = i;
        else if (from != std::string::npos && where == std::string::npos && order == std::string::npos &&
                 wordAt(s, i, "WHERE"))
            where = i;
        else if (wordAt(s, i, "ORDER"))
            order = i;
        else
            for (const char* word : {"GROUP", "HAVING", "LIMIT", "UNION", "INTO", "FOR", "PROCEDURE",
                                     "WINDOW", "OVER", "LOCK", "DISTINCT", "DISTINCTROW", "INTERSECT", "EXCEPT"})
                if (wordAt(s, i, word))
                    refused = true;
        return !refused;
    });
    if (refused || from == std::string::npos || (order != std::string::npos && order < from))
        return;
    // The FROM part ends at WHERE, else at ORDER, else with the text. In "SELECT a FROM t WHERE
    // b=1 ORDER BY a" the offsets are from 9, where 16 and order 26, which gives "a", "FROM t",
    // "b=1" and "a"; the 6 and 5 below are the lengths of SELECT, WHERE and ORDER.
    size_t endOfFrom = where != std::string::npos ? where : order != std::string::npos ? order : s.size();
    m_strSelect = trimmed(s.substr(6, from - 6));
    m_strFrom = trimmed(s.substr(from, endOfFrom - from));
    if (where != std::string::npos)
        m_strWhere =
            trimmed(s.substr(where + 5, (order != std::string::npos ? order : s.size()) - where - 5));
    if (order != std::string::npos)
    {
        std::string rest = trimmed(s.substr(order + 5));
        if (!wordAt(rest, 0, "BY"))
            return;
        m_strOrder = trimmed(rest.substr(2));
    }
    m_bPageable = !m_strSelect.empty();
}

std::string CListeQuery::Page(int first, int count) const
{
    // LIMIT takes the offset first and then the count: Page(100, 50) skips 100 rows and ends in
    // "LIMIT 100,50".
    return m_strSql + " LIMIT " + std::to_string(first) + "," + std::to_string(count);
}

std::string CListeQuery::Keys(const std::string& keyColumn) const
{
    std::string sql = "SELECT " + keyColumn;
    if (!m_strOrder.empty())
        for (const std::string& item : topLevelItems(m_strSelect))
        {
            // The key stays the first column. For "SELECT a, UPPER(b) AS k FROM t ORDER BY k" the
            // key t.ID gives "SELECT t.ID, UPPER(b) AS k FROM t ORDER BY k"; a is left out, as the
            // order does not use it.
            std::string alias = aliasOf(item);
            if (!alias.empty() && mentions(m_strOrder, alias))
                sql += ", " + item;
        }
    sql += " " + m_strFrom;
    if (!m_strWhere.empty())
        sql += " WHERE " + m_strWhere;
    if (!m_strOrder.empty())
        sql += " ORDER BY " + m_strOrder;
    return sql;
}

std::string CListeQuery::Rows(const std::string& keyColumn, const std::vector<unsigned>& ids) const
{
    std::string in;
    for (unsigned id : ids)
        in += (in.empty() ? "" : ",") + std::to_string(id);
    // "IN ()" is a syntax error in MySQL, whereas "IN (NULL)" is valid and matches no row.
    if (in.empty())
        in = "NULL";
    // A fixed join order reads the rows in a key's order; rows wanted by their keys are found
    // from those keys, in whatever order the server finds best.
    std::string from = m_strFrom;
    std::vector<size_t> fixed;
    forTopLevel(from, [&](size_t i) {
        if (wordAt(from, i, "STRAIGHT_JOIN"))
            fixed.push_back(i);
        return true;
    });
    // Replacing from the back keeps the remaining offsets valid, since each replacement shortens
    // the text behind them.
    for (auto it = fixed.rbegin(); it != fixed.rend(); ++it)
        from.replace(*it, std::strlen("STRAIGHT_JOIN"), "JOIN");
    std::string sql = "SELECT " + m_strSelect + " " + from + " WHERE ";
    // The parentheses keep an OR in the condition together; without them "a=1 OR b=2 AND ..."
    // would apply the key filter to b=2 only.
    if (!m_strWhere.empty())
        sql += "(" + m_strWhere + ") AND ";
    sql += keyColumn + " IN (" + in + ")";
    if (!m_strOrder.empty())
        sql += " ORDER BY " + m_strOrder;
    return sql;
}
