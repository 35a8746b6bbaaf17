#include "core/SqlNormalize.h"

#include <array>
#include <cctype>

namespace
{
// Replaced in this order; only the all-lower-case spelling between blanks.
constexpr std::array<const char*, 18> kKeywords = {"select", "update", "delete", "from", "where", "left",
                                                   "join",   "order",  "group",  "by",   "and",   "alter",
                                                   "table",  "set",    "null",   "not",  "drop",  "optimize"};

std::string collapseBlankPairs(const std::string& text)
{
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i)
    {
        out += text[i];
        if (text[i] == ' ' && i + 1 < text.size() && text[i + 1] == ' ')
            ++i;
    }
    return out;
}

void upperKeywords(std::string& text)
{
    for (const char* word : kKeywords)
    {
        std::string from = std::string(" ") + word + " ";
        std::string to = from;
        for (char& c : to)
            c = char(std::toupper(static_cast<unsigned char>(c)));
        for (size_t pos = text.find(from); pos != std::string::npos; pos = text.find(from, pos + to.size()))
            text.replace(pos, from.size(), to);
    }
}

// The end of the literal that opens at start (one past its closing quote, or the text's end
// when it is not closed); a backslash or a doubled quote does not close it.
size_t literalEnd(const std::string& text, size_t start, bool& closed)
{
    char quote = text[start];
    closed = true;
    for (size_t i = start + 1; i < text.size(); ++i)
    {
        if (text[i] == '\\' && quote != '`')
            ++i;
        else if (text[i] == quote)
        {
            if (i + 1 < text.size() && text[i + 1] == quote)
                ++i;
            else
                return i + 1;
        }
    }
    closed = false;
    return text.size();
}

// A closed double-quoted literal as a single-quoted one with the same content.
std::string singleQuoted(const std::string& literal)
{
    std::string out = "'";
    for (size_t i = 1; i + 1 < literal.size(); ++i)
    {
        char c = literal[i];
        if (c == '\\' && i + 2 < literal.size())
        {
            out += c;
            out += literal[++i];
        }
        else if (c == '"')
            out += literal[++i]; // a doubled quote stands for one
        else if (c == '\'')
            out += "''";
        else
            out += c;
    }
    return out + "'";
}

std::string plainPart(const std::string& part)
{
    std::string out = collapseBlankPairs(part);
    upperKeywords(out);
    return out;
}
} // namespace

std::string NormalizeSqlStatement(const std::string& typed)
{
    std::string text = " " + typed;
    std::string out;
    size_t plainStart = 0;
    for (size_t i = 0; i < text.size();)
    {
        char c = text[i];
        if (c != '\'' && c != '"' && c != '`')
        {
            ++i;
            continue;
        }
        out += plainPart(text.substr(plainStart, i - plainStart));
        bool closed = false;
        size_t end = literalEnd(text, i, closed);
        std::string literal = text.substr(i, end - i);
        out += c == '"' && closed ? singleQuoted(literal) : literal;
        i = plainStart = end;
    }
    out += plainPart(text.substr(plainStart));
    size_t first = out.find_first_not_of(' ');
    return first == std::string::npos ? std::string() : out.substr(first);
}
