// Column values: the SQL literal of each type code, reading a fetched value into the
// record member and clearing it. Numbers are written and read without the locale, so a
// German LC_NUMERIC never turns a decimal point into a comma.
#include "core/Blob.h"
#include "core/DatumZeit.h"
#include "core/Escape.h"
#include "core/Money.h"
#include "core/Number.h"
#include "core/Tabelle.h"
#include "platform/afxbase/CodePage.h"
#include "platform/afxbase/MessageBox.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>

namespace
{
std::string fixed(double value, int decimals)
{
    if (!std::isfinite(value))
        return "0";
    char buf[400];
    auto r = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed, decimals);
    return std::string(buf, r.ptr);
}

// The server's plain decimal text ("-1234.5", "150000") of up to 15 digits as a whole
// number and a power of ten: both are exact doubles, so one division rounds exactly as
// from_chars does. False for anything else.
bool plainDecimal(const char* data, const char* end, double& value)
{
    static constexpr double kPowers[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                         1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
    const bool negative = data < end && *data == '-';
    if (negative)
        ++data;
    // Whole part, then the decimals, in two tight loops; too many digits may wrap the sum, but
    // then the count refuses the text before the sum is used.
    uint64_t digits = 0;
    const char* p = data;
    for (; p < end && unsigned(*p - '0') < 10; ++p)
        digits = digits * 10 + unsigned(*p - '0');
    long count = p - data;
    long decimals = 0;
    if (p < end && *p == '.')
    {
        const char* first = ++p;
        for (; p < end && unsigned(*p - '0') < 10; ++p)
            digits = digits * 10 + unsigned(*p - '0');
        decimals = p - first;
        count += decimals;
    }
    if (p != end || count == 0 || count > 15)
        return false;
    value = decimals > 0 ? double(digits) / kPowers[decimals] : double(digits);
    if (negative)
        value = -value;
    return true;
}

double parseDouble(const char* data, unsigned long length)
{
    double value = 0;
    const char* end = data + length;
    while (data < end && *data == ' ')
        ++data;
    if (data < end && *data == '+')
        ++data;
    if (plainDecimal(data, end, value))
        return value;
    value = 0;
    std::from_chars(data, end, value);
    return value;
}

long parseLong(const char* data, unsigned long length)
{
    long value = 0;
    std::from_chars(data, data + length, value);
    return value;
}

template <typename T> T& as(const CFeld& f)
{
    return *static_cast<T*>(f.member);
}

// A text column's value as it goes to the server: whole UTF-8 (broken text is taken as code
// page 1252, else the server would cut it at the first bad byte).
std::string textOf(const CFeld& f)
{
    const std::string& s = f.type == 'S' ? as<std::string>(f) : as<CString>(f).str();
    return PeerTextToUtf8(s);
}

// TEXT holds 65,535 bytes; VARCHAR(n) holds n characters.
constexpr size_t kTextBytes = 65535;

// The "%.nf" of a DOUBLE or money column: the column's decimals, else six.
std::string doubleLiteral(double value, unsigned decimals)
{
    return fixed(value, decimals ? int(decimals) : 6);
}

// yyyy-mm-dd (or the digits yyyymmdd) as the integer form yyyymmdd; 0 for a zero date.
long dateNumber(const char* data, unsigned long length)
{
    long n = 0;
    for (unsigned long i = 0; i < length && i < 10; ++i)
        if (data[i] >= '0' && data[i] <= '9')
            n = n * 10 + (data[i] - '0');
    return n;
}
} // namespace

std::string CTabelle::Literal(const CFeld& f)
{
    if (!f.member)
        return "''";
    switch (f.type)
    {
    case 'i':
        return std::to_string(as<int>(f));
    case 'u':
        return std::to_string(as<unsigned>(f));
    case 'd':
        return doubleLiteral(as<double>(f), f.decimals);
    case 'm':
        return doubleLiteral(as<CMoney>(f).value, f.decimals);
    case 'n':
        return std::to_string(as<CNumber>(f).Long());
    case 'D':
        return std::to_string(as<CDatum>(f).Long());
    case 'T':
        return std::string("'") + as<CDatumZeit>(f).MySqlStr() + "'";
    case 'Z': {
        CZeit& z = as<CZeit>(f);
        if (z.IsZero())
            return "0";
        char buf[64];
        std::snprintf(buf, sizeof buf, "'%02d:%02d:%02d'", z.hour, z.minute, z.second);
        return buf;
    }
    case 'b': {
        // The table form: the byte count in ten digits, then the raw bytes.
        const CBlob& b = as<CBlob>(f);
        char count[32];
        std::snprintf(count, sizeof count, "%010u", b.Size());
        std::string form(count);
        if (b.Size())
            form.append(b.Buffer(), b.Size());
        return "'" + EscapeFor(connection(), form.data(), form.size()) + "'";
    }
    case 'S':
    case 's': {
        const std::string s = textOf(f);
        return "'" + EscapeFor(connection(), s.data(), s.size()) + "'";
    }
    default:
        return "''";
    }
}

void CTabelle::ReadValue(const CFeld& f, const char* data, unsigned long length)
{
    if (!f.member)
        return;
    switch (f.type)
    {
    case 'i':
        as<int>(f) = int(parseLong(data, length));
        break;
    case 'u':
        as<unsigned>(f) = unsigned(std::strtoul(data, nullptr, 10));
        break;
    case 'd':
        as<double>(f) = parseDouble(data, length);
        break;
    case 'S':
        as<std::string>(f).assign(data, length);
        break;
    case 's':
        as<CString>(f).str().assign(data, length);
        break;
    case 'm':
        as<CMoney>(f).value = parseDouble(data, length);
        break;
    case 'n':
        as<CNumber>(f) = parseLong(data, length);
        break;
    case 'D':
        as<CDatum>(f) = dateNumber(data, length);
        break;
    case 'T':
        as<CDatumZeit>(f) = std::string(data, length).c_str();
        break;
    case 'Z':
        as<CZeit>(f).Set(data, length);
        break;
    case 'b':
        as<CBlob>(f).ReadFromTable(data, length);
        break;
    default:
        break;
    }
}

std::string CTabelle::LiteralOfText(const CFeld& f, const char* data, unsigned long length)
{
    // A value of the column's own type, outside the record, read as the members are read.
    struct
    {
        int i = 0;
        unsigned u = 0;
        double d = 0;
        std::string S;
        CString s;
        CMoney m;
        CNumber n;
        CDatum D;
        CDatumZeit T;
        CZeit Z;
        CBlob b;
    } value;
    void* member = nullptr;
    switch (f.type)
    {
    case 'i':
        member = &value.i;
        break;
    case 'u':
        member = &value.u;
        break;
    case 'd':
        member = &value.d;
        break;
    case 'S':
        member = &value.S;
        break;
    case 's':
        member = &value.s;
        break;
    case 'm':
        member = &value.m;
        break;
    case 'n':
        member = &value.n;
        break;
    case 'D':
        member = &value.D;
        break;
    case 'T':
        member = &value.T;
        break;
    case 'Z':
        member = &value.Z;
        break;
    case 'b':
        member = &value.b;
        break;
    default:
        return "''";
    }
    CFeld scratch;
    scratch.type = f.type;
    scratch.size = f.size;
    scratch.decimals = f.decimals;
    scratch.member = member;
    if (data)
        ReadValue(scratch, data, length);
    else
        ClearValue(scratch);
    return Literal(scratch);
}

void CTabelle::ClearValue(const CFeld& f)
{
    if (!f.member)
        return;
    switch (f.type)
    {
    case 'i':
        as<int>(f) = 0;
        break;
    case 'u':
        as<unsigned>(f) = 0;
        break;
    case 'd':
        as<double>(f) = 0;
        break;
    case 'S':
        as<std::string>(f).clear();
        break;
    case 's':
        as<CString>(f).Empty();
        break;
    case 'm':
        as<CMoney>(f).value = 0;
        break;
    case 'n':
        as<CNumber>(f) = 0;
        break;
    case 'D':
        as<CDatum>(f) = 0L;
        break;
    case 'T':
        as<CDatumZeit>(f) = CDatumZeit();
        break;
    case 'Z':
        as<CZeit>(f) = 0L;
        break;
    case 'b':
        as<CBlob>(f).Clear();
        break;
    default:
        break;
    }
}

void CTabelle::CopyValue(const CFeld& to, const CFeld& from)
{
    switch (to.type)
    {
    case 'i':
        as<int>(to) = as<int>(from);
        break;
    case 'u':
        as<unsigned>(to) = as<unsigned>(from);
        break;
    case 'd':
        as<double>(to) = as<double>(from);
        break;
    case 'S':
        as<std::string>(to) = as<std::string>(from);
        break;
    case 's':
        as<CString>(to) = as<CString>(from);
        break;
    case 'm':
        as<CMoney>(to) = as<CMoney>(from);
        break;
    case 'n':
        as<CNumber>(to) = as<CNumber>(from).Long();
        break;
    case 'D':
        as<CDatum>(to) = as<CDatum>(from);
        break;
    case 'T':
        as<CDatumZeit>(to) = as<CDatumZeit>(from);
        break;
    case 'Z':
        as<CZeit>(to) = as<CZeit>(from);
        break;
    case 'b':
        as<CBlob>(to) = as<CBlob>(from);
        break;
    default:
        break;
    }
}

double CTabelle::GetDoubleField(MYSQL_ROW row, const char* column)
{
    std::string text = GetField(row, column);
    return parseDouble(text.data(), text.size());
}

CMoney CTabelle::GetMoneyField(MYSQL_ROW row, const char* column)
{
    return CMoney(GetDoubleField(row, column));
}

CDatum CTabelle::GetDatumField(MYSQL_ROW row, const char* column)
{
    std::string text = GetField(row, column);
    return CDatum(dateNumber(text.data(), text.size()));
}

std::string CTabelle::TextWidthError()
{
    for (const CFeld& f : m_Felder)
    {
        if (!f.IsText() || !f.member)
            continue;
        const std::string text = textOf(f);
        if (f.size && Utf8Length(text) > f.size)
            return Format("Der Text im Feld \"%s\" ist zu lang (höchstens %u Zeichen).", f.name.c_str(),
                          f.size);
        if (!f.size && text.size() > kTextBytes)
            return Format("Der Text im Feld \"%s\" ist zu lang (höchstens %zu Bytes).", f.name.c_str(),
                          kTextBytes);
    }
    return std::string();
}

bool CTabelle::TextsFit()
{
    std::string error = TextWidthError();
    if (error.empty())
        return true;
    // The server would refuse it without naming the field; the user learns which one.
    m_nStatus = 0;
    AfxMessageBox(error.c_str(), MB_OK | MB_ICONERROR);
    return false;
}
