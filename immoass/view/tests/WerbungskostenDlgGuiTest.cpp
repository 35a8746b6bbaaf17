/*
 * Runs the dialog for one cost item by script against a test database and compares the rows that
 * are in the table afterwards. The fixture supplies the parent window; bearbeiten opens the dialog
 * for a new or a stored item and lets the given action type and click in it, and posten returns
 * the whole table as one string. The tests cover when a change is stored, how Enter moves through
 * the fields, the total over several years, and a second connection that changes the same item
 * while the dialog is open.
 */
#include "core/Datum.h"
#include "core/tests/CoreDb.h"
#include "core/tests/ZweiterArbeitsplatz.h"
#include "immoass/view/WerbungskostenDlg.h"
#include "immoass/view/resource.h"
#include "platform/afx/Script.h"
#include "testsupport/TestDatabase.h"

#include <gtest/gtest.h>
#include <wx/frame.h>

#include <functional>
#include <string>

using kvafx::TestScript;

namespace
{
int diesesJahr()
{
    CDatum heute;
    heute.Today();
    return heute.year;
}

class WerbungskostenDlgTest : public CoreDbTest
{
  protected:
    void SetUp() override
    {
        CoreDbTest::SetUp();
        // A skip or a fatal failure in the base class only ends its own SetUp, so this one has to
        // return by itself before it uses the database.
        if (IsSkipped() || HasFatalFailure())
            return;
        ASSERT_EQ(CWerbungskosten().Exists(1), 1);
        m_frame = new wxFrame(nullptr, wxID_ANY, "Nebenkosten im Test");
        m_parent.Attach(m_frame);
    }
    void TearDown() override
    {
        // gtest calls TearDown even when SetUp stopped early, which is why the frame can still be
        // null here. The wrapper lets go of the frame before the frame is destroyed.
        m_parent.Detach();
        if (m_frame)
            m_frame->Destroy();
        CoreDbTest::TearDown();
    }
    // Opens the dialog as the incidental-costs dialog does: for a new item of the property,
    // or for the stored item with that key.
    INT_PTR bearbeiten(unsigned immobilie, unsigned posten, std::function<void(CDialog&)> action)
    {
        // Key 0 stands for a new item, which needs nothing but its property. Any other key is read
        // from the table first, as the dialog works on an item already loaded.
        CWerbungskostenDlg dlg(&m_parent);
        if (posten)
        {
            CWerbungskosten gewaehlt;
            EXPECT_EQ(gewaehlt.Seek(int(posten)), 1);
            dlg.m_Werbungskosten = &gewaehlt;
        }
        else
            dlg.m_Werbungskosten.IDImmobilie = immobilie;
        // DoModal returns only when the dialog is closed, so the action has to be registered
        // before it. The action must also close the dialog, by a button or by Enter on one.
        TestScript::OnDialog(IDD_WERBUNGSKOSTEN, std::move(action));
        return dlg.DoModal();
    }
    std::string posten()
    {
        // Rows are joined by commas in the order of their keys and fields by colons, as in
        // "9:2020:Porto:12.50,7:2023:Telefon:0.00". The tests expect an empty string for an empty
        // table.
        return value(
            "SELECT GROUP_CONCAT(CONCAT_WS(':', IDImmobilie, Jahr, Bezeichnung, Betrag) ORDER BY ID) "
            "FROM werbungskosten");
    }

    wxFrame* m_frame = nullptr;
    CWnd m_parent;
};
} // namespace

TEST_F(WerbungskostenDlgTest, NewAndEditedItemsAreStoredOnlyAfterAChange)
{
    const std::string jahr = std::to_string(diesesJahr());
    // The cases below address this row by key 1, both when they open it and when they reset the
    // table.
    exec("INSERT INTO werbungskosten (IDImmobilie, Jahr, Bezeichnung, Betrag) VALUES (9, 2020, 'Porto', "
         "12.5)");
    const std::string vorher = "9:2020:Porto:12.50";
    // A null text means that the field is not typed into, so three nulls make a case without a
    // change. The amount is typed the German way: "1.234,50" has to be stored as 1234.50. The
    // quotes and the %s in one name have to reach the table unaltered.
    struct Case
    {
        const char* name;
        unsigned posten; // 0: a new item of property 7
        const char* jahr;
        const char* text;
        const char* betrag;
        int button;
        INT_PTR result;
        std::string expected;
    } cases[] = {
        {"new item with the year preset", 0, nullptr, "Fahrtkosten", "1.234,50", IDOK, IDOK,
         vorher + ",7:" + jahr + ":Fahrtkosten:1234.50"},
        {"an unreadable amount stores 0", 0, "2023", "Telefon", "abc", IDOK, IDOK,
         vorher + ",7:2023:Telefon:0.00"},
        {"edited item", 1, "2021", "Porto 'Müller' %s", "7,25", IDOK, IDOK, "9:2021:Porto 'Müller' %s:7.25"},
        {"OK without a change", 0, nullptr, nullptr, nullptr, IDOK, IDOK, vorher},
        {"OK without a change on an item", 1, nullptr, nullptr, nullptr, IDOK, IDOK, vorher},
        {"Abbrechen after a change", 1, "2022", "Anders", "99", IDCANCEL, IDCANCEL, vorher},
    };
    for (const Case& c : cases)
    {
        // Takes away what the case before stored and restores the first row. The update needs no
        // condition, since only row 1 is left by then.
        exec("DELETE FROM werbungskosten WHERE ID<>1");
        exec("UPDATE werbungskosten SET IDImmobilie=9, Jahr=2020, Bezeichnung='Porto', Betrag=12.5");
        const INT_PTR result = bearbeiten(7, c.posten, [&](CDialog& d) {
            if (c.posten)
            {
                // These checks come before any typing, so they show what the dialog itself put
                // into the fields: the stored 12.5 appears as "12,50", and a new item has only its
                // year.
                EXPECT_EQ(TestScript::Text(d, IDC_WK_JAHR), CString("2020")) << c.name;
                EXPECT_EQ(TestScript::Text(d, IDC_WK_BEZEICHNUNG), CString("Porto")) << c.name;
                EXPECT_EQ(TestScript::Text(d, IDC_WK_BETRAG), CString("12,50")) << c.name;
            }
            else
            {
                EXPECT_EQ(TestScript::Text(d, IDC_WK_JAHR), CString(jahr.c_str())) << c.name;
                EXPECT_EQ(TestScript::Text(d, IDC_WK_BEZEICHNUNG), CString("")) << c.name;
                EXPECT_EQ(TestScript::Text(d, IDC_WK_BETRAG), CString("")) << c.name;
            }
            if (c.jahr)
                TestScript::Type(d, IDC_WK_JAHR, c.jahr);
            if (c.text)
                TestScript::Type(d, IDC_WK_BEZEICHNUNG, c.text);
            if (c.betrag)
                TestScript::Type(d, IDC_WK_BETRAG, c.betrag);
            TestScript::Click(d, c.button);
        });
        // The button's result and the stored rows are checked apart, because OK without a change
        // also returns IDOK but must leave the table as it was.
        EXPECT_EQ(result, c.result) << c.name;
        EXPECT_EQ(posten(), c.expected) << c.name;
    }
}

TEST_F(WerbungskostenDlgTest, EnterMovesThroughTheFieldsUntilTheButton)
{
    const INT_PTR result = bearbeiten(7, 0, [&](CDialog& d) {
        TestScript::Type(d, IDC_WK_JAHR, "2024");
        // Each Enter goes one step on, from the year to the text, the amount and the OK button.
        // Only the fourth one, pressed on the button, stores the item and closes the dialog.
        TestScript::PressKey(d, VK_RETURN);
        ASSERT_NE(CWnd::GetFocus(), nullptr);
        EXPECT_EQ(CWnd::GetFocus()->GetDlgCtrlID(), IDC_WK_BEZEICHNUNG) << "the dialog stays open";
        TestScript::Type(d, IDC_WK_BEZEICHNUNG, "Beratung");
        TestScript::PressKey(d, VK_RETURN);
        EXPECT_EQ(CWnd::GetFocus()->GetDlgCtrlID(), IDC_WK_BETRAG);
        TestScript::Type(d, IDC_WK_BETRAG, "400");
        TestScript::PressKey(d, VK_RETURN);
        EXPECT_EQ(CWnd::GetFocus()->GetDlgCtrlID(), IDOK);
        EXPECT_EQ(posten(), "") << "nothing stored while moving";
        TestScript::PressKey(d, VK_RETURN);
    });
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(posten(), "7:2024:Beratung:400.00");
}

TEST_F(WerbungskostenDlgTest, TheTotalAddsTheItemsOfAllYears)
{
    for (const char* jahr : {"2023", "2024"})
        bearbeiten(7, 0, [&](CDialog& d) {
            TestScript::Type(d, IDC_WK_JAHR, jahr);
            TestScript::Type(d, IDC_WK_BEZEICHNUNG, "Fahrt");
            TestScript::Type(d, IDC_WK_BETRAG, "1.000,25");
            TestScript::Click(d, IDOK);
        });
    // Twice 1000.25 in two different years makes 2000.50 for property 7. Property 8 has no items,
    // and its total is 0 rather than an error.
    EXPECT_DOUBLE_EQ(CWerbungskosten().Werbungskosten(7).value, 2000.50);
    EXPECT_DOUBLE_EQ(CWerbungskosten().Werbungskosten(8).value, 0);
}

// Another desk works on the item, on a connection of its own, while it is open here: the store
// writes only the fields changed here, over what this desk read; a refusal is told and the dialog
// stays with the item as it now is; an item deleted meanwhile is told and not brought back.
TEST_F(WerbungskostenDlgTest, AStoreKeepsAnotherDesksWorkOnTheItem)
{
    kvtest::ZweiterArbeitsplatz arbeitsplatz(databaseName());
    ASSERT_TRUE(arbeitsplatz.Offen()) << arbeitsplatz.Fehler();
    CDatenbank& zweite = arbeitsplatz.Datenbank();
    // Only the amount is typed here. After a rename by the other desk both changes survive,
    // "Fahrt" and 99.00. When both desks changed the amount, the other one's 50.00 stays.
    struct Fall
    {
        const char* name;
        std::function<void(CWerbungskosten&)> anderer;
        const char* zeile;     // the item at the end; empty: gone
        const char* angezeigt; // the amount shown after a refusal, or nullptr: closed
        const char* meldung;   // the start of the one message shown here, or none
    } const faelle[] = {
        {"the other desk renamed the item",
         [](CWerbungskosten& b) {
             b.Bezeichnung = "Fahrt";
             EXPECT_EQ(b.UpdateChanged(), 1);
         },
         "9:2020:Fahrt:99.00", nullptr, nullptr},
        {"the other desk stored its own amount",
         [](CWerbungskosten& b) {
             b.Betrag = 50;
             EXPECT_EQ(b.UpdateChanged(), 1);
         },
         "9:2020:Porto:50.00", "50,00", "Ein anderer Arbeitsplatz hat diesen Datensatz inzwischen geändert"},
        {"the other desk deleted the item", [](CWerbungskosten& b) { EXPECT_EQ(b.Delete(""), 1); }, "", nullptr,
         "Ein anderer Arbeitsplatz hat diesen Datensatz inzwischen gelöscht"},
    };
    for (const Fall& f : faelle)
    {
        SCOPED_TRACE(f.name);
        exec("DELETE FROM werbungskosten");
        exec("INSERT INTO werbungskosten (IDImmobilie, Jahr, Bezeichnung, Betrag) VALUES (9, 2020, 'Porto', 12)");
        // Deleting rows does not set the automatic key back, so the new row's key differs from
        // case to case and has to be read.
        const unsigned id = unsigned(std::stoul(value("SELECT MAX(ID) FROM werbungskosten")));
        // Emptied for each case, since the number of messages is checked at its end.
        boxes.clear();
        bearbeiten(9, id, [&](CDialog& d) {
            CWerbungskosten b;
            // The connection is set before the item is read, so that reading and storing both go
            // through the other desk.
            b.SetDatabase(&zweite);
            ASSERT_EQ(b.Seek(int(id)), 1);
            // The dialog's item was read before it opened, so this change comes after that reading
            // and before the OK below. That is the order in which two desks get in each other's
            // way.
            f.anderer(b);
            TestScript::Type(d, IDC_WK_BETRAG, "99");
            TestScript::Click(d, IDOK);
            // After a refusal the dialog is still open and shows the other desk's amount, so the
            // script has to cancel it or DoModal would not return. In the other cases OK has
            // closed it.
            if (f.angezeigt)
            {
                EXPECT_TRUE(d.IsWindowVisible()) << "the dialog stays";
                EXPECT_EQ(TestScript::Text(d, IDC_WK_BETRAG), CString(f.angezeigt));
                TestScript::Click(d, IDCANCEL);
            }
        });
        EXPECT_EQ(posten(), f.zeile);
        ASSERT_EQ(boxes.size(), f.meldung ? 1u : 0u) << ::testing::PrintToString(boxes);
        if (f.meldung)
        {
            // Searching backwards from position 0 can only match at the very start, so this
            // compares the beginning of the message.
            EXPECT_EQ(boxes[0].rfind(f.meldung, 0), 0u) << boxes[0];
        }
    }
}
