/*
 * Registers each record class under its table name; a live table and its offer counterpart, such
 * as vkosten and vkostenangebote, are separate entries, so registering one does not cover the
 * other.
 */
#include "immoass/finance/DarlehenTabellen.h"

#include "core/KVTabellen.h"
#include "immoass/calc/Darlehen.h"
#include "immoass/finance/DarlehenAngebot.h"
#include "immoass/finance/Darlehenskondition.h"
#include "immoass/finance/VKosten.h"
#include "immoass/finance/Zinssatz.h"

void RegisterDarlehenTables()
{
    RegisterKvTabelle<CDarlehen>("darlehen");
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
