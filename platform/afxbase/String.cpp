#include "platform/afxbase/String.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace
{
bool isSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}

// Latin-1 letters in UTF-8 are 0xC3 followed by 0x80..0xBF; upper case is 0x80..0x9E and the
// lower partner lies 0x20 above, except for the multiplication and division signs.
template <bool Upper> void mapCase(std::string& s)
{
    for (size_t i = 0; i < s.size(); ++i)
    {
        unsigned char c = static_cast<unsigned char>(s[i]);
        if (c < 0x80)
        {
            if (Upper && c >= 'a' && c <= 'z')
                s[i] = char(c - 32);
            else if (!Upper && c >= 'A' && c <= 'Z')
                s[i] = char(c + 32);
        }
        else if (c == 0xC3 && i + 1 < s.size())
        {
            unsigned char d = static_cast<unsigned char>(s[i + 1]);
            if (Upper && d >= 0xA0 && d <= 0xBE && d != 0xB7)
                s[i + 1] = char(d - 0x20);
            else if (!Upper && d >= 0x80 && d <= 0x9E && d != 0x97)
                s[i + 1] = char(d + 0x20);
            ++i;
        }
    }
}
} // namespace

int CString::CompareNoCase(const char* s) const
{
    CString a(*this), b(s);
    a.MakeLower();
    b.MakeLower();
    return a.Compare(b);
}

CString CString::Mid(int first, int count) const
{
    if (first < 0)
        first = 0;
    if (count < 0 || first >= GetLength())
        return CString();
    return CString(m_s.substr(size_t(first), size_t(count)));
}

CString CString::Right(int count) const
{
    if (count <= 0)
        return CString();
    if (count >= GetLength())
        return *this;
    return CString(m_s.substr(m_s.size() - size_t(count)));
}

CString CString::SpanIncluding(const char* set) const
{
    size_t n = m_s.find_first_not_of(set ? set : "");
    return CString(n == std::string::npos ? m_s : m_s.substr(0, n));
}

CString CString::SpanExcluding(const char* set) const
{
    size_t n = m_s.find_first_of(set ? set : "");
    return CString(n == std::string::npos ? m_s : m_s.substr(0, n));
}

CString CString::Tokenize(const char* tokens, int& start) const
{
    if (start < 0 || start >= GetLength())
    {
        start = -1;
        return CString();
    }
    std::string_view set(tokens ? tokens : "");
    size_t from = set.empty() ? size_t(start) : m_s.find_first_not_of(set, size_t(start));
    if (from == std::string::npos)
    {
        start = -1;
        return CString();
    }
    size_t to = set.empty() ? std::string::npos : m_s.find_first_of(set, from);
    if (to == std::string::npos)
        to = m_s.size();
    start = int(to) + 1;
    return CString(m_s.substr(from, to - from));
}

CString& CString::MakeUpper()
{
    mapCase<true>(m_s);
    return *this;
}

CString& CString::MakeLower()
{
    mapCase<false>(m_s);
    return *this;
}

CString& CString::MakeReverse()
{
    std::reverse(m_s.begin(), m_s.end());
    return *this;
}

int CString::Replace(char from, char to)
{
    int n = 0;
    for (char& c : m_s)
        if (c == from)
        {
            c = to;
            ++n;
        }
    return n;
}

int CString::Replace(const char* from, const char* to)
{
    if (!from || !*from)
        return 0;
    std::string_view f(from), t(to ? to : "");
    std::string out;
    int n = 0;
    size_t pos = 0;
    for (size_t hit; (hit = m_s.find(f, pos)) != std::string::npos; pos = hit + f.size(), ++n)
        out.append(m_s, pos, hit - pos).append(t);
    if (n)
    {
        out.append(m_s, pos, std::string::npos);
        m_s.swap(out);
    }
    return n;
}

int CString::Remove(char ch)
{
    size_t before = m_s.size();
    m_s.erase(std::remove(m_s.begin(), m_s.end(), ch), m_s.end());
    return int(before - m_s.size());
}

int CString::Insert(int index, char ch)
{
    return Insert(index, std::string(1, ch).c_str());
}

int CString::Insert(int index, const char* s)
{
    index = std::clamp(index, 0, GetLength());
    m_s.insert(size_t(index), s ? s : "");
    return GetLength();
}

int CString::Delete(int index, int count)
{
    if (index < 0)
        index = 0;
    if (count > 0 && index < GetLength())
        m_s.erase(size_t(index), size_t(count));
    return GetLength();
}

CString& CString::TrimLeft()
{
    size_t n = 0;
    while (n < m_s.size() && isSpace(m_s[n]))
        ++n;
    m_s.erase(0, n);
    return *this;
}

CString& CString::TrimLeft(char ch)
{
    size_t n = m_s.find_first_not_of(ch);
    m_s.erase(0, n == std::string::npos ? m_s.size() : n);
    return *this;
}

CString& CString::TrimLeft(const char* set)
{
    size_t n = m_s.find_first_not_of(set ? set : "");
    m_s.erase(0, n == std::string::npos ? m_s.size() : n);
    return *this;
}

CString& CString::TrimRight()
{
    while (!m_s.empty() && isSpace(m_s.back()))
        m_s.pop_back();
    return *this;
}

CString& CString::TrimRight(char ch)
{
    while (!m_s.empty() && m_s.back() == ch)
        m_s.pop_back();
    return *this;
}

CString& CString::TrimRight(const char* set)
{
    size_t n = m_s.find_last_not_of(set ? set : "");
    m_s.erase(n == std::string::npos ? 0 : n + 1);
    return *this;
}

int CString::Find(char ch, int start) const
{
    if (start < 0 || start >= GetLength())
        return -1;
    size_t n = m_s.find(ch, size_t(start));
    return n == std::string::npos ? -1 : int(n);
}

int CString::Find(const char* s, int start) const
{
    if (start < 0 || start > GetLength())
        return -1;
    size_t n = m_s.find(s ? s : "", size_t(start));
    return n == std::string::npos ? -1 : int(n);
}

int CString::ReverseFind(char ch) const
{
    size_t n = m_s.rfind(ch);
    return n == std::string::npos ? -1 : int(n);
}

int CString::FindOneOf(const char* set) const
{
    size_t n = m_s.find_first_of(set ? set : "");
    return n == std::string::npos ? -1 : int(n);
}

bool kvafx::FormatV(std::string& out, const char* format, va_list args)
{
    out.clear();
    if (!format)
        return false;
    // Most texts fit the stack buffer; the copy of the list serves a second pass for longer ones.
    va_list again;
    va_copy(again, args);
    char small[512];
    const int n = std::vsnprintf(small, sizeof small, format, args);
    if (n >= 0 && size_t(n) < sizeof small)
        out.assign(small, size_t(n));
    else if (n >= 0)
    {
        out.assign(size_t(n) + 1, '\0');
        std::vsnprintf(out.data(), out.size(), format, again);
        out.resize(size_t(n));
    }
    va_end(again);
    return n >= 0;
}

void CString::FormatV(const char* format, va_list args)
{
    kvafx::FormatV(m_s, format, args);
}

void CString::FormatPrintf(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    FormatV(format, args);
    va_end(args);
}

char* CString::GetBuffer(int minLength)
{
    if (minLength > GetLength())
        m_s.resize(size_t(minLength));
    return m_s.data();
}

char* CString::GetBufferSetLength(int length)
{
    m_s.resize(length > 0 ? size_t(length) : 0);
    return m_s.data();
}

void CString::ReleaseBuffer(int newLength)
{
    if (newLength < 0)
        newLength = int(std::strlen(m_s.c_str()));
    m_s.resize(size_t(std::min(newLength, GetLength())));
}
