/*
 * Checks how the list, the combo box and the edit field look and behave on screen. The tests for
 * painted pixels build a list without a window, let it paint into a white picture in memory and
 * compare single points with expected colours. The other tests create a dialog that binds the
 * three controls, change a setting or type into a field, and read back sizes, texts and button
 * states. The combo box test also needs a database with a small table, which its fixture prepares
 * before the dialog exists.
 */
#include "core/Datenbank.h"
#include "core/Escape.h"
#include "lists/MyComboBox.h"
#include "lists/MyEdit.h"
#include "lists/MyList.h"
#include "platform/afx/Dialog.h"
#include "platform/afx/Script.h"
#include "resource.h"
#include "testsupport/GuiEnvironment.h"
#include "testsupport/TestDatabase.h"

#include <gtest/gtest.h>

#include <wx/bitmap.h>
#include <wx/image.h>
#include <wx/window.h>

#include <cstdlib>
#include <memory>

using kvafx::TestScript;

namespace
{
// The members stand for real windows only after CreateForRun has built the dialog and the data
// exchange has tied them to the resource's controls, so the tests assert its success before they
// use a control.
class CLookDialog : public CDialog
{
  public:
    CLookDialog() : CDialog(IDD_LISTTEST) {}
    CMyList m_list;
    CMyComboBox m_combo;
    CMyEdit m_edit;

  protected:
    void DoDataExchange(CDataExchange* dx) override
    {
        DDX_Control(dx, IDC_LISTTEST_LIST, m_list);
        DDX_Control(dx, IDC_LISTTEST_COMBO, m_combo);
        DDX_Control(dx, IDC_LISTTEST_EDIT, m_edit);
    }
};

// A white picture that a test paints into and reads back.
struct Canvas
{
    // Fills the bitmap because a new one has undefined content. Pixels the tested code leaves
    // alone then read as 0xFFFFFF, which the frame cases outside the window rely on.
    Canvas(int width, int height)
    {
        wxBitmap b(width, height, 24);
        {
            wxImage white(width, height);
            white.SetRGB(wxRect(0, 0, width, height), 255, 255, 255);
            b = wxBitmap(white, 24);
        }
        bitmap.SetWx(b);
    }
    // The bitmap is converted on the first call and the result kept, which spares a conversion per
    // pixel. Painting done after that call is not seen, so a test must finish painting and let its
    // memory DC go out of scope before it reads.
    COLORREF At(int x, int y)
    {
        if (!image.IsOk())
            image = bitmap.GetWx().ConvertToImage();
        return RGB(image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y));
    }
    CBitmap bitmap;
    wxImage image;
};

// Compares each channel on its own with the tolerance included: at 24, a red of 200 matches 224
// but not 225. The bytes are widened to int before the subtraction, so a negative difference does
// not wrap.
bool near(COLORREF a, COLORREF b, int tolerance = 24)
{
    return std::abs(GetRValue(a) - GetRValue(b)) <= tolerance &&
           std::abs(GetGValue(a) - GetGValue(b)) <= tolerance &&
           std::abs(GetBValue(a) - GetBValue(b)) <= tolerance;
}

// COLORREF holds red in its lowest byte, so the digits read blue, green, red: RGB(10, 20, 200)
// prints as C8140A.
std::string hex(COLORREF c)
{
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%06X", unsigned(c));
    return buffer;
}

// The leftmost and rightmost column of a rectangle holding a pixel near the colour.
std::pair<int, int> columnsOf(Canvas& canvas, const CRect& r, COLORREF colour)
{
    // Both stay -1 when no pixel matches, so a title painted without visible text fails the lower
    // limits of the placement check.
    int first = -1, last = -1;
    for (int x = r.left; x < r.right; ++x)
        for (int y = r.top; y < r.bottom; ++y)
            if (near(canvas.At(x, y), colour, 40))
            {
                if (first < 0)
                    first = x;
                // Columns are visited from left to right, so the latest hit is the rightmost. One
                // matching pixel settles a column.
                last = x;
                break;
            }
    return {first, last};
}
} // namespace

TEST(MyListHeader, PaintsTitlesEdgesAndUnderlineInTheListsColours)
{
    CMyList list;
    list.AddColumn("Name", 100, "Name");
    list.AddColumn("Ort", 150, "Ort");
    list.TitleFont.Set("Arial", 8, FW_BOLD);
    list.HeaderBackColor = RGB(10, 20, 200);
    list.ItemBackColor = RGB(200, 200, 0);
    list.HeaderTextColor = RGB(255, 255, 255);
    list.TitleUnderline(2, RGB(0, 160, 0));
    // A CRect excludes its right and bottom edge: the titles cover x 0 to 249 and leave 250 to 299
    // to the header's own background. The first title's last column is 99 and the bottom row is
    // 21.
    const CRect client(0, 0, 300, 22);
    const std::vector<std::pair<CRect, std::string>> items = {{CRect(0, 0, 100, 22), "Name"},
                                                              {CRect(100, 0, 250, 22), "Ort"}};
    struct Case
    {
        const char* what;
        bool flat;
        int x, y;
        COLORREF expected;
    };
    // The flat underline is inset by 3 pixels at both ends. With titles from 0 to 250 it lies
    // between 3 and 247, so the points at 1 and 248 still show the title background.
    const Case cases[] = {
        {"title background", false, 3, 11, RGB(200, 200, 0)},
        {"header beyond the last title", false, 280, 11, RGB(10, 20, 200)},
        {"white top edge of a title", false, 50, 0, RGB(255, 255, 255)},
        {"black right edge of a title", false, 99, 11, RGB(0, 0, 0)},
        {"grey inner right edge", false, 98, 11, RGB(0x80, 0x80, 0x80)},
        {"black line across the bottom", false, 280, 21, RGB(0, 0, 0)},
        {"flat: no edges", true, 99, 11, RGB(200, 200, 0)},
        {"flat: underline under the titles", true, 120, 21, RGB(0, 160, 0)},
        {"flat: underline starts 3 pixels in", true, 1, 21, RGB(200, 200, 0)},
        {"flat: underline ends 3 pixels before the last title's end", true, 248, 21, RGB(200, 200, 0)},
        {"flat: header beyond the titles", true, 280, 11, RGB(10, 20, 200)},
    };
    for (const Case& c : cases)
    {
        list.FlatHeader = c.flat;
        // The list is reused and only its flat setting changes, but each case gets a new picture,
        // so edges painted in one mode cannot show up in the other.
        Canvas canvas(300, 22);
        {
            CMemoryDC dc(canvas.bitmap);
            list.PaintHeader(dc, client, items);
        }
        EXPECT_TRUE(near(canvas.At(c.x, c.y), c.expected, 8))
            << c.what << ": got " << hex(canvas.At(c.x, c.y)) << ", expected " << hex(c.expected);
    }

    // The title's format places its text: left, centred or right inside the narrowed rectangle.
    struct Placement
    {
        // Here 0 is left, 1 centred and 2 right, as the ranges below show. These are the values of
        // DT_LEFT, DT_CENTER and DT_RIGHT; the HDF_ constants use 1 for right and 2 for centre.
        // The limits are wide because text width depends on the font in use.
        UINT format;
        int minLeft, maxLeft, minRight, maxRight;
    };
    const Placement placements[] = {{0, 5, 12, 10, 60}, {1, 20, 50, 50, 80}, {2, 40, 90, 88, 95}};
    // The text is white, and so is the top edge of a raised title. Flat titles and a search
    // limited to rows 2 to 18 leave the text as the white part, provided the title background has
    // covered the white canvas.
    list.FlatHeader = true;
    for (const Placement& p : placements)
    {
        list.SetHDFormat(0, p.format);
        Canvas canvas(300, 22);
        {
            CMemoryDC dc(canvas.bitmap);
            list.PaintHeader(dc, client, items);
        }
        auto [left, right] = columnsOf(canvas, CRect(0, 2, 100, 19), RGB(255, 255, 255));
        EXPECT_GE(left, p.minLeft) << "format " << p.format;
        EXPECT_LE(left, p.maxLeft) << "format " << p.format;
        EXPECT_GE(right, p.minRight) << "format " << p.format;
        EXPECT_LE(right, p.maxRight) << "format " << p.format;
    }
}

TEST(MyListFrame, BorderAndShadowAreDrawnAroundTheControl)
{
    // With a window from 10 to 110, a shadow of 7 and a border of 1, the right border falls on 110
    // - 7 - 1 = 102 and the shadow on 103 to 109. Downwards, 60 - 7 - 1 puts the bottom border on
    // 52 and the shadow on 53 to 59. Without a shadow the right border moves out to 109.
    struct Case
    {
        const char* what;
        COLORREF border;
        int shadow;
        int x, y;
        bool darker; // else: the expected colour
        COLORREF expected;
    };
    // The window is (10,10)-(110,60); the control sits inside border and shadow.
    const Case cases[] = {
        {"left border", 0x787878, 7, 10, 30, false, 0x787878},
        {"right border before the shadow", 0x787878, 7, 102, 30, false, 0x787878},
        {"bottom border", 0x787878, 7, 50, 52, false, 0x787878},
        {"shadow right of the control", 0x787878, 7, 104, 30, true, 0},
        {"shadow below the control", 0x787878, 7, 50, 55, true, 0},
        {"outside the window", 0x787878, 7, 150, 30, false, 0xFFFFFF},
        {"no border", 0, 7, 10, 30, false, 0xFFFFFF},
        {"no shadow: border at the window's edge", 0x787878, 0, 109, 30, false, 0x787878},
        {"no shadow: nothing darkened", 0x787878, 0, 50, 62, false, 0xFFFFFF},
    };
    for (const Case& c : cases)
    {
        CMyList list;
        list.SetBordercolor(c.border);
        list.SetShadowSize(c.shadow, true);
        Canvas canvas(200, 100);
        {
            CMemoryDC dc(canvas.bitmap);
            list.PaintFrame(dc, CRect(10, 10, 110, 60));
        }
        COLORREF got = canvas.At(c.x, c.y);
        // A shadow pixel has no single expected colour, so its red channel only has to fall below
        // 200; untouched white would read 255.
        if (c.darker)
            EXPECT_LT(GetRValue(got), 200) << c.what << ": got " << hex(got);
        else
            EXPECT_TRUE(near(got, c.expected, 4)) << c.what << ": got " << hex(got);
    }
}

TEST(MyListFrame, BorderAndShadowTakeTheirRoomFromTheControlAndGiveItBack)
{
    CLookDialog d;
    ASSERT_TRUE(d.CreateForRun(false));
    // Taken before any setting changes, as the fixed outer rectangle against which the insets are
    // measured.
    CRect window = d.m_list.GetFrameRect();
    auto client = [&] {
        CRect r;
        d.m_list.GetWindowRect(&r);
        // GetWindowRect answers in screen coordinates; the conversion makes the result comparable
        // with the frame rectangle.
        d.ScreenToClient(&r);
        return r;
    };
    EXPECT_EQ(d.m_list.TitleFont.Weight(), FW_BOLD) << "bound lists title in bold";
    EXPECT_EQ(d.m_list.TitleFont.Height(), 14);
    EXPECT_EQ(client().Width(), window.Width() - 5) << "the default shadow of 5 pixels";

    struct Case
    {
        COLORREF border;
        int shadow;
        CRect insets; // left, top, right, bottom
    };
    // The border takes one pixel on each side, the shadow only the right and bottom: border and a
    // shadow of 7 give 1, 1, 8, 8.
    const Case cases[] = {
        {0x787878, 7, CRect(1, 1, 8, 8)},
        {0x787878, 0, CRect(1, 1, 1, 1)},
        {0, 0, CRect(0, 0, 0, 0)},
        {0, 6, CRect(0, 0, 6, 6)},
    };
    // The cases run in turn on the same list, so each also checks that the room taken by the one
    // before was given back.
    for (const Case& c : cases)
    {
        d.m_list.SetBordercolor(c.border);
        d.m_list.SetShadowSize(c.shadow, true);
        CRect r = client();
        std::string what = hex(c.border) + " shadow " + std::to_string(c.shadow);
        EXPECT_EQ(d.m_list.GetFrameRect(), window) << what << ": the window keeps its place";
        EXPECT_EQ(r.left - window.left, c.insets.left) << what;
        EXPECT_EQ(r.top - window.top, c.insets.top) << what;
        EXPECT_EQ(window.right - r.right, c.insets.right) << what;
        EXPECT_EQ(window.bottom - r.bottom, c.insets.bottom) << what;
    }
    d.DestroyWindow();
}

class MyComboBoxTest : public kvtest::DbTest
{
  protected:
    void SetUp() override
    {
        kvtest::DbTest::SetUp();
        // A skip or failure in the base SetUp does not end this override by itself; going on would
        // open a database that may not be there.
        if (IsSkipped() || HasFatalFailure())
            return;
        m_db.m_strName = databaseName();
        ASSERT_EQ(m_db.OpenDatabase(connection()), 1);
        SetDatabasePointer(&m_db, nullptr);
        exec("CREATE TABLE einheit (ID INT AUTO_INCREMENT PRIMARY KEY, ME VARCHAR(20))");
        // The double 'Stk' tests DISTINCT, and 'm2' beside 'm_2' shows whether an underscore in
        // the prefix is taken literally: as a wildcard it would match both.
        exec("INSERT INTO einheit (ME) VALUES ('Stk'),('kg'),('100%'),('m_2'),('m2'),('Stk')");
    }
    void TearDown() override
    {
        // Each test has its own fixture object and so its own m_db; the shared pointer must be
        // cleared before that object is destroyed.
        SetDatabasePointer(nullptr, nullptr);
        kvtest::DbTest::TearDown();
    }
    CDatenbank m_db;
};

TEST_F(MyComboBoxTest, FillsFromItsQueryAndMarksTheDialogChanged)
{
    CLookDialog d;
    ASSERT_TRUE(d.CreateForRun(false));
    d.ShowWindow(SW_SHOW);
    struct Case
    {
        const char* prefix;
        std::vector<std::string> entries;
    };
    // The order is that of the database's collation, not of the bytes, which would put 'Stk'
    // before 'kg' and 'm2' before 'm_2'. The quote has to reach the query as plain text and match
    // nothing.
    const Case cases[] = {
        {"", {"100%", "kg", "m_2", "m2", "Stk"}},
        {"m_", {"m_2"}},
        {"100%", {"100%"}},
        {"'", {}},
    };
    for (const Case& c : cases)
    {
        // Formatting turns the four percent signs into two. In LIKE, two in a row match the same
        // as one: any rest after the prefix.
        d.m_combo.SetQueryString("SELECT DISTINCT ME FROM %s.einheit WHERE ME LIKE '%s%%%%' ORDER BY ME",
                                 databaseName().c_str(), EscapeLike(c.prefix).c_str());
        d.m_combo.LoadData("ME");
        std::vector<std::string> entries;
        for (int i = 0; i < d.m_combo.GetCount(); ++i)
        {
            CString text;
            d.m_combo.GetLBText(i, text);
            entries.push_back(text.GetString());
        }
        EXPECT_EQ(entries, c.entries) << "prefix " << c.prefix;
    }
    d.m_combo.SetQueryString("%s", "");
    d.m_combo.LoadData("ME");
    EXPECT_EQ(d.m_combo.GetCount(), 0) << "an empty query empties the box";

    // Ordered by ID, the rows come in the order of their insertion, so 'kg' is the second and has
    // index 1.
    d.m_combo.SetQueryString("SELECT ME FROM %s.einheit ORDER BY ID", databaseName().c_str());
    d.m_combo.LoadData("ME");
    d.m_combo.SetText("kg");
    EXPECT_EQ(d.m_combo.GetCurSel(), 1) << "a known text chooses its entry";
    d.m_combo.SetText("Palette");
    CString text;
    d.m_combo.GetText(text);
    EXPECT_EQ(text, CString("Palette")) << "another text stands in the edit field";

    // The box has been filled and given texts by code up to here, and the dialog must still count
    // as unchanged. Only typing may switch the buttons.
    EXPECT_EQ(TestScript::Text(d, IDOK), CString("OK"));
    EXPECT_FALSE(d.GetDlgItem(IDCANCEL)->IsWindowEnabled());
    TestScript::Type(d, IDC_LISTTEST_COMBO, "Karton");
    EXPECT_EQ(TestScript::Text(d, IDOK), CString("S&peichern")) << "editing marks the dialog changed";
    EXPECT_TRUE(d.GetDlgItem(IDCANCEL)->IsWindowEnabled());
    TestScript::Focus(d, IDC_LISTTEST_EDIT);
    EXPECT_EQ(d.m_combo.GetLastText(), CString("Karton")) << "leaving the box keeps its text";
    d.DestroyWindow();

    // The first dialog's buttons have already switched, so the opposite case needs a new one, told
    // not to mark before the typing starts.
    CLookDialog quiet;
    ASSERT_TRUE(quiet.CreateForRun(false));
    quiet.ShowWindow(SW_SHOW);
    quiet.m_combo.m_SetOK.DoNotSetSpeichernAbbrechen();
    TestScript::Type(quiet, IDC_LISTTEST_COMBO, "Karton");
    EXPECT_EQ(TestScript::Text(quiet, IDOK), CString("OK")) << "a box told not to mark leaves the dialog";
    quiet.DestroyWindow();
}

TEST(MyEdit, GrowsWithItsLinesOnlyWhenAutoHeightIsOn)
{
    CLookDialog d;
    ASSERT_TRUE(d.CreateForRun(false));
    d.ShowWindow(SW_SHOW);
    CRect before;
    d.m_edit.GetWindowRect(&before);
    d.m_edit.m_Font.Set("Arial", 8, FW_NORMAL);
    d.m_edit.AdjustHeight();
    // Each typed character lets the edit fit its height to the lines it holds.
    auto typeLines = [&](const char* lines) {
        TestScript::Type(d, IDC_LISTTEST_EDIT, lines);
        // The extra key triggers the fitting and adds no line, so the line count stays that of the
        // text passed in.
        TestScript::TypeKeys(d, IDC_LISTTEST_EDIT, "x");
        // The height follows the key through the edit's queue; this runs right after it.
        auto adjusted = std::make_shared<bool>(false);
        // The flag is shared, not a local captured by reference, because the callback could still
        // run after a timed-out wait has let this lambda return.
        d.m_edit.GetWx()->CallAfter([adjusted] { *adjusted = true; });
        EXPECT_TRUE(kvtest::waitFor([&] { return *adjusted; }));
        CRect r;
        d.m_edit.GetWindowRect(&r);
        return r.Height();
    };
    EXPECT_EQ(typeLines("eins\nzwei\ndrei\nvier"), before.Height())
        << "auto height is off after construction";

    // SetAutoHeight returns the previous state: false here, true when it is switched off at the
    // end. The heights are only compared with each other, as a line's pixels depend on the font.
    EXPECT_FALSE(d.m_edit.SetAutoHeight(TRUE));
    int fourLines = typeLines("eins\nzwei\ndrei\nvier");
    EXPECT_GT(fourLines, before.Height()) << "four lines need more room";
    int twoLines = typeLines("eins\nzwei");
    EXPECT_LT(twoLines, fourLines) << "fewer lines shrink it again";
    EXPECT_GT(twoLines, typeLines("eins")) << "each line counts";
    EXPECT_TRUE(d.m_edit.SetAutoHeight(FALSE));
    d.DestroyWindow();
}
