#include "immoass/property/OfferCopy.h"

#include <cstdlib>

namespace offercopy
{
int deleteRowsWithoutOffer(CTabelle& table)
{
    CTabelle angebote;
    angebote.SetTableName("immobilienangebote");
    angebote.SetDatabase(table.GetDatabase());
    const std::string own = table.GetFullTableName();
    // The keys are read on a scratch object, so a cursor bound to the table stays untouched.
    CTabelle suche;
    suche.SetDatabase(table.GetDatabase());
    MYSQL_RES* res =
        suche.Query(Format("SELECT W.ID FROM %s W LEFT JOIN %s I ON W.IDAngebot=I.ID WHERE I.ID IS NULL",
                           own.c_str(), angebote.GetFullTableName())
                        .c_str());
    if (!res)
        return 0;
    std::vector<unsigned> ids;
    while (MYSQL_ROW row = suche.FetchRow(res))
        ids.push_back(unsigned(std::strtoul(suche.GetField(row, "ID").c_str(), nullptr, 10)));
    suche.FreeResult(res);
    for (unsigned id : ids)
        if (table.Seek(int(id)))
            table.QuickDelete("");
    return 1;
}
} // namespace offercopy
