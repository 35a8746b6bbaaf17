// The page list of a print layout in a dialog with the owner's move buttons: the buttons follow
// the selected page, moves keep the page selected, all and none keep the selection, a click on
// the symbol switches printing, a double click does nothing, and pages the chosen output form
// lacks are drawn grey.
#include "core/tests/ZweiterArbeitsplatz.h"
#include "immoass/lists/ListPages.h"
#include "immoass/lists/ListPrintTables.h"
#include "immoass/lists/tests/ImmoListFixture.h"
#include "immoass/property/ImmoLayout.h"
#include "platform/afx/Screen.h"
#include "platform/afx/Script.h"
#include "platform/afx/Toolkit.h"

#include <wx/image.h>

#include <cstdlib>
#include <filesystem>
#include <functional>

using namespace immolisttest;

namespace
{
// The owner of the page list: counts the double clicks that reach it; its buttons move the
// selected page, as those of the print dialog do.
class CPagesHost : public CHost<CListPages>
{
  public:
    int m_nDoppelklicks = 0;
    void OnDblclkList(NMHDR*, LRESULT*) { ++m_nDoppelklicks; }
    void OnHoch() { m_list.MoveUp(); }
    void OnRunter() { m_list.MoveDown(); }

    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CPagesHost, CDialog)
ON_NOTIFY(NM_DBLCLK, IDC_IMMOLISTTEST_LIST, OnDblclkList)
ON_BN_CLICKED(IDC_IMMOLISTTEST_HOCH, OnHoch)
ON_BN_CLICKED(IDC_IMMOLISTTEST_RUNTER, OnRunter)
END_MESSAGE_MAP()

class ListPagesTest : public ListDbTest
{
  protected:
    void SetUp() override
    {
        std::vector<std::unique_ptr<CTabelle>> t;
        t.push_back(std::make_unique<CImmoLayout>());
        t.push_back(std::make_unique<CImmoPages>());
        t.push_back(std::make_unique<CImmoassTab>());
        SetUpTables(std::move(t));
        if (HasFatalFailure())
            return;
        CImmoLayout l;
        l.IDUser = CKvApp::GetCurrentUserID();
        l.Name = "Test";
        m_nLayout = int(l.QuickInsert(false));
        ASSERT_NE(m_nLayout, 0);
        ASSERT_TRUE(m_host.CreateForRun(false));
        m_host.m_list.Init(m_nLayout, &m_host);
        m_host.m_list.LoadData(m_nLayout);
        showList(m_host, m_host.m_list);
    }
    void TearDown() override
    {
        m_host.DestroyWindow();
        ListDbTest::TearDown();
    }
    CListPages& list() { return m_host.m_list; }
    bool enabled(UINT id) { return m_host.GetDlgItem(id)->IsWindowEnabled() != FALSE; }
    std::string titel(int row) { return list().GetCellText(row, 1); }
    std::string drucken() { return value("SELECT GROUP_CONCAT(Drucken ORDER BY Reihenfolge) FROM immopages"); }
    int selected() { return list().GetNextItem(-1, LVNI_SELECTED); }

    CPagesHost m_host;
    int m_nLayout = 0;
};

// The pixels of one row's text column, from a picture of the dialog as the screen shows it:
// those of the grey text colour itself, and those darker than it, which grey text drawn on a
// light row never has.
struct Pixel
{
    int grey = 0, darker = 0;
};
Pixel textPixels(CDialog& dlg, CListe& list, int row)
{
    auto* l = static_cast<wxListCtrl*>(list.GetWx());
    wxRect rect;
    l->GetItemRect(row, rect);
    const std::filesystem::path shot = std::filesystem::temp_directory_path() /
                                       ("immolisttest-" + std::to_string(::getpid()) + ".png");
    const std::string cmd = "import -window 'Assistentenliste' '" + shot.string() + "' >/dev/null 2>&1";
    Pixel found;
    if (std::system(cmd.c_str()) != 0)
        return found;
    kvafx::EnsureImageHandlers();
    wxImage picture;
    if (!picture.LoadFile(wxString(shot.string())))
        return found;
    std::filesystem::remove(shot);
    wxWindow* top = dlg.GetWx();
    const wxPoint origin = l->GetScreenPosition() - top->GetScreenPosition();
    // Right of the symbol column, within the row.
    for (int y = rect.GetTop() + 1; y < rect.GetBottom(); ++y)
        for (int x = 24; x < 200; ++x)
        {
            const int px = origin.x + x, py = origin.y + y;
            if (px >= picture.GetWidth() || py >= picture.GetHeight())
                continue;
            const int r = picture.GetRed(px, py), g = picture.GetGreen(px, py), b = picture.GetBlue(px, py);
            found.grey += r == 0xBE && g == 0xBE && b == 0xBE;
            found.darker += r < 0xB0 && g < 0xB0 && b < 0xB0;
        }
    return found;
}
} // namespace

TEST_F(ListPagesTest, MoveButtonsFollowTheSelectedPage)
{
    const int last = list().GetCount() - 1;
    ASSERT_EQ(last + 1, int(std::size(CImmoPages::kDefaultPages))) << "Init adds the default pages";
    struct Fall
    {
        int row;
        bool up, down;
    };
    for (const Fall& f : {Fall{0, false, true}, Fall{last, true, false}, Fall{3, true, true}, Fall{-1, false, false}})
    {
        if (f.row < 0)
            list().UnselectAll();
        else
            list().SelectRow(f.row);
        EXPECT_TRUE(kvtest::waitFor([&] { return enabled(30079) == f.up && enabled(30011) == f.down; }))
            << "row " << f.row << ": up " << enabled(30079) << ", down " << enabled(30011);
    }
}

TEST_F(ListPagesTest, AMovedPageStaysSelectedAndStopsAtTheTop)
{
    const std::string dritte = titel(2);
    ASSERT_TRUE(list().SelectRow(2));
    for (int schritt : {1, 0, 0})
    {
        list().MoveUp();
        EXPECT_EQ(selected(), schritt) << "after a move up";
        EXPECT_EQ(titel(selected()), dritte);
    }
    EXPECT_FALSE(enabled(30079));
    list().MoveDown();
    EXPECT_EQ(selected(), 1);
    EXPECT_EQ(titel(1), dritte);
    EXPECT_EQ(value("SELECT COUNT(DISTINCT Reihenfolge) = COUNT(*) FROM immopages"), "1") << "no two pages share a place";
}

TEST_F(ListPagesTest, AllThenNoneLeavesEveryPageUnprintedAndTheSelectionKept)
{
    ASSERT_TRUE(list().SelectRow(4));
    const unsigned id = list().GetRowID(4);
    list().PrintAll();
    EXPECT_EQ(
        value("SELECT GROUP_CONCAT(DISTINCT Drucken ORDER BY Drucken) FROM immopages WHERE Title NOT IN "
              "('Beratungsprotokoll', 'Auftragsbest. TÜV Wohnungsabnahme', "
              "'Auftragsbestätigung Erstvermietung', 'Tilgung in 12 Jahren')"),
        "1");
    EXPECT_EQ(value("SELECT MAX(Drucken) FROM immopages WHERE Title='Tilgung in 12 Jahren'"), "0")
        << "a page without template prints nothing, so all leaves it out";
    list().PrintNone();
    EXPECT_EQ(value("SELECT MAX(Drucken) FROM immopages"), "0");
    EXPECT_EQ(selected(), 4);
    EXPECT_EQ(list().GetRowID(selected()), id);
    EXPECT_EQ(list().GetSelectedCount(), 1u);
}

TEST_F(ListPagesTest, ASymbolClickSwitchesPrintingAndADoubleClickDoesNothing)
{
    const std::string vorher = drucken();
    const std::string symbol = list().GetCellText(1, 0);
    struct Klick
    {
        int x;
        const char* symbol;
        const char* warum;
    };
    const std::string anders = symbol == "1" ? "0" : "1";
    for (const Klick& k : {Klick{6, anders.c_str(), "the symbol switches"}, Klick{6, symbol.c_str(), "and back"},
                           Klick{120, symbol.c_str(), "the title only selects"}})
    {
        list().UnselectAll();
        clickRow(list(), 1, k.x);
        EXPECT_TRUE(kvtest::waitFor([&] { return list().GetCellText(1, 0) == k.symbol; })) << k.warum;
    }
    // The click on the title must not switch the printing after all.
    kvtest::pumpEvents(kvtest::kQuietInterval);
    EXPECT_EQ(selected(), 1) << "the click on the title selected the page";
    EXPECT_EQ(drucken(), vorher);

    listtest::sendListEvent(list(), wxEVT_LIST_ITEM_ACTIVATED, 1);
    // The double click must not reach the owner or change the printing.
    kvtest::pumpEvents(kvtest::kQuietInterval);
    EXPECT_EQ(m_host.m_nDoppelklicks, 0) << "the owner does not see the double click";
    EXPECT_EQ(drucken(), vorher);
}

TEST_F(ListPagesTest, PagesTheOutputFormLacksAreGrey)
{
    // "Anlage V" has a PDF form only; it goes first so that it is on the screen.
    const std::string pageId =
        value("SELECT ID FROM immopages WHERE Title='Anlage V' AND IDLayout=" + std::to_string(m_nLayout));
    exec("UPDATE immopages SET Reihenfolge=-1 WHERE ID=" + pageId);
    m_host.SetWindowPos(nullptr, 20, 20, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    struct Fall
    {
        int pdf;
        bool grey;
    };
    for (const Fall& f : {Fall{0, true}, Fall{1, false}})
    {
        list().m_nPDF = f.pdf;
        list().LoadData(m_nLayout);
        list().UnselectAll();
        ASSERT_EQ(list().GetCellText(0, 1), "Anlage V");
        EXPECT_EQ(list().GetCellText(0, 0), f.grey ? "3" : "1") << "printed, grey symbol in the HTML layout";
        // The control draws the symbol with that index and no number beside it.
        auto* l = static_cast<wxListCtrl*>(list().GetWx());
        wxListItem symbol;
        symbol.SetId(0);
        symbol.SetColumn(0);
        symbol.SetMask(wxLIST_MASK_IMAGE | wxLIST_MASK_TEXT);
        ASSERT_TRUE(l->GetItem(symbol));
        EXPECT_EQ(symbol.GetImage(), f.grey ? 3 : 1);
        EXPECT_EQ(symbol.GetText(), "");
        EXPECT_EQ(l->GetImageList(wxIMAGE_LIST_SMALL)->GetImageCount(), 4);
        COLORREF text = CLR_DEFAULT, background = CLR_DEFAULT;
        list().GetItemColors(0, text, background);
        EXPECT_EQ(text == 0xBEBEBE, f.grey) << "the row's text colour";
        ASSERT_TRUE(kvtest::waitForPainted(m_host.GetWx()));
        Pixel p;
        kvtest::waitFor(
            [&] {
                p = textPixels(m_host, list(), 0);
                return f.grey ? p.grey > 0 && p.darker == 0 : p.darker > 0;
            },
            10);
        const char* layout = f.pdf ? "PDF" : "HTML";
        if (f.grey)
        {
            EXPECT_GT(p.grey, 0) << layout << " layout: the text is drawn in 0xBEBEBE";
        }
        EXPECT_EQ(p.darker > 0, !f.grey) << layout << " layout: text darker than grey";
    }
}

TEST_F(ListPagesTest, PrintTablesShowTheirSymbolsInDefaultColours)
{
    CImmoassTab tab;
    tab.IDLayout = unsigned(m_nLayout);
    tab.Tabellenname = "Liquidität";
    tab.ToPrint = 1;
    ASSERT_NE(tab.QuickInsert(false), 0u);
    CHost<CListPrintTables> host;
    ASSERT_TRUE(host.CreateForRun(false));
    host.m_list.Init();
    host.m_list.SetTabelle(tab);
    host.m_list.AddPicColumn("PrintSymbol");
    host.m_list.AddColumn("Tabellentitel", 210, "Tabellenname");
    host.m_list.SetQuery("SELECT *, ToPrint AS PrintSymbol FROM " + std::string(tab.GetFullTableName()));
    host.m_list.LoadData();
    EXPECT_EQ(rows(host.m_list), "1|Liquidität");
    EXPECT_EQ(host.m_list.GetImageList(LVSIL_SMALL)->GetImageCount(), 4);
    COLORREF text = CLR_DEFAULT, background = CLR_DEFAULT;
    const BOOL own = host.m_list.GetItemColors(0, text, background);
    EXPECT_TRUE(!own || text == COLORREF(CLR_DEFAULT)) << "text colour " << std::hex << text;
    host.DestroyWindow();
}

// Another desk of the office, on a connection of its own, works on a page after this list read
// it: a click on the symbol writes only the printing, over what the list read, so the other
// desk's order stays; a page it deleted meanwhile is told and not brought back.
TEST_F(ListPagesTest, ASymbolClickWritesOnlyThePrintingOverWhatTheListRead)
{
    kvtest::ZweiterArbeitsplatz arbeitsplatz(databaseName());
    ASSERT_TRUE(arbeitsplatz.Offen()) << arbeitsplatz.Fehler();
    CDatenbank& zweite = arbeitsplatz.Datenbank();
    struct Fall
    {
        const char* name;
        std::function<void(CImmoPages&)> anderer;
        bool umgeschaltet;   // whether this desk's switch was written
        const char* meldung; // the start of the one message shown here, or none
    } const faelle[] = {
        {"the other desk moved the page",
         [](CImmoPages& b) {
             b.Reihenfolge = 99;
             EXPECT_EQ(b.UpdateChanged(), 1);
         },
         true, nullptr},
        {"the other desk deleted the page", [](CImmoPages& b) { EXPECT_EQ(b.Delete(""), 1); }, false,
         "Ein anderer Arbeitsplatz hat diesen Datensatz inzwischen gelöscht"},
    };
    for (int fall = 0; fall < int(std::size(faelle)); ++fall)
    {
        const Fall& f = faelle[fall];
        SCOPED_TRACE(f.name);
        list().LoadData(m_nLayout);
        const int zeile = fall + 1;
        const unsigned id = list().GetRowID(zeile);
        const auto spalten = [&] {
            return value(
                Format("SELECT IFNULL(MAX(CONCAT_WS(':', Reihenfolge, Drucken)), '') FROM immopages WHERE ID=%u", id));
        };
        CImmoPages b;
        b.SetDatabase(&zweite);
        ASSERT_EQ(b.Seek(int(id)), 1);
        const int gelesen = b.Drucken;
        f.anderer(b);
        const std::string nachAnderem = spalten();
        const size_t meldungen = kvafx::TestScript::MessageBoxTexts().size();
        if (f.meldung)
            kvafx::TestScript::OnMessageBox(IDOK, f.meldung);
        list().UnselectAll();
        clickRow(list(), zeile, 6);
        EXPECT_TRUE(kvtest::waitFor([&] {
            return kvafx::TestScript::MessageBoxTexts().size() == meldungen + (f.meldung ? 1 : 0) &&
                   (!f.umgeschaltet || spalten() != nachAnderem);
        }));
        EXPECT_EQ(spalten(), f.umgeschaltet ? Format("%d:%d", b.Reihenfolge, gelesen ? 0 : 1) : nachAnderem);
    }
}

// Another desk switches the printing of a page after this list read it; this desk then moves
// the page with the buttons: only the order is written, so the other desk's switch stays, and
// the page trades places with its neighbour.
TEST_F(ListPagesTest, AMoveWritesOnlyTheOrderOverWhatTheListRead)
{
    ASSERT_TRUE(kvafx::screen::Available()) << "the test runs on a display with XTest";
    kvtest::ZweiterArbeitsplatz arbeitsplatz(databaseName());
    ASSERT_TRUE(arbeitsplatz.Offen()) << arbeitsplatz.Fehler();
    struct Fall
    {
        UINT knopf;
        int zeile, danach;
    };
    for (const Fall& f : {Fall{IDC_IMMOLISTTEST_HOCH, 2, 1}, Fall{IDC_IMMOLISTTEST_RUNTER, 1, 2}})
    {
        SCOPED_TRACE(f.knopf == IDC_IMMOLISTTEST_HOCH ? "up" : "down");
        list().UnselectAll();
        // The rows the last move loaded anew are laid out at the next idle time, which a user's
        // click always comes after.
        list().GetWx()->Update();
        clickRow(list(), f.zeile, 120);
        ASSERT_TRUE(kvtest::waitFor([&] { return selected() == f.zeile && enabled(f.knopf); }))
            << "selected " << selected() << ", button " << enabled(f.knopf);
        const unsigned id = list().GetRowID(f.zeile);
        const unsigned nachbar = list().GetRowID(f.danach);
        const auto page = [&](unsigned row) {
            return value(Format("SELECT CONCAT_WS(':', Reihenfolge, Drucken) FROM immopages WHERE ID=%u", row));
        };
        const std::string nachbarVorher = page(nachbar);

        CImmoPages b;
        ASSERT_TRUE(arbeitsplatz.Lesen(b, id));
        const int reihenfolge = b.Reihenfolge;
        b.Drucken = b.Drucken ? 0 : 1;
        ASSERT_EQ(b.UpdateChanged(), 1);

        std::string fehler;
        ASSERT_TRUE(kvafx::screen::Click(m_host.GetDlgItem(f.knopf)->GetWx(), fehler)) << fehler;
        EXPECT_TRUE(kvtest::waitFor([&] { return list().GetRowID(f.danach) == id; })) << "the page moved";
        EXPECT_EQ(page(id), Format("%d:%d", reihenfolge + (f.danach - f.zeile), b.Drucken))
            << "the other desk's switch stays";
        EXPECT_EQ(page(nachbar), Format("%d:%s", reihenfolge, nachbarVorher.substr(nachbarVorher.find(':') + 1).c_str()))
            << "the neighbour took the place";
        EXPECT_EQ(selected(), f.danach);
    }
}
