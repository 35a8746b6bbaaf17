/*
 * Drives the list, date and tab controls in live dialogs and checks what they report, paint and
 * notify. CListsDlg attaches the controls to its members, fills them, and records selections,
 * clicks, activations and tab changes as short strings that the tests compare. CColourListDlg
 * builds on it and supplies colours for the owner-data list; CellPixels then counts matching
 * pixels in a rendered picture. Some effects arrive late, so the tests wait for an event or a
 * finished paint before they look.
 */
#include "platform/afx/CommonControls.h"
#include "platform/afx/Script.h"
#include "resource.h"
#include "testsupport/GuiEnvironment.h"

#include <gtest/gtest.h>

#include <wx/image.h>
#include <wx/listctrl.h>

#include <algorithm>
#include <cstdio>

using kvafx::TestScript;

namespace
{
class CListsDlg : public CDialog
{
  public:
    CListsDlg() : CDialog(IDD_LISTS) {}
    CListCtrl m_list;
    CListCtrl m_virtual;
    CDateTimeCtrl m_datum;
    CTabCtrl m_tabs;
    std::vector<std::string> m_events;
    std::vector<int> m_dblClkColumns;

  protected:
    void DoDataExchange(CDataExchange* dx) override
    {
        DDX_Control(dx, IDC_LISTE, m_list);
        DDX_Control(dx, IDC_VIRTUELL, m_virtual);
        DDX_Control(dx, IDC_DATUM, m_datum);
        DDX_Control(dx, IDC_REITER, m_tabs);
    }
    BOOL OnInitDialog() override
    {
        // The base call goes first: the inserts below need the controls that DoDataExchange
        // attaches to the members.
        CDialog::OnInitDialog();
        m_list.InsertColumn(0, "Name", LVCFMT_LEFT, 60);
        m_list.InsertColumn(1, "Ort", LVCFMT_LEFT, 60);
        for (const char* name : {"Adler", "Bäcker", "Cordes"})
        {
            int i = m_list.InsertItem(m_list.GetItemCount(), name);
            m_list.SetItemText(i, 1, "Kiel");
        }
        m_virtual.InsertColumn(0, "Nr", LVCFMT_RIGHT, 60);
        // Only the number of rows is given here; the list asks for their text through
        // LVN_GETDISPINFO when it needs it.
        m_virtual.SetItemCount(1000);
        m_tabs.InsertItem(0, "Allgemein");
        m_tabs.InsertItem(1, "Bank");
        return TRUE;
    }
    void OnItemChanged(NMHDR* hdr, LRESULT*)
    {
        auto* nm = reinterpret_cast<NMLISTVIEW*>(hdr);
        // Item changes can also report a lost selection or a moved focus; only a row that gains
        // the selection is recorded, so choosing one row adds one entry.
        if (nm->uNewState & LVIS_SELECTED)
            m_events.push_back("selected " + std::to_string(nm->iItem));
    }
    void OnDblClk(NMHDR* hdr, LRESULT*)
    {
        m_events.push_back("activated " + std::to_string(reinterpret_cast<NMITEMACTIVATE*>(hdr)->iItem));
        m_dblClkColumns.push_back(reinterpret_cast<NMITEMACTIVATE*>(hdr)->iSubItem);
    }
    void OnClick(NMHDR* hdr, LRESULT*)
    {
        m_events.push_back("click " + std::to_string(reinterpret_cast<NMITEMACTIVATE*>(hdr)->iItem));
    }
    void OnGetDispInfo(NMHDR* hdr, LRESULT*)
    {
        auto* info = reinterpret_cast<NMLVDISPINFO*>(hdr);
        // Writes into the buffer the list supplies, cut to cchTextMax. The text depends on the row
        // alone, so index 41 gives "Zeile 42" in whichever column is asked for.
        std::snprintf(info->item.pszText, size_t(info->item.cchTextMax), "Zeile %d", info->item.iItem + 1);
    }
    void OnTabChange(NMHDR*, LRESULT*) { m_events.push_back("tab " + std::to_string(m_tabs.GetCurSel())); }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CListsDlg, CDialog)
ON_NOTIFY(LVN_ITEMCHANGED, IDC_LISTE, OnItemChanged)
ON_NOTIFY(NM_DBLCLK, IDC_LISTE, OnDblClk)
ON_NOTIFY(NM_CLICK, IDC_LISTE, OnClick)
ON_NOTIFY(LVN_GETDISPINFO, IDC_VIRTUELL, OnGetDispInfo)
ON_NOTIFY(TCN_SELCHANGE, IDC_REITER, OnTabChange)
END_MESSAGE_MAP()
// The owner colours one row's background and, in another row, one cell's text and background.
class CColourListDlg : public CListsDlg
{
  public:
    static constexpr COLORREF kRowBack = RGB(0, 0, 255), kCellText = RGB(0, 160, 0),
                              kCellBack = RGB(255, 255, 0);

  protected:
    BOOL OnInitDialog() override
    {
        CListsDlg::OnInitDialog();
        m_virtual.InsertColumn(1, "Name", LVCFMT_LEFT, 70);
        m_virtual.SetItemCount(40);
        return TRUE;
    }
    // Drawing is asked about in stages: first the whole control, then each item, then each cell.
    // The result set at every stage requests the next finer one. A colour set at the item stage
    // holds for the whole row, one set at the subitem stage for that cell.
    void OnCustomDraw(NMHDR* hdr, LRESULT* result)
    {
        auto* cd = reinterpret_cast<NMLVCUSTOMDRAW*>(hdr);
        *result = CDRF_NOTIFYITEMDRAW;
        const int row = int(cd->nmcd.dwItemSpec);
        if (cd->nmcd.dwDrawStage == CDDS_ITEMPREPAINT && row == 1)
            cd->clrTextBk = kRowBack;
        if (cd->nmcd.dwDrawStage == (CDDS_SUBITEM | CDDS_ITEMPREPAINT) && row == 3 && cd->iSubItem == 1)
            cd->clrText = kCellText, cd->clrTextBk = kCellBack;
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CColourListDlg, CListsDlg)
ON_NOTIFY(NM_CUSTOMDRAW, IDC_VIRTUELL, OnCustomDraw)
END_MESSAGE_MAP()

// Pixels of a colour within each cell of a list, the cell's area less a margin, as painted.
struct CellPixels
{
    wxListCtrl* list;
    wxImage image;
    // Gives -1 when the list has no rectangle for the cell, which keeps that case apart from 0, a
    // cell without a matching pixel.
    int count(long item, int column, bool (*matches)(unsigned char r, unsigned char g, unsigned char b)) const
    {
        wxRect cell;
        if (!list->GetSubItemRect(item, column, cell))
            return -1;
        // The rendered image includes the border before the client area.
        const wxPoint origin = list->ClientToScreen(wxPoint(0, 0)) - list->GetScreenPosition();
        // With a border of 2 pixels, a cell at (10, 20) in the client area lies at (12, 22) in the
        // image.
        cell.Offset(origin);
        // Drops 3 pixels on each side, so lines and neighbouring cells at the edge do not count.
        cell.Deflate(3, 3);
        int n = 0;
        for (int y = cell.GetTop(); y <= cell.GetBottom(); ++y)
            for (int x = cell.GetLeft(); x <= cell.GetRight(); ++x)
                if (x >= 0 && y >= 0 && x < image.GetWidth() && y < image.GetHeight() &&
                    matches(image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y)))
                    ++n;
        return n;
    }
};
} // namespace

TEST(CommonControls, OwnerDataCellsArePaintedInTheirOwnersColours)
{
    CColourListDlg dlg;
    ASSERT_TRUE(dlg.CreateForRun(false));
    auto* list = static_cast<wxListCtrl*>(dlg.m_virtual.GetWx());
    // The larger list goes below the dialog's other controls, so it covers none of them.
    int bottom = 0;
    for (wxWindow* other : dlg.GetWx()->GetChildren())
        if (other != list)
            bottom = std::max(bottom, other->GetRect().GetBottom());
    list->SetSize(7, bottom + 8, 200, 160);
    dlg.GetWx()->SetClientSize(std::max(dlg.GetWx()->GetClientSize().x, 215), bottom + 176);
    dlg.ShowWindow(SW_SHOW);
    ASSERT_TRUE(kvtest::waitForPainted(list));
    auto yellow = [](unsigned char r, unsigned char g, unsigned char b) {
        return r > 230 && g > 230 && b < 30;
    };
    auto blue = [](unsigned char r, unsigned char g, unsigned char b) { return r < 30 && g < 30 && b > 230; };
    // The limits are loose because rendered text may be smoothed: kCellText (0, 160, 0) passes,
    // and so do blended edge pixels as long as red and blue stay under 90.
    auto green = [](unsigned char r, unsigned char g, unsigned char b) {
        return g > 100 && r < 90 && b < 90;
    };
    struct Case
    {
        long item;
        int column;
        bool yellow, blue, green;
    };
    const Case cases[] = {
        {3, 1, true, false, true},   // the owner's cell: its own background and text
        {3, 0, false, false, false}, // the same row's other cell keeps the row's colours
        {1, 0, false, true, false},  // a row background covers every cell
        {1, 1, false, true, false},  {2, 1, false, false, false},
    };
    CellPixels pixels{list, kvtest::renderWindow(list)};
    ASSERT_TRUE(pixels.image.IsOk());
    for (const Case& c : cases)
    {
        SCOPED_TRACE("row " + std::to_string(c.item) + " column " + std::to_string(c.column));
        // A background fills much of a cell, so it must exceed 100 pixels; thin text strokes need
        // only more than 3. A few stray pixels thus do not pass for a background.
        EXPECT_EQ(pixels.count(c.item, c.column, yellow) > 100, c.yellow);
        EXPECT_EQ(pixels.count(c.item, c.column, blue) > 100, c.blue);
        EXPECT_EQ(pixels.count(c.item, c.column, green) > 3, c.green);
    }

    // A selected row shows the selection's colours, also in the owner's cell.
    dlg.m_virtual.SetItemState(3, LVIS_SELECTED, LVIS_SELECTED);
    ASSERT_TRUE(kvtest::waitForPainted(list));
    pixels.image = kvtest::renderWindow(list);
    // Zero, not merely few: the selection replaces both the cell's background and its text colour.
    EXPECT_EQ(pixels.count(3, 1, yellow), 0);
    EXPECT_EQ(pixels.count(3, 1, green), 0);

    // Scrolled down, the cell's colours move with its row.
    dlg.m_virtual.SetItemState(3, 0, LVIS_SELECTED);
    // Repeats the scroll until at least two rows have left the top, as one step of 40 pixels may
    // not be enough.
    ASSERT_TRUE(kvtest::waitFor([&] {
        list->ScrollList(0, 40);
        return list->GetTopItem() >= 2;
    }));
    ASSERT_TRUE(kvtest::waitForPainted(list));
    pixels.image = kvtest::renderWindow(list);
    // Row top + 3 now sits where row 3 was: with a top row of 2, row 3 has moved up two places and
    // row 5 stands in its old one.
    const long top = list->GetTopItem();
    EXPECT_GT(pixels.count(3, 1, yellow), 100);
    EXPECT_EQ(pixels.count(top + 3, 1, yellow), 0) << "nothing left where the row was";
    dlg.DestroyWindow();
}

TEST(CommonControls, ReportListOwnerDataDatePickerAndTabs)
{
    CListsDlg dlg;
    ASSERT_TRUE(dlg.CreateForRun(false));
    EXPECT_EQ(dlg.m_list.GetItemCount(), 3);
    EXPECT_EQ(dlg.m_list.GetItemText(1, 0), "Bäcker");
    EXPECT_EQ(dlg.m_list.GetItemText(1, 1), "Kiel");
    dlg.m_list.SetItemState(2, LVIS_SELECTED, LVIS_SELECTED);
    kvtest::waitFor([&] { return !dlg.m_events.empty(); });
    EXPECT_EQ(dlg.m_list.GetSelectedCount(), 1u);
    POSITION pos = dlg.m_list.GetFirstSelectedItemPosition();
    EXPECT_EQ(dlg.m_list.GetNextSelectedItem(pos), 2);
    EXPECT_EQ(pos, nullptr);
    EXPECT_EQ(dlg.m_events, std::vector<std::string>{"selected 2"});
    // A made-up event takes the place of the user's double click; it carries the control id and
    // source object as the list's own would.
    wxListEvent activate(wxEVT_LIST_ITEM_ACTIVATED, IDC_LISTE);
    activate.SetEventObject(dlg.m_list.GetWx());
    activate.m_itemIndex = 2;
    dlg.m_list.GetWx()->GetEventHandler()->ProcessEvent(activate);
    EXPECT_EQ(dlg.m_events.back(), "activated 2");
    // Extended styles suit a plain report list as well as an owner-data one.
    dlg.m_list.SetExtendedStyle(LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES);
    // Grid lines show as the wxLC_HRULES flag; the second call leaves LVS_EX_GRIDLINES out, so the
    // flag has to go again while the rows stay.
    EXPECT_TRUE(dlg.m_list.GetWx()->HasFlag(wxLC_HRULES));
    dlg.m_list.SetExtendedStyle(LVS_EX_FULLROWSELECT);
    EXPECT_FALSE(dlg.m_list.GetWx()->HasFlag(wxLC_HRULES));
    EXPECT_EQ(dlg.m_list.GetItemCount(), 3);

    EXPECT_TRUE(dlg.m_virtual.IsOwnerData());
    EXPECT_EQ(dlg.m_virtual.GetItemCount(), 1000);
    EXPECT_EQ(dlg.m_virtual.GetItemText(41, 0), "Zeile 42") << "owner data comes from LVN_GETDISPINFO";

    SYSTEMTIME t;
    t.wYear = 2026, t.wMonth = 2, t.wDay = 28;
    EXPECT_TRUE(dlg.m_datum.SetTime(&t));
    SYSTEMTIME back;
    EXPECT_EQ(dlg.m_datum.GetTime(&back), GDT_VALID);
    EXPECT_EQ(back.wYear, 2026);
    EXPECT_EQ(back.wMonth, 2);
    EXPECT_EQ(back.wDay, 28);
    EXPECT_TRUE(dlg.m_datum.SetTime(nullptr)) << "DTS_SHOWNONE allows no date";
    EXPECT_EQ(dlg.m_datum.GetTime(&back), GDT_NONE);

    EXPECT_EQ(dlg.m_tabs.GetItemCount(), 2);
    EXPECT_EQ(dlg.m_tabs.GetItemText(1), "Bank");
    // Returns the page chosen before, here 0, not the new one.
    EXPECT_EQ(dlg.m_tabs.SetCurSel(1), 0);
    EXPECT_EQ(dlg.m_tabs.GetCurSel(), 1);
    EXPECT_EQ(dlg.m_events.back(), "activated 2") << "a page chosen in code sends no notification";
    dlg.DestroyWindow();
}

TEST(CommonControls, ALeftClickNotifiesTheRowUnderItAfterTheListChoseIt)
{
    CListsDlg dlg;
    ASSERT_TRUE(dlg.CreateForRun(false));
    auto* list = static_cast<wxListCtrl*>(dlg.m_list.GetWx());
    list->SetSize(200, 150);
    wxRect row;
    // The row may have no height until the list is laid out, so its rectangle is asked for
    // repeatedly.
    KV_ASSERT_SOON(list->GetItemRect(1, row) && row.height > 0);

    kvtest::pressLeftInList(list, row.GetPosition() + wxPoint(5, row.GetHeight() / 2));
    ASSERT_TRUE(kvtest::waitFor([&] { return !dlg.m_events.empty() && dlg.m_events.back() == "click 1"; }));
    EXPECT_EQ(dlg.m_events, (std::vector<std::string>{"selected 1", "click 1"}))
        << "the handler sees the clicked row already chosen";
    EXPECT_EQ(dlg.m_list.GetSelectedCount(), 1u);

    wxRect last;
    ASSERT_TRUE(list->GetItemRect(2, last));
    // Row 2 is the last of three, so 20 pixels below its bottom is empty space and the click
    // reports index -1.
    kvtest::pressLeftInList(list, wxPoint(5, last.GetBottom() + 20));
    ASSERT_TRUE(kvtest::waitFor([&] { return dlg.m_events.back() == "click -1"; }))
        << "below the rows the click names no row";

    // A double click names the column it hit, so a list of several names knows which one was
    // meant; activation by key names column 0.
    auto activate = [&] {
        // The event names row 1 but no column, so the column the handler reports must come from
        // the press before it.
        wxListEvent e(wxEVT_LIST_ITEM_ACTIVATED, IDC_LISTE);
        e.SetEventObject(list);
        e.m_itemIndex = 1;
        list->GetEventHandler()->ProcessEvent(e);
    };
    // Both columns are 60 pixels wide: x 0 to 59 is column 0 and 60 to 119 column 1, so 59 and 119
    // test the last pixel of each.
    const struct
    {
        int x, column;
    } cases[] = {{5, 0}, {65, 1}, {119, 1}, {59, 0}};
    for (const auto& c : cases)
    {
        kvtest::pressLeftInList(list, wxPoint(c.x, row.GetY() + row.GetHeight() / 2));
        activate();
        ASSERT_FALSE(dlg.m_dblClkColumns.empty());
        EXPECT_EQ(dlg.m_dblClkColumns.back(), c.column) << c.x;
    }
    wxListEvent key(wxEVT_LIST_KEY_DOWN, IDC_LISTE);
    key.SetEventObject(list);
    key.m_code = WXK_RETURN;
    list->GetEventHandler()->ProcessEvent(key);
    activate();
    EXPECT_EQ(dlg.m_dblClkColumns.back(), 0) << "by key";
    dlg.DestroyWindow();
}
