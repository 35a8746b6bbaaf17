#include "core/Money.h"

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string_view>

namespace
{
// Shown for amounts that have no German text form: NaN, infinity, and amounts whose number
// text would not fit the 29 characters the text form has always been limited to.
constexpr const char* kNoNumberText = "#ZAHL!";
constexpr int kMaxNumberChars = 29;

bool isSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}
bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

// Reads the characters of a German number text with every "." dropped and "," turned into
// the decimal point, one at a time.
class GermanNumberReader
{
  public:
    GermanNumberReader(const char* s, size_t n) : m_s(s), m_end(s + n) { skipDots(); }
    char peek() const { return m_s < m_end ? *m_s : '\0'; }
    void next()
    {
        ++m_s;
        skipDots();
    }

  private:
    void skipDots()
    {
        while (m_s < m_end && *m_s == '.')
            ++m_s;
    }
    const char* m_s;
    const char* m_end;
};

// Collects the plain decimal number at the start of the text as strtod would read it in the
// C locale (white space, sign, digits, decimal part, exponent) and converts it exactly.
double parseGerman(const char* s, size_t n)
{
    GermanNumberReader r(s, n);
    char c = r.peek();
    while (isSpace(c))
    {
        r.next();
        c = r.peek();
    }
    bool negative = false;
    if (c == '+' || c == '-')
    {
        negative = c == '-';
        r.next();
    }

    // Long digit runs are legal ("0000…1"); the buffer grows only for them.
    char local[96];
    std::string spill;
    size_t len = 0;
    auto put = [&](char ch) {
        if (len < sizeof local)
            local[len] = ch;
        else
        {
            if (spill.empty())
                spill.assign(local, sizeof local);
            spill.push_back(ch);
        }
        ++len;
    };

    int mantissaDigits = 0;
    while (isDigit(r.peek()))
    {
        put(r.peek());
        r.next();
        ++mantissaDigits;
    }
    if (r.peek() == ',')
    {
        r.next();
        if (mantissaDigits == 0)
            put('0');
        bool any = false;
        while (isDigit(r.peek()))
        {
            if (!any)
                put('.');
            any = true;
            put(r.peek());
            r.next();
            ++mantissaDigits;
        }
    }
    if (mantissaDigits == 0)
        return 0;
    if (r.peek() == 'e' || r.peek() == 'E')
    {
        // The exponent counts only when digits follow; "1,5e" reads as 1,5. The reader is
        // copied so that a bare "e" or "e+" is left unread.
        GermanNumberReader probe = r;
        probe.next();
        char sign = '\0';
        if (probe.peek() == '+' || probe.peek() == '-')
        {
            sign = probe.peek();
            probe.next();
        }
        if (isDigit(probe.peek()))
        {
            put('e');
            if (sign == '-')
                put('-');
            while (isDigit(probe.peek()))
            {
                put(probe.peek());
                probe.next();
            }
        }
    }

    const char* first = len <= sizeof local ? local : spill.data();
    double v = 0;
    auto res = std::from_chars(first, first + len, v, std::chars_format::general);
    // Out of range: an infinite amount can neither be stored nor shown, so it reads as 0 like
    // any other text that holds no amount; an underflow is 0 anyway.
    if (res.ec != std::errc())
        return 0;
    return negative ? -v : v;
}

__extension__ typedef unsigned __int128 Wide;

constexpr uint64_t kPow10[] = {1ull,
                               10ull,
                               100ull,
                               1000ull,
                               10000ull,
                               100000ull,
                               1000000ull,
                               10000000ull,
                               100000000ull,
                               1000000000ull,
                               10000000000ull,
                               100000000000ull,
                               1000000000000ull,
                               10000000000000ull,
                               100000000000000ull,
                               1000000000000000ull,
                               10000000000000000ull,
                               100000000000000000ull,
                               1000000000000000000ull,
                               10000000000000000000ull};

Wide pow10Wide(int k)
{
    return k < 20 ? Wide(kPow10[k]) : Wide(kPow10[19]) * kPow10[k - 19];
}

// fixedDigits for the usual amounts (1e-5 <= |v| < 1e15, up to 9 decimals) in whole-number
// arithmetic: |v| is m / 2^s exactly, so |v| * 10^k is known exactly and the 17 significant
// digits round as to_chars rounds them (half to even), then half up to n decimals.
int fixedDigitsQuick(double v, int n, char* out)
{
    const double a = std::fabs(v);
    // The amount in units of 10^-n must fit 64 bits.
    if (!(a >= 1e-5 && a < 1e15) || n < 0 || n > 9 || a * double(kPow10[n]) >= 1e18)
        return -2;
    // a = m / 2^s exactly (a normal number here).
    const uint64_t bits = std::bit_cast<uint64_t>(a);
    const uint64_t m = (bits & ((uint64_t(1) << 52) - 1)) | (uint64_t(1) << 52);
    const int s = 1075 - int(bits >> 52); // 3 <= s <= 70 in this range
    // k such that 10^16 <= |v| * 10^k < 10^17; 2^(52 - s) <= a gives it to one place, the
    // loop below the rest.
    int k = 16 - ((52 - s) * 1233 >> 12);
    Wide t = 0;
    uint64_t q = 0;
    for (int tries = 0;; ++tries)
    {
        if (tries == 3 || k < 1 || k > 22)
            return -2;
        t = Wide(m) * pow10Wide(k);
        q = uint64_t(t >> s);
        if (q < kPow10[16])
            ++k;
        else if (q >= kPow10[17])
            --k;
        else
            break;
    }
    const Wide rest = t & ((Wide(1) << s) - 1);
    const Wide half = Wide(1) << (s - 1);
    if (rest > half || (rest == half && (q & 1)))
        ++q;
    // q * 10^-k are the 17 digits; now the amount in units of 10^-n.
    uint64_t units = 0;
    if (k <= n)
        units = q * kPow10[n - k];
    else
    {
        // Small amounts drop more places than the table has powers: those leave nothing.
        auto shifted = [q](int places) { return places < 20 ? q / kPow10[places] : 0; };
        units = shifted(k - n);
        if (shifted(k - n - 1) % 10 >= 5)
            ++units;
    }
    const uint64_t whole = units / kPow10[n];
    const uint64_t part = units % kPow10[n];
    char* p = out;
    auto r = std::to_chars(p, p + 24, whole);
    p = r.ptr;
    if (n > 0)
    {
        *p++ = '.';
        for (int i = n - 1; i >= 0; --i)
            *p++ = char('0' + part / kPow10[i] % 10);
    }
    return int(p - out);
}

// The fixed-point digits of |v| with n decimals (n >= 0), rounded the way the text form has
// always rounded: first to 17 significant digits, then half up on the first dropped digit.
// Writes the plain number text ("1234567.89") into out and returns its length, or -1 when it
// would be longer than kMaxNumberChars.
int fixedDigits(double v, int n, char* out)
{
    if (const int len = fixedDigitsQuick(v, n, out); len >= 0)
        return len;
    char sci[40];
    auto res = std::to_chars(sci, sci + sizeof sci, std::fabs(v), std::chars_format::scientific, 16);
    // sci is "d.dddddddddddddddde±xx"
    char digits[17];
    digits[0] = sci[0];
    std::memcpy(digits + 1, sci + 2, 16);
    // from_chars takes no "+" sign.
    const char* e = sci + 19;
    if (*e == '+')
        ++e;
    int exp10 = 0;
    std::from_chars(e, res.ptr, exp10);

    auto digitAt = [&](int power) -> int {
        int index = exp10 - power;
        return index >= 0 && index < 17 ? digits[index] - '0' : 0;
    };

    int top = exp10 > 0 ? exp10 : 0;
    int intDigits = top + 1;
    if (intDigits + (n > 0 ? n + 1 : 0) > kMaxNumberChars)
        return -1;

    // Kept digits from 10^top down to 10^-n, most significant first.
    char kept[kMaxNumberChars + 2];
    int count = 0;
    for (int p = top; p >= -n; --p)
        kept[count++] = char('0' + digitAt(p));
    bool carry = digitAt(-n - 1) >= 5;
    for (int i = count - 1; carry && i >= 0; --i)
    {
        if (kept[i] == '9')
            kept[i] = '0';
        else
        {
            ++kept[i];
            carry = false;
        }
    }
    int len = 0;
    if (carry)
    {
        if (intDigits + 1 + (n > 0 ? n + 1 : 0) > kMaxNumberChars)
            return -1;
        out[len++] = '1';
    }
    for (int i = 0; i < intDigits; ++i)
        out[len++] = kept[i];
    if (n > 0)
    {
        out[len++] = '.';
        for (int i = intDigits; i < count; ++i)
            out[len++] = kept[i];
    }
    return len;
}

// The text forms of Str, written into text.
void moneyText(double value, int n, bool showZero, std::string& text)
{
    text.clear();
    if (value == 0)
    {
        if (n == -20)
            text = "0";
        else if (showZero)
        {
            text = "0";
            if (n > 0)
            {
                text += ',';
                text.append(size_t(n), '0');
            }
        }
        return;
    }
    if (!std::isfinite(value))
    {
        text = kNoNumberText;
        return;
    }

    // Negative counts other than -2 and -20 have no pattern of their own; they show whole units.
    bool dashes = n == 0;
    int decimalsShown = n > 0 ? n : 0;
    char number[kMaxNumberChars + 2];
    int len = fixedDigits(value, decimalsShown, number);
    if (len < 0 || (dashes && len + 3 > kMaxNumberChars))
    {
        text = kNoNumberText;
        return;
    }

    // Group the integer digits by three, "," as the decimal mark.
    int intLen = decimalsShown > 0 ? len - decimalsShown - 1 : len;
    char out[64];
    int o = 0;
    if (value < 0)
        out[o++] = '-';
    for (int i = 0; i < intLen; ++i)
    {
        out[o++] = number[i];
        int left = intLen - 1 - i;
        if (left > 0 && left % 3 == 0)
            out[o++] = '.';
    }
    if (decimalsShown > 0)
    {
        out[o++] = ',';
        std::memcpy(out + o, number + intLen + 1, size_t(decimalsShown));
        o += decimalsShown;
    }
    else if (dashes)
    {
        std::memcpy(out + o, ",--", 3);
        o += 3;
    }
    text.assign(out, size_t(o));
}

// Only decimals are cut: a text without a decimal mark keeps its zeros (1.000 stays 1.000).
void cutZeroDecimals(std::string& text)
{
    if (text.find(',') == std::string::npos)
        return;
    while (!text.empty() && text.back() == '0')
        text.pop_back();
    if (!text.empty() && text.back() == ',')
        text.pop_back();
}
} // namespace

CMoney::CMoney(const CString& s) : value(Parse(s.GetString(), size_t(s.GetLength()))) {}

CMoney::CMoney(const std::string& s) : value(Parse(s.data(), s.size())) {}

CMoney::CMoney(const char* s) : value(Parse(s)) {}

CMoney& CMoney::operator=(const char* s)
{
    value = Parse(s);
    return *this;
}

double CMoney::Parse(const char* s)
{
    return s ? parseGerman(s, std::strlen(s)) : 0;
}

double CMoney::Parse(const char* s, size_t length)
{
    // A text ends at its first 0 byte, as it always has for the C string forms.
    if (!s)
        return 0;
    const void* nul = std::memchr(s, '\0', length);
    if (nul)
        length = size_t(static_cast<const char*>(nul) - s);
    return parseGerman(s, length);
}

double CMoney::RoundCents(double amount)
{
    const double cents = std::round(amount * 100.0) / 100.0;
    return cents == 0 ? 0.0 : cents;
}

long long CMoney::Cents(double amount)
{
    // std::round and std::llround both round half away from zero: the same cents as RoundCents.
    return std::llround(amount * 100.0);
}

bool CMoney::IsStrForm(std::string_view text, int n)
{
    // Zero shows empty, and that is the form of zero.
    if (text.empty())
        return true;
    if (n == -1)
        n = 2;
    if (n < 1 || n > 15)
        return false;
    size_t i = text[0] == '-' ? 1 : 0;
    // The integer part: "0", or groups of three after a first group of one to three digits
    // that does not start with 0.
    const size_t comma = text.find(',', i);
    if (comma == std::string_view::npos || comma == i || text.size() - comma - 1 != size_t(n))
        return false;
    const std::string_view ganz = text.substr(i, comma - i);
    bool zero = ganz == "0";
    if (!zero)
    {
        if (ganz[0] == '0')
            return false;
        const size_t first = ganz.size() % 4;
        if (first == 0)
            return false;
        for (size_t k = 0; k < ganz.size(); ++k)
        {
            const bool dot = k >= first && (k - first) % 4 == 0;
            if (dot ? ganz[k] != '.' : !isDigit(ganz[k]))
                return false;
        }
    }
    // Significant digits from the first one that is not 0 to the last decimal: up to 15 read
    // back as the same double text at 17 digits, closer than half a unit of the last decimal.
    int digits = zero ? 0 : int(ganz.size() - ganz.size() / 4);
    for (size_t k = comma + 1; k < text.size(); ++k)
    {
        if (!isDigit(text[k]))
            return false;
        if (digits > 0 || text[k] != '0')
            ++digits;
    }
    return digits > 0 && digits <= 15;
}

char* CMoney::Str(int n, bool showZero)
{
    moneyText(value, n == -1 ? decimals : n, showZero, text);
    return text.data();
}

std::string CMoney::Text(int n, bool showZero) const
{
    std::string out;
    moneyText(value, n == -1 ? decimals : n, showZero, out);
    return out;
}

std::string CMoney::FileText() const
{
    // Beyond what fits whole cents in 64 bits (and for NaN) the C library writes the digits.
    if (!(std::fabs(value) < 1e15))
    {
        char buf[400];
        std::snprintf(buf, sizeof buf, "%.2f", value);
        return buf;
    }
    const long long cents = Cents(value);
    const unsigned long long magnitude =
        cents < 0 ? 0ull - (unsigned long long)(cents) : (unsigned long long)(cents);
    std::string out = cents < 0 ? "-" : "";
    out += std::to_string(magnitude / 100);
    out += '.';
    out += char('0' + magnitude % 100 / 10);
    out += char('0' + magnitude % 10);
    return out;
}

char* CMoney::Short(int n, bool showZero)
{
    Str(n, showZero);
    cutZeroDecimals(text);
    return text.data();
}

std::string CMoney::ShortText(int n, bool showZero) const
{
    std::string out = Text(n, showZero);
    cutZeroDecimals(out);
    return out;
}

const char* CMoney::Html(int n)
{
    if (value == 0)
        return "&nbsp;";
    return Str(n, false);
}
