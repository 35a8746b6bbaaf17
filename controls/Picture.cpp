/*
 * Loads a picture from one of three sources and draws it at a size that suits the device. The
 * resource overload finds a file and hands it to the path overload, which reads it whole and
 * passes the bytes to LoadFromBuffer. Each loader frees the old picture first, so a failed load
 * leaves none.
 */
#include "controls/Picture.h"
#include "platform/afxbase/Resource.h"

#include <cstdio>
#include <vector>

CPicture::~CPicture()
{
    Free();
}

void CPicture::Free()
{
    m_image.Destroy();
}

bool CPicture::Load(const CString& path)
{
    Free();
    FILE* f = std::fopen(path, "rb");
    if (!f)
        return false;
    std::vector<BYTE> buffer;
    BYTE chunk[65536];
    size_t n;
    while ((n = std::fread(chunk, 1, sizeof chunk, f)) > 0)
        buffer.insert(buffer.end(), chunk, chunk + n);
    std::fclose(f);
    if (buffer.empty())
        return false;
    return LoadFromBuffer(buffer.data(), int(buffer.size()));
}

bool CPicture::Load(const CString& resourceType, const CString& resourceName)
{
    Free();
    CString type = resourceType;
    type.MakeUpper();
    const auto& files = kvafx::Resources().namedFiles;
    // Only the type is upper-cased: "jpg" and "SPLASH" look up "JPG/SPLASH", while the name must
    // match as written.
    auto it = files.find(type + "/" + resourceName);
    if (it == files.end())
        return false;
    auto path = kvafx::FindResourceFile(it->second.str());
    return path && Load(CString(*path));
}

bool CPicture::LoadFromBuffer(const BYTE* bytes, int length)
{
    Free();
    if (!bytes || length <= 0)
        return false;
    return m_image.LoadFromMemory(bytes, size_t(length));
}

CSize CPicture::himetric() const
{
    if (!IsLoaded())
        return CSize();
    // 300 pixels at 96 dpi give 300 * 2540 / 96, rounded to 7938; GetSize turns that into 1875
    // pixels on a 600 dpi device.
    return CSize(MulDiv(m_image.Width(), 2540, m_image.ResolutionX()),
                 MulDiv(m_image.Height(), 2540, m_image.ResolutionY()));
}

CSize CPicture::GetSize(CDC* dc) const
{
    if (!IsLoaded() || !dc)
        return CSize();
    CSize hm = himetric();
    return CSize(MulDiv(hm.cx, dc->GetDeviceCaps(LOGPIXELSX), 2540),
                 MulDiv(hm.cy, dc->GetDeviceCaps(LOGPIXELSY), 2540));
}

void CPicture::Draw(CDC* dc, int x, int y) const
{
    CSize s = GetSize(dc);
    Render(dc, x, y, s.cx, s.cy);
}

void CPicture::Draw(CDC* dc, CPoint point, double scale) const
{
    CSize s = GetSize(dc);
    // The cast drops fractions: 101 pixels at scale 0.5 become 50.
    Render(dc, point.x, point.y, int(s.cx * scale), int(s.cy * scale));
}

void CPicture::Render(CDC* dc, int x, int y, int width, int height) const
{
    if (IsLoaded())
        m_image.Draw(dc, x, y, width, height);
}
