// The loan dialog of the older financing page as the user reaches it: Module,
// Immobilienassistent, "Finanzierung" with the older masks, "B&earbeiten..." on a loan. The
// yearly amounts, the building-society fee and rate, the repayment plan, the company defaults
// and a server connection lost while the dialog writes.
#include "addresses/EigenschaftenBearbeitenDlg.h"
#include "core/Datenbank.h"
#include "core/Global.h"
#include "core/UserVal.h"
#include "immoass/property/Darlehen.h"
#include "immoass/property/Tilgungssatz.h"
#include "immoass/calc/VKosten.h"
#include "immoass/property/Zinssatz.h"
#include "immoass/financingdialogs/DarlehenEditRes.h"
#include "immoass/financingdialogs/FinancingRes.h"
#include "immoass/financingdialogs/ImmobilienDarlehenEditDlg.h"
#include "immoass/financingdialogs/ImmobilienDarlehenListDlg.h"
#include "immoass/property/tests/PrivateFolder.h"
#include "immoass/property/ImmoBild.h"
#include "immoass/view/ImmoassView.h"
#include "immoass/view/ImmoassViewRes.h"
#include "immoass/financingdialogs/ZinssaetzeRes.h"
#include "family/kvdata/windows/User.h"
#include "platform/winbase/DesktopOpen.h"
#include "shell/MainFrameRes.h"
#include "app/tests/KorvdeskAppFixture.h"
#include "testsupport/RunCommand.h"
#include "testsupport/TestDatabase.h"

#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>

using kvafx::TestScript;
using kvtest::KorvdeskApp;

namespace
{
// Kills whichever connection of the program runs a matching statement, as a server restart
// would; the loan's table object may write through a connection of its own. Only connections
// on the test's database count, and not the test's own: the other tests share the server.
// The watch is bounded by time (a minute), not by a count of looks.
class Killer
{
  public:
    // The thread starts in the initialiser and looks every 20 ms until it has killed one
    // connection, is told to stop or runs out of time. Create the object before the statement it
    // should hit: the store blocks the test's own thread, so nothing could be started afterwards.
    Killer(std::string running, const std::string& database, const std::string& testConnection)
        : m_thread([this, running, database, testConnection] {
              MYSQL* w = kvtest::connectTestServer("");
              // The watcher has to leave itself out, because the text of this query contains the
              // very patterns it searches for. `running` is a condition on the columns of
              // PROCESSLIST and is put in brackets, so that an OR inside it cannot get round the
              // other conditions.
              const std::string sql = "SELECT ID FROM information_schema.PROCESSLIST WHERE ID<>CONNECTION_ID() AND ID<>" +
                                      testConnection + " AND DB='" + database + "' AND (" + running + ") LIMIT 1";
              const auto ende = std::chrono::steady_clock::now() + std::chrono::minutes(1);
              // Without a connection of its own the watcher ends at once and kills nothing. The
              // test then fails on the missing message or changed values instead of hanging.
              while (w && !m_stop && std::chrono::steady_clock::now() < ende)
              {
                  std::string id;
                  if (mysql_query(w, sql.c_str()) == 0)
                      if (MYSQL_RES* r = mysql_store_result(w))
                      {
                          if (MYSQL_ROW row = mysql_fetch_row(r); row && row[0])
                              id = row[0];
                          mysql_free_result(r);
                      }
                  if (!id.empty())
                  {
                      mysql_query(w, ("KILL CONNECTION " + id).c_str());
                      // One kill is enough. Going on would also hit the connection the program
                      // opens afterwards, and with it the stores that are expected to succeed.
                      break;
                  }
                  std::this_thread::sleep_for(std::chrono::milliseconds(20));
              }
              if (w)
                  mysql_close(w);
          })
    {
    }
    // Ends the watch early when no statement matched. The join is required: destroying a
    // std::thread that is still joinable terminates the program.
    ~Killer()
    {
        m_stop = true;
        join();
    }
    // Does not set m_stop, so it waits until a connection was killed or the minute is over. A
    // second call, such as the destructor's after an explicit one, finds nothing to join and
    // returns.
    void join()
    {
        if (m_thread.joinable())
            m_thread.join();
    }

  private:
    // Has to stay declared before m_thread. Members are initialised in this order, and the thread
    // reads the flag as soon as it starts.
    std::atomic<bool> m_stop{false};
    std::thread m_thread;
};

// Sets up a property with a loan by SQL, drives the view, the financing list and the loan dialog
// through bearbeiten(), and compares the tables before and after. The dialog writes while the user
// is still editing, so the tests look at the database inside the dialog as well as after it
// closed.
class ImmoassDarlehenRoute : public KorvdeskApp
{
  protected:
    void SetUp() override
    {
        KorvdeskApp::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        ASSERT_TRUE(startAsFirstAdministrator());
        ASSERT_NE(frame(), nullptr);
        // The inserts below name just the columns a test needs. With an empty sql_mode MySQL fills
        // a column that has no default with its implicit value instead of refusing the row.
        exec("SET SESSION sql_mode=''");
        CImmoBild bild;
        ASSERT_EQ(bild.Exists(0), 1);
        CEigenschaft eigenschaft;
        eigenschaft.Init("adreigenschaft");
        EXPECT_EQ(eigenschaft.Exists(0), 1);
        EXPECT_EQ(eigenschaft.GetText().Exists(0), 1);
        EXPECT_EQ(CDarlehen().Exists(0), 1);
        EXPECT_EQ(CZinssatz().Exists(0), 1);
        EXPECT_EQ(CTilgungssatz().Exists(0), 1);
        EXPECT_EQ(CVKosten().Exists(0), 1);
    }

    // A property bought on 1 May 2010 with one loan; the loan's further columns as SQL.
    unsigned objekt(const char* bezeichnung, const std::string& darlehenSpalten, const std::string& darlehenWerte)
    {
        CImmobilie i;
        i.Bezeichnung = bezeichnung;
        i.Einheit = "1";
        i.KpGrund = 10000;
        i.KpNeubau = 90000;
        const unsigned id = i.QuickInsert();
        exec(Format("UPDATE immobilien SET Kauf='2010-05-01' WHERE ID=%u", id));
        exec(Format("INSERT INTO darlehen (IDImmobilie, Kreditinstitut%s) VALUES (%u, 'Erste Bank'%s)",
                    darlehenSpalten.c_str(), id, darlehenWerte.c_str()));
        m_loan = value(Format("SELECT MAX(ID) FROM darlehen WHERE IDImmobilie=%u", id));
        return id;
    }

    // Opens the view with the older masks, the financing list of the property and the loan
    // dialog on its first loan (or on a new one with IDC_DL_HINZUFUEGEN); `vorher` runs in the
    // list before, `aktion` in the loan dialog. False when it never opened.
    bool bearbeiten(unsigned id, const std::function<void(CImmobilienDarlehenEditDlg&)>& aktion,
                    const std::function<void(CDialog&)>& vorher = {}, int knopf = IDC_DL_BEARBEITEN)
    {
        // Stored for the current user, so it is set on every call: the test of the company
        // defaults changes the user between two calls.
        CUserVal(CKvApp::GetCurrentUserID()).Set("IMMOASS alte Finanzierungsmasken verwenden", 1);
        sendCommand(ID_ADRESSVERWALTUNG);
        sendCommand(ID_IMMOBILIENASSISTENT);
        CImmoassView* v = nullptr;
        kvtest::waitFor([&] { return (v = moduleView<CImmoassView>(m_app->m_pImmoassTemplate)) != nullptr; });
        if (!v || !v->m_ListeImmobilien.SelectRowByID(id))
            return false;
        // The button becomes available some time after the row is selected, and a click before
        // that would open nothing.
        if (!kvtest::waitFor([v] { return v->GetDlgItem(IDC_IA_FINANZIERUNG)->IsWindowEnabled(); }))
            return false;
        bool gesehen = false;
        TestScript::OnDialog(IDD_DARLEHEN_LIST, [&](CDialog& d) {
            auto& liste = dynamic_cast<CImmobilienDarlehenListDlg&>(d);
            TestScript::OnDialog(IDD_DARLEHEN_EDIT, [&](CDialog& e) {
                gesehen = true;
                aktion(dynamic_cast<CImmobilienDarlehenEditDlg&>(e));
            });
            // Runs while the list is open and no loan dialog exists yet, so its changes lie before
            // the point to which Abbrechen goes back.
            if (vorher)
                vorher(d);
            // Exactly one row may be marked for editing. The first row is the loan made by
            // objekt(), the only one of the property in these tests.
            liste.m_Liste.UnselectAll();
            liste.m_Liste.SetItemState(0, LVIS_SELECTED, LVIS_SELECTED);
            KV_ASSERT_SOON(frei(d, IDC_DL_BEARBEITEN)) << "one loan marked";
            TestScript::Click(d, knopf);
            // Reached after the loan dialog has closed, because the click before it returns only
            // then. Closes the list so that control gets back to the view.
            TestScript::Click(d, IDCANCEL);
        });
        TestScript::Click(*v, IDC_IA_FINANZIERUNG);
        return kvtest::waitFor([&] { return gesehen; });
    }

    // Types into a field and leaves it for another.
    static void eingeben(CDialog& d, int id, const char* text, int weiter)
    {
        TestScript::Type(d, id, text);
        TestScript::Focus(d, weiter);
    }
    static std::string text(CDialog& d, int id) { return TestScript::Text(d, id).str(); }
    static bool frei(CDialog& d, int id) { return d.GetDlgItem(id)->IsWindowEnabled(); }
    static void ok(CDialog& d)
    {
        // Moving the focus first lets the field edited last be left and stored, as it would be
        // with a real mouse click.
        TestScript::Focus(d, IDOK);
        TestScript::Click(d, IDOK);
    }
    // Reads columns or expressions of the current loan, joined by colons: \"Brutto\" gives
    // \"90000.00\", two columns give \"0.00:0.00\". CONCAT_WS leaves out NULL values, so a NULL
    // column shortens the result instead of showing as empty.
    std::string spalten(const char* liste)
    {
        return value(std::string("SELECT CONCAT_WS(':', ") + liste + ") FROM darlehen WHERE ID=" + m_loan);
    }
    // The years of the property's yearly amounts in ascending order, such as \"2012,2013\".
    // GROUP_CONCAT over no rows is NULL, which becomes an empty string here.
    std::string vkosten(unsigned id)
    {
        return value(Format("SELECT IFNULL(GROUP_CONCAT(Jahr ORDER BY Jahr), '') FROM vkosten WHERE IDParent=%u", id));
    }

    // Kept as text because it is put straight into SQL. Each call of objekt() replaces it.
    std::string m_loan;
};
} // namespace

TEST_F(ImmoassDarlehenRoute, YearlyAmountsAreAddedAndDeletedInTheGridAndAbbrechenBringsEveryRowBack)
{
    const unsigned id = objekt("Grid", "", "");
    exec(Format("INSERT INTO vkosten (IDParent, Jahr) VALUES (%u, 2012)", id));
    const std::string vorher = rowsOf("vkosten");
    ASSERT_TRUE(bearbeiten(id, [&](CImmobilienDarlehenEditDlg& d) {
        // Abbrechen is disabled as long as nothing has changed. The first added row enables it and
        // renames the OK button to \"S&peichern\".
        EXPECT_FALSE(frei(d, IDCANCEL));
        EXPECT_EQ(d.m_Grid.GetRowCount(), 2) << "the title row and 2012";
        TestScript::Click(d, IDC_DLE_GRID_HINZU);
        EXPECT_EQ(vkosten(id), "2012,2013") << "the year after the last one";
        EXPECT_EQ(d.m_Grid.GetRowCount(), 3);
        EXPECT_EQ(text(d, IDOK), "S&peichern");
        EXPECT_TRUE(frei(d, IDCANCEL));
        TestScript::Click(d, IDC_DLE_GRID_HINZU);
        EXPECT_EQ(vkosten(id), "2012,2013,2014");

        // Nothing marked: nothing asked, nothing deleted.
        const size_t meldungen = TestScript::MessageBoxTexts().size();
        // A range of -1 means that no cell is marked.
        d.m_Grid.SetSelectedRange(-1, -1, -1, -1);
        TestScript::Click(d, IDC_DLE_GRID_LOESCHEN);
        EXPECT_EQ(vkosten(id), "2012,2013,2014");

        // "Nein" keeps the rows, "Ja" deletes the marked one, the one that was there before.
        d.m_Grid.SetSelectedRange(1, 0, 1, 1);
        TestScript::OnMessageBox(IDNO, "Sollen die markierten Zeilen wirklich gelöscht werden?");
        TestScript::Click(d, IDC_DLE_GRID_LOESCHEN);
        EXPECT_EQ(vkosten(id), "2012,2013,2014");
        d.m_Grid.SetSelectedRange(1, 0, 1, 1);
        TestScript::OnMessageBox(IDYES, "Sollen die markierten Zeilen wirklich gelöscht werden?");
        TestScript::Click(d, IDC_DLE_GRID_LOESCHEN);
        EXPECT_EQ(vkosten(id), "2013,2014");
        // The title row, 2013 and 2014.
        EXPECT_EQ(d.m_Grid.GetRowCount(), 3);
        EXPECT_EQ(TestScript::MessageBoxTexts().size(), meldungen + 2) << "asked once per try";
        TestScript::Click(d, IDCANCEL);
    }));
    EXPECT_EQ(rowsOf("vkosten"), vorher) << "the added rows gone, the deleted one back as it was";

    // Starts from 2012 alone again. That 2013 is added, not 2014 or 2015, also shows that the
    // dialog reads the restored rows.
    ASSERT_TRUE(bearbeiten(id, [&](CImmobilienDarlehenEditDlg& d) {
        TestScript::Click(d, IDC_DLE_GRID_HINZU);
        ok(d);
    }));
    EXPECT_EQ(vkosten(id), "2012,2013") << "OK keeps the added year";
}

TEST_F(ImmoassDarlehenRoute, AbbrechenTakesBackOnlyWhatTheLoanDialogChangedNotThePropertysEarlierChanges)
{
    const unsigned id = objekt("Marke", ", Brutto", ", 80000");
    const auto mindest = [this, id] {
        return value(Format("SELECT ROUND(MindesteigenkapitalProzent, 2) FROM immobilien WHERE ID=%u", id));
    };
    ASSERT_EQ(mindest(), "0.00");
    const std::string darlehenVorher = rowsOf("darlehen");
    ASSERT_TRUE(bearbeiten(
        id,
        [&](CImmobilienDarlehenEditDlg& d) {
            eingeben(d, IDC_DLE_BRUTTO, "90.000", IDC_DLE_DISAGIO);
            // The value is in the database before Abbrechen is clicked. Without this check the
            // test would also pass if the dialog had never written anything.
            ASSERT_EQ(spalten("Brutto"), "90000.00");
            TestScript::Click(d, IDCANCEL);
        },
        [&](CDialog& liste) {
            // Written through the property before the loan dialog opens.
            eingeben(liste, IDC_DL_MINDEST, "25", IDC_DL_LISTE);
            // Waits until the list's change is stored, so that it is certain to lie before the
            // loan dialog opens.
            KV_ASSERT_EQ_SOON(mindest(), "25.00");
        }));
    EXPECT_EQ(rowsOf("darlehen"), darlehenVorher) << "the loan's own change is taken back";
    EXPECT_EQ(mindest(), "25.00") << "the change made before the dialog opened stays";
}

TEST_F(ImmoassDarlehenRoute, AbbrechenOnANewLoanTakesTheKeptPeriodsWithItAndLeavesTheOtherLoansPeriods)
{
    const unsigned id = objekt("Neu", ", Brutto", ", 80000");
    // Periods of the existing loan. They would disappear too if the undo deleted more than the
    // rows of the new loan.
    exec("INSERT INTO zinssatz (IDDarlehen, Dauer) VALUES (" + m_loan + ", 5)");
    exec("INSERT INTO tilgungssatz (IDDarlehen, Dauer) VALUES (" + m_loan + ", 10)");
    const auto alles = [this] {
        return rowsOf("darlehen") + "\n" + rowsOf("zinssatz") + "\n" + rowsOf("tilgungssatz");
    };
    const std::string vorher = alles();
    unsigned neu = 0;
    ASSERT_TRUE(bearbeiten(
        id,
        [&](CImmobilienDarlehenEditDlg& d) {
            eingeben(d, IDC_DLE_BRUTTO, "50.000", IDC_DLE_DISAGIO);
            struct Fall
            {
                int knopf;
                const char* tabelle;
            } faelle[] = {{IDC_DLE_ZINS_STAFFELN, "zinssatz"}, {IDC_DLE_TILG_STAFFELN, "tilgungssatz"}};
            // Both buttons open the same dialog template, so the table name tells which periods
            // were added. Two clicks on the add button have to give two rows in it.
            for (const Fall& f : faelle)
            {
                bool offen = false;
                TestScript::OnDialog(IDD_ZINSSAETZE, [&](CDialog& z) {
                    offen = true;
                    TestScript::Click(z, IDC_ZS_HINZUFUEGEN);
                    TestScript::Click(z, IDC_ZS_HINZUFUEGEN);
                    ok(z);
                });
                TestScript::Click(d, f.knopf);
                KV_ASSERT_SOON(offen) << f.tabelle;
                // A period refers to its loan by ID, so the loan has to be stored before the first
                // period can be. The ID is kept to count the rows now and to prove afterwards that
                // a loan was really written.
                neu = d.m_Darlehen.ID;
                ASSERT_NE(neu, 0u) << "the new loan is written before its periods";
                KV_EXPECT_EQ_SOON(
                    value(Format("SELECT COUNT(*) FROM %s WHERE IDDarlehen=%u", f.tabelle, neu)), "2")
                    << f.tabelle << ": kept with OK of the periods";
            }
            TestScript::Click(d, IDCANCEL);
        },
        {}, IDC_DL_HINZUFUEGEN));
    // Guards the comparison below, which would also hold if no new loan had ever been created.
    ASSERT_NE(neu, 0u);
    EXPECT_EQ(alles(), vorher) << "the new loan and its periods are gone, the first loan's periods stay";
}

TEST_F(ImmoassDarlehenRoute, ALoanWhoseStageCannotBeDeletedStaysWithAllItsStagesAndTheUserIsTold)
{
    const unsigned id = objekt("Stufen", ", Brutto", ", 80000");
    exec("INSERT INTO zinssatz (IDDarlehen) VALUES (" + m_loan + ")");
    exec("INSERT INTO tilgungssatz (IDDarlehen) VALUES (" + m_loan + ")");
    const auto alles = [this] { return rowsOf("darlehen") + "\n" + rowsOf("zinssatz") + "\n" + rowsOf("tilgungssatz"); };
    // Deleting the loan means deleting its stages too. The snapshot covers all three tables, so a
    // stage that was deleted before the refusal and not brought back shows up.
    const std::string vorher = alles();
    // The interest stage goes first, then the repayment stage is refused.
    exec("CREATE TRIGGER kein_loeschen BEFORE DELETE ON tilgungssatz FOR EACH ROW "
         "SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'gesperrt'");

    // The path is walked by hand here, because bearbeiten() waits for the loan dialog, which a
    // deletion in the list never opens.
    CUserVal(CKvApp::GetCurrentUserID()).Set("IMMOASS alte Finanzierungsmasken verwenden", 1);
    sendCommand(ID_ADRESSVERWALTUNG);
    sendCommand(ID_IMMOBILIENASSISTENT);
    CImmoassView* v = nullptr;
    KV_ASSERT_SOON((v = moduleView<CImmoassView>(m_app->m_pImmoassTemplate)) != nullptr);
    ASSERT_TRUE(v->m_ListeImmobilien.SelectRowByID(id));
    KV_ASSERT_SOON(v->GetDlgItem(IDC_IA_FINANZIERUNG)->IsWindowEnabled());
    bool gesehen = false;
    TestScript::OnDialog(IDD_DARLEHEN_LIST, [&](CDialog& d) {
        gesehen = true;
        auto& liste = dynamic_cast<CImmobilienDarlehenListDlg&>(d);
        liste.m_Liste.UnselectAll();
        liste.m_Liste.SetItemState(0, LVIS_SELECTED, LVIS_SELECTED);
        KV_ASSERT_SOON(frei(d, IDC_DL_LOESCHEN)) << "one loan marked";
        // The two answers are for the question and then for the message of the refusal, in this
        // order. The count below therefore rises by exactly two.
        TestScript::OnMessageBox(IDYES, "Sollen die markierten Zeilen wirklich gelöscht werden?");
        TestScript::OnMessageBox(IDOK, "Die markierten Zeilen wurden nicht gelöscht.");
        const size_t meldungen = TestScript::MessageBoxTexts().size();
        TestScript::Click(d, IDC_DL_LOESCHEN);
        KV_EXPECT_EQ_SOON(TestScript::MessageBoxTexts().size(), meldungen + 2);
        EXPECT_EQ(liste.m_Liste.GetCount(), 1) << "the loan is still listed";
        EXPECT_FALSE(liste.m_Liste.m_Zinssatz.HasUndoData()) << "nothing left to undo of the rolled-back delete";
        EXPECT_FALSE(liste.m_Liste.m_Darlehen.HasUndoData());
        TestScript::Click(d, IDCANCEL);
    });
    TestScript::Click(*v, IDC_IA_FINANZIERUNG);
    KV_ASSERT_SOON(gesehen);
    EXPECT_EQ(alles(), vorher);
}

TEST_F(ImmoassDarlehenRoute, TheFeeAmountSetsThePercentageThatIsStoredAndAbbrechenTakesItBack)
{
    // Repayment type 3 is the building-society loan. The fee shown is derived from the gross
    // amount and the percentage: 75000 x 1 % = 750.
    const unsigned id = objekt("Gebühr", ", Tilgungsart, Brutto, BSV_AbschlussgebPrz", ", 3, 75000, 1");
    const std::string vorher = rowsOf("darlehen");
    ASSERT_TRUE(bearbeiten(id, [&](CImmobilienDarlehenEditDlg& d) {
        EXPECT_TRUE(frei(d, IDC_DLE_BSV_GEB)) << "a building-society loan";
        EXPECT_EQ(text(d, IDC_DLE_BSV_GEB), CMoney(750.0).Str(2, true));
        // 1500 of 75000 is 2 %. The percentage is what gets stored; the amount is derived from it
        // again, so the later gross amount of 100000 shows a fee of 2000.
        eingeben(d, IDC_DLE_BSV_GEB, "1.500", IDC_DLE_BSV_MONAT);
        EXPECT_EQ(text(d, IDC_DLE_BSV_GEB_PRZ), CMoney(2.0).Str(2, true));
        EXPECT_EQ(text(d, IDC_DLE_BSV_GEB), CMoney(1500.0).Str(2, true));
        EXPECT_EQ(spalten("ROUND(BSV_AbschlussgebPrz, 2)"), "2.00") << "written as the field was left";
        // A new gross amount derives a new fee from the stored percentage.
        eingeben(d, IDC_DLE_BRUTTO, "100.000", IDC_DLE_DISAGIO);
        EXPECT_EQ(text(d, IDC_DLE_BSV_GEB), CMoney(2000.0).Str(2, true));
        TestScript::Click(d, IDCANCEL);
    }));
    EXPECT_EQ(rowsOf("darlehen"), vorher);

    ASSERT_TRUE(bearbeiten(id, [&](CImmobilienDarlehenEditDlg& d) {
        // 375 of 75000 is 0.5 %. The gross amount is 75000 again, because the first run was taken
        // back.
        eingeben(d, IDC_DLE_BSV_GEB, "375", IDC_DLE_BSV_MONAT);
        ok(d);
    }));
    EXPECT_EQ(spalten("ROUND(BSV_AbschlussgebPrz, 2)"), "0.50");

    // Without a gross amount there is nothing to derive from: the percentage stays.
    exec("UPDATE darlehen SET Brutto=0 WHERE ID=" + m_loan);
    // With a gross amount of 0 the 900 typed in cannot be turned into a percentage. The stored 0.5
    // has to survive both leaving the field and OK.
    ASSERT_TRUE(bearbeiten(id, [&](CImmobilienDarlehenEditDlg& d) {
        eingeben(d, IDC_DLE_BSV_GEB, "900", IDC_DLE_BSV_MONAT);
        EXPECT_EQ(text(d, IDC_DLE_BSV_GEB_PRZ), CMoney(0.5).Str(2, true));
        ok(d);
    }));
    EXPECT_EQ(spalten("ROUND(BSV_AbschlussgebPrz, 2)"), "0.50");
}

TEST_F(ImmoassDarlehenRoute, TheBuildingSocietyRateLinkSetsTheRateFromTheDebtServiceForTheLoan)
{
    // A building-society loan of 50000 at 3 % interest with no repayment rate yet, so the rate
    // calculated in the small dialog is the first one.
    const unsigned id =
        objekt("Bauspar", ", Tilgungsart, Brutto, BSV_Darlehen, BSV_Nominal", ", 3, 75000, 50000, 3");
    ASSERT_TRUE(bearbeiten(id, [&](CImmobilienDarlehenEditDlg& d) {
        EXPECT_TRUE(frei(d, IDC_DLE_BSV_TILGUNG_LINK));
        bool gesehen = false;
        TestScript::OnDialog(IDD_BSV_ANNUITAET, [&](CDialog& b) {
            gesehen = true;
            EXPECT_EQ(text(b, IDC_BSVA_DARLEHEN), CMoney(50000.0).Str(2, true));
            EXPECT_EQ(text(b, IDC_BSVA_KAPITALDIENST), CMoney(0.0).Str(2, true)) << "no rate yet";
            // (12 x 250 - 50000 x 3 %) x 100 / 50000 = 3 %.
            eingeben(b, IDC_BSVA_KAPITALDIENST, "250", IDC_BSVA_TILGUNG);
            EXPECT_EQ(text(b, IDC_BSVA_TILGUNG), CMoney(3.0).Str(2, true));
            ok(b);
        });
        TestScript::Click(d, IDC_DLE_BSV_TILGUNG_LINK);
        EXPECT_TRUE(gesehen);
        // The small dialog has changed the loan, and the loan dialog has to show the new rate
        // without being opened again. The stored value is checked after OK.
        EXPECT_EQ(text(d, IDC_DLE_BSV_TILGUNG), CMoney(3.0).Str(2, true)) << "shown on return";
        ok(d);
    }));
    EXPECT_EQ(spalten("ROUND(BSV_Tilgung, 2)"), "3.00");

    // Another kind of loan: the link is not offered.
    exec("UPDATE darlehen SET Tilgungsart=0 WHERE ID=" + m_loan);
    ASSERT_TRUE(bearbeiten(id, [&](CImmobilienDarlehenEditDlg& d) {
        EXPECT_FALSE(frei(d, IDC_DLE_BSV_TILGUNG_LINK));
        // Nothing was changed, so Abbrechen is still disabled; Escape closes the dialog all the
        // same.
        TestScript::PressKey(d, VK_ESCAPE);
    }));
}

TEST_F(ImmoassDarlehenRoute, TheRepaymentPlanIsWrittenToThePrivateFolderWithTheTypedValuesAndOpened)
{
    const unsigned id = objekt("Plan", ", Brutto, NominalProzent, TilgungProzent", ", 80000, 4, 2");
    // The plan is written to another folder. The program must not stay in it, so the working
    // directory is compared at the end.
    const std::filesystem::path arbeitsverzeichnis = std::filesystem::current_path();
    std::string geoeffnet;
    const DesktopOpenHandler vorher = SetDesktopOpenHandler([&](const std::string& path) {
        geoeffnet = path;
        return true;
    });
    {
        // Lives just for this block, so the folder set up for the plan is given up before the
        // second half of the test takes the temporary directories away.
        pdftest::PrivateFolder ordner("darlehensplan");
        ASSERT_TRUE(bearbeiten(id, [&](CImmobilienDarlehenEditDlg& d) {
            // The bank typed but not yet left goes into the plan and into the loan.
            TestScript::Type(d, IDC_DLE_KREDITINSTITUT, "Kreissparkasse");
            TestScript::Click(d, IDC_DLE_TILGUNGSPLAN);
            // Asking for the plan stores the field that still has the focus. The store belongs to
            // the dialog's changes, which is why Abbrechen restores \"Erste Bank\" afterwards.
            EXPECT_EQ(spalten("Kreditinstitut"), "Kreissparkasse");
            TestScript::Click(d, IDCANCEL);
        }));
        EXPECT_EQ(spalten("Kreditinstitut"), "Erste Bank") << "Abbrechen takes the store back";
        EXPECT_EQ(std::filesystem::path(geoeffnet).filename(), "Tilgungsplan.pdf");
        // rfind with position 0 looks at the start of the path alone, so a result of 0 means that
        // the path begins with the folder.
        EXPECT_EQ(geoeffnet.rfind(ordner.root, 0), 0u) << geoeffnet << " lies in the private folder";
        const std::string inhalt = kvtest::runCommand("pdftotext '" + geoeffnet + "' - 2>&1");
        EXPECT_NE(inhalt.find("Kreissparkasse"), std::string::npos) << inhalt;
        // The property was bought in 2010, so 2011 has to appear as a year of the plan.
        EXPECT_NE(inhalt.find("2011"), std::string::npos) << "a yearly row: " << inhalt;
    }
    EXPECT_EQ(std::filesystem::current_path(), arbeitsverzeichnis);

    // Without a private folder: the message, nothing opened.
    geoeffnet.clear();
    // Both places for temporary files point to a directory that does not exist. The reset makes
    // the program look for its private folder anew instead of using the one found before.
    setenv("XDG_RUNTIME_DIR", "/nonexistent/korvane-test", 1);
    setenv("TMPDIR", "/nonexistent/korvane-test", 1);
    ResetPrivateTempDir();
    ASSERT_TRUE(bearbeiten(id, [&](CImmobilienDarlehenEditDlg& d) {
        TestScript::OnMessageBox(IDOK, "Konnte Temporärverzeichnis nicht ermitteln!");
        const size_t meldungen = TestScript::MessageBoxTexts().size();
        TestScript::Click(d, IDC_DLE_TILGUNGSPLAN);
        EXPECT_EQ(TestScript::MessageBoxTexts().size(), meldungen + 1);
        TestScript::PressKey(d, VK_ESCAPE);
    }));
    unsetenv("TMPDIR");
    ResetPrivateTempDir();
    EXPECT_EQ(geoeffnet, "");
    // The handler refers to locals of this test and must not outlive them.
    SetDesktopOpenHandler(vorher);
}

TEST_F(ImmoassDarlehenRoute, CompanyDefaultsAreWrittenByTheMaximumRightsOnlyAndOutlastAbbrechen)
{
    const unsigned id = objekt("Vorgaben", ", Brutto", ", 80000");
    // Company values are the rows with owner 0. A missing row gives \"-\", which keeps \"never
    // written\" apart from a stored 0.
    const auto firma = [this](const char* key, const char* column) {
        return value(Format("SELECT IFNULL(MAX(%s), '-') FROM global WHERE IDOwner=0 AND Wert='%s'", column, key));
    };
    // Each value is typed and left for another field, because leaving the field is what writes the
    // company default. The same steps also change the loan, so one input shows which of the two
    // Abbrechen takes back.
    const auto tippen = [](CDialog& d) {
        eingeben(d, IDC_DLE_NOMINAL, "4,5", IDC_DLE_EFFEKTIV);
        eingeben(d, IDC_DLE_TILGUNG, "2,5", IDC_DLE_TILGUNGSBETRAG);
        eingeben(d, IDC_DLE_FESTSCHREIBUNG, "15", IDC_DLE_EFFEKTIV);
        eingeben(d, IDC_DLE_ZINSNF, "6", IDC_DLE_EFFEKTIV);
    };

    // The administrator's leaving writes them, and Abbrechen does not take them back.
    ASSERT_TRUE(bearbeiten(id, [&](CImmobilienDarlehenEditDlg& d) {
        tippen(d);
        TestScript::Click(d, IDCANCEL);
    }));
    EXPECT_EQ(firma("IMMOASS Default Nominalzinsatz", "ROUND(Betrag, 2)"), "4.50");
    EXPECT_EQ(firma("IMMOASS Default anfängliche Tilgung in Prozent", "ROUND(Betrag, 2)"), "2.50");
    EXPECT_EQ(firma("IMMOASS Default Festschreibung", "Zahl"), "15");
    EXPECT_EQ(firma("IMMOASS Default Zins nach Festschreibung", "ROUND(Betrag, 2)"), "6.00");
    EXPECT_EQ(spalten("ROUND(NominalProzent, 2), ROUND(TilgungProzent, 2), Festschreibung, ROUND(ZinsNfProzent, 2)"),
              "0.00:0.00:0:0.00")
        << "the loan itself is taken back";

    // A user below the maximum rights edits the loan's fields; the company keeps its values.
    CUser carl;
    carl.Name = "carl";
    carl.SetPassword("carl-Pass1");
    carl.Rights = 1;
    ASSERT_NE(carl.QuickInsert(), 0u);
    // From here on the program runs as carl, and bearbeiten() sets the older masks for him. The
    // snapshot of the company values holds what the administrator has just written.
    ASSERT_TRUE(CKvApp::SetUser("carl"));
    const std::string globalVorher = rowsOf("global");
    ASSERT_TRUE(bearbeiten(id, [&](CImmobilienDarlehenEditDlg& d) {
        // The missing rights concern the company defaults; the loan's own fields stay open to him.
        for (int feld : {IDC_DLE_NOMINAL, IDC_DLE_FESTSCHREIBUNG, IDC_DLE_ZINSNF, IDC_DLE_TILGUNG})
            EXPECT_TRUE(frei(d, feld)) << feld;
        eingeben(d, IDC_DLE_NOMINAL, "3", IDC_DLE_EFFEKTIV);
        eingeben(d, IDC_DLE_TILGUNG, "1", IDC_DLE_TILGUNGSBETRAG);
        eingeben(d, IDC_DLE_FESTSCHREIBUNG, "10", IDC_DLE_EFFEKTIV);
        eingeben(d, IDC_DLE_ZINSNF, "5", IDC_DLE_EFFEKTIV);
        ok(d);
    }));
    // carl confirms with OK, so the loan changes while the table of company values has to stay the
    // same in every row.
    EXPECT_EQ(rowsOf("global"), globalVorher);
    EXPECT_EQ(spalten("ROUND(NominalProzent, 2), ROUND(TilgungProzent, 2), Festschreibung, ROUND(ZinsNfProzent, 2)"),
              "3.00:1.00:10:5.00")
        << "the loan takes what carl typed";
}

TEST_F(ImmoassDarlehenRoute, AfterTheServerDroppedTheConnectionStoresGoOnAndAbbrechenTakesEverythingBack)
{
    const unsigned id = objekt("Verbindung", ", Brutto, NominalProzent", ", 80000, 4");
    exec(Format("INSERT INTO vkosten (IDParent, Jahr) VALUES (%u, 2012)", id));
    // Includes two texts of the property, because a field of the loan dialog writes to the
    // property and Abbrechen has to restore it as well.
    const auto alles = [this, id] {
        return rowsOf("darlehen") + "\n" + rowsOf("vkosten") + "\n" +
               value(Format("SELECT CONCAT_WS(':', VKlText, Bezeichnung) FROM immobilien WHERE ID=%u", id));
    };
    // Ends the program's main connection from the test's own one. The program learns of it when it
    // sends its next statement.
    const auto trennen = [this] {
        exec("KILL CONNECTION " + std::to_string(mysql_thread_id(g_pDatenbank->m_pMySQL)));
    };
    struct Fall
    {
        const char* name;
        bool trennenVorDemSpeichern; // else between the last store and Abbrechen
    };
    // Both cases use the same loan. The second starts from what the undo of the first restored.
    for (const Fall& f : {Fall{"dropped before a store", true}, Fall{"dropped before Abbrechen", false}})
    {
        const std::string vorher = alles();
        ASSERT_TRUE(bearbeiten(id, [&](CImmobilienDarlehenEditDlg& d) {
            eingeben(d, IDC_DLE_BRUTTO, "90.000", IDC_DLE_DISAGIO);
            ASSERT_EQ(spalten("Brutto"), "90000.00") << f.name;
            // Adds 2013 and deletes 2012, so that together with the gross amount there is a
            // changed, an added and a deleted row to take back.
            TestScript::Click(d, IDC_DLE_GRID_HINZU);
            d.m_Grid.SetSelectedRange(1, 0, 1, 1);
            TestScript::OnMessageBox(IDYES, "Sollen die markierten Zeilen wirklich gelöscht werden?");
            TestScript::Click(d, IDC_DLE_GRID_LOESCHEN);
            ASSERT_EQ(vkosten(id), "2013") << f.name;
            if (f.trennenVorDemSpeichern)
            {
                trennen();
                // The first store after the drop is the one that meets the dead connection. The
                // gross amount after it has to reach the database again.
                eingeben(d, IDC_DLE_VKLTEXT, "LV der Bank", IDC_DLE_BRUTTO);
                eingeben(d, IDC_DLE_BRUTTO, "95.000", IDC_DLE_DISAGIO);
                EXPECT_EQ(text(d, IDC_DLE_BRUTTO), CMoney(95000.0).Str(2, true)) << "the typed value stays";
                EXPECT_EQ(spalten("Brutto"), "95000.00") << f.name << ": the next store writes";
            }
            else
                trennen();
            // In the second case the undo itself is the first to meet the dead connection.
            TestScript::Click(d, IDCANCEL);
        })) << f.name;
        EXPECT_EQ(alles(), vorher) << f.name;
    }
}

TEST_F(ImmoassDarlehenRoute, AConnectionLostInsideAStoreOrTheUndoLeavesEachTableWholeAndSaysWhy)
{
    const unsigned id = objekt("Abbruch", ", Brutto, NominalProzent", ", 80000, 4");
    const auto darlehen = [this] { return rowsOf("darlehen"); };
    // Makes the loan's writes wait on the server, so they can be killed: the stores and the undo
    // update the columns they change.
    const auto langsam = [this](bool an, const char* wann = "UPDATE") {
        exec("DROP TRIGGER IF EXISTS langsam");
        if (an)
            exec(std::string("CREATE TRIGGER langsam BEFORE ") + wann +
                 " ON darlehen FOR EACH ROW SET @langsam=SLEEP(5)");
    };
    const char* const kMeldung = "Die Verbindung zum Datenbankserver ist unterbrochen.";
    // Matches the update itself and the sleep inside the trigger, since the process list may show
    // either as the running statement.
    const char* const kLaeuft = "INFO LIKE 'UPDATE%darlehen%' OR INFO LIKE '%SLEEP(5)%'";
    // Read through the test's connection, which the watcher leaves alone; killing it would break
    // the test's own queries.
    const std::string datenbank = value("SELECT DATABASE()"), testVerbindung = value("SELECT CONNECTION_ID()");

    // Killed inside a store: the message, the typed value stays, Abbrechen takes back what
    // was written before.
    std::string vorher = darlehen();
    ASSERT_TRUE(bearbeiten(id, [&](CImmobilienDarlehenEditDlg& d) {
        // Stored before the trigger exists, so it succeeds and gives Abbrechen something to take
        // back: 80000 became 90000.
        eingeben(d, IDC_DLE_BRUTTO, "90.000", IDC_DLE_DISAGIO);
        ASSERT_EQ(spalten("Brutto"), "90000.00");
        langsam(true);
        const size_t meldungen = TestScript::MessageBoxTexts().size();
        {
            Killer killer(kLaeuft, datenbank, testVerbindung);
            TestScript::OnMessageBox(IDOK, kMeldung);
            eingeben(d, IDC_DLE_BRUTTO, "95.000", IDC_DLE_DISAGIO);
            // Waits for the kill before the trigger is dropped and the results are read.
            killer.join();
        }
        langsam(false);
        EXPECT_EQ(TestScript::MessageBoxTexts().size(), meldungen + 1) << "the message once";
        EXPECT_EQ(text(d, IDC_DLE_BRUTTO), CMoney(95000.0).Str(2, true)) << "the typed value stays";
        // The killed update leaves the value of the store before it, while the field still shows
        // 95000. Database and dialog differ here on purpose.
        EXPECT_EQ(spalten("Brutto"), "90000.00") << "the killed store wrote nothing";
        TestScript::Click(d, IDCANCEL);
    }));
    EXPECT_EQ(darlehen(), vorher);

    // Killed inside the undo of Abbrechen: the loan is either wholly back or wholly as left,
    // never half of its changes taken back.
    std::string nachher;
    ASSERT_TRUE(bearbeiten(id, [&](CImmobilienDarlehenEditDlg& d) {
        // Three columns are changed so that an undo stopped halfway could be told from a complete
        // one.
        eingeben(d, IDC_DLE_BRUTTO, "90.000", IDC_DLE_DISAGIO);
        eingeben(d, IDC_DLE_DISAGIO, "3", IDC_DLE_BEARBEITUNG);
        eingeben(d, IDC_DLE_BEARBEITUNG, "1", IDC_DLE_BRUTTO);
        ASSERT_EQ(spalten("Brutto, ROUND(DisagioProzent, 2), ROUND(BearbeitungProzent, 2)"), "90000.00:3.00:1.00");
        // The state the loan keeps if the killed undo changes nothing.
        nachher = darlehen();
        langsam(true);
        Killer killer(kLaeuft, datenbank, testVerbindung);
        TestScript::OnMessageBox(IDOK, kMeldung);
        TestScript::Click(d, IDCANCEL);
        killer.join();
        langsam(false);
    }));
    // Which of the two states remains depends on whether the undo gets through after the kill, so
    // both are accepted. Any mixture, such as the old gross amount with the new 3 % Disagio,
    // fails.
    const std::string ende = darlehen();
    EXPECT_TRUE(ende == vorher || ende == nachher) << ende;
}
