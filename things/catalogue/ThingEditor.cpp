/*
 * Supplies the entry editor with column values and with SQL text for its lists. The list functions
 * return a statement for the caller to run, and create row objects to get full table names or, for
 * the pictures, to look up the thumbnail choice first. The two value functions run their query
 * themselves through one shared helper. The picture clean-up looks at the placements as stored, so
 * changed placements have to be saved before it is called.
 */
#include "things/catalogue/ThingEditor.h"

#include "things/catalogue/ThingPic.h"
#include "core/XAttachment.h"
#include "core/Escape.h"
#include "core/Query.h"
#include "core/RowReading.h"
#include "things/catalogue/Thing.h"
#include "things/catalogue/ThingValue.h"

namespace things
{
namespace
{
// The values of a text column of the entries, each once; the column is ours, never typed.
std::vector<std::string> werte(const char* spalte, std::string CThing::*feld)
{
    CThing reader;
    CQuery rows(reader);
    reader.NewQuery("SELECT DISTINCT %s FROM %s ORDER BY %s", spalte, reader.GetFullTableName(), spalte);
    std::vector<std::string> found;
    // The row lands in reader, so feld must be the member that belongs to spalte. DISTINCT still
    // yields one row for the empty text, which is dropped here.
    while (rows.GetRowData())
        if (!(reader.*feld).empty())
            found.push_back(reader.*feld);
    return found;
}
} // namespace

std::vector<std::string> Lagerorte()
{
    return werte("Lager", &CThing::Lager);
}

std::vector<std::string> Mengeneinheiten()
{
    return werte("ME", &CThing::ME);
}

std::string DokumenteSql(unsigned thing)
{
    CThingAtt att;
    return Format("SELECT * FROM %s WHERE IDParent=%u ORDER BY Pos", att.GetFullTableName(), thing);
}

std::string KategorienSql(unsigned thing)
{
    CThingPC pc;
    CThing names;
    // PC.ID identifies the link, not the category. The LEFT JOIN keeps a link whose category row
    // is gone, with a NULL name.
    return Format("SELECT T.Name, PC.ID FROM %s PC LEFT JOIN %s T ON PC.IDParent=T.ID WHERE PC.IDChild=%u "
                  "ORDER BY T.Name",
                  pc.GetFullTableName(), names.GetFullTableName(), thing);
}

std::string VerwandteSql(unsigned thing)
{
    CThingRelated rel;
    CThing names;
    return Format(
        "SELECT T.Name, R.* FROM %s R LEFT JOIN %s T ON R.IDRelated=T.ID WHERE R.IDParent=%u ORDER BY T.Name",
        rel.GetFullTableName(), names.GetFullTableName(), thing);
}

std::string BilderSql(unsigned thing)
{
    CThingDeal deal;
    deal.LoadByParent(thing);
    CThingPic pic;
    // With IDThumb 7 and OnlyThumb 1, the row of picture 7 gets 'only'; with OnlyThumb 0 it gets
    // 'also'.
    return Format("SELECT TP.*, IF(TP.IDPicture=%u, IF(%d, 'only', 'also'), '') AS Thumb FROM %s TP "
                  "WHERE IDParent=%u ORDER BY Pos",
                  deal.IDThumb, deal.OnlyThumb, pic.GetFullTableName(), thing);
}

void UnbenutzteBilderLoeschen(const std::set<unsigned>& pictures)
{
    for (unsigned picture : pictures)
    {
        CThingPic users;
        if (!HasRow(users, Format("SELECT ID FROM %s WHERE IDPicture=%u", users.GetFullTableName(), picture)))
        {
            CXPictureRow stored;
            if (stored.Seek(int(picture)))
                stored.QuickDelete("");
        }
    }
}
} // namespace things
