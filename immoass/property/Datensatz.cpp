/*
 * Writes the loaded row of a table object as lines of text and reads it back, both times walking
 * m_Felder in order and choosing the format from the column's type letter. The stream carries no
 * column names, so writer and reader agree only through the same column order and the matching
 * cases of their two switches; a letter added to one needs the same shape in the other. Numbers,
 * dates and times are parsed into locals, checked against their range and only then assigned. A
 * failed check sets failbit, which makes the reads after it fail too.
 */
#include "immoass/property/Datensatz.h"

#include "core/Datum.h"
#include "core/DatumZeit.h"
#include "core/Number.h"
#include "core/Zeit.h"
#include "platform/afxbase/CodePage.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <iomanip>
#include <istream>
#include <locale>
#include <ostream>
#include <string>

namespace
{
// The cast is unchecked: the column's type letter is all that says what the pointer refers to, so
// letter and member type must agree.
template <typename T> T& member(const CFeld& f)
{
    return *static_cast<T*>(f.member);
}

// A whole number within [lo, hi]; anything else fails the stream.
bool zahlLesen(std::istream& is, long long& out, long long lo, long long hi)
{
    long long v = 0;
    // Reading into a long long first lets a value outside the target type be seen and refused. For
    // an unsigned column, -1 or 4294967296 fails here instead of wrapping around.
    if (!(is >> v) || v < lo || v > hi)
    {
        is.setstate(std::ios::failbit);
        return false;
    }
    out = v;
    return true;
}

bool intLesen(std::istream& is, int& out, long long lo = INT_MIN, long long hi = INT_MAX)
{
    long long v = 0;
    if (!zahlLesen(is, v, lo, hi))
        return false;
    out = int(v);
    return true;
}

bool doubleLesen(std::istream& is, double& out)
{
    double v = 0;
    if (!(is >> v) || !std::isfinite(v))
    {
        is.setstate(std::ios::failbit);
        return false;
    }
    out = v;
    return true;
}

// Skips the one line end between a length and its bytes.
bool zeilenendeUeberspringen(std::istream& is)
{
    // The number read before stops in front of the line end. Without this step that line end would
    // count as the first byte of the text or blob.
    if (is.get() == std::char_traits<char>::eof())
    {
        is.setstate(std::ios::failbit);
        return false;
    }
    return true;
}

// Exactly n bytes; fails when the stream ends before. The buffer grows with the bytes that
// really arrive, so a cut stream announcing much never costs its announced size.
bool bytesLesen(std::istream& is, std::string& out, size_t n)
{
    constexpr size_t kStueck = size_t(64) << 10;
    out.clear();
    while (out.size() < n)
    {
        const size_t alt = out.size();
        // An announced length of 150000 is read in pieces of 65536, 65536 and 18928 bytes.
        const size_t stueck = std::min(kStueck, n - alt);
        out.resize(alt + stueck);
        if (!is.read(out.data() + alt, std::streamsize(stueck)))
        {
            out.clear();
            is.setstate(std::ios::failbit);
            return false;
        }
    }
    return true;
}

void datumSchreiben(std::ostream& os, const CDatum& d)
{
    // An empty date is written as three zeros whatever its parts hold. datumLesen admits 0 for
    // year, month and day, so it comes back as an empty date.
    if (d.Long() == 0)
        os << 0 << '\n' << 0 << '\n' << 0 << '\n';
    else
        os << d.year << '\n' << d.month << '\n' << d.day << '\n';
}

bool datumLesen(std::istream& is, CDatum& d)
{
    int y = 0, m = 0, t = 0;
    if (!intLesen(is, y, 0, 9999) || !intLesen(is, m, 0, 12) || !intLesen(is, t, 0, 31))
        return false;
    d.year = y;
    d.month = m;
    d.day = t;
    return true;
}

void zeitSchreiben(std::ostream& os, const CZeit& z)
{
    os << z.hour << '\n' << z.minute << '\n' << z.second << '\n';
}

bool zeitLesen(std::istream& is, CZeit& z)
{
    int h = 0, m = 0, s = 0;
    if (!intLesen(is, h, 0, 23) || !intLesen(is, m, 0, 59) || !intLesen(is, s, 0, 60))
        return false;
    z.hour = h;
    z.minute = m;
    z.second = s;
    return true;
}

// The largest blob the table's database takes in one statement.
size_t blobGrenze(CTabelle& t)
{
    CDatenbank* db = t.GetDatabase();
    if (!db || !db->GetMySQL())
        return kvstream::kMaxBlobBytes;
    // Asked on the database itself, so a cursor bound to the table keeps its rows.
    MYSQL_RES* res = db->Query("SELECT @@max_allowed_packet");
    MYSQL_ROW row = res ? mysql_fetch_row(res) : nullptr;
    size_t grenze = kvstream::kMaxBlobBytes;
    // The row points into the result's memory, so the number is taken out before
    // mysql_free_result.
    if (row && row[0])
        grenze = size_t(std::strtoull(row[0], nullptr, 10));
    if (res)
        mysql_free_result(res);
    return grenze;
}

bool hatBlob(const CTabelle& t)
{
    // Blob columns without a member are skipped by the reader, so they don't count here and cause
    // no query to the server.
    for (const CFeld& f : t.m_Felder)
        if (f.type == 'b' && f.member)
            return true;
    return false;
}
} // namespace

namespace kvstream
{
void Klassisch(std::ios& stream)
{
    if (stream.getloc() != std::locale::classic())
        stream.imbue(std::locale::classic());
}

bool AnzahlLesen(std::istream& is, int& anzahl)
{
    return intLesen(is, anzahl, 0, kMaxAnzahl);
}

void TextSchreiben(std::ostream& os, const std::string& utf8)
{
    // The conversion comes before the length, because the two encodings differ in size: "für" has
    // four bytes in UTF-8 but is announced and written as 3.
    const std::string bytes = Utf8ToCp1252(utf8);
    os << bytes.size() << '\n';
    os.write(bytes.data(), std::streamsize(bytes.size()));
    os << '\n';
}

bool TextLesen(std::istream& is, std::string& utf8)
{
    long long n = 0;
    if (!zahlLesen(is, n, 0, (long long)kMaxTextBytes) || !zeilenendeUeberspringen(is))
        return false;
    std::string bytes;
    // The line end behind the bytes stays in the stream; the next number read skips it as leading
    // white space.
    if (!bytesLesen(is, bytes, size_t(n)))
        return false;
    utf8 = Cp1252ToUtf8(bytes);
    return true;
}
} // namespace kvstream

std::ostream& SetFixed(std::ostream& os)
{
    return os << std::fixed << std::setprecision(6);
}

void BlobSchreiben(std::ostream& os, const CBlob& blob)
{
    os << blob.Size() << '\n';
    if (blob.Size())
        os.write(blob.Buffer(), std::streamsize(blob.Size()));
    os << '\n';
}

bool BlobLesen(std::istream& is, CBlob& blob, size_t maxBytes)
{
    blob.Clear();
    long long n = 0;
    // The limit is also capped at UINT_MAX because CopyBuffer is given its length as an unsigned.
    // The blob has been cleared before, so a refused length leaves it empty, not with its old
    // content.
    if (!zahlLesen(is, n, 0, (long long)std::min<size_t>(maxBytes, UINT_MAX)) || !zeilenendeUeberspringen(is))
        return false;
    std::string bytes;
    if (!bytesLesen(is, bytes, size_t(n)))
        return false;
    blob.CopyBuffer(bytes.data(), unsigned(bytes.size()));
    return true;
}

void MoneySchreiben(std::ostream& os, const CMoney& money)
{
    os << money.decimals << '\n';
    os << SetFixed << money.value << '\n';
}

bool MoneyLesen(std::istream& is, CMoney& money)
{
    int decimals = 0;
    double value = 0;
    // Both parts are read before either is assigned, so a failure keeps the old amount whole.
    if (!intLesen(is, decimals, -20, 20) || !doubleLesen(is, value))
        return false;
    money.decimals = decimals;
    money.value = value;
    return true;
}

std::ostream& DatensatzSchreiben(std::ostream& os, CTabelle& tabelle)
{
    kvstream::Klassisch(os);
    // The count includes columns without a member, although no value follows for them. The reader
    // compares it with the same size and skips the same columns.
    os << tabelle.m_Felder.size() << '\n';
    for (const CFeld& f : tabelle.m_Felder)
    {
        if (!f.member)
            continue;
        switch (f.type)
        {
        case 'i':
            os << member<int>(f) << '\n';
            break;
        case 'u':
            os << member<unsigned>(f) << '\n';
            break;
        case 'n':
            os << member<CNumber>(f).Long() << '\n';
            break;
        case 'd':
            os << member<double>(f) << '\n';
            break;
        case 'S':
            kvstream::TextSchreiben(os, member<std::string>(f));
            break;
        case 'b':
            BlobSchreiben(os, member<CBlob>(f));
            break;
        case 'm':
            MoneySchreiben(os, member<CMoney>(f));
            break;
        case 'D':
            datumSchreiben(os, member<CDatum>(f));
            break;
        case 'Z':
            zeitSchreiben(os, member<CZeit>(f));
            break;
        case 'T': {
            // The object serves as date and as time, which gives six lines: year, month, day,
            // hour, minute, second. The reader takes them in this order.
            const CDatumZeit& dz = member<CDatumZeit>(f);
            datumSchreiben(os, dz);
            zeitSchreiben(os, dz);
            break;
        }
        default:
            break;
        }
    }
    return os;
}

bool DatensatzLesen(std::istream& is, CTabelle& tabelle)
{
    return DatensatzLesen(is, tabelle, hatBlob(tabelle) ? blobGrenze(tabelle) : kvstream::kMaxBlobBytes);
}

bool DatensatzLesen(std::istream& is, CTabelle& tabelle, size_t maxBlob)
{
    kvstream::Klassisch(is);
    long long anzahl = 0;
    if (!zahlLesen(is, anzahl, 0, kvstream::kMaxAnzahl))
        return false;
    if (size_t(anzahl) != tabelle.m_Felder.size())
    {
        is.setstate(std::ios::failbit);
        return false;
    }
    // Columns are assigned as they are read. When a later one fails, the earlier ones already hold
    // new values, so the row must not be used after false.
    for (const CFeld& f : tabelle.m_Felder)
    {
        if (!f.member)
            continue;
        bool ok = true;
        switch (f.type)
        {
        case 'i':
            ok = intLesen(is, member<int>(f));
            break;
        case 'u': {
            long long v = 0;
            ok = zahlLesen(is, v, 0, UINT_MAX);
            if (ok)
                member<unsigned>(f) = unsigned(v);
            break;
        }
        case 'n': {
            long long v = 0;
            // The bounds are those of long on the platform, so the cast below loses nothing.
            ok = zahlLesen(is, v, LONG_MIN, LONG_MAX);
            if (ok)
                member<CNumber>(f) = long(v);
            break;
        }
        case 'd':
            ok = doubleLesen(is, member<double>(f));
            break;
        case 'S':
            ok = kvstream::TextLesen(is, member<std::string>(f));
            break;
        case 'b':
            ok = BlobLesen(is, member<CBlob>(f), maxBlob);
            break;
        case 'm':
            ok = MoneyLesen(is, member<CMoney>(f));
            break;
        case 'D':
            ok = datumLesen(is, member<CDatum>(f));
            break;
        case 'Z':
            ok = zeitLesen(is, member<CZeit>(f));
            break;
        case 'T': {
            CDatumZeit& dz = member<CDatumZeit>(f);
            ok = datumLesen(is, dz) && zeitLesen(is, dz);
            break;
        }
        default:
            break;
        }
        if (!ok)
            return false;
    }
    return true;
}
