/*
 * Stores abbreviations per owner and reads one owner's set into a map. The reader works on a
 * record of its own, which the cursor fills row by row.
 */
#include "family/kvdata/records/Autokorrektur.h"

#include "core/Query.h"

CAutokorrektur::CAutokorrektur(unsigned owner) : IDOwner(int(owner))
{
    m_strTable = "autokorrektur";
    m_Felder.Add("ID", &ID, 'i', 0);
    m_Felder.Add("IDOwner", &IDOwner, 'i', 0, 0, 1);
    m_Felder.Add("Code", &Code, 's', 20, 0, 1);
    m_Felder.Add("Text", &Text, 's', 0);
}

std::map<std::string, std::string> CAutokorrektur::Eintraege(unsigned owner)
{
    std::map<std::string, std::string> entries;
    CAutokorrektur table(owner);
    if (!table.GetDatabase() || !table.Exists(0))
        return entries;
    CQuery query(table);
    if (!table.NewQuery("SELECT * FROM %s WHERE IDOwner=%u", table.GetFullTableName(), owner))
        return entries;
    // Rows without a code are passed over; of two rows with the same code, the one read later
    // wins.
    while (query.GetRowData())
        if (!table.Code.IsEmpty())
            entries[table.Code.str()] = table.Text.str();
    return entries;
}
