#pragma once
// The records of one table, the current one read field by field.

#include <optional>
#include <string>
#include <vector>

namespace kvdao
{
class Recordset
{
  public:
    virtual ~Recordset() = default;
    virtual bool IsEOF() const = 0;
    virtual void MoveNext() = 0;
    virtual const std::vector<std::string>& Columns() const = 0;
    bool HasField(const std::string& name) const;
    // The current record's field as text; nothing for NULL or empty. A date reads
    // "MM DD YYYY".
    virtual std::optional<std::string> GetField(const std::string& name) const = 0;
};
} // namespace kvdao
