// Bank files into the bank panel: the banking program's export chosen line by line in the
// table browser, protocols of collective orders splitting their statement line, linking lines
// to bookings and renumbering them ("NZ", "NS"), and moving the bookings of chosen lines ("UB").
#include "core/Table.h"
#include "core/Datenstamm.h"
#include "core/Global.h"
#include "fibu/BankImport.h"
#include "fibu/BankImportRes.h"
#include "fibu/BankRes.h"
#include "fibu/Bankkonto.h"
#include "fibu/FibuBankBuchenDlg.h"
#include "fibu/FibuBankkontoDlg.h"
#include "fibu/FibuUmbuchenDlg.h"
#include "fibu/SammellastschriftWaehlenDlg.h"
#include "fibu/tests/FibuGui.h"
#include "fibu/tests/Sammelprotokoll.h"
#include "platform/afx/FileDialog.h"
#include "platform/afx/Script.h"
#include "family/kvimmoass/records/Bankverbindung.h"
#include "shell/TableBrowserDlg.h"
#include "testsupport/ConnectionKiller.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

using kvafx::TestScript;

namespace
{
// The export's titles; "ä" and "ü" as the banking program writes them, in Windows-1252.
const char* const kTitel =
    "Laufende Nummer;Buchung;Buchungstag;Empf\xE4nger/Absender;Beg\xFCnstigter/Absender - "
    "Name;Buchungstext;Verwendungszweck;Verwendungszweckzeile 1;Betrag;Saldo;StarMoney "
    "Version;Textschl\xFCssel\n";

// Drives the bank panel by scripted clicks and checks the outcome through message box texts and
// SQL on the tables. Answers to the file dialog, the table browser and the message boxes are
// queued before the click that opens them, since the click runs the whole import. Statement lines
// are seeded by zeile and read back by zeilen as one string, so a single comparison covers
// numbers, names, amounts and balances. The derived fixture BankZuordnen goes on to linking,
// renumbering and moving bookings, including a closed data set and a connection lost halfway.
class BankImport : public FibuGuiTest
{
  protected:
    void SetUp() override
    {
        FibuGuiTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        ASSERT_EQ(CBankkonto().Exists(1), 1);
        ASSERT_EQ(CBankverbindung().Exists(1), 1);
        ASSERT_EQ(CGlobal().Exists(1), 1);
        ASSERT_EQ(CDatenstamm().Exists(1), 1);
        // The script is started afresh with a handler that turns whatever it reports into a
        // failure of the running test.
        TestScript::Finish();
        TestScript::Start([](const std::string& what) { ADD_FAILURE() << what; });
        konto("1200", "Bank");
        konto("4400", "Porto");
        konto("4920", "Telefon");
        konto("8400", "Erlöse");
        // The bank connection and the setting both name account 1200 and are written before the
        // dialog is created, so the panel finds them when it starts.
        CBankverbindung v;
        v.Fibukonto = "1200";
        v.QuickInsert();
        CGlobal().Set("FIBU Bankdaten Fibukonto", std::string("1200"));
        m_dlg = std::make_unique<CFibuBankkontoDlg>(nullptr);
        m_dlg->Show();
    }
    void TearDown() override
    {
        // The pointer is still null when SetUp left early. The window goes before the base fixture
        // is torn down, because the panel works on that fixture's database.
        if (m_dlg && m_dlg->GetSafeHwnd())
            m_dlg->DestroyWindow();
        m_dlg.reset();
        FibuGuiTest::TearDown();
    }
    std::string datei(const std::string& name, const std::string& inhalt)
    {
        // Binary mode keeps the bytes as given: line feeds are not turned into CR LF, and a NUL
        // inside the string is written too.
        const std::string path = (m_dir / name).string();
        std::ofstream(path, std::ios::binary) << inhalt;
        return path;
    }
    // "Importieren" with the file; in the table browser the rows chosen (all when none are named).
    void importieren(const std::string& path, std::vector<int> rows = {}, bool ok = true)
    {
        // The path is captured by value, so the queued handler does not depend on the caller's
        // string.
        TestScript::OnFileDialog([path](CFileDialog& d) {
            EXPECT_EQ(d.m_strTitle, CString("Bankdaten aus csv-Datei importieren"));
            d.SetPathName(path.c_str());
            return IDOK;
        });
        TestScript::OnDialog<CTableBrowserDlg>([rows, ok](CTableBrowserDlg& b) {
            std::vector<int> chosen = rows;
            // An empty list stands for every row, so this helper cannot express a choice of no
            // rows.
            if (chosen.empty())
                for (int i = 0; i < b.m_Table.GetRowCount(); ++i)
                    chosen.push_back(i);
            for (int i : chosen)
                b.m_List.SetItemState(i, LVIS_SELECTED, LVIS_SELECTED);
            // The marks in m_Table follow the list's selection with a delay. Clicking OK before
            // they have caught up could import fewer rows than were chosen.
            EXPECT_TRUE(kvtest::waitFor([&] { return b.m_Table.GetMarkedCount() == int(chosen.size()); }))
                << "the browser marks the chosen rows";
            TestScript::Click(b, ok ? IDOK : IDCANCEL);
        });
        // A cancelled browser ends without a message, so an answer is queued for the OK path
        // alone.
        if (ok)
            TestScript::OnMessageBox(IDOK);
        TestScript::Click(*m_dlg, IDC_BANKKONTO_IMPORTIEREN);
    }
    std::string lastMessage()
    {
        // The texts pile up over a test, so the newest one belongs to the last click; without any
        // box the result is empty.
        const auto& texts = TestScript::MessageBoxTexts();
        return texts.empty() ? std::string() : texts.back().str();
    }
    std::string value(const std::string& sql)
    {
        // Returns the first column of the first row. Both a missing row and an SQL NULL give the
        // text "NULL", which is also what GROUP_CONCAT yields over no rows, so tests compare with
        // "NULL" to say that nothing is there.
        CBankkonto t;
        MYSQL_RES* res = t.Query(sql.c_str());
        MYSQL_ROW row = t.FetchRow(res);
        std::string v = row && row[0] ? row[0] : "NULL";
        t.FreeResult(res);
        return v;
    }
    // The account's lines as "Nummer|Name|Betrag|Saldo" in number order.
    std::string zeilen()
    {
        return value(
            "SELECT GROUP_CONCAT(CONCAT_WS('|',Nummer,Name,Betrag,Saldo) ORDER BY Nummer SEPARATOR ' / ') "
            "FROM " +
            std::string(CBankkonto().GetFullTableName()) + " WHERE Fibukonto='1200'");
    }
    std::string bank() { return CBankkonto().GetFullTableName(); }
    // Qualifies a table with the test's own database, in backticks so that the name is taken
    // literally.
    std::string fibu(const char* table) { return std::string("`") + m_db.m_strName + "`." + table; }
    static unsigned zeile(double nummer, const char* name, double betrag, double saldo, const char* datum)
    {
        // The line belongs to account 1200, the one zeilen reads, and the returned ID serves to
        // link bookings to it or to select it in the list.
        return fibutest::bankzeile("1200", nummer, name, betrag, saldo, datum);
    }
    std::unique_ptr<CFibuBankkontoDlg> m_dlg;
};
} // namespace

TEST_F(BankImport, NewExportLinesAreCountedInTheSingularAndPluralAndNeverTwice)
{
    // The literal is split after \xF6 because the following "be" are hex digits and would be read
    // as part of the escape.
    const std::string eine =
        datei("eine.csv", std::string(kTitel) + "7;02.03.2026;;M\xFCller;;;2026-001;B\xFCrom\xF6" "bel;-500,00;"
                                                "1.500,00;;5\n");
    importieren(eine);
    EXPECT_EQ(lastMessage(), "Es wurde 1 neue Zeile importiert");
    EXPECT_EQ(zeilen(), "7.00|Müller|-500.00|1500.00") << "titles and texts read in the Windows code page";
    EXPECT_EQ(value("SELECT Verwendung FROM " + bank() + " WHERE Nummer=7"), "2026-001 Büromöbel")
        << "the purpose lines stay apart by a blank";

    const std::string drei =
        datei("drei.csv", std::string(kTitel) + "7;02.03.2026;;M\xFCller;;;Miete;;-500,00;1.500,00;;5\n" +
                              "8;;04.03.2026;;;Kontof\xFChrung;A<BR><BR><BR>;B<BR>;-4,50;1.495,50;;\n" +
                              "9;05.03.2026;;Bauer; GmbH;;;;1.200,00;2.695,50;;51\n" +
                              ";05.03.2026;;Ohne;;;;;1,00;;;\n");
    importieren(drei);
    // The four chosen rows are all accounted for: 8 and 9 are new, one has no number and 7 was
    // there before.
    EXPECT_EQ(lastMessage(),
              "Es wurden 2 neue Zeilen importiert\n1 Zeile hatte keine laufende Nummer\n1 Zeile war bereits "
              "importiert");
    EXPECT_EQ(zeilen(), "7.00|Müller|-500.00|1500.00 / 8.00|Kontoführung|-4.50|1495.50 / 9.00|Bauer "
                        "GmbH|1200.00|2695.50");
    EXPECT_EQ(value("SELECT CONCAT_WS('|',Datum,Verwendung) FROM " + bank() + " WHERE Nummer=8"),
              "2026-03-04|A B")
        << "the booking day stands in for an empty date; runs of <BR> become one blank";
    EXPECT_EQ(value("SELECT Textschluessel FROM " + bank() + " WHERE Nummer=9"), "51");

    // The row without a number is reported again because it was not stored the first time, while
    // 7, 8 and 9 are now all known.
    importieren(drei);
    EXPECT_EQ(lastMessage(),
              "Es wurden keine neuen Zeilen importiert\n1 Zeile hatte keine laufende Nummer\n3 Zeilen waren "
              "bereits importiert");
    EXPECT_EQ(m_dlg->m_Liste.GetCount(), 3) << "the list shows the imported lines";
}

TEST_F(BankImport, OnlyTheChosenRowsAreImportedAndCancelWritesNothing)
{
    const std::string path =
        datei("wahl.csv", std::string(kTitel) +
                              "1;02.03.2026;;Abel;;;;;10,00;10,00;;\n2;03.03.2026;;Berg;;;;;20,00;"
                              "30,00;;\n3;04.03.2026;;Cord;;;;;30,00;60,00;;\n");
    // The empty list selects all three rows before Cancel, so the empty table afterwards is due to
    // the cancelling and not to a missing selection.
    importieren(path, {}, false);
    EXPECT_EQ(zeilen(), "NULL");
    EXPECT_TRUE(TestScript::MessageBoxTexts().empty()) << "a cancelled browser says nothing";
    // Rows are counted from zero, so 0 and 2 are the lines numbered 1 and 3.
    importieren(path, {0, 2});
    EXPECT_EQ(zeilen(), "1.00|Abel|10.00|10.00 / 3.00|Cord|30.00|60.00");
}

TEST_F(BankImport, TheFileDecidesItsKindAndItsLastLineKeepsItsLastField)
{
    struct Case
    {
        const char* name;
        std::string inhalt;
        const char* message;
        const char* zeilen;
    };
    // The first case ends in the field "51" without a line feed, and that value must still arrive
    // in Textschluessel. A null message marks the case in which the file is refused.
    const Case cases[] = {
        {"no final line feed", std::string(kTitel) + "4;02.03.2026;;Abel;;;;;10,00;10,00;;51",
         "Es wurde 1 neue Zeile importiert", "4.00|Abel|10.00|10.00|51"},
        // Without the program's word and without an order line the file is no protocol either:
        // it is named, with the formats that are read, and no browser comes up.
        {"neither the program's word nor an order line", "Laufende Nummer;Buchung;Betrag\n5;02.03.2026;10,00\n",
         nullptr, "NULL"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        CBankkonto b;
        // Each case starts with an empty table, so "NULL" proves that its own file brought in
        // nothing.
        b.Execute("DELETE FROM " + bank());
        const std::string path = datei("art.csv", c.inhalt);
        if (c.message)
            importieren(path);
        else
        {
            TestScript::OnFileDialog([path](CFileDialog& d) {
                d.SetPathName(path.c_str());
                return IDOK;
            });
            // The expected part of the text is given here, while the full wording with the path is
            // compared below through KeinBankformat.
            TestScript::OnMessageBox(IDOK, "ist weder ein Export von StarMoney noch das Protokoll");
            TestScript::Click(*m_dlg, IDC_BANKKONTO_IMPORTIEREN);
        }
        EXPECT_EQ(lastMessage(), c.message ? std::string(c.message) : KeinBankformat(path));
        EXPECT_EQ(value("SELECT GROUP_CONCAT(CONCAT_WS('|',Nummer,Name,Betrag,Saldo,Textschluessel)) FROM " +
                        bank()),
                  c.zeilen);
    }
}

TEST_F(BankImport, ARowTheDatabaseRefusesIsCountedAsFailed)
{
    CBankkonto b;
    // The trigger raises an error for one name only, so the second of three inserts fails on the
    // server while its neighbours go through.
    ASSERT_TRUE(
        b.Execute("CREATE TRIGGER bankkonto_abgelehnt BEFORE INSERT ON " + bank() +
                  " FOR EACH ROW BEGIN IF NEW.Name='Abgelehnt' THEN SIGNAL SQLSTATE '45000'; END IF; END"));
    importieren(datei("abgelehnt.csv", std::string(kTitel) + "1;02.03.2026;;Abel;;;;;10,00;10,00;;\n"
                                                             "2;03.03.2026;;Abgelehnt;;;;;20,00;30,00;;\n"
                                                             "3;04.03.2026;;Cord;;;;;30,00;60,00;;\n"));
    // A trigger is dropped by its database's name, which is cut from the qualified table name in
    // front of the dot. Left in place it would go on refusing rows with that name.
    b.Execute("DROP TRIGGER IF EXISTS " + bank().substr(0, bank().find('.')) + ".bankkonto_abgelehnt");
    EXPECT_EQ(lastMessage(), "Es wurden 2 neue Zeilen importiert\n1 Zeile konnte nicht importiert werden.");
    EXPECT_EQ(zeilen(), "1.00|Abel|10.00|10.00 / 3.00|Cord|30.00|60.00") << "the other rows are committed";
}

TEST_F(BankImport, AFileThatCannotBeReadIsNamedAndNothingIsImported)
{
    // The path is only put together and no file is written there, so opening it must fail.
    const std::string path = (m_dir / "fehlt.csv").string();
    TestScript::OnFileDialog([path](CFileDialog& d) {
        d.SetPathName(path.c_str());
        return IDOK;
    });
    TestScript::OnMessageBox(IDOK, CString(("Die Datei " + path + " konnte nicht gelesen werden.").c_str()));
    TestScript::Click(*m_dlg, IDC_BANKKONTO_IMPORTIEREN);
    EXPECT_EQ(zeilen(), "NULL");
}

// A file the reader refuses is told by its name and line; nothing is offered or imported.
TEST_F(BankImport, AFileTheReaderRefusesIsToldByItsLineAndNothingIsImported)
{
    struct Case
    {
        const char* name;
        std::string inhalt;
        const char* grund;
    };
    const Case cases[] = {
        {"a title line not first",
         std::string("StarMoney Export\n") + kTitel + "1;02.03.2026;;Abel;;;;;10,00;10,00;;\n",
         "Zeile 2 hat 12 Felder, erwartet werden 1."},
        {"an export with an unterminated quote",
         std::string(kTitel) +
             "1;02.03.2026;;Abel;;;\"Miete;;10,00;10,00;;\n2;03.03.2026;;Berg;;;;;20,00;30,00;;\n",
         "In Zeile 2 wird ein Anführungszeichen bis zum Dateiende nicht geschlossen."},
        {"a protocol with a NUL",
         std::string("SEPA-Sammellastschrift\t\nPosten 1\t\nBetrag\t10,") + '\0' + "00\n",
         "Zeile 3 enthält ein Nullzeichen."},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const std::string path = datei("abgelehnt.csv", c.inhalt);
        const std::string meldung = "Die Datei \"" + path + "\" wird nicht eingelesen. " + c.grund;
        TestScript::OnFileDialog([path](CFileDialog& d) {
            d.SetPathName(path.c_str());
            return IDOK;
        });
        TestScript::OnMessageBox(IDOK, CString(meldung.c_str()));
        TestScript::Click(*m_dlg, IDC_BANKKONTO_IMPORTIEREN);
        // The text is compared in full, so both the line number and the reason must be right, not
        // merely the fact of a refusal.
        EXPECT_EQ(lastMessage(), meldung);
        EXPECT_EQ(zeilen(), "NULL");
    }
}

using fibutest::protokoll;
using fibutest::sepaLastschrift;
using fibutest::operator+;

TEST_F(BankImport, ACollectiveOrderSplitsItsStatementLineIntoItsItems)
{
    // The amount equals the order's total of 60,00, which is how the line fits the order although
    // its date is the 15th and the order's the 10th.
    zeile(4, "Sammellastschrift", 60, 1060, "15.03.2026");
    const std::string path =
        datei("sepa.txt", protokoll(sepaLastschrift("10.03.2026", "60,00", {"10,00", "20,00", "30,00"})));
    importieren(path);
    EXPECT_EQ(lastMessage(),
              "1 Sammelaufträge mit insgesamt 3 Posten wurden verbucht.\n\n0 Sammelaufträge wurden "
              "nicht verarbeitet.\n\n0 Sammelaufträge waren bereits verarbeitet.")
        << "a line five days after the order date is found";
    // The split line drops to 0.00 and keeps its balance, with the former amount added to its
    // name. The items run up to that balance: 1060 - 60 = 1000, then 1010, 1030 and 1060.
    EXPECT_EQ(zeilen(), "4.00|Sammellastschrift (60,00)|0.00|1060.00 / 4.01|70001 Zahler 1|10.00|1010.00 / "
                        "4.02|70002 Zahler 2|20.00|1030.00 / 4.03|70003 Zahler 3|30.00|1060.00");
    // The amount taken off the line is kept in BetragOrig, along with the number of items and the
    // order's own date.
    EXPECT_EQ(value("SELECT CONCAT_WS('|',BetragOrig,AnzahlPosten,Erstellungsdatum) FROM " + bank() +
                    " WHERE Nummer=4"),
              "60.00|3|2026-03-10");
    // An item carries the statement line's date, the 15th, and not the order's. Its counter
    // account is the number that also leads its name.
    EXPECT_EQ(
        value("SELECT CONCAT_WS('|',FibuGegenkonto,Datum,Verwendung) FROM " + bank() + " WHERE Nummer=4.02"),
        "70002|2026-03-15|Miete 2\r\n");

    // The line's amount is 0.00 by now, yet the order must be recognised as done and not reported
    // as lacking its line.
    importieren(path);
    EXPECT_EQ(lastMessage(),
              "0 Sammelaufträge mit insgesamt 0 Posten wurden verbucht.\n\n0 Sammelaufträge wurden "
              "nicht verarbeitet.\n\n1 Sammelaufträge waren bereits verarbeitet.");
}

TEST_F(BankImport, ProtocolKindsAndTheirStatementLines)
{
    struct Case
    {
        const char* name;
        std::vector<std::pair<std::string, std::string>> zeilen;
        const char* message;
        const char* lines;
    };
    // The + that joins the two orders into one list comes from fibutest through the using
    // declaration above; the standard library has none for vectors.
    const auto zwei = sepaLastschrift("10.03.2026", "30,00", {"10,00", "20,00"}) +
                      sepaLastschrift("12.03.2026", "7,00", {"3,00", "4,00"});
    const Case cases[] = {
        {"a credit transfer looks for the negative total and writes negative items",
         {{"SEPA-Sammel\xFC"
           "berweisung",
           ""},
          {"Erstellungsdatum", "10.03.2026"},
          {"Gesamtsumme: 150,00 EUR", ""},
          {"Posten 1", ""},
          {"Beg\xFCnstigter", "Bauer"},
          {"Betrag", "100,00"},
          {"Posten 2", ""},
          {"Beg\xFCnstigter", "Koch"},
          {"Betrag", "50,00"}},
         "1 Sammelaufträge mit insgesamt 2 Posten",
         "1.00|Ausgang (-150,00)|0.00|850.00 / 1.01|Bauer|-100.00|900.00 / 1.02|Koch|-50.00|850.00 / "
         "2.00|Eingang|30.00|1030.00 / 3.00|Klein|7.00|1037.00"},
        {"a classic order of one item is skipped and counted nowhere",
         {{"Sammellastschrift", ""},
          {"Erstellungsdatum", "10.03.2026"},
          {"Gesamtsumme: 30,00 EUR", ""},
          {"Posten 1", ""},
          {"Zahlungspflichtiger", "Einer"},
          {"Betrag", "30,00"}},
         "0 Sammelaufträge mit insgesamt 0 Posten wurden verbucht.\n\n0 Sammelaufträge wurden nicht "
         "verarbeitet.\n\n0",
         "1.00|Ausgang|-150.00|850.00 / 2.00|Eingang|30.00|1030.00 / 3.00|Klein|7.00|1037.00"},
        {"two orders in one file are two splits", zwei, "2 Sammelaufträge mit insgesamt 4 Posten",
         "1.00|Ausgang|-150.00|850.00 / 2.00|Eingang (30,00)|0.00|1030.00 / 2.01|70001 Zahler "
         "1|10.00|1010.00 / "
         "2.02|70002 Zahler 2|20.00|1030.00 / 3.00|Klein (7,00)|0.00|1037.00 / 3.01|70001 Zahler "
         "1|3.00|1033.00 / "
         "3.02|70002 Zahler 2|4.00|1037.00"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        CBankkonto b;
        // A split changes the statement lines, so each case deletes them and seeds the same three
        // again.
        b.Execute("DELETE FROM " + bank());
        zeile(1, "Ausgang", -150, 850, "10.03.2026");
        zeile(2, "Eingang", 30, 1030, "10.03.2026");
        zeile(3, "Klein", 7, 1037, "12.03.2026");
        importieren(datei("protokoll.txt", protokoll(c.zeilen)));
        // rfind from position 0 checks that the message begins with the expected text; the cases
        // leave out the rest of it.
        EXPECT_EQ(lastMessage().rfind(c.message, 0), 0u) << lastMessage();
        EXPECT_EQ(zeilen(), c.lines);
    }
}

TEST_F(BankImport, AFileWithItemsNotAddingUpOrAValueInAnotherFormIsRefusedWhole)
{
    // The message is UTF-8, so its umlaut takes two bytes, whereas the umlauts in the files are
    // single Windows-1252 bytes.
    const std::string nicht = "Die Datei wurde nicht importiert; es wurde nichts ge\xC3\xA4ndert.\n\n";
    struct Case
    {
        const char* name;
        std::string inhalt;
        std::string message;
    };
    const Case cases[] = {
        {"a collective order whose items do not add up to its total",
         protokoll(sepaLastschrift("10.03.2026", "300,00", {"100,00", "100,00"})),
         nicht + "Die 2 Posten des Sammelauftrags in Zeile 1 ergeben 200,00 EUR, seine Gesamtsumme ist "
                 "300,00 EUR."},
        {"an export amount with a point for decimals",
         std::string(kTitel) + "1;02.03.2026;;Abel;;;;;12.50;10,00;;\n",
         nicht + "Zeile 2, Spalte 9: \"12.50\" ist kein Betrag der Form 1.234,56 oder -1.234,56."},
        {"an export amount with the minus behind, which the export never writes",
         std::string(kTitel) + "1;02.03.2026;;Abel;;;;;12,50-;10,00;;\n",
         nicht + "Zeile 2, Spalte 9: \"12,50-\" ist kein Betrag der Form 1.234,56 oder -1.234,56."},
        {"an export date the calendar lacks, in the second row",
         std::string(kTitel) + "1;02.03.2026;;Abel;;;;;10,00;10,00;;\n2;31.02.2026;;Berg;;;;;1,00;11,00;;\n",
         nicht + "Zeile 3, Spalte 2: \"31.02.2026\" ist kein g\xC3\xBCltiges Datum der Form TT.MM.JJJJ."},
    };
    // This line matches the declared total of 300, so the first case is refused for its items' sum
    // of 200 and not for want of a statement line.
    zeile(4, "Sammellastschrift", 300, 1300, "10.03.2026");
    const std::string vorher = zeilen();
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        importieren(datei("falsch.csv", c.inhalt));
        EXPECT_EQ(lastMessage(), c.message);
        EXPECT_EQ(zeilen(), vorher) << "nothing is booked";
    }
}

TEST_F(BankImport, AProtocolLineOverTheLimitIsNamedAndNothingIsRead)
{
    auto z = sepaLastschrift("10.03.2026", "30,00", {"10,00", "20,00"});
    z[6].second = std::string(kBankdateiZeileMax, 'x');
    const std::string path = datei("lang.txt", protokoll(z));
    TestScript::OnFileDialog([path](CFileDialog& d) {
        d.SetPathName(path.c_str());
        return IDOK;
    });
    TestScript::OnMessageBox(IDOK,
                             CString(("Die Zeile 7 der Datei " + path +
                                      " ist l\xC3\xA4nger als 65536 Zeichen. Die Datei wurde nicht gelesen.")
                                         .c_str()));
    TestScript::Click(*m_dlg, IDC_BANKKONTO_IMPORTIEREN);
    EXPECT_EQ(zeilen(), "NULL");
}

TEST_F(BankImport, SeveralCandidateLinesAreOfferedForChoice)
{
    // Both lines have the order's amount and date, so neither can be picked without asking. The ID
    // of "Zweite" is kept to select that line later.
    const unsigned zweite = zeile(2, "Zweite", 30, 1030, "10.03.2026");
    zeile(1, "Erste", 30, 1000, "10.03.2026");
    const std::string path =
        datei("wahl.txt", protokoll(sepaLastschrift("10.03.2026", "30,00", {"10,00", "20,00"})));

    // OK without a row: the order is not processed.
    TestScript::OnDialog<CSammellastschriftWaehlenDlg>([](CSammellastschriftWaehlenDlg& d) {
        EXPECT_EQ(d.m_Liste.GetCount(), 2);
        // The first 40 characters are exactly the order's date, total and item count; what follows
        // is left open.
        EXPECT_EQ(TestScript::Text(d, IDC_SAMMELLASTSCHRIFT_TEXT).str().substr(0, 40),
                  "10.03.2026 Gesamtbetrag 30,00 - 2 Posten");
        TestScript::Click(d, IDOK);
    });
    importieren(path);
    EXPECT_NE(lastMessage().find("1 Sammelaufträge wurden nicht verarbeitet."), std::string::npos)
        << lastMessage();
    // The two seeded lines are still alone, so no items were written for the order that was left
    // undecided.
    EXPECT_EQ(value("SELECT COUNT(*) FROM " + bank()), "2");

    // The chosen line is split.
    TestScript::OnDialog<CSammellastschriftWaehlenDlg>([zweite](CSammellastschriftWaehlenDlg& d) {
        // Selecting by ID keeps the test independent of the order in which the candidates are
        // listed.
        EXPECT_TRUE(d.m_Liste.SelectRowByID(zweite));
        TestScript::Click(d, IDOK);
    });
    importieren(path);
    EXPECT_EQ(lastMessage().rfind("1 Sammelaufträge mit insgesamt 2 Posten", 0), 0u) << lastMessage();
    // Items are numbered after their line, so 2.01 and 2.02 show that "Zweite" was split; a split
    // of "Erste" would have given 1.01 and 1.02.
    EXPECT_EQ(value("SELECT GROUP_CONCAT(Nummer ORDER BY Nummer) FROM " + bank() + " WHERE Nummer>2"),
              "2.01,2.02");
}

namespace
{
// Adds to the import fixture what the buttons NZ, NS and UB need: a period entered as a user
// would, and a check that postings did not lose their booking line.
class BankZuordnen : public BankImport
{
  protected:
    // "Von" and "Bis" as typed, then the link.
    void zeitraum(const char* von, const char* bis)
    {
        TestScript::Type(*m_dlg, IDC_BANKKONTO_VON, von);
        TestScript::Type(*m_dlg, IDC_BANKKONTO_BIS, bis);
        // "Bis" is still focused after typing. Without moving on, its text would not be stored and
        // the wait below would run out.
        TestScript::Focus(*m_dlg, IDC_BANKKONTO_KONTO);
        // The fields' focus losses store the period.
        KV_ASSERT_SOON(CGlobal().GetText("FIBU Bankdaten von Datum") == von &&
                       CGlobal().GetText("FIBU Bankdaten bis Datum") == bis);
    }
    // Postings whose line is gone, or whose line's statement link is not its line's.
    std::string verwaist()
    {
        // The left join keeps postings without a matching booking line and gives them a null Z.ID.
        // Renumbering changes the line IDs, so each posting's IDParent has to change with them or
        // it is counted here.
        return value("SELECT COUNT(*) FROM " + fibu("buchung") + " B LEFT JOIN " + fibu("buchungszeile") +
                     " Z ON B.IDParent=Z.ID WHERE Z.ID IS NULL");
    }
};
} // namespace

TEST_F(BankZuordnen, LinesAreLinkedToTheirBookingsAndTheBookingsFollowTheStatement)
{
    const unsigned eins = zeile(1, "Porto", -50, 950, "03.03.2026");
    const unsigned zwei = zeile(2, "Miete", 200, 1150, "03.03.2026");
    // The item is built by hand with a fractional number, as splitting a collective order produces
    // it, and has its counter account from the start.
    CBankkonto item;
    item.Fibukonto = "1200";
    item.Nummer = 3.01;
    item.Name = "Posten";
    item.Betrag = 7;
    item.Datum = CString("03.03.2026");
    item.FibuGegenkonto = "8400";
    const unsigned posten = item.QuickInsert();
    zeile(4, "Fremd", 9, 9, "03.03.2026");
    // Booked outside the panel, in the opposite order of the statement.
    const unsigned miete = buchen("8400", "1200", 200, 0, "03.03.2026");
    const unsigned porto = buchen("4400", "1200", 50, 1, "03.03.2026");
    const unsigned postenBuchung = buchen("8400", "1200", 7, 0, "03.03.2026");
    // The two plain lines get the counter account that their booking has as Konto. "Fremd" gets
    // none and has no booking of 9 either, so three links are expected from four lines.
    for (auto [id, gegen] : {std::pair(eins, "4400"), std::pair(zwei, "8400")})
    {
        CBankkonto b;
        ASSERT_TRUE(b.Seek(int(id)));
        b.FibuGegenkonto = gegen;
        b.QuickUpdate();
    }
    // The rent must have the lower ID although it comes second on the statement. Otherwise the IDs
    // would already be in statement order and the later check would prove nothing.
    ASSERT_LT(miete, porto);

    // Every line is dated after the from-date, so the missing to-date alone is the reason that
    // nothing is linked.
    zeitraum("01.03.2026", "");
    TestScript::OnMessageBox(IDOK);
    TestScript::Click(*m_dlg, IDC_BANKKONTO_NZ);
    EXPECT_EQ(lastMessage(), "0 Buchungen der Fibu wurden zugeordnet.") << "an empty to-date takes no line";
    EXPECT_EQ(value("SELECT COUNT(*) FROM " + fibu("buchungszeile") + " WHERE IDBankkonto!=0"), "0");

    zeitraum("01.03.2026", "31.03.2026");
    TestScript::OnMessageBox(IDOK);
    TestScript::Click(*m_dlg, IDC_BANKKONTO_NZ);
    EXPECT_EQ(lastMessage(), "3 Buchungen der Fibu wurden zugeordnet.");
    const std::string z = fibu("buchungszeile");
    // Sorting by booking ID and printing the linked bank lines shows the new order: porto, rent,
    // item, although the rent was booked first.
    EXPECT_EQ(value("SELECT GROUP_CONCAT(IDBankkonto ORDER BY ID) FROM " + z + " WHERE IDBankkonto!=0"),
              std::to_string(eins) + "," + std::to_string(zwei) + "," + std::to_string(posten))
        << "the booking IDs follow the statement's running numbers, the item like any line";
    EXPECT_EQ(verwaist(), "0") << "every posting still belongs to its line";
    // None of the three original IDs may remain, not even that of a booking whose place in the
    // order was already right.
    EXPECT_EQ(value("SELECT COUNT(*) FROM " + z + " WHERE ID IN (" + std::to_string(miete) + "," +
                    std::to_string(porto) + "," + std::to_string(postenBuchung) + ")"),
              "0")
        << "renumbered";

    // "NS" again: new IDs, still in statement order, nothing lost.
    const std::string vorher = value("SELECT MAX(ID) FROM " + z);
    TestScript::Click(*m_dlg, IDC_BANKKONTO_NS); // says nothing
    // The smallest new ID lies above the largest old one, so every linked line was given a fresh
    // number. The values are compared as integers because as text "10" would sort before "9".
    EXPECT_GT(std::stoi(value("SELECT MIN(ID) FROM " + z + " WHERE IDBankkonto!=0")), std::stoi(vorher));
    EXPECT_EQ(value("SELECT GROUP_CONCAT(IDBankkonto ORDER BY ID) FROM " + z + " WHERE IDBankkonto!=0"),
              std::to_string(eins) + "," + std::to_string(zwei) + "," + std::to_string(posten));
    EXPECT_EQ(verwaist(), "0");
}

TEST_F(BankZuordnen, UBMovesTheBookingsOfTheSelectedLines)
{
    const unsigned eins = zeile(1, "Porto A", -50, 950, "03.03.2026");
    const unsigned zwei = zeile(2, "Porto B", -20, 930, "04.03.2026");
    const unsigned drei = zeile(3, "Miete", 200, 1130, "05.03.2026");
    // The bookings are made outside the panel and carry no bank line, so the link is written
    // straight into the booking line.
    auto link = [](unsigned bankzeile, unsigned buchungszeile) {
        CBuchungszeile z;
        ASSERT_TRUE(z.Seek(int(buchungszeile)));
        z.IDBankkonto = int(bankzeile);
        z.QuickUpdate();
    };
    link(eins, buchen("4400", "1200", 50, 1, "03.03.2026"));
    link(zwei, buchen("4400", "1200", 20, 1, "04.03.2026"));
    link(drei, buchen("8400", "1200", 200, 0, "05.03.2026"));
    // A posting with the old account on the counter side, and one with it on both sides.
    const unsigned zeileB = unsigned(std::stoi(
        value("SELECT ID FROM " + fibu("buchungszeile") + " WHERE IDBankkonto=" + std::to_string(zwei))));
    // Two further postings hang on the second line's booking: 1000/4400 has the old account on the
    // counter side only, 4400/4400 on both. They must end as 1000/4920 and 4920/4920.
    for (auto [konto, gegen] : {std::pair("1000", "4400"), std::pair("4400", "4400")})
    {
        CBuchung p;
        p.Konto = konto;
        p.Gegenkonto = gegen;
        p.Betrag = 1;
        p.Datum = CString("04.03.2026");
        p.IDParent = zeileB;
        ASSERT_NE(p.QuickInsert(), 0u);
    }
    // The postings are found through their booking lines and only for the first two bank lines;
    // the rent is not among them.
    const std::string postings = "SELECT GROUP_CONCAT(CONCAT(Konto,'/',Gegenkonto) ORDER BY ID) FROM " +
                                 fibu("buchung") + " WHERE IDParent IN (SELECT ID FROM " +
                                 fibu("buchungszeile") + " WHERE IDBankkonto IN (" + std::to_string(eins) +
                                 "," + std::to_string(zwei) + "))";
    const std::string vorher = value(postings);
    // Without a 4400 in the text the expected result below would equal the old one, and the test
    // would pass with nothing moved.
    ASSERT_NE(vorher.find("4400"), std::string::npos);

    CListeBankkonto& liste = m_dlg->m_Liste;
    // The lines were inserted after the panel was shown, so the list has to read them anew before
    // rows can be selected.
    liste.Reload();
    ASSERT_EQ(liste.GetCount(), 3);
    EXPECT_FALSE(m_dlg->m_ctrlUB.IsWindowEnabled());
    // The lines in number order: the first two.
    for (int row : {0, 1})
        liste.SetItemState(row, LVIS_SELECTED, LVIS_SELECTED);
    // The button is enabled some time after the selection, so clicking at once could meet a
    // disabled button.
    ASSERT_TRUE(kvtest::waitFor([&] { return m_dlg->m_ctrlUB.IsWindowEnabled(); }));

    struct Case
    {
        const char* typed;
        int answer;
        const char* message; // expected box, "" none
    };
    // Three ways to change nothing: a valid account with Cancel, an input that is not 4 to 6
    // digits and is told so, and a well-formed number without an account, which ends without a
    // box.
    const Case refused[] = {
        {"4920", IDCANCEL, ""},
        {"4920' OR '1'='1", IDOK, "Bitte geben Sie eine Kontonummer mit 4 bis 6 Ziffern ein."},
        {"4999", IDOK, ""}, // not in the chart of accounts
    };
    for (const Case& c : refused)
    {
        SCOPED_TRACE(c.typed);
        TestScript::OnDialog<CFibuUmbuchenDlg>([c](CFibuUmbuchenDlg& d) {
            TestScript::Type(d, IDC_FIBU_UMBUCHEN_KONTO, c.typed);
            TestScript::Click(d, c.answer);
        });
        // An answer is queued just for the case that brings up a box, so a box in the other two
        // cases would come unprepared.
        if (*c.message)
            TestScript::OnMessageBox(IDOK, c.message);
        TestScript::Click(*m_dlg, IDC_BANKKONTO_UB);
        EXPECT_EQ(value(postings), vorher) << "nothing changes";
    }

    TestScript::OnDialog<CFibuUmbuchenDlg>([](CFibuUmbuchenDlg& d) {
        TestScript::Type(d, IDC_FIBU_UMBUCHEN_KONTO, "4920");
        TestScript::Click(d, IDOK);
    });
    TestScript::Click(*m_dlg, IDC_BANKKONTO_UB);
    // The expected text is the old one with each 4400 replaced. The search can go on from the same
    // position because "4920" does not match again, so the loop ends.
    std::string erwartet = vorher;
    for (size_t at = erwartet.find("4400"); at != std::string::npos; at = erwartet.find("4400", at))
        erwartet.replace(at, 4, "4920");
    EXPECT_EQ(value(postings), erwartet) << "both lines' postings, on either side";
    // The booking lines themselves change their account as well, while the rent, which was not
    // selected, stays on 8400.
    EXPECT_EQ(value("SELECT GROUP_CONCAT(Konto ORDER BY ID) FROM " + fibu("buchungszeile")),
              "4920,4920,8400");
}

TEST_F(BankZuordnen, AClosedDataSetRefusesLinkingRenumberingAndMoving)
{
    const unsigned eins = zeile(1, "Porto", -50, 950, "03.03.2026");
    CBankkonto b;
    ASSERT_TRUE(b.Seek(int(eins)));
    b.FibuGegenkonto = "4400";
    b.QuickUpdate();
    const unsigned porto = buchen("4400", "1200", 50, 1, "03.03.2026");
    // The record names the test's own database and marks it closed, which is the state all three
    // buttons must respect.
    CDatenstamm d;
    d.DatabaseName = m_db.m_strName.c_str();
    d.Closed = 1;
    ASSERT_NE(d.QuickInsert(), 0u);
    zeitraum("01.03.2026", "31.03.2026");
    const std::string stand =
        "SELECT GROUP_CONCAT(CONCAT_WS('|',ID,Konto,IDBankkonto)) FROM " + fibu("buchungszeile");
    const std::string vorher = value(stand);

    TestScript::OnMessageBox(IDOK, "Dieser Datenstamm ist geschlossen!");
    TestScript::Click(*m_dlg, IDC_BANKKONTO_NZ);
    TestScript::OnMessageBox(IDOK, "Dieser Datenstamm ist geschlossen!");
    TestScript::Click(*m_dlg, IDC_BANKKONTO_NS);
    // UB can still be clicked and its dialog still asks for the account; the refusal comes after
    // OK. NZ and NS refuse without any dialog.
    ASSERT_TRUE(m_dlg->m_Liste.SelectRowByID(eins));
    ASSERT_TRUE(kvtest::waitFor([&] { return m_dlg->m_ctrlUB.IsWindowEnabled(); }));
    TestScript::OnDialog<CFibuUmbuchenDlg>([](CFibuUmbuchenDlg& dlg) {
        TestScript::Type(dlg, IDC_FIBU_UMBUCHEN_KONTO, "4920");
        TestScript::Click(dlg, IDOK);
    });
    TestScript::OnMessageBox(IDOK, "Dieser Datenstamm ist geschlossen!");
    TestScript::Click(*m_dlg, IDC_BANKKONTO_UB);
    EXPECT_EQ(value(stand), vorher);
    // The one booking keeps its ID, its account and the link 0, which rules out renumbering,
    // moving and linking in turn.
    EXPECT_EQ(value(stand), std::to_string(porto) + "|4400|0");
}

TEST_F(BankZuordnen, AConnectionLostWhileMovingRollsBackAndSaysSoOnce)
{
    const unsigned eins = zeile(1, "Porto", -50, 950, "03.03.2026");
    const unsigned porto = buchen("4400", "1200", 50, 1, "03.03.2026");
    CBuchungszeile z;
    ASSERT_TRUE(z.Seek(int(porto)));
    z.IDBankkonto = int(eins);
    z.QuickUpdate();
    // Postings and booking lines go into one text, parted by "/", so a change left behind in
    // either table shows up.
    const std::string stand =
        "SELECT CONCAT(GROUP_CONCAT(CONCAT_WS('|',Konto,Gegenkonto) ORDER BY ID),'/',(SELECT "
        "GROUP_CONCAT(Konto) FROM " +
        fibu("buchungszeile") + ")) FROM " + fibu("buchung");
    const std::string vorher = value(stand);
    m_dlg->m_Liste.Reload();
    ASSERT_TRUE(m_dlg->m_Liste.SelectRowByID(eins));
    ASSERT_TRUE(kvtest::waitFor([&] { return m_dlg->m_ctrlUB.IsWindowEnabled(); }));
    // The line's own update waits on the server, so the connection dies after the postings moved.
    exec("CREATE TRIGGER slow_line BEFORE UPDATE ON " + fibu("buchungszeile") +
         " FOR EACH ROW SET NEW.Text=IF(SLEEP(5)=0,NEW.Text,NEW.Text)");
    TestScript::OnDialog<CFibuUmbuchenDlg>([](CFibuUmbuchenDlg& dlg) {
        TestScript::Type(dlg, IDC_FIBU_UMBUCHEN_KONTO, "4920");
        TestScript::Click(dlg, IDOK);
    });
    TestScript::OnMessageBox(IDOK, "Die Verbindung zum Datenbankserver ist unterbrochen.");
    {
        // The thread ID is read from the fixture's connection before the click, and the pattern
        // names the statement during which that connection is to be cut. The inner block ends the
        // killer before the test goes on with its own statements.
        kvtest::ConnectionKiller killer(mysql_thread_id(m_db.GetMySQL()),
                                        "INFO LIKE 'UPDATE%buchungszeile%'");
        TestScript::Click(*m_dlg, IDC_BANKKONTO_UB);
    }
    // The trigger assigned the old text in either branch, so it added nothing but the delay, and
    // it is removed before the tables are read.
    exec("DROP TRIGGER " + fibu("slow_line"));
    EXPECT_EQ(value(stand), vorher) << "the moved postings are rolled back with the line";
    // The count must be exactly one: statements that fail after the first on the dead connection
    // must not each bring up a box of their own.
    EXPECT_EQ(std::count(TestScript::MessageBoxTexts().begin(), TestScript::MessageBoxTexts().end(),
                         CString("Die Verbindung zum Datenbankserver ist unterbrochen.")),
              1);
}

TEST_F(BankZuordnen, AConnectionLostWhileLinkingRollsBackTheLinksAndSaysSoOnce)
{
    const unsigned eins = zeile(1, "Porto", -50, 950, "03.03.2026");
    CBankkonto b;
    ASSERT_TRUE(b.Seek(int(eins)));
    // The counter account makes this line fit the booking below, so that NZ has a link to write
    // before the renumbering begins.
    b.FibuGegenkonto = "4400";
    b.QuickUpdate();
    buchen("4400", "1200", 50, 1, "03.03.2026");
    zeitraum("01.03.2026", "31.03.2026");
    // The text holds the lines' IDs and links as well as the postings' IDs and parents, so a link,
    // a new number or a copied posting left over would each change it.
    const std::string stand = "SELECT CONCAT(GROUP_CONCAT(CONCAT_WS('|',ID,IDBankkonto)),'/',(SELECT "
                              "GROUP_CONCAT(CONCAT_WS('|',ID,IDParent)) FROM " +
                              fibu("buchung") + ")) FROM " + fibu("buchungszeile");
    const std::string vorher = value(stand);
    // Renumbering's copies of the postings wait on the server, so the connection dies after the
    // link was written.
    exec("CREATE TRIGGER slow_posting BEFORE INSERT ON " + fibu("buchung") +
         " FOR EACH ROW SET NEW.Text=IF(SLEEP(5)=0,NEW.Text,NEW.Text)");
    TestScript::OnMessageBox(IDOK, "Die Verbindung zum Datenbankserver ist unterbrochen.");
    {
        // The pattern takes any INSERT of this connection; the slow one is the copy of a posting,
        // held up by the trigger.
        kvtest::ConnectionKiller killer(mysql_thread_id(m_db.GetMySQL()), "INFO LIKE 'INSERT%'");
        TestScript::Click(*m_dlg, IDC_BANKKONTO_NZ);
    }
    exec("DROP TRIGGER " + fibu("slow_posting"));
    EXPECT_EQ(value(stand), vorher) << "neither the link nor the renumbering stays";
    // Linking and renumbering run under one click, and the lost connection must be told once for
    // both together.
    EXPECT_EQ(std::count(TestScript::MessageBoxTexts().begin(), TestScript::MessageBoxTexts().end(),
                         CString("Die Verbindung zum Datenbankserver ist unterbrochen.")),
              1);
}
