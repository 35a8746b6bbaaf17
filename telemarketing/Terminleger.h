#pragma once
// The small tables around a prospective customer: the appointment setters, the appointments a
// setter made, and the calls of setters (tlanruf) and agents (vmtermin).

#include "core/Datum.h"
#include "core/Tabelle.h"
#include "core/Zeit.h"

#include <string>

class CTerminleger : public CTabelle
{
  public:
    CTerminleger();
    CTerminleger(const CTerminleger&) = default;
    CTerminleger& operator=(const CTerminleger&) = default;

    // The login name of the setter's user; empty when the user does not exist.
    std::string GetName();
    // The first letters of the user name's leading words and of its last word, upper-cased.
    std::string GetInitialien();
    // Loads the user's setter row; its ID, 0 (record cleared) when the user is no setter.
    unsigned GetByUser(unsigned idUser);

    unsigned IDUser = 0;
};

class CTLTermin : public CTabelle
{
  public:
    CTLTermin();
    CTLTermin(const CTLTermin&) = default;
    CTLTermin& operator=(const CTLTermin&) = default;

    // Keeps one appointment per setter and person: the latest one is overwritten with this
    // record's values, deleted when this record has no date, or this record is inserted when
    // there is none and it has a date. The written row's ID, 0 when none was written or it
    // was deleted.
    int Store();
    void SetVermittler(unsigned idVermittler);

    unsigned IDPerson = 0;
    unsigned IDTerminleger = 0;
    unsigned IDVermittler = 0;
    CDatum TerminDatum;
    CZeit TerminZeit;
    int TerminErgebnis = 0;
};

class CTLAnruf : public CTabelle
{
  public:
    CTLAnruf();
    CTLAnruf(const CTLAnruf&) = default;
    CTLAnruf& operator=(const CTLAnruf&) = default;

    // Loads the person's call with the latest follow-up; its ID, 0 when the person has none.
    unsigned SeekLastWdv(unsigned idPerson);

    unsigned IDPerson = 0;
    unsigned IDTerminleger = 0; // in vmtermin: the agent
    std::string KontaktTyp;
    CDatum Datum;
    CZeit Zeit;
    std::string Bemerkung;
    std::string WdvTyp;
    CDatum WdvDatum;
    CZeit WdvZeit;
};

// The contacts of an agent with a prospective customer: the columns of a setter's call.
class CVMTermin : public CTLAnruf
{
  public:
    CVMTermin();
};
