#pragma once
// A picture in memory: read from a file or from bytes (PNG, JPEG, BMP, GIF, ICO, TIFF),
// measured and drawn scaled into a device context.

#include "platform/afx/Dc.h"
#include "platform/afx/String.h"

#include <cstddef>
#include <memory>

class wxImage;

class CImage
{
  public:
    CImage();
    ~CImage();
    CImage(const CImage& other);
    CImage& operator=(const CImage& other);

    bool Load(const CString& path);
    bool LoadFromMemory(const void* bytes, size_t length);
    // The format follows the file's extension.
    bool Save(const CString& path) const;
    void Create(int width, int height, COLORREF fill);
    void Destroy();

    bool IsValid() const;
    int Width() const;
    int Height() const;
    // Dots per inch the file names, 96 when it names none.
    int ResolutionX() const;
    int ResolutionY() const;
    COLORREF GetPixel(int x, int y) const;
    void SetPixel(int x, int y, COLORREF color);

    // Draws the whole picture into the rectangle, scaled smoothly.
    void Draw(CDC* dc, int x, int y, int width, int height) const;

    const wxImage& GetWx() const;

  private:
    std::unique_ptr<wxImage> m_image;
};
