/*
 * Pairs the catalogue's thirteen tables with the classes that map their rows, so that code working
 * on tables in general can reach them by name.
 */
#include "things/catalogue/ThingsTabellen.h"

#include "things/catalogue/ThingPic.h"
#include "core/KVTabellen.h"
#include "things/catalogue/Thing.h"
#include "things/catalogue/ThingSel.h"
#include "things/catalogue/ThingValue.h"
#include "things/catalogue/ThingWord.h"
#include "things/catalogue/Word.h"
#include "things/catalogue/XSelection.h"

void RegisterThingsTables()
{
    // The text repeats the table name the class sets itself: CWord's constructor sets "words" and
    // CXSelection's sets "xselection". Change both places together.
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
