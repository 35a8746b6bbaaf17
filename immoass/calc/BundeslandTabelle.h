#pragma once
// Federal state of a German postcode and the real-estate transfer tax rate of that state at a
// date. The postcode ranges and the rates by date are tables in BundeslandTabelle.cpp: a new
// rate is one new row there.

#include "core/Datum.h"
#include "core/Money.h"

#include <string>
#include <vector>

// Postcodes are numbers: 01001 is 1001.
struct PlzBereich
{
    int PlzVon;
    int PlzBis;
    std::string Bundesland;
};

class CBundeslandTabelle
{
  public:
    CBundeslandTabelle();
    ~CBundeslandTabelle() = default;

    void AddPlzBereich(int PlzVon, int PlzBis, std::string Bundesland);
    // The state of the first range holding plz, so overlapping ranges go by their order;
    // "" when none holds it.
    std::string GetBundesland(int plz) const;
    // Rate in percent of the postcode's state at the date (an unset date means today);
    // 0 abroad and for postcodes without a state.
    CMoney GetGrunderwerbsteuerProzent(int plz, CDatum date) const;

  private:
    std::vector<PlzBereich> m_bereiche;
};

// The transfer-tax rules of the property record on plain values, so that the record only hands
// in its columns.
namespace transfertax
{
// The rate of a state text at a set date; 0 for any text without a rate.
double stateRate(const std::string& bundesland, const CDatum& date);
// Leading blanks skipped, then the digits up to the first other character; 0 without digits.
int readPostcode(const std::string& plz);
// The record's rate: with a postcode, gwStPrz follows the state's rate at the purchase date;
// a rate of 0 is charged as 5 % without being stored.
CMoney recordRate(const std::string& plz, const CDatum& kauf, CMoney& gwStPrz);
// The amount the tax is charged on, by GrunderwerbsteuerAuf: 0 nothing, 1 the land,
// 2 object price and marketing, 3 those and the renovation costs; rounded to cents.
CMoney base(int grunderwerbsteuerAuf, const CMoney& kpGrund, const CMoney& kaufpreisObjekt,
            const CMoney& marketing, const CMoney& sanierungskosten);
// The tax on base at rate percent; a heritable building right adds 0.36 points to this amount
// only, never to the rate shown. Rounded to cents.
CMoney amount(const CMoney& base, const CMoney& rate, const CMoney& erbpachtzinsen);
} // namespace transfertax
