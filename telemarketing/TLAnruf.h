#pragma once
// A call of an appointment setter to a prospective customer (table tlanruf), with its follow-up.

#include "core/Datum.h"
#include "core/Tabelle.h"
#include "core/Zeit.h"

#include <functional>
#include <string>

class CTLAnruf : public CTabelle
{
  public:
    CTLAnruf();
    CTLAnruf(const CTLAnruf&) = default;
    CTLAnruf& operator=(const CTLAnruf&) = default;

    // Loads the person's call with the latest follow-up; its ID, 0 when the person has none.
    unsigned SeekLastWdv(unsigned idPerson);
    // Loads the person's calls one after the other, the latest first, and calls zeile for each
    // while its fields are loaded; nothing when the server refuses the look-up.
    void JeAnrufDerPerson(unsigned idPerson, const std::function<void()>& zeile);
    // The person's calls, latest first, with the call and the follow-up each as one text of date,
    // time and kind (Anruf, Wiedervorlage); an empty date gives an empty text.
    std::string RasterDerPersonSql(int idPerson);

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
