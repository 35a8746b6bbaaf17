#pragma once
// A garage or parking space of a unit (table imgaragen), with its rents at a date.

#include "core/Tabelle.h"
#include "propadmin/records/IMMiete.h"
#include "propadmin/records/IMSpalten.h"

#include <string>
#include <vector>

class CIMGarage : public CTabelle
{
  public:
    CIMGarage();

    // "Beschreibung (Einheit …), Projekt, Objekt, Einheit …".
    std::string GetBezeichnung();

    // The garage's row of the status, or of any status, in force at the date (unset: today).
    CIMMiete GetMieteStatusStichtag(int status, CDatum datum);
    CIMMiete GetMieteStichtag(CDatum datum);
    // The target rent of the latest target row starting on or after the date; 0 when none.
    CMoney GetSollMiete(CDatum datum);

    // The descriptions used so far, sorted, for the garage pane's box.
    std::vector<std::string> Beschreibungen();
    // The unit's garages by description.
    std::string ListeNachEinheit(int idEinheit);

    KV_IMGARAGE_SPALTEN(KV_PROPADMIN_MEMBER)
};
