#pragma once
// The activities of addresses (table vorgang): dated contact events with a title, a text,
// the user who handled them and an optional follow-up date; and the ready-made activity
// titles (table vorgangstandard) that the activity editor offers.

#include "core/Datum.h"
#include "core/Tabelle.h"
#include "core/Zeit.h"

#include <string>

class CVorgang : public CTabelle
{
  public:
    CVorgang();
    CVorgang(const CVorgang&) = default;
    CVorgang& operator=(const CVorgang&) = default;

    // Logs an event for an address as the current user, today and now, without undo entry;
    // the new ID.
    UINT InsertUserVorgang(UINT idAdr, const std::string& titel);
    // The name of the user IDUser.
    std::string GetUser();
    // Loads the activity with the record's title, date and time, or inserts the record (with
    // undo entry) when there is none; always 0, the caller reads ID.
    UINT Add();
    // Points the activities imported with a foreign address key at an address.
    void SetIDAdrByIDForeignAdr(const std::string& idForeignAdr, UINT idAdr);
    // Links imported activities to the users whose name they carry.
    void SetIDUserByUserName();
    // Removes the activities whose address no longer exists, without undo entries; 0 when the
    // search fails.
    int DeleteUnuseables() override;

    unsigned IDAdr = 0;
    unsigned IDUser = 0;
    std::string Titel;
    CDatum Datum;
    CZeit Zeit;
    CDatum Wiedervorlagedatum;
    int Erledigt = 0;
    std::string Text;
    std::string IDForeignAdr;
    std::string User;
};

class CVorgangStandard : public CTabelle
{
  public:
    CVorgangStandard();
    CVorgangStandard(const CVorgangStandard&) = default;
    CVorgangStandard& operator=(const CVorgangStandard&) = default;

    std::string Titel;
    int Kontaktereignis = 0; // the title counts as a contact event
    int Versandvorgang = 0;  // the title counts as a mailing event
};
