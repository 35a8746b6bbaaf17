/*
 * Runs the bulk writes needed when a buyer or an address is removed: one clears the offers' copied
 * data, the other resets shares.
 */
#include "immoass/property/ErwerberAenderungen.h"

#include "core/Escape.h"
#include "core/InsertFailure.h"
#include "immoass/property/EinkommenAngebot.h"
#include "immoass/property/SteuerdatenAngebot.h"

#include <string>

namespace erwerber
{
bool AngebotsdatenLoeschen(unsigned idAdr)
{
    const std::string condition = Format("IDAdr=%u", idAdr);
    CSteuerdatenAngebot steuerdaten;
    // Both deletes run before the results are combined, so a refused first one does not keep the
    // second from being tried.
    const bool steuerdatenWeg = steuerdaten.Delete(condition.c_str()) != 0;
    CEinkommenAngebot einkommen;
    const bool einkommenWeg = einkommen.Delete(condition.c_str()) != 0;
    return steuerdatenWeg && einkommenWeg;
}

bool AnteileZuruecksetzen(CErwerber& erwerber, unsigned owner)
{
    return ExecuteWrite(erwerber, Format("UPDATE %s SET Anteil=100 WHERE IDOwner=%u",
                                         erwerber.GetFullTableName(), owner)) != 0;
}
} // namespace erwerber
