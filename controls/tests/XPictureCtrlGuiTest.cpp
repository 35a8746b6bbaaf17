// The picture control and the full-screen view on real windows, reading the picture store of
// a real database.
#include "controls/XPictureCtrl.h"
#include "controls/tests/PictureStoreDb.h"
#include "platform/afx/Dialog.h"
#include "resource.h"
#include "testsupport/GuiEnvironment.h"

#include <gtest/gtest.h>

#include <wx/dcclient.h>
#include <wx/dcmemory.h>
#include <wx/image.h>
#include <wx/window.h>

namespace
{
// Stands in for a parent of the picture control and records both ways a click reaches it: the
// control's own message with the picture's id, and the ordinary STN_CLICKED command of the static.
class CPictureHost : public CDialog
{
  public:
    CPictureHost() : CDialog(IDD_XPICTURETEST, nullptr) {}
    CXPictureCtrl m_picture;
    std::vector<LPARAM> m_clicked;
    int m_commands = 0;

  protected:
    void DoDataExchange(CDataExchange* dx) override { DDX_Control(dx, IDC_XPICTURETEST_BILD, m_picture); }
    LRESULT OnPictureClicked(WPARAM wParam, LPARAM lParam)
    {
        EXPECT_EQ(wParam, 0u);
        m_clicked.push_back(lParam);
        return 0;
    }
    void OnStaticClicked() { ++m_commands; }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CPictureHost, CDialog)
ON_MESSAGE(WM_XPICTURE_CLICKED, OnPictureClicked)
ON_STN_CLICKED(IDC_XPICTURETEST_BILD, OnStaticClicked)
END_MESSAGE_MAP()

class XPictureCtrlTest : public PictureStoreDbTest
{
  protected:
    // A skip or a fatal failure in the base only returns from the base's SetUp, so it has to be
    // asked for here before a window is built. The window must be painted before a test reads
    // pixels from it.
    void SetUp() override
    {
        PictureStoreDbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        ASSERT_TRUE(m_host.CreateForRun(false));
        m_host.ShowWindow(SW_SHOW);
        ASSERT_TRUE(kvtest::waitForPainted(m_host.GetWx()));
    }
    // The window goes first, while the database its control reads from is still there.
    void TearDown() override
    {
        m_host.DestroyWindow();
        PictureStoreDbTest::TearDown();
    }
    // The status table counts for the asking connection only, and this query is a SELECT itself,
    // so callers must allow for its own share in the count.
    long selects()
    {
        return std::stol(value("SELECT VARIABLE_VALUE FROM information_schema.SESSION_STATUS "
                               "WHERE VARIABLE_NAME='COM_SELECT'"));
    }
    // Goes straight to the control's event handler, so the pointer's real position plays no part.
    void click()
    {
        wxWindow* w = m_host.m_picture.GetWx();
        wxMouseEvent up(wxEVT_LEFT_UP);
        up.SetEventObject(w);
        w->GetEventHandler()->ProcessEvent(up);
    }
    // The control as the screen shows it.
    wxImage shown()
    {
        wxWindow* w = m_host.m_picture.GetWx();
        // Other tests' windows share the display: ours must be on top to be read back.
        m_host.GetWx()->Raise();
        kvtest::waitForPainted(w);
        const wxSize size = w->GetClientSize();
        wxBitmap shot(size.x, size.y);
        {
            wxMemoryDC mem(shot);
            wxClientDC client(w);
            mem.Blit(0, 0, size.x, size.y, &client, 0, 0);
        }
        return shot.ConvertToImage();
    }
    // Compares channel by channel. With the default of 40, RGB(0, 160, 0) accepts green from 120
    // to 200 and red and blue up to 40, so white does not pass; a tolerance of 0 demands the exact
    // colour.
    static bool near(const wxImage& image, int x, int y, COLORREF c, int tolerance = 40)
    {
        return std::abs(image.GetRed(x, y) - GetRValue(c)) <= tolerance &&
               std::abs(image.GetGreen(x, y) - GetGValue(c)) <= tolerance &&
               std::abs(image.GetBlue(x, y) - GetBValue(c)) <= tolerance;
    }

    CPictureHost m_host;
};
} // namespace

TEST_F(XPictureCtrlTest, ShownPicturesAreReadOnceAndAClickNamesThePicture)
{
    const unsigned seven = storePicture("sieben.png", 30, 20, RGB(200, 0, 0));
    const unsigned eight = storePicture("acht.png", 30, 20, RGB(0, 0, 200));
    CXPictureCtrl& c = m_host.m_picture;

    // Two readings in a row show what one reading adds. If the first gives 10 and the second 11,
    // the overhead is 1; before is then 12, two picture reads make 14, the last reading gives 15,
    // and 15 - 12 - 1 = 2.
    const long overhead = [&] {
        const long a = selects();
        return selects() - a;
    }();
    const long before = selects();
    // Going back to seven after eight shows that the cache keeps more than the latest picture; the
    // last call repeats the one already shown.
    c.ShowPicture(seven);
    c.ShowPicture(eight);
    c.ShowPicture(seven);
    c.ShowPicture(seven);
    EXPECT_EQ(selects() - before - overhead, 2) << "each picture is read once";
    EXPECT_EQ(c.GetCurrentID(), seven);
    EXPECT_EQ(c.CacheSize(), 2u);

    click();
    ASSERT_TRUE(kvtest::waitFor([&] { return !m_host.m_clicked.empty(); }));
    EXPECT_EQ(m_host.m_clicked, std::vector<LPARAM>{LPARAM(seven)});
    EXPECT_EQ(m_host.m_commands, 1) << "the parent still gets the static's own click";

    // Clearing the cache also leaves no current picture.
    c.ClearCache();
    EXPECT_EQ(c.CacheSize(), 0u);
    EXPECT_EQ(c.GetCurrent(), nullptr);
}

TEST_F(XPictureCtrlTest, AnUnknownPictureLeavesTheControlWhiteAndSilent)
{
    CXPictureCtrl& c = m_host.m_picture;
    // A red picture is shown first, so that white afterwards proves it was removed and not merely
    // that nothing was drawn.
    c.ShowPicture(storePicture("rot.png", 40, 30, RGB(220, 0, 0)));
    c.ShowPicture(4711);
    EXPECT_EQ(c.GetCurrent(), nullptr);
    wxImage image;
    // The last image captured stays in the variable, and the grid below checks that same one at
    // every seventh pixel in both directions.
    ASSERT_TRUE(kvtest::waitFor([&] {
        image = shown();
        return near(image, image.GetWidth() / 2, image.GetHeight() / 2, RGB(255, 255, 255), 0);
    }));
    for (int y = 0; y < image.GetHeight(); y += 7)
        for (int x = 0; x < image.GetWidth(); x += 7)
            ASSERT_TRUE(near(image, x, y, RGB(255, 255, 255), 0)) << x << "," << y;

    click();
    // A click on no picture must name none.
    kvtest::pumpEvents(kvtest::kQuietInterval);
    EXPECT_TRUE(m_host.m_clicked.empty());
    EXPECT_EQ(m_host.m_commands, 1);
}

TEST_F(XPictureCtrlTest, ASmallPictureIsDrawnCentredAtItsOwnSize)
{
    const COLORREF green = RGB(0, 160, 0);
    m_host.m_picture.ShowPicture(storePicture("klein.png", 40, 20, green));
    wxImage image;
    // Finds the smallest rectangle around the green pixels of the latest capture. The corners of
    // wxRect are inclusive, so columns 10 to 49 give a width of 40. -1 marks an edge not yet
    // found.
    const auto greenBox = [&] {
        int left = -1, right = -1, top = -1, bottom = -1;
        for (int y = 0; y < image.GetHeight(); ++y)
            for (int x = 0; x < image.GetWidth(); ++x)
                if (near(image, x, y, green))
                {
                    left = left < 0 ? x : std::min(left, x);
                    right = std::max(right, x);
                    top = top < 0 ? y : std::min(top, y);
                    bottom = std::max(bottom, y);
                }
        return wxRect(wxPoint(left, top), wxPoint(right, bottom));
    };
    ASSERT_TRUE(kvtest::waitFor([&] {
        image = shown();
        return near(image, image.GetWidth() / 2, image.GetHeight() / 2, green);
    }));
    const wxRect box = greenBox();
    EXPECT_EQ(box.width, 40);
    EXPECT_EQ(box.height, 20);
    // The division drops a remainder: in a control 201 wide the picture starts at (201 - 40) / 2 =
    // 80.
    EXPECT_EQ(box.x, (image.GetWidth() - 40) / 2);
    EXPECT_EQ(box.y, (image.GetHeight() - 20) / 2);
    EXPECT_TRUE(near(image, 0, 0, RGB(255, 255, 255), 0)) << "a white background";
}

TEST_F(XPictureCtrlTest, ALargePictureIsReducedToFitKeepingItsShape)
{
    const COLORREF blue = RGB(0, 0, 200);
    // The shape is 4 to 1, so in a control 200 wide the picture would be 50 high, centred, with
    // white above and below.
    m_host.m_picture.ShowPicture(storePicture("gross.png", 2000, 500, blue));
    wxImage image;
    ASSERT_TRUE(kvtest::waitFor([&] {
        image = shown();
        return near(image, image.GetWidth() / 2, image.GetHeight() / 2, blue);
    }));
    const int mid = image.GetHeight() / 2;
    EXPECT_TRUE(near(image, 1, mid, blue)) << "as wide as the control";
    EXPECT_TRUE(near(image, image.GetWidth() / 2, 1, RGB(255, 255, 255), 0)) << "and no higher than its share";
}

TEST_F(XPictureCtrlTest, ReloadReadsAChangedRowAndKeepsWhatIsShown)
{
    const unsigned a = storePicture("a.png", 30, 20, RGB(200, 0, 0));
    const unsigned b = storePicture("b.png", 30, 20, RGB(0, 0, 200));
    CXPictureCtrl& c = m_host.m_picture;
    c.ShowPicture(a);
    c.ShowPicture(b);

    // Width and height are swapped against the stored 30 by 20, so the width alone tells which
    // version the control holds.
    CImage turned;
    turned.Create(20, 30, RGB(0, 200, 0));
    // Writes to the store past the control, whose cached copy stays the old one until
    // ReloadPicture.
    CXPicture row;
    ASSERT_TRUE(row.Seek(int(a)));
    ASSERT_EQ(row.SaveImage(turned), CSize(20, 30));
    c.ReloadPicture(a);
    EXPECT_EQ(c.GetCurrentID(), b) << "the picture shown before stays shown";
    c.ShowPicture(a);
    ASSERT_NE(c.GetCurrent(), nullptr);
    EXPECT_EQ(c.GetCurrent()->image.Width(), 20);

    // No row has this id, so the shown picture and both cache entries must survive the call.
    c.ReloadPicture(4711);
    EXPECT_EQ(c.GetCurrentID(), a) << "a missing row changes nothing";
    EXPECT_EQ(c.CacheSize(), 2u);
}

TEST_F(XPictureCtrlTest, TheFullScreenViewClosesOnAClick)
{
    m_host.m_picture.ShowPicture(storePicture("voll.png", 60, 40, RGB(200, 0, 0)));
    const struct
    {
        const char* name;
        wxEventType type;
    } cases[] = {{"left button", wxEVT_LEFT_DOWN}, {"right button", wxEVT_RIGHT_DOWN}, {"double click", wxEVT_LEFT_DCLICK}};
    for (const auto& c : cases)
    {
        // A new view for each kind of click, because the click ends the window of the one before.
        CXPicturePopup popup;
        popup.SetImage(&m_host.m_picture.GetCurrent()->image);
        ASSERT_TRUE(popup.Show(&m_host)) << c.name;
        wxWindow* w = popup.GetWx();
        ASSERT_NE(w, nullptr);
        ASSERT_TRUE(kvtest::waitForPainted(w)) << c.name;
        EXPECT_GE(w->GetSize().x, m_host.GetWx()->GetSize().x) << "over the whole screen";
        wxMouseEvent e(c.type);
        e.SetEventObject(w);
        w->GetEventHandler()->ProcessEvent(e);
        // The view counts as closed once it has no wx window; w must not be used from here on.
        EXPECT_TRUE(kvtest::waitFor([&] { return popup.GetWx() == nullptr; })) << c.name;
    }
}
