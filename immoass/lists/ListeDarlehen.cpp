#include "immoass/lists/ListeDarlehen.h"

#include "immoass/property/Immobilie.h"

CListeDarlehen::~CListeDarlehen()
{
    ReleaseResult();
}

void CListeDarlehen::Init()
{
    SetTabelle(m_Darlehen);
    AddColumn("Nr.", 30, "Nr", 2, 0);
    AddColumn("Brutto", 94, "Brutto", 1, 1);
    AddColumn("Netto", 94, "Netto", 1, 1);
    AddColumn("Disagio", 60, "DisagioProzent", 1, 5);
    AddColumn("Nominal", 60, "NominalProzent", 1, 5);
    AddColumn("Effektiv", 60, "EffektivProzent", 1, 5);
    AddColumn("Laufzeit", 70, "Laufzeit", 1, 0);
    AddColumn("Tilgung", 60, "Tilgung", 0, 0);
    if (GetSafeHwnd())
        SetExtendedStyle(LVS_EX_FULLROWSELECT);
}

void CListeDarlehen::LoadData()
{
    SetTabelle(m_Darlehen);
    const int idImmobilie = m_pImmobilie ? int(m_pImmobilie->ID) : 0;
    // The numbering counts in a session variable, so the rows must come from one statement
    // right after the reset, never page by page.
    m_Darlehen.FreeResult(m_Darlehen.Query("SET @No:=0"));
    CListe::LoadData(m_Darlehen.NewQuery(
        "SELECT *, CONCAT(@No:=@No+1, ')') AS Nr, ROUND(Brutto * (100 - DisagioProzent) / 100, 2) AS Netto, "
        "CONCAT(Festschreibung, ' Jahre') AS Laufzeit, IF(Tilgungsart=%d, CONCAT(TilgungProzent, ' %%'), "
        "IF(Tilgungsart=%d, Tilgungsbetrag, IF(Tilgungsart=%d, 'BSV', LVText))) AS Tilgung FROM %s "
        "WHERE IDImmobilie=%d ORDER BY ID",
        0, 2, 3, m_Darlehen.GetFullTableName(), idImmobilie));
}

bool CListeDarlehen::WhenDeleteObject(UINT id)
{
    const std::string condition = Format("IDDarlehen=%u", id);
    m_Zinssatz.Delete(condition.c_str());
    m_Tilgungssatz.Delete(condition.c_str());
    return true;
}

void CListeDarlehen::UndoChanges()
{
    CTabelle::UndoChanges({&m_Darlehen, &m_Zinssatz, &m_Tilgungssatz});
}
