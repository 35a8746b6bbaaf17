/*
 * Keeps a person's tax row together with two lists in memory, the incomes by year and the loss
 * carry-forwards. AddEinkommen keeps the incomes sorted with one entry per year, and eintrag
 * depends on that order to find the entry that applies to a year. The income getters and the tax
 * calculation go through eintrag and projiziert, so they agree on the income of a year.
 */
#include "immoass/property/Steuerdaten.h"

#include "core/Datum.h"
#include "core/Escape.h"
#include "immoass/calc/Einkommensteuer.h"
#include "immoass/calc/Finanzmathematik.h"
#include "immoass/property/RowQueries.h"

#include <algorithm>

namespace
{
// Marks the stored income of the year in GetEinkommensteuer.
constexpr double kGespeichertesEinkommen = -1.77;
} // namespace

CSteuerdaten::CSteuerdaten() = default;

CSteuerdaten& CSteuerdaten::operator=(const CSteuerdaten* other)
{
    if (other == this)
        return *this;
    ID = other->ID;
    CopyFields(*other);
    // The incomes by year are rows of their own table, kept beside the columns.
    m_Einkommen = other->m_Einkommen;
    return *this;
}

unsigned int CSteuerdaten::Get(unsigned int idAdr)
{
    // Cleared first, so that the ID tested below can only come from the row just loaded. loadFirst
    // blanks the record when there is no row, which is why IDAdr is set a second time.
    ID = 0;
    IDAdr = idAdr;
    rowquery::loadFirst(*this, Format("SELECT * FROM %s WHERE IDAdr=%u", GetFullTableName(), idAdr));
    // Without a row the record stays bound to the person, ready to be saved for it.
    if (!ID)
        IDAdr = idAdr;
    return ID;
}

void CSteuerdaten::SetIDAdrByIDForeignAdr(const char* foreignId, unsigned int idAdr)
{
    rowquery::relinkForeignAddress(*this, foreignId, idAdr);
}

// Replaces the entry of the same year or inserts before the first later one: with 2018 and 2022
// present, 2020 goes between them. The returned pointer leads into the vector, so the next
// insertion or deletion may invalidate it.
CEinkommen* CSteuerdaten::AddEinkommen(const CEinkommen& einkommen)
{
    for (auto it = m_Einkommen.begin(); it != m_Einkommen.end(); ++it)
    {
        if (it->Jahr == einkommen.Jahr)
        {
            *it = einkommen;
            return &*it;
        }
        if (it->Jahr > einkommen.Jahr)
            return &*m_Einkommen.insert(it, einkommen);
    }
    m_Einkommen.push_back(einkommen);
    return &m_Einkommen.back();
}

void CSteuerdaten::DeleteEinkommen(const CEinkommen* einkommen)
{
    if (!einkommen)
        return;
    // The match is by year and not by address, so a copy of an entry serves as well.
    const int jahr = einkommen->Jahr;
    auto it = std::find_if(m_Einkommen.begin(), m_Einkommen.end(),
                           [jahr](const CEinkommen& e) { return e.Jahr == jahr; });
    if (it != m_Einkommen.end())
        m_Einkommen.erase(it);
}

bool CSteuerdaten::IstEingegebenesEinkommensjahr(int jahr) const
{
    return std::any_of(m_Einkommen.begin(), m_Einkommen.end(),
                       [jahr](const CEinkommen& e) { return e.Jahr == jahr; });
}

const CEinkommen* CSteuerdaten::eintrag(int jahr) const
{
    const CEinkommen* r = nullptr;
    // With entries for 2018 and 2021, the year 2016 gives 2018, 2019 gives 2018, and 2021 and 2025
    // give 2021. The test on r lets the first entry through even when it lies after the requested
    // year.
    for (const CEinkommen& e : m_Einkommen)
    {
        if (r && e.Jahr > jahr)
            break;
        r = &e;
        if (e.Jahr >= jahr)
            break;
    }
    return r;
}

double CSteuerdaten::projiziert(const CEinkommen& e, int jahr)
{
    // An entry of 2021 grows for three years up to 2024. For 2019 the difference of -2 is raised
    // to 0, so an income is never projected backwards.
    return ZinsesZins(e.Einkommen.value, e.IndexProzent.value, std::max(0, jahr - e.Jahr));
}

CEinkommen CSteuerdaten::GetEinkommen(int jahr) const
{
    CEinkommen r;
    if (const CEinkommen* e = eintrag(jahr))
    {
        r = e;
        r.Einkommen = projiziert(*e, jahr);
    }
    return r;
}

double CSteuerdaten::GetIncomeOfYear(int jahr) const
{
    const CEinkommen* e = eintrag(jahr);
    return e ? projiziert(*e, jahr) : 0.0;
}

CMoney CSteuerdaten::GetEinkommensindexierung(int jahr) const
{
    for (const CEinkommen& e : m_Einkommen)
        if (e.Jahr == jahr)
            return e.IndexProzent;
    return 0;
}

int CSteuerdaten::Eigenheimzulagefaehig(int jahr) const
{
    if (EigenheimzulageFaehig == 0)
        return 0;
    CEinkommen vorjahr = GetEinkommen(jahr - 1);
    CEinkommen laufend = GetEinkommen(jahr);
    double summe = 0;
    for (const CEinkommen* e : {&vorjahr, &laufend})
    {
        // With table 0, one child and an income of 40000, the year counts as 40000 * 2 - 15000 =
        // 65000.
        double betrag = e->Einkommen.value;
        // The basic table is brought to a couple's scale before the couple's limit applies.
        if (e->SteuerTabelle == 0)
            betrag = betrag * 2 - Kinder.value * 15000;
        summe += betrag;
    }
    // With one child the limit is 193615 up to 2003 and 170000 from 2004 on. It applies to the sum
    // of both years, and a sum equal to the limit no longer qualifies.
    const double grenze = Kinder.value * 30000 + (jahr < 2004 ? 163615 : 140000);
    return summe < grenze ? 1 : 0;
}

void CSteuerdaten::SetVerlustvortrag(const CVerlustvortrag& vortrag)
{
    // A year already present is overwritten, also with 0, so a recalculation leaves no old amount
    // behind. The list needs no order because Verlustvortrag looks for the exact year.
    for (CVerlustvortrag& v : m_Verlustvortraege)
        if (v.Jahr == vortrag.Jahr)
        {
            v.Betrag = vortrag.Betrag;
            return;
        }
    m_Verlustvortraege.push_back(vortrag);
}

CMoney CSteuerdaten::Verlustvortrag(int jahr) const
{
    for (const CVerlustvortrag& v : m_Verlustvortraege)
        if (v.Jahr == jahr)
            return v.Betrag;
    return 0;
}

CMoney CSteuerdaten::GetEinkommensteuer(int jahr, CMoney zvE) const
{
    // Runs for every line of long tax tables: the applying entry is read in place.
    const CEinkommen* e = eintrag(jahr);
    double x = zvE.value;
    // The comparison is exact, so the marker has to arrive as the unchanged constant and not as
    // the result of a calculation.
    if (x == kGespeichertesEinkommen)
        x = e ? projiziert(*e, jahr) : 0;
    return incometax::yearlyBurden(jahr, x, e ? e->SteuerTabelle : 0, e ? e->Kichensteuersatz : 0);
}
