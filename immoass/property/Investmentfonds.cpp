/*
 * Projects the fund's balance year by year. A booking walks the years from the start year up to
 * its own, which creates missing entries and yields the previous balance, and then computes its
 * year's balance from that. Bookings therefore have to run in ascending order of years, since
 * later balances are not recomputed when an earlier one changes.
 */
#include "immoass/property/Investmentfonds.h"

#include "immoass/calc/Finanzmathematik.h"

#include <algorithm>
#include <cmath>

CInvestmentfonds::CInvestmentfonds() : Beginn(20030101L) {}

CInvestmentfonds::CInvestmentfonds(const CInvestmentfonds& other)
{
    *this = other;
}

// Pointers that GetJahr handed out for the target dangle afterwards, because its entries are
// replaced by clones.
CInvestmentfonds& CInvestmentfonds::operator=(const CInvestmentfonds& other)
{
    if (this == &other)
        return *this;
    Name = other.Name;
    Zinssatz = other.Zinssatz;
    Ausgabeaufschlag = other.Ausgabeaufschlag;
    Beginn = other.Beginn;
    Ende = other.Ende;
    SummeEinzahlungen = other.SummeEinzahlungen;
    SummeAuszahlungen = other.SummeAuszahlungen;
    SummeUnterdeckung = other.SummeUnterdeckung;
    m_bEinzahlungen = other.m_bEinzahlungen;
    for (size_t i = 0; i < m_Jahre.size(); ++i)
        m_Jahre[i] = other.m_Jahre[i] ? std::make_unique<CIFJahr>(*other.m_Jahre[i]) : nullptr;
    return *this;
}

CIFJahr* CInvestmentfonds::GetJahr(int jahr)
{
    // Slots fill from the front without gaps, in the order the years are first asked for, so the
    // first empty slot proves that the year has no entry yet.
    for (auto& slot : m_Jahre)
    {
        if (!slot)
        {
            slot = std::make_unique<CIFJahr>();
            slot->Jahr = jahr;
            return slot.get();
        }
        if (slot->Jahr == jahr)
            return slot.get();
    }
    return m_Jahre.back().get();
}

void CInvestmentfonds::StandBerechnen(CIFJahr* j)
{
    // A payout takes precedence over a deposit. A deposit of 1200 with a 5 % load gives 100 * 95 /
    // 100 = 95 a month.
    const double rate = j->Auszahlung != 0 ? -j->Auszahlung.value / 12
                                           : j->Einzahlung.value / 12 * (100 - Ausgabeaufschlag.value) / 100;
    double stand = Kapitalendwert(rate, j->Vorjahresstand.value, Zinssatz.value, 12);
    if (std::fabs(stand) < 0.1)
        stand = 0;
    j->Stand = stand;
}

CIFJahr* CInvestmentfonds::bisJahr(int jahr, CMoney& vorjahresstand)
{
    CIFJahr* eintrag = nullptr;
    vorjahresstand = 0;
    for (int y = Beginn.year; y <= jahr; ++y)
    {
        CIFJahr* vorher = eintrag;
        eintrag = GetJahr(y);
        if (y == jahr && vorher)
            vorjahresstand = vorher->Stand;
    }
    return eintrag;
}

void CInvestmentfonds::Einzahlung(int jahr, CMoney einzahlung, CMoney direkt)
{
    CMoney vorjahr;
    CIFJahr* j = bisJahr(jahr, vorjahr);
    if (!j)
        return;
    if (einzahlung != 0)
        m_bEinzahlungen = true;
    // StandBerechnen must see only the part that bears load and interest; the full deposit
    // replaces it below. A deposit of 1200 with 2000 direct computes with 0 and then adds 1200.
    j->Einzahlung = std::max(0.0, einzahlung - direkt);
    j->Vorjahresstand = vorjahr;
    StandBerechnen(j);
    j->Stand += std::min(einzahlung.value, direkt.value);
    j->Einzahlung = einzahlung;
    SummeEinzahlungen += einzahlung;
}

void CInvestmentfonds::Auszahlung(int jahr, CMoney auszahlung)
{
    CMoney vorjahr;
    CIFJahr* j = bisJahr(jahr, vorjahr);
    if (!j)
        return;
    // A payout equal to the balance also empties the account, with shortfall 0. With 1000 left, a
    // payout of 1500 books 1000 and records 500 as missing.
    const bool gedeckt = auszahlung < vorjahr;
    j->Auszahlung = gedeckt ? auszahlung : vorjahr;
    j->Unterdeckung = auszahlung - j->Auszahlung;
    j->Vorjahresstand = vorjahr;
    if (gedeckt)
        StandBerechnen(j);
    else
        j->Stand = 0;
    SummeAuszahlungen += j->Auszahlung;
    SummeUnterdeckung += j->Unterdeckung;
}

CMoney CInvestmentfonds::GetStand(int jahr)
{
    return GetJahr(jahr)->Stand;
}

CMoney CInvestmentfonds::GetMtlEinzahlungByKe(CMoney endkapital)
{
    if (!(endkapital >= 1.0))
        return 0;
    // Compared in whole tens of euros, fractions dropped.
    const double ziel = std::trunc(std::trunc(endkapital.value) / 10);
    double x = 1000000, oben = 1000000, unten = 0, versuch = x;
    // The bisection halves the interval each round; within double precision it has settled
    // long before this bound. It only matters when no deposit reaches the target (a load of
    // 100 %, an end before the start, a target beyond the search range): the search then
    // ends at the deposit it converged to.
    for (int runde = 0; runde < 200; ++runde)
    {
        versuch = x;
        // Each trial rebooks the same years and adds to the deposit sum again, so the sums restart
        // at 0. Entries and sums keep the last trial's values.
        SummeAuszahlungen = 0;
        SummeEinzahlungen = 0;
        // The first year counts from the start month: a start in April gives 13 - 4 = 9 of 12
        // deposits.
        Einzahlung(Beginn.year, x / 12 * (13 - Beginn.monat()), 0);
        for (int y = Beginn.year + 1; y <= Ende.year; ++y)
            Einzahlung(y, x, 0);
        const double s = std::trunc(std::trunc(GetStand(Ende.year).value) / 10);
        if (s == ziel)
            break;
        if (s > ziel)
        {
            oben = x;
            x = x - (x - unten) / 2;
        }
        else
        {
            unten = x;
            x = x + (oben - x) / 2;
        }
    }
    return versuch / 12;
}
