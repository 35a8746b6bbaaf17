#pragma once
// The attachment and picture store: files that records refer to are kept whole in the table
// xattachment; pictures are kept in xpicture, always as JPEG of at most 2240 x 1680 pixels.
// Records of the modules store only the ID of such a row.

#include "core/Blob.h"
#include "core/Tabelle.h"
#include "platform/afxbase/Geometry.h"

#include <string>

class CImage;

class CXAttachment : public CTabelle
{
  public:
    CXAttachment();

    // Loads the row stored under the path ("\" read as "/"); 0 when there is none.
    unsigned GetIDByPath(std::string path);
    // Stores the whole file once per path: an existing row's ID is returned without reading
    // the file; 0 and no row for a file that yields no bytes.
    unsigned AddFile(std::string path);
    // Replaces the file of the loaded row; 0 without a loaded row or when the file yields no
    // bytes.
    unsigned UpdateFile(std::string path);
    std::string GetFileName() const;

    CBlob BinData;
    std::string Path;
    int Size = 0;
    std::string Extension;

  protected:
    // Reads the file into BinData and sets Path, Size and Extension; false for no bytes.
    bool readFile(const std::string& path);
};

class CXPicture : public CXAttachment
{
  public:
    CXPicture();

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
