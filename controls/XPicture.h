#pragma once
// CXPicture: the picture store with its pictures: a file is decoded, reduced to the store's limits
// and kept as JPEG in its row.

#include "core/XAttachment.h"
#include "platform/afxbase/Geometry.h"

#include <string>

class CImage;

class CXPicture : public CXPictureRow
{
  public:
    // The size of the stored picture of the path; the file is read only when the path has no
    // row yet. ID is afterwards the picture's ID, 0 when nothing could be stored.
    CSize Import(std::string path);
    // Stores the picture file as JPEG: into the loaded row when ID is set, else as a new row.
    // The size of the stored picture, (0, 0) when nothing was stored.
    CSize AddPicture(std::string path);
    // Stores a picture held in memory into the loaded row; Path stays.
    CSize SaveImage(const CImage& image);
    // Reads the row and decodes its picture; (0, 0) when there is no such row.
    CSize LoadImage(unsigned id);
    // A new import of the file at the row's stored path; a row whose file is gone keeps its
    // picture.
    void Reimport(unsigned id);
    void ReimportAll();
    // Why the last import refused a readable picture, in German; empty when it did not.
    const std::string& Refusal() const { return m_refusal; }

    // Reduces a picture larger than the limits in either direction proportionally and returns
    // the new size; a picture that fits stays and the result is the limits themselves.
    static CSize ScaleToFit(CImage& image, int maxWidth, int maxHeight);

    static constexpr int kMaxWidth = 2240;
    static constexpr int kMaxHeight = 1680;

  private:
    CSize storeImage(CImage image);

    std::string m_refusal;
};
