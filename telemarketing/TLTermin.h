#pragma once
// An appointment a setter made for a prospective customer.

#include "core/Datum.h"
#include "core/Tabelle.h"
#include "core/Zeit.h"

#include <string>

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
    // Writes only the agent over the appointment as read; false when it was not written (another
    // desk gave it or deleted it meanwhile, which the user was told, or the write was refused).
    bool SetVermittler(unsigned idVermittler);
    // The person's appointment that the pool lists first (newest first); 0 for none.
    static unsigned Neuester(unsigned idPerson);
    // The person's appointments, newest first, with the agent's name (VMName) and the setter's
    // user name (TLName).
    std::string ListeDerPersonSql(int idPerson);

    unsigned IDPerson = 0;
    unsigned IDTerminleger = 0;
    unsigned IDVermittler = 0;
    CDatum TerminDatum;
    CZeit TerminZeit;
    int TerminErgebnis = 0;
};
