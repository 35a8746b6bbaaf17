/*
 * Fetches one picture row through the shared reader and keeps a missing row apart from empty
 * bytes.
 */
#include "immoass/property/GespeichertesBild.h"
#include "core/StoredPicture.h"
#include "core/Tabelle.h"

#include <utility>

std::optional<std::string> GespeichertesJpeg(unsigned id)
{
    CTabelle bilder;
    bilder.SetTableName("xpicture");
    StoredPicture bild = ReadStoredPicture(bilder, id);
    if (!bild.found)
        return std::nullopt;
    return std::move(bild.bytes);
}
