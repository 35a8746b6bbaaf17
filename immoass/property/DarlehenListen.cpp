/*
 * Builds the SQL text for two lists without running it; the table objects passed in serve only to
 * supply their full table names.
 */
#include "immoass/property/DarlehenListen.h"

#include "core/Escape.h"

namespace darlehenlisten
{
std::string Tilgungssaetze(CTilgungssatz& stufe, int idDarlehen)
{
    return Format("SELECT *, CONCAT(Dauer, ' Jahre') AS Jahre FROM %s WHERE IDDarlehen=%d ORDER BY ID",
                  stufe.GetFullTableName(), idDarlehen);
}

std::string KeineKosten(CVKosten& kosten)
{
    return Format("SELECT * FROM %s WHERE 0", kosten.GetFullTableName());
}
} // namespace darlehenlisten
