/*
 * Fills a three-column loan list from a query. Init sets up the columns and colours; LoadData
 * first maps loan ids to running numbers and then loads the rows, whose first column looks its
 * number up in that map. Deleting a loan also deletes its rate periods.
 */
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
        // The name column takes what the two 90-wide amount columns leave: a client width of 500
        // gives 500 - 180 - 4 = 316, and never less than 10.
        breite = std::max(10, client.Width() - 180 - 4);
        SetExtendedStyle(LVS_EX_FULLROWSELECT);
    }
    AddColumn("Darlehen", breite, [this](CTabelle* t, MYSQL_ROW row) {
        const unsigned id = unsigned(t->GetIntField(row, "ID"));
        // An id that LoadData did not count shows as number 0.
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
    int nummer = 0;
    for (unsigned id : m_Darlehen.IDsDerImmobilie(int(idImmobilie)))
        m_Nummern[id] = ++nummer;
    CListe::LoadData(CErgebnis(m_Darlehen.NettoListeAbfrage(int(idImmobilie))));
}

bool CListeHypo::WhenDeleteObject(UINT id)
{
    // Both kinds of period belong to the loan by its id and would otherwise stay behind without an
    // owner.
    m_Zinssatz.DeleteDarlehen(id);
    m_Tilgungssatz.DeleteDarlehen(id);
    return true;
}
