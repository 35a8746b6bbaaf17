#pragma once
// Proposal pages with stored pictures: the picture table on the test server, rows in its blob
// form (ten digits of length, then the bytes) and a JPEG of four coloured quadrants.

#include "ProposalPageFixture.h"
#include "controls/XPicture.h"

#include <wx/image.h>
#include <wx/mstream.h>

#include <cstdio>
#include <string>

namespace pagetest
{
// A picture of four coloured quadrants: red, green over blue, yellow.
inline std::string QuadrantsJpeg(int w, int h)
{
    if (!wxImage::FindHandler(wxBITMAP_TYPE_JPEG))
        wxImage::AddHandler(new wxJPEGHandler);
    wxImage image(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
        {
            bool left = x < w / 2, top = y < h / 2;
            if (top)
                left ? image.SetRGB(x, y, 255, 0, 0) : image.SetRGB(x, y, 0, 160, 0);
            else
                left ? image.SetRGB(x, y, 0, 0, 255) : image.SetRGB(x, y, 255, 215, 0);
        }
    wxMemoryOutputStream out;
    image.SaveFile(out, wxBITMAP_TYPE_JPEG);
    std::string bytes(out.GetLength(), '\0');
    out.CopyTo(bytes.data(), bytes.size());
    return bytes;
}

// The blob column's form of picture bytes.
inline std::string PictureBlob(const std::string& bytes)
{
    char count[11];
    std::snprintf(count, sizeof count, "%010zu", bytes.size());
    return std::string(count) + bytes;
}

class PictureDb : public PageDb
{
  protected:
    void SetUp() override
    {
        PageDb::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        ASSERT_EQ(CXPicture().Exists(1), 1);
    }

  public:
    // A row holding the blob as it stands, with its Size column; its ID.
    int addBlob(const std::string& blob, long size)
    {
        std::string hex;
        for (unsigned char c : blob)
        {
            char h[3];
            std::snprintf(h, sizeof h, "%02X", c);
            hex += h;
        }
        exec("INSERT INTO xpicture (BinData, Path, Size, Extension) VALUES (" +
             (hex.empty() ? std::string("''") : "X'" + hex + "'") + ", 'bild.jpg', " + std::to_string(size) +
             ", 'jpg')");
        return std::stoi(value("SELECT MAX(ID) FROM xpicture"));
    }
    // A picture row in the blob table form; its ID.
    int addPicture(const std::string& jpeg) { return addBlob(PictureBlob(jpeg), long(jpeg.size())); }
};
} // namespace pagetest
