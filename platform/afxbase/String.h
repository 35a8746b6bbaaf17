#pragma once
// CString: the text type of the whole program. It holds UTF-8 on a std::string and needs no
// window toolkit, so the value types and the database layer can use it alone. Positions and
// lengths count bytes, as the code written for it expects of a byte string.

#include "platform/afxbase/WinTypes.h"

#include <compare>
#include <cstdarg>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

class CString
{
  public:
    CString() = default;
    CString(const char* s) : m_s(s ? s : "") {}
    CString(const char* s, int length) : m_s(s ? std::string(s, length < 0 ? 0 : size_t(length)) : std::string()) {}
    CString(char ch, int repeat = 1) : m_s(repeat > 0 ? size_t(repeat) : 0, ch) {}
    CString(std::string s) : m_s(std::move(s)) {}
    CString(std::string_view s) : m_s(s) {}

    // Access
    int GetLength() const { return int(m_s.size()); }
    BOOL IsEmpty() const { return m_s.empty(); }
    void Empty() { m_s.clear(); }
    const char* GetString() const { return m_s.c_str(); }
    operator const char*() const { return m_s.c_str(); }
    const std::string& str() const { return m_s; }
    std::string& str() { return m_s; }
    char GetAt(int i) const { return inRange(i) ? m_s[size_t(i)] : '\0'; }
    void SetAt(int i, char ch)
    {
        if (inRange(i))
            m_s[size_t(i)] = ch;
    }
    char operator[](int i) const { return GetAt(i); }

    // Assignment and concatenation
    CString& operator=(const char* s)
    {
        m_s = s ? s : "";
        return *this;
    }
    CString& operator=(char ch)
    {
        m_s.assign(1, ch);
        return *this;
    }
    CString& operator=(const std::string& s)
    {
        m_s = s;
        return *this;
    }
    CString& operator+=(const CString& s)
    {
        m_s += s.m_s;
        return *this;
    }
    CString& operator+=(const char* s)
    {
        if (s)
            m_s += s;
        return *this;
    }
    CString& operator+=(char ch)
    {
        m_s += ch;
        return *this;
    }
    friend CString operator+(const CString& a, const CString& b) { return CString(a.m_s + b.m_s); }
    friend CString operator+(const CString& a, const char* b) { return CString(a.m_s + (b ? b : "")); }
    friend CString operator+(const char* a, const CString& b) { return CString((a ? a : "") + b.m_s); }
    friend CString operator+(const CString& a, char b) { return CString(a.m_s + b); }
    friend CString operator+(char a, const CString& b) { return CString(a + b.m_s); }

    // Comparison: byte-wise (ordinal), never by locale, so sort orders are the same on every machine.
    int Compare(const char* s) const { return sign(m_s.compare(s ? s : "")); }
    int CompareNoCase(const char* s) const;
    int Collate(const char* s) const { return Compare(s); }
    friend bool operator==(const CString& a, const CString& b) { return a.m_s == b.m_s; }
    friend bool operator==(const CString& a, const char* b) { return a.m_s == (b ? b : ""); }
    friend std::strong_ordering operator<=>(const CString& a, const CString& b) { return a.m_s <=> b.m_s; }
    friend std::strong_ordering operator<=>(const CString& a, const char* b)
    {
        return a.m_s <=> std::string_view(b ? b : "");
    }

    // Extraction; out-of-range arguments are clamped, so callers need no bounds checks of their own.
    CString Mid(int first) const { return Mid(first, GetLength()); }
    CString Mid(int first, int count) const;
    CString Left(int count) const { return Mid(0, count); }
    CString Right(int count) const;
    CString SpanIncluding(const char* set) const;
    CString SpanExcluding(const char* set) const;
    CString Tokenize(const char* tokens, int& start) const;

    // Changes; case mapping covers ASCII and the Latin-1 letters (umlauts).
    CString& MakeUpper();
    CString& MakeLower();
    CString& MakeReverse();
    int Replace(char from, char to);
    int Replace(const char* from, const char* to);
    int Remove(char ch);
    int Insert(int index, char ch);
    int Insert(int index, const char* s);
    int Delete(int index, int count = 1);
    CString& Trim() { return TrimRight().TrimLeft(); }
    CString& Trim(char ch) { return TrimRight(ch).TrimLeft(ch); }
    CString& Trim(const char* set) { return TrimRight(set).TrimLeft(set); }
    CString& TrimLeft();
    CString& TrimLeft(char ch);
    CString& TrimLeft(const char* set);
    CString& TrimRight();
    CString& TrimRight(char ch);
    CString& TrimRight(const char* set);

    // Search; -1 when not found.
    int Find(char ch, int start = 0) const;
    int Find(const char* s, int start = 0) const;
    int ReverseFind(char ch) const;
    int FindOneOf(const char* set) const;

    // printf-style formatting. CString and std::string arguments are passed as their text,
    // so "%s" takes them directly.
    template <typename... Args> void Format(const char* format, const Args&... args)
    {
        FormatPrintf(format, vararg(args)...);
    }
    template <typename... Args> void AppendFormat(const char* format, const Args&... args)
    {
        CString tail;
        tail.Format(format, args...);
        m_s += tail.m_s;
    }
    void FormatV(const char* format, va_list args);

    // The string table entry of the program's resource scripts; FALSE (and empty) when none.
    BOOL LoadString(UINT id);

    // Buffer access for code that writes into the string directly.
    char* GetBuffer(int minLength = 0);
    char* GetBufferSetLength(int length);
    void ReleaseBuffer(int newLength = -1);

  private:
    bool inRange(int i) const { return i >= 0 && size_t(i) < m_s.size(); }
    static int sign(int v) { return (v > 0) - (v < 0); }

    void FormatPrintf(const char* format, ...);

    static const char* vararg(const CString& s) { return s.GetString(); }
    static const char* vararg(const std::string& s) { return s.c_str(); }
    template <typename T> static const T& vararg(const T& v)
    {
        static_assert(std::is_trivially_copyable_v<T>, "only plain values can be formatted");
        return v;
    }

    std::string m_s;
};

namespace kvafx
{
// printf-style text of an argument list; the one formatter behind CString::Format and the
// table layer's Format. False, with out empty, when the format is null or the C library
// cannot format it (an encoding error).
bool FormatV(std::string& out, const char* format, va_list args);
} // namespace kvafx

// The (Windows) CString+std::string mix appears in container keys.
template <> struct std::hash<CString>
{
    size_t operator()(const CString& s) const noexcept { return std::hash<std::string>()(s.str()); }
};
