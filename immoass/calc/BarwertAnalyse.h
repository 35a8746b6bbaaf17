#pragma once
// The yearly rate of return of a series of yearly payments against an end value.

#include <vector>

class CBarwertAnalyse
{
  public:
    CBarwertAnalyse() = default;
    virtual ~CBarwertAnalyse() = default;

    void AddZahlung(double zahlung) { Zahlungen.push_back(zahlung); }
    // Rate in percent; +-100000 when even 30 % does not reach the end value, -1 when the
    // search stops moving.
    double GetBarwert(int jahrOffset);

    double Endwert = 0;
    std::vector<double> Zahlungen;
};
