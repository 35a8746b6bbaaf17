/*
 * Ties the catalogue's record classes to their table names, one RegisterKvTabelle call per class.
 * For CThingSel and CXSelection the name repeats the m_strTable set in the constructor, so a
 * renamed table has to change in both places.
 */
#include "things/records/ThingsTabellen.h"

#include "things/records/ThingPic.h"
#include "core/KVTabellen.h"
#include "things/records/Thing.h"
#include "things/records/ThingSel.h"
#include "things/records/ThingValue.h"
#include "things/records/ThingWord.h"
#include "things/records/Word.h"
#include "things/records/XSelection.h"

void RegisterThingsTables()
{
    RegisterKvTabelle<CThing>("things");
    RegisterKvTabelle<CThingPC>("thingspc");
    RegisterKvTabelle<CThingRelated>("thingsrelated");
    RegisterKvTabelle<CThingDeal>("thingdeal");
    RegisterKvTabelle<CThingPic>("thingpic");
    RegisterKvTabelle<CThingValDef>("thingvaldefs");
    RegisterKvTabelle<CThingTValDef>("thingtvaldefs");
    RegisterKvTabelle<CThingValue>("thingvalues");
    RegisterKvTabelle<CThingAtt>("thingatt");
    RegisterKvTabelle<CWord>("words");
    RegisterKvTabelle<CThingWord>("thingswords");
    RegisterKvTabelle<CThingSel>("thingsel");
    RegisterKvTabelle<CXSelection>("xselection");
}
