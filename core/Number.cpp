/*
 * Holds a 32-bit whole number and converts it to and from text, streams and other integer types.
 * Text and wide signed numbers pass through Clamp and stop at the ends of the range, while sums
 * and differences wrap. Str builds its result in the member text, so the returned pointer is good
 * only until the next Str on the same object.
 */
#include "core/Number.h"

#include <climits>
#include <cstdio>
#include <istream>
#include <ostream>

namespace
{
bool isSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}
} // namespace

LONG CNumber::Clamp(long long v)
{
    if (v > INT32_MAX)
        return INT32_MAX;
    if (v < INT32_MIN)
        return INT32_MIN;
    return LONG(v);
}

LONG CNumber::ParseLong(const char* s)
{
    if (!s)
        return 0;
    while (isSpace(*s))
        ++s;
    bool negative = false;
    if (*s == '+' || *s == '-')
        negative = *s++ == '-';
    long long v = 0;
    for (; *s >= '0' && *s <= '9'; ++s)
    {
        // The cap below keeps v small enough that the next multiplication by ten cannot overflow,
        // however many digits follow.
        v = v * 10 + (*s - '0');
        if (v > 1LL << 32)
            v = 1LL << 32; // far enough beyond the range to clamp either way
    }
    return Clamp(negative ? -v : v);
}

std::string GroupThousands(long long number)
{
    char digits[32];
    int n = std::snprintf(digits, sizeof digits, "%lld", number);
    std::string out;
    out.reserve(size_t(n) + size_t(n) / 3);
    int first = digits[0] == '-' ? 1 : 0;
    out.append(digits, size_t(first));
    for (int i = first; i < n; ++i)
    {
        out += digits[i];
        // Digits still to come: for -1234567 (n = 8) they are 6 after the 1 and 3 after the 4,
        // which gives -1.234.567.
        int left = n - 1 - i;
        if (left > 0 && left % 3 == 0)
            out += '.';
    }
    return out;
}

char* CNumber::Str(bool grouped)
{
    if (value == 0)
        text.clear();
    else if (grouped)
        text = GroupThousands(value);
    else
        text = std::to_string(value);
    return text.data();
}

void CNumber::Print()
{
    std::fputs(value == 0 ? "&nbsp;" : Str(false), stdout);
}

long CNumber::operator=(int number)
{
    value = number;
    return value;
}

// Unsigned 32-bit numbers keep their bits, as the conversion to a Windows long does.
long CNumber::operator=(unsigned int number)
{
    value = LONG(number);
    return value;
}

long CNumber::operator=(long number)
{
    value = Clamp(number);
    return value;
}

long CNumber::operator=(unsigned long number)
{
    // 4294967295 still fits 32 bits and becomes -1; 4294967296 does not and becomes 2147483647.
    value = number <= UINT32_MAX ? LONG(uint32_t(number)) : INT32_MAX;
    return value;
}

long CNumber::operator=(long long number)
{
    value = Clamp(number);
    return value;
}

long CNumber::operator=(unsigned long long number)
{
    value = number <= UINT32_MAX ? LONG(uint32_t(number)) : INT32_MAX;
    return value;
}

long CNumber::operator=(const char* s)
{
    value = ParseLong(s);
    return value;
}

void CNumber::operator+=(const CNumber& n)
{
    // Added as unsigned because signed overflow is undefined in C++; 2147483647 plus 1 becomes
    // -2147483648.
    value = LONG(uint32_t(value) + uint32_t(n.value));
}

void CNumber::operator-=(const CNumber& n)
{
    value = LONG(uint32_t(value) - uint32_t(n.value));
}

int operator+(const CNumber& a, const CNumber& b)
{
    return int(uint32_t(a.value) + uint32_t(b.value));
}

int operator-(const CNumber& a, const CNumber& b)
{
    return int(uint32_t(a.value) - uint32_t(b.value));
}

int operator+(int a, const CNumber& b)
{
    return int(uint32_t(a) + uint32_t(b.value));
}

int operator-(int a, const CNumber& b)
{
    return int(uint32_t(a) - uint32_t(b.value));
}

int operator/(const CNumber& a, int b)
{
    if (b == 0)
        return 0;
    if (a.value == INT32_MIN && b == -1)
        return INT32_MAX; // the one quotient that does not fit
    return a.value / b;
}

int operator/(const CNumber& a, const CNumber& b)
{
    return a / int(b.value);
}

std::ostream& operator<<(std::ostream& os, const CNumber& n)
{
    // The line end keeps values written one after another apart; reading skips it as leading white
    // space.
    return os << n.value << '\n';
}

std::istream& operator>>(std::istream& is, CNumber& n)
{
    long long v = 0;
    // When reading fails, n keeps its old value; 3000000000 is read and clamped to 2147483647.
    if (is >> v)
        n.value = CNumber::Clamp(v);
    return is;
}
