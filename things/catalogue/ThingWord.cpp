/*
 * Keeps the links from an entry to the distinct words of its texts. A text is cut into words, the
 * words are turned into IDs through CWord, and the links that the entry lacks go in with one
 * INSERT. AddWords leaves existing links alone, so several texts can be added to one entry in
 * turn, while SetWords drops the old links first.
 */
#include "things/catalogue/ThingWord.h"

#include "core/Escape.h"
#include "core/InsertFailure.h"
#include "core/RowReading.h"
#include "things/catalogue/ThingSql.h"
#include "things/catalogue/Word.h"

#include <cstdlib>
#include <map>
#include <set>
#include <sstream>

CThingWord::CThingWord()
{
    m_strTable = "thingswords";
    m_Felder.Add("ID", &ID, 'i', 0, 0, 0);
    m_Felder.Add("IDThing", &IDThing, 'i', 10, 0, 1);
    m_Felder.Add("IDWord", &IDWord, 'i', 10, 0, 1);
}

unsigned CThingWord::Link(unsigned thing, unsigned word)
{
    if (!thing || !word)
        return 0;
    if (LoadFirstRow(*this, Format("SELECT * FROM %s WHERE IDThing=%u AND IDWord=%u", GetFullTableName(),
                                   thing, word)))
        return ID;
    IDThing = thing;
    IDWord = word;
    return QuickInsert(false);
}

void CThingWord::DeleteByThing(unsigned thing)
{
    ExecuteWrite(*this, Format("DELETE FROM %s WHERE IDThing=%u", GetFullTableName(), thing));
}

std::vector<std::string> CThingWord::CutWords(const std::string& text)
{
    std::string copy = text;
    // "Lampe/rot (XL-2)" gives Lampe, rot, XL and 2. A full stop is no separator, so "3.5" stays
    // one word.
    for (const char* separator : {",", "\"", "/", "(", ")", "-", "_"})
        Replace(copy, separator, " ");
    std::vector<std::string> words;
    std::istringstream in(copy);
    std::string word;
    while (in >> word)
        words.push_back(word);
    return words;
}

void CThingWord::AddWords(unsigned thing, const std::string& text)
{
    if (!thing || text.empty())
        return;
    std::vector<std::string> words;
    std::set<std::string> seen;
    // The set refuses repeats while the vector keeps the order of the text. The comparison is
    // exact, so "Rot" and "rot" both pass.
    for (std::string& w : CutWords(text))
        if (seen.insert(w).second)
            words.push_back(std::move(w));
    if (words.empty())
        return;
    // Every save indexes its texts, so the words are looked up together: one statement for the
    // known words, one for the entry's links, one to add the missing links.
    CWord word;
    std::string list;
    for (const std::string& w : words)
        list += (list.empty() ? "" : ",") + things::Quoted(w);
    std::map<std::string, unsigned> known;
    MYSQL_RES* res = word.Query(
        (Format("SELECT ID, Word FROM %s WHERE Word IN (", word.GetFullTableName()) + list + ")").c_str());
    // Without a result the map stays empty and the words go through FindOrAdd one by one.
    if (res)
    {
        while (MYSQL_ROW row = word.FetchRow(res))
            if (row[0] && row[1])
                known.emplace(row[1], unsigned(std::strtoul(row[0], nullptr, 10)));
        word.FreeResult(res);
    }
    // Starts with the stored links and grows with those added below, so two spellings that lead to
    // the same word ID give a single link.
    std::set<unsigned> linked;
    for (unsigned id :
         ReadFirstColumn(*this, Format("SELECT IDWord FROM %s WHERE IDThing=%u", GetFullTableName(), thing)))
        linked.insert(id);
    std::string values;
    for (const std::string& w : words)
    {
        // A word the server matched only in another spelling (its comparison ignores case)
        // is looked up on its own, as a single word would be.
        const auto it = known.find(w);
        const unsigned id = it != known.end() ? it->second : word.FindOrAdd(w);
        if (id && linked.insert(id).second)
            values += Format("%s(%u,%u)", values.empty() ? "" : ",", thing, id);
    }
    // Entry 5 with the new words 8 and 12 sends (5,8),(5,12). With nothing new there is no
    // statement, since VALUES needs at least one row.
    if (!values.empty())
        ExecuteWrite(*this, Format("INSERT INTO %s (IDThing,IDWord) VALUES ", GetFullTableName()) + values);
}

void CThingWord::SetWords(unsigned thing, const std::string& text)
{
    // The deletion comes first even for an empty text: AddWords then returns at once and the entry
    // is left without links.
    DeleteByThing(thing);
    AddWords(thing, text);
}
