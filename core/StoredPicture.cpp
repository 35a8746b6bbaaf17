#include "core/StoredPicture.h"
#include "core/Tabelle.h"

StoredPicture ReadStoredPicture(CTabelle& table, unsigned id)
{
    StoredPicture picture;
    MYSQL_RES* res = table.NewQuery("SELECT * FROM %s WHERE ID=%d", table.GetFullTableName(), int(id));
    MYSQL_ROW row = res ? table.FetchRow(res) : nullptr;
    if (row)
    {
        picture.found = true;
        picture.size = table.GetIntField(row, "Size");
        std::string blob = table.GetField(row, "BinData");
        if (blob.size() > 10)
            picture.bytes = blob.substr(10);
        // The count in Size wins over trailing bytes; fewer bytes than announced are taken as they are.
        if (picture.size >= 0 && size_t(picture.size) < picture.bytes.size())
            picture.bytes.resize(size_t(picture.size));
    }
    if (res)
        table.FreeResult(res);
    return picture;
}
