/*
 * Turns one fuzz input into amounts, numbers, dates, times, typed texts and byte buffers, and
 * drives them through their text forms and arithmetic. RunValueTypes() reads the same bytes as
 * text and, when there are enough, as a raw double or long, then hands the values to the helpers.
 * Many results are dropped: those calls only give a crash or a sanitizer the chance to show, while
 * check() aborts on a broken rule.
 */
#include "core/fuzz/ValueTypesFuzz.h"

#include "core/Blob.h"
#include "core/Datum.h"
#include "core/DatumZeit.h"
#include "core/Money.h"
#include "core/Number.h"
#include "core/Val.h"
#include "core/Zeit.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <sstream>
#include <string>

namespace
{
void check(bool ok, const char* what)
{
    if (!ok)
    {
        std::fprintf(stderr, "value type invariant broken: %s\n", what);
        std::abort();
    }
}

// Every text form of an amount; texts stay short and never hold a stray byte.
void moneyForms(CMoney& m)
{
    static const int kForms[] = {-20, -2, -1, 0, 1, 2, 3, 8, 27, 28, -7};
    for (int n : kForms)
        for (bool showZero : {false, true})
        {
            const char* s = m.Str(n, showZero);
            size_t len = std::strlen(s);
            check(len <= 40, "money text too long");
            for (size_t i = 0; i < len; ++i)
                check(std::strchr("0123456789.,-#ZAHL!", s[i]) != nullptr, "money text character");
            m.Short(n, showZero);
        }
    m.Html(2);
    // A text form reads back to the amount it shows.
    if (std::isfinite(m.value) && std::fabs(m.value) < 1e15)
    {
        CMoney back(m.Str(2, true));
        // Rounding to two decimals moves an amount by at most half a cent, as 12.345 to "12,35";
        // the second term allows for the limited precision of a double at large values.
        check(std::fabs(back.value - m.value) <= 0.0050001 + std::fabs(m.value) * 1e-15,
              "money text reads back");
    }
}

void dateForms(CDatum d)
{
    for (int f = -1; f <= 3; ++f)
        d.Str(f);
    d.StrEnglish(true);
    d.StrEnglish(false);
    d.Long();
    d.IsValid();
    d.IsLeapyear();
    d.Monatsname();
    d.Monthname();
    d.Weekday();
    check(d.DaysAfterSunday() >= 0 && d.DaysAfterSunday() <= 6, "weekday range");
    d.monat();
    d.TodayText(DATUM_LANG);
    CDatum born = d;
    born.GetAlter(CDatum(20240305L));
    MonatsDifferenz(d, CDatum(20240305L));
    CDatum later = d;
    later.AddMonth();
    CDatum e = d;
    e += 400;
    e -= 800;
    // 400 days forward and 800 back is 400 before d; unset and invalid dates are exempt.
    check(e - d == -400 || d.IsUnset() || !d.IsValid(), "day arithmetic");
    std::stringstream ss;
    ss << d;
    CDatum r;
    ss >> r;
    check(r == d, "date stream round trip");
}

void timeForms(CZeit z)
{
    z.Str(ZEIT_LANG);
    z.Str(ZEIT_KURZ);
    z.Str(9);
    z.Long();
    z += 12345;
    // The fields may be out of range as read; the addition above must bring them into one day.
    check(z.hour >= 0 && z.hour < 24 && z.minute >= 0 && z.minute < 60, "time normalised");
}

void momentForms(CDatumZeit& dz)
{
    dz.MySqlStr();
    dz.Str();
    dz.StrEnglish();
    dz.GetLongString(3600);
    dz.AddMinutes(-90);
    dz.MySqlStr();
}
} // namespace

namespace kvfuzz
{
void RunValueTypes(const uint8_t* data, size_t size)
{
    // The const char* readers get a terminated copy; the length-aware ones get the bytes as
    // they are, so that any read past the input is seen.
    std::string text(reinterpret_cast<const char*>(data), size);
    const char* cstr = text.c_str();

    // Money
    CMoney m1(text), m2(cstr), m3{CString(text)};
    // m2 sees only the text before a zero byte, so the others must give the same amount even when
    // the input goes on after one; the comparison also fails for NaN.
    check(m1.value == m2.value && m2.value == m3.value, "money readers agree");
    moneyForms(m1);
    if (size >= sizeof(double))
    {
        double raw;
        std::memcpy(&raw, data, sizeof raw);
        CMoney r(raw);
        moneyForms(r);
    }
    CNumber n;
    n = cstr;
    n.Str(true);
    n.Str(false);

    // Dates and times
    dateForms(CDatum(cstr));
    CDatum viaCString;
    viaCString = CString(text);
    dateForms(viaCString);
    CDatum mysql;
    mysql.SetDatumByJJJJMMTT(text);
    dateForms(mysql);
    if (size >= sizeof(long))
    {
        long raw;
        std::memcpy(&raw, data, sizeof raw);
        dateForms(CDatum(raw));
        timeForms(CZeit(raw));
        CDatumZeit fromLong;
        fromLong = raw;
        momentForms(fromLong);
    }
    CZeit z;
    z = text;
    timeForms(z);
    CDatumZeit dz;
    dz = cstr;
    momentForms(dz);
    CDatumZeit stamp;
    stamp.SetByLongString(text);
    momentForms(stamp);

    // Typed text in every kind
    int decimals = size ? int(data[0] % 12) - 2 : -1;
    // 2 has no enumerator, but CVal::operator< has a case for it, so it is run as well.
    for (int t = 0; t <= 8; ++t)
    {
        CVal v(cstr);
        v.type = CVal::tagTYPE(t);
        v.decimals = decimals;
        v.GetDisplayText();
        v.GetULong();
        v.GetLong();
        v.GetHex(decimals);
        v.GetCommaText();
        v.GetPercentText();
        v.GetDatum();
        v.GetZeit();
        CVal w(v);
        (void)(v < w);
        w + v;
        w += 1.5;
    }
    std::istringstream in(text);
    CVal a, b;
    in >> a >> b;
    // substr() throws for a start past the end: with size 1 the third piece below would start at
    // 2.
    auto piece = [&](size_t pos, size_t n) { return pos < size ? text.substr(pos, n) : std::string(); };
    size_t half = size / 2;
    // Ten bytes split into text 0 to 4, find 5 and 6, replacement 7 to 9.
    ReplaceAll(piece(0, half), piece(half, 2), piece(half + 2, 3));

    // Byte buffers: the table reader never reads past the input and reads back what it wrote.
    std::unique_ptr<char[]> exact(new char[size ? size : 1]);
    // For non-empty input the block has exactly the input's size, so a sanitizer sees a read one
    // byte further, which a std::string's terminator would hide.
    std::memcpy(exact.get(), data, size);
    CBlob blob;
    blob.ReadFromTable(exact.get(), size);
    // 14 bytes may give 4 at most; up to 10 must give an empty blob, and the test keeps the
    // unsigned subtraction from wrapping.
    check(blob.Size() <= (size > 10 ? size - 10 : 0), "blob holds no more than its input");
    std::unique_ptr<char[]> form(blob.GetStringForTable());
    CBlob back;
    back.ReadFromTable(form.get(), 10 + size_t(blob.Size()));
    check(back.Size() == blob.Size() &&
              (blob.Size() == 0 || std::memcmp(back.Buffer(), blob.Buffer(), blob.Size()) == 0),
          "blob table form round trip");
    CBlob viaText;
    // Here the reader gets no length and must take it from the form itself.
    viaText.ReadFromTable(form.get());
    check(viaText.Size() == blob.Size(), "blob text form without length");
}
} // namespace kvfuzz
