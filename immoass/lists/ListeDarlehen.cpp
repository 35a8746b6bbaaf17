/*
 * Lists the loans of one property and deletes a loan together with its interest and repayment
 * stages. Loans and stages have a member record each, and UndoChanges passes all three in one call
 * so that they are restored together.
 */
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
    // Read anew on each load, so a changed property shows after the next LoadData; without a
    // property the query runs for id 0.
    const int idImmobilie = m_pImmobilie ? int(m_pImmobilie->ID) : 0;
    // Loaded whole, never page by page: the numbering counts in a session variable.
    CListe::LoadData(CErgebnis(m_Darlehen.NummerierteListeAbfrage(idImmobilie)));
}

bool CListeDarlehen::WhenDeleteObject(UINT id)
{
    m_Zinssatz.DeleteDarlehen(id);
    m_Tilgungssatz.DeleteDarlehen(id);
    return true;
}

void CListeDarlehen::UndoChanges()
{
    CTabelle::UndoChanges({&m_Darlehen, &m_Zinssatz, &m_Tilgungssatz});
}
