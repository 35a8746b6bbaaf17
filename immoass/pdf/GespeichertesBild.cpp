#include "immoass/pdf/GespeichertesBild.h"
#include "core/Tabelle.h"

#include <algorithm>
#include <cctype>

std::string JpegAusBlob(const std::string& blob)
{
    constexpr size_t kLaenge = 10;
    if (blob.size() < kLaenge)
        return {};
    size_t angegeben = 0;
    for (size_t i = 0; i < kLaenge; ++i)
    {
        const unsigned char c = static_cast<unsigned char>(blob[i]);
        if (!std::isdigit(c))
            return {};
        angegeben = angegeben * 10 + size_t(c - '0');
    }
    // A length prefix larger than the blob (or a Size column that says so) never reads past
    // the bytes the server sent.
    return blob.substr(kLaenge, std::min(angegeben, blob.size() - kLaenge));
}

std::optional<std::string> GespeichertesJpeg(unsigned id)
{
    CTabelle bilder;
    bilder.SetTableName("xpicture");
    MYSQL_RES* res = bilder.NewQuery("SELECT * FROM %s WHERE ID=%d", bilder.GetFullTableName(), int(id));
    MYSQL_ROW row = res ? bilder.FetchRow(res) : nullptr;
    if (!row)
    {
        if (res)
            bilder.FreeResult(res);
        return std::nullopt;
    }
    std::string blob = bilder.GetField(row, "BinData");
    bilder.FreeResult(res);
    return JpegAusBlob(blob);
}
