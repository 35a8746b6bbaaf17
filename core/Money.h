#pragma once
// CMoney: an amount of money in currency units (euros, not cents) with German text forms.
// The double is never rounded; rounding happens only when the amount is turned into text.
// Text operations return a pointer into the object, valid until its next text operation.

#include "platform/afxbase/String.h"

#include <concepts>
#include <string>
#include <string_view>
#include <type_traits>

class CMoney
{
  public:
    CMoney(double amount = 0) : value(amount) {}
    // Any other number type (CMoney(0), CMoney(5L)) goes through double, never through the text forms.
    template <typename T>
    requires(std::is_arithmetic_v<T> && !std::same_as<T, double>) CMoney(T amount) : value(double(amount)) {}
    CMoney(const CString& text);
    CMoney(const std::string& text);
    CMoney(const char* text);
    CMoney(const CMoney& other) = default;
    virtual ~CMoney() = default;

    // Assignment of a number sets the value only; the decimals stay.
    CMoney& operator=(double amount)
    {
        value = amount;
        return *this;
    }
    template <typename T>
    requires(std::is_arithmetic_v<T> && !std::same_as<T, double>) CMoney& operator=(T amount)
    {
        value = double(amount);
        return *this;
    }
    CMoney& operator=(const CMoney& other) = default;
    // German number text ("1.234,56"); the decimals stay.
    CMoney& operator=(char* text) { return operator=(static_cast<const char*>(text)); }
    CMoney& operator=(const char* text);
    CMoney& operator=(const CString& text) { return operator=(text.GetString()); }
    CMoney& operator=(const std::string& text) { return operator=(text.c_str()); }

    // n = -1: the amount's own decimals; n > 0: n decimals; 0: whole units and ",--";
    // -2: whole units; -20: whole units and "0" for zero.
    char* Str(int n = -1, bool showZero = false);
    // Str without trailing zero decimals: 1.234,50 -> 1.234,5; 1.234,00 -> 1.234.
    char* Short(int n = -1, bool showZero = false);
    // Text of an HTML table cell: "&nbsp;" for zero.
    const char* Html(int n = -1);

    // The forms of Str as a std::string that leave Str's text alone, so that a constant or
    // passing amount has them too. Text(n, showZero) is exactly Str(n, showZero).
    std::string Text(int n = -1, bool showZero = false) const;
    // Short(n, showZero) as a std::string.
    std::string ShortText(int n = -1, bool showZero = false) const;
    // Money to the cent as people read it: "1.234,56"; zero is "" or, shown, "0,00".
    std::string CentText(bool showZero = false) const { return Text(2, showZero); }
    // Whole euros as offers and tables print them: "1.235,--"; zero is "" or, shown, "0".
    std::string EuroText(bool showZero = false) const { return Text(0, showZero); }
    // Whole units as tax forms fill them in: "1.235"; zero is "0".
    std::string WholeUnitsText() const { return Text(-20); }
    // Payment files (SEPA): rounded to the cent as Cents rounds, "." as the decimal mark and no
    // grouping: "1234.56", "0.00".
    std::string FileText() const;

    // The German number reading of every text form: "." dropped, "," as the decimal mark,
    // then a plain decimal number (no inf, nan or hex); 0 when the text holds none.
    static double Parse(const char* text);
    static double Parse(const char* text, size_t length);
    // True when text is already what Str(n, false) gives for the amount it reads as (n = -1:
    // 2 decimals), so it can be shown as it stands without reading and writing it again. Only
    // the plain grouped form with decimals and at most 15 digits is recognised; false says
    // nothing.
    static bool IsStrForm(std::string_view text, int n);
    // The amount in whole cents: round(amount * 100) / 100, half away from zero. A zero is
    // always +0, so the sign of a sum that cancels out reaches no text and no statement.
    static double RoundCents(double amount);
    // The same rounding in whole cents as an integer, for sums and comparisons to the cent
    // and the cent fields of payment files.
    static long long Cents(double amount);

    // Compound assignment changes the amount; it gives no result.
    void operator+=(const CMoney& m) { value += m.value; }
    void operator-=(const CMoney& m) { value -= m.value; }
    void operator*=(const CMoney& m) { value *= m.value; }
    void operator/=(const CMoney& m) { value /= m.value; }
    void operator+=(double d) { value += d; }
    void operator-=(double d) { value -= d; }
    void operator*=(double d) { value *= d; }
    void operator/=(double d) { value /= d; }
    double operator-() const { return -value; }

    double value;
    int decimals = 2;

  protected:
    std::string text;
};

// Binary arithmetic gives plain doubles.
inline double operator+(const CMoney& a, const CMoney& b)
{
    return a.value + b.value;
}
inline double operator-(const CMoney& a, const CMoney& b)
{
    return a.value - b.value;
}
inline double operator*(const CMoney& a, const CMoney& b)
{
    return a.value * b.value;
}
inline double operator/(const CMoney& a, const CMoney& b)
{
    return a.value / b.value;
}
inline double operator+(const CMoney& a, double b)
{
    return a.value + b;
}
inline double operator-(const CMoney& a, double b)
{
    return a.value - b;
}
inline double operator*(const CMoney& a, double b)
{
    return a.value * b;
}
inline double operator/(const CMoney& a, double b)
{
    return a.value / b;
}
inline double operator+(double a, const CMoney& b)
{
    return a + b.value;
}
inline double operator-(double a, const CMoney& b)
{
    return a - b.value;
}
inline double operator*(double a, const CMoney& b)
{
    return a * b.value;
}
inline double operator/(double a, const CMoney& b)
{
    return a / b.value;
}

inline void operator+=(double& d, const CMoney& m)
{
    d += m.value;
}
inline void operator-=(double& d, const CMoney& m)
{
    d -= m.value;
}
inline void operator*=(double& d, const CMoney& m)
{
    d *= m.value;
}
inline void operator/=(double& d, const CMoney& m)
{
    d /= m.value;
}

// Exact comparison of the doubles: no tolerance, no rounding to cents.
inline bool operator==(const CMoney& a, const CMoney& b)
{
    return a.value == b.value;
}
inline bool operator!=(const CMoney& a, const CMoney& b)
{
    return a.value != b.value;
}
inline bool operator<(const CMoney& a, const CMoney& b)
{
    return a.value < b.value;
}
inline bool operator<=(const CMoney& a, const CMoney& b)
{
    return a.value <= b.value;
}
inline bool operator>(const CMoney& a, const CMoney& b)
{
    return a.value > b.value;
}
inline bool operator>=(const CMoney& a, const CMoney& b)
{
    return a.value >= b.value;
}
inline bool operator==(const CMoney& a, double b)
{
    return a.value == b;
}
inline bool operator!=(const CMoney& a, double b)
{
    return a.value != b;
}
inline bool operator<(const CMoney& a, double b)
{
    return a.value < b;
}
inline bool operator<=(const CMoney& a, double b)
{
    return a.value <= b;
}
inline bool operator>(const CMoney& a, double b)
{
    return a.value > b;
}
inline bool operator>=(const CMoney& a, double b)
{
    return a.value >= b;
}
inline bool operator==(double a, const CMoney& b)
{
    return a == b.value;
}
inline bool operator!=(double a, const CMoney& b)
{
    return a != b.value;
}
inline bool operator<(double a, const CMoney& b)
{
    return a < b.value;
}
inline bool operator<=(double a, const CMoney& b)
{
    return a <= b.value;
}
inline bool operator>(double a, const CMoney& b)
{
    return a > b.value;
}
inline bool operator>=(double a, const CMoney& b)
{
    return a >= b.value;
}
