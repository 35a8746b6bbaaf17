#pragma once
// The "Vertraute Kosten" of a property: yearly amounts that apply from their year on, and their
// copies kept with a saved offer.

#include "core/Money.h"
#include "core/Tabelle.h"
#include "immoass/calc/OfferCopy.h"

class CVKosten : public CTabelle
{
  public:
    CVKosten();
    // The costs of the parent, by key, for their grid.
    std::string GridSql(int idParent);
    CVKosten(const CVKosten& other) = default;
    // Both assignments take every column, the key included; the table binding stays.
    CVKosten& operator=(const CVKosten& other);
    CVKosten& operator=(const CVKosten* other);

    // The amount of the last row not after the year; the purchase year gets the share of the
    // months from the purchase on. 0 when the property does not exist.
    CMoney GetVKosten(unsigned idImmobilie, int jahr);
    // The year after the last row, or the purchase year when there is none.
    int GetNextFreeJahr(unsigned idImmobilie);

    int Jahr = 0;
    CMoney Betrag;

  protected:
    explicit CVKosten(const char* tabelle);
    // The property's purchase date; false when the property does not exist.
    bool Kaufdatum(unsigned idImmobilie, CDatum& kauf);
};

class CVKostenAngebot : public OfferCopy<CVKosten, CVKostenAngebot>
{
  public:
    CVKostenAngebot();
    CVKostenAngebot(const CVKostenAngebot& other) = default;
    CVKostenAngebot& operator=(const CVKostenAngebot& other) = default;
    using OfferCopy::operator=;

    // Replaces the offer's copies by copies of the property's rows, stored under idParent.
    void SaveVKosten(unsigned idAngebot, unsigned idImmobilie, unsigned idParent);
    void SetIDAngebotByIDForeignAngebot(unsigned alt, unsigned neu);

    int IDVKosten = 0;

    static int CVKostenAngebot::*LiveKey() { return &CVKostenAngebot::IDVKosten; }
};
