#pragma once
// A saved offer's snapshot of a property (table immobilienangebote): every column of
// immobilien, then the live property it was taken from, the buyer, the offer's name and the
// day it was saved.

#include "core/Datum.h"
#include "immoass/property/Immobilie.h"

#include <string>

class CImmobilienAngebot : public CImmobilie
{
  public:
    CImmobilienAngebot();
    CImmobilienAngebot(const CImmobilienAngebot& other) = default;
    CImmobilienAngebot& operator=(const CImmobilienAngebot& other) = default;
    ~CImmobilienAngebot() override = default;

    // Takes the live record's columns; the offer keeps its own ID and remembers the live one.
    CImmobilienAngebot& operator=(const CImmobilie* immobilie);
    // Takes another offer's columns, its ID and the offer's own columns included.
    CImmobilienAngebot& operator=(const CImmobilienAngebot* other);

    unsigned int IDImmobilie = 0;
    unsigned int IDAdr = 0;
    std::string Angebotsbezeichnung;
    CDatum Datum;

  private:
    void copyOwnColumns(const CImmobilienAngebot& other);
};
