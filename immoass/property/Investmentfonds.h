#pragma once
// A savings account or investment fund projected year by year: deposits paid in monthly during
// a year (less a front-end load), payouts taken monthly, and the balance at the end of each
// year with monthly compounding at an assumed yearly return.

#include "core/Datum.h"
#include "core/Money.h"
#include "immoass/property/IFJahr.h"

#include <array>
#include <memory>
#include <string>

class CInvestmentfonds
{
  public:
    static constexpr int kMaxJahre = 100;

    CInvestmentfonds();
    CInvestmentfonds(const CInvestmentfonds& other);
    // The target gets its own copies of the year entries.
    CInvestmentfonds& operator=(const CInvestmentfonds& other);
    virtual ~CInvestmentfonds() = default;

    // The entry of the year, created when missing. With all slots taken by other years the
    // entry of the last slot.
    CIFJahr* GetJahr(int jahr);
    // Books a year's deposit; the direct part (up to the deposit) is added at the year's end
    // without load and interest. Years before the start year book nothing.
    void Einzahlung(int jahr, CMoney einzahlung, CMoney direkt);
    // Books a year's payout, at most the previous balance; the rest is recorded as shortfall.
    void Auszahlung(int jahr, CMoney auszahlung);
    CMoney GetStand(int jahr);
    int LaufzeitInJahren() const { return Ende.year - Beginn.year + 1; }
    bool EsLiegenEinzahlungenVor() const { return m_bEinzahlungen; }
    // The monthly deposit from the start month on that reaches the target balance (to whole
    // tens of euros) in the end year; 0 for a target below 1.
    CMoney GetMtlEinzahlungByKe(CMoney endkapital);

    std::string Name;
    CMoney Zinssatz;         // assumed yearly return, percent
    CMoney Ausgabeaufschlag; // percent deducted from each deposit
    CDatum Beginn;           // first year of the projection
    CDatum Ende;             // last year of the projection
    CMoney SummeEinzahlungen;
    CMoney SummeAuszahlungen;
    CMoney SummeUnterdeckung;

  protected:
    void StandBerechnen(CIFJahr* jahr);

  private:
    // Fetches or creates the entries from the start year up to the year; the year's entry and
    // the balance of the year before (0 in the start year), null before the start year.
    CIFJahr* bisJahr(int jahr, CMoney& vorjahresstand);

    std::array<std::unique_ptr<CIFJahr>, kMaxJahre> m_Jahre;
    bool m_bEinzahlungen = false;
};
