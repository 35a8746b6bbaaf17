/*
 * Collects the fee names from the properties and then the proposals into one list that starts with
 * the standard name. Each table's names arrive sorted, but the two groups are not merged into one
 * order.
 */
#include "immoass/property/MietgarantieTexte.h"

#include "immoass/property/ImmobilienAngebot.h"
#include "platform/afxbase/String.h"

namespace
{
bool gleichOhneGross(const std::string& a, const std::string& b)
{
    return CString(a.c_str()).CompareNoCase(b.c_str()) == 0;
}
} // namespace

std::vector<std::string> MietgarantieTexte(CDatenbank* db)
{
    std::vector<std::string> texte{"Mietgarantiegebühr"};
    CImmobilie objekte;
    CImmobilienAngebot angebote;
    for (CTabelle* leser : {static_cast<CTabelle*>(&objekte), static_cast<CTabelle*>(&angebote)})
    {
        leser->SetDatabase(db);
        MYSQL_RES* res = leser->NewQuery(
            "SELECT DISTINCT MietgarantieText FROM %s WHERE LENGTH(TRIM(MietgarantieText)) > 0 ORDER BY "
            "MietgarantieText",
            leser->GetFullTableName());
        // A table that cannot be read adds nothing; the other one still counts.
        if (!res)
            continue;
        while (MYSQL_ROW row = leser->FetchRow(res))
        {
            const std::string text = row[0] ? row[0] : "";
            bool da = false;
            // DISTINCT works within one table only, so repeats across both tables and of the
            // standard name are caught here.
            for (const std::string& t : texte)
                da = da || gleichOhneGross(t, text);
            if (!da)
                texte.push_back(text);
        }
        leser->FreeResult(res);
    }
    return texte;
}
