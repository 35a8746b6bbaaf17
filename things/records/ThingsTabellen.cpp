#include "things/ThingsTabellen.h"

#include "controls/ThingPic.h"
#include "core/KVTabellen.h"
#include "things/Thing.h"
#include "things/ThingSel.h"
#include "things/ThingValue.h"
#include "things/Word.h"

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
