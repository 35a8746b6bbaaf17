#pragma once
// Effective yearly rate of a loan from its payout, monthly rate and residual debt. This is the
// assistant's own simple search; the loan's price-indication rate is CDarlehen::Effektivzins.

class CEffektivzins
{
  public:
    // Percent rounded to 2 decimals; 100000 above 30 %, -1 when the search stops moving.
    double GetEffektivzins();

    double Auszahlung;
    double Restschuld;
    int Monate;
    double Rate;
};
