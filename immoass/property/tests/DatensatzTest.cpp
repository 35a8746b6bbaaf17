// The record stream: its exact bytes per column type, round trips under a German locale, and
// readers that refuse cut, oversized or mismatched input without allocating from it.
#include "immoass/property/Datensatz.h"
#include "immoass/property/fuzz/RecordStreamFuzz.h"
#include "immoass/property/fuzz/StreamProbe.h"
#include "testsupport/FuzzReplay.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstring>
#include <locale>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace
{
// The process runs in the German locale while a test lives (decimal comma, digit grouping).
class GermanLocale : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        try
        {
            // Building a named locale throws when it is not installed, which becomes a skip. The
            // former global locale is kept for TearDown.
            m_alt = std::locale::global(std::locale("de_DE.UTF-8"));
        }
        catch (const std::runtime_error&)
        {
            GTEST_SKIP() << "de_DE.UTF-8 is not installed";
        }
        std::setlocale(LC_ALL, "de_DE.UTF-8");
    }
    void TearDown() override
    {
        std::locale::global(m_alt);
        std::setlocale(LC_ALL, "C");
    }

  private:
    // Starts as a copy of the global locale, so TearDown, which also runs after a skip, restores
    // the right one even when SetUp did not assign it.
    std::locale m_alt;
};

void fill(CStreamProbe& p)
{
    p.ID = 42;
    p.Ganz = -1234567;
    // Above the range of a signed 32-bit number, so a detour through int would show.
    p.Lang = 4000000000u;
    p.Nummer = 9876543L;
    p.Kommazahl = 1234.5;
    // The line end and the semicolon show that the announced length, not a separator, ends a text.
    p.Text = "ä€\n;x";
    // A zero byte inside the blob shows that it travels by length, not up to a terminator.
    static const char bytes[] = {'a', '\0', '\n', char(0xff)};
    p.Blob.CopyBuffer(bytes, sizeof bytes);
    p.Betrag = 1234567.25;
    p.Betrag.decimals = 2;
    p.Nachher = 0.125;
    p.Datum = 20240229L;
    p.Uhrzeit = 235958L;
    p.Zeitpunkt = CDatumZeit();
    p.Zeitpunkt.year = 2023;
    p.Zeitpunkt.month = 12;
    p.Zeitpunkt.day = 31;
    p.Zeitpunkt.hour = 7;
    p.Zeitpunkt.minute = 5;
    p.Zeitpunkt.second = 9;
    p.Lokal = "bleibt lokal";
}

std::string written(CStreamProbe& p)
{
    std::ostringstream os;
    DatensatzSchreiben(os, p);
    return os.str();
}

using GermanStream = GermanLocale;

TEST_F(GermanStream, EveryColumnTypeWritesItsExactBytes)
{
    // The leading 13 counts the unsent column too, so only twelve values follow. Betrag sends its
    // decimals before its value, and Zeitpunkt goes out as six plain numbers. The blob part is
    // built with an explicit length of 7 because it contains a zero byte.
    CStreamProbe p;
    fill(p);
    // A double before the first money value uses the default notation, every later one the
    // fixed one with six decimals; the CString column is not sent. Texts are cp1252 bytes.
    const std::string expected = std::string("13\n42\n-1234567\n4000000000\n9876543\n1234.5\n") + "5\n\xe4\x80\n;x\n" +
                                 std::string("4\na\0\n\xff\n", 7) + "2\n1234567.250000\n0.125000\n" +
                                 "2024\n2\n29\n23\n59\n58\n2023\n12\n31\n7\n5\n9\n";
    EXPECT_EQ(written(p), expected);
}

TEST_F(GermanStream, EveryColumnTypeRoundTrips)
{
    CStreamProbe p;
    fill(p);
    std::istringstream is(written(p));
    CStreamProbe q;
    // This column is not in the stream, so the receiver's own text has to survive the read.
    q.Lokal = "Empfänger";
    ASSERT_TRUE(DatensatzLesen(is, q));
    EXPECT_EQ(q.ID, 42u);
    EXPECT_EQ(q.Ganz, -1234567);
    EXPECT_EQ(q.Lang, 4000000000u);
    EXPECT_EQ(q.Nummer.Long(), 9876543);
    EXPECT_EQ(q.Kommazahl, 1234.5);
    EXPECT_EQ(q.Text, "ä€\n;x");
    ASSERT_EQ(q.Blob.Size(), 4u);
    EXPECT_EQ(std::memcmp(q.Blob.Buffer(), "a\0\n\xff", 4), 0);
    EXPECT_EQ(q.Betrag.value, 1234567.25);
    EXPECT_EQ(q.Betrag.decimals, 2);
    EXPECT_EQ(q.Nachher, 0.125);
    EXPECT_EQ(q.Datum.Long(), 20240229);
    EXPECT_EQ(q.Uhrzeit.Long(), 235958);
    EXPECT_EQ(q.Zeitpunkt.CDatum::Long(), 20231231);
    EXPECT_EQ(q.Zeitpunkt.CZeit::Long(), 70509);
    EXPECT_EQ(q.Lokal, "Empfänger");
}

TEST_F(GermanStream, TextsAreSentInCodePage1252)
{
    struct Case
    {
        const char* text;
        // The length counts cp1252 bytes: ä€ is five bytes in UTF-8 but two here.
        const char* wire;
        // Differs from text where code page 1252 lacks the character and a question mark was sent.
        const char* back;
    } cases[] = {
        {"", "0\n\n", ""},
        {"a;b\nc", "5\na;b\nc\n", "a;b\nc"},
        {"ä€", "2\n\xe4\x80\n", "ä€"},
        {"☃ Schnee", "8\n? Schnee\n", "? Schnee"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.text);
        std::ostringstream os;
        kvstream::TextSchreiben(os, c.text);
        EXPECT_EQ(os.str(), c.wire);
        std::istringstream is(os.str());
        // Old content that reading an empty text must replace.
        std::string back = "alt";
        ASSERT_TRUE(kvstream::TextLesen(is, back));
        EXPECT_EQ(back, c.back);
    }
}

TEST_F(GermanStream, BlobAndMoneyEncodings)
{
    std::ostringstream leer;
    BlobSchreiben(leer, CBlob());
    EXPECT_EQ(leer.str(), "0\n\n");
    std::istringstream leerIn(leer.str());
    CBlob b;
    // Two bytes beforehand, so a reader that skipped the empty blob would leave them and fail.
    b.CopyBuffer("xy", 2);
    ASSERT_TRUE(BlobLesen(leerIn, b));
    EXPECT_EQ(b.Size(), 0u);

    std::ostringstream geld;
    // A new stream takes over the global German locale, while the wire form needs a decimal point
    // and no grouping, so the stream is prepared first.
    kvstream::Klassisch(geld);
    CMoney m = 12.5;
    // The two decimals only travel along; the value itself is still written with six places.
    m.decimals = 2;
    MoneySchreiben(geld, m);
    EXPECT_EQ(geld.str(), "2\n12.500000\n");
}

TEST(RecordStream, MegabyteBlobWithEveryByteValueRoundTrips)
{
    std::string bytes(1 << 20, '\0');
    // 7 and 256 share no factor, so each run of 256 bytes holds every value once, line ends and
    // zeros included.
    for (size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = char(i * 7 % 256);
    CBlob blob;
    blob.CopyBuffer(bytes.data(), unsigned(bytes.size()));
    std::stringstream s;
    BlobSchreiben(s, blob);
    CBlob back;
    ASSERT_TRUE(BlobLesen(s, back));
    ASSERT_EQ(back.Size(), bytes.size());
    EXPECT_EQ(std::memcmp(back.Buffer(), bytes.data(), bytes.size()), 0);
}

TEST(RecordStream, ReadersRefuseBadSizesAndCounts)
{
    struct Case
    {
        const char* name;
        // Most inputs are a valid start of a record up to the bad spot, in column order: count,
        // ID, Ganz, Lang, Nummer, Kommazahl, Text, Blob and so on.
        std::string input;
    } cases[] = {
        {"wrong column count", "12\n1\n"},
        {"column count of 2^40", "1099511627776\n"},
        {"negative text length", "13\n1\n2\n3\n4\n5.5\n-1\n"},
        {"text over 16 MiB", "13\n1\n2\n3\n4\n5.5\n16777217\nabc\n"},
        {"blob over the limit", "13\n1\n2\n3\n4\n5.5\n0\n\n2000000\nab\n"},
        {"text shorter than announced", "13\n1\n2\n3\n4\n5.5\n100\nabc\n"},
        {"non-numeric value", "13\n1\nzwei\n"},
        {"unsigned below zero", "13\n1\n2\n-3\n"},
        {"int beyond its range", "13\n1\n99999999999\n"},
        {"month 13", "13\n1\n2\n3\n4\n5.5\n0\n\n0\n\n2\n1.0\n1.0\n2024\n13\n1\n"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        std::istringstream is(c.input);
        CStreamProbe p;
        p.Ganz = 77;
        // The limit of 1048576 bytes makes the announced blob of 2000000 too large.
        EXPECT_FALSE(DatensatzLesen(is, p, 1 << 20));
        EXPECT_TRUE(is.fail());
        // Only for a wrong count is the record expected untouched; an error further on may come
        // after earlier values were stored.
        if (std::string(c.name) == "wrong column count")
        {
            EXPECT_EQ(p.Ganz, 77) << "a mismatched record changes no member";
        }
    }

    int anzahl = 5;
    for (const char* bad : {"1099511627776\n", "-1\n", "100001\n", "x\n", ""})
    {
        std::istringstream is(bad);
        EXPECT_FALSE(kvstream::AnzahlLesen(is, anzahl)) << bad;
    }
    // The limit is inclusive: 100000 passes, while 100001 above is refused.
    std::istringstream ok("100000\n");
    EXPECT_TRUE(kvstream::AnzahlLesen(ok, anzahl));
    EXPECT_EQ(anzahl, 100000);
}

TEST(RecordStream, EveryCutOfARecordFailsOrReadsTheSame)
{
    CStreamProbe p;
    fill(p);
    const std::string full = written(p);
    for (size_t n = 0; n < full.size(); ++n)
    {
        // Each cut in a heap block of exactly its size, so a read past it is reported.
        std::unique_ptr<char[]> exact(new char[n ? n : 1]);
        std::memcpy(exact.get(), full.data(), n);
        std::istringstream is(std::string(exact.get(), n));
        CStreamProbe q;
        // Refusal is the normal outcome; whatever is accepted must write back the complete record.
        if (!DatensatzLesen(is, q, 1 << 20))
            continue;
        // Only the line end after the last number may be missing.
        EXPECT_GE(n, full.size() - 1) << "a record cut at " << n << " bytes was taken";
        EXPECT_EQ(written(q), full);
    }
}

TEST(RecordStreamFuzz, ReplaysTheCorpus)
{
    kvtest::ReplayCorpus(kvfuzz::RunRecordStream, "immoass/property/fuzz/corpus");
}

TEST(RecordStreamFuzz, BoundedRandomAndMutatedInput)
{
    CStreamProbe p;
    fill(p);
    const std::string seed = written(p);
    // A fixed seed gives the same inputs on each run, so a failure can be repeated.
    std::mt19937 rng(20261215);
    // The line end appears three times to split the input into more fields; the picks use sizeof
    // less one to leave out the closing zero.
    static const char kAlphabet[] = "0123456789\n\n\n-.e13";
    for (int i = 0; i < 3000; ++i)
    {
        std::string input = seed;
        // Odd rounds build up to 95 characters, about a quarter of them arbitrary bytes. Even
        // rounds overwrite three places of a valid record, which can get further into the reader
        // before it fails.
        if (i % 2)
        {
            input.assign(rng() % 96, ' ');
            for (char& c : input)
                c = rng() % 4 == 0 ? char(rng()) : kAlphabet[rng() % (sizeof kAlphabet - 1)];
        }
        else
            for (int k = 0; k < 3; ++k)
                input[rng() % input.size()] = kAlphabet[rng() % (sizeof kAlphabet - 1)];
        std::vector<uint8_t> bytes(input.begin(), input.end());
        // A heap block of the exact size lets a memory checker notice a read past the end; empty
        // input still gets one byte.
        std::unique_ptr<uint8_t[]> exact(new uint8_t[bytes.size() ? bytes.size() : 1]);
        std::copy(bytes.begin(), bytes.end(), exact.get());
        kvfuzz::RunRecordStream(exact.get(), bytes.size());
    }
}
} // namespace
