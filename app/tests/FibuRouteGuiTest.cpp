// The bookkeeping module reached from the program: Module, Finanzbuchhaltung, and its start
// page's commands on the data sets of the test server.
#include "core/Datenstamm.h"
#include "fibu/FibuKtoListDlg.h"
#include "fibu/FibuView.h"
#include "fibu/Kontoauszug.h"
#include "fibu/resource.h"
#include "fibu/tests/FibuGui.h"
#include "platform/afx/FileDialog.h"
#include "family/kvdata/records/Buchungszeile.h"
#include "family/kvimmoass/records/Konto.h"
#include "platform/winbase/TempDir.h"
#include "shell/MainFrameRes.h"
#include "app/tests/KorvdeskAppFixture.h"
#include "testsupport/RunCommand.h"

#include <wx/listctrl.h>

#include <cstdio>
#include <fstream>
#include <sstream>

using kvafx::TestScript;
using kvtest::KorvdeskApp;

namespace
{
// Runs the bookkeeping start page inside the started program against two data sets on the test
// server. SetUp derives the names of the second set, openFibu registers both sets and opens the
// module, and the tests then book lines through the static helpers and click the page's commands.
// Effects are checked in the dialogs, in the written files and directly in the tables. Answers to
// modal boxes and dialogs are registered before the click that raises them, because that click
// returns only after they close.
class FibuRoute : public KorvdeskApp
{
  protected:
    // The last eight characters of the test database's name keep the second set apart from those
    // of other runs; a shorter name would make substr throw. The display name has a space where
    // the database name has an underscore, and the switching test relies on that mapping.
    void SetUp() override
    {
        KorvdeskApp::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        m_zweiter = "Zweiter " + databaseName().substr(databaseName().size() - 8);
        m_zweiterDb = "Zweiter_" + databaseName().substr(databaseName().size() - 8);
    }
    // The program is stopped first so that it no longer works on the second database when that is
    // dropped. IF EXISTS covers the tests that never switch to the second set.
    void TearDown() override
    {
        stop();
        exec("DROP DATABASE IF EXISTS `" + m_zweiterDb + "`");
        KorvdeskApp::TearDown();
    }
    // Starts the program with both data sets registered and opens the bookkeeping module.
    CFibuView* openFibu(int closedFirst = 0)
    {
        createAdministratorOnStart();
        closeBirthdayListOnStart();
        if (!start() || !frame())
            return nullptr;
        // The rows are inserted after the start but before the menu command, so the module finds
        // both sets when it opens. closedFirst reaches only the first set; the second is
        // registered as open in either case.
        for (const std::string& name : {m_datenstamm, m_zweiter})
        {
            CDatenstamm d;
            d.DatabaseName = name.c_str();
            d.CompanyName = "Prüf GmbH";
            d.City = "Köln";
            d.Closed = name == m_datenstamm ? closedFirst : 0;
            d.QuickInsert();
        }
        frame()->SendMessage(WM_COMMAND, MAKEWPARAM(ID_FINANZBUCHHALTUNG, 0), 0);
        return openedView<CFibuView>(m_app->m_pFibuTemplate);
    }
    // Books one line, which yields two postings, and returns the line's ID, with 0 meaning
    // failure. With sollHaben 0 the posting on konto carries SollHaben 1 and the one on gegen
    // carries 0, so buchen("1000", "8400", 119, 0, ...) credits 1000 and debits 8400.
    static unsigned buchen(const char* konto, const char* gegen, double betrag, int sollHaben, const char* datum,
                           const char* text = "Buchung")
    {
        return fibutest::buchen(konto, gegen, betrag, sollHaben, datum, text);
    }
    static void konto(const char* nummer, const char* name) { fibutest::konto(nummer, name); }
    static void click(CFibuView& view, int id) { TestScript::Click(view, id); }
    std::string m_zweiter;
    std::string m_zweiterDb;
};
} // namespace

TEST_F(FibuRoute, TheModuleOpensItsStartPageAndSwitchesTheDataSet)
{
    CFibuView* view = openFibu();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(openModule(), "Fibu");
    EXPECT_EQ(view->GetDocument()->GetTitle(), CString(("Buchhaltung - " + m_datenstamm).c_str()));
    CComboBox& combo = view->m_ctrlDatenstamm;
    // Filling the combo explicitly must give exactly the two registered sets; entries left over
    // from an earlier fill would break the count.
    view->m_ctrlDatenstamm.Fill();
    ASSERT_EQ(combo.GetCount(), 2);
    EXPECT_EQ(TestScript::Text(*view, IDC_FIBU_DATENSTAMM), CString(m_datenstamm.c_str()));

    // Every command text is on the form; those whose tool is not built are greyed out.
    struct Command
    {
        int id;
        const char* text;
        bool enabled;
    };
    const Command commands[] = {
        {IDC_FIBU_BUCHEN, "Buchen...", true},
        {IDC_FIBU_KONTOAUSZUG, "Kontoauszug...", true},
        {IDC_FIBU_KONTENRAHMEN, "Kontenrahmen bearbeiten...", true},
        {IDC_FIBU_KONTENLISTE, "Kontenliste...", true},
        {IDC_FIBU_EINGABELISTE, "Liste der Eingaben...", true},
        {IDC_FIBU_EB_WERTE, "EB-Werte prüfen...", true},
        {IDC_FIBU_UMBUCHEN, "Umbuchen", true},
        {IDC_FIBU_BANKKONTO, "Bankkonto", true},
        {IDC_FIBU_ALLE_KONTOAUSZUEGE, "Alle Kontoauszüge drucken...", true},
        {IDC_FIBU_SUMMEN_SALDEN, "Summen- und Saldenliste...", true},
        {IDC_FIBU_GEWINN_VERLUST, "Gewinn- und Verlustrechnung...", true},
        {IDC_FIBU_UMSATZSTEUER, "Umsatzsteuervoranmeldung...", true},
        {IDC_FIBU_ZINSBERECHNUNG, "Zinsberechnung...", true},
        {IDC_FIBU_HINZUFUEGEN, "Hinzufügen...", true},
        {IDC_FIBU_BEWIRTUNG, "Bewirtungsbelege erfassen...", true},
        {IDC_FIBU_DEBITOREN_BUCHEN, "Debitoren buchen", true},
        {IDC_FIBU_DEBITOREN_LOESCHEN, "Debitorenbuchungen löschen", true},
        {IDC_FIBU_EXPORTIEREN, "Daten exportieren...", true},
        {IDC_FIBU_IMPORTIEREN, "Daten importieren...", true},
        {IDC_FIBU_ANB, "ANB", true},
        {IDC_FIBU_PDF, "PDF", true},
        {IDC_FIBU_FEHLER_FINDEN, "Fehler finden", true},
    };
    for (const Command& c : commands)
    {
        CWnd* w = view->GetDlgItem(c.id);
        ASSERT_NE(w, nullptr) << c.text;
        EXPECT_EQ(w->GetWindowText(), CString(c.text));
        // IsWindowEnabled returns an integer BOOL, so it is compared with 0 before it meets the
        // bool. A command that is greyed out takes false in the table.
        EXPECT_EQ(w->IsWindowEnabled() != 0, c.enabled) << c.text;
    }

    TestScript::OnMessageBox(IDOK, "Achtung, muss erst im Code OnCheck() aktiviert werden!!");
    click(*view, IDC_FIBU_FEHLER_FINDEN);

    // Choosing the other data set: profile, database and title follow.
    TestScript::Type(*view, IDC_FIBU_DATENSTAMM, m_zweiter.c_str());
    // The profile entry and the title are awaited rather than read once, since the switch need not
    // be finished when Type returns.
    KV_EXPECT_EQ_SOON(m_app->GetProfileString("Aktienverwaltung", "letzter Datenstamm", ""),
                      CString(m_zweiter.c_str()));
    KV_EXPECT_EQ_SOON(view->GetDocument()->GetTitle(), CString(("Buchhaltung - " + m_zweiter).c_str()));
    EXPECT_TRUE(tableExists(m_zweiterDb, "buchung"));
    // The booking names no data set and goes to the one now open. Its single line makes two
    // postings, hence 2 in the second database and 0 in the first.
    ASSERT_NE(buchen("1000", "8400", 50, 0, "03.02.2026"), 0u);
    EXPECT_EQ(value("SELECT COUNT(*) FROM `" + m_zweiterDb + "`.buchung"), "2");
    EXPECT_EQ(value("SELECT COUNT(*) FROM `" + m_datenstammDb + "`.buchung"), "0");
}

TEST_F(FibuRoute, AnbRebuildsThePostingsOfTheLinesAndAsksFirst)
{
    CFibuView* view = openFibu();
    ASSERT_NE(view, nullptr);
    const unsigned eins = buchen("1000", "8400", 119, 0, "05.01.2026");
    // A line with amount 0 is one the rebuild removes together with its postings, while the 119
    // line stays and is posted anew.
    const unsigned null = buchen("1200", "1000", 0, 1, "06.03.2026");
    ASSERT_NE(eins, 0u);
    ASSERT_NE(null, 0u);
    // A posting without a line, and a line whose period no longer fits its date.
    exec("INSERT INTO `" + m_datenstammDb +
         "`.buchung (IDParent,Konto,Auszug,Betrag,SollHaben,Gegenkonto,Belegnr,Datum,Periode,Text) VALUES "
         "(0,'1200','',10,0,'9000','','2026-01-01',1,'EB')");
    // The line is dated 5 January, so period 7 contradicts it. After the rebuild its postings must
    // show period 1 again, taken from the date.
    exec("UPDATE `" + m_datenstammDb + "`.buchungszeile SET Periode=7 WHERE ID=" + std::to_string(eins));
    // Flattens a whole table into one string in a fixed order, so that two snapshots can be
    // compared by plain equality.
    auto alle = [&](const char* table) {
        return value("SELECT GROUP_CONCAT(CONCAT_WS('|',IDParent,Konto,Betrag,SollHaben,Gegenkonto,Periode) "
                     "ORDER BY IDParent, Konto SEPARATOR ';') FROM `" +
                     m_datenstammDb + "`." + table);
    };
    // The snapshot is taken after the manual changes, so answering No must leave even the wrong
    // period and the posting without a line as they are.
    const std::string vorher = alle("buchung") + "/" + alle("buchungszeile");

    TestScript::OnMessageBox(IDNO, "Sollen alle Buchungen wirklich neu vorgenommen werden?");
    click(*view, IDC_FIBU_ANB);
    EXPECT_EQ(alle("buchung") + "/" + alle("buchungszeile"), vorher);

    TestScript::OnMessageBox(IDYES, "Sollen alle Buchungen wirklich neu vorgenommen werden?");
    click(*view, IDC_FIBU_ANB);
    EXPECT_EQ(value("SELECT COUNT(*) FROM `" + m_datenstammDb + "`.buchungszeile WHERE ID=" + std::to_string(null)),
              "0");
    EXPECT_EQ(value("SELECT COUNT(*) FROM `" + m_datenstammDb + "`.buchung WHERE IDParent=" + std::to_string(null)),
              "0");
    // A posting with IDParent 0 has no line it could be rebuilt from, so the rebuild has to keep
    // it, and exactly once.
    EXPECT_EQ(value("SELECT COUNT(*) FROM `" + m_datenstammDb + "`.buchung WHERE IDParent=0"), "1");

    // The rebuilt postings equal those a fresh booking of the same line writes.
    const std::string neu = value("SELECT GROUP_CONCAT(CONCAT_WS('|',Konto,Betrag,SollHaben,Gegenkonto,Periode) "
                                  "ORDER BY ID SEPARATOR ';') FROM `" +
                                  m_datenstammDb + "`.buchung WHERE IDParent=" + std::to_string(eins));
    // The same booking is made again as a reference. IDParent is left out of the comparison
    // because the two lines have different IDs.
    const unsigned frisch = buchen("1000", "8400", 119, 0, "05.01.2026");
    EXPECT_EQ(neu, value("SELECT GROUP_CONCAT(CONCAT_WS('|',Konto,Betrag,SollHaben,Gegenkonto,Periode) ORDER BY ID "
                         "SEPARATOR ';') FROM `" +
                         m_datenstammDb + "`.buchung WHERE IDParent=" + std::to_string(frisch)));
    // The literal guards against both paths being wrong in the same way: 1000 comes first with
    // SollHaben 1, then its counter account 8400 with 0, both in period 1.
    EXPECT_EQ(neu, "1000|119.00|1|8400|1;8400|119.00|0|1000|1");
}

TEST_F(FibuRoute, AClosedDataSetRefusesAnbAfterTheQuestion)
{
    CFibuView* view = openFibu();
    ASSERT_NE(view, nullptr);
    // The amount is 0 on purpose: a rebuild that went ahead would delete this line and its two
    // postings, so the unchanged "1/2" proves the refusal.
    ASSERT_NE(buchen("1000", "8400", 0, 0, "05.01.2026"), 0u);
    // The flag is set while the module is already open, so the refusal depends on the command
    // seeing the current table and not the state at opening. Without a WHERE clause it closes both
    // sets.
    exec("UPDATE freedatabaselist SET Closed=1");
    auto stand = [&] {
        return value("SELECT COUNT(*) FROM `" + m_datenstammDb + "`.buchungszeile") + "/" +
               value("SELECT COUNT(*) FROM `" + m_datenstammDb + "`.buchung");
    };
    ASSERT_EQ(stand(), "1/2");

    // With No, no second box is registered, as the notice about the closed set comes only after a
    // Yes.
    TestScript::OnMessageBox(IDNO, "Sollen alle Buchungen");
    click(*view, IDC_FIBU_ANB);
    TestScript::OnMessageBox(IDYES, "Sollen alle Buchungen");
    TestScript::OnMessageBox(IDOK, "Dieser Datenstamm ist geschlossen!");
    click(*view, IDC_FIBU_ANB);
    EXPECT_EQ(stand(), "1/2");
}

TEST_F(FibuRoute, AllStatementsListEachBookedAccountOnceInNumberOrder)
{
    PrivateDocuments docs;
    CFibuView* view = openFibu();
    ASSERT_NE(view, nullptr);
    // The accounts are created out of number order, so sorted output cannot come from insertion
    // order. The markup in the name has to arrive escaped in the page.
    konto("8400", "Erlöse <script>");
    konto("1000", "Kasse");
    konto("1200", "Bank");
    konto("4400", "Nie bebucht");
    // The three bookings touch 1000, 1200 and 8400 twice each, so a list made per posting instead
    // of per account would show duplicates.
    ASSERT_NE(buchen("1000", "8400", 10, 0, "05.01.2026"), 0u);
    ASSERT_NE(buchen("1000", "1200", 20, 1, "06.01.2026"), 0u);
    ASSERT_NE(buchen("1200", "8400", 30, 0, "07.01.2026"), 0u);

    const std::filesystem::path file = docs.dir() / "alle.htm";
    TestScript::OnFileDialog([&](CFileDialog& d) {
        d.SetPathName(CString(file.c_str()));
        return IDOK;
    });
    click(*view, IDC_FIBU_ALLE_KONTOAUSZUEGE);
    std::ifstream in(file);
    std::stringstream page;
    page << in.rdbuf();
    const std::string html = page.str();
    // Returns the offset of an account's sheet heading, so that comparing offsets compares the
    // order of the sheets.
    auto blatt = [&](const char* kopf) { return html.find(std::string("<big><big>Konto: ") + kopf); };
    const size_t kasse = blatt("1000 Kasse"), bank = blatt("1200 Bank"), erloese = blatt("8400 Erlöse &lt;script&gt;");
    // The presence checks must come before the order checks: npos is the largest size_t, so a
    // missing last sheet would pass the less-than comparison.
    ASSERT_NE(kasse, std::string::npos);
    ASSERT_NE(bank, std::string::npos);
    ASSERT_NE(erloese, std::string::npos);
    EXPECT_LT(kasse, bank);
    EXPECT_LT(bank, erloese);
    EXPECT_EQ(html.find("<big><big>Konto: 1000", kasse + 1), std::string::npos) << "once";
    EXPECT_EQ(html.find("Nie bebucht"), std::string::npos);
    EXPECT_EQ(html.find("<script>"), std::string::npos);

    // A cancelled file choice writes nothing.
    TestScript::OnFileDialog([](CFileDialog&) { return IDCANCEL; });
    click(*view, IDC_FIBU_ALLE_KONTOAUSZUEGE);

    // "PDF": the sheets of the booked accounts under the name "Kontoauszug".
    click(*view, IDC_FIBU_PDF);
    const std::string pdf = PrivateTempDir() + "/Kontoauszug.pdf";
    ASSERT_TRUE(std::filesystem::exists(pdf));
    // The error output is merged into the text, so a failing pdftotext explains itself in the
    // assertion message.
    const std::string text = kvtest::runCommand("pdftotext '" + pdf + "' - 2>&1");
    EXPECT_NE(text.find("Kasse"), std::string::npos) << text;
    EXPECT_NE(text.find("Bank"), std::string::npos) << text;
}

TEST_F(FibuRoute, StatementAndAccountListOpenFromTheStartPage)
{
    CFibuView* view = openFibu();
    ASSERT_NE(view, nullptr);
    konto("1000", "Kasse");
    konto("8400", "Erlöse 'x' %n <script>");
    ASSERT_NE(buchen("1000", "8400", 10, 0, "05.01.2026"), 0u);
    // Account 4711 is not created in the chart, which gives the account list its row with empty
    // number and name.
    ASSERT_NE(buchen("4711", "1000", 7, 0, "06.01.2026"), 0u);
    // The statement dialog takes its starting account from this profile entry, so it has to be
    // written before the click.
    m_app->WriteProfileString("Main", "Letzter Kontoauszug", "1000");

    TestScript::OnDialog(IDD_KONTOAUSZUG, [](CDialog& d) {
        auto& k = dynamic_cast<CKontoauszug&>(d);
        EXPECT_EQ(TestScript::Text(k, IDC_KONTOAUSZUG_KONTO), CString("1000"));
        // Account 1000 takes part in both bookings, once as account and once as counter account,
        // hence two entries.
        EXPECT_EQ(k.m_Liste.GetCount(), 2);
        EXPECT_EQ(k.m_strKopfzeile, CString("Konto: 1000 Kasse"));
        TestScript::Click(k, IDCANCEL);
    });
    click(*view, IDC_FIBU_KONTOAUSZUG);

    TestScript::OnDialog(IDD_FIBU_KTOLIST, [](CDialog& d) {
        auto& liste = dynamic_cast<CFibuKtoListDlg&>(d);
        EXPECT_EQ(d.GetWindowText(), CString(AfxGetApp()->GetProfileString("Aktienverwaltung", "letzter Datenstamm", "")));
        ASSERT_EQ(liste.m_Liste.GetCount(), 3);
        // The account missing from the chart comes first, with empty number and name.
        EXPECT_EQ(liste.m_Liste.GetCellText(0, 0), "");
        EXPECT_EQ(liste.m_Liste.GetCellText(0, 3), "7,00");
        // The balance is debit minus credit: 4711 has only a credit of 7, giving -7,00, just as
        // 1000 further down gives 7 - 10 = -3,00.
        EXPECT_EQ(liste.m_Liste.GetCellText(0, 4), "-7,00");
        // The account takes the side opposite to its line's: debit 7, credit 10.
        EXPECT_EQ(liste.m_Liste.GetCellText(1, 0), "1000");
        EXPECT_EQ(liste.m_Liste.GetCellText(1, 2), "7,00");
        EXPECT_EQ(liste.m_Liste.GetCellText(1, 3), "10,00");
        EXPECT_EQ(liste.m_Liste.GetCellText(1, 4), "-3,00");
        EXPECT_EQ(liste.m_Liste.GetCellText(2, 0), "8400");
        // Quotes, a percent sequence and markup must come through unchanged; unlike the HTML page,
        // the list shows the raw name.
        EXPECT_EQ(liste.m_Liste.GetCellText(2, 1), "Erlöse 'x' %n <script>");
        EXPECT_EQ(liste.m_Liste.GetCellText(2, 4), "10,00");
        // Registered inside the outer handler because the statement opens on top of the account
        // list, while that list is still running.
        TestScript::OnDialog(IDD_KONTOAUSZUG, [](CDialog& k) {
            EXPECT_EQ(TestScript::Text(k, IDC_KONTOAUSZUG_KONTO), CString("8400"));
            TestScript::Click(k, IDCANCEL);
        });
        wxWindow* w = liste.m_Liste.GetWx();
        // Activating a row is simulated with a hand-made event. Index 2 is the row of 8400, and
        // ProcessEvent runs the handler at once, so the statement has opened and closed before OK
        // is clicked.
        wxListEvent e(wxEVT_LIST_ITEM_ACTIVATED, w->GetId());
        e.m_itemIndex = 2;
        e.SetEventObject(w);
        w->GetEventHandler()->ProcessEvent(e);
        TestScript::Click(d, IDOK);
    });
    click(*view, IDC_FIBU_KONTENLISTE);
}
