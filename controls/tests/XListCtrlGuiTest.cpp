// The table list control and the label window on a real dialog: columns from the table, sums
// in the footer, sorting by title clicks with the selection kept, the marks following the
// selection once the clicks settle, sizing into a rectangle, and the parent painting the band
// and the shadow beside the list.
#include "controls/XListCtrl.h"
#include "controls/XWnd.h"
#include "platform/afx/Script.h"
#include "platform/image/Image.h"
#include "testsupport/GuiEnvironment.h"
#include "testsupport/TempPath.h"
#include "xlistres.h"

#include <gtest/gtest.h>

#include <wx/listctrl.h>
#include <wx/window.h>

#include <filesystem>
#include <unistd.h>

namespace
{
// Hosts the three controls under test and records what they report. DDX_Control ties each member
// to its window, the message map leads the notifications to the handlers, and the tests read the
// vector and the counters afterwards.
class CXListTestDlg : public CDialog
{
  public:
    CXListTestDlg() : CDialog(IDD_XLISTTEST, nullptr) {}

    CXListCtrl m_list;
    CXWnd m_label;
    CXWnd m_plain;
    // Holds the LPARAM of each WM_XLIST_SELCHANGED, so its size also counts the messages.
    std::vector<LPARAM> m_selChanged;
    int m_mouseEnter = 0, m_mouseMove = 0, m_labelClicks = 0;

  protected:
    void DoDataExchange(CDataExchange* dx) override
    {
        CDialog::DoDataExchange(dx);
        DDX_Control(dx, IDC_XLIST_LIST, m_list);
        DDX_Control(dx, IDC_XLIST_LABEL, m_label);
        DDX_Control(dx, IDC_XLIST_PLAIN, m_plain);
    }
    // Mapped for IDC_XLIST_PLAIN alone, so clicks on m_label do not count here.
    void OnLabelClicked() { ++m_labelClicks; }
    LRESULT OnSelChanged(WPARAM, LPARAM id)
    {
        m_selChanged.push_back(id);
        return 0;
    }
    LRESULT OnEnter(WPARAM, LPARAM)
    {
        ++m_mouseEnter;
        return 0;
    }
    LRESULT OnMove(WPARAM, LPARAM)
    {
        ++m_mouseMove;
        return 0;
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CXListTestDlg, CDialog)
ON_MESSAGE(WM_XLIST_SELCHANGED, OnSelChanged)
ON_MESSAGE(WM_XWND_MOUSEENTER, OnEnter)
ON_MESSAGE(WM_XWND_MOUSEMOVE, OnMove)
ON_STN_CLICKED(IDC_XLIST_PLAIN, OnLabelClicked)
END_MESSAGE_MAP()

struct Running
{
    // Waits for the first paint so that the tests measure a window that is really laid out. The
    // checks are EXPECT because gtest's ASSERT macros cannot return from a constructor; a failure
    // here is recorded and the test body still runs.
    Running()
    {
        EXPECT_TRUE(dlg.CreateForRun(false));
        dlg.ShowWindow(SW_SHOW);
        EXPECT_TRUE(kvtest::waitForPainted(dlg.GetWx()));
    }
    // Closes the window on each way out of a test, including the early return of a failed ASSERT.
    ~Running() { dlg.DestroyWindow(); }
    CXListTestDlg dlg;
};

// Name, amount (summed), count, and a column with a fixed footer text.
void fillTable(CTable& t)
{
    // The -1 leaves the alignment to the column type, which gives left for text and right for
    // money, while the 2 on the last column forces centring. The closing 1 on the money column
    // asks for its sum in the footer.
    t.AddColumnEx(0, 0, CVal::T_TEXT, "name", "Name", 90, -1, 0);
    t.AddColumnEx(0, 0, CVal::T_MONEY, "betrag", "Betrag", 80, -1, 1);
    t.AddColumnEx(0, 0, CVal::T_ULONG, "anzahl", "Anzahl", 60, 2, 0);
    t.GetColumn(2)->Format = "Stück";
    // The names are out of order so that a sort in either direction moves rows. The amounts add up
    // to 120,50 + 80,00 + 10,25 + 5,00 = 215,75, the footer text expected below; a changed amount
    // must change that expectation too.
    const char* rows[][3] = {
        {"Meier", "120,50", "3"}, {"Albers", "80,00", "1"}, {"Zander", "10,25", "7"}, {"Berg", "5,00", "2"}};
    for (auto& r : rows)
    {
        CTableRow* row = t.AddRow(0, false);
        for (const char* cell : r)
            row->AddCell(cell);
    }
}

// Asks the control and not the table, so the names come back in the order the rows are displayed.
std::vector<std::string> column0(CXListCtrl& list)
{
    std::vector<std::string> out;
    for (int i = 0; i < list.GetItemCount(); ++i)
        out.push_back(list.GetItemText(i, 0).str());
    return out;
}

// Lists the names from top to bottom, so the same selection reads differently after a sort: Berg,
// Meier ascending and Meier, Berg descending.
std::vector<std::string> selectedNames(CXListCtrl& list)
{
    std::vector<std::string> out;
    for (int i = 0; i < list.GetItemCount(); ++i)
        if (list.GetItemState(i, LVIS_SELECTED))
            out.push_back(list.GetItemText(i, 0).str());
    return out;
}

// Hands a button release straight to the header's event handler, three pixels inside the title's
// corner, without moving the real pointer. ProcessEvent runs the handlers before it returns. A
// missing header ends only this helper, not the calling test.
void clickTitle(CXListCtrl& list, int column)
{
    wxWindow* header = list.GetHeader().GetWx();
    ASSERT_NE(header, nullptr);
    CRect r = list.GetHeader().GetItemRect(column);
    wxMouseEvent up(wxEVT_LEFT_UP);
    up.SetPosition(wxPoint(r.left + 3, r.top + 3));
    up.SetEventObject(header);
    header->GetEventHandler()->ProcessEvent(up);
}
} // namespace

TEST(XListCtrl, ColumnsAlignAndFooterTextsComeFromTheTable)
{
    Running r;
    CTable t;
    fillTable(t);
    r.dlg.m_list.LoadData(&t);
    // The alignment is read from the wx control itself, since that is where it takes effect.
    auto* l = dynamic_cast<wxListCtrl*>(r.dlg.m_list.GetWx());
    ASSERT_NE(l, nullptr);
    struct Case
    {
        int column;
        wxListColumnFormat align;
        const char* footer;
        const char* why;
    };
    const Case cases[] = {
        {0, wxLIST_FORMAT_LEFT, "", "a text column is left-aligned and has no footer text"},
        {1, wxLIST_FORMAT_RIGHT, "215,75", "a money column is right-aligned and shows its sum"},
        {2, wxLIST_FORMAT_CENTRE, "Stück", "an explicit format wins and the fixed text is shown"},
    };
    ASSERT_EQ(r.dlg.m_list.GetColumnCount(), 3);
    for (const Case& c : cases)
    {
        wxListItem item;
        // The mask tells GetColumn which fields to fill in, so it has to be set before the call.
        item.SetMask(wxLIST_MASK_FORMAT);
        ASSERT_TRUE(l->GetColumn(c.column, item)) << c.why;
        EXPECT_EQ(item.GetAlign(), c.align) << c.why;
        EXPECT_EQ(r.dlg.m_list.GetColFormat(c.column)->Text, c.footer) << c.why;
    }
    // The footer sum is not a list row, so the four table rows are all that count.
    EXPECT_EQ(r.dlg.m_list.GetItemCount(), 4);
    EXPECT_EQ(r.dlg.m_list.GetItemText(2, 1), "10,25") << "cells come from the table";
    EXPECT_EQ(r.dlg.m_list.GetColFormat(3), nullptr) << "no format past the last column";
    // Column 7 does not exist, which gives 0 in place of a previous width. The next call returns
    // 90, the width fillTable gave the first column.
    EXPECT_EQ(r.dlg.m_list.SetColumnWidth(7, 50), 0);
    EXPECT_EQ(r.dlg.m_list.SetColumnWidth(0, 120), 90) << "the previous width comes back";

    r.dlg.m_list.LoadData(nullptr);
    EXPECT_EQ(r.dlg.m_list.GetItemCount(), 0) << "a list without a table has no rows";
}

TEST(XListCtrl, TitleClicksSortBothWaysAndTheSelectionStays)
{
    Running r;
    CTable t;
    fillTable(t);
    CXListCtrl& list = r.dlg.m_list;
    list.LoadData(&t);
    list.SetItemState(0, LVIS_SELECTED, LVIS_SELECTED); // Meier
    list.SetItemState(3, LVIS_SELECTED, LVIS_SELECTED); // Berg
    // Sorting at once, before the marks have followed the selection, keeps it too.
    clickTitle(list, 0);
    // Rows 0 and 3 were selected. After the sort Berg stands at 1 and Meier at 2, so the selection
    // has to travel with the rows and not stay at its positions.
    EXPECT_EQ(column0(list), (std::vector<std::string>{"Albers", "Berg", "Meier", "Zander"}));
    EXPECT_EQ(selectedNames(list), (std::vector<std::string>{"Berg", "Meier"}));
    // Waiting for both marks makes the second click cover the other case, a sort after the marks
    // have caught up with the selection.
    ASSERT_TRUE(kvtest::waitFor([&] { return t.GetMarkedCount() == 2; }));
    clickTitle(list, 0);
    EXPECT_EQ(column0(list), (std::vector<std::string>{"Zander", "Meier", "Berg", "Albers"}));
    EXPECT_EQ(selectedNames(list), (std::vector<std::string>{"Meier", "Berg"}));

    // The click goes to another column, whose amounts are in a different order from the names, so
    // a sort that still ran would show.
    list.SortOnClick = false;
    clickTitle(list, 1);
    EXPECT_EQ(column0(list), (std::vector<std::string>{"Zander", "Meier", "Berg", "Albers"}))
        << "without SortOnClick a click leaves the order";
}

TEST(XListCtrl, MarksFollowTheSelectionOnceItSettles)
{
    Running r;
    CTable t;
    fillTable(t);
    CXListCtrl& list = r.dlg.m_list;
    list.LoadData(&t);
    // Loading may or may not start the selection delay: let it run out before counting.
    kvtest::pumpEvents(kvtest::kQuietInterval);
    r.dlg.m_selChanged.clear();
    // A burst: each change comes well inside the selection delay.
    for (int row : {0, 1, 3})
        list.SetItemState(row, LVIS_SELECTED, LVIS_SELECTED);
    // The loop above pumps no events itself, so the selection delay has had no chance to end yet.
    EXPECT_EQ(t.GetMarkedCount(), 0) << "nothing is marked before the selection settles";
    EXPECT_TRUE(r.dlg.m_selChanged.empty());
    // The result is not checked here; if no message comes, the size check below reports it.
    kvtest::waitFor([&] { return !r.dlg.m_selChanged.empty(); });
    // A second message for the same burst must not come.
    kvtest::pumpEvents(kvtest::kQuietInterval);
    ASSERT_EQ(r.dlg.m_selChanged.size(), 1u) << "one message for the whole burst";
    EXPECT_EQ(r.dlg.m_selChanged[0], LPARAM(IDC_XLIST_LIST));
    EXPECT_EQ(t.GetMarkedCount(), 3);
    for (int row : {0, 1, 3})
        EXPECT_TRUE(t.GetRow(UINT(row))->Marked) << "row " << row;

    // Loading again selects from the marks.
    list.UnselectAll();
    // UnselectAll clears the selection, but the table still holds its three marks because the
    // delay has not run out in between. LoadData therefore brings three selected rows back.
    list.LoadData(&t);
    EXPECT_EQ(list.GetSelectedCount(), 3u);
    // SelectRow replaces the selection instead of adding to it: of the three rows selected before,
    // none remains.
    list.SelectRow(2);
    EXPECT_EQ(selectedNames(list), std::vector<std::string>{"Zander"});
}

TEST(XListCtrl, SizesItselfIntoTheRectangle)
{
    Running r;
    CXListCtrl& list = r.dlg.m_list;
    CTable t;
    fillTable(t);
    list.LoadData(&t);
    // Measured with the full table loaded, because the narrow case below needs this height after
    // other tables and sizes have been set.
    const CSize content = list.ApproximateViewSize();
    ASSERT_GT(content.cx, 0);
    const int header = list.GetHeaderHeight();
    struct Case
    {
        const char* name;
        bool empty;
        int shadow;
        bool fullHeight;
        CRect rect;
        int width, height; // -1: the content's
    };
    // One column and no rows, so what remains to be sized is the header.
    CTable none;
    none.AddColumnEx(0, 0, CVal::T_TEXT, "name", "Name", 90, -1, 0);
    // The narrow rectangle is 110 - 10 = 100 wide, of which the shadow takes 5, leaving 95; its
    // height is the content's plus 17 for the horizontal scroll bar. With full height the list
    // takes 330 - 30 = 300, whatever its rows need.
    const Case cases[] = {
        {"room enough, shadow", false, 5, false, CRect(10, 30, 600, 400), -1, -1},
        {"room enough, no shadow", false, 0, false, CRect(10, 30, 600, 400), -1, -1},
        {"too narrow: capped, scroll bar room below", false, 5, false, CRect(10, 30, 110, 400), 100 - 5,
         content.cy + 17},
        {"full height", false, 0, true, CRect(10, 30, 600, 330), -1, 300},
        {"empty table: the header alone", true, 5, false, CRect(10, 30, 600, 400), -1, -1},
    };
    for (const Case& c : cases)
    {
        // Shadow and height mode are set before the list is placed, since the placing works with
        // them.
        list.ShadowSize = c.shadow;
        list.FullHeight = c.fullHeight;
        list.LoadData(c.empty ? &none : &t);
        // SetElementsPosition takes a pointer to a rectangle it could change, so it gets a copy
        // and c.rect stays as the reference for the checks.
        CRect rect = c.rect;
        list.SetElementsPosition(&rect);
        // Taken anew in each case, since the empty table has a different content size from the
        // full one.
        CSize expected = list.ApproximateViewSize();
        if (c.empty)
        {
            auto* l = dynamic_cast<wxListCtrl*>(list.GetWx());
            // Outer size less client size is what the borders take up, which the header height
            // does not include.
            const wxSize frame = l->GetSize() - l->GetClientSize();
            EXPECT_EQ(list.GetItemCount(), 0) << c.name;
            EXPECT_EQ(expected.cy, header + frame.y) << c.name;
        }
        CRect w;
        list.GetWindowRect(&w);
        // GetWindowRect gives screen coordinates, while the rectangles of the cases are in the
        // dialog's client area.
        r.dlg.ScreenToClient(&w);
        EXPECT_EQ(w.left, c.rect.left) << c.name;
        EXPECT_EQ(w.top, c.rect.top) << c.name;
        EXPECT_EQ(w.Width(), c.width < 0 ? expected.cx : c.width) << c.name;
        EXPECT_EQ(w.Height(), c.height < 0 ? expected.cy : c.height) << c.name;
    }
}

TEST(XListCtrl, MissingTitlePictureLeavesATextTitle)
{
    Running r;
    const std::filesystem::path dir = kvtest::uniqueTempDir("xlist");
    ASSERT_FALSE(dir.empty());
    // The list looks for title pictures under resource in the current directory, so the test
    // builds such a folder and steps into it.
    std::filesystem::create_directories(dir / "resource");
    std::filesystem::copy_file(std::filesystem::path(KV_SOURCE_DIR) / "resources/testpictures/quadrants.png",
                               dir / "resource/titel.png");
    const auto previous = std::filesystem::current_path();
    std::filesystem::current_path(dir);
    CXListCtrl& list = r.dlg.m_list;
    list.AddColumn("Mit Bild", 80, "", 0, "titel.png", "");
    list.AddColumn("Ohne Bild", 80, "", 0, "fehlt.png", "");
    list.AddColumn("Ohne Angabe", 80, "", 0, "", "");
    // The current directory belongs to the whole process. It is restored before the folder is
    // removed and before any check, so later tests start where they expect to.
    std::filesystem::current_path(previous);
    std::filesystem::remove_all(dir);
    // The folder is already gone here, so the picture must have been loaded by AddColumn itself.
    EXPECT_NE(list.GetColFormat(0)->Picture, nullptr);
    EXPECT_EQ(list.GetColFormat(1)->Picture, nullptr) << "a missing file gives no picture";
    EXPECT_EQ(list.GetColFormat(2)->Picture, nullptr);
}

TEST(XWnd, LabelsFitTheirTextOrPicture)
{
    Running r;
    CXWnd& label = r.dlg.m_label;
    EXPECT_EQ(label.Str(), "Umsätze") << "a label without SetText shows the static's caption";
    CClientDC dc(&label);
    // Text extents depend on the selected font; without the label's own font the measured size
    // would not match the label's.
    dc.SelectObject(label.GetXFont()->Font());
    CSize caption = dc.GetTextExtent("Umsätze");
    EXPECT_EQ(label.Width(), caption.cx);
    EXPECT_EQ(label.Height(), caption.cy);

    // Both rectangles are in screen coordinates, so they can be compared without converting.
    CRect before;
    label.GetWindowRect(&before);
    label.SetText("Umsätze des laufenden Jahres");
    CRect after;
    label.GetWindowRect(&after);
    EXPECT_EQ(after.left, before.left) << "the label grows to the right";
    EXPECT_GT(after.Width(), before.Width());
    EXPECT_EQ(label.GetWindowText(), "Umsätze") << "the window's own caption stays";

    label.SetText(nullptr);
    EXPECT_EQ(label.Str(), "Umsätze") << "an empty text falls back to the caption";

    const std::string picture = std::string(KV_SOURCE_DIR) + "/resources/testpictures/quadrants.png";
    // Loaded separately to learn the picture's size, so the expected numbers do not come from the
    // label.
    CImage image;
    ASSERT_TRUE(image.Load(picture.c_str()));
    struct Case
    {
        const char* file;
        COLORREF border;
        int extra;
        bool picture;
    };
    // A border colour of 0 draws no border, so nothing is added; a real colour adds one pixel on
    // each side, 2 in all. The missing file comes last so that a picture is already set and has to
    // be dropped again.
    const Case cases[] = {{picture.c_str(), 0, 0, true},
                          {picture.c_str(), RGB(200, 0, 0), 2, true},
                          {"/nonexistent/bild.png", 0, 0, false}};
    for (const Case& c : cases)
    {
        label.SetBordercolor(c.border);
        label.SetBackgroundPicture(c.file);
        EXPECT_EQ(label.HasBackgroundPicture(), c.picture) << c.file;
        if (c.picture)
        {
            EXPECT_EQ(label.Width(), image.Width() + c.extra) << c.file;
            EXPECT_EQ(label.Height(), image.Height() + c.extra) << c.file;
        }
        else
            EXPECT_EQ(label.Width(), dc.GetTextExtent("Umsätze").cx) << "sized to its text again";
    }
}

TEST(XWnd, FontSetBeforeTheWindowIsFittedOnAttach)
{
    // This label never gets a window: the font has to be kept and be readable without one. The
    // second half uses an attached label, where the font has to change the size at once.
    CXWnd label;
    label.SetFont("Arial", 20, FW_BOLD);
    EXPECT_EQ(label.GetXFont()->GetSize(), 20);
    EXPECT_EQ(label.GetWx(), nullptr);

    Running r;
    CXWnd& plain = r.dlg.m_plain;
    plain.SetFont("Arial", 20, FW_BOLD);
    CClientDC dc(&plain);
    dc.SelectObject(plain.GetXFont()->Font());
    EXPECT_EQ(plain.Height(), dc.GetTextExtent("Zweite").cy) << "a new font refits the label";
}

TEST(XWnd, MouseMovesAndClicksReachTheParent)
{
    Running r;
    wxWindow* w = r.dlg.m_plain.GetWx();
    ASSERT_NE(w, nullptr);
    // Three movements inside the label must give three move messages but a single enter message,
    // as the pointer does not leave between them.
    for (int i = 0; i < 3; ++i)
    {
        wxMouseEvent move(wxEVT_MOTION);
        move.SetPosition(wxPoint(2 + i, 2));
        move.SetEventObject(w);
        w->GetEventHandler()->ProcessEvent(move);
    }
    // Pumps events until the messages have arrived, as they need not be handled within
    // ProcessEvent.
    kvtest::waitFor([&] { return r.dlg.m_mouseMove >= 3; });
    EXPECT_EQ(r.dlg.m_mouseMove, 3);
    EXPECT_EQ(r.dlg.m_mouseEnter, 1) << "only the first movement tells of the entry";
    EXPECT_TRUE(r.dlg.m_plain.IsHovering());
    // The pointer is not over the label: the hover timer ends the hover state.
    kvtest::waitFor([&] { return !r.dlg.m_plain.IsHovering(); });
    EXPECT_FALSE(r.dlg.m_plain.IsHovering());

    // The release alone counts as the click; no button press is sent before it.
    wxMouseEvent up(wxEVT_LEFT_UP);
    up.SetPosition(wxPoint(2, 2));
    up.SetEventObject(w);
    w->GetEventHandler()->ProcessEvent(up);
    EXPECT_EQ(r.dlg.m_labelClicks, 1) << "a click on the label reaches its parent";
}

// The list as the X server shows it: the parent paints the footer band and the shadow.
TEST(XListCtrl, ScreenshotShowsHeaderBandAndShadow)
{
    Running r;
    CXListTestDlg& d = r.dlg;
    // SWP_NOSIZE makes the two zeros count for nothing, so only the position changes.
    d.SetWindowPos(nullptr, 20, 20, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    CTable t;
    fillTable(t);
    t.GetColumn(0)->Title = "Name des Kunden mit Anschrift";
    CXListCtrl& list = d.m_list;
    list.OddRowColor = 0xDEDEDE;
    list.ShowSumLine = true;
    list.HeaderHeight = 35;
    list.ItemBackColor = RGB(250, 235, 190);
    list.ShadowColor = RGB(40, 60, 160);
    list.SetTitlelineWidth(2);
    list.SetSumcolor(RGB(150, 0, 0));
    list.LoadData(&t);
    // The colours, the heights and the table are set before the list is placed, so the size is
    // worked out from their final values.
    CRect room(10, 40, 420, 330);
    list.SetElementsPosition(&room);
    d.m_label.SetText("Umsätze im Überblick");
    d.m_label.SetTextcolor(RGB(0, 90, 0));
    ASSERT_TRUE(kvtest::waitForPainted(d.GetWx()));

    const std::filesystem::path artefacts = std::filesystem::path(KV_BINARY_DIR) / "test-artifacts";
    std::filesystem::create_directories(artefacts);
    const std::filesystem::path shot = artefacts / "xlistctrl.png";
    // The window is found by its title, so this text must match the dialog's caption. The single
    // quotes keep a path with spaces in one piece for the shell.
    const std::string cmd = "import -window 'Tabellenliste korvane' '" + shot.string() + "' >/dev/null 2>&1";
    wxWindow* top = d.GetWx();
    // The capture starts at the window's outer corner, while the probes are in client coordinates.
    // This is the distance between the two, added to each probe when a pixel is read.
    const wxPoint origin = top->ClientToScreen(wxPoint(0, 0)) - top->GetScreenPosition();
    // The painted rectangle reaches down to the end of the footer band, while listRect ends with
    // the list window. The band lies between the two bottoms, and the shadow starts below and to
    // the right.
    const CRect painted = list.GetPaintedRect();
    const CRect listRect = [&] {
        CRect w;
        list.GetWindowRect(&w);
        d.ScreenToClient(&w);
        return w;
    }();
    struct Probe
    {
        const char* what;
        int x, y;
        COLORREF colour;
    };
    const Probe probes[] = {
        {"shadow right of the list", listRect.right + 3, listRect.top + 40, RGB(40, 60, 160)},
        {"shadow under the band", painted.left + 40, painted.bottom + 3, RGB(40, 60, 160)},
        {"footer band", listRect.left + 2, listRect.bottom + 15, RGB(250, 235, 190)},
    };
    CImage captured;
    // On a busy machine the server may show the window a moment later: capture until it is drawn.
    kvtest::waitFor([&] {
        // Removed first so that a picture from an earlier run or attempt cannot pass for a new
        // one.
        std::filesystem::remove(shot);
        if (std::system(cmd.c_str()) != 0 || !captured.Load(shot.c_str()))
            return false;
        for (const Probe& p : probes)
            if (captured.GetPixel(origin.x + p.x, origin.y + p.y) != p.colour)
                return false;
        return true;
    });
    ASSERT_TRUE(std::filesystem::exists(shot)) << "import could not capture the dialog";
    // The wait above gives up without saying why; this loop names the probe whose colour is wrong.
    for (const Probe& p : probes)
        EXPECT_EQ(captured.GetPixel(origin.x + p.x, origin.y + p.y), p.colour) << p.what;
}
