// The red remark box: its white framed box with the shadow, eight line bands of red text, the
// focus it passes on and the double click that edits the remark.
#include "addresses/ShowBemerkungRot.h"
#include "addrtestres.h"
#include "core/tests/CoreDb.h"
#include "platform/afx/Script.h"
#include "addresses/AdresseEditBemerkungDlgRes.h"
#include "testsupport/GuiEnvironment.h"

#include <gtest/gtest.h>

#include <wx/bitmap.h>
#include <wx/image.h>
#include <wx/window.h>

#include <cstdlib>
#include <string>

using kvafx::TestScript;

namespace
{
// Tests a control that paints a remark by looking at the pixels it produces. A small dialog holds
// the control, the fixture creates that dialog, and the tests store an address and pass its ID to
// Show. Bild then lets the control paint into a bitmap and answers whether places in it are red,
// so the drawing can be judged without a visible window. The tests for focus and double click do
// show the dialog, since they need a window that can take the focus.
class CRotHost : public CDialog
{
  public:
    CRotHost() : CDialog(IDD_ADRTEST) {}
    CShowBemerkungRot m_rot;

  protected:
    // The control is bound to its window during the dialog's data exchange, so m_rot can be used
    // once the dialog has been created.
    void DoDataExchange(CDataExchange* dx) override { DDX_Control(dx, IDC_ADRTEST_ROT, m_rot); }
};

// The size includes a shadow band of 8 pixels on the right and below, which leaves 292 x 172 for
// the box itself.
constexpr int kBreite = 300;
constexpr int kHoehe = 180;

// What the box paints over a client area of kBreite x kHoehe on a white picture.
struct Bild
{
    explicit Bild(CShowBemerkungRot& box)
    {
        wxImage white(kBreite, kHoehe);
        white.SetRGB(wxRect(0, 0, kBreite, kHoehe), 255, 255, 255);
        CBitmap bitmap;
        bitmap.SetWx(wxBitmap(white, 24));
        {
            // The inner block ends the drawing context before the picture is read, as the bitmap
            // stays selected in it until then.
            CMemoryDC dc(bitmap);
            box.Paint(dc, CRect(0, 0, kBreite, kHoehe));
        }
        image = bitmap.GetWx().ConvertToImage();
    }
    COLORREF At(int x, int y) const
    {
        return RGB(image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y));
    }
    bool Red(int x, int y) const
    {
        // The limits leave room for the blended edges of letters: (200,60,60) counts as red, while
        // (200,130,130) fails on the difference of 70, and grey and white fail too.
        return image.GetRed(x, y) > 180 && image.GetGreen(x, y) < 140 && image.GetBlue(x, y) < 140 &&
               image.GetRed(x, y) - image.GetGreen(x, y) > 80;
    }
    // Red text somewhere in the rows [top, bottom) of the box's inside.
    bool RedIn(int top, int bottom) const
    {
        // Columns 1 to 290 leave out the frame at 0 and 291 and the shadow beyond. The rows are
        // cut off at the picture's height.
        for (int y = top; y < bottom && y < kHoehe; ++y)
            for (int x = 1; x < kBreite - 9; ++x)
                if (Red(x, y))
                    return true;
        return false;
    }
    // Line band n: its top at 3 + 14 n, 14 rows high.
    bool RedInBand(int n) const { return RedIn(3 + 14 * n, 3 + 14 * (n + 1)); }
    wxImage image;
};

class ShowBemerkungRotTest : public CoreDbTest
{
  protected:
    void SetUp() override
    {
        CoreDbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        ASSERT_EQ(CAdresse().Exists(1), 1);
        ASSERT_TRUE(m_host.CreateForRun(false));
    }
    void TearDown() override
    {
        // The set-up may have returned before the dialog was created, in which case there is no
        // window to destroy.
        if (m_host.GetSafeHwnd())
            m_host.DestroyWindow();
        CoreDbTest::TearDown();
    }
    int adresse(const std::string& rot)
    {
        CAdresse a;
        a.FirmenName = "Rotstift GmbH";
        // The ordinary remark is filled as well, so that a mix-up of the two would be noticed.
        a.Bemerkung = "schwarz";
        a.BemerkungRot = rot;
        EXPECT_NE(a.Insert(), 0);
        return int(a.ID);
    }
    CRotHost m_host;
};
} // namespace

TEST_F(ShowBemerkungRotTest, EmptyRemarkIsAWhiteFramedBoxWithShadow)
{
    m_host.m_rot.Show(adresse(""));
    const Bild bild(m_host.m_rot);
    const int rechts = kBreite - 8, unten = kHoehe - 8; // the box without its shadow band
    // The toolkit may blend a one-pixel line with its neighbour: the frame is grey near 140.
    auto frame = [&](int x, int y) {
        // Equal channels and a distance of at most 12 from 140: values from 128 to 152 pass as
        // frame.
        const COLORREF c = bild.At(x, y);
        return GetRValue(c) == GetGValue(c) && GetGValue(c) == GetBValue(c) &&
               std::abs(GetRValue(c) - 140) <= 12;
    };
    EXPECT_TRUE(frame(0, unten / 2)) << "frame on the left";
    EXPECT_TRUE(frame(rechts / 2, 0)) << "frame on top";
    EXPECT_TRUE(frame(rechts - 1, unten / 2)) << "frame on the right";
    EXPECT_TRUE(frame(rechts / 2, unten - 1)) << "frame below";
    EXPECT_EQ(bild.At(rechts / 2, unten / 2), RGB(255, 255, 255)) << "inside";
    const COLORREF hintergrund = GetSysColor(COLOR_BTNFACE);
    // Column 293 lies inside the right band. The picture starts white, so a value darker than the
    // dialog's face colour also proves that the band was painted.
    const COLORREF schatten = bild.At(rechts + 1, unten / 2);
    EXPECT_LT(GetRValue(schatten), GetRValue(hintergrund)) << "the shadow darkens the right band";
    EXPECT_LT(GetRValue(bild.At(rechts / 2, unten + 1)), GetRValue(hintergrund)) << "and the band below";
    EXPECT_FALSE(bild.RedIn(0, kHoehe)) << "no text";
}

TEST_F(ShowBemerkungRotTest, LinesAreDrawnInEightBandsAndNoMore)
{
    // The first case ends its lines with "\r\n", the others with "\n", and both must split. Of ten
    // lines the last two fall into bands 8 and 9, which have to stay empty.
    struct Case
    {
        const char* name;
        std::string rot;
        std::vector<bool> baender; // red in band 0, 1, ...
    } cases[] = {
        {"ten lines",
         "1\r\n2\r\n3\r\n4\r\n5\r\n6\r\n7\r\n8\r\n9\r\n10",
         {true, true, true, true, true, true, true, true, false, false}},
        {"an empty middle line keeps its band", "eins\n\ndrei", {true, false, true, false}},
        {"a line feed first", "\nzwei", {false, true, false}},
    };
    for (const Case& c : cases)
    {
        m_host.m_rot.Show(adresse(c.rot));
        const Bild bild(m_host.m_rot);
        for (size_t n = 0; n < c.baender.size(); ++n)
            EXPECT_EQ(bild.RedInBand(int(n)), c.baender[n]) << c.name << ", band " << n;
        // The eighth band ends above row 115, that is 3 + 14 * 8; from there to the lower edge no
        // red may appear.
        EXPECT_FALSE(bild.RedIn(3 + 14 * 8, kHoehe)) << c.name << ": nothing below the eighth band";
        EXPECT_FALSE(bild.RedIn(0, 3)) << c.name;
        // Each line starts at x = 14.
        bool links = false;
        for (int y = 0; y < kHoehe; ++y)
            for (int x = 0; x < 14; ++x)
                links = links || bild.Red(x, y);
        EXPECT_FALSE(links) << c.name << ": red left of x = 14";
    }
}

TEST_F(ShowBemerkungRotTest, ShowOfAMissingAddressClears)
{
    for (int missing : {0, 987654})
    {
        // A text is shown and checked first in each round, so the empty box afterwards is the work
        // of Show and not a leftover state.
        m_host.m_rot.Show(adresse("Achtung: zahlt nicht"));
        ASSERT_TRUE(Bild(m_host.m_rot).RedInBand(0));
        m_host.m_rot.Show(missing);
        // The record held by the control has to be emptied along with the picture.
        EXPECT_EQ(m_host.m_rot.m_Adresse.ID, 0u) << missing;
        EXPECT_FALSE(Bild(m_host.m_rot).RedIn(0, kHoehe)) << missing;
    }
}

TEST_F(ShowBemerkungRotTest, TabbingIntoTheBoxMovesTheFocusOn)
{
    m_host.ShowWindow(SW_SHOW);
    TestScript::Focus(m_host, IDC_ADRTEST_VORHER);
    TestScript::Focus(m_host, IDC_ADRTEST_ROT);
    // The focus may be passed on after the call that set it, so the test waits instead of
    // comparing at once.
    EXPECT_TRUE(kvtest::waitFor([&] { return CWnd::GetFocus() == m_host.GetDlgItem(IDC_ADRTEST_NACHHER); }))
        << "the focus stays in the box";
}

TEST_F(ShowBemerkungRotTest, DoubleClickEditsTheRedRemark)
{
    const int id = adresse("alt");
    m_host.ShowWindow(SW_SHOW);
    m_host.m_rot.Show(id);
    // Sends the event directly to the control's handler. The editor runs inside this call, so its
    // answer has to be registered beforehand and the database can be read right after.
    auto doubleClick = [&] {
        wxWindow* w = m_host.m_rot.GetWx();
        wxMouseEvent e(wxEVT_LEFT_DCLICK);
        e.SetEventObject(w);
        e.SetPosition(wxPoint(20, 20));
        w->GetEventHandler()->ProcessEvent(e);
    };
    // "Abbrechen" writes nothing.
    TestScript::OnDialog(IDD_ADRESSE_BEMERKUNG, [](CDialog& d) {
        EXPECT_EQ(TestScript::Text(d, IDC_ADRESSE_BEMERKUNG_TEXT), CString("alt"));
        TestScript::Type(d, IDC_ADRESSE_BEMERKUNG_TEXT, "verworfen");
        TestScript::Click(d, IDCANCEL);
    });
    doubleClick();
    EXPECT_EQ(value("SELECT BemerkungRot FROM adressen WHERE ID=" + std::to_string(id)), "alt");

    // Meanwhile another user changed the address: the editor writes the red remark only.
    exec("UPDATE adressen SET FirmenName='Umbenannt' WHERE ID=" + std::to_string(id));
    TestScript::OnDialog(IDD_ADRESSE_BEMERKUNG, [](CDialog& d) {
        TestScript::Type(d, IDC_ADRESSE_BEMERKUNG_TEXT, "neu\nzweite Zeile");
        TestScript::Click(d, IDOK);
    });
    doubleClick();
    EXPECT_EQ(value("SELECT BemerkungRot FROM adressen WHERE ID=" + std::to_string(id)), "neu\nzweite Zeile");
    EXPECT_EQ(value("SELECT Bemerkung FROM adressen WHERE ID=" + std::to_string(id)), "schwarz");
    // A write of the whole record held since Show would have put the old company name back.
    EXPECT_EQ(value("SELECT FirmenName FROM adressen WHERE ID=" + std::to_string(id)), "Umbenannt");
    // The control's own record is up to date without another call of Show, and the picture below
    // is painted from it.
    EXPECT_EQ(m_host.m_rot.m_Adresse.BemerkungRot, "neu\nzweite Zeile");
    const Bild bild(m_host.m_rot);
    EXPECT_TRUE(bild.RedInBand(0));
    EXPECT_TRUE(bild.RedInBand(1)) << "the new text is drawn";
    // Once the editor is closed the focus must not rest in the box but go to the control after it.
    EXPECT_TRUE(kvtest::waitFor([&] { return CWnd::GetFocus() == m_host.GetDlgItem(IDC_ADRTEST_NACHHER); }));
}
