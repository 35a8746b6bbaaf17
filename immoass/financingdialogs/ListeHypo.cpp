#include "immoass/financingdialogs/ListeHypo.h"

#include "core/Escape.h"
#include "immoass/financingdialogs/FinancingFields.h"

#include <algorithm>
#include <cstdlib>

using namespace financing;

CListeHypo::CListeHypo() = default;

CListeHypo::~CListeHypo()
{
    ReleaseResult();
}

void CListeHypo::Init()
{
    SetTabelle(m_Darlehen);
    int breite = 10;
    if (GetSafeHwnd())
    {
        CRect client;
        GetClientRect(&client);
        breite = std::max(10, client.Width() - 180 - 4);
        SetExtendedStyle(LVS_EX_FULLROWSELECT);
    }
    AddColumn("Darlehen", breite, [this](CTabelle* t, MYSQL_ROW row) {
        const unsigned id = unsigned(t->GetIntField(row, "ID"));
        const auto it = m_Nummern.find(id);
        return Format("%d) %s", it == m_Nummern.end() ? 0 : it->second, t->GetField(row, "Kreditinstitut").c_str());
    });
    AddColumn("Netto", 90, "Netto", 1, 1);
    AddColumn("Brutto", 90, "Brutto", 1, 1);
    // A flat white head on the white panel: titles left, centred, centred, underlined in the text colour.
    FlatHeader = true;
    HeaderBackColor = ItemBackColor = TextBkColor = kWeiss;
    HeaderTextColor = TextColor = RGB(0, 0, 0);
    ListFont.Set("Arial", 10, 400);
    TitleFont.Set("Arial", 10, 400);
    TitleUnderline(2, HeaderTextColor);
    SetHDFormat(0, DT_LEFT);
}

void CListeHypo::LoadData(unsigned idImmobilie)
{
    SetTabelle(m_Darlehen);
    // The running numbers in key order, counted before the rows are shown.
    m_Nummern.clear();
    MYSQL_RES* ids =
        m_Darlehen.NewQuery("SELECT ID FROM %s WHERE IDImmobilie=%d ORDER BY ID", m_Darlehen.GetFullTableName(),
                            int(idImmobilie));
    int nummer = 0;
    while (MYSQL_ROW row = m_Darlehen.FetchRow(ids))
        m_Nummern[unsigned(std::strtoul(row[0], nullptr, 10))] = ++nummer;
    m_Darlehen.FreeResult(ids);
    CListe::LoadData(m_Darlehen.NewQuery(
        "SELECT *, ROUND(Brutto * (100 - DisagioProzent) / 100, 2) AS Netto FROM %s WHERE IDImmobilie=%d ORDER BY ID",
        m_Darlehen.GetFullTableName(), int(idImmobilie)));
}

bool CListeHypo::WhenDeleteObject(UINT id)
{
    const std::string condition = Format("IDDarlehen=%u", id);
    m_Zinssatz.Delete(condition.c_str());
    m_Tilgungssatz.Delete(condition.c_str());
    return true;
}
