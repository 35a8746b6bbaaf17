// The files of a collective direct debit as the bank reads them: the DTAUS records byte by
// byte, the SEPA file against the published schema, the cover sheet, and the check that keeps
// incomplete bank data out of all three.
#include "fibu/DtaBuchung.h"
#include "core/Escape.h"
#include "platform/afxbase/CodePage.h"
#include "platform/afxbase/MessageBox.h"
#include "testsupport/SepaSchema.h"
#include "testsupport/TempPath.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <sstream>

namespace fs = std::filesystem;

namespace
{
// Fixes the time zone of the whole test process before the first test runs. The expected stamps
// depend on it: local 09:08:07 on 4 March 2026 has to come out as 08:08:07 UTC on any machine.
struct BerlinTime : ::testing::Environment
{
    void SetUp() override
    {
        setenv("TZ", "Europe/Berlin", 1);
        tzset();
    }
};
// The initialiser runs before main, which is early enough for GoogleTest to pick up the
// environment. GoogleTest owns the object and deletes it, so nothing here may.
const auto* const kBerlin = ::testing::AddGlobalTestEnvironment(new BerlinTime);

// Turns a local calendar time into a time_t. It relies on the zone set by BerlinTime, so it must
// be called from within a test and not from a static initialiser.
std::time_t lokal(int y, int m, int d, int hh, int mm, int ss)
{
    std::tm t{};
    t.tm_year = y - 1900;
    t.tm_mon = m - 1;
    t.tm_mday = d;
    t.tm_hour = hh;
    t.tm_min = mm;
    t.tm_sec = ss;
    // -1 lets mktime find out whether summer time applies. With 0, the July stamp of 01:30 would
    // be taken as winter time and come out an hour off.
    t.tm_isdst = -1;
    return std::mktime(&t);
}

// Builds an order that passes both checks as long as the name and the purpose lines do. The tests
// then spoil one field at a time, so a message can be traced to that field.
CDtaSatz satz(const char* name, double betrag, const char* v1 = "RECHNUNG 1", const char* v2 = "",
              const char* v3 = "")
{
    CDtaSatz s;
    s.m_strName = name;
    s.m_Betrag = betrag;
    s.m_strVerwendung1 = v1;
    s.m_strVerwendung2 = v2;
    s.m_strVerwendung3 = v3;
    s.m_strKontonummer = "1234567";
    s.m_strBankleitzahl = "37050198";
    s.m_strIBAN = "DE89370400440532013000";
    s.m_strBIC = "COBADEFFXXX";
    s.m_Mandatsdatum = "01.02.2020";
    s.m_strMandatsreferenz = "10000(7)";
    s.m_nAuftragID = 7;
    // The messages put this name in front of the reasons. A case that later changes m_strName to
    // "ÉLAN" therefore still expects "MEIER: " in its message.
    s.m_strZahler = name;
    return s;
}

// The list is taken by value because AddSatz is handed a modifiable element; the caller's orders
// stay as they were.
CDtaBuchung buchung(std::vector<CDtaSatz> saetze)
{
    CDtaBuchung b;
    // This date differs from the day of m_Zeitpunkt on purpose for the expectations: the DTAUS A
    // record shows 050326 from here, while the SEPA ids carry 20260304 from the time stamp.
    b.m_Erstellungsdatum = "05.03.2026";
    b.m_strBankleitzahl = "38070059";
    b.m_strKontonummer = "4711";
    // The umlaut shows which conversion a text went through: "PR]F GMBH" in the DTAUS records,
    // "PRUEF GMBH" in the SEPA file.
    b.m_strName = "PRÜF GMBH";
    b.m_strIBAN = "DE28380700590000004711";
    b.m_strBIC = "DEUTDEDK380";
    b.m_strGlaeubigerID = "DE98ZZZ09999999999";
    b.m_strOrt = "Köln";
    b.m_strFirma = "Prüf GmbH";
    b.m_Zeitpunkt = lokal(2026, 3, 4, 9, 8, 7); // a Wednesday
    for (CDtaSatz& s : saetze)
        b.AddSatz(s);
    return b;
}

// MEIER's order of 5,00 with one change.
CDtaSatz meier(const std::function<void(CDtaSatz&)>& aendern)
{
    CDtaSatz s = satz("MEIER", 5);
    aendern(s);
    return s;
}

// MEIER's collective order with one change of the firm's data.
CDtaBuchung firmaMit(const std::function<void(CDtaBuchung&)>& aendern)
{
    CDtaBuchung b = buchung({satz("MEIER", 5)});
    aendern(b);
    return b;
}

// A collective order that a check refuses, and the message that says why.
struct Verweigert
{
    const char* name;
    // Held by value and not const, because the writers that nichtsGeschrieben calls through a
    // member pointer are not const.
    CDtaBuchung b;
    std::string meldung;
};

// Each case's check gives its message; its writer shows that message alone and leaves the
// folder empty.
void nichtsGeschrieben(std::vector<Verweigert>& cases, std::string (CDtaBuchung::*pruefen)() const,
                       int (CDtaBuchung::*schreiben)(const std::string&))
{
    std::vector<CString> meldungen;
    // Collects the message texts instead of opening a box that would wait for a click. The lambda
    // holds a reference to the local vector, so the former handler has to be back in place before
    // this function returns.
    MessageBoxHandler vorher = SetMessageBoxHandler([&](HWND, const CString& t, const CString&, UINT) {
        meldungen.push_back(t);
        return IDOK;
    });
    const fs::path dir = kvtest::uniqueTempDir("dta");
    for (Verweigert& c : cases)
    {
        // The check and the writer arrive as member pointers, so the DTAUS and the SEPA cases
        // share this loop. The check is called directly first, which pins down the wording
        // independently of the writer.
        EXPECT_EQ((c.b.*pruefen)(), c.meldung) << c.name;
        // Cleared for each case, so that the comparison below sees what this one writer showed.
        // Comparing whole vectors also fails when a second message appears.
        meldungen.clear();
        EXPECT_EQ((c.b.*schreiben)((dir / "a").string()), DTA_NICHT_GESCHRIEBEN) << c.name;
        EXPECT_EQ(meldungen, std::vector<CString>{CString(c.meldung.c_str())}) << c.name;
        // Looks at the folder rather than at the file "a", so a temporary file under another name
        // would be noticed too.
        EXPECT_TRUE(fs::is_empty(dir)) << c.name;
    }
    SetMessageBoxHandler(vorher);
    fs::remove_all(dir);
}

// The fields of a DTAUS file by their positions (1-based, as the record layout counts them).
struct Dtaus
{
    // The single A record at the start and the single E record at the end, 128 characters each; c
    // holds the C records between them, 256 characters each.
    std::string a, e;
    std::vector<std::string> c;

    // Needs at least 128 characters: with fewer, the subtraction for the E record wraps around and
    // substr throws. The layout test therefore asserts the size before it builds one.
    explicit Dtaus(const std::string& datei)
    {
        a = datei.substr(0, 128);
        // The bound keeps the E record out of the C records. With one order the file has 512
        // characters: position 128 passes as 256 < 512, position 384 stops as 512 < 512 is false.
        // An empty list has 256 characters and yields no C record.
        for (size_t pos = 128; pos + 128 < datei.size(); pos += 256)
            c.push_back(datei.substr(pos, 256));
        e = datei.substr(datei.size() - 128);
    }
    static std::string feld(const std::string& satz, size_t position, size_t laenge)
    {
        // Converts the 1-based position to an index: position 22 with length 10 reads the indexes
        // 21 to 30.
        return satz.substr(position - 1, laenge);
    }
};

// Fills up on the right, and cuts a string that is longer than n. It counts bytes, so the expected
// texts are given in their converted form, where an umlaut is a single character.
std::string pad(std::string s, size_t n, char fill = ' ')
{
    s.resize(n, fill);
    return s;
}

// Returns the raw text between the first such tag after nach and its closing tag; entities stay
// escaped. The name is compared with its angle bracket, so a tag with attributes, such as
// InstdAmt, is not found.
std::string element(const std::string& xml, const std::string& name, size_t nach = 0)
{
    const size_t start = xml.find("<" + name + ">", nach);
    // A search that failed to find its starting point passes npos as nach and ends here too, so
    // the test reports a readable mismatch instead of an exception from substr.
    if (start == std::string::npos)
        return "<fehlt>";
    // The 2 stands for the angle brackets around the name: "<Nm>" is two characters longer than
    // "Nm".
    const size_t von = start + name.size() + 2;
    return xml.substr(von, xml.find("</" + name + ">", von) - von);
}
} // namespace

TEST(DtausDatei, RecordsHoldEveryFieldWhereTheLayoutPutsIt)
{
    struct Case
    {
        const char* name;
        std::vector<CDtaSatz> saetze;
        std::map<std::pair<size_t, size_t>, std::string> c0; // fields of the first C record
        // The counts and sums of the E record. For the single order of 1,25 the sums are its own
        // account number, its bank code and 125 cents.
        std::map<std::pair<size_t, size_t>, std::string> e;
    } cases[] = {
        {"one of 1,25",
         {satz("MEIER", 1.25, "RECHNUNG 1")},
         {{{1, 4}, "0187"},
          {{5, 1}, "C"},
          {{6, 8}, "00000000"},
          {{14, 8}, "37050198"},
          {{22, 10}, "0001234567"},
          {{32, 13}, std::string(13, '0')},
          {{45, 2}, "05"},
          {{47, 4}, "000 "},
          {{51, 11}, std::string(11, '0')},
          {{62, 8}, "38070059"},
          {{70, 10}, "0000004711"},
          {{80, 11}, "00000000125"},
          {{91, 3}, "   "},
          {{94, 27}, pad("MEIER", 27)},
          {{121, 8}, std::string(8, ' ')},
          {{129, 27}, pad("PR]F GMBH", 27)},
          {{156, 27}, pad("RECHNUNG 1", 27)},
          {{183, 3}, "1  "},
          {{186, 2}, "00"},
          {{188, 69}, std::string(69, ' ')}},
         {{{1, 5}, "0128E"},
          {{6, 5}, "     "},
          {{11, 7}, "0000001"},
          {{18, 13}, std::string(13, '0')},
          {{31, 17}, "00000000001234567"},
          {{48, 17}, "00000000037050198"},
          {{65, 13}, "0000000000125"},
          {{78, 51}, std::string(51, ' ')}}},
        {"account numbers 1 2 and 90",
         {[] {
              // The blank inside the number is dropped, not read as a zero: "1 2" is written as
              // 0000000012 and adds 12 to the control sum, giving 12 + 90 = 102.
              CDtaSatz s = satz("A", 1);
              s.m_strKontonummer = "1 2";
              return s;
          }(),
          [] {
              CDtaSatz s = satz("B", 2);
              s.m_strKontonummer = "90";
              return s;
          }()},
         {{{22, 10}, "0000000012"}},
         {{{11, 7}, "0000002"}, {{31, 17}, "00000000000000102"}, {{65, 13}, "0000000000300"}}},
        {"umlauts and ampersand", {satz("ÜBEL & ÖHR", 5)}, {{{94, 27}, pad("]BEL & \\HR", 27)}}, {}},
        {"line 3 without line 2",
         {satz("X", 5, "EINS", "", "DREI")},
         {{{1, 4}, "0245"},
          {{186, 2}, "02"},
          {{188, 29}, std::string(29, ' ')},
          {{217, 2}, "02"},
          {{219, 27}, pad("DREI", 27)},
          {{246, 11}, std::string(11, ' ')}},
         {}},
        {"line 2 only",
         {satz("X", 5, "EINS", "ZWEI")},
         {{{1, 4}, "0216"},
          {{186, 2}, "01"},
          {{188, 2}, "02"},
          {{190, 27}, pad("ZWEI", 27)},
          {{217, 2}, "  "}},
         {}},
        {"a purpose line of 30 characters",
         {satz("X", 5, "ABCDEFGHIJKLMNOPQRSTUVWXYZ1234")},
         {{{156, 27}, "ABCDEFGHIJKLMNOPQRSTUVWXYZ1"}, {{183, 1}, "1"}},
         {}},
        {"an empty list",
         {},
         {},
         {{{11, 7}, "0000000"},
          {{31, 17}, std::string(17, '0')},
          {{48, 17}, std::string(17, '0')},
          {{65, 13}, std::string(13, '0')}}},
    };
    for (Case& c : cases)
    {
        CDtaBuchung b = buchung(c.saetze);
        const std::string datei = b.DtausDaten();
        // Two records of 128 around 256 per order, so an order takes 256 characters whether or not
        // it uses extensions. It is an ASSERT because the fields below are cut out by position.
        ASSERT_EQ(datei.size(), 128 + 256 * c.saetze.size() + 128) << c.name;
        const Dtaus d(datei);
        // The A record is compared as a whole and is the same in every case, since it depends on
        // the firm's data and not on the orders. The pieces add up to 128 characters.
        EXPECT_EQ(d.a, "0128ALK3807005900000000" + pad("PR]F GMBH", 27) + "050326" + "    " + "0000004711" +
                           "0000000000" + std::string(47, ' ') + "1")
            << c.name;
        // at(0) throws when there is no C record. The case of the empty list gets by because its
        // map is empty and the loop body never runs.
        for (const auto& [wo, soll] : c.c0)
            EXPECT_EQ(Dtaus::feld(d.c.at(0), wo.first, wo.second), soll) << c.name << " C at " << wo.first;
        for (const auto& [wo, soll] : c.e)
            EXPECT_EQ(Dtaus::feld(d.e, wo.first, wo.second), soll) << c.name << " E at " << wo.first;
    }
}

// Only the DTAUS character set reaches a record; the rest is named and nothing is written.
TEST(DtausDatei, TextsOutsideItsCharacterSetAreRefusedBeforeWriting)
{
    const std::string kopf =
        "Folgende Zahlungsaufträge enthalten Zeichen, die eine DTAUS-Datei nicht aufnimmt:\n\nMEIER: ";
    // A message names the first offending character of a field: "Meier" is refused for its e,
    // "<B>" for its opening bracket. The last case concerns the firm itself and so comes without
    // the list heading and without a payer's name. The apostrophe refused here is accepted by the
    // SEPA check.
    std::vector<Verweigert> cases = {
        {"a foreign letter", buchung({meier([](CDtaSatz& s) { s.m_strName = "ÉLAN"; })}),
         kopf + "Kontoinhaber enthält das Zeichen „É“"},
        {"a small letter", buchung({meier([](CDtaSatz& s) { s.m_strName = "Meier"; })}),
         kopf + "Kontoinhaber enthält das Zeichen „e“"},
        {"a control character", buchung({meier([](CDtaSatz& s) { s.m_strName = "ME\x01IER"; })}),
         kopf + "Kontoinhaber enthält ein Steuerzeichen"},
        {"a line feed in the purpose", buchung({meier([](CDtaSatz& s) { s.m_strVerwendung3 = "A\nB"; })}),
         kopf + "Verwendungszweck enthält ein Steuerzeichen"},
        {"a quote", buchung({meier([](CDtaSatz& s) { s.m_strVerwendung2 = "\"A\""; })}),
         kopf + "Verwendungszweck enthält das Zeichen „\"“"},
        {"an apostrophe", buchung({meier([](CDtaSatz& s) { s.m_strName = "O'NEIL"; })}),
         kopf + "Kontoinhaber enthält das Zeichen „'“"},
        {"markup", buchung({meier([](CDtaSatz& s) { s.m_strVerwendung1 = "<B>"; })}),
         kopf + "Verwendungszweck enthält das Zeichen „<“"},
        {"the firm's name", firmaMit([](CDtaBuchung& b) { b.m_strName = "PRÜF > GMBH"; }),
         "Der eigene Kontoinhaber enthält das Zeichen „>“."},
    };
    nichtsGeschrieben(cases, &CDtaBuchung::DtausPruefen, &CDtaBuchung::WriteDtausFile);

    CDtaBuchung alle = buchung({meier([](CDtaSatz& s) { s.m_strVerwendung1 = "ÄÖÜß .,&-/+*$% 09"; })});
    EXPECT_EQ(alle.DtausPruefen(), "") << "every sign it knows";
    const Dtaus d(alle.DtausDaten());
    // The four German letters become one character each, so the text keeps its length and the
    // 27-character field stays aligned.
    EXPECT_EQ(Dtaus::feld(d.c.at(0), 156, 27), pad("[\\]~ .,&-/+*$% 09", 27));
}

TEST(DtausDatei, ControlSumsCarryPastTheirDigits)
{
    struct Case
    {
        // Decimal numbers as text, added one after the other as the control sums of the E record
        // are. Adding strings lets the sum grow by a digit, as in 99999999 + 99999999 = 199999998.
        std::vector<std::string> summanden;
        std::string summe;
    } cases[] = {
        {{"1 2", "90"}, "102"},
        {{"999", "1"}, "1000"},
        {{}, ""},
        {{"0"}, "0"},
        {{"99999999", "99999999"}, "199999998"},
    };
    for (const Case& c : cases)
    {
        // Starts empty, not as "0": without any summand it stays empty, while adding "0" gives
        // "0".
        std::string s;
        for (const std::string& a : c.summanden)
            AddStringToString(s, a);
        EXPECT_EQ(s, c.summe);
    }
    // The conversion passes on what it does not know: the small ä and the x come through
    // unchanged. Refusing them is the business of DtausPruefen, not of DtaText.
    EXPECT_EQ(DtaText("ÄÖÜß&äx"), "[\\]~&äx");
}

TEST(SepaDatei, ValidatesAgainstTheSchemaAndKeepsTheLineOrder)
{
    // The amounts 10 and 2.5 give the expected control sum of 12.50, and the time stamp set by
    // buchung gives the ids and the UTC creation time.
    CDtaBuchung b = buchung({satz("MEIER", 10), satz("SCHULZE", 2.5, "A", "B", "C")});
    const std::string xml = b.SepaDaten();
    EXPECT_EQ(kvtest::sepaSchemaFehler(xml), "");
    // The first line feed must directly follow a carriage return; if a bare line feed came
    // earlier, the two positions would not fit together.
    EXPECT_EQ(xml.find("\r\n"), xml.find('\n') - 1) << "lines end in CR LF";
    EXPECT_NE(
        xml.find(
            "<Document xmlns=\"urn:iso:std:iso:20022:tech:xsd:pain.008.002.02\" "
            "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
            "xsi:schemaLocation=\"urn:iso:std:iso:20022:tech:xsd:pain.008.002.02 pain.008.002.02.xsd\">"),
        std::string::npos);
    // The lines between the declaration and the transactions, in order.
    const char* const kopf[] = {"<CstmrDrctDbtInitn>",
                                "<GrpHdr>",
                                "<MsgId>MES-ID-20260304090807</MsgId>",
                                "<CreDtTm>2026-03-04T08:08:07.000Z</CreDtTm>",
                                "<NbOfTxs>2</NbOfTxs>",
                                "<InitgPty><Nm>PRUEF GMBH</Nm></InitgPty>",
                                "</GrpHdr>",
                                "<PmtInf>",
                                "<PmtInfId>PMT-ID1-20260304090807</PmtInfId>",
                                "<PmtMtd>DD</PmtMtd>",
                                "<BtchBookg>true</BtchBookg>",
                                "<NbOfTxs>2</NbOfTxs>",
                                "<CtrlSum>12.50</CtrlSum>",
                                "<PmtTpInf>",
                                "<SvcLvl><Cd>SEPA</Cd></SvcLvl>",
                                "<LclInstrm><Cd>CORE</Cd></LclInstrm>",
                                "<SeqTp>RCUR</SeqTp>",
                                "</PmtTpInf>",
                                "<ReqdColltnDt>2026-03-09</ReqdColltnDt>",
                                "<Cdtr><Nm>PRUEF GMBH</Nm></Cdtr>",
                                "<CdtrAcct><Id><IBAN>DE28380700590000004711</IBAN></Id></CdtrAcct>",
                                "<CdtrAgt><FinInstnId><BIC>DEUTDEDK380</BIC></FinInstnId></CdtrAgt>",
                                "<ChrgBr>SLEV</ChrgBr>",
                                "<CdtrSchmeId>",
                                "<Id><PrvtId><Othr><Id>DE98ZZZ09999999999</Id><SchmeNm><Prtry>SEPA</Prtry>",
                                "</SchmeNm></Othr></PrvtId></Id></CdtrSchmeId>",
                                "",
                                "<DrctDbtTxInf>",
                                "<PmtId><EndToEndId>7</EndToEndId></PmtId>",
                                "<InstdAmt Ccy=\"EUR\">10.00</InstdAmt>",
                                "<DrctDbtTx>",
                                "<MndtRltdInf>",
                                "<MndtId>10000(7)</MndtId>",
                                "<DtOfSgntr>2020-02-01</DtOfSgntr>",
                                "<AmdmntInd>false</AmdmntInd>",
                                "</MndtRltdInf>",
                                "</DrctDbtTx>",
                                "<DbtrAgt><FinInstnId><BIC>COBADEFFXXX</BIC></FinInstnId></DbtrAgt>",
                                "<Dbtr><Nm>MEIER</Nm></Dbtr>",
                                "<DbtrAcct><Id><IBAN>DE89370400440532013000</IBAN></Id></DbtrAcct>",
                                "<RmtInf><Ustrd>RECHNUNG 1 </Ustrd></RmtInf>",
                                "</DrctDbtTxInf>"};
    std::vector<std::string> zeilen;
    std::stringstream in(xml);
    // getline cuts at the line feed and leaves the carriage return, which is taken off here. The
    // last line ends without a break, hence the test for it.
    for (std::string z; std::getline(in, z);)
        zeilen.push_back(z.substr(0, z.size() - (z.ends_with('\r') ? 1 : 0)));
    // Guards the indexing in the loop below, which reads up to three lines beyond the size of
    // kopf.
    ASSERT_GT(zeilen.size(), std::size(kopf) + 3);
    EXPECT_EQ(zeilen[0], "<?xml version=\"1.0\" encoding=\"UTF-8\"?>");
    EXPECT_TRUE(zeilen[1].starts_with("<!--")) << zeilen[1];
    // The offset of 3 skips the XML declaration, the comment and the Document element. The message
    // adds 4 because it counts lines from 1.
    for (size_t i = 0; i < std::size(kopf); ++i)
        EXPECT_EQ(zeilen[i + 3], kopf[i]) << "line " << i + 4;
    // The search starts at the second payer's name, since the first Ustrd in the file belongs to
    // MEIER. The three purpose lines are joined with blanks in their order.
    EXPECT_EQ(element(xml, "Ustrd", xml.find("SCHULZE")), "A B C");
    EXPECT_TRUE(xml.ends_with("</DrctDbtTxInf>\r\n</PmtInf></CstmrDrctDbtInitn></Document>"));
}

TEST(SepaDatei, TextsAreWrittenInTheBanksCharacterSetAndValidate)
{
    // The counterpart of meier for any holder's name. Its auto parameter takes each lambda
    // directly, without std::function.
    auto mit = [](const char* name, auto aendern) {
        CDtaSatz s = satz(name, 1);
        aendern(s);
        return s;
    };
    struct Case
    {
        const char* name;
        CDtaSatz satz;
        std::string nm, ustrd, mndtId;
    } cases[] = {
        {"apostrophe and ampersand", satz("O'NEIL & SÖHNE", 1), "O'NEIL &amp; SOEHNE", "RECHNUNG 1 ",
         "10000(7)"},
        {"an ampersand reference typed", satz("A &amp B", 1), "A &amp;amp B", "RECHNUNG 1 ", "10000(7)"},
        {"capitals: umlauts and ß in capitals", satz("ÄRZTE STRAßE ÜBER ÖL", 1, "GRÜßE"),
         "AERZTE STRASSE UEBER OEL", "GRUESSE ", "10000(7)"},
        {"mixed case keeps it", satz("Äpfel Straße Öl Über", 1, "für"), "Aepfel Strasse Oel Ueber", "fuer ",
         "10000(7)"},
        {"the signs German banks take", satz("A*B $5 100%", 1, "?/-:().,'+"), "A*B $5 100%", "?/-:().,'+ ",
         "10000(7)"},
        {"purpose 1 and 3", satz("X", 1, "EINS", "", "DREI"), "X", "EINS DREI", "10000(7)"},
        {"70 characters after the umlaut", satz(("Ä" + std::string(68, 'N')).c_str(), 1),
         "AE" + std::string(68, 'N'), "RECHNUNG 1 ", "10000(7)"},
        {"140 characters of purpose", satz("X", 1, std::string(139, 'Z').c_str()), "X",
         std::string(139, 'Z') + " ", "10000(7)"},
        {"a mandate reference of 35 with every sign",
         mit("X", [](CDtaSatz& s) { s.m_strMandatsreferenz = "Ab9+?/-:().,'" + std::string(22, '1'); }), "X",
         "RECHNUNG 1 ", "Ab9+?/-:().,'" + std::string(22, '1')},
        {"a grouped lower-case IBAN",
         mit("X",
             [](CDtaSatz& s) {
                 // The grouping and the small letters are accepted by the check and gone from the
                 // file, which is compared after the loop.
                 s.m_strIBAN = "de89 3704 0044 0532 0130 00";
                 s.m_strBIC = "cobade ff";
             }),
         "X", "RECHNUNG 1 ", "10000(7)"},
        {"an Austrian IBAN", mit("X", [](CDtaSatz& s) { s.m_strIBAN = "AT611904300234573201"; }), "X",
         "RECHNUNG 1 ", "10000(7)"},
        {"plain", satz("X", 1), "X", "RECHNUNG 1 ", "10000(7)"},
    };
    for (const Case& c : cases)
    {
        CDtaBuchung b = buchung({c.satz});
        // The check and the schema must agree: a text the check lets through has to give a valid
        // file.
        EXPECT_EQ(b.Pruefen(), "") << c.name;
        const std::string xml = b.SepaDaten();
        EXPECT_EQ(kvtest::sepaSchemaFehler(xml), "") << c.name;
        EXPECT_EQ(element(xml, "Nm", xml.find("<Dbtr>")), c.nm) << c.name;
        EXPECT_EQ(element(xml, "Ustrd"), c.ustrd) << c.name;
        EXPECT_EQ(element(xml, "MndtId"), c.mndtId) << c.name;
        // unsigned char matters here: where plain char is signed, the bytes of a UTF-8 sequence
        // are negative and would pass as less than 0x80.
        for (unsigned char ch : xml)
            EXPECT_LT(ch, 0x80) << c.name;
    }
    // Picks the grouped lower-case IBAN by its place in the table, so a case inserted before it
    // shifts this index.
    CDtaBuchung b = buchung({cases[9].satz});
    const std::string xml = b.SepaDaten();
    // The search starts at the debtor's account, because the firm's own IBAN and BIC come earlier
    // in the file.
    EXPECT_EQ(element(xml, "IBAN", xml.find("<DbtrAcct>")), "DE89370400440532013000");
    EXPECT_EQ(element(xml, "BIC", xml.find("<DbtrAgt>")), "COBADEFF");
}

// Each order the bank would refuse is named with its reason, and no file is written.
TEST(SepaDatei, HostileFieldsAreRefusedAndNothingIsWritten)
{
    const std::string text =
        "Folgende Zahlungsaufträge enthalten Angaben, die die Bank nicht annimmt:\n\nMEIER: ";
    // Faults in the bank data are listed under a heading of their own, ahead of the faults in the
    // texts. An order with both kinds appears under both, with a blank line between.
    const std::string bank = "Folgende Zahlungsaufträge haben keine vollständige Bankverbindung:\n\nMEIER: ";
    // Lengths are measured on the text as it will be written. "Ü" and 69 letters are 70 characters
    // as typed, but UE makes them 71, which is too long. The purpose is measured with its lines
    // joined: "RECHNUNG 1", a blank and 130 letters make 141.
    std::vector<Verweigert> cases = {
        {"markup in the mandate reference",
         buchung({meier([](CDtaSatz& s) { s.m_strMandatsreferenz = "A&B</MndtId><X>"; })}),
         text + "Mandatsreferenz enthält das Zeichen „&“"},
        {"a mandate reference of 36",
         buchung({meier([](CDtaSatz& s) { s.m_strMandatsreferenz = std::string(36, '7'); })}),
         text + "Mandatsreferenz ist länger als 35 Zeichen"},
        {"a blank in the mandate reference",
         buchung({meier([](CDtaSatz& s) { s.m_strMandatsreferenz = "100 01(7)"; })}),
         text + "Mandatsreferenz enthält ein Leerzeichen"},
        {"an umlaut in the mandate reference",
         buchung({meier([](CDtaSatz& s) { s.m_strMandatsreferenz = "MÜ(7)"; })}),
         text + "Mandatsreferenz enthält das Zeichen „Ü“"},
        {"no mandate reference", buchung({meier([](CDtaSatz& s) { s.m_strMandatsreferenz = ""; })}),
         text + "Mandatsreferenz fehlt"},
        {"0x01 in the name", buchung({meier([](CDtaSatz& s) { s.m_strName = "ME\x01IER"; })}),
         text + "Kontoinhaber enthält ein Steuerzeichen"},
        {"0x0B in the name", buchung({meier([](CDtaSatz& s) { s.m_strName = "ME\x0BIER"; })}),
         text + "Kontoinhaber enthält ein Steuerzeichen"},
        {"0x1F in the purpose", buchung({meier([](CDtaSatz& s) { s.m_strVerwendung2 = "A\x1F"; })}),
         text + "Verwendungszweck enthält ein Steuerzeichen"},
        {"a line feed in the purpose", buchung({meier([](CDtaSatz& s) { s.m_strVerwendung1 = "A\nB"; })}),
         text + "Verwendungszweck enthält ein Steuerzeichen"},
        {"a C1 control in the name", buchung({meier([](CDtaSatz& s) { s.m_strName = "ME\u0085IER"; })}),
         text + "Kontoinhaber enthält ein Steuerzeichen"},
        {"a broken byte", buchung({meier([](CDtaSatz& s) { s.m_strName = "ME\xC3"; })}),
         text + "Kontoinhaber enthält ein ungültiges Zeichen"},
        {"markup in the name", buchung({meier([](CDtaSatz& s) { s.m_strName = "<b>MEIER</b>"; })}),
         text + "Kontoinhaber enthält das Zeichen „<“"},
        {"a letter outside the set", buchung({meier([](CDtaSatz& s) { s.m_strName = "ÉLAN"; })}),
         text + "Kontoinhaber enthält das Zeichen „É“"},
        {"a section sign in the purpose", buchung({meier([](CDtaSatz& s) { s.m_strVerwendung1 = "§ 5"; })}),
         text + "Verwendungszweck enthält das Zeichen „§“"},
        {"a name of 71", buchung({meier([](CDtaSatz& s) { s.m_strName = std::string(71, 'N'); })}),
         text + "Kontoinhaber ist länger als 70 Zeichen"},
        {"a name of 70 that the umlaut makes 71",
         buchung({meier([](CDtaSatz& s) { s.m_strName = "Ü" + std::string(69, 'N'); })}),
         text + "Kontoinhaber ist länger als 70 Zeichen"},
        {"a purpose of 141",
         buchung({meier([](CDtaSatz& s) { s.m_strVerwendung3 = std::string(130, 'Z'); })}),
         text + "Verwendungszweck ist länger als 140 Zeichen"},
        {"two faults of one order", buchung({meier([](CDtaSatz& s) {
             // Both faults are named in one message, in the order of the fields checked and
             // separated by a comma.
             s.m_strName = "A\tB";
             s.m_strMandatsreferenz = "";
         })}),
         text + "Kontoinhaber enthält ein Steuerzeichen, Mandatsreferenz fehlt"},
        {"an IBAN one digit short",
         buchung({meier([](CDtaSatz& s) { s.m_strIBAN = "DE8937040044053201300"; })}),
         bank + "IBAN DE8937040044053201300 ist ungültig: eine IBAN aus DE hat 22 Stellen, diese hat 21"},
        {"an IBAN of no country",
         buchung({meier([](CDtaSatz& s) { s.m_strIBAN = "XX89370400440532013000"; })}),
         bank + "IBAN XX89370400440532013000 ist ungültig: das Länderkennzeichen XX ist unbekannt"},
        {"bank data and text of one order", buchung({meier([](CDtaSatz& s) {
             s.m_strBIC = "";
             s.m_strVerwendung1 = "<";
         })}),
         bank + "BIC fehlt\n\n" + text + "Verwendungszweck enthält das Zeichen „<“"},
        {"the firm's name", firmaMit([](CDtaBuchung& b) { b.m_strName = "PRÜF & <GMBH>"; }),
         "Der eigene Kontoinhaber enthält das Zeichen „<“."},
        {"a creditor id with wrong check digits",
         firmaMit([](CDtaBuchung& b) { b.m_strGlaeubigerID = "DE97ZZZ09999999999"; }),
         "Die Gläubiger-ID in den Stammdaten fehlt oder ist ungültig."},
        {"a creditor id with a mistyped digit",
         firmaMit([](CDtaBuchung& b) { b.m_strGlaeubigerID = "DE98ZZZ09999999998"; }),
         "Die Gläubiger-ID in den Stammdaten fehlt oder ist ungültig."},
    };
    nichtsGeschrieben(cases, &CDtaBuchung::Pruefen, &CDtaBuchung::WriteSepaFile);
}

TEST(SepaDatei, CollectionDateSkipsTheWeekendAndIdsCarryTheStamp)
{
    // 2 March 2026 is a Monday.
    const char* const erwartet[] = {"2026-03-05", "2026-03-06", "2026-03-09", "2026-03-09",
                                    "2026-03-09", "2026-03-12", "2026-03-12"};
    // Monday to Sunday. Each date is three days on, moved to Monday when that is a weekend:
    // Wednesday the 4th leads to Saturday the 7th and so to the 9th. A stamp on Saturday or Sunday
    // counts from the following Monday, the 9th, and gives the 12th.
    for (int tag = 0; tag < 7; ++tag)
    {
        CDtaBuchung b = buchung({satz("X", 1)});
        // Two seconds before midnight local time is still the same day in UTC in winter, 22:59:58,
        // so the date part agrees between the ids and the creation time.
        b.m_Zeitpunkt = lokal(2026, 3, 2 + tag, 23, 59, 58);
        const std::string xml = b.SepaDaten();
        const std::string stempel =
            "202603" + std::string(tag + 2 < 10 ? "0" : "") + std::to_string(2 + tag) + "235958";
        EXPECT_EQ(element(xml, "ReqdColltnDt"), erwartet[tag]) << "day " << tag;
        EXPECT_EQ(element(xml, "MsgId"), "MES-ID-" + stempel);
        EXPECT_EQ(element(xml, "PmtInfId"), "PMT-ID1-" + stempel);
        EXPECT_EQ(element(xml, "CreDtTm"), Format("2026-03-%02dT22:59:58.000Z", 2 + tag)) << "UTC";
    }
    // Summer time: two hours to UTC, so a night stamp falls on the day before.
    CDtaBuchung b = buchung({satz("X", 1)});
    b.m_Zeitpunkt = lokal(2026, 7, 1, 1, 30, 0);
    const std::string xml = b.SepaDaten();
    EXPECT_EQ(element(xml, "CreDtTm"), "2026-06-30T23:30:00.000Z");
    // The id keeps the local time of 1 July although the creation time above falls on 30 June.
    EXPECT_EQ(element(xml, "MsgId"), "MES-ID-20260701013000");
}

TEST(DtaPruefung, IncompleteBankDataIsNamedBeforeAnyFileIsWritten)
{
    // Puts the heading and the payer's name before the reason, so the table below holds the
    // reasons alone.
    auto zahler = [](const char* was) {
        return "Folgende Zahlungsaufträge haben keine vollständige Bankverbindung:\n\nMEIER: " + std::string(was);
    };
    struct Case
    {
        const char* name;
        CDtaBuchung b;
        // Empty when the order passes. The highest amount, 999999999.99, is 99999999999 cents and
        // just fills the 11 digits of the DTAUS amount field; 1e9 would need 12. A bank code or
        // account number may be missing for SEPA, but one that is present must be well formed. A
        // connection that was not loaded is reported as such, although its fields are filled.
        std::string meldung;
    } cases[] = {
        {"complete", buchung({satz("MEIER", 5)}), ""},
        {"0,00", buchung({meier([](CDtaSatz& s) { s.m_Betrag = 0; })}), zahler("Betrag fehlt")},
        {"too much", buchung({meier([](CDtaSatz& s) { s.m_Betrag = 1e9; })}), zahler("Betrag zu hoch")},
        {"the most", buchung({meier([](CDtaSatz& s) { s.m_Betrag = 999999999.99; })}), ""},
        {"empty holder", buchung({meier([](CDtaSatz& s) { s.m_strName = " "; })}),
         zahler("Kontoinhaber fehlt")},
        {"empty IBAN", buchung({meier([](CDtaSatz& s) { s.m_strIBAN = ""; })}), zahler("IBAN fehlt")},
        {"IBAN with a wrong check sum",
         buchung({meier([](CDtaSatz& s) { s.m_strIBAN = "DE89370400440532013001"; })}),
         zahler("IBAN DE89370400440532013001 ist ungültig: die Prüfziffern stimmen nicht")},
        {"bad BIC", buchung({meier([](CDtaSatz& s) { s.m_strBIC = "COBADEF"; })}),
         zahler("BIC COBADEF ist ungültig")},
        {"no mandate date", buchung({meier([](CDtaSatz& s) { s.m_Mandatsdatum = CDatum(); })}),
         zahler("Datum des Lastschriftmandats fehlt")},
        {"two faults", buchung({meier([](CDtaSatz& s) {
             // The message follows the order of the checks, mandate date before BIC, and not the
             // order of these assignments.
             s.m_Mandatsdatum = CDatum();
             s.m_strBIC = "";
         })}),
         zahler("Datum des Lastschriftmandats fehlt, BIC fehlt")},
        {"bank code of 7", buchung({meier([](CDtaSatz& s) { s.m_strBankleitzahl = "3705019"; })}),
         zahler("Bankleitzahl 3705019 ist ungültig")},
        {"account of 11", buchung({meier([](CDtaSatz& s) { s.m_strKontonummer = "12345678901"; })}),
         zahler("Kontonummer 12345678901 ist ungültig")},
        {"account with blanks", buchung({meier([](CDtaSatz& s) { s.m_strKontonummer = "12 34"; })}), ""},
        {"SEPA only: no bank code, no account", buchung({meier([](CDtaSatz& s) {
             s.m_strBankleitzahl = "";
             s.m_strKontonummer = "";
         })}),
         ""},
        {"connection gone", buchung({meier([](CDtaSatz& s) { s.m_bBankverbindungGeladen = false; })}),
         zahler("Bankverbindung fehlt")},
        {"no orders", buchung({}), "Es wurde kein Zahlungsauftrag gefunden."},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.b.Pruefen(), c.meldung) << c.name;

    CDtaBuchung eigene = buchung({satz("MEIER", 5)});
    // Two faults of the firm are reported in paragraphs of their own, and the flawless order of
    // MEIER is not mentioned.
    eigene.m_strBIC = "";
    eigene.m_strGlaeubigerID = "DE98ZZZ";
    EXPECT_EQ(eigene.Pruefen(), "Die eigene Bankverbindung ist nicht vollständig: BIC fehlt.\n\n"
                                "Die Gläubiger-ID in den Stammdaten fehlt oder ist ungültig.");
    // SEPA asks for IBAN and BIC of the firm, not for its bank code and account number.
    CDtaBuchung nurSepa = buchung({satz("MEIER", 5)});
    nurSepa.m_strBankleitzahl = "";
    nurSepa.m_strKontonummer = "";
    EXPECT_EQ(nurSepa.Pruefen(), "");
    // Small letters and grouping blanks are accepted, and so is an id of another country with
    // letters in its national part. The schema check below shows that the form written to the file
    // is valid as well.
    for (const char* id : {"de98zzz09999999999", "DE98 ZZZ0 9999 9999 99", "IT66ZZZA1B2C3D4E5F6G7H8"})
    {
        CDtaBuchung b = buchung({satz("MEIER", 5)});
        b.m_strGlaeubigerID = id;
        EXPECT_EQ(b.Pruefen(), "") << id;
        EXPECT_EQ(kvtest::sepaSchemaFehler(b.SepaDaten()), "") << id;
    }
}

TEST(DtaBegleitzettel, TwoCoverSheetsAndTheVoucherOnPagesOfTheirOwn)
{
    CDtaSatz zwei = satz("<b>FETT</b>", 2.5, "EINS", "", "DREI");
    // Chosen so that the control sum of the accounts is easy to follow: 1234567 + 90 = 1234657.
    zwei.m_strKontonummer = "90";
    CDtaBuchung b = buchung({satz("MEIER", 1000), zwei});
    // Without a place the sheet shows the bare comma before the date.
    b.m_strOrt = "";
    // The sheet is produced in code page 1252, while the literals it is compared with here are
    // UTF-8; without the conversion no text with an umlaut would be found.
    const std::string html = Cp1252ToUtf8(b.BegleitzettelDaten());
    const std::string umbruch = "<h1 style=\"page-break-before:always\">&nbsp;</h1>";
    // Two page breaks split the document into three pages. The search for the second starts one
    // character after the first, or it would find the same one again.
    const size_t erste = html.find(umbruch), zweite = html.find(umbruch, erste + 1);
    ASSERT_NE(zweite, std::string::npos);
    EXPECT_EQ(html.find(umbruch, zweite + 1), std::string::npos) << "three pages";
    EXPECT_NE(html.find("<h1>&nbsp;</h1>"), std::string::npos);
    const std::string seite1 = html.substr(0, erste), seite2 = html.substr(erste, zweite - erste),
                      seite3 = html.substr(zweite);
    // Compared from the table on, because the second page begins with the page-break heading and
    // the first does not.
    EXPECT_EQ(seite1.substr(seite1.find("<table")), seite2.substr(seite2.find("<table")))
        << "the same sheet twice";
    EXPECT_NE(seite1.find("<tr><td><b>Ort, Datum</b></td><td>, 05.03.2026</td></tr>"), std::string::npos);
    EXPECT_NE(seite1.find("<td><b>Anzahl der Datensätze C</b></td><td>0000002</td>"), std::string::npos);
    EXPECT_NE(seite1.find("<td>1.002,50</td>"), std::string::npos);
    EXPECT_NE(seite3.find("Buchungsbeleg: Sammeleinziehungsauftrag"), std::string::npos);
    // The empty second purpose line is left out instead of leaving an empty line between the other
    // two.
    EXPECT_NE(seite3.find("EINS<br>\r\nDREI</td>"), std::string::npos);
    EXPECT_NE(seite3.find("&lt;b&gt;FETT&lt;/b&gt;"), std::string::npos);
    EXPECT_EQ(html.find("<b>FETT"), std::string::npos) << "a name never becomes markup";
    EXPECT_EQ(html.find('\n'), html.find("\r\n") + 1);

    // The control sums are those of the DTAUS file's E record.
    const Dtaus d(b.DtausDaten());
    // The sheet shows the sum with the same 17 digits and leading zeros as the record, so the
    // field can be compared as text.
    EXPECT_NE(seite1.find("der Zahlungspflichtigen</b></td><td>" + Dtaus::feld(d.e, 31, 17) + "</td>"),
              std::string::npos);
    EXPECT_NE(seite1.find("der Zahlstellen</b></td><td>" + Dtaus::feld(d.e, 48, 17) + "</td>"),
              std::string::npos);
    EXPECT_EQ(Dtaus::feld(d.e, 31, 17), "00000000001234657");
}

TEST(DtaDateien, AFileThatCannotBeWrittenLeavesNothingBehind)
{
    std::vector<CString> meldungen;
    MessageBoxHandler vorher = SetMessageBoxHandler([&](HWND, const CString& text, const CString&, UINT) {
        meldungen.push_back(text);
        return IDOK;
    });
    const fs::path dir = kvtest::uniqueTempDir("dta");
    CDtaBuchung b = buchung({satz("MEIER", 5)});
    // The folder "fehlt" is never created, so the file cannot be opened; the second attempt below
    // names an existing folder as the file.
    const fs::path fehlt = dir / "fehlt" / "DTAUS0.TXT";
    EXPECT_EQ(b.WriteDtausFile(fehlt.string()), DTA_NICHT_GESCHRIEBEN);
    EXPECT_EQ(b.WriteSepaFile(dir.string()), DTA_NICHT_GESCHRIEBEN) << "a folder is no file";
    // An ASSERT, because the next line reads the first message. There is one message per failed
    // attempt.
    ASSERT_EQ(meldungen.size(), 2u);
    EXPECT_EQ(meldungen[0],
              CString(("Die Datei " + fehlt.string() + " konnte nicht geschrieben werden.").c_str()));
    EXPECT_TRUE(fs::is_empty(dir)) << "no temporary file stays";

    const fs::path gut = dir / "DTAUS0.TXT";
    // The temporary stream is destroyed at the end of the statement, so the old content is on disk
    // and the file closed before the writer replaces it.
    std::ofstream(gut) << "alt";
    EXPECT_EQ(b.WriteDtausFile(gut.string()), DTA_GESCHRIEBEN);
    // One order makes 512 bytes; had the new data been appended to the old three, it would be 515.
    EXPECT_EQ(fs::file_size(gut), 128u + 256u + 128u);
    // One entry in the folder means the replaced file is there and no temporary file beside it.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1);
    SetMessageBoxHandler(vorher);
    fs::remove_all(dir);
}

TEST(DtaDateien, WindowsPathsAreOfferedInTheDocumentsFolder)
{
    for (const char* gemerkt : {"A:\\DTAUS0.TXT", "C:\\Daten\\DTAUS0.TXT", "Daten\\DTAUS0.TXT"})
    {
        // The file name after the last backslash is kept, and drive and folders are dropped,
        // whether the remembered path is absolute or relative.
        const std::string v = DateiVorschlag(gemerkt);
        EXPECT_TRUE(v.ends_with("/DTAUS0.TXT")) << v;
        EXPECT_EQ(v.find('\\'), std::string::npos) << v;
        EXPECT_EQ(v.find(':'), std::string::npos) << v;
    }
    // A path that is already absolute on this platform comes back unchanged.
    EXPECT_EQ(DateiVorschlag("/home/x/bank/DTAUS0.TXT"), "/home/x/bank/DTAUS0.TXT");
}
