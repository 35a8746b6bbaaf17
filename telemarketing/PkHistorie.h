#pragma once
// The older assignment log; nothing adds rows, the deletion of a customer removes them.

#include "core/Datum.h"
#include "core/Tabelle.h"
#include "core/Zeit.h"

class CPkHistorie : public CTabelle
{
  public:
    CPkHistorie();
    ~CPkHistorie() override = default;

    // Loads the person's open assignment to the setter; its ID, 0 when none.
    unsigned SeekOpen(unsigned idPerson, unsigned idTerminleger);

    unsigned IDPerson = 0;
    unsigned IDTerminleger = 0;
    unsigned IDVermittler = 0;
    CDatum Zugewiesen;
    CDatum Zurueckgegeben;
    CDatum TerminDatum;
    CZeit TerminZeit;
    int KI = 0;
};
