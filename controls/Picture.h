#pragma once
// CPicture: one picture, loaded from a file, a resource or bytes in memory, drawn into a
// device context at its natural size, scaled, or into a rectangle.

#include "platform/afx/Dc.h"
#include "platform/image/Image.h"

class CPicture
{
  public:
    CPicture() = default;
    virtual ~CPicture();

    bool Load(const CString& path);
    // A resource of the program: type and name as the resource script gives them
    // ("JPG", "SPLASH"); its file is read from the resources folder.
    bool Load(const CString& resourceType, const CString& resourceName);
    bool LoadFromBuffer(const BYTE* bytes, int length);
    void Free();
    bool IsLoaded() const { return m_image.IsValid(); }

    // The natural size in pixels of that device: the picture's size in 0.01 mm converted
    // with the device's resolution.
    CSize GetSize(CDC* dc) const;
    void Draw(CDC* dc) const { Draw(dc, 0, 0); }
    void Draw(CDC* dc, int x, int y) const;
    void Draw(CDC* dc, int x, int y, int width, int height) const { Render(dc, x, y, width, height); }
    void Draw(CDC* dc, double scale) const { Draw(dc, CPoint(0, 0), scale); }
    void Draw(CDC* dc, CPoint point, double scale) const;
    void Render(CDC* dc, int x, int y, int width, int height) const;

  private:
    // Width and height in 0.01 mm (HIMETRIC), as the picture reports them.
    CSize himetric() const;
    CImage m_image;
};
