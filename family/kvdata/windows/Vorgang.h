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

    // The statements of the activity lists, read through this table.
    // The activities of an address with their status and the user's name (Bearbeiter).
    std::string AdresseListeSql(CTabelle& user, int idAdr, const char* order);
    // The follow-ups due: not done (done when erledigt) from von to bis (0: open), of the
    // address and the user (0: any) whose title starts with titel; " WHERE ..." over the
    // activities V and the addresses A.
    static std::string WiedervorlagenBedingung(bool erledigt, const CDatum& von, const CDatum& bis, int idAdr,
                                               int idUser, const std::string& titel);
    // The follow-ups of the condition with the user's name and the address's search term.
    std::string WiedervorlagenSql(CTabelle& adresse, CTabelle& user, const char* where, const char* order);
    // How many follow-ups the condition finds.
    static int WiedervorlagenAnzahl(CTabelle& adresse, CTabelle& user, const char* where);
    // The titles of the activities of the conditions (" ..." after WHERE), each with its count.
    std::string TitelAnzahlSql(const char* conditions);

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

    // Every title with its marks, for the list of ready-made titles.
    std::string ListeSql();

    std::string Titel;
    int Kontaktereignis = 0; // the title counts as a contact event
    int Versandvorgang = 0;  // the title counts as a mailing event
};
