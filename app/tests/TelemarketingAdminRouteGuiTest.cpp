// The telemarketing administration reached from the program: Module, Telefonmarketing as an
// administrator. The pool's colours and filters, the counts, the search, and prospects moved
// between the pool and the appointment setters and agents, read back from the database.
#include "core/Datenbank.h"
#include "core/Global.h"
#include "core/UserVal.h"
#include "core/tests/ZweiterArbeitsplatz.h"
#include "platform/afxbase/MessageBox.h"
#include "platform/afx/Script.h"
#include "family/kvdata/windows/KvApp.h"
#include "shell/Reminder.h"
#include "shell/UserEditDlg.h"
#include "shell/VermittlerEditDlg.h"
#include "app/tests/TelemarketingRouteFixture.h"
#include "telemarketing/AdminRes.h"
#include "telemarketing/PkEditDlg.h"
#include "telemarketing/PkHistorie.h"
#include "telemarketing/TLRes.h"
#include "telemarketing/TelefonmarketingAdmin.h"
#include "telemarketing/TelefonmarketingTerminergebnisDlg.h"
#include "telemarketing/TelemarketingRes.h"
#include "testsupport/ConnectionKiller.h"

#include <wx/event.h>

#include <algorithm>
#include <array>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

using kvafx::TestScript;

namespace
{
// Drives the telemarketing administration through its real windows and compares what the lists
// show with what stands in the database. A test starts with startWithPeople(), adds prospects and
// appointments, and then calls admin(), which opens the view and keeps it in m_view. After that it
// selects rows, clicks controls by their IDs and reads the outcome with value(), column() and
// history(). Rows changed by exec() behind the open dialog become visible only after a reload such
// as FillPkListe(). recordBoxes() swaps the global message box handler, and TearDown() puts the
// former one back.
class TelemarketingAdminRoute : public TelemarketingRoute
{
  protected:
    // Opens the view anew and stores it in m_view, so a second call acts as a restart: tests that
    // do this assign the result again and drop the earlier reference. Prospects meant to be in the
    // lists from the start are added before the call. The checks are EXPECT because gtest's ASSERT
    // macros need a function that returns nothing.
    CTelefonmarketingAdmin& admin()
    {
        EXPECT_TRUE(fillScreen());
        m_view = openAs("chefin");
        EXPECT_NE(m_view, nullptr);
        CTelefonmarketingAdmin& a = *m_view->GetAdmin();
        EXPECT_TRUE(a.IsWindowVisible());
        return a;
    }
    // The person column's texts of a list, in its order.
    static std::vector<std::string> names(CMyList& list, int column)
    {
        std::vector<std::string> texts;
        for (int i = 0; i < list.GetItemCount(); ++i)
            texts.push_back(list.GetCellText(i, column));
        return texts;
    }
    // Drops the order and merges equal texts, so two rows with the same name would count as one.
    // Tests that compare sets therefore give their rows different names.
    static std::set<std::string> nameSet(CMyList& list, int column)
    {
        const std::vector<std::string> v = names(list, column);
        return {v.begin(), v.end()};
    }
    // The first row of the record: the pool's rows of the agents' mode are appointments, whose
    // prospect is the row's own ID column.
    static int rowOf(CMyList& list, unsigned id)
    {
        // Compares the table's ID field and not GetRowID(), because in the agents' mode GetRowID()
        // is the appointment's key. A prospect with two appointments is found at its upper row, so
        // the older appointment has to be reached with SelectRowByID(). A row without data is
        // skipped.
        for (int i = 0; i < list.GetItemCount(); ++i)
            if (MYSQL_ROW row = list.GetRow(i); row && unsigned(list.GetTabelle()->GetIntField(row, "ID")) == id)
                return i;
        // Callers have to check for -1 before they use the row: select() and expectColours() do so
        // with ASSERT_GE.
        return -1;
    }
    // Selects exactly the rows of these prospects, as a user's clicks would.
    static void select(CMyList& list, const std::vector<unsigned>& ids)
    {
        // The earlier selection has to go first, because the loop adds one row after the other to
        // whatever is selected.
        list.UnselectAll();
        for (unsigned id : ids)
        {
            const int row = rowOf(list, id);
            // A failed ASSERT leaves this helper but not the test that called it, so the test
            // would run on with the rows selected up to then. The prospect's ID in the message
            // tells which row was missing.
            ASSERT_GE(row, 0) << id;
            list.SetItemState(row, LVIS_SELECTED, LVIS_SELECTED);
        }
    }
    // Chooses the setter or agent in the left list, once the mask's link is offered for them.
    static void chooseLink(CTelefonmarketingAdmin& a, unsigned id)
    {
        ASSERT_TRUE(a.m_Links.SelectRowByID(id)) << id;
        // The selection may take effect later than SelectRowByID() returns. The enabled mask link
        // is the sign that the dialog has taken over the person, and buttons clicked before that
        // could still meet the old state.
        KV_ASSERT_SOON(a.GetDlgItem(IDC_TMA_MASKE)->IsWindowEnabled()) << id;
    }
    // Sends the list's double click notification straight to the dialog. The rest of the structure
    // stays zero, so the message does not name the row meant: callers select it first, and the
    // dialog works on the selection.
    static void doubleClick(CTelefonmarketingAdmin& a, int listId)
    {
        NMITEMACTIVATE nm{};
        nm.hdr.idFrom = UINT_PTR(listId);
        nm.hdr.code = NM_DBLCLK;
        a.SendMessage(WM_NOTIFY, WPARAM(listId), reinterpret_cast<LPARAM>(&nm));
    }
    static bool checked(CTelefonmarketingAdmin& a, int id) { return a.m_Checks.at(id)->GetCheck() != 0; }
    // Goes through a click, so the dialog's own handler runs and the lists follow. A click toggles
    // the box, hence the comparison first: calling this with the state the box already has changes
    // nothing.
    static void setCheck(CTelefonmarketingAdmin& a, int id, bool on)
    {
        if (checked(a, id) != on)
            TestScript::Click(a, id);
    }
    static bool shown(CTelefonmarketingAdmin& a, int id) { return a.GetDlgItem(id)->IsWindowVisible() != 0; }
    static std::string caption(CTelefonmarketingAdmin& a, int id)
    {
        return a.GetDlgItem(id)->GetWindowText().str();
    }
    // Counts the history lines of the prospect's person, since pkhistory is keyed by IDPerson and
    // not by the prospect. Without a % the pattern has to fit the whole text; with one, as in "PK
    // zugewiesen an Terminleger %", the rest is left open. The pattern enters the SQL as it
    // stands, so it must not hold a single quote.
    int history(unsigned idPK, const std::string& like)
    {
        return std::stoi(
            value("SELECT COUNT(*) FROM pkhistory H JOIN potentiellerkunde PK ON PK.IDPerson=H.IDPerson "
                  "WHERE PK.ID=" +
                  std::to_string(idPK) + " AND H.Text LIKE '" + like + "'"));
    }
    // Gives the field as the database's text, so numbers are compared as strings and an emptied
    // date reads "0000-00-00". The name is placed unquoted into the SELECT.
    std::string column(unsigned idPK, const char* name)
    {
        return value(std::string("SELECT ") + name +
                     " FROM potentiellerkunde WHERE ID=" + std::to_string(idPK));
    }
    static CDatum tage(int daysAgo)
    {
        CDatum d;
        d.Today();
        return d - daysAgo;
    }
    // An appointment of Tina with the person, given to the agent (0: none); its ID.
    unsigned termin(unsigned idPerson, unsigned agent, const CDatum& datum, int ergebnis)
    {
        // Writes the appointment alone and leaves the prospect's own IDVermittler untouched: a
        // test that needs both to name the agent passes it to addProspect() as well. The setter is
        // Tina in each case, so startWithPeople() has to run first. The ID is read from the record
        // after the insert.
        CTLTermin t;
        t.IDPerson = idPerson;
        t.IDTerminleger = tina;
        t.IDVermittler = agent;
        t.TerminDatum = datum;
        t.TerminErgebnis = ergebnis;
        EXPECT_NE(t.QuickInsert(false), 0u);
        return t.ID;
    }
    // Hands a key-down event directly to the edit's handler, so the field needs no focus. No
    // character event follows, which is enough for keys such as Up and Down that move the
    // selection instead of entering text.
    static void keyDown(CXEdit& edit, int wxKey)
    {
        wxKeyEvent ev(wxEVT_KEY_DOWN);
        ev.m_keyCode = wxKey;
        ev.SetEventObject(edit.GetWx());
        edit.GetWx()->GetEventHandler()->ProcessEvent(ev);
    }
    // The result carries its own quotes and goes into SQL as a finished literal, unlike tage(),
    // which gives a CDatum for records. A negative count lies in the future: daysAgo(-5) is five
    // days from today, as the follow-up dates need it.
    static std::string daysAgo(int days)
    {
        CDatum d;
        d.Today();
        d = d - days;
        return Format("'%04d-%02d-%02d'", d.year, d.month, d.day);
    }

    // One expected row: the name is the key into the test's map of prospect IDs, the two colours
    // are those of the row's text and background.
    struct Farbe
    {
        const char* name;
        COLORREF text, hinten;
    };
    // Each prospect's row shows its pair of colours.
    static void expectColours(CMyList& pool, std::map<std::string, unsigned>& ids,
                              const std::vector<Farbe>& farben)
    {
        // The equal count makes the table complete: together with the search for each name below
        // it shows that the pool holds no further row which nobody expected.
        ASSERT_EQ(pool.GetItemCount(), int(farben.size()));
        for (const Farbe& f : farben)
        {
            // A name missing from the map is inserted here with ID 0, which is why the map is not
            // const. rowOf() then finds no such prospect and the next line reports the name.
            const int row = rowOf(pool, ids[f.name]);
            ASSERT_GE(row, 0) << f.name;
            const auto [text, hinten] = pool.GetRowColors(row);
            EXPECT_EQ(text, f.text) << f.name;
            EXPECT_EQ(hinten, f.hinten) << f.name;
        }
    }
    // A box and the rows it takes away. The state boxes hide their rows when unchecked, so `on` is
    // false for them; IDC_TMA_KUNDEN works the other way round and hides when checked, so there it
    // is true. `weg` names the rows that vanish.
    struct Filter
    {
        int id;
        bool on; // the state that filters
        std::set<std::string> weg;
    };
    // Each filter alone removes exactly its rows (names in the column) and gives them back.
    static void expectFilters(CTelefonmarketingAdmin& a, const std::vector<Filter>& filter, int column)
    {
        // The starting set has to hold the rows of all states, so callers first put the boxes into
        // the state that hides nothing they want to test. A row hidden from the beginning could
        // not be seen to vanish.
        const std::set<std::string> alle = nameSet(a.m_Pool, column);
        for (const Filter& f : filter)
        {
            setCheck(a, f.id, f.on);
            std::set<std::string> erwartet;
            // set_difference needs sorted input, which std::set provides. With the seven prospects
            // of mode 0 and the filter for free ones, taking away "Frei", "Neu" and "Vortag"
            // leaves four names that must still be shown.
            std::set_difference(alle.begin(), alle.end(), f.weg.begin(), f.weg.end(),
                                std::inserter(erwartet, erwartet.begin()));
            EXPECT_EQ(nameSet(a.m_Pool, column), erwartet) << f.id;
            // The box goes back before the next one is tried, so that a filter is measured alone.
            // The check after the loop then finds a filter whose rows did not return.
            setCheck(a, f.id, !f.on);
        }
        EXPECT_EQ(nameSet(a.m_Pool, column), alle);
    }

    // Anton, Berta and Cesar in the pool, all three selected, with Tina chosen.
    std::array<unsigned, 3> threeForTina()
    {
        // The prospects are added before admin() opens the view, so they are in the pool without a
        // reload. Tests go on with m_view->GetAdmin() and not with admin(), which would open the
        // view again and lose the chosen setter and the selection. The IDs come back in the order
        // of the names, which is also the order of the pool.
        std::array<unsigned, 3> ids{};
        int i = 0;
        for (const char* name : {"Anton", "Berta", "Cesar"})
            ids[size_t(i++)] = addProspect({name, "", "Drei AG", 0, 0, false});
        CTelefonmarketingAdmin& a = admin();
        chooseLink(a, tina);
        select(a.m_Pool, {ids[0], ids[1], ids[2]});
        return ids;
    }

    // Message boxes are recorded and answered with m_antwort until the test ends.
    std::vector<std::string>& recordBoxes(int antwort)
    {
        // To be called once in a test: a second call would store this fixture's own handler as the
        // former one, and TearDown() would then leave it installed after the fixture is gone. The
        // returned list is the member itself, so tests may clear it between steps.
        m_antwort = antwort;
        m_vorher = SetMessageBoxHandler([this](HWND, const CString& text, const CString&, UINT) {
            // The answer is read from m_antwort when a box appears, not when the handler is
            // installed. A test can therefore change it between two clicks to try No and then Yes.
            m_boxes.push_back(text.str());
            return m_antwort;
        });
        m_bRecording = true;
        return m_boxes;
    }
    void TearDown() override
    {
        // The flag, and not m_vorher, tells whether there is something to restore, because an
        // empty former handler would be a valid value too. The handler captures `this` and has to
        // be gone before the fixture is destroyed; it is removed before the base class tears down,
        // so later boxes are no longer recorded here.
        if (m_bRecording)
            SetMessageBoxHandler(m_vorher);
        TelemarketingRoute::TearDown();
    }

    // Null until admin() has run, and replaced by each further call.
    CTelefonmarketingView* m_view = nullptr;
    std::vector<std::string> m_boxes;
    int m_antwort = IDYES;
    MessageBoxHandler m_vorher;
    bool m_bRecording = false;
};
} // namespace

// Restarts are played by calling admin() again, so `a` is a pointer that is set anew each time.
// What should survive goes through the stored user values and not through the dialog's memory. The
// steps build on one another: the mode loop ends in the setters' mode, which the choice of Tina
// after it needs.
TEST_F(TelemarketingAdminRoute, SettingsModesAndTheLastSetterSurviveARestart)
{
    ASSERT_TRUE(startWithPeople());
    CTelefonmarketingAdmin* a = &admin();
    struct Box
    {
        int id;
        bool on;
    };
    // The state for a user who has not stored a choice yet, so it has to be checked before the
    // first click on a box.
    const Box fresh[] = {{IDC_TMA_FREIE, true},      {IDC_TMA_GESPERRTE, true}, {IDC_TMA_ZUGEWIESENE, true},
                         {IDC_TMA_ERLEDIGTE, false}, {IDC_TMA_ZURUECK, false},  {IDC_TMA_KUNDEN, false},
                         {IDC_TMA_HEUTE, false}};
    for (const Box& b : fresh)
        EXPECT_EQ(checked(*a, b.id), b.on) << b.id;
    EXPECT_EQ(a->m_editSperrtage.Str(), "90");

    // "nur Kunden" is the user's own: checked it survives a restart, unchecked too.
    for (bool on : {true, false})
    {
        // The order matters: true differs from the fresh state and so shows that the box is saved,
        // and false afterwards has to replace the stored true instead of falling back to it.
        setCheck(*a, IDC_TMA_KUNDEN, on);
        a = &admin();
        EXPECT_EQ(checked(*a, IDC_TMA_KUNDEN), on);
    }

    // Mode 1 hides the setter's controls and renames the filters; mode 0 brings them back.
    struct Mode
    {
        const char* item;
        bool setter;
        const char *gesperrte, *zugewiesene, *erledigte, *erledigt, *maske, *titel;
    };
    // The agents' mode comes first and the setters' mode second, so the second round proves that
    // hidden controls return and changed captions are set back. The last entry also leaves the
    // dialog in mode 0 for the steps below.
    const Mode modes[] = {
        {"Vermittler verwalten", false, "Verlängerte", "Ausgegebene", "Überfällige", "Erledigt-Status setzen",
         "Vermittlermaske", "Vereinbarte Termine"},
        {"Terminleger verwalten", true, "Gesperrte", "Zugewiesene", "Erledigte", "Erledigt aufheben",
         "Terminlegermaske", "Potentielle Kunden"},
    };
    for (const Mode& m : modes)
    {
        TestScript::Type(*a, IDC_TMA_MODUS, m.item);
        EXPECT_EQ(a->GetModus(), m.setter ? 0 : 1);
        for (int id : {IDC_TMA_SUCHE_QUELLE, IDC_TMA_SUCHE_NAME, IDC_TMA_SUCHE_FIRMA, IDC_TMA_TL_BEARBEITEN,
                       IDC_TMA_TL_LOESCHEN, IDC_TMA_PK_HINZU, IDC_TMA_HEUTE, IDC_TMA_ANZAHL, IDC_TMA_AUSGEBEN,
                       IDC_TMA_SPERRE_AUFHEBEN, IDC_TMA_ZUWEISUNG_AUFHEBEN, IDC_TMA_NICHT_AUSGEGEBEN})
            EXPECT_EQ(shown(*a, id), m.setter) << m.item << " " << id;
        // The "Zurück" filter is the opposite of the controls in the loop above: it belongs to the
        // agents' mode and is hidden in the setters' mode.
        EXPECT_EQ(shown(*a, IDC_TMA_ZURUECK), !m.setter) << m.item;
        EXPECT_EQ(caption(*a, IDC_TMA_GESPERRTE), m.gesperrte);
        EXPECT_EQ(caption(*a, IDC_TMA_ZUGEWIESENE), m.zugewiesene);
        EXPECT_EQ(caption(*a, IDC_TMA_ERLEDIGTE), m.erledigte);
        EXPECT_EQ(caption(*a, IDC_TMA_FREIE), "Freie");
        EXPECT_EQ(a->m_LinkCtrls.at(IDC_TMA_ERLEDIGT)->GetText(), CString(m.erledigt));
        EXPECT_EQ(a->m_LinkCtrls.at(IDC_TMA_MASKE)->GetText(), CString(m.maske));
        EXPECT_EQ(a->m_ctrlPoolTitel.Str(), m.titel);
    }

    // The last chosen setter is chosen again at the next start; after an agent was chosen in
    // mode 1 none is.
    ASSERT_TRUE(a->m_Links.SelectRowByID(tina));
    // The choice has to be stored before the view is opened again, or the restart would read the
    // older value. The default of -1 keeps "not stored" apart from 0, which stands for "no setter"
    // further down.
    KV_EXPECT_EQ_SOON(CUserVal(CKvApp::GetCurrentUserID()).GetZahl("TELEFONMARKETING Letzter Terminleger", -1),
                      int(tina));
    a = &admin();
    EXPECT_EQ(a->m_Terminleger.ID, tina);
    EXPECT_EQ(a->m_Links.GetSelectedCount(), 1u);
    EXPECT_EQ(a->m_ctrlRechtsTitel.Str(), "Terminlegeradressen Tina Terminleger");
    TestScript::Type(*a, IDC_TMA_MODUS, "Vermittler verwalten");
    EXPECT_EQ(a->m_Terminleger.ID, 0u) << "the mode change clears the setter";
    ASSERT_TRUE(a->m_Links.SelectRowByID(vera));
    KV_EXPECT_EQ_SOON(a->m_ctrlRechtsTitel.Str(), "Termine Vera Vermittler");
    // Choosing Vera writes 0 over Tina's ID, so the next start finds no setter to choose. With -1
    // as the default, a value that was merely absent would fail here.
    EXPECT_EQ(CUserVal(CKvApp::GetCurrentUserID()).GetZahl("TELEFONMARKETING Letzter Terminleger", -1), 0);
    a = &admin();
    EXPECT_EQ(a->m_Links.GetSelectedCount(), 0u);
    EXPECT_EQ(a->m_Terminleger.ID, 0u);

    // Lock days take digits only and are the company's.
    EXPECT_EQ(a->m_editSperrtage.GetType(), CVal::T_ULONG);
    TestScript::Type(*a, IDC_TMA_SPERRTAGE, "30");
    // Moving the focus away ends the entry; the stored number is then read through a new CGlobal,
    // so the test sees what was saved and not what the field still shows.
    TestScript::Focus(*a, IDC_TMA_SUCHE_NAME);
    KV_EXPECT_EQ_SOON(CGlobal().GetZahl("TELEFONMARKETING Sperrtage", -1), 30);

    // The dialog reaches down to the view's bottom, and keeps its size when the view leaves
    // it less than 250 pixels.
    CRect view;
    m_view->GetClientRect(&view);
    // Measures the dialog anew on each call, in the view's client coordinates, so it can stand
    // inside the waits and be compared directly with the view's rectangle.
    auto lage = [&] {
        CRect rect;
        a->GetWindowRect(&rect);
        m_view->ScreenToClient(&rect);
        return rect;
    };
    const int links = lage().left;
    a->SetWindowPos(nullptr, links, 40, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    KV_EXPECT_EQ_SOON(lage().top, 40);
    KV_EXPECT_EQ_SOON(lage().bottom, view.bottom - 17);
    // Taken after the first move has settled, since this is the height that the second move must
    // leave alone.
    const int hoehe = lage().Height();
    // With its top 200 pixels above the view's bottom the dialog has less than the 250 pixels it
    // asks for. Fitting it to the view would now shrink it, so it keeps its height and reaches
    // beyond the view instead.
    a->SetWindowPos(nullptr, links, view.bottom - 200, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    KV_EXPECT_EQ_SOON(lage().top, view.bottom - 200);
    // Moved that low, the dialog must not shrink.
    kvtest::pumpEvents(kvtest::kQuietInterval);
    // There is no event to wait for when something is expected not to happen. The pause before
    // this line gives a late resize its chance, and only then is the height compared.
    EXPECT_EQ(lage().Height(), hoehe);

    // What lies below the pool follows its lower edge row by row: no filter or link stays behind
    // where a moved row would run over it.
    auto oben = [&](int id) {
        // Screen coordinates, like the pool's rectangle below, so both can be compared without
        // conversion. They grow downwards: a larger value is a lower row.
        CRect rect;
        a->GetDlgItem(id)->GetWindowRect(&rect);
        return rect.top;
    };
    CRect pool;
    a->GetDlgItem(IDC_TMA_POOL)->GetWindowRect(&pool);
    const struct
    {
        // The control, and the one whose row it has to share. Equal tops mean that the whole row
        // moved together.
        int id, reihe;
    } reihen[] = {{IDC_TMA_KUNDEN, IDC_TMA_FREIE},          {IDC_TMA_EIGENSCHAFTEN, IDC_TMA_PK_HINZU},
                  {IDC_TMA_HISTORIE, IDC_TMA_HISTORIE},     {IDC_TMA_TERMINE, IDC_TMA_HISTORIE},
                  {IDC_TMA_CSV, IDC_TMA_HISTORIE},          {IDC_TMA_STATISTIK, IDC_TMA_HISTORIE},
                  {IDC_TMA_RUECKGABE, IDC_TMA_HISTORIE},    {IDC_TMA_EINSCHRAENKEN, IDC_TMA_HISTORIE}};
    for (const auto& r : reihen)
        EXPECT_EQ(oben(r.id), oben(r.reihe)) << r.id;
    // The chain fixes the order from top to bottom: pool, filters, prospect links, marketing row,
    // history row. With the equal tops checked above, a control left behind by a move breaks
    // either the row or the order.
    EXPECT_GT(oben(IDC_TMA_FREIE), pool.bottom);
    EXPECT_GT(oben(IDC_TMA_PK_HINZU), oben(IDC_TMA_FREIE));
    EXPECT_GT(oben(IDC_TMA_MARKETING), oben(IDC_TMA_PK_HINZU));
    EXPECT_GT(oben(IDC_TMA_HISTORIE), oben(IDC_TMA_MARKETING));
    screenshot("telemarketing-administration.png");
}

// Puts one record of each state into the database and reads the row colours first, then the effect
// of the filters. Both modes use the same two helpers; what differs is where the state comes from:
// in mode 0 from the prospect's last contact and KI, in mode 1 from the appointment's age and the
// prospect's status towards the agent.
TEST_F(TelemarketingAdminRoute, PoolRowsAreColouredByStateAndEachFilterRemovesItsRows)
{
    ASSERT_TRUE(startWithPeople());
    // Mode 0: prospects by state, with 90 lock days.
    std::map<std::string, unsigned> pk;
    for (const char* name : {"Frei", "Neu", "Gesperrt", "Vortag", "Zugewiesen", "Erledigt", "Fuenf"})
        pk[name] = addProspect({name, "", "Pool GmbH", 0, 0, false});
    // Contacted 100 days ago, beyond the 90 lock days, so it is free again and white. It is also
    // the one prospect marked as bought, hence the one row that "nur Kunden" leaves. "Neu" gets no
    // last contact at all and shows the light blue of a prospect nobody has called.
    exec("UPDATE potentiellerkunde SET LastContact=" + daysAgo(100) +
         ", gekauft=1 WHERE ID=" + std::to_string(pk["Frei"]));
    // The edge of the lock: exactly 90 days ago still counts as locked, while "Vortag" with 91
    // days is free. A comparison off by one day would swap the colour of one of the two.
    exec("UPDATE potentiellerkunde SET LastContact=" + daysAgo(90) +
         " WHERE ID=" + std::to_string(pk["Gesperrt"]));
    exec("UPDATE potentiellerkunde SET LastContact=" + daysAgo(91) +
         " WHERE ID=" + std::to_string(pk["Vortag"]));
    exec("UPDATE potentiellerkunde SET KI=3, IDTerminleger=" + std::to_string(tina) +
         " WHERE ID=" + std::to_string(pk["Zugewiesen"]));
    exec("UPDATE potentiellerkunde SET KI=4 WHERE ID=" + std::to_string(pk["Erledigt"]));
    // This state has a colour of its own but no filter among the four state boxes: in the filter
    // table below it appears under "nur Kunden" alone.
    exec("UPDATE potentiellerkunde SET KI=5 WHERE ID=" + std::to_string(pk["Fuenf"]));

    CTelefonmarketingAdmin& a = admin();
    // The box for done prospects starts unchecked, and expectColours() demands that the pool holds
    // all seven rows.
    for (int id : {IDC_TMA_FREIE, IDC_TMA_GESPERRTE, IDC_TMA_ZUGEWIESENE, IDC_TMA_ERLEDIGTE})
        setCheck(a, id, true);
    expectColours(a.m_Pool, pk,
                  {{"Frei", RGB(0, 0, 0), RGB(255, 255, 255)},
                   {"Neu", RGB(0, 0, 0), RGB(224, 255, 255)},
                   {"Gesperrt", RGB(0, 0, 0), RGB(255, 192, 192)},
                   {"Vortag", RGB(0, 0, 0), RGB(255, 255, 255)},
                   {"Zugewiesen", RGB(255, 255, 255), RGB(128, 128, 255)},
                   {"Erledigt", RGB(255, 255, 255), RGB(255, 0, 0)},
                   {"Fuenf", RGB(255, 255, 255), RGB(241, 142, 25)}});
    // Column 1 is the person in this mode. The prospects have no first name, so the cell holds
    // just the state's name used in the sets.
    expectFilters(a,
                  {{IDC_TMA_FREIE, false, {"Frei", "Neu", "Vortag"}},
                   {IDC_TMA_GESPERRTE, false, {"Gesperrt"}},
                   {IDC_TMA_ZUGEWIESENE, false, {"Zugewiesen"}},
                   {IDC_TMA_ERLEDIGTE, false, {"Erledigt"}},
                   {IDC_TMA_KUNDEN, true, {"Neu", "Gesperrt", "Vortag", "Zugewiesen", "Erledigt", "Fuenf"}}},
                  1);

    // Mode 1: appointments by how far the agent got.
    std::map<std::string, unsigned> tt;
    // The last three entries differ in one thing at a time. Issued 10 days ago is simply with the
    // agent; 100 days ago without a follow-up is overdue; the same 100 days with a follow-up five
    // days ahead count as extended. The first two have no agent and differ in vmStatus, where 2
    // makes the row a returned one.
    const struct
    {
        const char* name;
        bool agent;
        int vmStatus, tageHer;
        int wdvIn; // follow-up in so many days, 0 none
    } termine[] = {{"Offen", false, 0, 3, 0},
                   {"Zurueck", false, 2, 3, 0},
                   {"Ausgegeben", true, 0, 10, 0},
                   {"Verlaengert", true, 0, 100, 5},
                   {"Ueberfaellig", true, 0, 100, 0}};
    for (const auto& t : termine)
    {
        const unsigned id = addProspect({t.name, "", "Termin GmbH", 0, t.agent ? vera : 0u, false});
        exec("UPDATE potentiellerkunde SET VMStatus=" + std::to_string(t.vmStatus) +
             (t.wdvIn ? ", VMWdvDatum=" + daysAgo(-t.wdvIn) : std::string()) +
             " WHERE ID=" + std::to_string(id));
        termin(personOf(id), t.agent ? vera : 0u, tage(t.tageHer), 0);
        tt[t.name] = id;
    }
    TestScript::Type(a, IDC_TMA_MODUS, "Vermittler verwalten");
    // "Zurück" is unchecked at the start and would hide one of the five rows. The prospects of the
    // first half do not disturb the count: they have no appointment, and this mode lists
    // appointments. Their person column is number 2, not 1.
    setCheck(a, IDC_TMA_ZURUECK, true);
    setCheck(a, IDC_TMA_KUNDEN, false);
    expectColours(a.m_Pool, tt,
                  {{"Offen", RGB(0, 0, 0), RGB(255, 255, 255)},
                   {"Zurueck", RGB(255, 255, 255), RGB(241, 142, 25)},
                   {"Ausgegeben", RGB(255, 255, 255), RGB(128, 128, 255)},
                   {"Verlaengert", RGB(0, 0, 0), RGB(255, 192, 192)},
                   {"Ueberfaellig", RGB(255, 255, 255), RGB(255, 0, 0)}});
    expectFilters(a,
                  {{IDC_TMA_FREIE, false, {"Offen"}},
                   {IDC_TMA_GESPERRTE, false, {"Verlaengert"}},
                   {IDC_TMA_ZUGEWIESENE, false, {"Ausgegeben"}},
                   {IDC_TMA_ERLEDIGTE, false, {"Ueberfaellig"}},
                   {IDC_TMA_ZURUECK, false, {"Zurueck"}}},
                  2);
    screenshot("telemarketing-administration-termine.png");
}

// Checks that a list read in pages loses, repeats or misplaces nothing. The expected order is
// simply the order of creation, because the names rise with the counter.
TEST_F(TelemarketingAdminRoute, APoolOfManyPagesShowsEveryProspectInNameOrderWithItsColour)
{
    ASSERT_TRUE(startWithPeople());
    // Several pages of prospects, two of each name; every tenth is done.
    std::vector<unsigned> alle, offen;
    for (int i = 0; i < 160; ++i)
    {
        // i / 2 gives two neighbours the same name: 0 and 1 become Kunde000, 158 and 159 become
        // Kunde079. Equal names have to keep a fixed order, here by creation, or a page that
        // starts between the two could show one twice and the other not at all.
        const unsigned id = addProspect({Format("Kunde%03d", i / 2).c_str(), "Eva", "Seiten AG", 0, 0, false});
        // Of the 160 prospects 16 are done and 144 stay open. `offen` keeps the order of creation,
        // so it is also the expected list once the done ones are filtered out.
        if (i % 10 == 0)
            exec("UPDATE potentiellerkunde SET KI=4 WHERE ID=" + std::to_string(id));
        else
            offen.push_back(id);
        alle.push_back(id);
    }
    CTelefonmarketingAdmin& a = admin();
    for (int id : {IDC_TMA_FREIE, IDC_TMA_GESPERRTE, IDC_TMA_ZUGEWIESENE, IDC_TMA_ERLEDIGTE})
        setCheck(a, id, true);
    setCheck(a, IDC_TMA_KUNDEN, false);
    // In the setters' mode a row's key is the prospect's ID. The list is read again on each call,
    // so the waits below see it as it fills.
    const auto ids = [&] {
        std::vector<unsigned> shown;
        for (int i = 0; i < a.m_Pool.GetItemCount(); ++i)
            shown.push_back(a.m_Pool.GetRowID(i));
        return shown;
    };
    KV_ASSERT_EQ_SOON(ids(), alle);
    const int last = a.m_Pool.GetItemCount() - 1;
    // Scrolls to the far end, whose rows are read last. Row 159 belongs to counter 159 and
    // therefore to Kunde079.
    a.m_Pool.EnsureVisible(last);
    KV_EXPECT_EQ_SOON(a.m_Pool.GetCellText(last, 1), "Eva Kunde079");
    // A sample from the first rows, the middle and the end: 0 and 80 are multiples of ten and so
    // red, 1 and 159 have no contact yet and are light blue. The row number can serve as index
    // into `alle` because the order was compared before.
    for (int row : {0, 1, 80, last})
    {
        const bool erledigt = std::find(offen.begin(), offen.end(), alle[size_t(row)]) == offen.end();
        EXPECT_EQ(a.m_Pool.GetRowColors(row).second, erledigt ? RGB(255, 0, 0) : RGB(224, 255, 255)) << row;
    }

    setCheck(a, IDC_TMA_ERLEDIGTE, false);
    KV_EXPECT_EQ_SOON(ids(), offen);
}

// Works on six prospects, of which two are not available: Dreifach is assigned to Tina, Maier was
// contacted three days ago and is locked. The first part checks the figures drawn from them, the
// second the search fields, which move the selection and do not hide rows.
TEST_F(TelemarketingAdminRoute, CountsAndTheSearchOfThePool)
{
    ASSERT_TRUE(startWithPeople());
    // Three appointments of Tina with one prospect: it counts once.
    const unsigned drei = addProspect({"Dreifach", "Dora", "Drei GmbH", tina, 0});
    exec("UPDATE potentiellerkunde SET KI=3 WHERE ID=" + std::to_string(drei));
    for (int i = 0; i < 3; ++i)
        termin(personOf(drei), 0, tage(i), 1);
    addProspect({"Müller", "Anna", "Zeta AG", 0, 0, false});
    addProspect({"Müller", "Bernd", "Alpha AG", 0, 0, false});
    addProspect({"Maier", "Max", "Beta AG", 0, 0, false});
    addProspect({"50%_Rabatt", "Quote'", "Hostile AG", 0, 0, false});
    addProspect({"50 Rabatt", "Paul", "Plain AG", 0, 0, false});
    exec("UPDATE potentiellerkunde SET LastContact=" + daysAgo(3) +
         " WHERE IDAdrFirma IN (SELECT ID FROM adressen "
         "WHERE FirmenName='Beta AG')");

    CTelefonmarketingAdmin& a = admin();
    const int row = rowOf(a.m_Links, tina);
    ASSERT_GE(row, 0);
    // A query that joins the prospect with its three appointments would yield 3 here. The first
    // two figures count prospects and stay at 1, while the third counts the appointments
    // themselves.
    EXPECT_EQ(a.m_Links.GetCellText(row, 1), "1") << "Ges.";
    EXPECT_EQ(a.m_Links.GetCellText(row, 2), "1") << "Zug.";
    EXPECT_EQ(a.m_Links.GetCellText(row, 3), "3") << "Ok";
    CPotentiellerKunde zaehler;
    // The label is compared with the count it should be built from, and the next line pins that
    // count: 6 prospects less the assigned and the locked one are 4. Without the fixed number both
    // could be wrong in the same way.
    EXPECT_EQ(a.m_ctrlAnzahl.Str(), std::string("6, davon ") + zaehler.CountFree(90).Str() + " verfügbar ");
    EXPECT_EQ(std::string(zaehler.CountFree(90).Str()), "4");

    // First letters sort by name and select; Down moves on; a hostile text finds only itself.
    a.OnPoolColumn(2);
    // The pool is sorted by firm on purpose, so that the following search by name has to change
    // the order back. Otherwise the sorted list after it would prove nothing.
    EXPECT_EQ(names(a.m_Pool, 2).front(), "Alpha AG") << "sorted by firm";
    TestScript::Type(a, IDC_TMA_SUCHE_NAME, "Mü");
    EXPECT_EQ(names(a.m_Pool, 1),
              (std::vector<std::string>{"Paul 50 Rabatt", "Quote' 50%_Rabatt", "Dora Dreifach", "Max Maier",
                                        "Anna Müller", "Bernd Müller"}));
    ASSERT_EQ(a.m_Pool.GetSelectedCount(), 1u);
    // Two prospects match, and the selection goes to the upper one. Down then reaches Bernd, the
    // row below.
    EXPECT_EQ(a.m_Pool.GetCellText(a.m_Pool.GetFirstSelectedItem(), 1), "Anna Müller");
    keyDown(a.m_editName, WXK_DOWN);
    KV_EXPECT_EQ_SOON(a.m_Pool.GetCellText(a.m_Pool.GetFirstSelectedItem(), 1), "Bernd Müller");
    // Twice up from Bernd leads over Anna to Max Maier, who does not match "Mü": the arrow keys
    // walk through the list itself and not just through the matches.
    keyDown(a.m_editName, WXK_UP);
    keyDown(a.m_editName, WXK_UP);
    KV_EXPECT_EQ_SOON(a.m_Pool.GetCellText(a.m_Pool.GetFirstSelectedItem(), 1), "Max Maier");
    // % and _ are wildcards in SQL's LIKE. Taken as such, the text would also fit "50 Rabatt",
    // which stands higher in the list and would be selected. Landing on the row below shows that
    // the characters are meant literally.
    TestScript::Type(a, IDC_TMA_SUCHE_NAME, "50%_");
    ASSERT_EQ(a.m_Pool.GetSelectedCount(), 1u);
    EXPECT_EQ(a.m_Pool.GetCellText(a.m_Pool.GetFirstSelectedItem(), 1), "Quote' 50%_Rabatt");
    // Nothing begins with this text, so the earlier selection has to disappear. The quote in it
    // shows that the search copes with a character that ends a string in SQL.
    TestScript::Type(a, IDC_TMA_SUCHE_NAME, "50%n'");
    EXPECT_EQ(a.m_Pool.GetSelectedCount(), 0u);
    exec("UPDATE potentiellerkunde SET Adressquelle='Zeitung' WHERE IDAdrFirma IN (SELECT ID FROM adressen "
         "WHERE "
         "FirmenName='Beta AG')");
    // The source was written past the dialog, so the pool has to be read again before its column
    // can be searched.
    a.FillPkListe();
    TestScript::Type(a, IDC_TMA_SUCHE_QUELLE, "Zei");
    EXPECT_EQ(a.m_editName.Str(), "") << "the other fields are emptied";
    ASSERT_EQ(a.m_Pool.GetSelectedCount(), 1u);
    EXPECT_EQ(a.m_Pool.GetCellText(a.m_Pool.GetFirstSelectedItem(), 0), "Zeitung");
    EXPECT_EQ(a.m_Pool.GetCellText(a.m_Pool.GetFirstSelectedItem(), 1), "Max Maier");
    TestScript::Type(a, IDC_TMA_SUCHE_FIRMA, "Zeta");
    EXPECT_EQ(a.m_editQuelle.Str(), "");
    EXPECT_EQ(a.m_Pool.GetCellText(a.m_Pool.GetFirstSelectedItem(), 2), "Zeta AG");
}

// One run through the life of ten prospects, each step resting on the one before. Numbers 1, 4 and
// 7 start locked, so the first assignment moves seven; number 1 follows after its lock has run
// out. That leaves 4 and 7 in the pool without a setter.
TEST_F(TelemarketingAdminRoute, ProspectsMoveBetweenThePoolAndTheSetterWithTheirHistory)
{
    ASSERT_TRUE(startWithPeople());
    std::vector<unsigned> zehn;
    for (int i = 0; i < 10; ++i)
        zehn.push_back(addProspect({Format("Kunde%02d", i).c_str(), "", "Zehn GmbH", 0, 0, false}));
    // Three of them were called a week ago and are locked.
    for (int i : {1, 4, 7})
        exec("UPDATE potentiellerkunde SET LastContact=" + daysAgo(7) +
             " WHERE ID=" + std::to_string(zehn[size_t(i)]));
    CTelefonmarketingAdmin& a = admin();

    // Without a chosen setter nothing is assigned.
    std::vector<std::string>& boxes = recordBoxes(IDYES);
    // All ten are selected and still a single box appears: the missing setter is found before the
    // loop over the prospects begins.
    select(a.m_Pool, zehn);
    TestScript::Click(a, IDC_TMA_ZUWEISEN);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0], "Es ist kein Terminleger gewählt, dem Kunden zugewiesen werden könnten!");
    EXPECT_EQ(value("SELECT COUNT(*) FROM potentiellerkunde WHERE IDTerminleger<>0"), "0");

    chooseLink(a, tina);
    select(a.m_Pool, zehn);
    TestScript::Click(a, IDC_TMA_ZUWEISEN);
    // The selection holds all ten, but the three locked ones are passed over and the rest is
    // assigned: a locked row does not stop the loop.
    EXPECT_EQ(value("SELECT COUNT(*) FROM potentiellerkunde WHERE IDTerminleger=" + std::to_string(tina) +
                    " AND KI=3"),
              "7");
    for (int i : {1, 4, 7})
        EXPECT_EQ(column(zehn[size_t(i)], "IDTerminleger"), "0") << "locked";
    EXPECT_EQ(history(zehn[0], "PK zugewiesen an Terminleger Tina Terminleger"), 1);
    EXPECT_EQ(a.m_Rechts.GetItemCount(), 7);

    // A double click on a free pool row assigns it like the arrow.
    exec("UPDATE potentiellerkunde SET LastContact=" + daysAgo(200) + " WHERE ID=" + std::to_string(zehn[1]));
    // The older contact date was written directly, so the dialog would still treat number 1 as
    // locked until the pool is read again.
    a.FillPkListe();
    select(a.m_Pool, {zehn[1]});
    doubleClick(a, IDC_TMA_POOL);
    KV_EXPECT_EQ_SOON(column(zehn[1], "IDTerminleger"), std::to_string(tina));
    EXPECT_EQ(history(zehn[1], "PK zugewiesen an Terminleger %"), 1);
    EXPECT_EQ(a.m_Rechts.GetItemCount(), 8);

    // Handing out half; 2017 then selects the other half. Twice on the same: two lines, today.
    const std::vector<unsigned> haelfte = {zehn[0], zehn[1], zehn[2], zehn[3]};
    select(a.m_Rechts, haelfte);
    TestScript::Click(a, IDC_TMA_AUSGEBEN);
    // Number 0 is handed out a second time. The date can hold one value and stays today, while the
    // history gains a line for each hand-out.
    select(a.m_Rechts, {zehn[0]});
    TestScript::Click(a, IDC_TMA_AUSGEBEN);
    EXPECT_EQ(history(zehn[0], "PK ausgegeben an Terminleger Tina Terminleger"), 2);
    EXPECT_EQ(column(zehn[0], "Zugewiesen"), value("SELECT CURDATE()"));
    TestScript::Click(a, IDC_TMA_NICHT_AUSGEGEBEN);
    std::set<unsigned> gewaehlt;
    // Called to start the walk over the selection, its result is not needed. GetNextSelectedID()
    // then gives the selected rows from the first on and ends with 0, which no record has as its
    // ID.
    a.m_Rechts.GetFirstSelectedItem();
    while (unsigned id = a.m_Rechts.GetNextSelectedID())
        gewaehlt.insert(id);
    // The right list holds 0, 1, 2, 3, 5, 6, 8 and 9, of which the first four were handed out.
    // Numbers 4 and 7 are missing because they were locked and never reached the list.
    EXPECT_EQ(gewaehlt, (std::set<unsigned>{zehn[5], zehn[6], zehn[8], zehn[9]}));
    TestScript::Click(a, IDC_TMA_KEINE);
    EXPECT_EQ(a.m_Rechts.GetSelectedCount(), 0u);
    TestScript::Click(a, IDC_TMA_ALLE);
    EXPECT_EQ(a.m_Rechts.GetSelectedCount(), 8u);

    // Taking one back by a double click on the right list.
    select(a.m_Rechts, {zehn[9]});
    doubleClick(a, IDC_TMA_RECHTS);
    KV_EXPECT_EQ_SOON(column(zehn[9], "IDTerminleger"), "0");
    // A returned prospect does not go back to its first state: KI becomes 2, which tells it from
    // one that was never assigned.
    EXPECT_EQ(column(zehn[9], "KI"), "2");
    EXPECT_EQ(history(zehn[9], "PK zurück von Terminleger Tina Terminleger"), 1);

    // "Erledigt aufheben" on a row that is not done does nothing and asks nothing.
    boxes.clear();
    select(a.m_Pool, {zehn[9]});
    TestScript::Click(a, IDC_TMA_ERLEDIGT);
    EXPECT_TRUE(boxes.empty());
    EXPECT_EQ(column(zehn[9], "KI"), "2");

    // Releasing a lock: No keeps it, Yes empties the last contact.
    select(a.m_Pool, {zehn[4]});
    // The same handler now answers No. The selection survives the refused question, so the second
    // click below works on the same row without a new select().
    m_antwort = IDNO;
    TestScript::Click(a, IDC_TMA_SPERRE_AUFHEBEN);
    EXPECT_NE(column(zehn[4], "LastContact"), "0000-00-00");
    m_antwort = IDYES;
    TestScript::Click(a, IDC_TMA_SPERRE_AUFHEBEN);
    EXPECT_EQ(history(zehn[4], "Sperre aufgehoben, Letzter Kontakt war am %"), 1);
    EXPECT_EQ(boxes.back(), "Sollen die Sperrfrist für die gewählten Personen wirklich aufgehoben werden?");

    // Deleting the setter frees its prospects without history lines.
    const int zeilen = std::stoi(value("SELECT COUNT(*) FROM pkhistory"));
    // Tina has to be the chosen row, as the button deletes the selected setter. m_antwort is still
    // Yes from the step before.
    chooseLink(a, tina);
    TestScript::Click(a, IDC_TMA_TL_LOESCHEN);
    EXPECT_EQ(value("SELECT COUNT(*) FROM terminleger WHERE ID=" + std::to_string(tina)), "0");
    EXPECT_EQ(value("SELECT COUNT(*) FROM potentiellerkunde WHERE IDTerminleger<>0 OR Zugewiesen<>0"), "0");
    EXPECT_EQ(std::stoi(value("SELECT COUNT(*) FROM pkhistory")), zeilen);
}

// Gives two prospects the same set of dependent rows and deletes one of them. What belongs to the
// other has to stay, and so do the addresses and persons of both, since these are not the
// prospect's own.
TEST_F(TelemarketingAdminRoute, DeletingAProspectRemovesItsOwnRowsAndNothingElse)
{
    ASSERT_TRUE(startWithPeople());
    const unsigned weg = addProspect({"Weg", "Willi", "Bleibt GmbH", 0, 0, false});
    const unsigned bleibt = addProspect({"Bleibt", "Berta", "Auch GmbH", 0, 0, false});
    const std::string pb = std::to_string(personOf(bleibt));
    // Covers a prospect without a private address: the reference of 0 must not lead the deletion
    // to a row of someone else.
    exec("UPDATE potentiellerkunde SET IDAdrPrivat=0 WHERE ID=" + std::to_string(weg));
    for (unsigned p : {personOf(weg), personOf(bleibt)})
    {
        // pkhistory and pkhistorie are two tables with nearly the same name, the first with the
        // history's text lines. Both, like appointments and reminders, hang on the person's ID, so
        // the deletion has to go through IDPerson.
        CPkHistory h;
        h.IDPerson = p;
        h.Text = "x";
        ASSERT_NE(h.QuickInsert(false), 0u);
        CPkHistorie periode;
        periode.IDPerson = p;
        ASSERT_NE(periode.QuickInsert(false), 0u);
        termin(p, 0, tage(1), 0);
        CReminder r;
        r.IDPerson = p;
        r.IDUser = 1;
        ASSERT_NE(r.QuickInsert(false), 0u);
    }
    const std::string adressen = value("SELECT COUNT(*) FROM adressen");
    const std::string personen = value("SELECT COUNT(*) FROM personen");
    CTelefonmarketingAdmin& a = admin();
    std::vector<std::string>& boxes = recordBoxes(IDNO);
    select(a.m_Pool, {weg});
    TestScript::Click(a, IDC_TMA_PK_LOESCHEN);
    EXPECT_EQ(value("SELECT COUNT(*) FROM potentiellerkunde"), "2") << "No deletes nothing";
    m_antwort = IDYES;
    TestScript::Click(a, IDC_TMA_PK_LOESCHEN);
    EXPECT_EQ(boxes.back(), "Sollen die markierten Zeilen wirklich gelöscht werden?");
    // GROUP_CONCAT joins the IDs of the remaining rows with commas. Being equal to a single ID
    // proves at once that one row is left and whose it is; a forgotten row would show up as a
    // second number. The loop below does the same for the dependent tables.
    EXPECT_EQ(value("SELECT GROUP_CONCAT(ID) FROM potentiellerkunde"), std::to_string(bleibt));
    for (const char* table : {"pkhistory", "pkhistorie", "tltermin", "reminder"})
        EXPECT_EQ(value(std::string("SELECT GROUP_CONCAT(IDPerson) FROM ") + table), pb) << table;
    EXPECT_EQ(value("SELECT COUNT(*) FROM adressen"), adressen);
    EXPECT_EQ(value("SELECT COUNT(*) FROM personen"), personen);
    EXPECT_EQ(a.m_Pool.GetItemCount(), 1);
}

// The view holds the administration, the work list and the prospect's card and shows or hides
// them. The test goes to the work list and back, then there again with one prospect, waiting each
// time for the window to appear before it looks at the others.
TEST_F(TelemarketingAdminRoute, TheSetterMaskOpensTheWorkListAndItsLinkComesBack)
{
    ASSERT_TRUE(startWithPeople());
    const unsigned pk = addProspect({"Tell", "Theo", "Termin AG", tina, 0});
    CTelefonmarketingAdmin& a = admin();
    chooseLink(a, tina);
    TestScript::Click(a, IDC_TMA_MASKE);
    CTLWorkDlg& work = *m_view->GetWorkDlg();
    ASSERT_TRUE(kvtest::waitFor([&] { return work.IsWindowVisible() != 0; }));
    EXPECT_FALSE(a.IsWindowVisible());
    EXPECT_EQ(work.GetMode(), 0);
    EXPECT_EQ(work.GetIDTerminleger(), int(tina));
    EXPECT_EQ(work.m_Liste.GetRowID(0), pk);

    TestScript::Click(work, IDC_TLW_ADMINISTRATION);
    ASSERT_TRUE(kvtest::waitFor([&] { return a.IsWindowVisible() != 0; }));
    EXPECT_FALSE(work.IsWindowVisible());
    EXPECT_FALSE(m_view->GetEditDlg()->IsWindowVisible());

    // The setter's data of one prospect: work list and card on that prospect.
    select(a.m_Rechts, {pk});
    TestScript::Click(a, IDC_TMA_TL_DATEN);
    // The card loads its person after the click, so the test waits for the right ID. A visible
    // card alone could still hold another person.
    ASSERT_TRUE(kvtest::waitFor([&] { return m_view->GetEditDlg()->m_Person.ID == personOf(pk); }));
    EXPECT_TRUE(work.IsWindowVisible());
}

// Follows one appointment from the pool to the agent and back, through its rating and closing to
// its deletion. The second prospect is there to show that steps on the first leave it alone. The
// button IDs are the same as in the setters' mode, but here they act on appointments and agents.
TEST_F(TelemarketingAdminRoute, AppointmentsAreIssuedToAgentsTakenBackRatedClosedAndDeleted)
{
    ASSERT_TRUE(startWithPeople());
    const unsigned pk = addProspect({"Termin", "Toni", "Agentur AG", tina, 0});
    const unsigned anderer = addProspect({"Zweiter", "Zora", "Agentur AG", tina, 0});
    termin(personOf(pk), 0, tage(2), 0);
    termin(personOf(anderer), 0, tage(3), 0);
    const std::string idTermin =
        value("SELECT ID FROM tltermin WHERE IDPerson=" + std::to_string(personOf(pk)));
    CTelefonmarketingAdmin& a = admin();
    std::vector<std::string>& boxes = recordBoxes(IDYES);
    TestScript::Type(a, IDC_TMA_MODUS, "Vermittler verwalten");
    ASSERT_EQ(a.m_Pool.GetItemCount(), 2);
    EXPECT_EQ(a.m_Pool.GetCellText(0, 2), "Toni Termin") << "the newest appointment first";

    select(a.m_Pool, {pk});
    TestScript::Click(a, IDC_TMA_ZUWEISEN);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0], "Es ist kein Vermittler gewählt, dem Termine zugewiesen werden könnten!");
    EXPECT_EQ(column(pk, "IDVermittler"), "0");

    // An agent added in the agent administration is listed after its OK.
    TestScript::OnDialog<CVermittlerEditDlg>([](CVermittlerEditDlg& d) {
        // The reaction is registered before the click that opens the dialog, because the click
        // does not return until the dialog has ended. The agent is stored directly, and OK makes
        // the administration read its list again.
        CVermittler().Add("Nora", "Neu");
        d.EndDialog(IDOK);
    });
    TestScript::Click(a, IDC_TMA_TL_HINZU);
    EXPECT_EQ(names(a.m_Links, 0),
              (std::vector<std::string>{"Max Doppel", "Nora Neu", "Solo", "Vera Vermittler"}));

    // Issued: the agent in the prospect and in the appointment, and the history line.
    chooseLink(a, vera);
    select(a.m_Pool, {pk});
    TestScript::Click(a, IDC_TMA_ZUWEISEN);
    EXPECT_EQ(column(pk, "IDVermittler"), std::to_string(vera));
    EXPECT_EQ(value("SELECT IDVermittler FROM tltermin WHERE ID=" + idTermin), std::to_string(vera));
    EXPECT_EQ(history(pk, "Termin am % ausgegeben an Vermittler Vera Vermittler"), 1);
    ASSERT_EQ(a.m_Rechts.GetItemCount(), 1);
    EXPECT_EQ(column(anderer, "IDVermittler"), "0");

    // Taken back by a double click on the right list: only the prospect loses its agent.
    select(a.m_Rechts, {pk});
    doubleClick(a, IDC_TMA_RECHTS);
    KV_EXPECT_EQ_SOON(column(pk, "IDVermittler"), "0");
    // The appointment still names Vera although the prospect is free again. Tests and queries that
    // ask who has the prospect must therefore look at the prospect and not at the appointment.
    EXPECT_EQ(value("SELECT IDVermittler FROM tltermin WHERE ID=" + idTermin), std::to_string(vera));
    EXPECT_EQ(history(pk, "PK zurück von Vermittler Vera Vermittler"), 1);
    EXPECT_EQ(a.m_Rechts.GetItemCount(), 0);

    // The appointment's result through its editor.
    select(a.m_Pool, {pk});
    TestScript::OnDialog<CTelefonmarketingTerminergebnisDlg>([](CTelefonmarketingTerminergebnisDlg& d) {
        TestScript::Type(d, IDC_TE_ERGEBNIS, "7");
        TestScript::Click(d, IDOK);
    });
    TestScript::Click(a, IDC_TMA_PK_BEARBEITEN);
    EXPECT_EQ(value("SELECT TerminErgebnis FROM tltermin WHERE ID=" + idTermin), "7");
    // The row is searched again, as the list was read anew after the dialog and its order should
    // not be taken for granted.
    EXPECT_EQ(a.m_Pool.GetCellText(rowOf(a.m_Pool, pk), 1), "7");

    // Done in mode 1: No keeps it, Yes closes the prospect.
    select(a.m_Pool, {pk});
    m_antwort = IDNO;
    TestScript::Click(a, IDC_TMA_ERLEDIGT);
    EXPECT_EQ(column(pk, "KI"), "0");
    m_antwort = IDYES;
    select(a.m_Pool, {pk});
    TestScript::Click(a, IDC_TMA_ERLEDIGT);
    EXPECT_EQ(boxes.back(), "Soll der Status Erledigt für die gewählte Person wirklich gesetzt werden?");
    EXPECT_EQ(column(pk, "KI"), "4");
    // Closing does more than set KI to 4: it also takes the prospect from Tina and stamps today as
    // the last contact.
    EXPECT_EQ(column(pk, "IDTerminleger"), "0");
    EXPECT_EQ(column(pk, "LastContact"), value("SELECT CURDATE()"));

    // Back in mode 0 the done prospect is opened again: No keeps it, Yes makes it returned.
    TestScript::Type(a, IDC_TMA_MODUS, "Terminleger verwalten");
    // Done prospects are hidden by default, so without this box the next select() would not find
    // the row.
    setCheck(a, IDC_TMA_ERLEDIGTE, true);
    select(a.m_Pool, {pk});
    m_antwort = IDNO;
    TestScript::Click(a, IDC_TMA_ERLEDIGT);
    EXPECT_EQ(column(pk, "KI"), "4");
    m_antwort = IDYES;
    TestScript::Click(a, IDC_TMA_ERLEDIGT);
    EXPECT_EQ(boxes.back(), "Soll der Status Erledigt für die gewählte Person wirklich aufgehoben werden?");
    EXPECT_EQ(column(pk, "KI"), "2");
    EXPECT_EQ(history(pk, "Status Erledigt aufgehoben, Letzter Kontakt war am %"), 1);
    // The delete button follows the mode: for agents it removes appointments, for setters the
    // prospects themselves. The change back decides which of the two the next step deletes.
    TestScript::Type(a, IDC_TMA_MODUS, "Vermittler verwalten");

    // Deleting the appointment keeps the prospect.
    select(a.m_Pool, {pk});
    TestScript::Click(a, IDC_TMA_PK_LOESCHEN);
    EXPECT_EQ(boxes.back(), "Sollen die markierten Termine wirklich gelöscht werden?");
    EXPECT_EQ(value("SELECT COUNT(*) FROM tltermin WHERE ID=" + idTermin), "0");
    EXPECT_EQ(value("SELECT COUNT(*) FROM potentiellerkunde"), "2");
    EXPECT_EQ(a.m_Pool.GetItemCount(), 1);
}

TEST_F(TelemarketingAdminRoute, LockDaysHandOutsAndSettersFromTheirDialogs)
{
    ASSERT_TRUE(startWithPeople());
    const unsigned heute = addProspect({"Heute", "", "Sperre AG", 0, 0, false});
    const unsigned gestern = addProspect({"Gestern", "", "Sperre AG", 0, 0, false});
    exec("UPDATE potentiellerkunde SET LastContact=CURDATE() WHERE ID=" + std::to_string(heute));
    exec("UPDATE potentiellerkunde SET LastContact=" + daysAgo(1) + " WHERE ID=" + std::to_string(gestern));
    CTelefonmarketingAdmin& a = admin();

    // Letters do not get into the lock days; 0 days lock only today's contacts. The user
    // clicks into the field and goes to its end to delete the 90.
    TestScript::Click(a, IDC_TMA_SPERRTAGE);
    TestScript::PressKey(a, VK_END);
    // Two backspaces from the end remove the 90, the x is refused and the 0 stays. PressKey with
    // VK_END before it matters, as the backspaces would otherwise start from wherever the click
    // had put the cursor.
    TestScript::TypeKeys(a, IDC_TMA_SPERRTAGE, "\b\bx0");
    EXPECT_EQ(a.m_editSperrtage.Str(), "0");
    TestScript::Focus(a, IDC_TMA_SUCHE_NAME);
    // The field applies when the focus leaves it. With 0 lock days a contact of today still locks
    // and one of yesterday no longer does, so one of the two prospects is available.
    KV_EXPECT_EQ_SOON(a.m_Pool.GetRowColors(rowOf(a.m_Pool, heute)).second, RGB(255, 192, 192));
    KV_EXPECT_EQ_SOON(a.m_Pool.GetRowColors(rowOf(a.m_Pool, gestern)).second, RGB(255, 255, 255));
    KV_EXPECT_EQ_SOON(a.m_ctrlAnzahl.Str(), "2, davon 1 verfügbar ");

    // A user made an appointment setter in the user administration, once.
    const int soloUser = std::stoi(value("SELECT ID FROM user WHERE Name='Solo'"));
    // The second round picks the same user again and must find the existing setter instead of
    // adding another; the count after the loop has to stay at 1.
    for (int i = 0; i < 2; ++i)
    {
        TestScript::OnDialog<CUserEditDlg>([&](CUserEditDlg& d) {
            ASSERT_TRUE(d.m_User.Seek(soloUser));
            d.EndDialog(IDOK);
        });
        TestScript::Click(a, IDC_TMA_TL_HINZU);
    }
    EXPECT_EQ(value("SELECT COUNT(*) FROM terminleger WHERE IDUser=" + std::to_string(soloUser)), "1");
    const unsigned solo =
        std::stoul(value("SELECT ID FROM terminleger WHERE IDUser=" + std::to_string(soloUser)));
    EXPECT_EQ(a.m_Terminleger.ID, solo) << "the new setter is chosen";
    EXPECT_EQ(a.m_ctrlRechtsTitel.Str(), "Terminlegeradressen Solo");

    // Assigned and handed out, the hand-out undone: the assignment stays.
    select(a.m_Pool, {gestern});
    // Possible because the lock days are 0: with 90 of them yesterday's contact would keep this
    // prospect in the pool.
    TestScript::Click(a, IDC_TMA_ZUWEISEN);
    select(a.m_Rechts, {gestern});
    TestScript::Click(a, IDC_TMA_AUSGEBEN);
    EXPECT_EQ(column(gestern, "Zugewiesen"), value("SELECT CURDATE()"));
    // Limits the right list to what was handed out today. It stays on while the hand-out is
    // undone, which is why the list then runs empty although the setter keeps the prospect. The
    // second click switches it off and the row returns.
    TestScript::Click(a, IDC_TMA_HEUTE);
    EXPECT_EQ(a.m_Rechts.GetItemCount(), 1) << "handed out today";
    std::vector<std::string>& boxes = recordBoxes(IDYES);
    select(a.m_Rechts, {gestern});
    TestScript::Click(a, IDC_TMA_ZUWEISUNG_AUFHEBEN);
    EXPECT_EQ(boxes.back(), "Sollen die Zuweisung für die gewählten Personen wirklich aufgehoben werden?");
    EXPECT_EQ(column(gestern, "Zugewiesen"), "0000-00-00");
    EXPECT_EQ(column(gestern, "IDTerminleger"), std::to_string(solo));
    EXPECT_EQ(history(gestern, "Zuweisung an Terminleger Solo aufgehoben"), 1);
    EXPECT_EQ(a.m_Rechts.GetItemCount(), 0) << "none handed out today";
    TestScript::Click(a, IDC_TMA_HEUTE);
    ASSERT_EQ(a.m_Rechts.GetItemCount(), 1);

    // The tool bar's selection commands reach the right list from the main window.
    frame()->SendMessage(WM_COMMAND, MAKEWPARAM(ID_TMA_ALLE, 0), 0);
    // The command goes to the main window and not to the dialog, so the test covers the way from
    // the frame down to the right list.
    EXPECT_EQ(a.m_Rechts.GetSelectedCount(), 1u);
    frame()->SendMessage(WM_COMMAND, MAKEWPARAM(ID_TMA_KEINE, 0), 0);
    EXPECT_EQ(a.m_Rechts.GetSelectedCount(), 0u);
    frame()->SendMessage(WM_COMMAND, MAKEWPARAM(ID_TMA_NICHT_AUSGEGEBEN, 0), 0);
    EXPECT_EQ(a.m_Rechts.GetSelectedCount(), 1u);
}

// Berta is removed from the database while she is still selected in the list, as another desk
// could do it. The second half uses the prospect editor, which is no modal dialog: the test works
// on it directly and then waits for the pool.
TEST_F(TelemarketingAdminRoute, AProspectDeletedMeanwhileEndsTheLoopAndANewOneIsSelected)
{
    ASSERT_TRUE(startWithPeople());
    const auto [anton, berta, cesar] = threeForTina();
    CTelefonmarketingAdmin& a = *m_view->GetAdmin();
    exec("DELETE FROM potentiellerkunde WHERE ID=" + std::to_string(berta));
    TestScript::Click(a, IDC_TMA_ZUWEISEN);
    EXPECT_EQ(column(anton, "IDTerminleger"), std::to_string(tina));
    EXPECT_EQ(column(cesar, "IDTerminleger"), "0") << "the loop ends at the missing one";
    // Anton and Cesar. An assigned prospect does not leave the pool, because the filter for
    // assigned ones is checked by default; it is shown there and in the right list.
    EXPECT_EQ(a.m_Pool.GetItemCount(), 2) << "the lists reload";
    EXPECT_EQ(a.m_Rechts.GetItemCount(), 1);

    // A prospect added in the editor is selected in the pool after its save.
    TestScript::Click(a, IDC_TMA_PK_HINZU);
    CPkEditDlg& editor = *a.GetPkEditDlg();
    ASSERT_TRUE(editor.IsWindowVisible());
    TestScript::Type(editor, IDC_PK_ADRESSQUELLE, "Messe");
    TestScript::Type(editor, IDC_PK_NAME, "Neumann");
    TestScript::Type(editor, IDC_PK_FIRMENNAME, "Neu GmbH");
    // Leaving the field marks the form changed, shortly after the focus has gone.
    TestScript::Focus(editor, IDC_PK_EMAIL);
    ASSERT_TRUE(kvtest::waitFor([&] { return editor.IsChanged(); }));
    TestScript::Focus(editor, IDOK);
    TestScript::PressKey(editor, VK_RETURN);
    ASSERT_TRUE(kvtest::waitFor([&] { return a.m_Pool.GetItemCount() == 3; }));
    ASSERT_EQ(a.m_Pool.GetSelectedCount(), 1u);
    EXPECT_EQ(a.m_Pool.GetCellText(a.m_Pool.GetFirstSelectedItem(), 2), "Neu GmbH");
}

// The trigger holds up Berta's UPDATE for five seconds and leaves the others fast. Both branches
// of its IF give NEW.KI, so it changes no value. That makes a window in which the connection dies
// in the middle of the three prospects, with one already written and one still to come.
TEST_F(TelemarketingAdminRoute, AConnectionLostWhileAssigningIsToldOnceAndTheOtherProspectsAreAssigned)
{
    ASSERT_TRUE(startWithPeople());
    const auto [anton, berta, cesar] = threeForTina();
    CTelefonmarketingAdmin& a = *m_view->GetAdmin();
    // Berta's write takes long enough for the connection to be killed meanwhile.
    exec("CREATE TRIGGER slow_berta BEFORE UPDATE ON potentiellerkunde FOR EACH ROW SET NEW.KI=IF(OLD.ID=" +
         std::to_string(berta) + " AND SLEEP(5)=0, NEW.KI, NEW.KI)");
    std::vector<std::string>& boxes = recordBoxes(IDOK);
    {
        // The program's connection ID is taken before the click, and the condition on INFO lets
        // the killer strike while Berta's UPDATE is running and not during Anton's.
        kvtest::ConnectionKiller killer(mysql_thread_id(g_pDatenbank->GetMySQL()),
                                        "INFO LIKE 'UPDATE%potentiellerkunde%ID=" + std::to_string(berta) +
                                            "%'");
        TestScript::Click(a, IDC_TMA_ZUWEISEN);
        // The click has returned, but the killer works beside it and has to be finished before the
        // test goes on with the database.
        killer.join();
    }
    exec("DROP TRIGGER slow_berta");
    // The lost connection must not be told more than once.
    kvtest::pumpEvents(kvtest::kQuietInterval);
    ASSERT_EQ(boxes.size(), 1u) << "told once";
    EXPECT_EQ(boxes[0], "Die Verbindung zum Datenbankserver ist unterbrochen.");
    EXPECT_EQ(column(anton, "IDTerminleger"), std::to_string(tina));
    EXPECT_EQ(column(berta, "IDTerminleger"), "0");
    EXPECT_EQ(history(berta, "PK zugewiesen%"), 0) << "no history for a write that was lost";
    // Unlike a deleted prospect, a lost connection does not end the loop: Berta's write is given
    // up and Cesar is still assigned, over a connection that works again.
    EXPECT_EQ(column(cesar, "IDTerminleger"), std::to_string(tina));
    EXPECT_EQ(a.m_Rechts.GetItemCount(), 2) << "the lists show what was written";
}

// Three independent checks on the same two prospects, both assigned to Tina. Their names and
// hand-out dates are chosen so that the two sort orders are exact opposites.
TEST_F(TelemarketingAdminRoute, EditingSortingAndEnterStayInTheAdministration)
{
    ASSERT_TRUE(startWithPeople());
    const unsigned alt = addProspect({"Alt", "Anna", "Sort AG", tina, 0, false});
    const unsigned neu = addProspect({"Neu", "Nina", "Sort AG", tina, 0});
    CTelefonmarketingAdmin& a = admin();

    // "Bearbeiten" opens the prospect in the editor.
    select(a.m_Pool, {neu});
    TestScript::Click(a, IDC_TMA_PK_BEARBEITEN);
    CPkEditDlg& editor = *a.GetPkEditDlg();
    EXPECT_TRUE(editor.IsWindowVisible());
    EXPECT_EQ(editor.m_Person.ID, personOf(neu));
    // Hides the editor so that the steps below find the administration in front.
    editor.ShowWindow(SW_HIDE);

    // The right list sorts by the clicked title: by name, then by hand-out date.
    chooseLink(a, tina);
    EXPECT_EQ(names(a.m_Rechts, 1), (std::vector<std::string>{"Anna Alt", "Nina Neu"}));
    exec("UPDATE potentiellerkunde SET Zugewiesen=CURDATE() WHERE ID=" + std::to_string(alt));
    // Anna was handed out today and Nina not yet. The empty date sorts before a real one, so the
    // order turns round. The handler also reads the list anew, since the date was written past the
    // dialog.
    a.OnRechtsColumn(3);
    EXPECT_EQ(names(a.m_Rechts, 1), (std::vector<std::string>{"Nina Neu", "Anna Alt"}));

    // Enter moves on and leaves the dialog open.
    TestScript::Focus(a, IDC_TMA_SUCHE_NAME);
    TestScript::PressKey(a, VK_RETURN);
    EXPECT_TRUE(a.IsWindowVisible());
    EXPECT_NE(CWnd::GetFocus(), a.GetDlgItem(IDC_TMA_SUCHE_NAME));
}

// The agents' pool lists appointments: a prospect with two shows two rows, each keyed by its
// own appointment, so the list reads them page by page. The older one's result is edited
// through "Bearbeiten" on its row, and the reload keeps that row selected, not the prospect's
// newest.
TEST_F(TelemarketingAdminRoute, EachAppointmentOfTheAgentsPoolIsARowOfItsOwn)
{
    ASSERT_TRUE(startWithPeople());
    const unsigned zwei = addProspect({"Doppelt", "Dora", "Agentur AG", tina, 0});
    const unsigned eins = addProspect({"Einmal", "Emil", "Agentur AG", tina, 0});
    // The IDs rise while the dates go back, so sorting by ID and sorting by date give different
    // lists. The expected order can then come from the date alone.
    const unsigned neu = termin(personOf(zwei), 0, tage(1), 0);
    const unsigned mitte = termin(personOf(eins), 0, tage(2), 0);
    const unsigned alt = termin(personOf(zwei), 0, tage(3), 0);
    CTelefonmarketingAdmin& a = admin();
    TestScript::Type(a, IDC_TMA_MODUS, "Vermittler verwalten");
    ASSERT_EQ(a.m_Pool.GetItemCount(), 3);
    std::vector<unsigned> keys;
    for (int i = 0; i < 3; ++i)
        keys.push_back(a.m_Pool.GetRowID(i));
    EXPECT_EQ(keys, (std::vector<unsigned>{neu, mitte, alt})) << "newest first, each its appointment";
    EXPECT_EQ(names(a.m_Pool, 2), (std::vector<std::string>{"Dora Doppelt", "Emil Einmal", "Dora Doppelt"}));

    // Chosen by the appointment's key, because select() searches by prospect and would stop at
    // Dora's newer appointment in row 0.
    ASSERT_TRUE(a.m_Pool.SelectRowByID(alt));
    KV_ASSERT_SOON(a.GetDlgItem(IDC_TMA_PK_BEARBEITEN)->IsWindowEnabled());
    // Stays 0 if the dialog never opens, and the comparison after the click then fails instead of
    // passing unnoticed.
    unsigned bearbeitet = 0;
    TestScript::OnDialog<CTelefonmarketingTerminergebnisDlg>([&](CTelefonmarketingTerminergebnisDlg& d) {
        bearbeitet = d.m_Termin.ID;
        TestScript::Type(d, IDC_TE_ERGEBNIS, "7");
        TestScript::Click(d, IDOK);
    });
    TestScript::Click(a, IDC_TMA_PK_BEARBEITEN);
    EXPECT_EQ(bearbeitet, alt);
    EXPECT_EQ(value("SELECT TerminErgebnis FROM tltermin WHERE ID=" + std::to_string(alt)), "7");
    EXPECT_EQ(value("SELECT TerminErgebnis FROM tltermin WHERE ID=" + std::to_string(neu)), "0");
    ASSERT_EQ(a.m_Pool.GetFirstSelectedItem(), 2) << "the edited row stays selected";
    EXPECT_EQ(a.m_Pool.GetCellText(2, 1), "7");
}

// Another desk works on an appointment while its result dialog is open: OK writes only the
// result, over the appointment as the dialog read it. Another desk's date stays; a result it
// stored meanwhile, or an appointment it deleted, is told, nothing is written (nor the bought
// flag) and the dialog stays open with the result as it now is.
TEST_F(TelemarketingAdminRoute, AnAppointmentsResultKeepsAnotherDesksWork)
{
    // A case consists of what the other desk does while the dialog is open and of what must be
    // found afterwards in the database, in the dialog and in the message. The functions get the
    // appointment as the other desk read it and check that their own write took effect.
    struct Case
    {
        const char* name;
        std::function<void(CTLTermin&)> andererPlatz;
        const char* danach;  // date/result/bought afterwards, the date "-" when the row is gone
        const char* gezeigt; // the result field after OK, "" when the dialog closed
        const char* gemeldet;
    } const cases[] = {
        {"date moved",
         [](CTLTermin& t) {
             t.TerminDatum = CDatum(20260401L);
             ASSERT_EQ(t.UpdateChanged(), 1);
         },
         "2026-04-01/7/1", "", ""},
        {"result stored",
         [](CTLTermin& t) {
             t.TerminErgebnis = 5;
             ASSERT_EQ(t.UpdateChanged(), 1);
         },
         "2026-03-10/5/0", "5", "Ein anderer Arbeitsplatz hat diesen Datensatz inzwischen geändert"},
        {"deleted", [](CTLTermin& t) { ASSERT_EQ(t.QuickDelete(), 1); }, "-/-/0", "7",
         "Ein anderer Arbeitsplatz hat diesen Datensatz inzwischen gelöscht"},
    };
    ASSERT_TRUE(startWithPeople());
    kvtest::ZweiterArbeitsplatz zweiter(databaseName());
    ASSERT_TRUE(zweiter.Offen()) << zweiter.Fehler();
    std::vector<std::pair<unsigned, unsigned>> termine; // prospect, appointment
    for (const Case& c : cases)
    {
        const unsigned pk = addProspect({"Ergebnis", c.name, "Agentur AG", tina, 0});
        // Stored for all cases before the view opens, so that the pool shows them without a
        // reload.
        termine.emplace_back(pk, termin(personOf(pk), vera, CDatum(20260310L), 0));
    }
    CTelefonmarketingAdmin& a = admin();
    TestScript::Type(a, IDC_TMA_MODUS, "Vermittler verwalten");
    std::vector<std::string>& boxes = recordBoxes(IDOK);
    for (size_t i = 0; i < std::size(cases); ++i)
    {
        const Case& c = cases[i];
        SCOPED_TRACE(c.name);
        const auto [pk, idTermin] = termine[i];
        ASSERT_TRUE(a.m_Pool.SelectRowByID(idTermin));
        KV_ASSERT_SOON(a.GetDlgItem(IDC_TMA_PK_BEARBEITEN)->IsWindowEnabled());
        boxes.clear();
        std::string gezeigt;
        TestScript::OnDialog<CTelefonmarketingTerminergebnisDlg>([&](CTelefonmarketingTerminergebnisDlg& d) {
            // By now this desk's dialog has read the appointment. The other desk reads and writes
            // it here, before OK is pressed, and so the dialog's copy is out of date when it is
            // saved.
            CTLTermin dort;
            ASSERT_TRUE(zweiter.Lesen(dort, idTermin));
            c.andererPlatz(dort);
            TestScript::Type(d, IDC_TE_ERGEBNIS, "7");
            if (!d.IsDlgButtonChecked(IDC_TE_GEKAUFT))
                TestScript::Click(d, IDC_TE_GEKAUFT);
            TestScript::Click(d, IDOK);
            // A refused save leaves the dialog open. Its result field is read first, and then it
            // has to be cancelled, as the click that opened it would not return otherwise. The
            // field shows 5 where the other desk stored a result, but the typed 7 where there is
            // no row left to read.
            if (!d.IsEnded())
            {
                gezeigt = TestScript::Text(d, IDC_TE_ERGEBNIS).str();
                TestScript::Click(d, IDCANCEL);
            }
        });
        TestScript::Click(a, IDC_TMA_PK_BEARBEITEN);
        // MAX turns a missing appointment into NULL, so the query still gives one row, and IFNULL
        // writes a dash. For the deleted appointment that makes "-/-/0", where the last figure
        // comes from the prospect and shows that the bought flag was not set either.
        EXPECT_EQ(
            value("SELECT CONCAT(IFNULL(MAX(TerminDatum), '-'), '/', IFNULL(MAX(TerminErgebnis), '-'), '/', "
                  "(SELECT gekauft FROM potentiellerkunde WHERE ID=" +
                  std::to_string(pk) + ")) FROM tltermin WHERE ID=" + std::to_string(idTermin)),
            c.danach);
        EXPECT_EQ(gezeigt, c.gezeigt);
        kvtest::expectToldOnly(boxes, c.gemeldet);
    }
}

// Another desk works on an appointment the agents' pool shows while this desk hands it to an
// agent: the prospect goes to the agent only with its appointment. An appointment the other desk
// deleted since the pool was read, or gave to another agent while the hand-out runs, is told,
// and neither the appointment nor the prospect is given; a result it stored stays with the
// hand-out.
TEST_F(TelemarketingAdminRoute, AProspectGoesToTheAgentOnlyWithItsAppointment)
{
    // Two moments are covered. A change made before the click is already in the database while the
    // pool still shows the old state; a held change comes in when this desk is about to write the
    // appointment.
    struct Case
    {
        const char* name;
        const char* aenderung; // the other desk's statement, up to the appointment's ID
        bool dazwischen;       // held until this desk writes the appointment, else made before the click
        const char* danach;    // agent/result of the appointment (V: Vera), "" when it is gone
        bool ausgegeben;
        const char* gemeldet;
    } const cases[] = {
        {"result stored", "UPDATE tltermin SET TerminErgebnis=5 WHERE ID=", false, "V/5", true, ""},
        {"deleted", "DELETE FROM tltermin WHERE ID=", false, "", false,
         "Ein anderer Arbeitsplatz hat diesen Datensatz inzwischen gelöscht"},
        {"given to another agent", "UPDATE tltermin SET IDVermittler=77 WHERE ID=", true, "77/0", false,
         "Ein anderer Arbeitsplatz hat diesen Datensatz inzwischen geändert"},
    };
    ASSERT_TRUE(startWithPeople());
    std::vector<std::pair<unsigned, unsigned>> termine; // prospect, appointment
    for (const Case& c : cases)
    {
        const unsigned pk = addProspect({"Ausgabe", c.name, "Agentur AG", tina, 0});
        termine.emplace_back(pk, termin(personOf(pk), 0, tage(1), 0));
    }
    CTelefonmarketingAdmin& a = admin();
    TestScript::Type(a, IDC_TMA_MODUS, "Vermittler verwalten");
    chooseLink(a, vera);
    std::vector<std::string>& boxes = recordBoxes(IDOK);
    for (size_t i = 0; i < std::size(cases); ++i)
    {
        const Case& c = cases[i];
        SCOPED_TRACE(c.name);
        const auto [pk, idTermin] = termine[i];
        const std::string id = std::to_string(idTermin);
        select(a.m_Pool, {pk});
        boxes.clear();
        // The condition describes this desk's own statement on tltermin, either an UPDATE or a
        // locking read. When it turns up on the given connection, the other desk's waiting change
        // goes first.
        kvtest::AenderungDazwischen andererPlatz(
            databaseName(), g_pDatenbank->GetMySQL(), {c.aenderung + id},
            "INFO LIKE '%tltermin%' AND (INFO LIKE 'UPDATE%' OR INFO LIKE '%FOR UPDATE')");
        ASSERT_TRUE(andererPlatz.Bereit()) << andererPlatz.Fehler();
        // For the early cases the change has to be finished before the click. The pool is not read
        // again in between, so the click works on a row that is out of date.
        if (!c.dazwischen)
            andererPlatz.Abwarten();
        TestScript::Click(a, IDC_TMA_ZUWEISEN);
        if (c.dazwischen)
        {
            EXPECT_TRUE(andererPlatz.Abwarten()) << "this desk's write was to follow the other desk's";
        }

        // The table cannot hold Vera's ID, as it is known only at run time. "V/5" becomes her ID
        // followed by "/5"; texts such as "77/0" or the one for a deleted row stay as they are.
        std::string want = c.danach;
        if (want.rfind("V/", 0) == 0)
            want = std::to_string(vera) + want.substr(1);
        EXPECT_EQ(
            value(
                "SELECT IFNULL(MAX(CONCAT(IDVermittler, '/', TerminErgebnis)), '') FROM tltermin WHERE ID=" +
                id),
            want);
        // Prospect and history are checked together with the appointment above, since the three
        // must agree: either all name the hand-out to Vera or none does.
        EXPECT_EQ(column(pk, "IDVermittler"), c.ausgegeben ? std::to_string(vera) : "0");
        EXPECT_EQ(history(pk, "Termin am % ausgegeben an Vermittler%"), c.ausgegeben ? 1 : 0);
        kvtest::expectToldOnly(boxes, c.gemeldet);
    }
}
