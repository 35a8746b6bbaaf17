#pragma once
// The amounts of an account statement, read in date order by one light statement beside the
// list's own: the debit and credit sums and, in the cash view, the balance after each row. The
// list then stays paged; a running sum on the server would need its whole result at once.

#include "core/Money.h"
#include "fibu/KontoauszugDaten.h"

#include <unordered_map>

class CTabelle;

class CKontoauszugSummen
{
  public:
    // False when the amounts cannot be read: sums 0 and no balances.
    bool Load(CTabelle& buchung, const KontoauszugAuswahl& auswahl);
    void Clear();

    CMoney Soll() const { return CMoney(double(m_nSoll) / 100); }
    CMoney Haben() const { return CMoney(double(m_nHaben) / 100); }
    // The balance after the booking with that ID, in the cash view; empty for any other row.
    std::string KassenstandText(unsigned id) const;

  private:
    // In cents, so a hundred thousand amounts add up exactly.
    long long m_nSoll = 0;
    long long m_nHaben = 0;
    std::unordered_map<unsigned, long long> m_Kassenstand;
};
