#include "things/ThingSelList.h"

#include "core/Query.h"

#include <vector>

bool CThingSelList::WhenDeleteObject(UINT id)
{
    std::vector<unsigned> rows;
    CQuery query(m_Removed);
    m_Removed.NewQuery("SELECT * FROM %s WHERE IDSel=%u", m_Removed.GetFullTableName(), id);
    while (query.GetRowData())
        rows.push_back(m_Removed.ID);
    query.FreeResult();
    for (unsigned row : rows)
        if (m_Removed.Seek(int(row)))
            m_Removed.Delete("");
    return true;
}
