#include "core/Val.h"

#include "core/Number.h"

#include <climits>
#include <cstdio>
#include <istream>
#include <limits>
#include <ostream>

namespace
{
std::string withoutDots(const std::string& s)
{
    std::string out;
    out.reserve(s.size());
    for (char c : s)
        if (c != '.')
            out += c;
    return out;
}

// strtoul as a 32-bit Windows library reads it: white space, sign, digits; too large gives
// ULONG_MAX of 32 bits, a minus sign negates in 32 bits ("-1" is 4294967295).
unsigned long parseULong32(const std::string& s)
{
    size_t i = 0;
    while (i < s.size() && (s[i] == ' ' || (s[i] >= '\t' && s[i] <= '\r')))
        ++i;
    bool negative = false;
    if (i < s.size() && (s[i] == '+' || s[i] == '-'))
        negative = s[i++] == '-';
    unsigned long long v = 0;
    bool overflow = false;
    for (; i < s.size() && s[i] >= '0' && s[i] <= '9'; ++i)
    {
        v = v * 10 + unsigned(s[i] - '0');
        if (v > UINT32_MAX)
        {
            overflow = true;
            v = UINT32_MAX;
        }
    }
    if (overflow)
        return UINT32_MAX;
    return negative ? uint32_t(0u - uint32_t(v)) : uint32_t(v);
}
// The amount's Str(n, false): the text itself when it is written in that form already, else
// buffer filled with it.
const std::string& moneyText(const std::string& text, int n, std::string& buffer)
{
    if (CMoney::IsStrForm(text, n))
        return text;
    buffer = CMoney(text).Str(n, false);
    return buffer;
}
} // namespace

CVal::CVal(long number) : type(T_ULONG)
{
    text = std::to_string(CNumber::Clamp(number));
}

CVal::CVal(double number) : type(T_DOUBLE)
{
    text = CMoney(number).Str(2, false);
}

CVal::CVal(const CMoney& amount) : type(T_MONEY)
{
    CMoney m(amount);
    text = m.Str(-1, false);
}

CVal CVal::operator=(const char* s)
{
    text = s ? s : "";
    return *this;
}

CVal CVal::operator=(const std::string& s)
{
    text = s;
    return *this;
}

CVal& CVal::operator=(const CVal& other)
{
    text = other.text;
    type = other.type;
    return *this;
}

CVal CVal::SetInt(int number)
{
    text = std::to_string(number);
    return *this;
}

CVal CVal::SetMoney(CMoney amount)
{
    text = amount.Str(-1, false);
    return *this;
}

CVal CVal::FormatDouble(double d)
{
    text = CMoney(d).Str(-1, false);
    return *this;
}

CVal CVal::Append(char c)
{
    text += c;
    return *this;
}

unsigned long CVal::GetULong() const
{
    return parseULong32(withoutDots(text));
}

long CVal::GetLong() const
{
    return CNumber::ParseLong(withoutDots(text).c_str());
}

CMoney CVal::GetMoney() const
{
    return CMoney(text);
}

CDatum CVal::GetDatum() const
{
    return CDatum(text.c_str());
}

CZeit CVal::GetZeit() const
{
    CZeit z;
    z = text;
    return z;
}

std::string CVal::GetHex(int width) const
{
    // Widths beyond any real use are held to a sane field.
    if (width > 64)
        width = 64;
    if (width < -64)
        width = -64;
    char pattern[16];
    if (width == 0)
        std::snprintf(pattern, sizeof pattern, "%%X");
    else
        std::snprintf(pattern, sizeof pattern, "%%0%dX", width);
    char out[80];
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
    std::snprintf(out, sizeof out, pattern, unsigned(GetULong()));
#pragma GCC diagnostic pop
    return out;
}

std::string CVal::GetCommaText() const
{
    std::string s = text;
    for (char& c : s)
        if (c == '.')
            c = ',';
    return s;
}

std::string CVal::GetPercentText() const
{
    std::string buffer;
    std::string s = moneyText(text, decimals, buffer);
    if (!s.empty())
        s += " %";
    return s;
}

std::string CVal::FormatGrouped(long number)
{
    return GroupThousands(number);
}

std::string CVal::GetDisplayText() const
{
    std::string buffer;
    const std::string& shown = DisplayText(buffer);
    return &shown == &buffer ? buffer : shown;
}

const std::string& CVal::DisplayText(std::string& buffer) const
{
    switch (int(type))
    {
    case T_ULONG:
        if (text == "-")
            return text;
        // The unsigned reading shown as a Windows long: "-1234" reads as 4294966062 and shows
        // as -1.234 again.
        buffer = FormatGrouped(LONG(uint32_t(GetULong())));
        return buffer;
    case T_MONEY:
        return moneyText(text, decimals, buffer);
    case T_MONEYSHORT:
        buffer = GetMoney().Short(decimals, false);
        return buffer;
    case T_PROZENT:
        buffer = GetPercentText();
        return buffer;
    default:
        return text;
    }
}

CVal& CVal::operator+=(double d)
{
    FormatDouble(GetDouble() + d);
    return *this;
}

CVal CVal::operator+(const CVal& other)
{
    switch (int(type))
    {
    case T_ULONG:
        // Unsigned 32-bit sums wrap as they always have.
        FormatDouble(double(uint32_t(GetULong() + other.GetULong())));
        break;
    case T_DOUBLE:
        FormatDouble(GetDouble() + other.GetDouble());
        break;
    default: {
        CMoney sum = GetMoney() + other.GetMoney();
        SetMoney(sum);
        break;
    }
    }
    return *this;
}

bool CVal::operator<(const CVal& other) const
{
    switch (int(type))
    {
    case T_TEXT:
    case 2:
        return text < other.text;
    case T_ULONG:
        return GetULong() < other.GetULong();
    case T_DOUBLE:
        return GetDouble() < other.GetDouble();
    case T_DATUM:
        return GetDatum().Long() < other.GetDatum().Long();
    case T_ZEIT:
        return GetZeit().Long() < other.GetZeit().Long();
    default:
        return GetMoney() < other.GetMoney();
    }
}

std::string ReplaceAll(const std::string& text, const std::string& find, const std::string& replacement)
{
    if (find.empty() || find == replacement)
        return text;
    std::string s = text;
    if (replacement.find(find) != std::string::npos)
    {
        // Restarting would never end: one pass over the occurrences present before the call.
        size_t pos = 0;
        while ((pos = s.find(find, pos)) != std::string::npos)
        {
            s.replace(pos, find.size(), replacement);
            pos += replacement.size();
        }
        return s;
    }
    // Each search starts again at the beginning; nothing before pos - find.size() + 1 can hold a
    // new occurrence, since the text there is unchanged and was searched already. A growing
    // replacement may form new occurrences for a very long time ("ab" -> "bbaa"); the text and
    // the number of replacements are held to a generous bound.
    // Replacing every occurrence present at the start once never needs more room than this.
    const size_t limit = (text.size() + 1) * (replacement.size() + 1) + 4096;
    size_t pos = 0;
    size_t count = 0;
    while ((pos = s.find(find, pos)) != std::string::npos)
    {
        s.replace(pos, find.size(), replacement);
        if (s.size() > limit || ++count > limit)
            break;
        pos = pos + 1 > find.size() ? pos + 1 - find.size() : 0;
    }
    return s;
}

std::ostream& operator<<(std::ostream& os, const CVal& v)
{
    return os << v.text << '\x03';
}

std::istream& operator>>(std::istream& is, CVal& v)
{
    char buf[1024];
    buf[0] = 0;
    is.getline(buf, sizeof buf, '\x03');
    v.text = buf;
    // A longer field would leave the stream failed and every later field unread: its rest is
    // skipped up to the separator instead, so the fields after it keep their places.
    if (is.fail() && !is.eof() && is.gcount() == std::streamsize(sizeof buf - 1))
    {
        is.clear();
        is.ignore(std::numeric_limits<std::streamsize>::max(), '\x03');
    }
    return is;
}
