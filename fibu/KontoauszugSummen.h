#pragma once
// The amounts of an account statement beside the list's own statement: the debit and credit
// sums in one sum over the account's key, and, in the cash view, the balance after each row,
// read a page at a time where the list shows rows: the balance before a page is one more sum,
// so an account of a hundred thousand postings opens as fast as a small one.

#include "core/Money.h"
#include "fibu/KontoauszugDaten.h"

#include <string>
#include <unordered_map>

class CTabelle;

class CKontoauszugSummen
{
  public:
    // False when the sums cannot be read: sums 0 and no balances. The table is kept for the
    // balances and must outlive them.
    bool Load(CTabelle& buchung, const KontoauszugAuswahl& auswahl);
    void Clear();

    CMoney Soll() const { return CMoney(double(m_nSoll) / 100); }
    CMoney Haben() const { return CMoney(double(m_nHaben) / 100); }
    // The balance after the booking with that ID and date ("YYYY-MM-DD"), in the cash view;
    // empty for any other row and when it cannot be read.
    std::string KassenstandText(unsigned id, const std::string& datum) const;

  private:
    // Reads the balances of a page of rows from that row on.
    void LoadPage(unsigned id, const std::string& datum) const;

    CTabelle* m_pBuchung = nullptr;
    KontoauszugAuswahl m_Auswahl;
    bool m_bKassenstand = false;
    // In cents, so a hundred thousand amounts add up exactly.
    long long m_nSoll = 0;
    long long m_nHaben = 0;
    mutable std::unordered_map<unsigned, long long> m_Kassenstand;
};
