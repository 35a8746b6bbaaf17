// Column values: the SQL literal of each type code, reading a fetched value into the
// record member and clearing it. Numbers are written and read without the locale, so a
// German LC_NUMERIC never turns a decimal point into a comma.
#include "core/Escape.h"
#include "core/Tabelle.h"

#include <charconv>
#include <cmath>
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

double parseDouble(const char* data, unsigned long length)
{
    double value = 0;
    const char* end = data + length;
    while (data < end && *data == ' ')
        ++data;
    if (data < end && *data == '+')
        ++data;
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
        return fixed(as<double>(f), f.decimals ? int(f.decimals) : 6);
    case 'S': {
        const std::string& s = as<std::string>(f);
        return "'" +
               EscapeFor(m_pMySQL ? m_pMySQL : (GetDatabase() ? GetDatabase()->GetMySQL() : nullptr),
                         s.data(), s.size()) +
               "'";
    }
    case 's': {
        const std::string& s = as<CString>(f).str();
        return "'" +
               EscapeFor(m_pMySQL ? m_pMySQL : (GetDatabase() ? GetDatabase()->GetMySQL() : nullptr),
                         s.data(), s.size()) +
               "'";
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
    default:
        break;
    }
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
    default:
        break;
    }
}

double CTabelle::GetDoubleField(MYSQL_ROW row, const char* column)
{
    std::string text = GetField(row, column);
    return parseDouble(text.data(), text.size());
}
