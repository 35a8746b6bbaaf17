/*
 * Turns texts into SQL-ready form, keeps the database pointers this depends on, and holds small
 * text, path and number helpers. Escape brings a text to UTF-8 and passes it to EscapeFor, which
 * escapes it through a connection, or through escapeUtf8 when there is none, and then replaces
 * percent signs by marks. UnmarkEscaped is the inverse of that last step only, so it has to run
 * after the last format pass and before the server sees the statement. SetDatabasePointer decides
 * which connection supplies the escaping rules.
 */
#include "core/Escape.h"
#include "core/Datenbank.h"
#include "core/Val.h"
#include "platform/afxbase/CodePage.h"
#include "platform/afxbase/String.h"

#include <unistd.h>

#include <cctype>
#include <cmath>
#include <cstdarg>
#include <cstring>
#include <random>

namespace
{
CDatenbank* s_pMain = nullptr;
CDatenbank* s_pPlz = nullptr;
CDatenbank* s_pFibu = nullptr;

// The mark: a unit separator followed by 'p' stands for '%', by 'u' for the separator itself.
constexpr char kMark = '\x1f';

// What the client library does for a UTF-8 connection, for texts escaped before any
// connection exists (the library's own connection-less function needs an initialised
// library and a character set).
std::string escapeUtf8(const char* data, size_t length)
{
    std::string out;
    out.reserve(length + 8);
    // The length ends the loop, not a terminator, so a NUL inside the data becomes a backslash and
    // a 0 and the bytes behind it are kept.
    for (size_t i = 0; i < length; ++i)
    {
        switch (data[i])
        {
        case '\0':
            out += "\\0";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        case '\\':
            out += "\\\\";
            break;
        case '\'':
            out += "\\'";
            break;
        case '"':
            out += "\\\"";
            break;
        case '\x1a':
            out += "\\Z";
            break;
        default:
            out += data[i];
        }
    }
    return out;
}
} // namespace

// The pointers are stored as they are and not deleted here, so the caller keeps the objects alive.
// Leaving out plz resets it to null, which sends GetPlzDatabase back to g_pDatenbankPlz.
void SetDatabasePointer(CDatenbank* main, CDatenbank* plz)
{
    s_pMain = main;
    s_pPlz = plz;
}
CDatenbank* GetDefaultDatabase()
{
    return s_pMain ? s_pMain : g_pDatenbank;
}
CDatenbank* GetPlzDatabase()
{
    return s_pPlz ? s_pPlz : g_pDatenbankPlz;
}
void SetFibuDatabasePointer(CDatenbank* fibu)
{
    s_pFibu = fibu;
}
CDatenbank* GetFibuDatabase()
{
    // Unlike the two getters above there is no fallback: null tells the caller that no data set is
    // open.
    return s_pFibu;
}
void SetSQL_Debug(bool on)
{
    g_bSqlDebug = on;
}

std::string EscapeFor(MYSQL* connection, const char* data, size_t length)
{
    // The result can still be null, with no default database or one whose GetMySQL gives null;
    // escapeUtf8 takes over then.
    if (!connection)
        if (CDatenbank* db = GetDefaultDatabase())
            connection = db->GetMySQL();
    std::string raw;
    if (connection)
    {
        // The client library asks for room for two bytes per input byte plus a terminator, the
        // case where each byte needs a backslash. The resize then cuts the buffer to the length
        // actually written.
        raw.assign(length * 2 + 1, '\0');
        raw.resize(mysql_real_escape_string(connection, raw.data(), data, length));
    }
    else
        raw = escapeUtf8(data, length);
    std::string out;
    out.reserve(raw.size() + 8);
    // Marking comes after escaping, so the library never sees the marks. The separator needs a
    // mark of its own to keep the coding reversible: a separator followed by 'p' in the data
    // becomes separator, 'u', 'p' and comes back unchanged instead of turning into '%'.
    for (char c : raw)
    {
        if (c == '%')
            out += {kMark, 'p'};
        else if (c == kMark)
            out += {kMark, 'u'};
        else
            out += c;
    }
    return out;
}

std::string Escape(const std::string& text)
{
    // Broken UTF-8 would reach the server cut at its first bad byte; a key looked up that way
    // would never find the row written under it.
    if (!IsValidUtf8(text))
    {
        std::string converted = Cp1252ToUtf8(text);
        return EscapeFor(nullptr, converted.data(), converted.size());
    }
    return EscapeFor(nullptr, text.data(), text.size());
}
std::string Escape(const char* text)
{
    // Null gives an empty string, because building a std::string from a null pointer is undefined.
    return text ? Escape(std::string(text)) : std::string();
}

bool HasEscapeMarks(const std::string& sql)
{
    return sql.find(kMark) != std::string::npos;
}

std::string UnmarkEscaped(std::string sql)
{
    size_t pos = sql.find(kMark);
    if (pos == std::string::npos)
        return sql;
    // The text is rewritten in place. The write position out never passes the read position i,
    // since a mark shrinks from two bytes to one: the four bytes 'a', separator, 'p', 'b' become
    // "a%b", and the resize drops the leftover byte. A separator without 'p' or 'u' behind it is
    // copied as it is.
    size_t out = pos;
    for (size_t i = pos; i < sql.size(); ++i)
    {
        char c = sql[i];
        if (c == kMark && i + 1 < sql.size() && (sql[i + 1] == 'p' || sql[i + 1] == 'u'))
        {
            sql[out++] = sql[i + 1] == 'p' ? '%' : kMark;
            ++i;
        }
        else
            sql[out++] = c;
    }
    sql.resize(out);
    return sql;
}

std::string FormatV(const char* format, va_list args)
{
    std::string out;
    kvafx::FormatV(out, format, args);
    return out;
}

std::string Format(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    std::string out = FormatV(format, args);
    va_end(args);
    return out;
}

void Replace(std::string& text, const std::string& what, const std::string& with, bool again)
{
    if (again)
    {
        text = ReplaceAll(text, what, with);
        return;
    }
    // An empty search text is found at every position, so the loop below would not end.
    if (what.empty() || what == with)
        return;
    // The search resumes behind the inserted text, so a replacement that contains the search text
    // is not replaced again: "a" by "aa" turns "aba" into "aabaa" and stops.
    for (size_t pos = text.find(what); pos != std::string::npos; pos = text.find(what, pos + with.size()))
        text.replace(pos, what.size(), with);
}

std::string TrimLeft(const std::string& text, char ch)
{
    size_t i = 0;
    // The default ' ' stands for whatever isspace accepts, tabs and line breaks included; another
    // ch strips only itself. The cast is needed because isspace is undefined for negative char
    // values, which UTF-8 bytes can be.
    while (i < text.size() &&
           (text[i] == ch || (ch == ' ' && std::isspace(static_cast<unsigned char>(text[i])))))
        ++i;
    return text.substr(i);
}

std::string TrimRight(const std::string& text, char ch)
{
    size_t n = text.size();
    while (n > 0 &&
           (text[n - 1] == ch || (ch == ' ' && std::isspace(static_cast<unsigned char>(text[n - 1])))))
        --n;
    return text.substr(0, n);
}

std::string EscapeHtml(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    // One pass over the input keeps the '&' of a new entity from being escaped again.
    for (char c : text)
    {
        switch (c)
        {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '"':
            out += "&quot;";
            break;
        case '\'':
            out += "&#39;";
            break;
        default:
            out += c;
        }
    }
    return out;
}

std::string Trim(const std::string& text, char ch)
{
    return TrimLeft(TrimRight(text, ch), ch);
}
std::string GetLeft(const std::string& text, size_t n)
{
    return text.substr(0, std::min(n, text.size()));
}
std::string GetRight(const std::string& text, size_t n)
{
    // The size test comes first because size() - n is unsigned and would wrap for a larger n.
    return n >= text.size() ? text : text.substr(text.size() - n);
}

// ASCII letters and the German umlauts; other bytes stay.
static std::string changeCase(const std::string& text, bool upper)
{
    static const char* const lowerUml[] = {"ä", "ö", "ü"};
    static const char* const upperUml[] = {"Ä", "Ö", "Ü"};
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i)
    {
        bool done = false;
        // An umlaut is two bytes in UTF-8, so pairs are compared before single bytes and a match
        // skips the second byte. The bound on i + 1 leaves a lone last byte to the single-byte
        // branch.
        for (int k = 0; k < 3 && i + 1 < text.size(); ++k)
        {
            const char* from = upper ? lowerUml[k] : upperUml[k];
            if (text.compare(i, 2, from) == 0)
            {
                out += upper ? upperUml[k] : lowerUml[k];
                ++i;
                done = true;
                break;
            }
        }
        if (!done)
        {
            unsigned char c = static_cast<unsigned char>(text[i]);
            out += char(upper ? std::toupper(c) : std::tolower(c));
        }
    }
    return out;
}

std::string ToUpper(const std::string& text)
{
    return changeCase(text, true);
}
std::string ToLower(const std::string& text)
{
    return changeCase(text, false);
}

int CountWords(const std::string& text)
{
    int words = 0;
    bool inWord = false;
    for (unsigned char c : text)
    {
        const bool blank = std::isspace(c);
        if (!blank && !inWord)
            ++words;
        inWord = !blank;
    }
    return words;
}

std::string ParseLastWord(const std::string& text, std::string& before)
{
    // Working on a trimmed copy lets before be the same string as text. "Max von Berg " returns
    // "Berg" and sets before to "Max von".
    const std::string trimmed = Trim(text);
    const size_t cut = trimmed.find_last_of(" \t");
    if (cut == std::string::npos)
    {
        before.clear();
        return trimmed;
    }
    before = Trim(trimmed.substr(0, cut));
    return trimmed.substr(cut + 1);
}

int CompareNoCase(const std::string& a, const std::string& b)
{
    // The order is by bytes after lowering, not by German sorting rules: "ä" starts with a byte
    // above 'z' and so comes after it.
    int r = ToLower(a).compare(ToLower(b));
    return r < 0 ? -1 : (r > 0 ? 1 : 0);
}

std::string GetRandVal()
{
    // Seeded once, on the first call, and then continued. Values can repeat, so a caller that
    // needs a unique one has to check for itself.
    static std::mt19937 gen{std::random_device{}()};
    return Format("%08X", unsigned(gen()));
}

std::string GetFilepath(const std::string& path)
{
    size_t pos = path.find_last_of("\\/");
    return pos == std::string::npos ? std::string() : path.substr(0, pos + 1);
}

std::string GetMainDirPath()
{
    char buf[4096];
    ssize_t n = readlink("/proc/self/exe", buf, sizeof buf - 1);
    // readlink writes no terminator, so the string is built from the returned length. On failure
    // the current directory "." stands in.
    if (n <= 0)
        return ".";
    std::string exe(buf, size_t(n));
    std::string dir = GetFilepath(exe);
    // A program directly in the root folder keeps its "/", since removing it would leave an empty
    // path.
    return dir.size() > 1 ? dir.substr(0, dir.size() - 1) : dir;
}

double Round(double value, int decimals)
{
    double f = std::pow(10.0, decimals);
    // Halves go towards positive infinity, not away from zero: with 0 decimals 2.5 gives 3, but
    // -2.5 gives -2.
    return std::floor(value * f + 0.5) / f;
}

double MwStProzent(int year)
{
    return year >= 2007 ? 19.0 : 16.0;
}

std::string EscapeLike(const std::string& text)
{
    std::string raw;
    raw.reserve(text.size() + 8);
    // The backslash is LIKE's own escape character, so it needs one in front just as the wildcards
    // do: "50%_a" becomes "50\%\_a" before Escape sees it.
    for (char c : text)
    {
        if (c == '\\' || c == '%' || c == '_')
            raw += '\\';
        raw += c;
    }
    // The connection's escaping doubles the backslashes, so LIKE still sees one before each
    // wildcard; its '%' marks keep the text inert in later format passes.
    return Escape(raw);
}
