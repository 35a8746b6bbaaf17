#pragma once
// A stored bank condition: lender, payout in percent, nominal and effective rate and the
// fixed-interest years. CDarlehen::SetBestKondition takes the one with the lowest effective rate.

#include "core/Datum.h"
#include "core/Money.h"
#include "core/Tabelle.h"
#include "core/Zeit.h"

#include <string>

class CDarlehenskondition : public CTabelle
{
  public:
    CDarlehenskondition();
    // Every condition with its term worded (Festschreibung), by effective rate.
    std::string ListeSql();
    CDarlehenskondition(const CDarlehenskondition& other) = default;
    // Every column, the key included; the table binding stays.
    CDarlehenskondition& operator=(const CDarlehenskondition& other);

    CMoney NominalZinssatz;
    CMoney EffektivZinssatz;
    CMoney Auszahlung;
    int Laufzeit = 0;
    std::string Kreditinstitut;
    CDatum Datum;
    CZeit Zeit;

  private:
    void RegisterColumns();
};
