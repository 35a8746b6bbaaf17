// The object selection: what it shows, what OK and Cancel leave in immobilien.selected.
#include "core/tests/CoreDb.h"
#include "immoass/property/Immobilie.h"
#include "immoass/lists/ImmobilienSelectDlg.h"
#include "immoass/lists/ImmobilienSelectRes.h"
#include "platform/afx/Script.h"
#include "testsupport/GuiEnvironment.h"

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <set>
#include <string>
#include <thread>
#include <vector>

using kvafx::TestScript;

namespace
{
// Each test opens the modal dialog with a script that acts on it, then reads the selected column
// from the table. For the tests of a write in progress, a trigger slows the write and a second
// connection acts meanwhile.
class ImmobilienSelectDlgTest : public CoreDbTest
{
  protected:
    void SetUp() override
    {
        CoreDbTest::SetUp();
        // A failed assertion in the base class leaves only its own function, so the outcome has to
        // be asked for here.
        if (IsSkipped() || HasFatalFailure())
            return;
        ASSERT_EQ(CImmobilie().Exists(1), 1);
        // Inserted out of order: the list sorts by name, then unit.
        struct Zeile
        {
            const char* bezeichnung;
            const char* einheit;
            double grund, neubau, garage, marketing;
        } zeilen[] = {
            {"Parkstraße", "WE 2", 10000.4, 90000.2, 0, 0},
            {"Am Hang", "WE 1", 50000, 100000, 12000, 0.4},
            {"Parkstraße", "WE 1", 20000.3, 80000.3, 0, 0},
        };
        for (const Zeile& z : zeilen)
        {
            CImmobilie i;
            i.Bezeichnung = z.bezeichnung;
            i.Einheit = z.einheit;
            i.KpGrund = z.grund;
            i.KpNeubau = z.neubau;
            i.KpGarage = z.garage;
            i.Marketing = z.marketing;
            ASSERT_NE(i.QuickInsert(), 0u);
            // Keeps insert order, which is not list order: property 0 stands in the last row of
            // the list.
            m_ids.push_back(i.ID);
        }
    }

    // IDs of the selected properties, ascending.
    std::string ausgewaehlt()
    {
        // GROUP_CONCAT over no rows gives NULL; IFNULL turns that into the empty text that ids({})
        // returns.
        return value("SELECT IFNULL(GROUP_CONCAT(ID ORDER BY ID), '') FROM immobilien WHERE selected");
    }
    // Takes positions in insert order and gives the same form as ausgewaehlt. The set sorts by ID,
    // so ids({2, 0}) equals ids({0, 2}).
    std::string ids(std::initializer_list<int> n)
    {
        std::set<unsigned> s;
        for (int i : n)
            s.insert(m_ids[size_t(i)]);
        std::string out;
        for (unsigned id : s)
            out += (out.empty() ? "" : ",") + std::to_string(id);
        return out;
    }
    // Gives row numbers in list order, not property IDs.
    static std::vector<int> markiert(CImmobilienSelectDlg& d)
    {
        std::vector<int> rows;
        for (int i = 0; i < d.m_Liste.GetCount(); ++i)
            if (d.m_Liste.GetItemState(i, LVIS_SELECTED))
                rows.push_back(i);
        return rows;
    }
    static void markieren(CImmobilienSelectDlg& d, std::initializer_list<int> rows)
    {
        // Removes the marks set on opening, so that only the given rows are marked.
        d.m_Liste.UnselectAll();
        for (int r : rows)
            d.m_Liste.SetItemState(r, LVIS_SELECTED, LVIS_SELECTED);
    }
    INT_PTR oeffnen(std::function<void(CImmobilienSelectDlg&)> action, const char* titel = "")
    {
        CImmobilienSelectDlg dlg(nullptr);
        dlg.m_strTitel = titel;
        // Registered before DoModal, which does not return until the dialog closes. The action
        // itself must therefore close it, by a click or a key.
        TestScript::OnDialog<CImmobilienSelectDlg>(std::move(action));
        return dlg.DoModal();
    }

    // The write of the last marked row (property 0, last in list order) waits two seconds, so
    // another connection can act while the rows before it are written.
    void langsamerLetzterSchritt()
    {
        // The condition asks for selected=1, so an update that clears this row is not delayed.
        exec("CREATE TRIGGER langsam BEFORE UPDATE ON immobilien FOR EACH ROW BEGIN IF NEW.selected=1 AND "
             "NEW.ID=" +
             std::to_string(m_ids[0]) + " THEN DO SLEEP(2); END IF; END");
    }
    using Frage = std::function<std::string(const std::string&)>;
    // On a connection of its own, waits until this test's connection sleeps in the trigger,
    // then runs the action once (m_gesehen tells whether it ran).
    std::thread waehrendDesSchreibens(std::function<void(MYSQL*, const Frage&)> aktion)
    {
        m_gesehen = false;
        // Read here, before the helper thread starts, because a connection must not be used by two
        // threads at once.
        const unsigned long thread = mysql_thread_id(connection());
        return std::thread([this, thread, aktion] {
            MYSQL* c = kvtest::connectTestServer(databaseName());
            // Without a connection m_gesehen stays false, which the tests report after joining.
            if (!c)
                return;
            // Returns the first cell of the first row, or an empty text on an error, no rows or
            // NULL.
            const Frage frage = [c](const std::string& sql) {
                std::string out;
                if (mysql_query(c, sql.c_str()) == 0)
                    if (MYSQL_RES* res = mysql_store_result(c))
                    {
                        if (MYSQL_ROW row = mysql_fetch_row(res); row && row[0])
                            out = row[0];
                        mysql_free_result(res);
                    }
                return out;
            };
            // 1000 tries with pauses of 10 ms make at least ten seconds, so the thread ends even
            // if the write never comes. The trigger's two seconds leave room for many tries.
            for (int i = 0; i < 1000 && !m_gesehen; ++i)
            {
                // An idle connection shows Sleep as its COMMAND, not as its STATE, so this matches
                // the sleep inside the trigger.
                if (frage("SELECT COUNT(*) FROM information_schema.PROCESSLIST WHERE ID=" +
                          std::to_string(thread) + " AND STATE LIKE '%sleep%'") == "1")
                {
                    aktion(c, frage);
                    m_gesehen = true;
                }
                else
                    std::this_thread::sleep_for(std::chrono::milliseconds(10));
            }
            mysql_close(c);
        });
    }

    std::vector<unsigned> m_ids;
    // Atomic because the helper thread sets it while the test's thread may read it.
    std::atomic<bool> m_gesehen{false};
};
} // namespace

TEST_F(ImmobilienSelectDlgTest, ListShowsNameUnitAndRoundedPriceInOrder)
{
    EXPECT_EQ(oeffnen(
                  [&](CImmobilienSelectDlg& d) {
                      EXPECT_EQ(TestScript::Text(d, IDC_IMMOSEL_TITEL),
                                CString("Folgende Objekte exportieren"));
                      ASSERT_EQ(d.m_Liste.GetCount(), 3);
                      // The sum is rounded, not its parts: 10000.4 + 90000.2 = 100000.6 shows as
                      // 100.001,00, while rounded parts would give 100.000,00. For Am Hang,
                      // 162000.4 is rounded down, with garage and marketing included.
                      const char* erwartet[3][3] = {{"Am Hang", "WE 1", "162.000,00"},
                                                    {"Parkstraße", "WE 1", "100.001,00"},
                                                    {"Parkstraße", "WE 2", "100.001,00"}};
                      for (int r = 0; r < 3; ++r)
                          for (int c = 0; c < 3; ++c)
                              EXPECT_EQ(d.m_Liste.GetCellText(r, c), erwartet[r][c]) << r << "/" << c;
                      EXPECT_TRUE(markiert(d).empty());
                      TestScript::Click(d, IDCANCEL);
                  },
                  "Folgende Objekte exportieren"),
              IDCANCEL);
}

TEST_F(ImmobilienSelectDlgTest, OkReplacesTheSelectionAndCancelKeepsIt)
{
    struct Schritt
    {
        const char* name;
        std::vector<int> vorher; // rows shown as marked on opening
        std::initializer_list<int> marken;
        bool ok;                           // OK, else Abbrechen
        std::initializer_list<int> danach; // properties (insert order) selected afterwards
    };
    // Rows in list order: 0 = Am Hang (property 1), 1 = Parkstraße WE 1 (2), 2 = WE 2 (0).
    const Schritt schritte[] = {
        {"first selection", {}, {0, 2}, true, {1, 0}},
        {"reopened shows it, cancel after other marks", {0, 2}, {1}, false, {1, 0}},
        {"confirmed again", {0, 2}, {1, 2}, true, {2, 0}},
        {"nothing marked clears every row", {1, 2}, {}, true, {}},
        {"empty selection shown", {}, {}, false, {}},
    };
    // Each step starts from what the one before left in the table. Thus the third step, opening
    // with rows 0 and 2 marked, also shows that the cancel before it stored nothing.
    for (const Schritt& s : schritte)
    {
        EXPECT_EQ(oeffnen([&](CImmobilienSelectDlg& d) {
                      EXPECT_EQ(markiert(d), s.vorher) << s.name;
                      markieren(d, s.marken);
                      TestScript::Click(d, s.ok ? IDOK : IDCANCEL);
                  }),
                  s.ok ? IDOK : IDCANCEL)
            << s.name;
        EXPECT_EQ(ausgewaehlt(), ids(s.danach)) << s.name;
    }
}

TEST_F(ImmobilienSelectDlgTest, EnterConfirmsAtOnce)
{
    EXPECT_EQ(oeffnen([&](CImmobilienSelectDlg& d) {
                  markieren(d, {1});
                  // The key is pressed in the list, not on a button, and one press has to close
                  // the dialog with OK.
                  TestScript::Focus(d, IDC_IMMOSEL_LISTE);
                  TestScript::PressKey(d, VK_RETURN);
              }),
              IDOK);
    // Row 1 of the list is property 2 in insert order.
    EXPECT_EQ(ausgewaehlt(), ids({2}));
}

TEST_F(ImmobilienSelectDlgTest, AnEmptyTableShowsAnEmptyListAndOkStillConfirms)
{
    // Removes the rows made in SetUp, so OK has nothing to write and must still close the dialog.
    exec("DELETE FROM immobilien");
    EXPECT_EQ(oeffnen([&](CImmobilienSelectDlg& d) {
                  EXPECT_EQ(d.m_Liste.GetCount(), 0);
                  TestScript::Click(d, IDOK);
              }),
              IDOK);
}

TEST_F(ImmobilienSelectDlgTest, AnotherReaderSeesTheOldOrTheNewSelectionNeverAMix)
{
    // The old selection is property 1. Rows are written in list order, so a reader seeing half the
    // write would find properties 1 and 2 without property 0.
    exec("UPDATE immobilien SET selected=1 WHERE ID=" + std::to_string(m_ids[1]));
    const std::string alt = ausgewaehlt();
    langsamerLetzterSchritt();
    std::string waehrenddessen;
    // Started before the dialog opens, because oeffnen blocks until it closes.
    std::thread leser = waehrendDesSchreibens([&](MYSQL*, const Frage& frage) {
        waehrenddessen =
            frage("SELECT IFNULL(GROUP_CONCAT(ID ORDER BY ID), '') FROM immobilien WHERE selected");
    });
    EXPECT_EQ(oeffnen([&](CImmobilienSelectDlg& d) {
                  markieren(d, {0, 1, 2});
                  TestScript::Click(d, IDOK);
              }),
              IDOK);
    // Joined before the result is read, since the other thread writes it, and before the
    // assertion: leaving the test with an unjoined thread would end the program.
    leser.join();
    ASSERT_TRUE(m_gesehen) << "the reader never caught the write in progress";
    EXPECT_EQ(waehrenddessen, alt);
    EXPECT_EQ(ausgewaehlt(), ids({0, 1, 2}));
}

TEST_F(ImmobilienSelectDlgTest, AConnectionLostWhileWritingSaysSoOnceKeepsTheOldSelectionAndOkWorksAgain)
{
    exec("UPDATE immobilien SET selected=1 WHERE ID=" + std::to_string(m_ids[1]));
    const std::string alt = ausgewaehlt();
    langsamerLetzterSchritt();
    // Taken before the loss, as the kill has to name the connection that is writing.
    const unsigned long verbindung = mysql_thread_id(connection());
    std::thread killer = waehrendDesSchreibens([&](MYSQL* c, const Frage&) {
        mysql_query(c, ("KILL CONNECTION " + std::to_string(verbindung)).c_str());
    });
    std::string nachDemAbbruch;
    EXPECT_EQ(oeffnen([&](CImmobilienSelectDlg& d) {
                  markieren(d, {0, 1, 2});
                  TestScript::Click(d, IDOK);
                  // Waits inside the script, so the kill is over before the table is read and
                  // cannot hit the second OK.
                  killer.join();
                  nachDemAbbruch = ausgewaehlt();
                  // Still open with the marks: the next OK stores them.
                  TestScript::Click(d, IDOK);
              }),
              IDOK);
    ASSERT_TRUE(m_gesehen) << "the connection was never lost while writing";
    EXPECT_EQ(nachDemAbbruch, alt) << "nothing half written";
    // Compares the whole list of messages, so a further one from the second OK would fail too.
    EXPECT_EQ(boxes, std::vector<std::string>{"Die Verbindung zum Datenbankserver ist unterbrochen."})
        << "the layer's message comes once";
    EXPECT_EQ(ausgewaehlt(), ids({0, 1, 2}));
}
