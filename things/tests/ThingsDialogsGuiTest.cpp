// The category picker and the value dialog, run modally as their callers run them.
#include "platform/afxbase/MessageBox.h"
#include "platform/afx/Script.h"
#include "family/kvdata/windows/KvApp.h"
#include "testsupport/GuiEnvironment.h"
#include "things/ThingValuesDlg.h"
#include "things/ThingsParentListDlg.h"
#include "things/resource.h"
#include "things/catalogue/tests/ThingsDb.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

using kvafx::TestScript;
using std::to_string;

namespace
{
// Runs the category picker and the value dialog modally over a test database, then checks both the
// choice handed back and the rows left in the tables. Helpers create things, links and definitions
// through the record classes and register a typed script, which DoModal runs on the open dialog.
// Selection and button states may follow an action late, so scripts wait for them before going on.
// The application object lives for one test, and script failures are turned into test failures
// between Start and Finish.
class ThingsDialogs : public ThingsDbTest
{
  protected:
    void SetUp() override
    {
        ThingsDbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        m_app = std::make_unique<CKvApp>();
        TestScript::Start([](const std::string& failure) { ADD_FAILURE() << failure; });
    }
    void TearDown() override
    {
        TestScript::Finish();
        // After an early return from SetUp the pointer is still empty, and reset does nothing.
        m_app.reset();
        ThingsDbTest::TearDown();
    }
    // Inserts a category and returns its ID. The Parent field is 1 for each category made here,
    // wherever it is placed; the place itself is a separate link made by CThingPC. With parent 0
    // no link is made and the category stays at the top level.
    unsigned category(const std::string& name, unsigned parent = 0)
    {
        CThing t;
        t.Name = name;
        t.Parent = 1;
        const unsigned id = unsigned(t.Insert());
        if (parent)
        {
            EXPECT_TRUE(CThingPC().Link(parent, id));
        }
        return id;
    }
    // Joins the first column in row order, so one comparison checks content, number and order. An
    // empty list gives an empty string.
    static std::string names(CMyList& list)
    {
        std::string out;
        for (int i = 0; i < list.GetCount(); ++i)
            out += (i ? ";" : "") + list.GetCellText(i, 0);
        return out;
    }
    // Selects the row, waits until the dialog has the selected thing in m_Thing, then sends the
    // notification of a double-click. Without the wait the handler could still work with the
    // previous selection. A failed ASSERT leaves only this helper; the calling script goes on.
    template <typename Dlg> static void doubleClick(Dlg& dlg, unsigned id)
    {
        ASSERT_TRUE(dlg.m_Liste.SelectRowByID(id));
        ASSERT_TRUE(kvtest::waitFor([&] { return dlg.m_Thing.ID == id; }));
        NMITEMACTIVATE nm{};
        nm.hdr.idFrom = IDC_THINGS_LISTE;
        nm.hdr.code = NM_DBLCLK;
        nm.iItem = dlg.m_Liste.GetFirstSelectedItem();
        // SendMessage returns after the handler has run, so callers can check the path and the
        // list right away.
        dlg.SendMessage(WM_NOTIFY, IDC_THINGS_LISTE, reinterpret_cast<LPARAM>(&nm));
    }
    // Runs the picker with the settings and the steps; its result.
    INT_PTR pick(CThingsParentListDlg& dlg, std::function<void(CThingsParentListDlg&)> steps)
    {
        // DoModal blocks, so the steps are registered first; each script ends with a click that
        // closes the dialog.
        TestScript::OnDialog<CThingsParentListDlg>(steps);
        return dlg.DoModal();
    }
    // Loads the thing into the dialog's own record before it opens, then runs it like pick. A
    // thing that is not found is reported, but the dialog is still run.
    INT_PTR values(CThingValuesDlg& dlg, unsigned thing, std::function<void(CThingValuesDlg&)> steps)
    {
        EXPECT_TRUE(dlg.m_Thing.Seek(int(thing)));
        TestScript::OnDialog<CThingValuesDlg>(steps);
        return dlg.DoModal();
    }
    // Joins one column like names does, from row 1 on because row 0 holds the headers.
    static std::string cells(CThingValuesDlg& d, int c)
    {
        std::string out;
        for (int r = 1; r < d.m_Grid.GetRowCount(); ++r)
            out += (r > 1 ? ";" : "") + d.m_Grid.GetItemText(r, c);
        return out;
    }
    unsigned valDef(const char* name, const char* unit)
    {
        CThingValDef d;
        d.Name = name;
        d.Unit = unit;
        return d.QuickInsert(false);
    }

    std::unique_ptr<CKvApp> m_app;
};
} // namespace

TEST_F(ThingsDialogs, ThePickerWalksCategoriesAndOffersNeitherTheEntryNorItsSubtree)
{
    // The tree is A > B > C beside D. Teil is linked under both A and D, Einzeln under nothing.
    const unsigned a = category("A");
    const unsigned b = category("B", a);
    category("C", b);
    const unsigned d = category("D");
    const unsigned teil = entry("Teil");
    CThingPC().Link(a, teil);
    CThingPC().Link(d, teil);
    entry("Einzeln");

    CThingsParentListDlg categories;
    categories.m_strTitle = "Artikel in Kategorie einordnen";
    categories.m_strAuswaehlen = "Einordnen";
    categories.m_strKopieren = "Gegenseitig zuordnen";
    categories.m_nPlacedID = b;
    EXPECT_EQ(pick(categories,
                   [&](CThingsParentListDlg& p) {
                       EXPECT_EQ(p.m_Titel.Str(), "Artikel in Kategorie einordnen");
                       EXPECT_EQ(p.m_linkAuswaehlen.GetText(), CString("Einordnen"));
                       EXPECT_FALSE(p.m_linkKopieren.IsWindowVisible()) << "hidden in categories mode";
                       EXPECT_EQ(names(p.m_Liste), "A;D");
                       EXPECT_FALSE(p.m_linkAuswaehlen.IsWindowEnabled());
                       // A holds only B, the entry being placed: nothing there to pick.
                       doubleClick(p, a);
                       // One link in the path is the top level; the second shows that A was
                       // entered although its list is empty.
                       EXPECT_EQ(p.m_Pfad.Links().size(), 2u);
                       EXPECT_EQ(p.m_Liste.GetCount(), 0);
                       // An entry without child categories is not entered.
                       p.SendMessage(WM_XLINK_CLICKED, 0, LPARAM(-1));
                       // D holds only Teil, which is not a category, so in this mode the path
                       // stays at one link.
                       doubleClick(p, d);
                       EXPECT_EQ(p.m_Pfad.Links().size(), 1u);
                       EXPECT_TRUE(p.m_Liste.SelectRowByID(d));
                       KV_EXPECT_SOON(p.m_linkAuswaehlen.IsWindowEnabled());
                       TestScript::Click(p, IDC_TPL_AUSWAEHLEN);
                   }),
              IDOK);
    EXPECT_EQ(categories.GetSelectedID(), d);
    EXPECT_FALSE(categories.SecondChoiceTaken());

    CThingsParentListDlg items;
    // Items mode lists entries beside categories, and a category can be entered for its entries
    // alone, as D is below.
    items.m_bItemsMode = true;
    items.m_strKopieren = "Gegenseitig zuordnen";
    EXPECT_EQ(pick(items,
                   [&](CThingsParentListDlg& p) {
                       EXPECT_TRUE(p.m_linkKopieren.IsWindowVisible());
                       // Teil is not at the top level because it has links; Einzeln has none and
                       // is.
                       EXPECT_EQ(names(p.m_Liste), "A;D;Einzeln");
                       // Row 0 is the category A and row 2 the entry Einzeln; the second colour of
                       // the pair tells the two kinds apart.
                       EXPECT_EQ(p.m_Liste.GetRowColors(0).second, RGB(222, 231, 238));
                       EXPECT_NE(p.m_Liste.GetRowColors(2).second, RGB(222, 231, 238));
                       doubleClick(p, a);
                       EXPECT_EQ(names(p.m_Liste), "B;Teil");
                       // The index -1 leads back to the top level, from where D can be entered.
                       p.SendMessage(WM_XLINK_CLICKED, 0, LPARAM(-1));
                       EXPECT_EQ(p.m_Pfad.Links().size(), 1u);
                       doubleClick(p, d);
                       EXPECT_EQ(names(p.m_Liste), "Teil") << "listed under both categories";
                       EXPECT_EQ(p.m_Liste.GetTitleText(0), "D");
                       EXPECT_TRUE(p.m_Liste.SelectRowByID(teil));
                       KV_EXPECT_SOON(p.GetDlgItem(IDC_THINGS_KOPIEREN)->IsWindowEnabled());
                       // This link ends the dialog with IDOK too, so only SecondChoiceTaken tells
                       // the caller which of the two was used.
                       TestScript::Click(p, IDC_THINGS_KOPIEREN);
                   }),
              IDOK);
    EXPECT_EQ(items.GetSelectedID(), teil);
    EXPECT_TRUE(items.SecondChoiceTaken());
}

TEST_F(ThingsDialogs, ValuesAreWrittenAtOnceAndDefinitionChangesWaitForSaving)
{
    // This entry has no value and no category to bring in a definition, so the grid has no rows
    // for it.
    const unsigned leer = entry("Ohne Werte");
    CThingValuesDlg none;
    EXPECT_EQ(values(none, leer,
                     [&](CThingValuesDlg& d) {
                         EXPECT_EQ(d.m_Grid.GetRowCount(), 1) << "only the header row";
                         EXPECT_EQ(d.m_Grid.GetItemText(0, 1), "Einheit");
                         TestScript::Click(d, IDC_TV_SPEICHERN);
                     }),
              IDOK);

    const unsigned kiste = category("Kisten");
    const unsigned farbe = valDef("Farbe", "");
    CThingValue().Set(kiste, farbe, "grau");
    const unsigned laenge = valDef("Länge", "mm");
    const unsigned e2 = entry("Kiste klein");
    const unsigned e3 = entry("Kiste groß");
    // Only Kiste klein goes into the category. It shows Farbe, which comes from the category, and
    // its own Länge; Kiste groß shows Länge alone.
    CThingPC().Link(kiste, e2);
    CThingValue().Set(e2, laenge, "5");
    CThingValue().Set(e3, laenge, "7");
    // GROUP_CONCAT joins all values found, so a second insert in place of an update would read
    // "rot,blau" and not "blau". With no row left the text is empty.
    auto valueOf = [&](unsigned thing, unsigned def) {
        return value("SELECT GROUP_CONCAT(Value) FROM thingvalues WHERE IDParent=" + to_string(thing) +
                     " AND IDValDef=" + to_string(def));
    };

    CThingValuesDlg first;
    EXPECT_EQ(values(first, e2,
                     [&](CThingValuesDlg& d) {
                         ASSERT_EQ(d.m_Grid.GetRowCount(), 3);
                         // The order of the two definitions is left open. Länge takes the row
                         // Farbe does not: 3 - 1 = 2 or 3 - 2 = 1.
                         const int rowFarbe = cells(d, 0) == "Farbe;Länge" ? 1 : 2;
                         const int rowLaenge = 3 - rowFarbe;
                         // Before edit mode is switched on, name and unit are locked and only the
                         // value can be changed.
                         EXPECT_TRUE(d.m_Grid.IsCellReadOnly(rowLaenge, 0));
                         EXPECT_TRUE(d.m_Grid.IsCellReadOnly(rowLaenge, 1));
                         EXPECT_FALSE(d.m_Grid.IsCellReadOnly(rowLaenge, 2));
                         // A value for the category's definition: inserted, then updated.
                         d.m_Grid.OnEndEditCell(rowFarbe, 2, "rot");
                         EXPECT_EQ(valueOf(e2, farbe), "rot");
                         d.m_Grid.OnEndEditCell(rowFarbe, 2, "blau");
                         EXPECT_EQ(valueOf(e2, farbe), "blau");
                         TestScript::Click(d, IDC_THINGS_BEARBEITEN);
                         KV_EXPECT_SOON(!d.m_Grid.IsCellReadOnly(rowLaenge, 0));
                         d.m_Grid.OnEndEditCell(rowLaenge, 0, "Breite");
                         d.m_Grid.OnEndEditCell(rowLaenge, 0, "");
                         EXPECT_EQ(d.m_Grid.GetItemText(rowLaenge, 0), "Breite")
                             << "an empty name is ignored";
                         TestScript::Click(d, IDC_TV_ABBRECHEN);
                     }),
              IDCANCEL);
    EXPECT_EQ(valueOf(e2, farbe), "blau") << "values stay after Abbrechen";
    EXPECT_EQ(column("thingvaldefs", "Name", laenge), "Länge") << "the rename is taken back";

    // A rename shows for every entry that uses the definition, until Abbrechen.
    CThingValuesDlg rename;
    values(rename, e2, [&](CThingValuesDlg& d) {
        TestScript::Click(d, IDC_THINGS_BEARBEITEN);
        KV_ASSERT_SOON(d.IsEditMode());
        const int row = cells(d, 0) == "Farbe;Länge" ? 2 : 1;
        d.m_Grid.OnEndEditCell(row, 0, "Breite");
        // Opened from within the first dialog's script, while the rename is neither saved nor
        // cancelled. It shows "Breite", so the new name is already visible outside the first
        // dialog.
        CThingValuesDlg other;
        values(other, e3, [&](CThingValuesDlg& o) {
            EXPECT_EQ(cells(o, 0), "Breite");
            // Saving here must not make the other dialog's rename final; Abbrechen below still
            // brings back "Länge".
            TestScript::Click(o, IDC_TV_SPEICHERN);
        });
        TestScript::Click(d, IDC_TV_ABBRECHEN);
    });
    EXPECT_EQ(column("thingvaldefs", "Name", laenge), "Länge");

    // Deleting the shared definition's row takes only this entry's value.
    SetMessageBoxHandler([this](HWND, const CString& text, const CString&, UINT) {
        boxes.push_back(text.str());
        // Yes confirms the deletion; with any other answer the row could not be expected to go.
        return IDYES;
    });
    CThingValuesDlg remove;
    values(remove, e2, [&](CThingValuesDlg& d) {
        const int row = cells(d, 0) == "Farbe;Länge" ? 2 : 1;
        // The range covers name, unit and value, so the whole row is selected.
        d.m_Grid.SetSelectedRange(row, 0, row, 2);
        TestScript::Click(d, IDC_THINGS_LOESCHEN);
        KV_EXPECT_EQ_SOON(cells(d, 0), "Farbe");
        TestScript::Click(d, IDC_TV_SPEICHERN);
    });
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_NE(boxes[0].find("für alle Artikel wirklich gelöscht"), std::string::npos);
    EXPECT_EQ(valueOf(e2, laenge), "");
    EXPECT_EQ(valueOf(e3, laenge), "7");
    EXPECT_EQ(column("thingvaldefs", "Name", laenge), "Länge");

    // A value typed into a new row before it has a name is kept under a named definition.
    CThingValuesDlg added;
    values(added, leer, [&](CThingValuesDlg& d) {
        TestScript::Click(d, IDC_THINGS_HINZUFUEGEN);
        KV_ASSERT_EQ_SOON(d.m_Grid.GetRowCount(), 2);
        EXPECT_EQ(d.m_Grid.GetItemText(1, 0), "Unbenannt");
        // Adding a row switches edit mode on by itself; nothing was clicked for it before.
        EXPECT_TRUE(d.IsEditMode());
        // "Unbenannt" is only what the row shows at first. Entering the value gives the row a
        // definition named "Neuer Wert", which the stored value can refer to.
        d.m_Grid.OnEndEditCell(1, 2, "42");
        EXPECT_EQ(cells(d, 0), "Neuer Wert");
        EXPECT_EQ(cells(d, 2), "42");
        TestScript::Click(d, IDC_TV_SPEICHERN);
    });
    // The join finds a row only if both the value and its definition were stored, so one text
    // checks both tables.
    EXPECT_EQ(value("SELECT CONCAT(D.Name, '=', V.Value) FROM thingvalues V JOIN thingvaldefs D ON "
                    "D.ID=V.IDValDef WHERE V.IDParent=" +
                    to_string(leer)),
              "Neuer Wert=42");
}
