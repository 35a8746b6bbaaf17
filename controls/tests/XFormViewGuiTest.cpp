// The form-view base inside a real window: colours of static texts and other controls, the
// background picture that fits the view, and what a missing picture leaves.
#include "controls/XFormView.h"
#include "platform/afx/Controls.h"
#include "platform/image/Image.h"
#include "testsupport/GuiEnvironment.h"
#include "xlistres.h"

#include <gtest/gtest.h>

#include <wx/image.h>
#include <wx/window.h>

namespace
{
// The using declaration makes OnCtlColor public, so a test can ask for a control's colours
// directly and look at the device context and brush without painting anything.
class CTestFormView : public CXFormView
{
  public:
    CTestFormView() : CXFormView(IDD_XFORMTEST) {}
    using CXFormView::OnCtlColor;
};

class CHostDlg : public CDialog
{
  public:
    CHostDlg() : CDialog(IDD_XFORMHOST, nullptr) {}
};

// A view needs a parent window, so the host dialog is created first and the view becomes its
// child. The fixed size of 300 by 250 matters: the last test picks its sample points inside it.
struct Hosted
{
    Hosted()
    {
        EXPECT_TRUE(host.CreateForRun(false));
        host.ShowWindow(SW_SHOW);
        EXPECT_TRUE(view.Create(&host, 4711, nullptr));
        view.MoveWindow(0, 0, 300, 250);
    }
    // Destroying the host's window takes the view's window with it, while both objects still
    // exist.
    ~Hosted() { host.DestroyWindow(); }
    CHostDlg host;
    CTestFormView view;
};

} // namespace

TEST(XFormView, StaticTextsTakeTheViewsColoursOthersItsBrush)
{
    struct Case
    {
        const char* name;
        COLORREF background;
        // The control to look for in the view; -1 stands for the static text that has no number of
        // its own.
        int id;
        UINT kind;
        bool textColourSet;
        bool transparent;
        bool brush;
    };
    // A background of 0 counts as no colour set: the list box then gets no brush, but a static
    // text still gets one and stays transparent. A static text with its own id is transparent too,
    // yet keeps its text colour.
    const Case cases[] = {
        {"static without id", RGB(200, 210, 220), -1, CTLCOLOR_STATIC, true, true, true},
        {"static with its own id", RGB(200, 210, 220), IDC_XFORM_NAMED, CTLCOLOR_STATIC, false, true, true},
        {"list box", RGB(200, 210, 220), IDC_XFORM_LIST, CTLCOLOR_LISTBOX, false, false, true},
        {"edit keeps its own", RGB(200, 210, 220), IDC_XFORM_LIST, CTLCOLOR_EDIT, false, false, false},
        {"no colour set: static still transparent", 0, -1, CTLCOLOR_STATIC, true, true, true},
        {"no colour set: list box keeps the system's", 0, IDC_XFORM_LIST, CTLCOLOR_LISTBOX, false, false,
         false},
    };
    for (const Case& c : cases)
    {
        // A fresh window for each case, so no colour set by one case reaches the next.
        Hosted h;
        h.view.StaticTextColor = RGB(120, 120, 120);
        h.view.SetBackgroundColor(c.background);
        h.view.OnInitialUpdate();
        CWnd* wnd = nullptr;
        // The text without a number is found by its label, the others by their id.
        for (wxWindow* child : h.view.GetWx()->GetChildren())
            if (child->GetId() == c.id || (c.id == -1 && child->GetLabel() == "Ohne Nummer"))
                wnd = CWnd::FromWx(child);
        ASSERT_NE(wnd, nullptr) << c.name;
        CDC dc;
        // A colour that the view never uses. If it is still there after the call, OnCtlColor left
        // the text colour alone.
        dc.SetTextColor(RGB(1, 2, 3));
        // The kind is passed separately from the window. The edit case hands in the list box's
        // window with CTLCOLOR_EDIT and gets no brush, so the kind decides here.
        HBRUSH brush = h.view.OnCtlColor(&dc, wnd, c.kind);
        EXPECT_EQ(dc.GetTextColor(), c.textColourSet ? RGB(120, 120, 120) : RGB(1, 2, 3)) << c.name;
        EXPECT_EQ(dc.GetBkMode() == TRANSPARENT, c.transparent) << c.name;
        EXPECT_EQ(brush != nullptr, c.brush) << c.name;
        // Without a brush there is no colour to compare; whether it may be missing was checked
        // just above.
        if (brush)
        {
            EXPECT_EQ(CBrush::FromHandle(brush)->GetColor(), c.background) << c.name;
        }
    }
}

TEST(XFormView, BackgroundPictureFitsTheViewAndAMissingOneChangesNothing)
{
    Hosted h;
    h.view.SetBackgroundColor(RGB(200, 210, 220));
    h.view.OnInitialUpdate();
    CRect before;
    h.view.GetWindowRect(&before);
    // Asks for fitting as well, so a view that resized itself before noticing the failed load
    // would be caught by the comparison of the rectangles.
    h.view.SetBackgroundPicture("/nonexistent/hintergrund.png", true);
    EXPECT_FALSE(h.view.HasBackgroundPicture());
    CRect after;
    h.view.GetWindowRect(&after);
    EXPECT_EQ(after, before) << "a missing picture leaves the view as it was";

    const std::string file = std::string(KV_SOURCE_DIR) + "/resources/testpictures/quadrants.png";
    CImage image;
    // Loading the file here first tells an unreadable file apart from a view that does not take
    // the picture.
    ASSERT_TRUE(image.Load(file.c_str()));
    CStatic label;
    ASSERT_TRUE(label.SubclassDlgItem(IDC_XFORM_NAMED, &h.view));
    EXPECT_EQ(h.view.AddShadowWnd(&label), 1);
    h.view.SetBackgroundPicture(file.c_str(), true);
    EXPECT_TRUE(h.view.HasBackgroundPicture());
    h.view.GetWindowRect(&after);
    EXPECT_EQ(after.TopLeft(), before.TopLeft()) << "fitting does not move the view";
    CClientDC dc(&h.view);
    CPicture picture;
    ASSERT_TRUE(picture.Load(CString(file)));
    // The expected size is the picture measured on the view's own device context, not a pair of
    // fixed pixel numbers.
    EXPECT_EQ(after.Size(), picture.GetSize(&dc));
    // Painting with a hidden shadow window must simply skip it.
    label.ShowWindow(SW_HIDE);
    h.view.Invalidate();
    EXPECT_TRUE(kvtest::waitForPainted(h.view.GetWx()));
    // label is destroyed before h, since locals go in reverse order. It lets go of the control
    // first and leaves the window to the view and its host.
    label.Detach();
}

// A picture smaller than the view lies at its top left; the rest of the view shows the
// background colour, not whatever lies beneath the view.
TEST(XFormView, APictureSmallerThanTheViewLeavesTheRestInTheBackgroundColour)
{
    Hosted h;
    // The property administration's order: the colour comes after the base's initial update.
    h.view.OnInitialUpdate();
    h.view.SetBackgroundColor(RGB(200, 210, 220));
    // With false the view is not fitted to the picture and keeps its 300 by 250 pixels, which
    // leaves an uncovered area to look at.
    h.view.SetBackgroundPicture((std::string(KV_SOURCE_DIR) + "/resources/testpictures/quadrants.png").c_str(),
                                false);
    ASSERT_TRUE(kvtest::waitForPainted(h.view.GetWx()));
    const wxImage shown = kvtest::renderWindow(h.view.GetWx());
    ASSERT_TRUE(shown.IsOk());
    // Near the bottom right, bottom left and top right corners. The last two show separately that
    // the area below the picture and the area beside it are filled. The picture must stay clear of
    // all three points.
    for (wxPoint p : {wxPoint(290, 240), wxPoint(40, 240), wxPoint(290, 30)})
    {
        // Compared as strings so that a failure prints both colours in readable form.
        EXPECT_EQ(wxColour(shown.GetRed(p.x, p.y), shown.GetGreen(p.x, p.y), shown.GetBlue(p.x, p.y)).GetAsString(),
                  wxColour(200, 210, 220).GetAsString())
            << p.x << "," << p.y;
    }
}
