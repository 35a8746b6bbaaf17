/*
 * Ties each telemarketing record class to its table name through RegisterKvTabelle; a further
 * table needs its own line here.
 */
#include "telemarketing/TelemarketingTabellen.h"

#include "core/KVTabellen.h"
#include "telemarketing/PkHistorie.h"
#include "telemarketing/PotentiellerKunde.h"
#include "telemarketing/TLAnruf.h"
#include "telemarketing/TLTermin.h"
#include "telemarketing/Terminleger.h"
#include "telemarketing/VMTermin.h"

void RegisterTelemarketingTables()
{
    RegisterKvTabelle<CTerminleger>("terminleger");
    RegisterKvTabelle<CTLTermin>("tltermin");
    RegisterKvTabelle<CTLAnruf>("tlanruf");
    RegisterKvTabelle<CVMTermin>("vmtermin");
    RegisterKvTabelle<CPotentiellerKunde>("potentiellerkunde");
    // pkhistory and pkhistorie are two tables with two record classes, despite names that differ
    // in the ending only.
    RegisterKvTabelle<CPkHistory>("pkhistory");
    RegisterKvTabelle<CPkHistorie>("pkhistorie");
}
