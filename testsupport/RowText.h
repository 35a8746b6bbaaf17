#pragma once
// The rows of a table as text, every column, so a test sees any byte that changed.

#include <functional>
#include <string>

namespace kvtest
{
// value runs a query and returns its first field.
inline std::string zeilenText(const std::function<std::string(const std::string&)>& value,
                              const std::string& table, const std::string& condition)
{
    const std::string spalten =
        value("SELECT GROUP_CONCAT(CONCAT('IFNULL(`', COLUMN_NAME, '`, ''-'')') ORDER BY "
              "ORDINAL_POSITION) FROM information_schema.COLUMNS WHERE "
              "TABLE_SCHEMA=DATABASE() AND TABLE_NAME='" +
              table + "'");
    return value("SELECT IFNULL(GROUP_CONCAT(CONCAT_WS('|', " + spalten +
                 ") ORDER BY ID SEPARATOR '\\n'), '') FROM " + table + " WHERE " + condition);
}
} // namespace kvtest
