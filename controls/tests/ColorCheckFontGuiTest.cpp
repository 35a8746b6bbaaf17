// The colour check box painted into a bitmap and used on a dialog, and the font list filled
// from the display's families.
#include "controls/ColorCheck.h"
#include "controls/FontComboBox.h"
#include "testsupport/GuiEnvironment.h"
#include "xlistres.h"

#include <gtest/gtest.h>

#include <wx/bitmap.h>
#include <wx/image.h>
#include <wx/window.h>

#include <algorithm>
#include <cstring>

namespace
{
// Puts the colour check box and the font list on a template dialog. Both objects get their windows
// in the data exchange, while the dialog is being created.
class CColorTestDlg : public CDialog
{
  public:
    CColorTestDlg() : CDialog(IDD_XCOLORTEST, nullptr) {}
    CColorCheck m_check;
    CFontComboBox m_fonts;
    int m_clicks = 0;

  protected:
    void DoDataExchange(CDataExchange* dx) override
    {
        CDialog::DoDataExchange(dx);
        DDX_Control(dx, IDC_XCOLOR_CHECK, m_check);
        DDX_Control(dx, IDC_XCOLOR_FONTS, m_fonts);
    }
    // The owner keeps the state: a click flips it.
    void OnCheck()
    {
        ++m_clicks;
        // GetCheck is TRUE for state 1 alone, so the negation always yields a plain 0 or 1.
        m_check.SetCheck(!m_check.GetCheck());
    }
    DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(CColorTestDlg, CDialog)
ON_BN_CLICKED(IDC_XCOLOR_CHECK, OnCheck)
END_MESSAGE_MAP()

struct Running
{
    // A constructor cannot use the ASSERT macros, which return from the function, so a failure
    // here is recorded and the test goes on.
    Running()
    {
        EXPECT_TRUE(dlg.CreateForRun(false));
        dlg.ShowWindow(SW_SHOW);
        EXPECT_TRUE(kvtest::waitForPainted(dlg.GetWx()));
    }
    // Runs even when an ASSERT leaves the test early, so no dialog window stays behind for the
    // next test.
    ~Running() { dlg.DestroyWindow(); }
    CColorTestDlg dlg;
};

// Lines are drawn smoothed here: a pixel on a line is near the line's colour, not exact.
bool near(COLORREF a, COLORREF b)
{
    // Absolute difference of one channel. Up to 40 passes: RGB(30, 20, 240) counts as RGB(0, 0,
    // 255), while RGB(230, 0, 0) fails by its red alone.
    auto d = [](int x, int y) { return x > y ? x - y : y - x; };
    return d(GetRValue(a), GetRValue(b)) <= 40 && d(GetGValue(a), GetGValue(b)) <= 40 &&
           d(GetBValue(a), GetBValue(b)) <= 40;
}

// Converts the whole bitmap for one pixel, which is cheap at these sizes. No DC may still be
// drawing on the bitmap when this is called.
COLORREF pixel(const CBitmap& bitmap, int x, int y)
{
    wxImage image = bitmap.GetWx().ConvertToImage();
    return RGB(image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y));
}
} // namespace

TEST(ColorCheck, StateIsOnOnlyForOne)
{
    CColorCheck check;
    struct Case
    {
        int set;
        BOOL on;
    };
    // One object runs through all the rows, so the last one also shows that the box can be
    // switched on again after values that count as off.
    const Case cases[] = {{1, TRUE}, {0, FALSE}, {2, FALSE}, {-1, FALSE}, {1, TRUE}};
    for (const Case& c : cases)
    {
        check.SetCheck(c.set);
        EXPECT_EQ(check.GetCheck(), c.on) << c.set;
    }
    EXPECT_EQ(CColorCheck::CaptionRect(0), CRect(16, 1, 20, 15));
    EXPECT_EQ(CColorCheck::FocusRect(0), CRect(18, 1, 24, 15));
    EXPECT_EQ(check.GetDisabledColor(), RGB(100, 100, 100));
}

TEST(ColorCheck, PaintsBoxTickFrameAndDisabledFill)
{
    // Red and blue lie far more than the tolerance of 40 apart, so a probe at the tick cannot
    // mistake one for the other.
    const COLORREF box = RGB(230, 0, 0), tick = RGB(0, 0, 255);
    const COLORREF grey = RGB(192, 192, 192), frame = RGB(180, 180, 180);
    struct Case
    {
        const char* name;
        int state;
        UINT action, itemState;
        COLORREF at4x8;  // on the second tick stroke
        COLORREF at5x13; // the box's lowest row: frame, or the disabled fill
        bool focusFrame;
    };
    // While pressed, the picture is the reverse of the stored state: state 0 shows the tick and
    // state 1 the bare box. With disabled and focus both set, the box keeps its own colour and
    // gets the focus frame.
    const Case cases[] = {
        {"off", 0, ODA_DRAWENTIRE, 0, box, frame, false},
        {"on", 1, ODA_DRAWENTIRE, 0, tick, frame, false},
        {"pressed while off shows the tick", 0, ODA_DRAWENTIRE | ODA_SELECT, ODS_SELECTED, tick, frame,
         false},
        {"pressed while on hides it", 1, ODA_DRAWENTIRE | ODA_SELECT, ODS_SELECTED, box, frame, false},
        {"disabled: grey box one row higher", 1, ODA_DRAWENTIRE, ODS_DISABLED, grey, grey, false},
        {"focused and disabled: the focus wins", 0, ODA_DRAWENTIRE, ODS_DISABLED | ODS_FOCUS, box, frame,
         true},
    };
    for (const Case& c : cases)
    {
        CColorCheck check;
        check.SetBoxColor(box);
        check.SetCheckColor(tick);
        check.SetCheck(c.state);
        CBitmap bitmap;
        ASSERT_TRUE(bitmap.CreateCompatibleBitmap(nullptr, 40, 16));
        {
            // The DC lives only in this block, so the bitmap is free again when pixel() converts
            // it.
            CMemoryDC dc(bitmap);
            // White is more than 40 away from each expected colour in at least one channel, so a
            // spot left unpainted fails its check.
            dc.FillSolidRect(0, 0, 40, 16, RGB(255, 255, 255));
            // The structure is filled by hand, so the drawing is tested without a window or a
            // dialog.
            DRAWITEMSTRUCT item;
            item.CtlType = ODT_BUTTON;
            item.itemAction = c.action;
            item.itemState = c.itemState;
            item.pDC = &dc;
            item.rcItem = RECT{0, 0, 40, 16};
            check.DrawItem(&item);
        }
        EXPECT_PRED2(near, pixel(bitmap, 4, 8), c.at4x8) << c.name;
        EXPECT_PRED2(near, pixel(bitmap, 5, 13), c.at5x13) << c.name;
        // (18, 1) is the top left corner of FocusRect(0). The comparison is exact because the
        // frame there has to be pure black.
        EXPECT_EQ(pixel(bitmap, 18, 1) == RGB(0, 0, 0), c.focusFrame) << c.name;
        EXPECT_PRED2(near, pixel(bitmap, 0, 7), RGB(100, 100, 100)) << c.name << ": the outer frame";
    }
}

TEST(ColorCheck, AClickReachesTheOwnerWhoKeepsTheState)
{
    Running r;
    wxWindow* w = r.dlg.m_check.GetWx();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(r.dlg.m_check.GetWindowText(), "Aktiv") << "the caption moves to the painted box";
    // The box starts off, and each press and release makes one click that the dialog answers by
    // flipping the state.
    for (int expected : {1, 0, 1})
    {
        wxMouseEvent down(wxEVT_LEFT_DOWN), up(wxEVT_LEFT_UP);
        for (wxMouseEvent* e : {&down, &up})
        {
            e->SetPosition(wxPoint(5, 5));
            e->SetEventObject(w);
            w->GetEventHandler()->ProcessEvent(*e);
        }
        // The notification may arrive after ProcessEvent has returned, so the state is waited for;
        // the check that follows then reports the value if it never came.
        kvtest::waitFor([&] { return r.dlg.m_check.GetCheck() == BOOL(expected); });
        EXPECT_EQ(r.dlg.m_check.GetCheck(), BOOL(expected));
    }
    // A click reported twice would flip the state twice, and the count would show it as well.
    EXPECT_EQ(r.dlg.m_clicks, 3);
    // The focus comes through the display server, after the click.
    kvtest::waitFor([&] { return r.dlg.m_check.FocusSeen(); });
    EXPECT_TRUE(r.dlg.m_check.FocusSeen()) << "the click gave it the focus";
}

TEST(FontComboBox, FamiliesAreFilteredAndMarked)
{
    struct Case
    {
        CFontComboBox::Family family;
        bool listed;
    };
    // The family with neither flag set is refused; one with only the first of the two is still
    // listed.
    const Case cases[] = {
        {{"Liberation Sans", "Regular", true, true}, true},
        {{"Fixed", "SemiCondensed", false, false}, false},
        {{"Nimbus Sans", "Regular", true, false}, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CFontComboBox::Accepts(c.family), c.listed) << c.family.name;

    auto families = CFontComboBox::DisplayFamilies();
    auto liberation = std::find_if(families.begin(), families.end(),
                                   [](const auto& f) { return f.name == "Liberation Sans"; });
    ASSERT_NE(liberation, families.end()) << "the program's fonts are installed";
    EXPECT_TRUE(liberation->trueType);
    EXPECT_TRUE(liberation->scalable);
}

TEST(FontComboBox, ADialogsListFillsOnRequestAndReportsTheChosenFont)
{
    Running r;
    CFontComboBox& fonts = r.dlg.m_fonts;
    // Nothing to wait for: the list must stay empty however long the dialog runs.
    kvtest::pumpEvents(kvtest::kQuietInterval);
    EXPECT_EQ(fonts.GetCount(), 0) << "a list on an existing window stays empty until asked";
    EXPECT_FALSE(fonts.IsFilled());

    LOGFONT chosen;
    // A marker that no installed font bears, to show that GetSelFont leaves the structure alone
    // while nothing is selected.
    std::strcpy(chosen.lfFaceName, "unverändert");
    fonts.GetSelFont(&chosen);
    EXPECT_STREQ(chosen.lfFaceName, "unverändert") << "no choice leaves the caller's description";

    fonts.UpdateFonts();
    ASSERT_GT(fonts.GetCount(), 0);
    EXPECT_TRUE(fonts.IsFilled());
    int liberation = -1;
    CString previous;
    for (int i = 0; i < fonts.GetCount(); ++i)
    {
        CString name;
        fonts.GetLBText(i, name);
        // The order ignores case, and equal names may follow each other. The first name passes
        // because previous starts out empty.
        EXPECT_LE(previous.CompareNoCase(name), 0)
            << "sorted: " << previous.str() << " before " << name.str();
        previous = name;
        if (name == "Liberation Sans")
            liberation = i;
    }
    ASSERT_GE(liberation, 0);
    EXPECT_EQ(fonts.GetEntry(liberation)->kind, 1) << "TrueType";

    fonts.SetCurSel(liberation);
    fonts.m_bOwnFace = 1;
    CBitmap bitmap;
    ASSERT_TRUE(bitmap.CreateCompatibleBitmap(nullptr, 150, 16));
    {
        CMemoryDC dc(bitmap);
        DRAWITEMSTRUCT item;
        item.itemID = liberation;
        item.itemAction = ODA_DRAWENTIRE;
        item.pDC = &dc;
        item.rcItem = RECT{0, 0, 150, 16};
        // The entry travels in itemData, the way an owner-drawn list hands over the data of its
        // row.
        item.itemData = DWORD_PTR(fonts.GetEntry(liberation));
        fonts.DrawItem(&item);
    }
    // A row is selected now, so the marker from above is overwritten with the entry's face name
    // and sizes.
    fonts.GetSelFont(&chosen);
    EXPECT_STREQ(chosen.lfFaceName, "Liberation Sans");
    EXPECT_EQ(chosen.lfHeight, 90) << "drawn in its own face";
    EXPECT_EQ(chosen.lfWidth, 0);

    const int count = fonts.GetCount();
    fonts.UpdateFonts();
    // A second filling that only appended would double the count, say from 40 to 80.
    EXPECT_EQ(fonts.GetCount(), count) << "filling again replaces the entries";
}

TEST(FontComboBox, AListOfItsOwnFillsItselfAfterCreation)
{
    Running r;
    CFontComboBox own;
    ASSERT_TRUE(own.Create(WS_CHILD | WS_VISIBLE | 0x0100, CRect(7, 60, 200, 80), &r.dlg, 9399));
    EXPECT_EQ(own.GetCount(), 0) << "filled once the creation has finished";
    // The filling is put off until events are processed, so the list is still empty right after
    // Create and has to be waited for.
    kvtest::waitFor([&] { return own.GetCount() > 0; });
    EXPECT_GT(own.GetCount(), 0);

    CFontComboBox orphan;
    EXPECT_FALSE(orphan.Create(WS_CHILD, CRect(0, 0, 10, 10), nullptr, 1)) << "no parent, no window";
    // The child window goes first, while its parent dialog still exists; Running destroys that one
    // at the end of the test.
    own.DestroyWindow();
}
