// The active text paints its caption itself: the drop shadow by draw style and by the
// company's shadow setting, the shift and hover colour while the mouse is over it.
#include "controls/KVCtrlActiveText.h"
#include "platform/afx/Script.h"
#include "resource.h"
#include "testsupport/GuiEnvironment.h"

#include <gtest/gtest.h>

#include <wx/dcclient.h>
#include <wx/dcmemory.h>
#include <wx/dcscreen.h>
#include <wx/image.h>
#include <wx/stattext.h>
#include <wx/generic/stattextg.h>

#include <climits>

using kvafx::TestScript;

namespace
{
// Takes over the template's IDC_X2_ZUORDNEN control with an active text and counts the BN_CLICKED
// notifications, so a test can tell whether a click on the self-painted label still arrives at its
// parent.
class CActiveTextDlg : public CDialog
{
  public:
    CActiveTextDlg() : CDialog(IDD_XTEST2, nullptr) {}
    CKVCtrlActiveText m_text;
    int m_clicks = 0;

  protected:
    void DoDataExchange(CDataExchange* dx) override
    {
        CDialog::DoDataExchange(dx);
        // The label has no window until this exchange has run, which is why the fixture creates
        // the dialog before it sets font, colours or caption.
        DDX_Control(dx, IDC_X2_ZUORDNEN, m_text);
    }
    void OnZuordnen() { ++m_clicks; }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CActiveTextDlg, CDialog)
ON_BN_CLICKED(IDC_X2_ZUORDNEN, OnZuordnen)
END_MESSAGE_MAP()

constexpr COLORREF kText = RGB(0, 0, 0x66);
// No test sets these two colours on the control. They are compared exactly, so they must equal the
// values it paints with.
constexpr COLORREF kShadow = RGB(0xA0, 0xA0, 0xA0);

// The pixels of one colour in a picture of the control, and the left edge of the first ones.
struct Pixels
{
    int count = 0;
    // INT_MAX lets the first match win the minimum. It stays there when the colour does not occur,
    // so left only means something with a count above 0.
    int left = INT_MAX;
};

// Counts exact matches only. Blended pixels at the edge of smoothed letters have other values and
// are left out.
Pixels find(const wxImage& image, COLORREF colour)
{
    Pixels p;
    for (int y = 0; y < image.GetHeight(); ++y)
        for (int x = 0; x < image.GetWidth(); ++x)
            if (image.GetRed(x, y) == GetRValue(colour) && image.GetGreen(x, y) == GetGValue(colour) &&
                image.GetBlue(x, y) == GetBValue(colour))
            {
                ++p.count;
                p.left = std::min(p.left, x);
            }
    return p;
}

class ActiveTextPainting : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dlg.CreateForRun(false));
        m_dlg.ShowWindow(SW_SHOW);
        ASSERT_TRUE(kvtest::waitForPainted(m_dlg.GetWx()));
        m_dlg.m_text.SetFont("Arial", 10, 700);
        // White differs from both the text and the shadow colour, so neither pixel count can pick
        // up background.
        m_dlg.m_text.SetBkColour(RGB(255, 255, 255));
        m_dlg.m_text.SetFitToText(true);
        m_dlg.m_text.SetCaption("Zuordnen");
    }
    void TearDown() override
    {
        // The setting is a global that outlives the dialog; a test that switched shadows on must
        // not pass that on to the next one.
        g_bSchattenUnterdruecken = true;
        m_dlg.DestroyWindow();
    }
    // Hands the enter or leave event straight to the control's handler. ProcessEvent runs it
    // before returning, so the new state can be checked at once and the real mouse pointer plays
    // no part.
    void hover(bool on)
    {
        wxMouseEvent e(on ? wxEVT_ENTER_WINDOW : wxEVT_LEAVE_WINDOW);
        e.SetEventObject(m_dlg.m_text.GetWx());
        m_dlg.m_text.GetWx()->GetEventHandler()->ProcessEvent(e);
    }
    // The control as its own paint handler shows it on the screen, once it has been painted.
    wxImage paintedByTheControl()
    {
        wxWindow* w = m_dlg.m_text.GetWx();
        w->Raise();
        w->Refresh();
        wxImage image;
        // Painting may come late, so each try forces the pending paint, copies the window and
        // stops at the first text pixel. If none turns up, the last picture is returned and the
        // caller's checks fail.
        kvtest::waitFor([&] {
            w->Update();
            wxSize size = w->GetClientSize();
            wxBitmap shot(size.x, size.y);
            {
                // The block ends the memory DC's hold on the bitmap before the bitmap is
                // converted.
                wxMemoryDC mem(shot);
                wxClientDC client(w);
                mem.Blit(0, 0, size.x, size.y, &client, 0, 0);
            }
            image = shot.ConvertToImage();
            return find(image, kText).count > 0;
        });
        return image;
    }
    // Calls DrawCaption directly on a bitmap of the client's size, so the result depends neither
    // on the screen nor on paint events.
    wxImage drawn()
    {
        wxSize size = m_dlg.m_text.GetWx()->GetClientSize();
        wxBitmap bitmap(size.x, size.y);
        {
            wxMemoryDC dc(bitmap);
            m_dlg.m_text.DrawCaption(dc);
        }
        return bitmap.ConvertToImage();
    }
    CActiveTextDlg m_dlg;
};
} // namespace

TEST_F(ActiveTextPainting, ShadowByStyleSettingAndHover)
{
    struct Case
    {
        const char* what;
        int style;
        bool suppressed;
        bool hovering;
        bool shadow;
    };
    // Style 0 has a shadow only while the setting allows it and the mouse is away, style 1 has it
    // in spite of the setting, and style 2 has none.
    const Case cases[] = {
        {"style 0, shadows off by the setting", 0, true, false, false},
        {"style 0, shadows on", 0, false, false, true},
        {"style 0 while hovering", 0, false, true, false},
        {"style 1 despite the setting", 1, true, false, true},
        {"style 1", 1, false, false, true},
        {"style 2", 2, false, false, false},
    };
    for (const Case& c : cases)
    {
        g_bSchattenUnterdruecken = c.suppressed;
        m_dlg.m_text.SetDrawStyle(c.style);
        hover(c.hovering);
        EXPECT_EQ(m_dlg.m_text.IsHovering(), c.hovering) << c.what;
        wxImage image = drawn();
        EXPECT_EQ(find(image, kShadow).count > 0, c.shadow) << c.what;
        // Without this check an empty picture would pass as a caption without a shadow.
        EXPECT_GT(find(image, kText).count, 0) << c.what;
        hover(false);
    }
}

TEST_F(ActiveTextPainting, HoverShiftsTheCaptionByTwoPixels)
{
    g_bSchattenUnterdruecken = true;
    m_dlg.m_text.SetDrawStyle(0);
    const int still = find(drawn(), kText).left;
    hover(true);
    const int hovering = find(drawn(), kText).left;
    // Both pictures use the same size and font, so the leftmost text pixel moves by the shift
    // alone: 3 at rest would become 5.
    EXPECT_EQ(hovering, still + 2);
}

TEST_F(ActiveTextPainting, PaintsItselfOnScreenWithTheFrameForTheShadow)
{
    wxWindow* w = m_dlg.m_text.GetWx();
    EXPECT_NE(dynamic_cast<wxGenericStaticText*>(w), nullptr) << "a window the control paints on";
    int tw = 0, th = 0;
    w->GetTextExtent("Zuordnen", &tw, &th);
    // The window leaves 2 px for the shadow in each direction: a caption of 60 x 16 gives 62 x 18.
    EXPECT_EQ(w->GetSize(), wxSize(tw + 2, th + 2)) << "fitted to the text and its shadow";

    g_bSchattenUnterdruecken = false;
    m_dlg.m_text.SetDrawStyle(1);
    wxImage image = paintedByTheControl();
    EXPECT_GT(find(image, kShadow).count, 0);
    EXPECT_GT(find(image, kText).count, 0);
    EXPECT_GT(find(image, RGB(255, 255, 255)).count, 0) << "the background colour";

    // The click still reaches the dialog as the label's.
    TestScript::Start([](const std::string& m) { ADD_FAILURE() << m; });
    TestScript::Click(m_dlg, IDC_X2_ZUORDNEN);
    TestScript::Finish();
    EXPECT_EQ(m_dlg.m_clicks, 1);
}

TEST_F(ActiveTextPainting, HoverCursorOnlyForStyleZero)
{
    wxWindow* w = m_dlg.m_text.GetWx();
    EXPECT_NE(m_dlg.m_text.GetHoverCursor(), nullptr) << "the hand by default";
    EXPECT_TRUE(w->GetCursor().IsOk());
    const wxCursor cross(wxCURSOR_CROSS);
    // The getter returns the same address, so the control keeps the caller's pointer. The cursor
    // must outlive that use; passing null further down drops it before this local one ends.
    m_dlg.m_text.SetHoverCursor(&cross);
    EXPECT_EQ(m_dlg.m_text.GetHoverCursor(), &cross);
    EXPECT_TRUE(w->GetCursor().IsSameAs(cross));
    m_dlg.m_text.SetDrawStyle(2);
    EXPECT_FALSE(w->GetCursor().IsOk()) << "no hover cursor for a plain text";
    // Null brings back the default cursor instead of leaving the control without one.
    m_dlg.m_text.SetHoverCursor(nullptr);
    EXPECT_NE(m_dlg.m_text.GetHoverCursor(), nullptr);
}
