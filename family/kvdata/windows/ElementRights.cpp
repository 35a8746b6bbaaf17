/*
 * Answers which rights level a control needs and whether the current user reaches it. GetRights
 * reads a whole table once into a map shared by all CElementRights objects and answers from it
 * afterwards. SetRights writes to the database and drops that table's map, so the next question
 * reads it again. Changes made to the table by other means show only after ClearCache.
 */
#include "family/kvdata/windows/ElementRights.h"

#include "core/Escape.h"
#include "family/kvdata/windows/KvApp.h"

#include <map>
#include <tuple>

namespace
{
using Key = std::tuple<UINT, UINT, UINT>;

// The rows of each elementrights table read so far, by its full name.
std::map<std::string, std::map<Key, UINT>>& cache()
{
    // A static inside the function is built at the first call, so it is ready however early a
    // control asks.
    static std::map<std::string, std::map<Key, UINT>> rows;
    return rows;
}
} // namespace

CElementRights::CElementRights()
{
    m_strTable = "elementrights";
    m_Felder.Add("ID", &ID, 'i', 0);
    m_Felder.Add("IDSelf", &IDSelf, 'i', 10, 0, 1);
    m_Felder.Add("IDParent", &IDParent, 'i', 10, 0, 1);
    m_Felder.Add("IDFunction", &IDFunction, 'i', 10, 0, 1);
    m_Felder.Add("Rights", &Rights, 'i', 10);
}

UINT CElementRights::GetRights(UINT idSelf, UINT idParent, UINT idFunction)
{
    std::string table = GetFullTableName();
    auto it = cache().find(table);
    if (it == cache().end())
    {
        std::map<Key, UINT> rows;
        // A missing table means no control needs a level; the statement is refused quietly.
        if (Exists(0))
        {
            MYSQL_RES* res = NewQuery("SELECT IDSelf, IDParent, IDFunction, Rights FROM %s", table.c_str());
            while (MYSQL_ROW row = res ? FetchRow(res) : nullptr)
                rows[Key(UINT(GetLongField(row, "IDSelf")), UINT(GetLongField(row, "IDParent")),
                         UINT(GetLongField(row, "IDFunction")))] = UINT(GetLongField(row, "Rights"));
            if (res)
                FreeResult(res);
        }
        // The map is kept even when it is empty, so a missing table is not looked for again at
        // each paint.
        it = cache().emplace(table, std::move(rows)).first;
    }
    auto row = it->second.find(Key(idSelf, idParent, idFunction));
    // No row and a stored level of 0 give the same answer: the control is open to everyone.
    return row == it->second.end() ? 0 : row->second;
}

int CElementRights::SetRights(UINT idSelf, UINT idParent, UINT idFunction, UINT rights)
{
    if (!Exists(1))
        return 0;
    MYSQL_RES* res = NewQuery("SELECT * FROM %s WHERE IDSelf=%u AND IDParent=%u AND IDFunction=%u",
                              GetFullTableName(), idSelf, idParent, idFunction);
    MYSQL_ROW row = res ? FetchRow(res) : nullptr;
    // The row belongs to the result, so GetData has to copy it into the members before FreeResult.
    bool found = row && GetData(row);
    if (res)
        FreeResult(res);
    if (!found)
    {
        // Clears what the record held before, ID included, so that the insert starts from the
        // three key values alone.
        Blank();
        IDSelf = idSelf;
        IDParent = idParent;
        IDFunction = idFunction;
    }
    Rights = rights;
    // Insert returns the new ID, which is reduced to 1 or 0 to match the meaning of the result.
    int ok = found ? Update() : (Insert() != 0);
    // Done after the write, and also when it failed; erased earlier, the map could be filled again
    // with the old level.
    cache().erase(GetFullTableName());
    return ok;
}

bool CElementRights::UserMayUse(UINT idSelf, UINT idParent, UINT idFunction)
{
    CElementRights rights;
    UINT level = rights.GetRights(idSelf, idParent, idFunction);
    // With level 3 a user with rights 3 or more may use the control and one with 2 may not; level
    // 0 asks nothing of the user.
    return level == 0 || CKvApp::GetUserRights() >= level;
}

void CElementRights::ClearCache()
{
    cache().clear();
}
