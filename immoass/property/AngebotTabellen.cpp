/*
 * Ties eight record classes to their database table names through RegisterKvTabelle, so that the
 * table check covers them; the name must be that of the table which holds the class's records.
 */
#include "immoass/property/AngebotTabellen.h"

#include "core/KVTabellen.h"
#include "immoass/property/DepotEinzahlungAngebot.h"
#include "immoass/property/EinkommenAngebot.h"
#include "immoass/property/ImmoErwerberTextAngebot.h"
#include "immoass/property/ImmobilienAngebot.h"
#include "immoass/property/MietenAngebot.h"
#include "immoass/property/SteuerdatenAngebot.h"
#include "immoass/property/WerbungskostenAngebot.h"

void RegisterAngebotTables()
{
    RegisterKvTabelle<CImmobilienAngebot>("immobilienangebote");
    RegisterKvTabelle<CMietenAngebot>("mietenangebote");
    RegisterKvTabelle<CWerbungskostenAngebot>("werbungskostenangebote");
    RegisterKvTabelle<CSteuerdatenAngebot>("steuerdatenangebote");
    RegisterKvTabelle<CEinkommenAngebot>("einkommenangebote");
    // The one entry that is not an offer copy; the copy of the same deposits has its own entry
    // next.
    RegisterKvTabelle<CDepotEinzahlung>("depoteinzahlungen");
    RegisterKvTabelle<CDepotEinzahlungAngebot>("depoteinzahlungangebote");
    RegisterKvTabelle<CImmoErwerberTextAngebot>("immoerwerbertextangebote");
}
