#pragma once
// A picture in memory: read from a file or from bytes (PNG, JPEG, BMP, GIF, ICO, TIFF),
// measured and drawn scaled into a device context.

#include "platform/afx/Dc.h"
#include "platform/afxbase/String.h"

#include <cstddef>
#include <memory>
#include <string>

class wxImage;
class wxInputStream;

class CImage
{
  public:
    CImage();
    ~CImage();
    CImage(const CImage& other);
    CImage& operator=(const CImage& other);

    bool Load(const CString& path);
    // The decoder is chosen by the file's extension alone (jpg, jpeg, gif, png, bmp, pcx, tif,
    // tiff, tga, ico, xpm); any other extension, psd included, reads nothing.
    bool LoadByExtension(const CString& path);
    bool LoadFromMemory(const void* bytes, size_t length);
    // Why the last load refused a readable picture (it declares more pixels than any photo has),
    // in German for the user; empty when it did not.
    const std::string& Refusal() const { return m_refusal; }
    // The format follows the file's extension.
    bool Save(const CString& path) const;
    // JPEG bytes at the encoder's default quality; empty when there is no picture.
    std::string EncodeJpeg() const;
    void Create(int width, int height, COLORREF fill);
    void Destroy();

    bool IsValid() const;
    int Width() const;
    int Height() const;
    // Dots per inch the file names, 96 when it names none.
    int ResolutionX() const;
    int ResolutionY() const;
    // 32 with a transparency channel, else 24; 0 without a picture.
    int BitsPerPixel() const;
    // Adds an opaque transparency channel (32) or drops it (24).
    void ConvertTo32Bits();
    void ConvertTo24Bits();
    // Smooth resampling for 24 bits and more, plain below.
    void Resize(int width, int height);
    // A quarter turn, clockwise or counter-clockwise; every pixel is kept.
    void RotateQuarter(bool clockwise);
    COLORREF GetPixel(int x, int y) const;
    void SetPixel(int x, int y, COLORREF color);

    // Draws the whole picture into the rectangle, scaled smoothly.
    void Draw(CDC* dc, int x, int y, int width, int height) const;
    // Draws the picture centred in the rectangle, reduced to fit by the smaller of the two
    // ratios (at least 1 pixel each way) and never enlarged.
    void DrawProportional(CDC* dc, const RECT& rect) const;

    const wxImage& GetWx() const;

  private:
    bool decode(wxInputStream& in, int type);

    std::unique_ptr<wxImage> m_image;
    std::string m_refusal;
};
