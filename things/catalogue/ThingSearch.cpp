#include "things/catalogue/ThingSearch.h"

#include "things/catalogue/ThingPic.h"
#include "core/Escape.h"
#include "core/Global.h"
#include "core/InsertFailure.h"
#include "core/RowReading.h"
#include "core/Transaktion.h"
#include "things/catalogue/Thing.h"
#include "things/catalogue/ThingValue.h"
#include "things/catalogue/ThingWord.h"
#include "things/catalogue/Word.h"

#include <cctype>
#include <cstdlib>
#include <set>
#include <utility>

CThingWordList::CThingWordList(const char* name)
{
    m_strTable = name;
    SetTemporary(true);
    m_Felder.Add("ID", &ID, 'i', 0, 0, 0);
    // No keys: every step reads a list whole, and fills it faster without them.
    m_Felder.Add("IDThing", &IDThing, 'i', 10, 0, 0);
    m_Felder.Add("IDWord", &IDWord, 'i', 10, 0, 0);
}

namespace things
{
namespace
{
// The list columns' sort expressions (column clicks and locators).
const char* const kSortColumns[] = {"T.ID",    "T.No",   "T.Name", "T.Menge",       "T.ME",       "T.Lager",
                                    "T.Regal", "T.Fach", "Docs",   "T.ForeignID*1", "T.ForeignID"};

// One row per entry, without grouping, so the list can fetch its rows page by page.
std::string listColumns(const std::string& from = "")
{
    return std::string("SELECT T.*, IF(T.Parent, 1, IF(T.Menge, 0, 2)) AS RowCol, (SELECT COUNT(*) FROM ") +
           CThingAtt().GetFullTableName() + " TA WHERE TA.IDParent=T.ID) AS Docs FROM " + from +
           CThing().GetFullTableName() + " T" + (from.empty() ? "" : " ON T.ID=NL.IDThing") + " WHERE 1";
}

std::string orderBy(const std::string& sort, const std::string& direction)
{
    const std::string column = IsListSortColumn(sort) ? sort : "T.No";
    return " ORDER BY " + column + (direction == "DESC" ? " DESC" : "");
}
} // namespace

bool IndexIsBuilt()
{
    return CGlobal(0).GetZahl(kIndexFlag, 0) != 0;
}

bool BuildIndex()
{
    CThing thing;
    CTransaktion transaction(thing.GetDatabase());
    CWord words;
    CThingWord links;
    // A failure fails the transaction, and with it the Commit at the end.
    words.Execute(Format("DELETE FROM %s", words.GetFullTableName()));
    links.Execute(Format("DELETE FROM %s", links.GetFullTableName()));
    if (MYSQL_RES* res =
            thing.Query(Format("SELECT ID, Name, Text FROM %s", thing.GetFullTableName()).c_str()))
    {
        while (MYSQL_ROW row = thing.FetchRow(res))
        {
            const unsigned id = row[0] ? unsigned(std::strtoul(row[0], nullptr, 10)) : 0;
            links.AddWords(id, row[1] ? row[1] : "");
            links.AddWords(id, row[2] ? row[2] : "");
        }
        thing.FreeResult(res);
    }
    CGlobal(0).Set(kIndexFlag, 1);
    return transaction.Commit();
}

void TakeOverPictureColumns()
{
    CThingPic pic;
    const std::string columns =
        Format("SHOW COLUMNS FROM %s WHERE Field IN ('Before', 'After')", pic.GetFullTableName());
    if (ReadFirstColumn(pic, columns).size() == 2)
        // Without the copy the mark stays unset, so the next start copies again.
        if (!ExecuteWrite(pic, Format("UPDATE %s SET BeforePic=Before, AfterPic=After ", pic.GetFullTableName())))
            return;
    CGlobal(0).Set("THINGS ThinngPic angepasst", 1);
}

std::string CompleteWord(const std::string& text)
{
    if (text.empty() || std::isspace(static_cast<unsigned char>(text.back())))
        return text;
    size_t start = text.size();
    while (start > 0 && !std::isspace(static_cast<unsigned char>(text[start - 1])))
        --start;
    const std::string last = text.substr(start);
    CWord word;
    const std::string sql = Format("SELECT * FROM %s WHERE Word LIKE '", word.GetFullTableName()) +
                            EscapeLike(last) + "%' LIMIT 1";
    if (!LoadFirstRow(word, sql) || word.Word.empty())
        return text;
    return text.substr(0, start) + word.Word;
}

std::vector<std::string> SearchWordsOf(const std::string& text)
{
    return CThingWord::CutWords(text);
}

bool IsListSortColumn(const std::string& sort)
{
    std::string column = sort;
    if (column.size() > 5 && column.compare(column.size() - 5, 5, " DESC") == 0)
        column.resize(column.size() - 5);
    for (const char* known : kSortColumns)
        if (column == known)
            return true;
    return false;
}

std::string ListQuery(bool allItems, unsigned category, const std::string& sort, const std::string& direction)
{
    // "WHERE 1" is the anchor that the locators replace with their condition.
    const std::string pc = CThingPC().GetFullTableName();
    std::string condition;
    if (!allItems)
        condition = category ? Format(" AND T.ID IN (SELECT PC.IDChild FROM %s PC WHERE PC.IDParent=%u)",
                                      pc.c_str(), category)
                             : " AND NOT EXISTS (SELECT PC.ID FROM " + pc + " PC WHERE PC.IDChild=T.ID)";
    return listColumns() + condition + orderBy(sort, direction);
}

std::string SearchListQuery(const std::string& sort, const std::string& direction)
{
    return listColumns() + " AND T.ID IN (SELECT NL.IDThing FROM " +
           CThingWordList("NewList").GetFullTableName() + " NL)" + orderBy(sort, direction);
}

std::string GridQuery(const std::string& where, const std::string& sort, const std::string& direction)
{
    CThing thing;
    return Format("SELECT T.* FROM %s T WHERE %sORDER BY %s %s", thing.GetFullTableName(), where.c_str(),
                  sort.c_str(), direction.c_str());
}

std::string WordSearchStepQuery(const std::string& word, const std::string& source, const std::string& target)
{
    CThingWord links;
    CWord dictionary;
    const std::string like = "'%" + EscapeLike(word) + "%'";
    const std::string wordsName = dictionary.GetFullTableName();
    const std::string linksName = links.GetFullTableName();
    // The joins run in the order written: the first step goes from the matching words through
    // the word index, a later one from the items found so far through the item index.
    const std::string matching =
        wordsName + " W JOIN " + linksName + " TW ON TW.IDWord=W.ID WHERE W.Word LIKE " + like;
    return source.empty()
               ? "INSERT INTO " + target + " (IDThing, IDWord) SELECT STRAIGHT_JOIN TW.IDThing, MIN(W.ID) FROM " +
                     matching + " GROUP BY TW.IDThing"
               : "INSERT INTO " + target + " (IDThing, IDWord) SELECT STRAIGHT_JOIN O.IDThing, MIN(W.ID) FROM " +
                     source + " O JOIN " + linksName + " TW ON TW.IDThing=O.IDThing JOIN " + wordsName +
                     " W ON W.ID=TW.IDWord WHERE W.Word LIKE " + like + " GROUP BY O.IDThing";
}

std::vector<unsigned> SubtreeOf(unsigned thing)
{
    std::vector<unsigned> found;
    if (!thing)
        return found;
    std::set<unsigned> seen{thing};
    found.push_back(thing);
    CThingPC pc;
    // Breadth first; the seen set ends a cycle that older data may still hold.
    for (size_t next = 0; next < found.size(); ++next)
        for (unsigned child : ReadFirstColumn(
                 pc, Format("SELECT IDChild FROM %s WHERE IDParent=%u", pc.GetFullTableName(), found[next])))
            if (seen.insert(child).second)
                found.push_back(child);
    return found;
}

std::string PickerQuery(bool itemsMode, unsigned category, const std::vector<unsigned>& excluded)
{
    std::string condition =
        category ? Format(" AND PC.IDParent=%u", category) : std::string(" AND PC.ID IS NULL");
    if (!excluded.empty())
    {
        condition += " AND T.ID NOT IN (";
        for (size_t i = 0; i < excluded.size(); ++i)
            condition += Format("%s%u", i ? "," : "", excluded[i]);
        condition += ")";
    }
    const std::string from = std::string(CThing().GetFullTableName()) + " T LEFT JOIN " +
                             CThingPC().GetFullTableName() + " PC ON PC.IDChild=T.ID WHERE ";
    return itemsMode ? "SELECT T.*, IF(T.Parent, 1, 0) AS RowCol FROM " + from + "1" + condition +
                           " GROUP BY T.ID ORDER BY T.Name"
                     : "SELECT T.* FROM " + from + "T.Parent" + condition + " GROUP BY T.ID ORDER BY T.Name";
}
} // namespace things

CThingsWordSearch::CThingsWordSearch() : m_Old("OldList"), m_New("NewList") {}

bool CThingsWordSearch::Run(const std::vector<std::string>& words)
{
    if (words.empty())
        return false;
    // The two lists take turns as source and target, so the last step writes NewList and no
    // step copies a list.
    CThingWordList* target = words.size() % 2 ? &m_New : &m_Old;
    CThingWordList* source = target == &m_New ? &m_Old : &m_New;
    for (size_t i = 0; i < words.size(); ++i)
    {
        if (!step(words[i], i == 0 ? nullptr : source, *target))
            return false;
        std::swap(source, target);
    }
    return true;
}

// One word: the first takes the items of the index words that contain it through the word
// index; each later one keeps of the items found so far those that have such a word. NewList
// holds each item once, with the first of its words that matched. A statement that fails ends
// the search at once, so the layer reports a dropped connection once.
bool CThingsWordSearch::step(const std::string& word, CThingWordList* source, CThingWordList& target)
{
    const std::string targetName = target.GetFullTableName();
    if (!target.Execute("DELETE FROM " + targetName))
        return false;
    return target.Execute(things::WordSearchStepQuery(word, source ? source->GetFullTableName() : std::string(),
                                                      targetName)) != 0;
}
