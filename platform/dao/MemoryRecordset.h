/*
 * Keeps a table's rows as maps from column name to text and walks them forward by an index.
 */
#pragma once
// Records held in memory.

#include "platform/dao/Recordset.h"

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace kvdao
{
class MemoryRecordset : public Recordset
{
  public:
    using Row = std::map<std::string, std::string>;
    MemoryRecordset(std::vector<std::string> columns, std::vector<Row> rows);

    bool IsEOF() const override { return m_nPos >= m_Rows.size(); }
    void MoveNext() override { ++m_nPos; }
    const std::vector<std::string>& Columns() const override { return m_Columns; }
    std::optional<std::string> GetField(const std::string& name) const override;

  private:
    std::vector<std::string> m_Columns;
    std::vector<Row> m_Rows;
    // Starts on the first record. MoveNext does not stop at the end; IsEOF simply stays true from
    // there on.
    size_t m_nPos = 0;
};
} // namespace kvdao
