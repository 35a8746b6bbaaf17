/*
 * Builds one record object after another and calls Exists(1) on each, without looking at the
 * result, so a negative answer for one table does not keep the later ones from their turn.
 */
#include "immoass/view/ImmoassTablesCheck.h"

#include "core/Global.h"
#include "immoass/property/Darlehen.h"
#include "immoass/calc/Darlehenskondition.h"
#include "immoass/property/Zinssatz.h"
#include "immoass/property/Immobilie.h"
#include "immoass/property/MietJahr.h"
#include "immoass/property/Reservierung.h"
#include "immoass/property/Steuerdaten.h"
#include "immoass/property/Werbungskosten.h"
#include "family/kvdata/records/Eigenschaft.h"
#include "family/kvdata/records/Wertauswahl.h"
#include "family/kvdata/windows/User.h"
#include "family/kvdata/records/Vermittler.h"
#include "family/kvimmoass/records/Adresse.h"
#include "family/kvimmoass/records/Person.h"

// C linkage gives the function an undecorated name, so a caller can look it up without C++ name
// mangling.
extern "C" void CheckImmoassTables()
{
    CAdresse adresse;
    adresse.Exists(1);
    CEigenschaft eigenschaft;
    // The name is given before the first call on this record; the view initialises its own
    // property record with the same one.
    eigenschaft.Init("adreigenschaft");
    eigenschaft.Exists(1);
    // The property's texts are a separate object and need their own call.
    eigenschaft.GetText().Exists(1);
    CPerson person;
    person.Exists(1);
    CUser user;
    user.Exists(1);
    CVermittler vermittler;
    vermittler.Exists(1);
    CGlobal global(0);
    global.Exists(1);
    CImmobilie immobilie;
    immobilie.Exists(1);
    CMietJahr miete;
    miete.Exists(1);
    CWerbungskosten werbungskosten;
    werbungskosten.Exists(1);
    CDarlehen darlehen;
    darlehen.Exists(1);
    CReservierung reservierung;
    reservierung.Exists(1);
    CEinkommen einkommen;
    einkommen.Exists(1);
    CSteuerdaten steuerdaten;
    steuerdaten.Exists(1);
    CDarlehenskondition kondition;
    kondition.Exists(1);
    CWertauswahl wertauswahl;
    wertauswahl.Exists(1);
    CZinssatz zinssatz;
    zinssatz.Exists(1);
}
