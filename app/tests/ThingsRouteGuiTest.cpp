// The catalogue reached from the program: the module command opens its form with the one item
// list, which walks the category tree, sorts, locates, searches words and enables its links.
#include "platform/afx/Script.h"
#include "shell/MainFrameRes.h"
#include "app/tests/KorvdeskAppFixture.h"
#include "app/tests/ModuleLogo.h"
#include "app/tests/ThingsRouteFixture.h"
#include "things/catalogue/Thing.h"
#include "things/catalogue/ThingValue.h"
#include "things/ThingsFormView.h"
#include "things/ThingsListDlg.h"
#include "things/resource.h"

#include <wx/toplevel.h>

#include <functional>
#include <set>
#include <string>

using kvafx::TestScript;
using kvtest::KorvdeskApp;

// Drives the catalogue's item list with commands, clicks, typing and notifications, then reads
// back its rows, titles, path and links. Each test begins with openList(), which starts the
// program, inserts the eight entries of fixture() and opens the catalogue with the index message
// already given its answer. The expected row strings therefore depend on the order and links in
// fixture(). Results that arrive through the event loop are waited for, while heading() and
// doubleClick() use SendMessage, so the rows are read straight after them.
TEST_F(ThingsRoute, TheModuleCommandOpensOneItemListOnACaptionlessFrame)
{
    CThingsListDlg* dlg = openList();
    ASSERT_NE(dlg, nullptr);
    EXPECT_EQ(openModule(), "Things");
    EXPECT_EQ(m_app->GetProfileString("Main", "Last Modul", ""), CString("Things"));
    // The one box is the index message that open(true) prepared an answer for. Later checks for a
    // count of 1 show that nothing else popped up.
    EXPECT_EQ(TestScript::MessageBoxTexts().size(), 1u);
    EXPECT_EQ(value("SELECT Zahl FROM global WHERE Wert='THINGS Index erzeugt'"), "1");
    EXPECT_NE(value("SELECT COUNT(*) FROM thingswords"), "0");

    CThingsFormView* view = moduleView<CThingsFormView>(m_app->m_pThingsTemplate);
    ASSERT_NE(view, nullptr);
    CFrameWnd* child = view->GetParentFrame();
    ASSERT_NE(child, nullptr);
    // Masking with the three bits and comparing with 0 requires that none of them is set, not
    // merely that one is missing.
    EXPECT_EQ(child->GetStyle() & DWORD(WS_CAPTION | WS_SYSMENU | WS_THICKFRAME), 0u);
    EXPECT_TRUE(dlg->IsWindowVisible());
    EXPECT_EQ(listDialogs(), 1);

    for (int width : {900, 640})
        kvtest::expectLogoAtTheRight(*view, width);

    // Away and back: a fresh list, no second one, and no second index build.
    sendCommand(ID_ADRESSVERWALTUNG);
    KV_EXPECT_EQ_SOON(openModule(), "Adressen");
    // Waiting until the old list is gone keeps it from being counted together with the one opened
    // next.
    EXPECT_TRUE(kvtest::waitFor([] { return listDialogs() == 0; }));
    ASSERT_NE(open(false), nullptr);
    EXPECT_EQ(openModule(), "Things");
    EXPECT_EQ(listDialogs(), 1);
    // open(false) prepares no answer, so a second index build would show up here as a count of 2.
    EXPECT_EQ(TestScript::MessageBoxTexts().size(), 1u);
}

TEST_F(ThingsRoute, TheListWalksTheTreeWithColoursAndShowsAllItemsOnce)
{
    CThingsListDlg* dlg = openList();
    ASSERT_NE(dlg, nullptr);
    // The top: exactly the entries in no category, by number (none has one), then by ID.
    EXPECT_EQ(names(*dlg), "Werkzeug;Schraube M6;Schlüssel;Mutter M6;Schraube M8");
    EXPECT_EQ(dlg->m_Liste.GetTitleText(1), "Top");
    EXPECT_EQ(dlg->m_Liste.GetRowColors(0).second, RGB(222, 231, 238)) << "a category";
    // Row 2 is Schlüssel with quantity 0. Werkzeug in row 0 has quantity 0 as well but keeps the
    // category colour, so being a category takes precedence.
    EXPECT_EQ(dlg->m_Liste.GetRowColors(2).second, RGB(255, 0xC0, 0xC0)) << "quantity 0";
    EXPECT_EQ(dlg->m_Liste.GetRowColors(1), dlg->m_Liste.GetRowColors(3))
        << "plain items keep the list's colours";

    doubleClick(*dlg, werkzeug);
    EXPECT_EQ(pathTexts(*dlg), "Top>Werkzeug");
    EXPECT_EQ(dlg->m_Liste.GetTitleText(1), "Werkzeug");
    // Insertion order again: Zangen was made second, Kombizange third and Hammer fourth. Only
    // direct links count, and Zangen is itself linked into Werkzeug.
    EXPECT_EQ(names(*dlg), "Zangen;Kombizange;Hammer");
    doubleClick(*dlg, zangen);
    EXPECT_EQ(pathTexts(*dlg), "Top>Werkzeug>Zangen");
    EXPECT_EQ(names(*dlg), "Kombizange");
    dlg->SendMessage(WM_XLINK_CLICKED, 0, LPARAM(-1));
    EXPECT_EQ(pathTexts(*dlg), "Top");
    EXPECT_EQ(dlg->GetCategory(), 0u);
    EXPECT_EQ(names(*dlg), "Werkzeug;Schraube M6;Schlüssel;Mutter M6;Schraube M8");

    TestScript::Click(*dlg, IDC_TL_ALLE);
    KV_EXPECT_SOON(dlg->IsAllItems());
    EXPECT_EQ(dlg->m_Liste.GetTitleText(1), "Alle");
    // Kombizange is linked to both Werkzeug and Zangen, so a list built from links without
    // removing duplicates would exceed the eight entries.
    EXPECT_EQ(dlg->m_Liste.GetCount(), 8) << names(*dlg);

    // A category that goes while it is shown: the next reload is back at the top, quietly.
    dlg->SetCategory(werkzeug);
    // The path gets its Werkzeug link here so that the later check for a bare "Top" shows that the
    // reload resets the path along with the category.
    dlg->m_Pfad.Add(long(werkzeug), "Werkzeug");
    CThing gone;
    ASSERT_TRUE(gone.Seek(int(werkzeug)));
    gone.QuickDeleteWithLinks();
    // Hammer's only link was to Werkzeug, so once that category and its links are gone it counts
    // among the entries at the top.
    dlg->SendMessage(WM_THING_CHANGED, 0, LPARAM(hammer));
    // The reload of a vanished category must bring no message.
    kvtest::pumpEvents(kvtest::kQuietInterval);
    EXPECT_EQ(dlg->GetCategory(), 0u);
    EXPECT_EQ(pathTexts(*dlg), "Top");
    EXPECT_EQ(selectedName(*dlg), "Hammer") << "1518 reloads and selects the entry";
    EXPECT_EQ(TestScript::MessageBoxTexts().size(), 1u);
}

TEST_F(ThingsRoute, SortingLocatorsAndTheEnabledLinks)
{
    CThingsListDlg* dlg = openList();
    ASSERT_NE(dlg, nullptr);
    TestScript::Click(*dlg, IDC_TL_ALLE);
    KV_ASSERT_SOON(dlg->IsAllItems());

    heading(*dlg, 8);
    // Multiplying by 1 makes the database compare numbers: 9, 10, 100. Compared as text, the order
    // would be 10, 100, 9.
    EXPECT_EQ(dlg->GetSortColumn(), CString("T.ForeignID*1"));
    // The tail ";9;10;100" is nine characters long. Entries without a foreign ID sort ahead of it,
    // so only the end of the column is compared.
    EXPECT_EQ(column(*dlg, 8).substr(column(*dlg, 8).size() - 9), ";9;10;100") << column(*dlg, 8);
    heading(*dlg, 8);
    EXPECT_EQ(column(*dlg, 8).substr(0, 9), "100;10;9;") << "twice: descending";
    heading(*dlg, 8);
    EXPECT_EQ(dlg->GetSortDirection(), CString(""));
    EXPECT_EQ(column(*dlg, 8).substr(column(*dlg, 8).size() - 9), ";9;10;100") << "three times: ascending";

    TestScript::Type(*dlg, IDC_TL_NAME, "Sch");
    // Both Schlüssel and Schraube begin with "Sch"; l sorts before r, so the first match by name
    // is Schlüssel. One more letter rules it out.
    KV_EXPECT_EQ_SOON(selectedName(*dlg), "Schlüssel");
    EXPECT_EQ(dlg->GetSortColumn(), CString("T.Name"));
    TestScript::Type(*dlg, IDC_TL_NAME, "Schr");
    KV_EXPECT_EQ_SOON(selectedName(*dlg), "Schraube M6");
    // Locator texts are literal and never break the statement.
    for (const char* text : {"'", "%n", "%s%s%s", "_"})
    {
        TestScript::Type(*dlg, IDC_TL_NAME, text);
        // "-" is what selectedName() returns when no row is selected, so a text without a match
        // must also drop the earlier selection.
        KV_EXPECT_EQ_SOON(selectedName(*dlg), "-") << text;
    }
    TestScript::Type(*dlg, IDC_TL_NAME, std::string(500, 'x').c_str());
    KV_EXPECT_EQ_SOON(selectedName(*dlg), "-");
    TestScript::Type(*dlg, IDC_TL_LAGER, "L");
    TestScript::Focus(*dlg, IDC_TL_NO);
    // Moving the focus to another locator empties the rest, including the 500 characters in the
    // name field and the "L" just typed.
    for (int id : {IDC_TL_NAME, IDC_TL_LAGER, IDC_TL_REGAL, IDC_TL_FACH, IDC_TL_FOREIGNID})
        KV_EXPECT_EQ_SOON(TestScript::Text(*dlg, id), CString("")) << id;

    // The links by selection: each selection-bound link is enabled exactly when its rule allows
    // it; adding, the catalogues and the import need no selection.
    auto allows = [&](int id) { return dlg->LinkRuleAllows(id); };
    // Compares the real state of each window with the rule, so a rule that changes without its
    // link being updated is caught too.
    auto linksFollowRules = [&] {
        for (int id : {IDC_THINGS_KOPIEREN, IDC_THINGS_BEARBEITEN, IDC_THINGS_LOESCHEN, IDC_TL_WERTE,
                       IDC_TL_EINORDNEN, IDC_TL_UMZIEHEN, IDC_TL_ENTFERNEN, IDC_TL_EXPORT})
            if ((dlg->GetDlgItem(id)->IsWindowEnabled() != FALSE) != allows(id))
                return false;
        for (int id : {IDC_THINGS_HINZUFUEGEN, IDC_TL_KATALOGE, IDC_TL_IMPORT})
            if (!dlg->GetDlgItem(id)->IsWindowEnabled())
                return false;
        return true;
    };
    EXPECT_FALSE(allows(IDC_THINGS_BEARBEITEN));
    dlg->m_Liste.SelectAll();
    KV_EXPECT_SOON(allows(IDC_THINGS_BEARBEITEN));
    EXPECT_TRUE(allows(IDC_TL_EXPORT));
    EXPECT_FALSE(allows(IDC_THINGS_KOPIEREN)) << "several lines";
    EXPECT_FALSE(allows(IDC_TL_UMZIEHEN)) << "no category";
    EXPECT_TRUE(linksFollowRules());
    // Clearing the selection first leaves Hammer as the single selected row; otherwise the rule
    // for several lines would still apply.
    dlg->m_Liste.UnselectAll();
    ASSERT_TRUE(dlg->m_Liste.SelectRowByID(hammer));
    // m_Thing follows the selection with a delay, and the rules are only worth asking once it
    // holds the new entry.
    ASSERT_TRUE(kvtest::waitFor([&] { return dlg->m_Thing.ID == hammer; }));
    KV_EXPECT_SOON(allows(IDC_THINGS_KOPIEREN)) << "one item in exactly one category";
    dlg->m_Liste.SelectRowByID(kombi);
    ASSERT_TRUE(kvtest::waitFor([&] { return dlg->m_Thing.ID == kombi; }));
    KV_EXPECT_SOON(!allows(IDC_THINGS_KOPIEREN)) << "an item in two categories, shown outside them";
    dlg->m_Liste.SelectRowByID(werkzeug);
    ASSERT_TRUE(kvtest::waitFor([&] { return dlg->m_Thing.ID == werkzeug; }));
    KV_EXPECT_SOON(!allows(IDC_THINGS_KOPIEREN)) << "a category";
    // Opening Werkzeug gives the list a current category. The same Kombizange that could not be
    // copied from the full list now can be.
    doubleClick(*dlg, werkzeug);
    dlg->m_Liste.SelectRowByID(kombi);
    ASSERT_TRUE(kvtest::waitFor([&] { return dlg->m_Thing.ID == kombi; }));
    KV_EXPECT_SOON(allows(IDC_THINGS_KOPIEREN)) << "inside a category";
    EXPECT_TRUE(allows(IDC_TL_UMZIEHEN));
    EXPECT_TRUE(linksFollowRules());
}

TEST_F(ThingsRoute, TheSearchBoxCompletesAndSearchesEveryWord)
{
    CThingsListDlg* dlg = openList();
    ASSERT_NE(dlg, nullptr);
    // The list lies on the module's page, whole, whatever a window manager does with windows.
    CRect page, list;
    dlg->GetParent()->GetClientRect(&page);
    dlg->GetWindowRect(&list);
    // GetWindowRect yields screen coordinates, so they are converted to the parent's client area
    // before being compared with the page.
    dlg->GetParent()->ScreenToClient(&list);
    EXPECT_TRUE(list.left >= 0 && list.top >= 0 && list.right <= page.right && list.bottom <= page.bottom)
        << list.left << "," << list.top << " " << list.Width() << "x" << list.Height() << " in " << page.Width() << "x" << page.Height();
    EXPECT_GT(list.Width(), 400);

    TestScript::TypeKeys(*dlg, IDC_TL_SUCHE, "schr");
    KV_EXPECT_EQ_SOON(TestScript::Text(*dlg, IDC_TL_SUCHE), CString("Schraube"));
    int from = 0, to = 0;
    dlg->m_Suche.GetSel(from, to);
    // The four typed letters stay and the completed "aube", positions 4 to 8, is selected, so the
    // next key typed replaces it.
    EXPECT_EQ(from, 4);
    EXPECT_EQ(to, 8);

    TestScript::Type(*dlg, IDC_TL_SUCHE, "Schraube M6");
    // Leaving the search box is what starts the search; typing alone does not fill the search
    // words.
    TestScript::Focus(*dlg, IDC_TL_NO);
    ASSERT_TRUE(kvtest::waitFor([&] { return !dlg->GetSearchWords().empty(); }));
    EXPECT_EQ(dlg->m_Liste.GetTitleText(1), "suche: Schraube M6");
    // Both words must occur, but not in the same field: Mutter M6 has "Schraube" only in its text.
    // Schraube M8 fails on "M6".
    EXPECT_EQ(names(*dlg), "Schraube M6;Mutter M6");
    heading(*dlg, 1);
    EXPECT_EQ(names(*dlg), "Mutter M6;Schraube M6") << "sorted within the search";
    EXPECT_EQ(dlg->GetSearchWords(), "Schraube M6");

    // Texts of their own are found only as they stand; separators alone show the category.
    dlg->SearchWords("%s");
    EXPECT_EQ(dlg->m_Liste.GetCount(), 0);
    dlg->SearchWords("- / ,");
    EXPECT_TRUE(dlg->GetSearchWords().empty());
    // The sort by name chosen through the heading outlives the search, so the top now appears
    // alphabetically instead of in insertion order.
    EXPECT_EQ(names(*dlg), "Mutter M6;Schlüssel;Schraube M6;Schraube M8;Werkzeug") << "the top, by name";

    TestScript::Type(*dlg, IDC_TL_SUCHE, "M6-Mutter");
    TestScript::Focus(*dlg, IDC_TL_NO);
    ASSERT_TRUE(kvtest::waitFor([&] { return !dlg->GetSearchWords().empty(); }));
    // The hyphen separates two words and their order does not matter, so "M6-Mutter" finds "Mutter
    // M6".
    EXPECT_EQ(names(*dlg), "Mutter M6");
    TestScript::Click(*dlg, IDC_TL_ALLE);
    // Showing all items also ends the search, which is why the count returns to eight.
    KV_EXPECT_SOON(dlg->GetSearchWords().empty());
    EXPECT_EQ(dlg->m_Liste.GetCount(), 8);
    EXPECT_EQ(TestScript::MessageBoxTexts().size(), 1u);
}
