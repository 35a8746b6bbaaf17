#include "fibu/records/Autokorrekturen.h"

#include "core/Escape.h"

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
    return eintrag.Update(eintragMitCode(alterCode, owner).c_str()) != 0;
}

bool AutokorrekturLoeschen(CAutokorrektur& eintrag, const CString& code, unsigned owner)
{
    return eintrag.Delete(eintragMitCode(code, owner).c_str()) != 0;
}
