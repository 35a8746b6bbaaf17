// The catalogue's entry commands reached from the program: the item list's links open the edit
// window, the multi-edit grid, the category picker and the value dialog, and the edit window
// writes, keeps and takes back the entry with its categories, relations, documents and pictures.
#include "core/Table.h"
#include "core/XAttachment.h"
#include "things/pictureedit/XPictureEditDlg.h"
#include "platform/afx/FileDialog.h"
#include "platform/image/Image.h"
#include "platform/pdf/tests/PdfProbe.h"
#include "things/GetValDlg.h"
#include "things/MyGridDlg.h"
#include "shell/TableBrowserDlg.h"
#include "app/tests/StatusRecorder.h"
#include "app/tests/ThingsRouteFixture.h"
#include "testsupport/DesktopOpenRecorder.h"
#include "testsupport/LostAccount.h"
#include "testsupport/TempPath.h"
#include "things/EditRes.h"
#include "things/KatalogRes.h"
#include "things/ThingValuesDlg.h"
#include "things/ThingsEditDlg.h"
#include "things/ThingsParentListDlg.h"
#include "things/ThingsSelDlg.h"

#include <wx/listctrl.h>

#include <filesystem>
#include <fstream>
#include <functional>

using kvafx::TestScript;
using std::to_string;

namespace
{
class ThingsEditRoute : public ThingsRoute
{
  protected:
    static void link(CWnd& dlg, int id)
    {
        dlg.SendMessage(WM_COMMAND, MAKEWPARAM(id, STN_CLICKED), 0);
    }
    // The picker, answered with the entry under the category (0: the top) through the first or
    // the second confirming link.
    static void answerPicker(unsigned category, unsigned picked, bool second = false)
    {
        TestScript::OnDialog<CThingsParentListDlg>([=](CThingsParentListDlg& p) {
            p.ShowCategory(category);
            EXPECT_TRUE(p.m_Liste.SelectRowByID(picked)) << "entry " << picked << " offered";
            const int confirm = second ? IDC_THINGS_KOPIEREN : IDC_TPL_AUSWAEHLEN;
            KV_EXPECT_SOON(p.GetDlgItem(confirm)->IsWindowEnabled()) << "entry " << picked;
            TestScript::Click(p, confirm);
        });
    }
    // Shows the category in the list, as a double click on it does.
    static void enterCategory(CThingsListDlg& dlg, unsigned category)
    {
        ThingsRoute::doubleClick(dlg, category);
        EXPECT_EQ(dlg.GetCategory(), category);
    }
    static void select(CThingsListDlg& dlg, std::initializer_list<unsigned> ids)
    {
        dlg.m_Liste.UnselectAll();
        for (unsigned id : ids)
            EXPECT_TRUE(dlg.m_Liste.AddSelectedRowByID(id));
        KV_EXPECT_EQ_SOON(dlg.m_Liste.GetSelectedCount(), ids.size());
    }
    // Types into a field and leaves it, which writes the entry: the caller waits for the write.
    static void enter(CThingsEditDlg& ed, int id, const char* text)
    {
        TestScript::Focus(ed, id);
        TestScript::Type(ed, id, text);
        TestScript::Focus(ed, id == IDC_TE_NAME ? IDC_TE_REGAL : IDC_TE_NAME);
    }
    std::string row(const std::string& sql) { return value(sql); }
    std::string thingRow(unsigned id)
    {
        return value("SELECT CONCAT_WS('|', Name, Regal, Fach, Menge, ME, Parent) FROM things WHERE ID=" + to_string(id));
    }
    std::string dealRow(unsigned id)
    {
        return value("SELECT CONCAT_WS('|', EK, VKB, Gewicht, SuppCode1) FROM thingdeal WHERE IDParent=" + to_string(id));
    }
    std::string categoriesOf(unsigned id)
    {
        return value("SELECT GROUP_CONCAT(IDParent ORDER BY IDParent) FROM thingspc WHERE IDChild=" + to_string(id));
    }
    // A JPEG of that size in the test's folder.
    std::string picture(const std::string& name, int width, int height)
    {
        if (m_dir.empty())
            m_dir = kvtest::uniqueTempDir("thingsedit").string();
        const std::string path = m_dir + "/" + name;
        CImage image;
        image.Create(width, height, RGB(200, 40, 40));
        EXPECT_TRUE(image.Save(path.c_str()));
        return path;
    }
    std::string pictureNames(CThingsEditDlg& ed, int column = 0)
    {
        std::string out;
        for (int i = 0; i < ed.m_Bilder.GetCount(); ++i)
            out += (i ? ";" : "") + ed.m_Bilder.GetCellText(i, column);
        return out;
    }
    std::string statusText()
    {
        wxStatusBar* bar = dynamic_cast<wxFrame*>(frame()->GetWx())->GetStatusBar();
        return bar ? bar->GetStatusText(0).utf8_string() : std::string();
    }
    // A new catalogue through "Hinzufügen" of the catalogue window; its ID.
    static unsigned newCatalogue(CThingsSelDlg& sel, const char* name)
    {
        TestScript::OnDialog<CGetValDlg>([name](CGetValDlg& d) {
            EXPECT_EQ(d.m_strTitle, CString("Neuen Katalog anlegen"));
            TestScript::Type(d, d.m_editValue.GetDlgCtrlID(), name);
            TestScript::Click(d, d.m_linkSave.GetDlgCtrlID());
        });
        link(sel, IDC_TK_HINZU);
        return sel.m_Sel.ID;
    }
    // The words of each page of a PDF, a page a line.
    static std::string pdfPages(const std::string& file)
    {
        std::string out;
        for (int page = 1;; ++page)
        {
            const std::vector<kvtest::PdfWord> words = kvtest::PdfWords(file, page);
            if (words.empty())
                return out;
            out += page > 1 ? "\n" : "";
            for (size_t i = 0; i < words.size(); ++i)
                out += (i ? " " : "") + words[i].text;
        }
    }
    void importPictures(CThingsEditDlg& ed, std::vector<std::string> paths)
    {
        TestScript::OnFileDialog([paths](CFileDialog& f) {
            EXPECT_EQ(f.m_strTitle, CString("Bilder hinzufügen"));
            EXPECT_TRUE(f.m_flags & OFN_ALLOWMULTISELECT);
            f.SetPathNames(paths);
            return IDOK;
        });
        link(ed, IDC_TE_BILD_HINZU);
    }

    std::string m_dir;
    // Kept until the windows that may use them are gone.
    std::unique_ptr<kvtest::LostAccount> m_account;
    std::unique_ptr<CDatenbank> m_ownDb;
};
} // namespace

// "Hinzufügen" opens an empty window in the shown category; the first field left makes the
// entry there, with the unit "ST", and shows its new number. "Bearbeiten" and a double click
// on the same entry come back to that window; a second entry gets a second one.
TEST_F(ThingsEditRoute, NewAndExistingEntriesOpenTheirOneEditWindow)
{
    CThingsListDlg* list = openList();
    ASSERT_NE(list, nullptr);
    CThingsListDlg& dlg = *list;
    enterCategory(dlg, werkzeug);
    ASSERT_TRUE(dlg.GetDlgItem(IDC_THINGS_HINZUFUEGEN)->IsWindowEnabled());
    link(dlg, IDC_THINGS_HINZUFUEGEN);
    ASSERT_EQ(dlg.GetEditDlgs().size(), 1u);
    CThingsEditDlg& ed = *dlg.GetEditDlgs()[0];
    ASSERT_TRUE(kvtest::waitFor([&] { return ed.IsWindowVisible() != FALSE; }));
    EXPECT_EQ(ed.m_ME.Str(), "ST");
    EXPECT_EQ(ed.m_Kategorien.GetCount(), 0);
    EXPECT_EQ(ed.m_Bilder.GetCount(), 0);

    enter(ed, IDC_TE_NAME, "Feile");
    ASSERT_TRUE(kvtest::waitFor([&] { return ed.GetThingID() != 0; }));
    const unsigned feile = ed.GetThingID();
    EXPECT_EQ(TestScript::Text(ed, IDC_TE_ID).str(), to_string(feile));
    EXPECT_EQ(row("SELECT CONCAT(Name, '|', ME) FROM things WHERE ID=" + to_string(feile)), "Feile|ST");
    EXPECT_EQ(categoriesOf(feile), to_string(werkzeug));
    EXPECT_EQ(row("SELECT COUNT(*) FROM thingdeal WHERE IDParent=" + to_string(feile)), "1");
    EXPECT_TRUE(kvtest::waitFor([&] { return dlg.m_Liste.SelectRowByID(feile); })) << "the list shows it";
    link(ed, IDC_TE_SPEICHERN);
    EXPECT_FALSE(ed.IsWindowVisible());

    // Editing an entry while the list shows another category puts it there too.
    enterCategory(dlg, zangen);
    select(dlg, {kombi});
    link(dlg, IDC_THINGS_BEARBEITEN);
    ASSERT_EQ(dlg.GetEditDlgs().size(), 2u);
    CThingsEditDlg& kombiEd = *dlg.GetEditDlgs()[1];
    EXPECT_EQ(kombiEd.GetThingID(), kombi);
    EXPECT_EQ(kombiEd.m_Name.Str(), "Kombizange");
    EXPECT_EQ(kombiEd.m_Kategorien.GetCount(), 2);
    link(kombiEd, IDC_TE_SPEICHERN);
    select(dlg, {kombi});
    link(dlg, IDC_THINGS_BEARBEITEN);
    EXPECT_EQ(dlg.GetEditDlgs().size(), 2u) << "the same entry's window is reused";
    EXPECT_TRUE(kombiEd.IsWindowVisible());
    ThingsRoute::doubleClick(dlg, kombi);
    EXPECT_EQ(dlg.GetEditDlgs().size(), 2u);
    link(kombiEd, IDC_TE_SPEICHERN);

    // Checking "Kategorie" writes at once.
    dlg.SendMessage(WM_XLINK_CLICKED, 0, LPARAM(-1));
    select(dlg, {sm8});
    link(dlg, IDC_THINGS_BEARBEITEN);
    ASSERT_EQ(dlg.GetEditDlgs().size(), 3u);
    CThingsEditDlg& sm8Ed = *dlg.GetEditDlgs()[2];
    TestScript::Click(sm8Ed, IDC_TE_KATEGORIE);
    EXPECT_TRUE(kvtest::waitFor([&] { return row("SELECT Parent FROM things WHERE ID=" + to_string(sm8)) == "1"; }));
    link(sm8Ed, IDC_TE_SPEICHERN);
}

// "Abbrechen" takes back the fields, the shop data and the category links written since the
// window opened, but not a relation; what was still being typed is not written afterwards.
TEST_F(ThingsEditRoute, AbbrechenRestoresTheEntryItsShopDataAndItsCategories)
{
    CThingsListDlg* list = openList();
    ASSERT_NE(list, nullptr);
    CThingsListDlg& dlg = *list;
    const std::string before = thingRow(sm6);
    select(dlg, {sm6});
    link(dlg, IDC_THINGS_BEARBEITEN);
    ASSERT_EQ(dlg.GetEditDlgs().size(), 1u);
    CThingsEditDlg& ed = *dlg.GetEditDlgs()[0];
    enter(ed, IDC_TE_REGAL, "R9");
    enter(ed, IDC_TE_EK, "12,50");
    EXPECT_TRUE(kvtest::waitFor([&] { return thingRow(sm6) != before; }));
    KV_EXPECT_EQ_SOON(dealRow(sm6), "12.50|0.00|0|");
    answerPicker(0, werkzeug);
    link(ed, IDC_TE_KAT_HINZU);
    EXPECT_EQ(categoriesOf(sm6), to_string(werkzeug));
    EXPECT_EQ(ed.m_Kategorien.GetCount(), 1);
    answerPicker(0, mm6, true);
    link(ed, IDC_TE_REL_HINZU);
    EXPECT_EQ(ed.m_Related.GetCount(), 1);
    // Typed but not left: "Abbrechen" must not store it late.
    TestScript::Focus(ed, IDC_TE_FACH);
    TestScript::Type(ed, IDC_TE_FACH, "F-verworfen");
    link(ed, IDC_TE_ABBRECHEN);
    EXPECT_FALSE(ed.IsWindowVisible());
    // The field's late focus loss must write nothing after "Abbrechen".
    kvtest::pumpEvents(kvtest::kQuietInterval);
    EXPECT_EQ(thingRow(sm6), before);
    EXPECT_EQ(row("SELECT COUNT(*) FROM thingdeal WHERE IDParent=" + to_string(sm6)), "0");
    EXPECT_EQ(categoriesOf(sm6), "");
    EXPECT_EQ(row("SELECT COUNT(*) FROM thingsrelated WHERE (IDParent=" + to_string(sm6) + " AND IDRelated=" +
                  to_string(mm6) + ") OR (IDParent=" + to_string(mm6) + " AND IDRelated=" + to_string(sm6) + ")"),
              "2")
        << "relations stay, both directions";

    // "Entfernen" of the relation answered Yes removes both directions and asks nothing more.
    dlg.m_Liste.UnselectAll();
    select(dlg, {sm6});
    link(dlg, IDC_THINGS_BEARBEITEN);
    ASSERT_EQ(ed.m_Related.GetCount(), 1);
    ed.m_Related.SelectFirstRow();
    KV_EXPECT_SOON(ed.m_linkRelEntf.IsWindowEnabled());
    TestScript::OnMessageBox(IDYES, "gegenseitig entfernt");
    link(ed, IDC_TE_REL_ENTF);
    EXPECT_EQ(row("SELECT COUNT(*) FROM thingsrelated"), "0");
    EXPECT_EQ(ed.m_Related.GetCount(), 0);
    link(ed, IDC_TE_SPEICHERN);
}

// The list's placing commands: "Einordnen" adds a category, "Umziehen" swaps the shown one for
// another and keeps any third, "Entfernen" answered No changes nothing; a placement into the
// entry's own subtree is refused with the message.
TEST_F(ThingsEditRoute, PlacingCommandsOfTheList)
{
    CThingsListDlg* list = openList();
    ASSERT_NE(list, nullptr);
    CThingsListDlg& dlg = *list;
    const unsigned dritte = thing("Dritte", 0, "", 1);
    CThingPC().Link(dritte, hammer);
    select(dlg, {sm8, schluessel});
    ASSERT_TRUE(dlg.GetDlgItem(IDC_TL_EINORDNEN)->IsWindowEnabled());
    answerPicker(werkzeug, zangen);
    link(dlg, IDC_TL_EINORDNEN);
    EXPECT_EQ(categoriesOf(sm8), to_string(zangen));
    EXPECT_EQ(categoriesOf(schluessel), to_string(zangen));

    enterCategory(dlg, werkzeug);
    select(dlg, {hammer});
    ASSERT_TRUE(dlg.GetDlgItem(IDC_TL_UMZIEHEN)->IsWindowEnabled());
    answerPicker(werkzeug, zangen);
    link(dlg, IDC_TL_UMZIEHEN);
    EXPECT_EQ(categoriesOf(hammer), to_string(zangen) + "," + to_string(dritte));

    // Zangen lies inside Werkzeug: Werkzeug cannot go into Zangen.
    dlg.SendMessage(WM_XLINK_CLICKED, 0, LPARAM(-1));
    select(dlg, {werkzeug});
    answerPicker(werkzeug, zangen);
    TestScript::OnMessageBox(IDOK, kThingCycleMessage);
    link(dlg, IDC_TL_EINORDNEN);
    EXPECT_EQ(categoriesOf(werkzeug), "");

    enterCategory(dlg, werkzeug);
    enterCategory(dlg, zangen);
    select(dlg, {sm8});
    TestScript::OnMessageBox(IDNO, "aus der Kategorie Zangen entfernt");
    link(dlg, IDC_TL_ENTFERNEN);
    EXPECT_EQ(categoriesOf(sm8), to_string(zangen));
    select(dlg, {sm8});
    TestScript::OnMessageBox(IDYES, "aus der Kategorie Zangen entfernt");
    link(dlg, IDC_TL_ENTFERNEN);
    EXPECT_EQ(categoriesOf(sm8), "");
    EXPECT_EQ(row("SELECT COUNT(*) FROM things WHERE ID=" + to_string(sm8)), "1") << "the item stays";
}

// "Kopieren" with 3 makes three copies in the category and opens the grid on the four; five
// selected entries open the grid in the list's order; "Werte" on two stores the value for both
// and leaves no temporary entry.
TEST_F(ThingsEditRoute, CopiesTheGridAndValuesOfSeveral)
{
    CThingsListDlg* list = openList();
    ASSERT_NE(list, nullptr);
    CThingsListDlg& dlg = *list;
    enterCategory(dlg, werkzeug);
    select(dlg, {hammer});
    ASSERT_TRUE(dlg.GetDlgItem(IDC_THINGS_KOPIEREN)->IsWindowEnabled());
    TestScript::OnDialog<CGetValDlg>([](CGetValDlg& d) {
        EXPECT_EQ(d.m_strTitle, CString("Kopieren des Artikels:\r\nHammer"));
        TestScript::Type(d, d.m_editValue.GetDlgCtrlID(), "3");
        TestScript::Click(d, d.m_linkSave.GetDlgCtrlID());
    });
    link(dlg, IDC_THINGS_KOPIEREN);
    EXPECT_EQ(row("SELECT COUNT(*) FROM things WHERE Name='Hammer'"), "4");
    EXPECT_EQ(row("SELECT COUNT(*) FROM thingspc PC JOIN things T ON T.ID=PC.IDChild WHERE T.Name='Hammer' AND "
                  "PC.IDParent=" +
                  to_string(werkzeug)),
              "4");
    EXPECT_EQ(dlg.m_Liste.GetSelectedCount(), 4u);
    ASSERT_NE(dlg.GetGridDlg(), nullptr);
    EXPECT_TRUE(dlg.GetGridDlg()->IsWindowVisible());
    EXPECT_EQ(dlg.GetGridDlg()->m_Grid.GetRowCount(), 5) << "title row and four entries";

    // Five entries in the list's order (by number).
    dlg.SendMessage(WM_XLINK_CLICKED, 0, LPARAM(-1));
    select(dlg, {sm8, mm6, schluessel, sm6, werkzeug});
    link(dlg, IDC_THINGS_BEARBEITEN);
    CMyGridCtrl& grid = dlg.GetGridDlg()->m_Grid;
    ASSERT_EQ(grid.GetRowCount(), 6);
    std::string order;
    for (int r = 1; r < grid.GetRowCount(); ++r)
        order += (r > 1 ? ";" : "") + grid.GetItemText(r, 1);
    EXPECT_EQ(order, "Werkzeug;Schraube M6;Schlüssel;Mutter M6;Schraube M8");

    CThingValDef def;
    def.Name = "Farbe";
    const unsigned farbe = def.QuickInsert(false);
    select(dlg, {sm6, sm8});
    const std::string things = row("SELECT COUNT(*) FROM things");
    TestScript::OnDialog<CThingValuesDlg>([&](CThingValuesDlg& d) {
        EXPECT_EQ(d.m_Thing.Name, "2 selected things");
        CThingValue().Set(d.m_Thing.ID, farbe, "blau");
        TestScript::Click(d, IDC_TV_SPEICHERN);
    });
    link(dlg, IDC_TL_WERTE);
    EXPECT_EQ(row("SELECT GROUP_CONCAT(Value) FROM thingvalues WHERE IDParent IN (" + to_string(sm6) + "," +
                  to_string(sm8) + ")"),
              "blau,blau");
    EXPECT_EQ(row("SELECT COUNT(*) FROM things"), things) << "no temporary entry left";
    EXPECT_EQ(row("SELECT COUNT(*) FROM things WHERE Name LIKE '%selected things'"), "0");
}

// Pictures: three imported in path order with the progress, "Thumb" cycling, a click on the
// last picture shows the first, "Bearbeiten" opens the picture editor on the selected row.
TEST_F(ThingsEditRoute, PicturesImportCycleAndOpenTheEditor)
{
    CThingsListDlg* list = openList();
    ASSERT_NE(list, nullptr);
    CThingsListDlg& dlg = *list;
    const std::string c = picture("c.jpg", 40, 30), a = picture("a.jpg", 40, 30), b = picture("b.jpg", 30, 40);
    const std::string notAPicture = m_dir + "/kaputt.jpg";
    std::ofstream(notAPicture) << "kein Bild";
    select(dlg, {sm6});
    link(dlg, IDC_THINGS_BEARBEITEN);
    CThingsEditDlg& ed = *dlg.GetEditDlgs()[0];

    importPictures(ed, {c, a, b});
    EXPECT_EQ(statusText(), "3 Dateien wurden importiert");
    EXPECT_EQ(pictureNames(ed, 4), "a;b;c") << "imported in ascending path order";
    EXPECT_EQ(CUserVal(CKvApp::GetCurrentUserID()).GetText("things last Picturedirectory"), m_dir);

    importPictures(ed, {notAPicture});
    EXPECT_NE(statusText().find("kaputt.jpg"), std::string::npos) << statusText();
    EXPECT_EQ(ed.m_Bilder.GetCount(), 3) << "no row for a file that is not a picture";

    // Thumb: "also", "only", empty.
    ed.m_Bilder.SelectRow(1);
    for (const char* expected : {"also", "only", ""})
    {
        ed.PictureColumnClicked(1);
        EXPECT_EQ(ed.m_Bilder.GetCellText(1, 1), expected);
    }

    // A click on the last picture shows the first.
    ed.m_Bilder.SelectRow(2);
    ed.SendMessage(WM_XPICTURE_CLICKED, 0, 0);
    KV_EXPECT_EQ_SOON(ed.m_Bilder.GetFirstSelectedItem(), 0);

    ed.m_Bilder.SelectRow(1);
    KV_ASSERT_SOON(ed.m_linkBildBearbeiten.IsWindowEnabled());
    link(ed, IDC_TE_BILD_BEARBEITEN);
    ASSERT_NE(ed.m_pPictureEditor, nullptr);
    EXPECT_TRUE(ed.m_pPictureEditor->IsWindowVisible());
    EXPECT_EQ(ed.m_pPictureEditor->m_ThingPic.ID, ed.m_Bilder.GetRowID(1));
    link(ed, IDC_TE_SPEICHERN);
}

// Deleting a picture placed elsewhere too keeps the stored picture; deleting the last
// placement removes it when the window is saved; deleting and "Abbrechen" shows it again.
TEST_F(ThingsEditRoute, DeletedPicturesLeaveTheStoreOnlyWhenSavedAndUnused)
{
    CThingsListDlg* list = openList();
    ASSERT_NE(list, nullptr);
    CThingsListDlg& dlg = *list;
    const std::string p1 = picture("eins.jpg", 40, 30), p2 = picture("zwei.jpg", 40, 30);
    select(dlg, {sm6});
    link(dlg, IDC_THINGS_BEARBEITEN);
    CThingsEditDlg& ed = *dlg.GetEditDlgs()[0];
    importPictures(ed, {p1, p2});
    ASSERT_EQ(ed.m_Bilder.GetCount(), 2);
    link(ed, IDC_TE_SPEICHERN);
    const std::string shared = row("SELECT IDPicture FROM thingpic WHERE Path='eins'");
    const std::string own = row("SELECT IDPicture FROM thingpic WHERE Path='zwei'");
    // The first picture also placed at another entry (as "Umziehen/Kopieren" with "Kopieren" does).
    select(dlg, {sm6});
    link(dlg, IDC_THINGS_BEARBEITEN);
    ed.m_Bilder.SelectRow(0);
    answerPicker(0, mm6, true);
    link(ed, IDC_TE_BILD_MOVE);
    EXPECT_EQ(row("SELECT COUNT(*) FROM thingpic WHERE IDParent=" + to_string(mm6)), "1");
    EXPECT_EQ(ed.m_Bilder.GetCount(), 2) << "copied, not moved";

    struct Case
    {
        const char* name;
        int row;
        int end;
        const char* storedAfter;
        int rowsAfter;
    };
    const std::string sharedCount = "SELECT COUNT(*) FROM xpicture WHERE ID=" + shared;
    const std::string ownCount = "SELECT COUNT(*) FROM xpicture WHERE ID=" + own;
    for (const Case& k : {Case{"own picture, Abbrechen", 1, IDC_TE_ABBRECHEN, "1", 2},
                          Case{"shared picture, Speichern", 0, IDC_TE_SPEICHERN, "1", 1},
                          Case{"own picture, Speichern", 0, IDC_TE_SPEICHERN, "0", 0}})
    {
        SCOPED_TRACE(k.name);
        select(dlg, {sm6});
        link(dlg, IDC_THINGS_BEARBEITEN);
        ASSERT_GT(ed.m_Bilder.GetCount(), k.row);
        ed.m_Bilder.SelectRow(k.row);
        const bool isShared = ed.m_Bilder.GetCellText(k.row, 4) == "eins";
        TestScript::OnMessageBox(IDYES, "wirklich gelöscht");
        link(ed, IDC_TE_BILD_ENTF);
        EXPECT_EQ(row(isShared ? sharedCount : ownCount), "1") << "kept until the window is saved";
        link(ed, k.end);
        EXPECT_EQ(row(isShared ? sharedCount : ownCount), isShared ? "1" : k.storedAfter);
        EXPECT_EQ(row("SELECT COUNT(*) FROM thingpic WHERE IDParent=" + to_string(sm6)), to_string(k.rowsAfter));
    }
    EXPECT_EQ(row(sharedCount), "1") << "still placed at the other entry";
}

// Saving a picture: the proposed names, and the two reduced sizes.
TEST_F(ThingsEditRoute, SavingAPictureProposesItsNameAndReducesTheSize)
{
    CThingsListDlg* list = openList();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(CThingsEditDlg::PictureFileName("", 3), "xxxxxx_3.jpg");
    EXPECT_EQ(CThingsEditDlg::PictureFileName("4711", 3), "4711_3.jpg");
    CThingsListDlg& dlg = *list;
    const std::string big = picture("gross.jpg", 1024, 768), small = picture("klein.jpg", 600, 400);
    select(dlg, {mm6});
    link(dlg, IDC_THINGS_BEARBEITEN);
    CThingsEditDlg& ed = *dlg.GetEditDlgs()[0];
    importPictures(ed, {big, small});
    struct Case
    {
        int row;
        int filter;
        int width, height;
    };
    for (const Case& k : {Case{0, 2, 800, 600}, Case{1, 2, 600, 400}, Case{0, 3, 640, 480}, Case{0, 1, 1024, 768}})
    {
        SCOPED_TRACE(std::to_string(k.row) + "/" + std::to_string(k.filter));
        ed.m_Bilder.SelectRow(k.row);
        const std::string out = m_dir + "/out" + std::to_string(k.row) + std::to_string(k.filter) + ".jpg";
        TestScript::OnFileDialog([&](CFileDialog& f) {
            EXPECT_EQ(f.GetFileName(), CString(("100_" + std::to_string(k.row + 1) + ".jpg").c_str()));
            f.SetPathName(out.c_str());
            f.m_nFilterIndex = k.filter;
            return IDOK;
        });
        link(ed, IDC_TE_BILD_SPEICHERN);
        CImage written;
        ASSERT_TRUE(written.Load(out.c_str()));
        EXPECT_EQ(written.Width(), k.width);
        EXPECT_EQ(written.Height(), k.height);
    }
    link(ed, IDC_TE_SPEICHERN);
}

// A document that is a script is not handed to the desktop; a plain one is, from our private
// folder without the execute bit.
TEST_F(ThingsEditRoute, AttachedProgramsAreNotOpened)
{
    CThingsListDlg* list = openList();
    ASSERT_NE(list, nullptr);
    CThingsListDlg& dlg = *list;
    picture("x.jpg", 4, 4);
    const std::string script = m_dir + "/run.txt", note = m_dir + "/notiz.txt";
    std::ofstream(script) << "#!/bin/sh\necho boese\n";
    std::ofstream(note) << "Hallo";
    select(dlg, {mm6});
    link(dlg, IDC_THINGS_BEARBEITEN);
    CThingsEditDlg& ed = *dlg.GetEditDlgs()[0];
    kvtest::DesktopOpenRecorder opened;
    for (const std::string& path : {script, note})
    {
        TestScript::OnFileDialog([path](CFileDialog& f) {
            EXPECT_EQ(f.m_strTitle, CString("Dokument zuordnen"));
            f.SetPathName(path.c_str());
            return IDOK;
        });
        link(ed, IDC_TE_DOK_HINZU);
    }
    ASSERT_EQ(ed.m_Dokumente.GetCount(), 2);
    ed.m_Dokumente.SelectRow(0);
    TestScript::OnMessageBox(IDOK, "aus Sicherheitsgründen nicht geöffnet");
    ed.OpenDocument();
    EXPECT_TRUE(opened.opened.empty());
    ed.m_Dokumente.SelectRow(1);
    ed.OpenDocument();
    ASSERT_EQ(opened.opened.size(), 1u);
    const std::filesystem::path shownPath = opened.opened[0];
    EXPECT_EQ(shownPath.filename(), "notiz.txt");
    const auto perms = std::filesystem::status(shownPath).permissions();
    EXPECT_EQ(perms & std::filesystem::perms::owner_exec, std::filesystem::perms::none);
    link(ed, IDC_TE_ABBRECHEN);
    EXPECT_EQ(row("SELECT COUNT(*) FROM thingatt WHERE IDParent=" + to_string(mm6)), "0");
}

// "Export" as a list: a header and one CR LF line per item, a name with ";" quoted so that it
// reads back as one field; the file type is offered again next time.
TEST_F(ThingsEditRoute, ExportWritesTheListAndRemembersTheType)
{
    CThingsListDlg* list = openList();
    ASSERT_NE(list, nullptr);
    CThingsListDlg& dlg = *list;
    exec("UPDATE things SET ForeignID='4711' WHERE ID=" + to_string(sm6));
    exec("UPDATE things SET ForeignID='4712', Name='Mutter; groß' WHERE ID=" + to_string(sm8));
    picture("x.jpg", 4, 4);
    const std::string out = m_dir + "/liste.csv";
    select(dlg, {sm6, sm8});
    ASSERT_TRUE(dlg.GetDlgItem(IDC_TL_EXPORT)->IsWindowEnabled());
    TestScript::OnFileDialog([&](CFileDialog& f) {
        EXPECT_EQ(f.m_strTitle, CString("Artikel exportieren"));
        EXPECT_EQ(f.m_nFilterIndex, 1);
        f.SetPathName(out.c_str());
        return IDOK;
    });
    link(dlg, IDC_TL_EXPORT);
    std::ifstream in(out, std::ios::binary);
    const std::string written((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(written, "SAP Nr.;Artikel\r\n4711;Schraube M6\r\n4712;\"Mutter; gro\xdf\"\r\n");
    CTable back;
    ASSERT_TRUE(back.ReadCsvFile(out.c_str(), ";", 0));
    ASSERT_EQ(back.GetRowCount(), 2);
    EXPECT_EQ(back.GetCellText(1, 1), "Mutter; groß");

    // Pictures in one size, the width prompt cancelled: nothing written, type and folder kept.
    const std::string folder = m_dir + "/bilder/";
    std::filesystem::create_directories(folder);
    TestScript::OnFileDialog([&](CFileDialog& f) {
        f.SetPathName((folder + "unbenannt").c_str());
        f.m_nFilterIndex = 3;
        return IDOK;
    });
    TestScript::OnDialog<CGetValDlg>([](CGetValDlg& d) {
        EXPECT_EQ(d.m_strQuestion, CString("Wie breit sollen die Bilder maximal werden?"));
        d.EndDialog(IDCANCEL);
    });
    link(dlg, IDC_TL_EXPORT);
    EXPECT_TRUE(std::filesystem::is_empty(folder));
    CUserVal settings(CKvApp::GetCurrentUserID());
    EXPECT_EQ(settings.GetZahl("things ExportFilter"), 3);
    EXPECT_EQ(settings.GetText("things last Exportdirectory"), folder);
    TestScript::OnFileDialog([&](CFileDialog& f) {
        EXPECT_EQ(f.m_nFilterIndex, 3) << "the type chosen last";
        EXPECT_EQ(f.m_strInitialDir, CString(folder.c_str()));
        return IDCANCEL;
    });
    link(dlg, IDC_TL_EXPORT);
}

// A name a spreadsheet would run as a formula is written with an apostrophe, a letter the
// Windows code page lacks makes the file UTF-8; imported again, every name is as it was.
TEST_F(ThingsEditRoute, AnExportedFormulaOrForeignLetterComesBackAsItWas)
{
    CThingsListDlg* list = openList();
    ASSERT_NE(list, nullptr);
    CThingsListDlg& dlg = *list;
    const std::string formel = "=HYPERLINK(\"http://x\";\"Klick\")";
    exec("UPDATE things SET ForeignID='4711', Name='" + formel + "' WHERE ID=" + to_string(sm6));
    exec("UPDATE things SET ForeignID='-12', Name='Łódź-Mutter' WHERE ID=" + to_string(sm8));
    picture("x.jpg", 4, 4);
    const std::string out = m_dir + "/liste.csv";
    select(dlg, {sm6, sm8});
    TestScript::OnFileDialog([&](CFileDialog& f) {
        f.SetPathName(out.c_str());
        return IDOK;
    });
    link(dlg, IDC_TL_EXPORT);
    std::ifstream in(out, std::ios::binary);
    const std::string written((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(written,
              "\xEF\xBB\xBFSAP Nr.;Artikel\r\n4711;\"'=HYPERLINK(\"\"http://x\"\";\"\"Klick\"\")\"\r\n"
              "-12;Łódź-Mutter\r\n");

    const std::string things = row("SELECT COUNT(*) FROM things");
    TestScript::OnFileDialog([&](CFileDialog& f) {
        f.SetPathName(out.c_str());
        return IDOK;
    });
    TestScript::OnDialog<CTableBrowserDlg>([](CTableBrowserDlg& b) { b.EndDialog(IDOK); });
    TestScript::OnMessageBox(IDOK, "0 Einträge neu angelegt, 0 geändert.");
    link(dlg, IDC_TL_IMPORT);
    EXPECT_EQ(row("SELECT Name FROM things WHERE ID=" + to_string(sm6)), formel);
    EXPECT_EQ(row("SELECT Name FROM things WHERE ID=" + to_string(sm8)), "Łódź-Mutter");
    EXPECT_EQ(row("SELECT COUNT(*) FROM things"), things);
}

// "Alle PDFs exportieren": one catalogue PDF for the chosen category and one for every entry
// below it, each printing its whole subtree; the type and folder are kept, and a stored type
// that is not on offer opens as the list.
TEST_F(ThingsEditRoute, ExportWritesOnePdfPerEntryOfTheSubtree)
{
    CThingsListDlg* list = openList();
    ASSERT_NE(list, nullptr);
    CThingsListDlg& dlg = *list;
    picture("x.jpg", 4, 4);
    const std::string folder = m_dir + "/pdf/";
    std::filesystem::create_directories(folder);
    CUserVal settings(CKvApp::GetCurrentUserID());
    settings.Set("things ExportFilter", 7);
    select(dlg, {werkzeug});
    TestScript::OnFileDialog([&](CFileDialog& f) {
        const std::string filter = f.GetFilter().GetString();
        EXPECT_NE(filter.find("|Alle PDFs exportieren (*.)|*.||"), std::string::npos) << filter;
        EXPECT_EQ(f.m_nFilterIndex, 1);
        f.SetPathName((folder + "unbenannt").c_str());
        f.m_nFilterIndex = 4;
        return IDOK;
    });
    link(dlg, IDC_TL_EXPORT);
    std::set<std::string> files;
    for (const auto& e : std::filesystem::directory_iterator(folder))
        files.insert(e.path().filename().string());
    EXPECT_EQ(files, (std::set<std::string>{"Hammer.pdf", "Kombizange.pdf", "Werkzeug.pdf", "Zangen.pdf"}));
    // Kombizange lies in Werkzeug and in Zangen inside it: it prints under both.
    const std::string pages = pdfPages(folder + "Werkzeug.pdf");
    std::string heads;
    for (size_t pos = 0; pos != std::string::npos && pos < pages.size();)
    {
        const size_t line = pages.find('\n', pos);
        const std::string page = pages.substr(pos, line == std::string::npos ? std::string::npos : line - pos);
        heads += (heads.empty() ? "" : ",") + page.substr(0, page.find(' '));
        pos = line == std::string::npos ? line : line + 1;
    }
    EXPECT_EQ(heads, "Werkzeug,Zangen,Kombizange,Kombizange,Hammer");
    EXPECT_EQ(settings.GetZahl("things ExportFilter"), 4);
    EXPECT_EQ(settings.GetText("things last Exportdirectory"), folder);
    TestScript::OnFileDialog([&](CFileDialog& f) {
        EXPECT_EQ(f.m_nFilterIndex, 4) << "the type chosen last";
        return IDCANCEL;
    });
    link(dlg, IDC_TL_EXPORT);
}

// The picture structure of a category holds the pictures of its members and sub-categories; a
// size folder that is missing is skipped.
TEST_F(ThingsEditRoute, ThePictureStructureOfACategoryIncludesItsSubtree)
{
    CThingsListDlg* list = openList();
    ASSERT_NE(list, nullptr);
    CThingsListDlg& dlg = *list;
    const std::string p = picture("kombi.jpg", 300, 200);
    CThingPic pic;
    ASSERT_NE(pic.Import(kombi, p), 0u);
    const std::string folder = m_dir + "/struktur/";
    for (const char* size : {"max", "1024", "800", "600", "200"})
        std::filesystem::create_directories(folder + size);
    select(dlg, {werkzeug});
    TestScript::OnFileDialog([&](CFileDialog& f) {
        f.SetPathName((folder + "unbenannt").c_str());
        f.m_nFilterIndex = 2;
        return IDOK;
    });
    link(dlg, IDC_TL_EXPORT);
    EXPECT_EQ(statusText(), "Export beendet");
    const std::string file = to_string(pic.IDPicture) + ".jpg";
    CImage image;
    ASSERT_TRUE(image.Load((folder + "200/" + file).c_str())) << "Kombizange lies in Zangen inside Werkzeug";
    EXPECT_EQ(image.Width(), 200);
    EXPECT_TRUE(std::filesystem::exists(folder + "max/" + file));
    EXPECT_FALSE(std::filesystem::exists(folder + "150")) << "not created";
}

// "Import": the preview cancelled writes nothing; confirmed, a known SAP number renames its
// entry, a new one is made in the shown category and rows without both columns are counted.
TEST_F(ThingsEditRoute, ImportReadsTheExportLayout)
{
    CThingsListDlg* list = openList();
    ASSERT_NE(list, nullptr);
    CThingsListDlg& dlg = *list;
    picture("x.jpg", 4, 4);
    const std::string csv = m_dir + "/import.csv";
    std::ofstream(csv, std::ios::binary) << "SAP Nr.;Artikel\r\n100;Mutter M6 verzinkt\r\n555;Neu\xe4teil\r\n;ohne\r\n";
    ASSERT_TRUE(dlg.GetDlgItem(IDC_TL_IMPORT)->IsWindowEnabled());
    const std::string things = row("SELECT COUNT(*) FROM things");
    for (int answer : {IDCANCEL, IDOK})
    {
        enterCategory(dlg, werkzeug);
        TestScript::OnFileDialog([&](CFileDialog& f) {
            EXPECT_EQ(f.m_strTitle, CString("Artikel aus csv-Datei importieren"));
            f.SetPathName(csv.c_str());
            return IDOK;
        });
        TestScript::OnDialog<CTableBrowserDlg>([answer](CTableBrowserDlg& b) {
            EXPECT_EQ(b.m_Table.GetRowCount(), 3);
            b.EndDialog(answer);
        });
        if (answer == IDOK)
            TestScript::OnMessageBox(IDOK, "1 Einträge neu angelegt, 1 geändert. 1 Zeilen übersprungen.");
        link(dlg, IDC_TL_IMPORT);
        if (answer == IDCANCEL)
        {
            EXPECT_EQ(row("SELECT COUNT(*) FROM things"), things) << "nothing written";
        }
        dlg.SendMessage(WM_XLINK_CLICKED, 0, LPARAM(-1));
    }
    EXPECT_EQ(row("SELECT Name FROM things WHERE ID=" + to_string(mm6)), "Mutter M6 verzinkt");
    EXPECT_EQ(row("SELECT Name FROM things WHERE ForeignID='555'"), "Neuäteil");
    EXPECT_EQ(row("SELECT COUNT(*) FROM thingspc PC JOIN things T ON T.ID=PC.IDChild WHERE T.ForeignID='555' AND "
                  "PC.IDParent=" +
                  to_string(werkzeug)),
              "1");
}

// "Kataloge": catalogues made, renamed and filled from the list's selection; two chosen disable
// the single-catalogue links; a deleted one comes back with its items on "Abbrechen"; the sort
// is kept per user; the cover page writes each field as it is left.
TEST_F(ThingsEditRoute, CataloguesFromTheItemList)
{
    CThingsListDlg* list = openList();
    ASSERT_NE(list, nullptr);
    CThingsListDlg& dlg = *list;
    ASSERT_TRUE(dlg.GetDlgItem(IDC_TL_KATALOGE)->IsWindowEnabled());
    link(dlg, IDC_TL_KATALOGE);
    CThingsSelDlg* sel = dlg.GetSelDlg();
    ASSERT_NE(sel, nullptr);
    ASSERT_TRUE(sel->IsWindowVisible());
    const unsigned k1 = newCatalogue(*sel, "Frühjahr");
    ASSERT_NE(k1, 0u);
    exec("UPDATE thingsel SET Kunde='Meyer' WHERE ID=" + to_string(k1));
    sel->LoadCatalogues();
    ASSERT_TRUE(sel->m_Kataloge.SelectRowByID(k1));
    select(dlg, {sm6, mm6});
    KV_ASSERT_SOON(sel->m_linkAuswahl.IsWindowEnabled());
    link(*sel, IDC_TK_AUSWAHL);
    select(dlg, {sm6});
    link(*sel, IDC_TK_AUSWAHL);
    EXPECT_EQ(row("SELECT COUNT(*) FROM xselection WHERE IDSel=" + to_string(k1)), "2") << "no second row";
    EXPECT_EQ(sel->m_Artikel.GetCount(), 2);

    const unsigned k2 = newCatalogue(*sel, "Herbst");
    EXPECT_EQ(row("SELECT Kunde FROM thingsel WHERE ID=" + to_string(k2)), "Meyer") << "taken from the chosen one";
    ASSERT_TRUE(sel->m_Kataloge.SelectRowByID(k1));
    ASSERT_TRUE(sel->m_Kataloge.AddSelectedRowByID(k2));
    KV_EXPECT_SOON(!sel->m_linkBearbeiten.IsWindowEnabled());
    KV_EXPECT_SOON(!sel->m_linkDeckblatt.IsWindowEnabled());
    KV_EXPECT_SOON(sel->m_linkLoeschen.IsWindowEnabled());
    link(*sel, IDC_TK_SPEICHERN);

    // A renamed item shows its new name, selected.
    link(dlg, IDC_TL_KATALOGE);
    ASSERT_TRUE(sel->m_Kataloge.SelectRowByID(k1));
    exec("UPDATE things SET Name='Mutter M6 neu' WHERE ID=" + to_string(mm6));
    dlg.SendMessage(WM_THING_CHANGED, 0, LPARAM(mm6));
    KV_ASSERT_SOON(sel->m_Artikel.GetFirstSelectedItem() >= 0);
    KV_EXPECT_EQ_SOON(sel->m_Artikel.GetCellText(sel->m_Artikel.GetFirstSelectedItem(), 0), "Mutter M6 neu");

    // Delete, then "Abbrechen": the catalogue and its items are back.
    ASSERT_TRUE(sel->m_Kataloge.SelectRowByID(k1));
    TestScript::OnMessageBox(IDYES, "wirklich gelöscht");
    link(*sel, IDC_TK_LOESCHEN);
    EXPECT_EQ(row("SELECT COUNT(*) FROM thingsel WHERE ID=" + to_string(k1)), "0");
    EXPECT_EQ(row("SELECT COUNT(*) FROM xselection WHERE IDSel=" + to_string(k1)), "0");
    link(*sel, IDC_TK_ABBRECHEN);
    EXPECT_EQ(row("SELECT Name FROM thingsel WHERE ID=" + to_string(k1)), "Frühjahr");
    EXPECT_EQ(row("SELECT COUNT(*) FROM xselection WHERE IDSel=" + to_string(k1)), "2");

    // Sorting by "Kunde", twice: descending, kept for the next window.
    link(dlg, IDC_TL_KATALOGE);
    for (int i = 0; i < 2; ++i)
    {
        NMLISTVIEW nm{};
        nm.hdr.idFrom = IDC_TK_KATALOGE;
        nm.hdr.code = LVN_COLUMNCLICK;
        nm.iSubItem = 2;
        sel->SendMessage(WM_NOTIFY, IDC_TK_KATALOGE, reinterpret_cast<LPARAM>(&nm));
    }
    {
        CThingsSelDlg again(nullptr);
        EXPECT_EQ(again.GetSortColumn(), CString("Kunde"));
        EXPECT_EQ(again.GetSortDirection(), CString("DESC"));
    }

    // The cover page: a field left is written at once.
    ASSERT_TRUE(sel->m_Kataloge.SelectRowByID(k2));
    link(*sel, IDC_TK_DECKBLATT_BEARBEITEN);
    CThingsDeckblattDlg* cover = sel->GetDeckblattDlg();
    ASSERT_NE(cover, nullptr);
    EXPECT_EQ(cover->m_Titel.Str(), "Deckblatt: Herbst");
    TestScript::Focus(*cover, IDC_TD_STATUS);
    TestScript::Type(*cover, IDC_TD_STATUS, "Entwurf");
    TestScript::Focus(*cover, IDC_TD_TEXT);
    EXPECT_TRUE(kvtest::waitFor(
        [&] { return row("SELECT Status FROM thingsel WHERE ID=" + to_string(k2)) == "Entwurf"; }));
    // It follows the selection.
    ASSERT_TRUE(sel->m_Kataloge.SelectRowByID(k1));
    KV_EXPECT_EQ_SOON(cover->m_Titel.Str(), "Deckblatt: Frühjahr");
    // An unknown catalogue: empty fields, the first change inserts a row.
    const std::string catalogues = row("SELECT COUNT(*) FROM thingsel");
    cover->ShowCatalogue(999999);
    EXPECT_EQ(cover->m_Titel.Str(), "Deckblatt: ");
    TestScript::Focus(*cover, IDC_TD_PROJEKT);
    TestScript::Type(*cover, IDC_TD_PROJEKT, "Neu");
    TestScript::Focus(*cover, IDC_TD_TEXT);
    EXPECT_TRUE(kvtest::waitFor(
        [&] { return row("SELECT COUNT(*) FROM thingsel") == std::to_string(std::stoi(catalogues) + 1); }));
    link(*cover, IDC_TD_SCHLIESSEN);
    link(*sel, IDC_TK_SPEICHERN);
}

// The edit window's own links: "Werte" runs the value dialog on the entry, "Werte kopieren" copies its
// values to a picked entry, "HTML" writes the file or says that it cannot.
TEST_F(ThingsEditRoute, ValuesCopyAndHtmlOfTheEditWindow)
{
    CThingsListDlg* list = openList();
    ASSERT_NE(list, nullptr);
    CThingsListDlg& dlg = *list;
    CThingValDef def;
    def.Name = "Farbe";
    const unsigned farbe = def.QuickInsert(false);
    select(dlg, {sm6});
    link(dlg, IDC_THINGS_BEARBEITEN);
    CThingsEditDlg& ed = *dlg.GetEditDlgs()[0];
    TestScript::OnDialog<CThingValuesDlg>([&](CThingValuesDlg& d) {
        EXPECT_EQ(d.m_Thing.ID, sm6);
        CThingValue().Set(d.m_Thing.ID, farbe, "rot");
        TestScript::Click(d, IDC_TV_SPEICHERN);
    });
    link(ed, IDC_TE_VALUES);
    answerPicker(0, sm8);
    link(ed, IDC_TE_COPY);
    EXPECT_EQ(row("SELECT Value FROM thingvalues WHERE IDParent=" + to_string(sm8)), "rot");

    picture("x.jpg", 4, 4);
    const std::string html = m_dir + "/schraube.html";
    TestScript::OnFileDialog([&](CFileDialog& f) {
        EXPECT_EQ(f.GetFileName(), CString("Schraube_M6.html"));
        EXPECT_EQ(f.m_strTitle, CString("HTML Datei ausgeben"));
        f.SetPathName(html.c_str());
        return IDOK;
    });
    link(ed, IDC_TE_HTML);
    EXPECT_TRUE(std::filesystem::exists(html));
    const std::string missing = m_dir + "/fehlt/x.html";
    TestScript::OnFileDialog([&](CFileDialog& f) {
        f.SetPathName(missing.c_str());
        return IDOK;
    });
    TestScript::OnMessageBox(IDOK, ("Die Datei \"" + missing + "\" kann nicht geschrieben werden.").c_str());
    link(ed, IDC_TE_HTML);
    link(ed, IDC_TE_SPEICHERN);
}

// "PDF" of the edit window prints the entry into the temporary folder and opens it; "PDF-Ausgabe"
// of the catalogue window, and a double click on a catalogue, print one file per chosen
// catalogue with its cover page and items as the three boxes say.
TEST_F(ThingsEditRoute, PdfOfTheEntryAndOfTheChosenCatalogues)
{
    CThingsListDlg* list = openList();
    ASSERT_NE(list, nullptr);
    CThingsListDlg& dlg = *list;
    kvtest::DesktopOpenRecorder opened;
    select(dlg, {mm6});
    link(dlg, IDC_THINGS_BEARBEITEN);
    CThingsEditDlg& ed = *dlg.GetEditDlgs()[0];
    ASSERT_TRUE(ed.m_linkPdf.IsWindowEnabled());
    link(ed, IDC_TE_PDF);
    ASSERT_EQ(opened.opened.size(), 1u);
    EXPECT_EQ(std::filesystem::path(opened.opened[0]).filename(), "Mutter M6.pdf");
    EXPECT_EQ(pdfPages(opened.opened[0]), "Mutter M6 passt auf Schraube Seite 1 gedruckt mit korvane");
    link(ed, IDC_TE_SPEICHERN);

    link(dlg, IDC_TL_KATALOGE);
    CThingsSelDlg* sel = dlg.GetSelDlg();
    ASSERT_NE(sel, nullptr);
    EXPECT_FALSE(sel->m_linkPdf.IsWindowEnabled());
    const unsigned k1 = newCatalogue(*sel, "Frühjahr");
    select(dlg, {sm6, mm6});
    link(*sel, IDC_TK_AUSWAHL);
    const unsigned k2 = newCatalogue(*sel, "Herbst");
    ASSERT_TRUE(sel->m_Kataloge.SelectRowByID(k1));
    ASSERT_TRUE(sel->m_Kataloge.AddSelectedRowByID(k2));
    KV_ASSERT_SOON(sel->m_linkPdf.IsWindowEnabled());
    ASSERT_TRUE(sel->m_Deckblatt.GetCheck());
    sel->m_PrintedBy.SetCheck(0);
    opened.opened.clear();
    link(*sel, IDC_TK_PDF);
    ASSERT_EQ(opened.opened.size(), 2u);
    std::set<std::string> names;
    for (const std::string& file : opened.opened)
        names.insert(std::filesystem::path(file).filename().string());
    EXPECT_EQ(names, (std::set<std::string>{"Frühjahr.pdf", "Herbst.pdf"}));
    for (const std::string& file : opened.opened)
    {
        const std::string pages = pdfPages(file);
        EXPECT_EQ(pages.find("gedruckt mit"), std::string::npos) << pages;
        if (file.ends_with("Herbst.pdf"))
            EXPECT_EQ(pages.rfind("Herbst Datum", 0), 0u) << pages;
        else
        {
            EXPECT_EQ(pages.rfind("Frühjahr Datum", 0), 0u) << pages;
            EXPECT_NE(pages.find("\nSchraube M6 Seite 2\nMutter M6 passt auf Schraube Seite 3"), std::string::npos)
                << pages;
        }
    }
    EXPECT_EQ(row("SELECT COUNT(*) FROM thingsel WHERE Datum=CURDATE() AND ID IN (" + to_string(k1) + "," +
                  to_string(k2) + ")"),
              "2")
        << "the cover's print date is kept";

    // Without the cover, from a double click on the one chosen catalogue.
    sel->m_Deckblatt.SetCheck(0);
    ASSERT_TRUE(sel->m_Kataloge.SelectRowByID(k1));
    opened.opened.clear();
    NMITEMACTIVATE nm{};
    nm.hdr.idFrom = IDC_TK_KATALOGE;
    nm.hdr.code = NM_DBLCLK;
    nm.iItem = sel->m_Kataloge.GetFirstSelectedItem();
    sel->SendMessage(WM_NOTIFY, IDC_TK_KATALOGE, reinterpret_cast<LPARAM>(&nm));
    KV_ASSERT_EQ_SOON(opened.opened.size(), 1u);
    EXPECT_EQ(pdfPages(opened.opened[0]), "Schraube M6 Seite 1\nMutter M6 passt auf Schraube Seite 2");
    sel->m_Kataloge.UnselectAll();
    KV_EXPECT_SOON(!sel->m_linkPdf.IsWindowEnabled());
    link(*sel, IDC_TK_SPEICHERN);
}

// The steps of long runs in the status bar: importing three pictures counts 0, 1 and 2 of 3
// before each file in path order and then 3 files; the picture structure export counts each
// item of a pass.
TEST_F(ThingsEditRoute, LongRunsShowTheirProgress)
{
    CThingsListDlg* list = openList();
    ASSERT_NE(list, nullptr);
    CThingsListDlg& dlg = *list;
    const std::string c = picture("c.jpg", 40, 30), a = picture("a.jpg", 40, 30), b = picture("b.jpg", 30, 40);
    select(dlg, {sm6});
    link(dlg, IDC_THINGS_BEARBEITEN);
    CThingsEditDlg& ed = *dlg.GetEditDlgs()[0];
    {
        kvtest::StatusRecorder status(frame());
        importPictures(ed, {c, a, b});
        EXPECT_EQ(status.texts, (std::vector<std::string>{"Importiere 0/3 " + a, "Importiere 1/3 " + b,
                                                          "Importiere 2/3 " + c, "3 Dateien wurden importiert"}));
    }
    link(ed, IDC_TE_SPEICHERN);

    const std::string folder = m_dir + "/struktur/";
    std::filesystem::create_directories(folder + "max");
    select(dlg, {sm6, mm6, sm8});
    TestScript::OnFileDialog([&](CFileDialog& f) {
        f.SetPathName((folder + "unbenannt").c_str());
        f.m_nFilterIndex = 2;
        return IDOK;
    });
    kvtest::StatusRecorder status(frame());
    link(dlg, IDC_TL_EXPORT);
    ASSERT_EQ(status.texts.size(), 6u * 3 + 1);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(status.texts[size_t(i)], "Exportiere " + to_string(i + 1) + "/3 nach " + folder + "max/");
    EXPECT_EQ(status.texts[4], "Exportiere 2/3 nach " + folder + "1024/");
    EXPECT_EQ(status.texts.back(), "Export beendet");
}

// Double clicks in the "P" and "C" columns step the watermark's position and colour round;
// "Umziehen/Kopieren" with "Umziehen" copies the picture and then asks: No keeps it here too, Yes
// leaves it at the other entry only, and the stored picture stays as it is still used.
TEST_F(ThingsEditRoute, WatermarkStepsAndMovingPictures)
{
    CThingsListDlg* list = openList();
    ASSERT_NE(list, nullptr);
    CThingsListDlg& dlg = *list;
    const std::string a = picture("a.jpg", 40, 30), b = picture("b.jpg", 40, 30);
    select(dlg, {sm6});
    link(dlg, IDC_THINGS_BEARBEITEN);
    CThingsEditDlg& ed = *dlg.GetEditDlgs()[0];
    importPictures(ed, {a, b});
    ASSERT_EQ(ed.m_Bilder.GetCount(), 2);
    ed.m_Bilder.SelectRow(0);
    const unsigned first = ed.m_Bilder.GetRowID(0);
    auto doubleClick = [&](int column) {
        NMITEMACTIVATE nm{};
        nm.hdr.idFrom = IDC_TE_BILDER;
        nm.hdr.code = NM_DBLCLK;
        nm.iItem = 0;
        nm.iSubItem = column;
        ed.SendMessage(WM_NOTIFY, IDC_TE_BILDER, reinterpret_cast<LPARAM>(&nm));
    };
    std::string positions, colours;
    for (int i = 0; i < 5; ++i)
    {
        doubleClick(2);
        positions += ed.m_Bilder.GetCellText(0, 2);
    }
    for (int i = 0; i < 5; ++i)
    {
        doubleClick(3);
        colours += ed.m_Bilder.GetCellText(0, 3);
    }
    // A newly placed picture has neither.
    EXPECT_EQ(positions, "12340");
    EXPECT_EQ(colours, "12340");
    EXPECT_EQ(row("SELECT CONCAT(CRPos, CRColor) FROM thingpic WHERE ID=" + to_string(first)), "00");
    EXPECT_EQ(ed.m_Bilder.GetFirstSelectedItem(), 0) << "the row stays chosen";

    const std::string stored = row("SELECT COUNT(*) FROM xpicture");
    const std::string at = "SELECT GROUP_CONCAT(Path ORDER BY Pos) FROM thingpic WHERE IDParent=";
    answerPicker(0, mm6);
    TestScript::OnMessageBox(IDNO, "wirklich gelöscht");
    link(ed, IDC_TE_BILD_MOVE);
    EXPECT_EQ(row(at + to_string(sm6)), "a,b");
    EXPECT_EQ(row(at + to_string(mm6)), "a");
    ed.m_Bilder.UnselectAll();
    ed.m_Bilder.SelectRow(1);
    answerPicker(0, mm6);
    TestScript::OnMessageBox(IDYES, "wirklich gelöscht");
    link(ed, IDC_TE_BILD_MOVE);
    EXPECT_EQ(row(at + to_string(sm6)), "a");
    EXPECT_EQ(row(at + to_string(mm6)), "a,b");
    EXPECT_EQ(ed.m_Bilder.GetCount(), 1);
    link(ed, IDC_TE_SPEICHERN);
    EXPECT_EQ(row("SELECT COUNT(*) FROM xpicture"), stored) << "both still placed";
}

// The server goes out of reach while pictures are imported: the one imported before stays, the
// others are named in the status bar, the loss is told once, and the window works again once
// the server is back.
TEST_F(ThingsEditRoute, ALostServerDuringAPictureImportKeepsWhatWasImported)
{
    CThingsListDlg* list = openList();
    ASSERT_NE(list, nullptr);
    CThingsListDlg& dlg = *list;
    const std::string a = picture("a.jpg", 40, 30), b = picture("b.jpg", 40, 30), c = picture("c.jpg", 40, 30);
    // The edit window's tables go through an account that can be taken away.
    m_account = std::make_unique<kvtest::LostAccount>(databaseName());
    ASSERT_NE(m_account->connection(), nullptr);
    m_ownDb = std::make_unique<CDatenbank>();
    m_ownDb->m_strName = databaseName();
    ASSERT_EQ(m_ownDb->OpenDatabase(m_account->connection()), 1);
    SetDatabasePointer(m_ownDb.get(), g_pDatenbankPlz);
    select(dlg, {sm6});
    link(dlg, IDC_THINGS_BEARBEITEN);
    CThingsEditDlg& ed = *dlg.GetEditDlgs()[0];
    {
        kvtest::StatusRecorder status(frame());
        status.onText = [&](const std::string& text) {
            if (text.starts_with("Importiere 1/3"))
                m_account->Lose();
        };
        TestScript::OnMessageBox(IDOK, "Die Verbindung zum Datenbankserver ist unterbrochen.");
        const size_t boxes = TestScript::MessageBoxTexts().size();
        importPictures(ed, {a, b, c});
        EXPECT_EQ(TestScript::MessageBoxTexts().size(), boxes + 1) << "one message";
        EXPECT_EQ(status.texts.back(), "1 Datei wurde importiert; nicht importiert: " + b + " " + c);
    }
    m_account->Restore();
    EXPECT_EQ(row("SELECT GROUP_CONCAT(Path) FROM thingpic WHERE IDParent=" + to_string(sm6)), "a");
    importPictures(ed, {c});
    EXPECT_EQ(row("SELECT GROUP_CONCAT(Path ORDER BY Pos) FROM thingpic WHERE IDParent=" + to_string(sm6)), "a,c");
    link(ed, IDC_TE_SPEICHERN);
    SetDatabasePointer(g_pDatenbank, g_pDatenbankPlz);
}

// An import file in another layout, with bytes of the Windows code page: the preview shows its
// texts readable, and its rows, having no SAP number and name, are counted as skipped.
TEST_F(ThingsEditRoute, ImportOfAnotherLayoutSkipsItsRows)
{
    CThingsListDlg* list = openList();
    ASSERT_NE(list, nullptr);
    CThingsListDlg& dlg = *list;
    picture("x.jpg", 4, 4);
    const std::string csv = m_dir + "/fremd.csv";
    std::ofstream(csv, std::ios::binary) << "Nummer;Bezeichnung\r\n7;Gr\xfc\xdf" "e\r\n8;Ma\xdf\r\n";
    const std::string things = row("SELECT COUNT(*) FROM things");
    TestScript::OnFileDialog([&](CFileDialog& f) {
        f.SetPathName(csv.c_str());
        return IDOK;
    });
    TestScript::OnDialog<CTableBrowserDlg>([](CTableBrowserDlg& b) {
        ASSERT_EQ(b.m_Table.GetRowCount(), 2);
        EXPECT_EQ(b.m_Table.GetCellText(0, 1), "Grüße");
        EXPECT_EQ(b.m_Table.GetCellText(1, 1), "Maß");
        b.EndDialog(IDOK);
    });
    TestScript::OnMessageBox(IDOK, "0 Einträge neu angelegt, 0 geändert. 2 Zeilen übersprungen.");
    link(dlg, IDC_TL_IMPORT);
    EXPECT_EQ(row("SELECT COUNT(*) FROM things"), things);
}

// The edit window speaks German: its picture, value and code links and labels and the heading of
// the related entries.
TEST_F(ThingsEditRoute, TheEditWindowNamesItsCommandsInGerman)
{
    CThingsListDlg* list = openList();
    ASSERT_NE(list, nullptr);
    CThingsListDlg& dlg = *list;
    select(dlg, {sm6});
    TestScript::Click(dlg, IDC_THINGS_BEARBEITEN);
    KV_ASSERT_SOON(!dlg.GetEditDlgs().empty());
    CThingsEditDlg& ed = *dlg.GetEditDlgs()[0];
    const struct
    {
        int id;
        const char* text;
    } cases[] = {{IDC_TE_BILD_UP, "Nach oben"},         {IDC_TE_BILD_DOWN, "Nach unten"},
                 {IDC_TE_BILD_RELOAD, "Neu laden"},     {IDC_TE_BILD_MOVE, "Umziehen/Kopieren"},
                 {IDC_TE_VALUES, "Werte"},              {IDC_TE_COPY, "Werte kopieren"},
                 {IDC_TE_L_CODE1, "Code 1"},            {IDC_TE_L_CODE2, "Code 2"}};
    for (const auto& c : cases)
        EXPECT_EQ(TestScript::Text(ed, c.id), CString(c.text)) << c.id;
    auto* related = dynamic_cast<wxListCtrl*>(ed.m_Related.GetWx());
    ASSERT_NE(related, nullptr);
    wxListItem heading;
    heading.SetMask(wxLIST_MASK_TEXT);
    ASSERT_TRUE(related->GetColumn(0, heading));
    EXPECT_EQ(heading.GetText().utf8_string(), "Verwandte Einträge");
    TestScript::Click(ed, IDC_TE_ABBRECHEN);
}

// "Hinzufügen" of the catalogue window asks for the name with the caret in the name field: what
// the user types at once becomes the catalogue's name.
TEST_F(ThingsEditRoute, ANewCatalogueIsNamedWhereTheCaretStands)
{
    CThingsListDlg* list = openList();
    ASSERT_NE(list, nullptr);
    CThingsListDlg& dlg = *list;
    TestScript::Click(dlg, IDC_TL_KATALOGE);
    KV_ASSERT_SOON(dlg.GetSelDlg() && dlg.GetSelDlg()->IsWindowVisible());
    CThingsSelDlg& sel = *dlg.GetSelDlg();
    bool asked = false;
    TestScript::OnDialog<CGetValDlg>([&asked](CGetValDlg& d) {
        asked = true;
        KV_EXPECT_SOON(CWnd::GetFocus() && CWnd::GetFocus()->GetSafeHwnd() == d.m_editValue.GetSafeHwnd())
            << "the caret is in the name field";
        for (int key : {'M', 'A', 'I'})
            TestScript::PressKey(d, key);
        KV_EXPECT_EQ_SOON(TestScript::Text(d, d.m_editValue.GetDlgCtrlID()), CString("mai"));
        EXPECT_EQ(TestScript::Text(d, d.m_editTitle.GetDlgCtrlID()), CString("Neuen Katalog anlegen"));
        TestScript::Click(d, d.m_linkSave.GetDlgCtrlID());
    });
    TestScript::Click(sel, IDC_TK_HINZU);
    KV_ASSERT_SOON(asked);
    EXPECT_EQ(row("SELECT GROUP_CONCAT(Name) FROM thingsel"), "mai");
    TestScript::Click(sel, IDC_TK_ABBRECHEN);
}
