#include "fibu/records/Autokorrekturen.h"

#include "core/Escape.h"

#include <string>

namespace
{
// The condition of the user's entry with that code.
std::string eintragMitCode(const CString& code, unsigned owner)
{
    return "Code='" + Escape(code.GetString()) + "' AND IDOwner=" + std::to_string(owner);
}
} // namespace

MYSQL_RES* AutokorrekturenLaden(CAutokorrektur& eintrag, unsigned owner, const std::string& sortierung)
{
    return eintrag.Query(Format("SELECT * FROM %s WHERE IDOwner=%u ORDER BY %s", eintrag.GetFullTableName(),
                                owner, sortierung.c_str())
                             .c_str());
}

bool AutokorrekturAendern(CAutokorrektur& eintrag, const CString& alterCode, unsigned owner)
{
    // The entry with that code; when there is none, another desk may have renamed or deleted
    // the loaded one, which its store then tells.
    CAutokorrektur gefunden(owner);
    gefunden.SetDatabase(eintrag.GetDatabase());
    MYSQL_RES* res = gefunden.NewQuery("SELECT ID FROM %s WHERE %s", gefunden.GetFullTableName(),
                                       eintragMitCode(alterCode, owner).c_str());
    MYSQL_ROW row = gefunden.FetchRow(res);
    const unsigned id = row && row[0] ? unsigned(std::stoul(row[0])) : 0;
    gefunden.FreeResult(res);
    if (id)
        eintrag.ID = id;
    else if (!eintrag.ID)
        return false;
    // Only the columns this desk changed, over the entry as it read it.
    return eintrag.UpdateChanged() != 0;
}

bool AutokorrekturLoeschen(CAutokorrektur& eintrag, const CString& code, unsigned owner)
{
    return eintrag.Delete(eintragMitCode(code, owner).c_str()) != 0;
}
