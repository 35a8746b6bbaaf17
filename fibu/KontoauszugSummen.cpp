#include "fibu/KontoauszugSummen.h"

#include "core/Tabelle.h"

#include <cmath>
#include <cstdlib>

void CKontoauszugSummen::Clear()
{
    m_nSoll = m_nHaben = 0;
    m_Kassenstand.clear();
}

bool CKontoauszugSummen::Load(CTabelle& buchung, const KontoauszugAuswahl& auswahl)
{
    Clear();
    MYSQL_RES* res = buchung.Query(KontoauszugBetraegeQuery(auswahl, buchung.GetFullTableName()).c_str());
    if (!res)
        return false;
    const bool kassenstand = KontoauszugMitKassenstand(auswahl);
    if (kassenstand)
        m_Kassenstand.reserve(buchung.GetRowCount(res));
    long long stand = 0;
    // Columns by position: ID, SollHaben, Betrag.
    while (MYSQL_ROW row = buchung.FetchRow(res))
    {
        const long long cent = std::llround(std::strtod(row[2] ? row[2] : "0", nullptr) * 100);
        const bool haben = row[1] && std::atoi(row[1]) != 0;
        (haben ? m_nHaben : m_nSoll) += cent;
        stand += haben ? -cent : cent;
        if (kassenstand)
            m_Kassenstand[unsigned(std::strtoul(row[0] ? row[0] : "0", nullptr, 10))] = stand;
    }
    buchung.FreeResult(res);
    return true;
}

std::string CKontoauszugSummen::KassenstandText(unsigned id) const
{
    auto it = m_Kassenstand.find(id);
    if (it == m_Kassenstand.end())
        return {};
    CMoney stand(double(it->second) / 100);
    return stand.Str(2);
}
