/*
 * Registers the loan, its interest and repayment stages, the bank conditions and the costs by
 * table name, one class per name. Live tables and offer copies are separate entries.
 */
#include "immoass/property/DarlehenTabellen.h"

#include "core/KVTabellen.h"
#include "immoass/property/Darlehen.h"
#include "immoass/property/DarlehenAngebot.h"
#include "immoass/calc/Darlehenskondition.h"
#include "immoass/property/Tilgungssatz.h"
#include "immoass/property/TilgungssatzAngebot.h"
#include "immoass/calc/VKosten.h"
#include "immoass/property/Zinssatz.h"

void RegisterDarlehenTables()
{
    RegisterKvTabelle<CDarlehen>("darlehen");
    // The name must agree with the one the class passes to its base, as the constructor of
    // CDarlehenAngebot does here.
    RegisterKvTabelle<CDarlehenAngebot>("darlehenangebote");
    RegisterKvTabelle<CZinssatz>("zinssatz");
    RegisterKvTabelle<CTilgungssatz>("tilgungssatz");
    RegisterKvTabelle<CZinssatzDK>("zinssatzdk");
    RegisterKvTabelle<CZinssatzAngebot>("zinssatzangebote");
    RegisterKvTabelle<CTilgungssatzAngebot>("tilgungssatzangebote");
    RegisterKvTabelle<CDarlehenskondition>("darlehenskonditionen");
    RegisterKvTabelle<CVKosten>("vkosten");
    RegisterKvTabelle<CVKostenAngebot>("vkostenangebote");
}
