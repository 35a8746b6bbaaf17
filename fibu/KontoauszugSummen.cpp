#include "fibu/KontoauszugSummen.h"

#include "core/Datenbank.h"
#include "core/Money.h"
#include "core/Tabelle.h"

#include <cmath>
#include <cstdlib>

namespace
{
// Rows read per page of balances: a few screens, so scrolling reads seldom.
constexpr int kSeite = 200;

long long cents(const char* text)
{
    return text ? std::llround(std::strtod(text, nullptr)) : 0;
}
} // namespace

void CKontoauszugSummen::Clear()
{
    m_pBuchung = nullptr;
    m_bKassenstand = false;
    m_nSoll = m_nHaben = 0;
    m_Kassenstand.clear();
}

bool CKontoauszugSummen::Load(CTabelle& buchung, const KontoauszugAuswahl& auswahl)
{
    Clear();
    MYSQL_RES* res = buchung.Query(KontoauszugSummenQuery(auswahl, buchung.GetFullTableName()).c_str());
    if (!res)
        return false;
    if (MYSQL_ROW row = buchung.FetchRow(res))
    {
        m_nSoll = cents(row[0]);
        m_nHaben = cents(row[1]);
    }
    buchung.FreeResult(res);
    m_pBuchung = &buchung;
    m_Auswahl = auswahl;
    m_bKassenstand = KontoauszugMitKassenstand(auswahl);
    return true;
}

void CKontoauszugSummen::LoadPage(unsigned id, const std::string& datum) const
{
    // Read while the list draws its rows: through the database, not the table, so the row the
    // list is drawing stays the one its columns are read from.
    CDatenbank* db = m_pBuchung->GetDatabase();
    const char* buchungen = m_pBuchung->GetFullTableName();
    MYSQL_RES* res = db ? db->Query(KontoauszugStandVorQuery(m_Auswahl, buchungen, datum, id).c_str()) : nullptr;
    if (!res)
        return;
    MYSQL_ROW row = mysql_fetch_row(res);
    long long stand = row ? cents(row[0]) : 0;
    mysql_free_result(res);
    res = db->Query(KontoauszugBetraegeQuery(m_Auswahl, buchungen, datum, id, kSeite).c_str());
    if (!res)
        return;
    // Columns by position: ID, SollHaben, Betrag.
    while ((row = mysql_fetch_row(res)))
    {
        const long long cent = CMoney::Cents(std::strtod(row[2] ? row[2] : "0", nullptr));
        stand += row[1] && std::atoi(row[1]) != 0 ? -cent : cent;
        m_Kassenstand[unsigned(std::strtoul(row[0] ? row[0] : "0", nullptr, 10))] = stand;
    }
    mysql_free_result(res);
}

std::string CKontoauszugSummen::KassenstandText(unsigned id, const std::string& datum) const
{
    if (!m_bKassenstand || !m_pBuchung)
        return {};
    auto it = m_Kassenstand.find(id);
    if (it == m_Kassenstand.end())
    {
        LoadPage(id, datum);
        it = m_Kassenstand.find(id);
        if (it == m_Kassenstand.end())
            return {};
    }
    CMoney stand(double(it->second) / 100);
    return stand.Str(2);
}
