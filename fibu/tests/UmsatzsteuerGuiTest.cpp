// The VAT advance return on a small data set: the remembered choices, the form lines of the
// page, the table chosen by the fiscal year and the printed per-period tables.
#include "core/Datenstamm.h"
#include "fibu/BerichteRes.h"
#include "fibu/UmastzsteuervoranmeldungDlg.h"
#include "fibu/tests/FibuGui.h"
#include "fibu/tests/HtmlZeilen.h"
#include "platform/afxbase/CodePage.h"
#include "platform/winbase/TempDir.h"

#include <functional>

using kvafx::TestScript;

namespace
{
// Drives the VAT dialog by script on a data set for the fiscal year 2007 and reads back what it
// leaves behind: the HTML form, the PDF tables and the stored choices. buchen() posts tax against
// the bank, run() opens the dialog and carries out a test's steps in it, and formular() and pdf()
// fetch the results as text. Output goes to the private temp folder under fixed names, so a result
// has to be read before a later run replaces it. Where a test needs another rate or fiscal year,
// it changes the database by SQL.
class Umsatzsteuer : public FibuGuiTest
{
  protected:
    void SetUp() override
    {
        FibuGuiTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        fibutest::datenstamm(databaseName(), "Prüf GmbH", "Köln", "01.01.2007", "31.12.2007");
        // Prozent is the rate from which the base is worked back: 1.600 of tax on an account with
        // 16 gives 10.000. 1200 has the rate 0 and serves as the counter account.
        exec("INSERT INTO konto (Konto,Bezeichnung,Art,Prozent) VALUES ('1775','USt 19',1,19),"
             "('1777','USt 16',1,16),('1771','USt 7',1,7),('1579','VSt 19',1,19),('1577','VSt 16',1,16),"
             "('1571','VSt 7',1,7),('1200','Bank',1,0)");
    }
    // A line of side 0 credits its account, 1 debits it.
    static void buchen(const char* konto, double betrag, int sollHaben, const char* datum)
    {
        // The amount is the tax itself, not a gross figure. A failed booking ends this helper
        // alone; the test goes on, marked as failed.
        ASSERT_NE(fibutest::buchen(konto, "1200", betrag, sollHaben, datum), 0u);
    }
    void run(std::function<void(CUmastzsteuervoranmeldungDlg&)> steps)
    {
        // The handler has to be registered before DoModal, which does not return until the dialog
        // has ended. The reference to steps stays valid because that happens within this function.
        TestScript::OnDialog(IDD_UMSATZSTEUERVORANMELDUNG, [&](CDialog& d) {
            steps(dynamic_cast<CUmastzsteuervoranmeldungDlg&>(d));
            // Steps that did not close the dialog end in a cancel here, as DoModal would otherwise
            // keep waiting. Tests rely on this to leave the dialog without OK.
            if (!d.IsEnded())
                TestScript::Click(d, IDCANCEL);
        });
        CUmastzsteuervoranmeldungDlg dlg;
        dlg.DoModal();
    }
    std::vector<std::string> formular(int von, int bis)
    {
        run([&](CUmastzsteuervoranmeldungDlg& d) {
            TestScript::Type(d, IDC_USTVA_VON, std::to_string(von).c_str());
            TestScript::Type(d, IDC_USTVA_BIS, std::to_string(bis).c_str());
            TestScript::Click(d, IDOK);
        });
        const std::string html =
            Cp1252ToUtf8(fibutest::lesen(PrivateTempDir() + "/Umsatzsteuervoranmeldung.htm"));
        EXPECT_NE(html.find("<title>korvane - Umsatzsteuervoranmeldung</title>"), std::string::npos);
        EXPECT_NE(html.find("Prüf GmbH, Köln"), std::string::npos);
        EXPECT_NE(html.find("<meta http-equiv=\"Content-Type\" content=\"text/html; charset=windows-1252\">"),
                  std::string::npos)
            << "the page says how it is written";
        EXPECT_NE(html.find("(Lieferungen und sonstige Leistungen einschl. unentgeltlicher Wertabgaben)"),
                  std::string::npos);
        std::vector<std::string> zeilen = fibutest::zeilen(html);
        // Only the amounts: line number, base and tax of the lines with figures.
        std::vector<std::string> kurz;
        for (const std::string& z : zeilen)
        {
            // Cuts out the second cell, the description: 28|text|10.000|1.600,00 becomes
            // 28|10.000|1.600,00. A line needs two bars for this; with fewer, b + 1 wraps to 0 and
            // the whole line is appended.
            const size_t a = z.find('|'), b = z.find('|', a + 1);
            kurz.push_back(z.substr(0, a) + "|" + z.substr(b + 1));
        }
        return kurz;
    }
    static std::string pdf(const char* name)
    {
        return fibutest::pdfText(PrivateTempDir() + "/" + name + ".pdf");
    }
};
} // namespace

TEST_F(Umsatzsteuer, FirstUseOffersPeriodOneAndTheUsualAccountsAndRemembersTheChoice)
{
    // The two values are typed but nothing is clicked, so run() cancels, and the next opening must
    // offer 1 again.
    run([](CUmastzsteuervoranmeldungDlg& d) {
        const std::pair<int, const char*> felder[] = {{IDC_USTVA_VON, "1"},      {IDC_USTVA_BIS, "1"},
                                                      {IDC_USTVA_UST19, "1775"}, {IDC_USTVA_UST16, "1777"},
                                                      {IDC_USTVA_UST7, "1771"},  {IDC_USTVA_VST19, "1579"},
                                                      {IDC_USTVA_VST16, "1577"}, {IDC_USTVA_VST7, "1571"}};
        for (const auto& [id, text] : felder)
            EXPECT_EQ(TestScript::Text(d, id), CString(text)) << id;
        TestScript::Type(d, IDC_USTVA_BIS, "3");
        TestScript::Type(d, IDC_USTVA_VST7, "1572");
    });
    // Cancel keeps nothing.
    run([](CUmastzsteuervoranmeldungDlg& d) { EXPECT_EQ(TestScript::Text(d, IDC_USTVA_BIS), CString("1")); });
    // The same entries, this time confirmed with OK, so the opening after it must show them.
    run([](CUmastzsteuervoranmeldungDlg& d) {
        TestScript::Type(d, IDC_USTVA_BIS, "3");
        TestScript::Type(d, IDC_USTVA_VST7, "1572");
        TestScript::Click(d, IDOK);
    });
    run([](CUmastzsteuervoranmeldungDlg& d) {
        EXPECT_EQ(TestScript::Text(d, IDC_USTVA_BIS), CString("3"));
        EXPECT_EQ(TestScript::Text(d, IDC_USTVA_VST7), CString("1572"));
    });
    // The fallback 0 differs from 3, so a missing entry cannot pass for a stored one.
    EXPECT_EQ(m_app->GetProfileInt("Finanzbuchhaltung\\Umsatzsteuervoranmeldung", "Periode bis", 0), 3u);
}

TEST_F(Umsatzsteuer, TheFormLinesShowBasesInWholeEurosAndTheRemainder)
{
    // The bases follow from the tax: 1600 / 0.16 = 10.000, 1900 / 0.19 = 10.000 and 86,42 / 0.07 =
    // 1.234,57. The VAT adds up to 3.586,42 and the input tax to 100 + 90 + 10 = 200, which leaves
    // 3.386,42.
    buchen("1777", 1600, 0, "15.01.2007");
    buchen("1775", 1900, 0, "15.02.2007");
    buchen("1771", 86.42, 0, "15.03.2007");
    buchen("1577", 100, 1, "15.03.2007");
    buchen("1579", 90, 1, "15.03.2007");
    buchen("1571", 10, 1, "15.03.2007");
    buchen("1777", 555, 0, "15.04.2007"); // after the span
    const std::vector<std::string> erwartet = {
        "Zeile||",
        "18||",
        "19|Bemessungsgrundlageohne Umsatzsteuer|Steuer",
        "27||",
        "|10.000|1.900,00",
        "28|10.000|1.600,00",
        "29|1.234|86,42", // 1.234,57 without its cents
        "43||3.586,42",
        "45|Übertrag|3.586,42",
        "4647||200,00",
        "53||3.386,42",
        "58||3.386,42",
    };
    std::vector<std::string> z = formular(1, 3);
    // Runs of white space in the page become one blank, so its line breaks and indents do not
    // count.
    for (std::string& s : z)
        s = std::regex_replace(s, std::regex("\\s+"), " ");
    EXPECT_EQ(z, erwartet);

    // Input tax above VAT: a negative remainder in lines 53 and 58.
    buchen("1577", 4000, 1, "20.03.2007");
    // Input tax is now 4.200,00, and 3.586,42 less that is -613,58. The size is checked before the
    // fixed positions 10 and 11 are read.
    z = formular(1, 3);
    ASSERT_EQ(z.size(), 12u);
    EXPECT_EQ(z[10], "53||-613,58");
    EXPECT_EQ(z[11], "58||-613,58");

    // A rate of 0 gives no base, the tax stays.
    exec("UPDATE konto SET Prozent=0 WHERE Konto='1777'");
    z = formular(1, 3);
    ASSERT_EQ(z.size(), 12u);
    EXPECT_EQ(z[5], "28||1.600,00");
}

TEST_F(Umsatzsteuer, TheTableFollowsTheYearOfTheLastPeriod)
{
    // periode counts months from the start of the fiscal year, and neunzehn tells whether the 19 %
    // table is expected. In a year from July 2006, period 6 is December 2006 and still has 16 %,
    // while period 7 is January 2007 and has 19 %. With an empty start and the end 30.06.2007 the
    // same two results are expected.
    struct Fall
    {
        const char* von;
        const char* bis;
        int periode;
        bool neunzehn;
    };
    const Fall faelle[] = {
        {"01.01.2007", "31.12.2007", 3, true},
        {"01.01.2007", "31.12.2007", 6, true},
        {"01.01.2006", "31.12.2006", 12, false},
        {"01.07.2006", "30.06.2007", 6, false},
        {"01.07.2006", "30.06.2007", 7, true},
        {"", "30.06.2007", 6, false},
        {"", "30.06.2007", 7, true},
        {"01.01.2024", "31.12.2024", 1, true},
    };
    for (const Fall& f : faelle)
    {
        // An empty start is stored as the zero date, and the closing part of STR_TO_DATE is then
        // left out as well. The std::string in front makes + join the pieces as text.
        exec(std::string("UPDATE freedatabaselist SET WirtschaftsjahrVon=") +
             (*f.von ? "STR_TO_DATE('" : "'0000-00-00'") + (*f.von ? std::string(f.von) + "','%d.%m.%Y')" : "") +
             ", WirtschaftsjahrBis=STR_TO_DATE('" + f.bis + "','%d.%m.%Y')");
        EXPECT_EQ(UStTabelle19(f.periode), f.neunzehn) << f.von << " " << f.periode;
    }
}

TEST_F(Umsatzsteuer, QuarterLinksPrintTheirPeriodsEachIntoAFileOfItsOwn)
{
    // The squares give the months different amounts, from 100 in January to 14.400 in December, so
    // the amounts found in a table tell which periods it holds.
    for (int p = 1; p <= 12; ++p)
        buchen("1775", p * p * 100, 0,
               ("15." + std::string(p < 10 ? "0" : "") + std::to_string(p) + ".2007").c_str());
    run([](CUmastzsteuervoranmeldungDlg& d) { TestScript::Click(d, IDC_USTVA_QUARTAL2); });
    std::string text = pdf("UstTabelle");
    EXPECT_NE(text.find("19% USt."), std::string::npos) << text;
    EXPECT_NE(text.find("Wirtschaftsjahr vom 01.01.2007 bis 31.12.2007, Prüf GmbH, Köln"), std::string::npos);
    // April's 4 * 4 * 100. The leading blank keeps a search from hitting the tail of a larger
    // amount, as 900,00 would in 4.900,00.
    EXPECT_NE(text.find(" 1.600,00"), std::string::npos) << text;
    EXPECT_EQ(text.find(" 900,00"), std::string::npos) << text;
    // The quarter link stores its span without OK being clicked; the second quarter starts with
    // period 4.
    EXPECT_EQ(m_app->GetProfileInt("Finanzbuchhaltung\\Umsatzsteuervoranmeldung", "Periode von", 0), 4u);

    // "Liste drucken": the span as typed, stored like the quarters store theirs.
    run([](CUmastzsteuervoranmeldungDlg& d) {
        TestScript::Type(d, IDC_USTVA_VON, "2");
        TestScript::Type(d, IDC_USTVA_BIS, "2");
        TestScript::Click(d, IDC_USTVA_LISTE_DRUCKEN);
    });
    text = pdf("UstTabelle");
    EXPECT_NE(text.find(" 400,00"), std::string::npos) << text;
    // The file name is the one used before, so the missing April amount also shows that the
    // earlier table was replaced.
    EXPECT_EQ(text.find(" 1.600,00"), std::string::npos) << text;
    EXPECT_EQ(m_app->GetProfileInt("Finanzbuchhaltung\\Umsatzsteuervoranmeldung", "Periode bis", 0), 2u);

    // Removed so that the first quarter read below cannot be the table left by the previous step.
    std::filesystem::remove(PrivateTempDir() + "/UstTabelle.pdf");
    run([](CUmastzsteuervoranmeldungDlg& d) {
        TestScript::Click(d, IDC_USTVA_ALLE_QUARTALE);
        // Read while the script still has the dialog: after the four quarters the fields show the
        // last one.
        EXPECT_EQ(TestScript::Text(d, IDC_USTVA_VON), CString("10"));
        EXPECT_EQ(TestScript::Text(d, IDC_USTVA_BIS), CString("12"));
    });
    // The first quarter takes the plain name, the other three are numbered from 0.
    const char* const namen[4] = {"UstTabelle", "UstTabelle_0", "UstTabelle_1", "UstTabelle_2"};
    for (int q = 0; q < 4; ++q)
    {
        text = pdf(namen[q]);
        for (int p = 1; p <= 12; ++p)
        {
            // The twelve amounts are searched for in each of the four files. For q = 1 the
            // condition is p > 3 and p <= 6: 1.600, 2.500 and 3.600 must be there, the other nine
            // must not.
            CMoney m(p * p * 100);
            EXPECT_EQ(text.find(std::string(" ") + m.Str(2)) != std::string::npos,
                      p > q * 3 && p <= q * 3 + 3)
                << namen[q] << " " << p << "\n"
                << text;
        }
    }
}

TEST_F(Umsatzsteuer, TheTablePrintsPeriodLinesAndTheirTotals)
{
    // 160 at 16 % means a base of 1.000; less the 7 of input tax in the next line, 153 remains to
    // be paid.
    buchen("1777", 160, 0, "15.01.2006");
    buchen("1571", 7, 1, "15.01.2006");
    struct Fall
    {
        int von, bis;
        const char* ust;
        std::vector<std::string> enthalten;
        std::vector<std::string> nicht;
    };
    const Fall faelle[] = {
        // One period: its line and a totals line equal to it.
        {1, 1, "1777", {"16% USt.", "Netto 16%", "16% VSt.", "1.000,00", "160,00", "153,00"}, {"19%"}},
        // An account that does not exist: zero in its columns.
        {1, 1, "4711", {"Summe"}, {"160,00", "1.000,00"}},
        // First after last: titles and a totals line of zeros.
        {3, 2, "1777", {"Periode", "Summe"}, {"160,00", "7,00"}},
    };
    // The year 2006 selects the 16 % table and makes January 2006, the month of both bookings,
    // period 1.
    exec("UPDATE freedatabaselist SET WirtschaftsjahrVon='2006-01-01', WirtschaftsjahrBis='2006-12-31'");
    for (const Fall& f : faelle)
    {
        // A new object for each case, so the accounts that are not set here keep their defaults.
        UStKonten k;
        k.von = f.von;
        k.bis = f.bis;
        k.ust16 = f.ust;
        ASSERT_TRUE(UStTabelleDrucken(k, "Tabelle"));
        const std::string text = pdf("Tabelle");
        for (const std::string& s : f.enthalten)
            EXPECT_NE(text.find(s), std::string::npos) << f.ust << " " << s << "\n" << text;
        for (const std::string& s : f.nicht)
            EXPECT_EQ(text.find(s), std::string::npos) << f.ust << " " << s << "\n" << text;
        // Holds for the first case alone. The pattern below asks for 1.000,00, which the other two
        // cases must not contain.
        if (f.von == 1 && std::string(f.ust) == "1777")
        {
            // The period line and the totals line carry the same eight amounts.
            std::smatch zeile, summe;
            // The capture starts at the net amount and leaves out the period number, so it can be
            // compared with the text behind "Summe". The .* does not cross a line break.
            ASSERT_TRUE(std::regex_search(text, zeile, std::regex("\\n\\s*1\\s+(1\\.000,00.*)\\n"))) << text;
            ASSERT_TRUE(std::regex_search(text, summe, std::regex("\\nSumme\\s+(.*)\\n"))) << text;
            EXPECT_EQ(std::regex_replace(std::string(zeile[1]), std::regex("\\s+"), " "),
                      std::regex_replace(std::string(summe[1]), std::regex("\\s+"), " "));
        }
    }
    // A rate of 0: the VAT stays, its net column is empty instead of a division by zero.
    exec("UPDATE konto SET Prozent=0 WHERE Konto='1777'");
    // The period keeps its defaults, which have to cover January for the 160,00 to appear.
    UStKonten null;
    null.ust16 = "1777";
    ASSERT_TRUE(UStTabelleDrucken(null, "Tabelle"));
    const std::string ohneSatz = pdf("Tabelle");
    EXPECT_NE(ohneSatz.find("160,00"), std::string::npos) << ohneSatz;
    EXPECT_EQ(ohneSatz.find("1.000,00"), std::string::npos) << ohneSatz;
    // Traces that a division by zero could leave in the text: a spreadsheet error, an infinity or
    // a not-a-number.
    for (const char* kaputt : {"#ZAHL!", "inf", "nan"})
        EXPECT_EQ(ohneSatz.find(kaputt), std::string::npos) << kaputt;

    // The 19 % table differs only in its three titles.
    exec("UPDATE freedatabaselist SET WirtschaftsjahrVon='2008-01-01', WirtschaftsjahrBis='2008-12-31'");
    // No booking is dated 2008, so this part checks the titles and no amounts.
    UStKonten k;
    ASSERT_TRUE(UStTabelleDrucken(k, "Tabelle"));
    const std::string text = pdf("Tabelle");
    for (const char* titel :
         {"Netto 19%", "19% USt.", "19% VSt.", "Netto 7%", "7% USt.", "7% VSt.", "VSt. Summe"})
        EXPECT_NE(text.find(titel), std::string::npos) << titel;
    EXPECT_EQ(text.find("16%"), std::string::npos);
}

// A booking, its reversal and its correction: the table counts the tax once, as the return does.
TEST_F(Umsatzsteuer, TheTableCountsReversalsAsTheReturnDoes)
{
    // 190 - 190 + 190 leaves 190, which is a base of 1.000 at 19 %. Leaving out the reversal would
    // give 380, adding it would give 570.
    buchen("1775", 190, 0, "15.01.2007");
    buchen("1775", 190, 1, "16.01.2007"); // the reversal
    buchen("1775", 190, 0, "17.01.2007"); // the correction
    buchen("1579", 19, 1, "15.01.2007");
    buchen("1775", 95, 0, "15.02.2007");
    buchen("1579", 38, 1, "15.02.2007");
    run([](CUmastzsteuervoranmeldungDlg& d) {
        TestScript::Type(d, IDC_USTVA_VON, "1");
        TestScript::Type(d, IDC_USTVA_BIS, "2");
        TestScript::Click(d, IDC_USTVA_LISTE_DRUCKEN);
    });
    // Collapses blanks and tabs but keeps the line breaks, which the searches below need to tie
    // the amounts to the start and end of a line.
    const std::string text = std::regex_replace(pdf("UstTabelle"), std::regex("[ \\t]+"), " ");
    // Netto 19 %, 19 % USt., 19 % VSt., VSt. Summe, Zahlung; the empty 7 % columns show nothing.
    EXPECT_NE(text.find("\n 1 1.000,00 190,00 19,00 19,00 171,00\n"), std::string::npos) << text;
    // 95 / 0.19 = 500, and 95 - 38 = 57 is left to pay. The input tax stands there twice, under
    // its rate and in the input tax total.
    EXPECT_NE(text.find("\n 2 500,00 95,00 38,00 38,00 57,00\n"), std::string::npos) << text;
    // The totals add the two periods: 190 + 95 = 285, 19 + 38 = 57, and 171 + 57 = 228.
    EXPECT_NE(text.find("\nSumme 1.500,00 285,00 57,00 57,00 228,00\n"), std::string::npos) << text;
}
