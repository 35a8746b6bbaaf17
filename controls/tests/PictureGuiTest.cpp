/*
 * Checks loading, sizing and drawing of CPicture, then the preview dialog and the spin button. The
 * picture tests paint their own source files into a folder below the test temp directory, load
 * them through CPicture and draw the result into a white bitmap, where the non-white pixels of one
 * row are counted. Expected widths are worked out from the screen density of a memory DC, so they
 * hold on displays of other densities too. The dialog test scripts its answer before the modal
 * call, and the spin button test needs only a plain frame as parent.
 */
#include "controls/KVSpinButtonCtrl.h"
#include "controls/Picture.h"
#include "controls/PicturePreviewDlg.h"
#include "controls/resource.h"
#include "platform/afx/Script.h"
#include "platform/afx/Toolkit.h"
#include "testsupport/GuiEnvironment.h"

#include <gtest/gtest.h>

#include <wx/frame.h>
#include <wx/image.h>

#include <filesystem>
#include <fstream>

using kvafx::TestScript;

namespace
{
class PictureTest : public ::testing::Test
{
  protected:
    // The folder is shared by the tests and not emptied, so files stay between runs. A name that a
    // test expects to be missing, such as missing.png, must therefore not be written by another
    // test.
    void SetUp() override
    {
        m_dir = std::filesystem::path(::testing::TempDir()) / "picture";
        std::filesystem::create_directories(m_dir);
    }
    // A picture of our own: w x h in one colour, with a 1-pixel black mark at the top left.
    CString makePicture(const char* name, int w, int h, COLORREF colour)
    {
        CImage image;
        image.Create(w, h, colour);
        image.SetPixel(0, 0, RGB(0, 0, 0));
        CString path = (m_dir / name).c_str();
        EXPECT_TRUE(image.Save(path));
        return path;
    }
    // Draws into a white bitmap and returns how wide the non-white part of row y is.
    static int paintedWidth(const std::function<void(CDC&)>& draw, int y = 5)
    {
        CBitmap bitmap;
        bitmap.CreateCompatibleBitmap(nullptr, 200, 60);
        {
            // The inner block ends the DC before the bitmap is converted, so the pixels are read
            // only when drawing is over and the bitmap is no longer selected.
            CMemoryDC dc(bitmap);
            dc.FillSolidRect(0, 0, 200, 60, RGB(255, 255, 255));
            draw(dc);
        }
        CImage image;
        wxImage wx = bitmap.GetWx().ConvertToImage();
        int width = 0;
        for (int x = 0; x < wx.GetWidth(); ++x)
            if (wx.GetRed(x, y) != 255 || wx.GetGreen(x, y) != 255 || wx.GetBlue(x, y) != 255)
                ++width;
        return width;
    }
    std::filesystem::path m_dir;
};
} // namespace

TEST_F(PictureTest, LoadsFromFileBufferAndResource)
{
    CPicture p;
    EXPECT_FALSE(p.IsLoaded());
    ASSERT_TRUE(p.Load(makePicture("a.png", 101, 40, RGB(0, 128, 255))));
    EXPECT_TRUE(p.IsLoaded());

    std::ifstream in((m_dir / "a.png").c_str(), std::ios::binary);
    // The extra parentheses around the first iterator keep this from being parsed as a function
    // declaration.
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    CPicture fromBytes;
    EXPECT_TRUE(fromBytes.LoadFromBuffer(reinterpret_cast<const BYTE*>(bytes.data()), int(bytes.size())));

    CPicture fromResource;
    EXPECT_TRUE(fromResource.Load("png", "KVTEST")) << "a picture named in a resource script";
    EXPECT_FALSE(fromResource.Load("PNG", "NOSUCH"));
    // The object held the resource picture from the call before; a failed load must leave it
    // empty, not with the old picture.
    EXPECT_FALSE(fromResource.IsLoaded());
}

TEST_F(PictureTest, FailedLoadsLeaveNoPicture)
{
    std::ofstream((m_dir / "empty.png").c_str()).close();
    std::ofstream((m_dir / "junk.png").c_str()) << "kein Bild";
    struct Case
    {
        const char* name;
        CString path;
    };
    const Case cases[] = {
        {"missing file", (m_dir / "missing.png").c_str()},
        {"zero-length file", (m_dir / "empty.png").c_str()},
        {"undecodable bytes", (m_dir / "junk.png").c_str()},
    };
    for (const Case& c : cases)
    {
        CPicture p;
        // Each case starts with a loaded picture, as an object that was empty from the start would
        // pass the last check without proving a release.
        ASSERT_TRUE(p.Load(makePicture("first.png", 10, 10, RGB(1, 2, 3))));
        EXPECT_FALSE(p.Load(c.path)) << c.name;
        EXPECT_FALSE(p.IsLoaded()) << c.name << ": the first picture is released before the second is read";
    }
    CPicture p;
    EXPECT_FALSE(p.LoadFromBuffer(nullptr, 0));
    // A valid pointer with length 0 tests the length on its own, apart from the null pointer
    // above.
    const BYTE none[1] = {0};
    EXPECT_FALSE(p.LoadFromBuffer(none, 0));
}

TEST_F(PictureTest, SizesAndScaledDrawing)
{
    CPicture p;
    ASSERT_TRUE(p.Load(makePicture("b.png", 101, 40, RGB(200, 0, 0))));
    CBitmap bitmap;
    bitmap.CreateCompatibleBitmap(nullptr, 10, 10);
    CMemoryDC probe(bitmap);
    int ppi = probe.GetDeviceCaps(LOGPIXELSX);
    CSize natural = p.GetSize(&probe);
    // A file without a density counts as 96 dpi. The size goes through hundredths of a millimetre,
    // rounded at both steps: on a 96 dpi screen 101 pixels become 2672 and then 101 again.
    EXPECT_EQ(natural.cx, MulDiv(MulDiv(101, 2540, 96), ppi, 2540));
    EXPECT_EQ(natural.cy, MulDiv(MulDiv(40, 2540, 96), probe.GetDeviceCaps(LOGPIXELSY), 2540));

    struct Case
    {
        const char* name;
        std::function<void(CDC&)> draw;
        int width;
    };
    // With a natural width of 101, half scale gives 50.5 and so 50 columns. Drawn at x = 150, only
    // the 50 columns up to the bitmap's edge at 200 can be counted.
    const Case cases[] = {
        {"natural size", [&](CDC& dc) { p.Draw(&dc); }, natural.cx},
        {"scale 0.5 truncates", [&](CDC& dc) { p.Draw(&dc, CPoint(0, 0), 0.5); }, int(natural.cx * 0.5)},
        {"into a rectangle", [&](CDC& dc) { p.Draw(&dc, 10, 0, 77, 20); }, 77},
        {"at a point", [&](CDC& dc) { p.Draw(&dc, 150, 0); }, std::min(natural.cx, 50)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(paintedWidth(c.draw), c.width) << c.name;

    CPicture empty;
    EXPECT_EQ(empty.GetSize(&probe), CSize(0, 0));
    EXPECT_EQ(paintedWidth([&](CDC& dc) { empty.Draw(&dc, 1.0); }), 0) << "no picture draws nothing";
}

// The density a file gives counts only with a unit; a JPEG with the bare aspect ratio 1x1 is
// shown at its pixel size, as is one in dots per centimetre converted to inches.
TEST_F(PictureTest, ResolutionCountsOnlyWithAUnit)
{
    CBitmap bitmap;
    bitmap.CreateCompatibleBitmap(nullptr, 10, 10);
    CMemoryDC probe(bitmap);
    const int ppi = probe.GetDeviceCaps(LOGPIXELSX);
    // The JPEG handler must be registered before wxImage can save the test file.
    kvafx::EnsureImageHandlers();
    struct Case
    {
        const char* name;
        int unit, density, dpi;
    };
    // 38 dots per centimetre are 38 * 2.54 = 96.52, rounded to 97 dpi. The first case would come
    // out 3840 pixels wide on a 96 dpi screen if its 1 were taken as dots per inch.
    const Case cases[] = {
        {"aspect ratio only", wxIMAGE_RESOLUTION_NONE, 1, 96},
        {"dots per inch", wxIMAGE_RESOLUTION_INCHES, 192, 192},
        {"dots per centimetre", wxIMAGE_RESOLUTION_CM, 38, 97},
    };
    for (const Case& c : cases)
    {
        wxImage image(40, 30);
        image.SetRGB(wxRect(0, 0, 40, 30), 0, 90, 200);
        // The writer knows no "none": that unit is set in the JFIF header afterwards.
        image.SetOption(wxIMAGE_OPTION_RESOLUTIONUNIT,
                        c.unit == wxIMAGE_RESOLUTION_NONE ? int(wxIMAGE_RESOLUTION_INCHES) : c.unit);
        image.SetOption(wxIMAGE_OPTION_RESOLUTIONX, c.density);
        image.SetOption(wxIMAGE_OPTION_RESOLUTIONY, c.density);
        const std::string path = (m_dir / "density.jpg").string();
        ASSERT_TRUE(image.SaveFile(path, wxBITMAP_TYPE_JPEG)) << c.name;
        std::ifstream in(path, std::ios::binary);
        std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        ASSERT_GT(bytes.size(), 14u);
        ASSERT_EQ(std::string(&bytes[6], 4), "JFIF");
        // In a JFIF file the name stands at bytes 6 to 9 and the unit at byte 13: 0 for none, 1
        // for inches, 2 for centimetres. The wx constants have the same values, so the case's unit
        // can be written as it is.
        bytes[13] = char(c.unit);
        CPicture p;
        ASSERT_TRUE(p.LoadFromBuffer(reinterpret_cast<const BYTE*>(bytes.data()), int(bytes.size())))
            << c.name;
        // On a 96 dpi screen the 40 pixels are expected as 40, 20 and 40 for the three cases.
        const int width = MulDiv(MulDiv(40, 2540, c.dpi), ppi, 2540);
        EXPECT_EQ(p.GetSize(&probe).cx, width) << c.name;
        EXPECT_EQ(paintedWidth([&](CDC& dc) { p.Draw(&dc); }), std::min(width, 200)) << c.name;
    }
}

TEST_F(PictureTest, PreviewWindowShowsThePictureScaled)
{
    CPicturePreviewDlg dlg;
    ASSERT_TRUE(dlg.m_image.Load(makePicture("c.png", 50, 20, RGB(0, 160, 0))));
    // Must be registered before DoModal, which returns only after the script has called EndDialog.
    TestScript::OnDialog(IDD_PICTURE_PREVIEW, [](CDialog& d) {
        EXPECT_EQ(d.GetWindowText(), "Bildvorschau");
        CRect client;
        d.GetClientRect(&client);
        // The expected size is given in dialog units and mapped by the dialog itself, so the check
        // doesn't depend on the font's pixel size.
        CRect units = static_cast<CDialog&>(d).MapDialogRect(CRect(0, 0, 186, 94));
        EXPECT_EQ(client.Size(), units.Size());
        d.EndDialog(IDOK);
    });
    EXPECT_EQ(dlg.DoModal(), IDOK);
}

TEST(SpinButton, ShowRestoresAndHides)
{
    auto* frame = new wxFrame(nullptr, wxID_ANY, "Spin");
    CWnd parent;
    parent.SubclassWindow(reinterpret_cast<HWND>(frame));
    frame->Show();
    CKVSpinButtonCtrl spin;
    // Created without WS_VISIBLE, so the control starts hidden and Show has something to change.
    ASSERT_TRUE(spin.Create(WS_CHILD, CRect(5, 5, 25, 40), &parent, 77));
    EXPECT_FALSE(spin.IsWindowVisible());
    spin.Show(true);
    EXPECT_TRUE(spin.IsWindowVisible());
    spin.SetRange(0, 10);
    spin.SetPos(4);
    EXPECT_EQ(spin.GetPos(), 4);
    spin.Show(false);
    EXPECT_FALSE(spin.IsWindowVisible());
    spin.ShowWindow(SW_MINIMIZE);
    spin.Show(true);
    EXPECT_TRUE(spin.IsWindowVisible()) << "a minimised or hidden control comes back visible";
    // The CWnd only borrowed the frame's window; it lets go before the frame is destroyed, so it
    // is not left with a dead handle.
    parent.Detach();
    frame->Destroy();
}
