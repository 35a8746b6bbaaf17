/*
 * Writes and lists the dated sentences about a prospect. Add fills this object's own fields and
 * inserts them, so one object can write several lines in turn, each replacing the one before in
 * memory.
 */
#include "telemarketing/PkHistory.h"

#include "core/Escape.h"
#include "family/kvdata/windows/KvApp.h"

#include <cstdarg>

namespace
{
// The first n characters of a UTF-8 text.
std::string cutCharacters(const std::string& text, size_t n)
{
    // Counts only bytes that start a character; 10xxxxxx bytes continue one. With n = 2, "aäb" (4
    // bytes) is cut at index 3 and gives "aä".
    size_t chars = 0;
    for (size_t i = 0; i < text.size(); ++i)
        if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80 && chars++ == n)
            return text.substr(0, i);
    return text;
}
} // namespace

CPkHistory::CPkHistory()
{
    m_strTable = "pkhistory";
    m_Felder.Add("ID", &ID, 'i', 0, 0, 0);
    m_Felder.Add("IDPerson", &IDPerson, 'i', 10, 0, 1);
    m_Felder.Add("Datum", &Datum, 'D', 0, 0, 1);
    m_Felder.Add("Zeit", &Zeit, 'Z', 0, 0, 1);
    m_Felder.Add("Username", &Username, 'S', 50, 0, 1);
    m_Felder.Add("Text", &Text, 'S', 200, 0, 0);
}

void CPkHistory::Add(int idPerson, const char* format, ...)
{
    va_list args;
    va_start(args, format);
    // Formatted before a field changes, so an argument may point into this object's own Text.
    const std::string text = FormatV(format, args);
    va_end(args);
    IDPerson = unsigned(idPerson);
    Datum.Today();
    Zeit.Now();
    Username = cutCharacters(CKvApp::GetCurrentUser().str(), 50);
    Text = cutCharacters(text, 200);
    // Drops the key left by an earlier line or load.
    ID = 0;
    QuickInsert(false);
}

std::string CPkHistory::ListeDerPersonSql(int idPerson)
{
    return Format("SELECT * FROM %s WHERE IDPerson=%d ORDER BY ID DESC", GetFullTableName(), idPerson);
}
