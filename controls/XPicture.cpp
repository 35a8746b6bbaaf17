/*
 * Turns picture files into JPEG rows of the picture store and reads them back. Import looks for a
 * row with the path first and falls back to AddPicture, which decodes the file and passes it to
 * storeImage, as SaveImage does with a picture from memory. The row fields of the object (ID,
 * Path, Size, BinData) carry the data into QuickSave, so they must be right before storing.
 */
#include "controls/XPicture.h"
#include "core/StoredPicture.h"
#include "platform/image/Image.h"

#include <algorithm>
#include <vector>

namespace
{
std::string withForwardSlashes(std::string path)
{
    // Import searches and AddPicture stores with forward slashes, so pics\a.bmp and pics/a.bmp are
    // the same path.
    std::replace(path.begin(), path.end(), '\\', '/');
    return path;
}
} // namespace

CSize CXPicture::Import(std::string path)
{
    m_refusal.clear();
    path = withForwardSlashes(std::move(path));
    if (unsigned id = GetIDByPath(path))
        return LoadImage(id);
    return AddPicture(path);
}

CSize CXPicture::AddPicture(std::string path)
{
    path = withForwardSlashes(std::move(path));
    CImage image;
    const bool read = image.LoadByExtension(CString(path.c_str()));
    // Taken before the early return, so that the caller can also ask for the reason when loading
    // fails.
    m_refusal = image.Refusal();
    if (!read)
        return CSize(0, 0);
    // Path has to be set before storeImage saves the row; when nothing was stored the object gets
    // its former path back.
    const std::string oldPath = Path;
    Path = path;
    CSize size = storeImage(std::move(image));
    if (size.cx == 0)
        Path = oldPath;
    return size;
}

CSize CXPicture::SaveImage(const CImage& image)
{
    return storeImage(image);
}

// Encoded in memory: no scratch file that another process could read or replace.
CSize CXPicture::storeImage(CImage image)
{
    if (!image.IsValid())
        return CSize(0, 0);
    if (image.BitsPerPixel() > 24)
        image.ConvertTo24Bits();
    // The result is not used: for a picture that already fits it is the limits, not the picture's
    // size. The size returned below is read from the image itself.
    ScaleToFit(image, kMaxWidth, kMaxHeight);
    const std::string jpeg = image.EncodeJpeg();
    if (jpeg.empty())
        return CSize(0, 0);
    BinData.CopyBuffer(jpeg.data(), unsigned(jpeg.size()));
    Size = int(jpeg.size());
    Extension = "JPG";
    if (!QuickSave())
        return CSize(0, 0);
    // The stored picture's own size: callers keep it with their picture entries.
    return CSize(image.Width(), image.Height());
}

CSize CXPicture::LoadImage(unsigned id)
{
    const StoredPicture stored = ReadStoredPicture(*this, id);
    if (!stored.found)
        return CSize(0, 0);
    Size = stored.size;
    CImage image;
    if (!image.LoadFromMemory(stored.bytes.data(), stored.bytes.size()))
        return CSize(0, 0);
    return CSize(image.Width(), image.Height());
}

void CXPicture::Reimport(unsigned id)
{
    // A separate row object does the work, so the fields and the refusal text of this object stay
    // as they are.
    CXPicture row;
    MYSQL_RES* res = row.NewQuery("SELECT ID, Path, Size, Extension FROM %s WHERE ID=%d",
                                  row.GetFullTableName(), int(id));
    MYSQL_ROW r = res ? row.FetchRow(res) : nullptr;
    if (r)
    {
        row.ID = unsigned(row.GetIntField(r, "ID"));
        row.Path = row.GetField(r, "Path");
    }
    if (res)
        row.FreeResult(res);
    if (row.ID)
        row.AddPicture(row.Path);
}

// Every ID and path is read first: the updates run on the same connection as the reading.
void CXPicture::ReimportAll()
{
    std::vector<std::pair<unsigned, std::string>> rows;
    MYSQL_RES* res = NewQuery("SELECT ID, Path, Size, Extension FROM %s ", GetFullTableName());
    if (res)
    {
        while (MYSQL_ROW r = FetchRow(res))
            rows.emplace_back(unsigned(GetIntField(r, "ID")), GetField(r, "Path"));
        FreeResult(res);
    }
    for (const auto& [id, path] : rows)
    {
        Blank();
        // The ID is set after Blank, so that AddPicture stores into this row and does not add a
        // new one.
        ID = id;
        Path = path;
        AddPicture(path);
    }
}

CSize CXPicture::ScaleToFit(CImage& image, int maxWidth, int maxHeight)
{
    const int width = image.Width(), height = image.Height();
    if (width <= maxWidth && height <= maxHeight)
        return CSize(maxWidth, maxHeight);
    // The tighter direction decides: 4480 x 1680 within 2240 x 1680 gives factors 0.5 and 1, so
    // 0.5 and a result of 2240 x 840. A very flat picture of 10000 x 2 would get a height of 0 by
    // truncation, hence the minimum of 1.
    const double f = std::min(double(maxWidth) / width, double(maxHeight) / height);
    const int newWidth = std::max(1, int(width * f));
    const int newHeight = std::max(1, int(height * f));
    image.Resize(newWidth, newHeight);
    return CSize(newWidth, newHeight);
}
