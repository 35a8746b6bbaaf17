#pragma once
// The attachment and picture store: files that records refer to are kept whole in the table
// xattachment; pictures are kept in xpicture, always as JPEG of at most 2240 x 1680 pixels.
// Records of the modules store only the ID of such a row.

#include "core/Blob.h"
#include "core/Tabelle.h"

#include <string>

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

// A row of the picture store as the records see it: its ID, file and path. Reading, reducing and
// storing the pictures themselves is left to the window side, which decodes them.
class CXPictureRow : public CXAttachment
{
  public:
    CXPictureRow();
};
