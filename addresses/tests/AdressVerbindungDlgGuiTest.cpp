// "Adressen verbinden" as the address view opens it: for the shown address, the other one picked
// with the search, a word for each side, each side a directed row.
#include "addresses/AdressVerbindungDlg.h"
#include "addresses/resource.h"
#include "core/Global.h"
#include "core/UserVal.h"
#include "platform/afx/Script.h"
#include "family/kvdata/windows/ElementRights.h"
#include "family/kvdata/windows/Plz.h"
#include "family/kvdata/windows/User.h"
#include "family/kvdata/records/Vermittler.h"
#include "family/kvdata/windows/Vorgang.h"
#include "family/kvimmoass/records/Telefonanruf.h"
#include "family/kvimmoass/records/Telefonnummer.h"
#include "shell/AdresseSuchen.h"
#include "shell/tests/PersonenDb.h"
#include "testsupport/GuiEnvironment.h"

#include <gtest/gtest.h>

#include <wx/window.h>

#include <algorithm>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

using kvafx::TestScript;

namespace
{
// Drives the dialog through scripted steps against a test database and compares the relation rows
// that are left. The fixture stores two addresses, A and B, and run() opens the dialog for A while
// a handler plays the user's part. Handlers for the search, the address editor and message boxes
// have to be registered before the click that opens them. The word in the left box belongs to the
// row B>A, the word in the right box to A>B. Most expectations therefore read crosswise, through
// rows() or a query of their own.
class AdressVerbindungDlgTest : public PersonenDbTest
{
  protected:
    void SetUp() override
    {
        PersonenDbTest::SetUp();
        // Returning from the base SetUp does not stop this one, so a skipped or failed base has to
        // be checked here before any table is touched.
        if (IsSkipped() || HasFatalFailure())
            return;
        // relate() inserts into both tables by plain SQL, so they have to exist before a test
        // starts.
        ASSERT_EQ(CAdressVerbindung().Exists(1), 1);
        ASSERT_EQ(CAdressVerbindungText().Exists(1), 1);
        m_a = addAdresse("Alpha GmbH");
        m_b = addAdresse("Beta KG");
    }
    int addAdresse(const char* firma)
    {
        CAdresse a;
        a.FirmenName = firma;
        a.Ort = "Bonn";
        return int(a.QuickInsert(false));
    }
    // Writes one direction only; a full relation takes two calls with the addresses swapped. The
    // word goes into its own table, and the row carries just its ID.
    void relate(int from, int to, const char* text)
    {
        const unsigned id = CAdressVerbindungText().Add(text);
        exec(Format("INSERT INTO adressverbindung (IDAdr1, IDAdr2, IDText) VALUES (%d, %d, %u)", from, to,
                    id));
    }
    // Every row as "from>to:text", named by the addresses' letters, in ID order.
    std::string rows()
    {
        // Every address other than A is labelled B, so a test with a third address has to query
        // the IDs itself. Ordering by ID makes the result show which direction was written first.
        // Without rows the tests expect an empty string.
        return value(
            Format("SELECT GROUP_CONCAT(CONCAT(IF(V.IDAdr1=%d, 'A', 'B'), '>', IF(V.IDAdr2=%d, 'A', "
                   "'B'), ':', T.Text) ORDER BY V.ID SEPARATOR ' ') FROM adressverbindung V LEFT JOIN "
                   "adressverbindungtext T ON T.ID=V.IDText",
                   m_a, m_a));
    }
    // The search of "&Suchen..." picks the address.
    static void pickOnSearch(int id)
    {
        // Only registers the handler, so it has to be called before the click on the search
        // button. The chosen record is loaded first because the dialog takes it over once the
        // search ends with OK.
        TestScript::OnDialog<CAdresseSuchen>([id](CAdresseSuchen& s) {
            ASSERT_TRUE(s.m_Adresse.Seek(id));
            s.EndDialog(IDOK);
        });
    }
    // Runs the dialog for address A as the address view does.
    INT_PTR run(std::function<void(CAdressVerbindungDlg&)> steps)
    {
        CAdressVerbindungDlg dlg;
        dlg.m_nIDAdr = m_a;
        // Has to be registered before DoModal, which returns only when the dialog has ended; the
        // steps must therefore close it themselves. The cast holds because the dialog opened under
        // this ID is the one created above.
        TestScript::OnDialog(IDD_ADRESSVERBINDUNG,
                             [&](CDialog& d) { steps(static_cast<CAdressVerbindungDlg&>(d)); });
        return dlg.DoModal();
    }
    static bool enabled(CDialog& d, int id) { return d.GetDlgItem(id)->IsWindowEnabled() != FALSE; }
    static void type(CDialog& d, int id, const char* text)
    {
        // An empty text means leave the box as it is, so the case with locked boxes does not type
        // into them.
        if (*text)
            TestScript::Type(d, id, text);
    }

    int m_a = 0, m_b = 0;
};
} // namespace

TEST_F(AdressVerbindungDlgTest, PickingTheOtherAddressShowsWhatIsRelatedAndOKAddsWhatIsMissing)
{
    struct Case
    {
        const char* name;
        std::vector<std::pair<bool, const char*>> before; // true: A->B, false: B->A
        const char *shownLeft, *shownRight;
        bool combosEnabled;
        const char *typeLeft, *typeRight;
        const char* after;
    } cases[] = {
        {"new both ways", {}, "", "", true, "Mandant", "Steuerberater", "A>B:Steuerberater B>A:Mandant"},
        {"both existing",
         {{true, "Vermieter"}, {false, "Mieter"}},
         "Mieter",
         "Vermieter",
         false,
         "",
         "",
         "A>B:Vermieter B>A:Mieter"},
        {"only B to A", {{false, "Mieter"}}, "Mieter", "", true, "", "Vermieter", "B>A:Mieter A>B:Vermieter"},
    };
    for (const Case& c : cases)
    {
        // The two addresses serve all cases, so only the relations between them are cleared.
        exec("DELETE FROM adressverbindung");
        // The listed order decides the row IDs and with them the order in which rows() reports the
        // directions.
        for (const auto& [aToB, text] : c.before)
            aToB ? relate(m_a, m_b, text) : relate(m_b, m_a, text);
        EXPECT_EQ(
            run([&](CAdressVerbindungDlg& d) {
                EXPECT_NE(TestScript::Text(d, IDC_ADRVERB_ADRESSE_LINKS).Find("Alpha GmbH"), -1) << c.name;
                // With no other address chosen yet there is nothing to delete.
                EXPECT_FALSE(enabled(d, IDC_ADRVERB_LOESCHEN)) << c.name;
                pickOnSearch(m_b);
                TestScript::Click(d, IDC_ADRVERB_SUCHEN);
                EXPECT_NE(TestScript::Text(d, IDC_ADRVERB_ADRESSE_RECHTS).Find("Beta KG"), -1) << c.name;
                EXPECT_EQ(TestScript::Text(d, IDC_ADRVERB_TEXT_LINKS), CString(c.shownLeft)) << c.name;
                EXPECT_EQ(TestScript::Text(d, IDC_ADRVERB_TEXT_RECHTS), CString(c.shownRight)) << c.name;
                // The boxes are locked only when both directions exist. With B>A alone the left
                // box already shows "Mieter", yet both stay open and deleting stays disabled.
                EXPECT_EQ(enabled(d, IDC_ADRVERB_TEXT_LINKS), c.combosEnabled) << c.name;
                EXPECT_EQ(enabled(d, IDC_ADRVERB_TEXT_RECHTS), c.combosEnabled) << c.name;
                EXPECT_EQ(enabled(d, IDC_ADRVERB_LOESCHEN), !c.combosEnabled) << c.name;
                type(d, IDC_ADRVERB_TEXT_LINKS, c.typeLeft);
                type(d, IDC_ADRVERB_TEXT_RECHTS, c.typeRight);
                TestScript::Click(d, IDOK);
            }),
            IDOK)
            << c.name;
        // In "only B to A" the existing row has the lower ID, so B>A comes first and the A>B row
        // added by OK follows. In "both existing" OK must add no second pair.
        EXPECT_EQ(rows(), c.after) << c.name;
    }
}

TEST_F(AdressVerbindungDlgTest, AWordTypedIntoABoxIsStoredWhenTheBoxIsLeftEvenOnCancel)
{
    // Each word carries a character that could break on the way to the database: a quote, a
    // percent sign, a backslash and a four-byte UTF-8 character.
    const char* words[] = {"Vater's Firma", "100% Tochter", "Back\\slash", "Haus \xF0\x9F\x8F\xA0"};
    EXPECT_EQ(run([&](CAdressVerbindungDlg& d) {
                  for (size_t i = 0; i < std::size(words); ++i)
                  {
                      const char* word = words[i];
                      TestScript::Type(d, IDC_ADRVERB_TEXT_LINKS, word);
                      // Moving the focus to the other box is what makes the dialog store the word;
                      // no button is involved.
                      TestScript::Focus(d, IDC_ADRVERB_TEXT_RECHTS);
                      // Each word adds exactly one entry to the table that starts empty, so after
                      // the second word, at i = 1, there are 2.
                      EXPECT_EQ(CAdressVerbindungText().GetTexts().size(), i + 1) << word;
                      EXPECT_EQ(TestScript::Text(d, IDC_ADRVERB_TEXT_LINKS), CString(word))
                          << "kept as typed";
                  }
                  TestScript::Click(d, IDCANCEL);
              }),
              IDCANCEL);
    // Read again after the dialog has gone, which shows that Cancel does not take the words back.
    std::vector<std::string> stored = CAdressVerbindungText().GetTexts();
    for (const char* word : words)
        EXPECT_NE(std::find(stored.begin(), stored.end(), std::string(word)), stored.end()) << word;
    EXPECT_EQ(rows(), "") << "Cancel relates nothing";
}

TEST_F(AdressVerbindungDlgTest, SpecialWordsRelateTheAddressesUnchanged)
{
    run([&](CAdressVerbindungDlg& d) {
        pickOnSearch(m_b);
        TestScript::Click(d, IDC_ADRVERB_SUCHEN);
        TestScript::Type(d, IDC_ADRVERB_TEXT_LINKS, "O'Neil \\ 50%");
        TestScript::Type(d, IDC_ADRVERB_TEXT_RECHTS, "Haus \xF0\x9F\x8F\xA0");
        TestScript::Click(d, IDOK);
    });
    // The left word ends up on B>A and the right one on A>B. The doubled backslash in the literal
    // is a single one in the data.
    EXPECT_EQ(rows(), "A>B:Haus \xF0\x9F\x8F\xA0 B>A:O'Neil \\ 50%");
}

TEST_F(AdressVerbindungDlgTest, EnterMovesTheFocusInsteadOfClosing)
{
    run([&](CAdressVerbindungDlg& d) {
        TestScript::Focus(d, IDC_ADRVERB_TEXT_LINKS);
        TestScript::PressKey(d, VK_RETURN);
        // Guards the dereference below, since no window may hold the focus.
        ASSERT_NE(CWnd::GetFocus(), nullptr);
        EXPECT_EQ(CWnd::GetFocus()->GetDlgCtrlID(), IDC_ADRVERB_TEXT_RECHTS);
        EXPECT_TRUE(d.IsWindowVisible());
        TestScript::Click(d, IDCANCEL);
    });
}

TEST_F(AdressVerbindungDlgTest, OKWithAnotherAddressButAMissingWordStaysOpen)
{
    EXPECT_EQ(run([&](CAdressVerbindungDlg& d) {
                  pickOnSearch(m_b);
                  TestScript::Click(d, IDC_ADRVERB_SUCHEN);
                  TestScript::Type(d, IDC_ADRVERB_TEXT_LINKS, "Mandant");
                  // Only the left word is given, so OK has to ask for the missing one; the answer
                  // is registered before the click that raises the question.
                  TestScript::OnMessageBox(
                      IDOK, "Bitte geben Sie an, in welcher Beziehung die Adressen zueinander stehen.");
                  TestScript::Click(d, IDOK);
                  EXPECT_TRUE(d.IsWindowVisible()) << "still open";
                  EXPECT_EQ(rows(), "");
                  TestScript::Click(d, IDCANCEL);
              }),
              IDCANCEL);
    // A second dialog with no address picked: OK has nothing to relate, so it asks nothing and
    // closes.
    EXPECT_EQ(run([&](CAdressVerbindungDlg& d) { TestScript::Click(d, IDOK); }), IDOK)
        << "without another address OK closes";
    EXPECT_EQ(rows(), "");
}

TEST_F(AdressVerbindungDlgTest, LoeschenRemovesBothDirectionsAfterTheQuestion)
{
    relate(m_a, m_b, "Vermieter");
    relate(m_b, m_a, "Mieter");
    // This row shares address A with the pair being deleted, so a deletion that looked at A alone
    // would remove it too.
    const int c = addAdresse("Gamma AG");
    relate(m_a, c, "Bank");
    run([&](CAdressVerbindungDlg& d) {
        pickOnSearch(m_b);
        TestScript::Click(d, IDC_ADRVERB_SUCHEN);
        TestScript::OnMessageBox(IDNO, "Soll die Verbindung der beiden Adressen aufgehoben werden?");
        TestScript::Click(d, IDC_ADRVERB_LOESCHEN);
        EXPECT_EQ(value("SELECT COUNT(*) FROM adressverbindung"), "3") << "answered no";
        TestScript::OnMessageBox(IDYES, "Soll die Verbindung der beiden Adressen aufgehoben werden?");
        TestScript::Click(d, IDC_ADRVERB_LOESCHEN);
        // Of the 3 rows, both directions between A and B are gone and the one to the third address
        // is left.
        EXPECT_EQ(value("SELECT COUNT(*) FROM adressverbindung"), "1");
        // After deleting, the dialog stays open and treats the pair as unrelated again: boxes
        // unlocked, nothing to delete.
        EXPECT_FALSE(enabled(d, IDC_ADRVERB_LOESCHEN));
        EXPECT_TRUE(enabled(d, IDC_ADRVERB_TEXT_LINKS));
        TestScript::Click(d, IDCANCEL);
    });
    EXPECT_EQ(value("SELECT IDAdr2 FROM adressverbindung"), std::to_string(c)) << "another relation stays";
}

TEST_F(AdressVerbindungDlgTest, AWordBoxIsLockedForAUserBelowTheRightStoredForIt)
{
    // The cache is shared by all CElementRights objects, so it is emptied before the test and
    // again at its end; otherwise rights would carry over from one test to another.
    CElementRights::ClearCache();
    ASSERT_EQ(CElementRights().Exists(1), 1);
    ASSERT_EQ(CUser().Exists(1), 1);
    CUser lehrling;
    lehrling.Name = "lehrling";
    lehrling.Rights = 3;
    ASSERT_NE(lehrling.QuickInsert(), 0u);
    // The box asks for level 5 and the user has 3, so it must be locked.
    ASSERT_TRUE(CElementRights().SetRights(IDC_ADRVERB_TEXT_RECHTS, IDD_ADRESSVERBINDUNG, 1, 5));
    ASSERT_TRUE(CKvApp::SetUser("lehrling"));
    run([&](CAdressVerbindungDlg& d) {
        // Runs the update handlers of the window and its children now instead of at the next idle
        // time, so the states checked below are current.
        d.GetWx()->UpdateWindowUI(wxUPDATE_UI_RECURSE);
        EXPECT_FALSE(enabled(d, IDC_ADRVERB_TEXT_RECHTS));
        EXPECT_TRUE(enabled(d, IDC_ADRVERB_TEXT_LINKS)) << "no right stored for it";
        TestScript::Click(d, IDCANCEL);
    });
    // The logged-in user is global as well and has to be reset for the tests that follow.
    CKvApp::SetUser("");
    CElementRights::ClearCache();
}

TEST_F(AdressVerbindungDlgTest, HinzufuegenRelatesANewAddress)
{
    // What the address editor writes to besides the address itself.
    ASSERT_EQ(CUser().Exists(1), 1);
    ASSERT_EQ(CVermittler().Exists(1), 1);
    ASSERT_EQ(CVorgang().Exists(1), 1);
    ASSERT_EQ(CVorgangStandard().Exists(1), 1);
    ASSERT_EQ(CGlobal().Exists(1), 1);
    ASSERT_EQ(CUserVal().Exists(1), 1);
    ASSERT_EQ(CTelefonanruf().Exists(1), 1);
    ASSERT_EQ(CTelefonnummer().Exists(1), 1);
    ASSERT_EQ(CPlz().Exists(1), 1);
    EXPECT_EQ(run([&](CAdressVerbindungDlg& d) {
                  // Beta is picked first so that the new address has to replace a choice already
                  // made.
                  pickOnSearch(m_b);
                  TestScript::Click(d, IDC_ADRVERB_SUCHEN);
                  // The editor opens inside the click on the add button, so its handler has to be
                  // waiting by then.
                  TestScript::OnDialog(IDD_ADRESSEEDIT, [](CDialog& e) {
                      TestScript::Type(e, IDC_FIRMENNAME, "Delta Neu");
                      TestScript::Click(e, IDOK);
                  });
                  TestScript::Click(d, IDC_ADRVERB_HINZUFUEGEN);
                  EXPECT_NE(TestScript::Text(d, IDC_ADRVERB_ADRESSE_RECHTS).Find("Delta Neu"), -1);
                  EXPECT_TRUE(enabled(d, IDC_ADRVERB_TEXT_LINKS));
                  EXPECT_FALSE(enabled(d, IDC_ADRVERB_LOESCHEN));
                  TestScript::Type(d, IDC_ADRVERB_TEXT_LINKS, "Kunde");
                  TestScript::Type(d, IDC_ADRVERB_TEXT_RECHTS, "Lieferant");
                  TestScript::Click(d, IDOK);
              }),
              IDOK);
    // The editor assigned the ID, so the test finds it by the name typed.
    const std::string neu = value("SELECT ID FROM adressen WHERE FirmenName='Delta Neu'");
    ASSERT_NE(neu, "");
    // Compares real IDs because rows() would label both Beta and the new address B and could not
    // tell them apart.
    EXPECT_EQ(value("SELECT GROUP_CONCAT(CONCAT(V.IDAdr1, '>', V.IDAdr2, ':', T.Text) ORDER BY V.ID) FROM "
                    "adressverbindung V JOIN adressverbindungtext T ON T.ID=V.IDText"),
              std::to_string(m_a) + ">" + neu + ":Lieferant," + neu + ">" + std::to_string(m_a) + ":Kunde");
}
