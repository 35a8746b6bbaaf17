#pragma once
// A prospective customer: the telemarketing row of a person (table potentiellerkunde), who
// holds it (setter, agent), its state and lock, the agreed appointment, and what the setter
// learned. Every change of hands writes a dated sentence into the history (CPkHistory).

#include "core/Datum.h"
#include "core/Money.h"
#include "core/Number.h"
#include "core/Tabelle.h"
#include "core/Zeit.h"
#include "telemarketing/PkHistory.h"

#include <functional>
#include <string>
#include <vector>

class CPerson;
class CTerminleger;
class CTLTermin;

class CPotentiellerKunde : public CTabelle
{
  public:
    // The states of KI.
    enum
    {
        kNeu = 0,
        kKeinInteresse = 1,
        kZurueck = 2,
        kZugewiesen = 3,
        kErledigt = 4,
    };

    CPotentiellerKunde();
    CPotentiellerKunde(const CPotentiellerKunde& other) = default;
    CPotentiellerKunde& operator=(const CPotentiellerKunde& other) = default;

    // The history sentence's text of a result code; a single blank for 0, empty outside 0 to 8.
    static const char* TerminErgebnisText(int code);

    // Look-ups
    unsigned GetByPerson(unsigned idPerson);
    // Whether the agent has appointments before heute (yyyymmdd) without a result.
    static bool HatOffeneTermine(int idVermittler, long heute);
    // Those appointments, the earliest first: the prospect's ID, the appointment as
    // "dd.mm.yyyy hh:mm" (the time only when set), the person's name and the result code.
    struct OffenerTermin
    {
        unsigned id = 0;
        std::string termin;
        std::string person;
        int ergebnis = 0;
    };
    static std::vector<OffenerTermin> OffeneTermine(int idVermittler, long heute);
    // Before the pool deletes the prospect's row: its private address with the persons and
    // activities there, and the person's history, appointments and reminders. Nothing for a
    // row that cannot be read.
    static void AbhaengigeDatenLoeschen(int id);
    // Frees every customer the setter holds; states and history stay. False, after telling
    // the user, when the write failed.
    bool ReleaseTerminleger(unsigned idTerminleger);
    // The ID of the first row of a list's query ("WHERE 1" its condition) whose company,
    // address source or "Name Vorname" begins with the typed text; 0 when none.
    unsigned FindFirmenName(const std::string& text, const std::string& query);
    unsigned FindAdressquelle(const std::string& text, const std::string& query);
    unsigned FindName(const std::string& text, const std::string& query);
    // The customers no setter holds and that are not locked.
    CNumber CountFree(int sperrtage);
    // Loads or makes the person's row, sets the person and the address source, saves.
    unsigned SaveForPerson(CPerson& person, const std::string& adressquelle);
    // LastContact = the date (today when none), written with the rest of this record but the
    // pool's columns, which stay as the row holds them (see UpdateKeepingPool).
    void SetLastContact();
    void SetLastContact(const CDatum& datum);
    // Writes the record, but the columns that the pool's moves change (setter, agent, hand-out,
    // last contact, state, agent's status) keep what the row holds now. For a card or dialog
    // that read the prospect a while ago; false when the row is gone or the write failed.
    bool UpdateKeepingPool();
    void InsertTLTermin();
    void StoreTLTermin();

    // Whether LastContact lies within the lock period.
    bool IsGesperrt(int sperrtage) const;

    // State operations: each decides on the row as it stands on the server, not as it was read,
    // and writes it together with its history sentences; false (and no sentence) when the row
    // is gone or its write failed. A move that the row's present state does not allow is left
    // out and counts as done; only AssignToTerminleger tells it, by false.
    bool AssignToTerminleger(CTerminleger& tl, int sperrtage);
    bool IssueToTerminleger(CTerminleger& tl);
    bool IssueToVermittler(unsigned idVermittler);
    // The prospect goes to the agent only together with its appointment (0: none), both in one
    // unit or neither; an appointment another desk deleted or changed meanwhile is told.
    bool IssueWithAppointment(unsigned idTermin, unsigned idVermittler);
    // The IDs of the prospects with an appointment date; false when the look-up was refused.
    bool MitTerminDatum(std::vector<unsigned>& ids);
    // Loads the prospect and copies its appointment to the setter's appointments in one unit: a
    // lost connection leaves no half-written row. False when the prospect was not loaded or the
    // unit not committed.
    bool TLTerminUebernehmen(unsigned id);
    bool ReturnFromTerminleger();
    bool SetKeinInteresse();
    bool SetErledigt(bool byVermittler);
    bool UnassignTerminleger();
    bool ClearSperre();
    bool ClearErledigt();
    bool ReturnFromVermittler(int vmStatus);
    bool SetTerminErgebnis(int code);

    // Maintenance
    // Gives every row missing an address ID the person's business and private address.
    void RepairAdressIDs();
    // Sets the follow-up columns from the calls and adds the reminders that are missing;
    // existing reminders, open or done, stay as they are.
    void BuildReminders();

    unsigned IDPerson = 0;
    unsigned IDAdrFirma = 0;
    unsigned IDAdrPrivat = 0;
    unsigned IDTerminleger = 0;
    unsigned IDVermittler = 0;
    CDatum Zugewiesen;
    CDatum LastContact;
    std::string Adressquelle;
    std::string Branche;
    std::string Vorzimmer;
    std::string TelVorzimmer;
    CMoney BruttoEK;
    CMoney Steuerlast;
    std::string AndererOrt;
    CDatum TerminDatum;
    CZeit TerminZeit;
    int TerminErgebnis = 0;
    int KI = 0;
    int VMStatus = 0;
    CDatum TLWdvDatum;
    CZeit TLWdvZeit;
    CDatum VMWdvDatum;
    CZeit VMWdvZeit;
    int TerminOrt = 0; // 0 not chosen, 1 business, 2 private, 3 another place
    std::string Motiv;
    int MSteuer = 0;
    int MRente = 0;
    int MInflation = 0;
    int MAnlage = 0;
    std::string Huerde;
    int HPartner = 0;
    int HAngst = 0;
    int HSteuerberater = 0;
    std::string Unterlagen;
    int UExpose = 0;
    int UKaufvertrag = 0;
    int UTeilungs = 0;
    int UImmoordner = 0;
    std::string Situation;
    int Mieter = 0;
    int Eigentuemer = 0;
    int blau = 0;
    int gruen = 0;
    int rot = 0;
    int gekauft = 0;

    CPkHistory m_History;

  private:
    // A setter's appointment with this row's person, setter, agent, date, time and result.
    CTLTermin termin();
    unsigned findFirst(const char* column, const std::string& text, const std::string& query);
    std::string terminlegerName(unsigned idTerminleger);
    std::string vermittlerName(unsigned idVermittler);
    enum class Zug
    {
        Gemacht, // written with its history lines
        Nichts,  // nothing to do on the row as it stands now
        Fehler,  // the row is gone or a write failed; nothing written
    };
    // Reads the row again under its lock and lets `change` decide on it and set the members
    // and the history lines (false: nothing to do); writes the row and the lines together.
    Zug move(const std::function<bool(std::vector<std::string>&)>& change);
    // UpdateKeepingPool, then `then` (may be empty) sets what the caller changes on top.
    bool storeKeepingPool(const std::function<void()>& then);
    // Hands the row back from its setter (members only); the history line of it.
    std::string returnFromTerminleger();
    // Follow-ups of one call table into the two columns, and reminders for the callers' users.
    void buildRemindersFrom(CTabelle& calls, bool agents);
};
