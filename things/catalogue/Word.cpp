/*
 * Looks a word up by its text, then inserts or deletes it through the same object, so ID and Word
 * change with each hit.
 */
#include "things/catalogue/Word.h"

#include "core/Escape.h"
#include "core/RowReading.h"
#include "things/catalogue/ThingSql.h"

using things::Quoted;

CWord::CWord()
{
    m_strTable = "words";
    m_Felder.Add("ID", &ID, 'i', 0, 0, 0);
    m_Felder.Add("Word", &Word, 'S', 100, 0, 1);
}

unsigned CWord::FindOrAdd(const std::string& word)
{
    // Quoted text is appended after Format, so a percent sign in it is not read as a placeholder.
    if (LoadFirstRow(*this, Format("SELECT * FROM %s WHERE Word=", GetFullTableName()) + Quoted(word)))
        return ID;
    Word = word;
    return QuickInsert(false);
}

void CWord::Remove(const std::string& word)
{
    if (LoadFirstRow(*this, Format("SELECT * FROM %s WHERE Word=", GetFullTableName()) + Quoted(word)))
        Delete();
}
