/*
 * Serves the field lookups on records that were loaded beforehand.
 */
#include "platform/dao/MemoryRecordset.h"

namespace kvdao
{
MemoryRecordset::MemoryRecordset(std::vector<std::string> columns, std::vector<Row> rows)
    : m_Columns(std::move(columns)), m_Rows(std::move(rows))
{
}

// Past the end, a missing column and an empty text all give the same answer: nothing.
std::optional<std::string> MemoryRecordset::GetField(const std::string& name) const
{
    if (IsEOF())
        return std::nullopt;
    auto it = m_Rows[m_nPos].find(name);
    if (it == m_Rows[m_nPos].end() || it->second.empty())
        return std::nullopt;
    return it->second;
}
} // namespace kvdao
