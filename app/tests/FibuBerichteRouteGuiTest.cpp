// The bookkeeping reports reached from the program: Module, Finanzbuchhaltung, and the report
// links of its start page on the data set of the test server.
#include "core/Datenstamm.h"
#include "fibu/BerichteRes.h"
#include "fibu/FibuView.h"
#include "fibu/SummenSaldenListeDlg.h"
#include "fibu/UmastzsteuervoranmeldungDlg.h"
#include "fibu/resource.h"
#include "fibu/tests/FibuGui.h"
#include "fibu/tests/HtmlZeilen.h"
#include "platform/afxbase/CodePage.h"
#include "platform/afx/FileDialog.h"
#include "platform/winbase/TempDir.h"
#include "shell/MainFrameRes.h"
#include "app/tests/KorvdeskAppFixture.h"
#include "testsupport/DocumentsFolder.h"

#include <unistd.h>

#include <filesystem>

using kvafx::TestScript;
using kvtest::KorvdeskApp;

namespace
{
class FibuBerichteRoute : public KorvdeskApp
{
  protected:
    // The answers to the start dialogs are registered before start(), which brings them up. The
    // data set is inserted before the menu command, so that bookkeeping opens on a record with
    // company, city and fiscal year. Returns null when the program or its main frame does not come
    // up, so callers assert on the result first.
    CFibuView* openFibu()
    {
        createAdministratorOnStart();
        closeBirthdayListOnStart();
        if (!start() || !frame())
            return nullptr;
        CDatenstamm d;
        d.DatabaseName = m_datenstamm.c_str();
        d.CompanyName = "Prüf GmbH";
        d.City = "Köln";
        d.WirtschaftsjahrVon = "01.01.2026";
        d.WirtschaftsjahrBis = "31.12.2026";
        d.QuickInsert();
        frame()->SendMessage(WM_COMMAND, MAKEWPARAM(ID_FINANZBUCHHALTUNG, 0), 0);
        return openedView<CFibuView>(m_app->m_pFibuTemplate);
    }
    // Reads one date column from the row of this data set, written as in the dialogs, for example
    // 28.02.2026; NULL comes back as an empty string. The column name goes into the statement as
    // it is, so pass only a plain column name.
    std::string registry(const char* spalte)
    {
        return value(std::string("SELECT IFNULL(DATE_FORMAT(") + spalte +
                     ",'%d.%m.%Y'),'') FROM freedatabaselist WHERE DatabaseName='" + m_datenstamm + "'");
    }
};
} // namespace

TEST_F(FibuBerichteRoute, TheTrialBalanceKeepsItsPeriodAndWritesThePageOrTheFiles)
{
    PrivateDocuments docs;
    CFibuView* view = openFibu();
    ASSERT_NE(view, nullptr);
    fibutest::konto("1000", "Kasse");
    fibutest::konto("8400", "Erlöse");
    // The only booking of the test. It gives each of the two accounts 119,00, which is why the
    // total row below shows 119,00 in both amount columns and no remaining balance.
    ASSERT_NE(fibutest::buchen("8400", "1000", 119, 0, "05.02.2026"), 0u);

    // Without a stored period the fiscal year is offered; Enter in a field only moves on.
    TestScript::OnDialog(IDD_SUMMEN_SALDEN_LISTE, [](CDialog& d) {
        EXPECT_EQ(d.GetWindowText(), CString("Summen- und Saldenliste"));
        EXPECT_EQ(TestScript::Text(d, IDC_SUSA_VON), CString("01.01.2026"));
        EXPECT_EQ(TestScript::Text(d, IDC_SUSA_BIS), CString("31.12.2026"));
        // An end date other than the offered 31.12.2026 shows later that the stored period came
        // back and not the fiscal year again. The booking of 05.02. still lies inside it.
        TestScript::Type(d, IDC_SUSA_BIS, "28.02.2026");
        TestScript::PressKey(d, VK_RETURN);
        EXPECT_FALSE(d.IsEnded());
        TestScript::Click(d, IDOK);
    });
    TestScript::Click(*view, IDC_FIBU_SUMMEN_SALDEN);
    // The period confirmed with OK is now in the database; the second opening of the dialog below
    // takes its end date from there.
    EXPECT_EQ(registry("SummenUndSaldenListeBis"), "28.02.2026");
    // The page is written in the Windows code page, while the expected texts here are UTF-8, so it
    // is converted before comparing.
    const std::string html = Cp1252ToUtf8(fibutest::lesen(PrivateTempDir() + "/SummenSaldenListe.htm"));
    const std::vector<std::string> z = fibutest::zeilen(html);
    // Guards the access to z[2] and makes sure that the total row is a different one.
    ASSERT_GE(z.size(), 4u) << html;
    EXPECT_EQ(z[2], "L:1000|Kasse|119,00||119,00|");
    EXPECT_EQ(z.back(), "Summe Gesamt|119,00|119,00||");

    // The stored period comes back; with "CSV-Datei" the user is asked where each file goes,
    // starting in the documents folder, and told where it went.
    kvtest::DocumentsFolder dokumente;
    // Kept to show after the export that the working folder has not changed and that no CSV file
    // landed in it.
    const std::filesystem::path vorher = std::filesystem::current_path();
    // The answers are queued in the order in which the files are written: for each file first the
    // file dialog, then the message with its place.
    for (const char* name : {"SummenUndSalden.csv", "EB_JVZ_EN.csv"})
    {
        // The name is captured by value because the answer runs only at the click below, when this
        // loop is over. The documents folder outlives the click and can be captured by reference.
        TestScript::OnFileDialog([&dokumente, name](CFileDialog& f) {
            EXPECT_EQ(f.GetPathName(), CString((dokumente.dir() / name).c_str()));
            return int(IDOK);
        });
        TestScript::OnMessageBox(IDOK,
                                 ("Die Datei wurde gespeichert unter:\n" + (dokumente.dir() / name).string()).c_str());
    }
    TestScript::OnDialog(IDD_SUMMEN_SALDEN_LISTE, [](CDialog& d) {
        EXPECT_EQ(TestScript::Text(d, IDC_SUSA_BIS), CString("28.02.2026"));
        TestScript::Click(d, IDC_SUSA_CSV);
        TestScript::Click(d, IDOK);
    });
    TestScript::Click(*view, IDC_FIBU_SUMMEN_SALDEN);
    EXPECT_EQ(std::filesystem::current_path(), vorher);
    EXPECT_FALSE(std::filesystem::exists(vorher / "SummenUndSalden.csv")) << "nothing in the working folder";
    // One line per account with opposite signs, so the amounts add up to zero. The date is the end
    // of the period, 28.02., not the booking's 05.02.
    EXPECT_EQ(Cp1252ToUtf8(fibutest::lesen(dokumente.dir() / "SummenUndSalden.csv")),
              "1000;1195;-119,00;Übernahme Jahresverkehrszahlen;28.02.2026\n"
              "8400;1195;119,00;Übernahme Jahresverkehrszahlen;28.02.2026\n");
    const std::string eb = Cp1252ToUtf8(fibutest::lesen(dokumente.dir() / "EB_JVZ_EN.csv"));
    EXPECT_EQ(eb.substr(0, eb.find('\n')), "Prüf GmbH, Köln");
    EXPECT_NE(eb.find("Summe;;;;119,00;119,00;119,00;119,00\n"), std::string::npos) << eb;
}

TEST_F(FibuBerichteRoute, TheVatReturnOpensFromItsLinkAndWritesTheForm)
{
    PrivateDocuments docs;
    CFibuView* view = openFibu();
    ASSERT_NE(view, nullptr);
    fibutest::konto("1777", "USt 16 %");
    // The rate is needed to get from the tax on this account back to the turnover: 1.600,00 at 16
    // % is a base of 1600 / 0,16 = 10.000, the figure looked for in the form.
    exec("UPDATE `" + m_datenstammDb + "`.konto SET Prozent=16 WHERE Konto='1777'");
    ASSERT_NE(fibutest::buchen("1777", "1200", 1600, 0, "05.01.2026"), 0u);
    TestScript::OnDialog(IDD_UMSATZSTEUERVORANMELDUNG, [](CDialog& d) {
        EXPECT_EQ(d.GetWindowText(), CString("Umsatzsteuervoranmeldung"));
        EXPECT_EQ(TestScript::Text(d, IDC_USTVA_UST16), CString("1777"));
        // The button for the first quarter sets the periods 1 to 3, and the booking of 05.01.
        // falls into the first of them.
        TestScript::Click(d, IDC_USTVA_QUARTAL1);
        TestScript::Click(d, IDOK);
    });
    TestScript::Click(*view, IDC_FIBU_UMSATZSTEUER);
    const std::string html =
        Cp1252ToUtf8(fibutest::lesen(PrivateTempDir() + "/Umsatzsteuervoranmeldung.htm"));
    EXPECT_NE(html.find("Periode 1 - 3"), std::string::npos) << html;
    EXPECT_NE(html.find("10.000"), std::string::npos) << html;
    // The same OK also writes a PDF table next to the page; its text is checked as well.
    EXPECT_NE(fibutest::pdfText(PrivateTempDir() + "/UstTabelle.pdf").find("19% USt."), std::string::npos);
}

TEST_F(FibuBerichteRoute, TypedAccountsThatAreNotFourToSixDigitsAreRefusedAndNothingIsWritten)
{
    // Driven in code for now: typed key by key, each letter and blank opens the account search
    // (as it should); after FibuBankRoute.ALineIsBookedFromTheBankPanel... ran in the same
    // process, the click on "Abbrechen" of the second search opened while typing arrives as a
    // button event, but the dialog never gets its IDCANCEL and stays open.
    kvafx::TestScript::CodeDriven codeDriven;
    PrivateDocuments docs;
    CFibuView* view = openFibu();
    ASSERT_NE(view, nullptr);
    const std::string ust = PrivateTempDir() + "/Umsatzsteuervoranmeldung.htm";
    const std::string zins = PrivateTempDir() + "/Zinsberechnung.htm";
    // A page left by an earlier report in the same folder would look like one written in spite of
    // the refusal. Removing a file that does not exist is no error.
    std::filesystem::remove(ust);
    std::filesystem::remove(zins);
    // One refused input each: the dialog, its link on the start page, the field and the text
    // typed. "177" is too short with three digits, "1800000" too long with seven, and "18a0" has
    // the right length but contains a letter. The last member is only the middle of the message,
    // as the VAT return asks for "Kontonummern" and the interest dialog for "eine Kontonummer".
    struct Fall
    {
        UINT dialog, link;
        int feld;
        const char* konto;
        const char* meldung;
    } faelle[] = {
        {IDD_UMSATZSTEUERVORANMELDUNG, IDC_FIBU_UMSATZSTEUER, IDC_USTVA_VST7, "1571' OR '1'='1",
         "Kontonummern"},
        {IDD_UMSATZSTEUERVORANMELDUNG, IDC_FIBU_UMSATZSTEUER, IDC_USTVA_UST19, "177", "Kontonummern"},
        {IDD_ZINSBERECHNUNG, IDC_FIBU_ZINSBERECHNUNG, IDC_ZINS_KONTO, "1800000", "eine Kontonummer"},
        {IDD_ZINSBERECHNUNG, IDC_FIBU_ZINSBERECHNUNG, IDC_ZINS_KONTO, "18a0", "eine Kontonummer"},
    };
    for (const Fall& f : faelle)
    {
        TestScript::OnDialog(f.dialog, [&](CDialog& d) {
            TestScript::Type(d, f.feld, f.konto);
            // Registered before the click on OK, which brings the message up while the dialog is
            // still open.
            TestScript::OnMessageBox(IDOK,
                                     CString("Bitte geben Sie ") + f.meldung + " mit 4 bis 6 Ziffern ein.");
            TestScript::Click(d, IDOK);
            EXPECT_TRUE(d.GetSafeHwnd() != nullptr) << f.konto << ": the dialog stays open";
            // The refused OK has not ended the dialog, so it is cancelled here to let the click on
            // the link return.
            TestScript::Click(d, IDCANCEL);
        });
        TestScript::Click(*view, f.link);
        // Both pages are checked in each round, whichever dialog was used.
        EXPECT_FALSE(std::filesystem::exists(ust)) << f.konto;
        EXPECT_FALSE(std::filesystem::exists(zins)) << f.konto;
    }
}

TEST_F(FibuBerichteRoute, ProfitAndLossAndInterestOpenFromTheirLinks)
{
    PrivateDocuments docs;
    CFibuView* view = openFibu();
    ASSERT_NE(view, nullptr);
    fibutest::konto("1800", "Darlehen");
    fibutest::konto("8400", "Erlöse");
    ASSERT_NE(fibutest::buchen("8400", "1800", 1000, 0, "01.07.2026"), 0u);

    TestScript::OnDialog(IDD_GEWINN_VERLUST, [](CDialog& d) {
        EXPECT_EQ(d.GetWindowText(), CString("Gewinn- und Verlustrechnung"));
        // The period is typed and confirmed once; the second opening further down must offer it
        // again.
        TestScript::Type(d, IDC_GUV_VON, "01.01.2026");
        TestScript::Type(d, IDC_GUV_BIS, "31.12.2026");
        TestScript::Click(d, IDOK);
    });
    TestScript::Click(*view, IDC_FIBU_GEWINN_VERLUST);
    EXPECT_EQ(registry("GewinnVerlustRechnungBis"), "31.12.2026");
    std::vector<std::string> z =
        fibutest::zeilen(Cp1252ToUtf8(fibutest::lesen(PrivateTempDir() + "/GewinnVerlust.htm")));
    ASSERT_FALSE(z.empty());
    // The booking touches one revenue account and the loan account. Only the revenue counts
    // towards the result, so the profit is the full 1.000,00.
    EXPECT_EQ(z.back(), "Gewinn||1.000,00");
    TestScript::OnDialog(IDD_GEWINN_VERLUST, [](CDialog& d) {
        EXPECT_EQ(TestScript::Text(d, IDC_GUV_VON), CString("01.01.2026"));
        // Cancelled, as this opening only has to show the stored date.
        TestScript::Click(d, IDCANCEL);
    });
    TestScript::Click(*view, IDC_FIBU_GEWINN_VERLUST);

    // The interest on the loan account: 1.000,00 from 01.07. at 3,6 % over 183 days.
    TestScript::OnDialog(IDD_ZINSBERECHNUNG, [](CDialog& d) {
        EXPECT_EQ(d.GetWindowText(), CString("Zinsen berechnen"));
        TestScript::Type(d, IDC_ZINS_ZINSSATZ, "3,6");
        TestScript::Type(d, IDC_ZINS_KONTO, "1800");
        TestScript::Click(d, IDOK);
    });
    TestScript::Click(*view, IDC_FIBU_ZINSBERECHNUNG);
    z = fibutest::zeilen(Cp1252ToUtf8(fibutest::lesen(PrivateTempDir() + "/Zinsberechnung.htm")));
    ASSERT_FALSE(z.empty());
    // 1000 * 0,036 * 183 / 360 = 18,30: the days are counted by the calendar, but the year has 360
    // of them. With 365 the result would be 18,05.
    EXPECT_EQ(z.back(), "Summe|18,30");
    TestScript::OnDialog(IDD_ZINSBERECHNUNG, [](CDialog& d) {
        EXPECT_EQ(TestScript::Text(d, IDC_ZINS_KONTO), CString("1800"));
        // Only the first three characters are compared, so further decimals in the field do not
        // matter.
        EXPECT_EQ(TestScript::Text(d, IDC_ZINS_ZINSSATZ).Left(3), CString("3,6"));
        TestScript::Click(d, IDCANCEL);
    });
    TestScript::Click(*view, IDC_FIBU_ZINSBERECHNUNG);
}
