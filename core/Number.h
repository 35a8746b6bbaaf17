#pragma once
// CNumber: a whole number with a German text form that groups thousands with ".". The value is
// a Windows long, 32 bits wide: wider input is clamped into that range, so stored values and
// sums behave as they always have.

#include "platform/afxbase/String.h"
#include "platform/afxbase/WinTypes.h"

#include <iosfwd>
#include <string>

class CNumber
{
  public:
    // grouped is the form Str() without an argument gives.
    CNumber(int number = 0, bool grouped = false) : value(number), m_grouped(grouped) {}
    CNumber(const CNumber& other) = default;

    long Long() const { return value; }
    int Int() const { return value; }

    // "" for 0; otherwise "%ld", with "." between groups of three digits when grouped.
    char* Str(bool grouped);
    char* Str() { return Str(m_grouped); }
    // Str(false) to standard output, "&nbsp;" for 0 (HTML written through standard output).
    void Print();

    long operator=(int number);
    long operator=(unsigned int number);
    long operator=(long number);
    long operator=(unsigned long number);
    long operator=(long long number);
    long operator=(unsigned long long number);
    // Copies the value only.
    CNumber& operator=(const CNumber& other)
    {
        value = other.value;
        return *this;
    }
    // Decimal text as strtol reads it: "12abc" is 12, "1.234" is 1.
    long operator=(char* s) { return operator=(static_cast<const char*>(s)); }
    long operator=(const char* s);
    long operator=(const CString& s) { return operator=(s.GetString()); }

    void operator+=(const CNumber& n);
    void operator-=(const CNumber& n);
    void operator+=(int n) { operator+=(CNumber(n)); }
    void operator-=(int n) { operator-=(CNumber(n)); }

    // Reads base-10 text like a 32-bit strtol: white space, sign, digits, clamped to the range.
    static LONG ParseLong(const char* s);
    // Clamps a wide integer into the 32-bit range.
    static LONG Clamp(long long v);

    LONG value;
    std::string text;

  private:
    bool m_grouped = false;
};

// Sums and differences wrap as 32-bit integers do.
int operator+(const CNumber& a, const CNumber& b);
int operator-(const CNumber& a, const CNumber& b);
int operator+(int a, const CNumber& b);
int operator-(int a, const CNumber& b);
// The integer quotient, truncated toward zero; 0 when the divisor is 0.
int operator/(const CNumber& a, const CNumber& b);
int operator/(const CNumber& a, int b);

inline bool operator==(const CNumber& a, const CNumber& b)
{
    return a.value == b.value;
}
inline bool operator<(const CNumber& a, const CNumber& b)
{
    return a.value < b.value;
}
inline bool operator<=(const CNumber& a, const CNumber& b)
{
    return a.value <= b.value;
}
inline bool operator>(const CNumber& a, const CNumber& b)
{
    return a.value > b.value;
}
inline bool operator>=(const CNumber& a, const CNumber& b)
{
    return a.value >= b.value;
}

// The value and a line end; reading takes the value back.
std::ostream& operator<<(std::ostream& os, const CNumber& n);
std::istream& operator>>(std::istream& is, CNumber& n);

// "%ld" of the number with "." between groups of three digits counted from the right; the sign
// never gets a "." after it.
std::string GroupThousands(long long number);
