/*
 * Takes a picture out of a row in two cuts: first by the blob's ten-digit length, limited to the
 * bytes present, then by the Size column.
 */
#include "core/StoredPicture.h"
#include "core/Tabelle.h"

#include <algorithm>
#include <cctype>

std::string StoredPictureBytes(const std::string& blob)
{
    constexpr size_t kLength = 10;
    if (blob.size() < kLength)
        return {};
    size_t announced = 0;
    for (size_t i = 0; i < kLength; ++i)
    {
        const unsigned char c = static_cast<unsigned char>(blob[i]);
        if (!std::isdigit(c))
            return {};
        announced = announced * 10 + size_t(c - '0');
    }
    // A header of 0000000005 before 8 bytes gives 5 of them, before 3 bytes all 3, so substr stays
    // in range.
    return blob.substr(kLength, std::min(announced, blob.size() - kLength));
}

// A missing row or a refused query leaves found false, with size 0 and no bytes.
StoredPicture ReadStoredPicture(CTabelle& table, unsigned id)
{
    StoredPicture picture;
    MYSQL_RES* res = table.NewQuery("SELECT * FROM %s WHERE ID=%d", table.GetFullTableName(), int(id));
    MYSQL_ROW row = res ? table.FetchRow(res) : nullptr;
    if (row)
    {
        picture.found = true;
        picture.size = table.GetIntField(row, "Size");
        picture.bytes = StoredPictureBytes(table.GetField(row, "BinData"));
        // The count in Size wins over trailing bytes; fewer bytes than announced are taken as they are.
        if (picture.size >= 0 && size_t(picture.size) < picture.bytes.size())
            picture.bytes.resize(size_t(picture.size));
    }
    if (res)
        table.FreeResult(res);
    return picture;
}
