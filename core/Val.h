#pragma once
// CVal: a text that knows what kind of value it stands for: the value of the firm's edit
// control, a cell of the in-memory table, and the unit of the record-tree text format. The text
// is always the primary form; numbers, amounts, dates and times are converted on demand.

#include "core/Datum.h"
#include "core/Money.h"
#include "core/Zeit.h"
#include "platform/afxbase/WinTypes.h"

#include <concepts>
#include <iosfwd>
#include <string>
#include <utility>

class CVal
{
  public:
    enum tagTYPE
    {
        T_TEXT = 0,
        T_ULONG = 1,
        T_DOUBLE = 3,
        T_MONEY = 4,
        T_MONEYSHORT = 5,
        T_DATUM = 6,
        T_ZEIT = 7,
        T_PROZENT = 8,
    };

    CVal() = default;
    CVal(const char* s) : text(s ? s : "") {}
    CVal(const std::string& s) : text(s) {}
    CVal(std::string&& s) : text(std::move(s)) {}
    // "%ld", type T_ULONG; wider numbers are clamped to the 32 bits of a Windows long.
    CVal(long number);
    template <std::integral T> CVal(T number) : CVal(long(number)) {}
    // Money text with 2 decimals (12.5 -> "12,50"), type T_DOUBLE.
    CVal(double number);
    // The amount's Str(-1, false) (empty for zero), type T_MONEY.
    CVal(const CMoney& amount);
    CVal(const CVal& other) = default;

    // Replace the text; the type stays.
    CVal operator=(const char* s);
    CVal operator=(const std::string& s);
    // Copies text and type; the decimals stay.
    CVal& operator=(const CVal& other);

    CVal& SetDecimals(int n)
    {
        decimals = n;
        return *this;
    }
    CVal SetInt(int number);
    CVal SetMoney(CMoney amount);
    // CMoney(d).Str(-1, false): 2 decimals, German form.
    CVal FormatDouble(double d);
    CVal Append(char c);

    std::string GetText() const { return text; }
    const char* c_str() const { return text.c_str(); }
    // Every "." removed, then read like a 32-bit strtoul.
    unsigned long GetULong() const;
    // Every "." removed, then read like a 32-bit strtol.
    long GetLong() const;
    CMoney GetMoney() const;
    double GetDouble() const { return GetMoney().value; }
    CDatum GetDatum() const;
    CZeit GetZeit() const;
    // GetULong() in upper-case hexadecimal, padded with zeros to width digits (0: no padding).
    std::string GetHex(int width) const;
    std::string GetCommaText() const;
    std::string GetPercentText() const;
    std::string GetDisplayText() const;
    // The same without a copy: the text itself where it is shown as it stands, else buffer
    // filled with the shown form.
    const std::string& DisplayText(std::string& buffer) const;
    // "%ld" with "." between groups of three digits from the right.
    static std::string FormatGrouped(long number);

    CVal& operator+=(double d);
    // Adds by this value's type, writes the sum into this value and returns a copy.
    CVal operator+(const CVal& other);
    // Equal texts; type and decimals are not compared.
    bool operator==(const CVal& other) const { return text == other.text; }
    // By this value's type.
    bool operator<(const CVal& other) const;

    std::string text;
    tagTYPE type = T_TEXT;
    int decimals = -1;
};

// A copy of text in which find is replaced by replacement until find no longer occurs. When the
// replacement holds find itself, each occurrence present before the call is replaced once.
std::string ReplaceAll(const std::string& text, const std::string& find, const std::string& replacement);

// The record-tree text form: the text and the field separator 0x03. Reading takes up to 1023
// characters up to the next 0x03, which is consumed.
std::ostream& operator<<(std::ostream& os, const CVal& v);
std::istream& operator>>(std::istream& is, CVal& v);
