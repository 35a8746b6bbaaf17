/*
 * Looks a name up in Columns() by exact comparison, upper and lower case included.
 */
#include "platform/dao/Recordset.h"

#include <algorithm>

namespace kvdao
{
bool Recordset::HasField(const std::string& name) const
{
    const std::vector<std::string>& columns = Columns();
    return std::find(columns.begin(), columns.end(), name) != columns.end();
}
} // namespace kvdao
