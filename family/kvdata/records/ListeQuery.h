#pragma once
// The statements a list sends for one SELECT of its owner: a page of rows, the IDs of all
// rows in the list's order, and given rows by ID, each filtered and sorted as the owner's
// statement is, so the list never needs the whole result at once.

#include <string>
#include <vector>

class CListeQuery
{
  public:
    // Splits the statement at its top-level clauses. A statement whose rows are not one per
    // record (DISTINCT, GROUP BY, HAVING, UNION), that limits itself, or whose values depend on
    // other rows (window functions) cannot be paged.
    explicit CListeQuery(std::string sql);

    bool IsPageable() const { return m_bPageable; }
    const std::string& Sql() const { return m_strSql; }

    // The rows first .. first+count-1 of the statement.
    std::string Page(int first, int count) const;
    // The key column of each row in the statement's order; select items that the order
    // refers to by their alias come along, since the order cannot be computed without them.
    std::string Keys(const std::string& keyColumn) const;
    // The statement's rows whose key is one of ids.
    std::string Rows(const std::string& keyColumn, const std::vector<unsigned>& ids) const;

  private:
    std::string m_strSql;
    bool m_bPageable = false;
    std::string m_strSelect; // the select list
    std::string m_strFrom;   // "FROM ..." up to the condition or the order
    std::string m_strWhere;  // the condition, without WHERE
    std::string m_strOrder;  // the order, without ORDER BY
};
