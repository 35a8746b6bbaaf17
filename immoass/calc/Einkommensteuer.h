#pragma once
// German income tax by assessment year: the tariff of one person, the solidarity surcharge,
// splitting and church tax. The tariff and surcharge rows live in Einkommensteuer.cpp, one row
// per change of the law; a year after the last row is taxed with the last row.

#include "core/Money.h"

// One income-tax computation with the parts kept apart, for tax tables and comparisons.
class CEinkommensteuer
{
  public:
    CEinkommensteuer() = default;
    ~CEinkommensteuer() = default;

    // Fills the four result fields from zvE and Tabelle and returns the income tax alone.
    CMoney Berechnen(int Jahr);
    // Income tax + surcharge + the 8 % or 9 % church tax (any other rate adds none).
    CMoney Gesamtbelastung(int Jahr, CMoney zvE, int Splitting, int Kirchensteuersatz);

    CMoney zvE;                   // taxable income
    CMoney Einkommensteuer;       // whole euros, doubled under splitting
    CMoney Solidaritaetszuschlag; // euros and cents, doubled under splitting
    CMoney Kirchensteuer8;        // whole euros
    CMoney Kirchensteuer9;        // whole euros
    int Tabelle = 0;              // 1 splitting table, any other value basic table
};

namespace incometax
{
// Tariff tax of one person (or one half under splitting) in whole euros; 0 up to 2001.
long long tariffTax(int Jahr, double zvE);
// Solidarity surcharge on the tariff tax of one person, rounded down to cents.
double solidaritySurcharge(int Jahr, long long tariff);
// Yearly burden in whole euros: income tax, church tax and surcharge together.
// steuerTabelle: 0 basic table, 1 splitting, 2 splitting with half church tax;
// kirchensteuersatz in percent (0, 8 or 9).
CMoney yearlyBurden(int Jahr, double zvE, int steuerTabelle, int kirchensteuersatz);
} // namespace incometax
