/*
 * Splits resource script text into directives and tokens, skipping blanks and comments and
 * counting lines for error messages. directive() and next() advance the same position, so the
 * caller should try directive() first wherever a # line may stand; next() would return the # as
 * plain punctuation. Numbers, strings and names are recognised here, but keywords are not told
 * apart from other names.
 */
#include "platform/afxbase/ResourceLexer.h"

#include <cctype>
#include <cstdlib>

namespace kvafx::rc
{
bool Lexer::directive(std::string& out, int& line)
{
    skipSpace();
    if (m_pos < m_text.size() && m_text[m_pos] == '#' && atLineStart())
    {
        line = m_line;
        size_t end = m_text.find('\n', m_pos);
        if (end == std::string::npos)
            end = m_text.size();
        // The text after # is taken raw, trailing comments included. A closing backslash is
        // dropped, but the following line is not joined on.
        out = m_text.substr(m_pos + 1, end - m_pos - 1);
        while (!out.empty() && (out.back() == '\r' || out.back() == '\\'))
            out.pop_back();
        // Stops at the newline, not past it, so that skipSpace counts the line.
        m_pos = end;
        return true;
    }
    return false;
}

Token Lexer::next()
{
    skipSpace();
    Token t;
    t.line = m_line;
    t.file = m_file;
    if (m_pos >= m_text.size())
        return t;
    char c = m_text[m_pos];
    if (c == '"')
    {
        t.kind = Tok::String;
        ++m_pos;
        while (m_pos < m_text.size())
        {
            char ch = m_text[m_pos++];
            if (ch == '"')
            {
                // A doubled quote stands for one quote inside the string: "a ""b""" yields a "b".
                if (m_pos < m_text.size() && m_text[m_pos] == '"')
                {
                    t.text += '"';
                    ++m_pos;
                    continue;
                }
                return t;
            }
            if (ch == '\\' && m_pos < m_text.size())
            {
                char e = m_text[m_pos++];
                switch (e)
                {
                case 'n':
                    t.text += '\n';
                    break;
                case 't':
                    t.text += '\t';
                    break;
                case 'r':
                    t.text += '\r';
                    break;
                default:
                    t.text += e;
                }
                continue;
            }
            if (ch == '\n')
                fail(t.line, "unterminated string");
            t.text += ch;
        }
        fail(t.line, "unterminated string");
    }
    if (std::isdigit((unsigned char)c))
    {
        t.kind = Tok::Number;
        size_t start = m_pos;
        // Taking letters too keeps 0x1F or 10L in one token. A minus sign is not part of a number
        // and arrives as its own token.
        while (m_pos < m_text.size() && std::isalnum((unsigned char)m_text[m_pos]))
            ++m_pos;
        t.text = m_text.substr(start, m_pos - start);
        std::string digits = t.text;
        while (!digits.empty() &&
               (digits.back() == 'L' || digits.back() == 'l' || digits.back() == 'U' || digits.back() == 'u'))
            digits.pop_back();
        char* endp = nullptr;
        // Base 0 follows C notation: 0x10 is 16 and 010 is 8. Characters left over, as in 12ab,
        // make the number bad.
        t.number = std::strtoll(digits.c_str(), &endp, 0);
        if (!endp || *endp)
            fail(t.line, "bad number \"" + t.text + "\"");
        return t;
    }
    if (std::isalpha((unsigned char)c) || c == '_')
    {
        t.kind = Tok::Ident;
        size_t start = m_pos;
        while (m_pos < m_text.size() && (std::isalnum((unsigned char)m_text[m_pos]) || m_text[m_pos] == '_'))
            ++m_pos;
        t.text = m_text.substr(start, m_pos - start);
        return t;
    }
    t.kind = Tok::Punct;
    t.text = std::string(1, c);
    ++m_pos;
    return t;
}

bool Lexer::atLineStart() const
{
    size_t p = m_pos;
    // Only blanks and tabs may precede the #, so one that follows a block comment on the same line
    // does not start a directive.
    while (p > 0 && (m_text[p - 1] == ' ' || m_text[p - 1] == '\t'))
        --p;
    return p == 0 || m_text[p - 1] == '\n';
}

void Lexer::skipSpace()
{
    while (m_pos < m_text.size())
    {
        char c = m_text[m_pos];
        if (c == '\n')
        {
            ++m_line;
            ++m_pos;
        }
        else if (std::isspace((unsigned char)c))
            ++m_pos;
        else if (c == '/' && m_pos + 1 < m_text.size() && m_text[m_pos + 1] == '/')
        {
            while (m_pos < m_text.size() && m_text[m_pos] != '\n')
                ++m_pos;
        }
        else if (c == '/' && m_pos + 1 < m_text.size() && m_text[m_pos + 1] == '*')
        {
            m_pos += 2;
            while (m_pos + 1 < m_text.size() && !(m_text[m_pos] == '*' && m_text[m_pos + 1] == '/'))
            {
                if (m_text[m_pos] == '\n')
                    ++m_line;
                ++m_pos;
            }
            // In an unclosed comment this can move past the end of the text, which is why
            // positions are compared with < and >= rather than for equality.
            m_pos += 2;
        }
        else
            break;
    }
}

// Strips blanks, tabs and carriage returns from both ends; newlines are kept, and text made only
// of stripped characters becomes empty.
std::string trim(const std::string& s)
{
    size_t b = s.find_first_not_of(" \t\r");
    if (b == std::string::npos)
        return "";
    size_t e = s.find_last_not_of(" \t\r");
    return s.substr(b, e - b + 1);
}
} // namespace kvafx::rc
