#include "immoass/lists/ListeReservierung.h"

#include "family/kvdata/windows/KvApp.h"

CListeReservierung::~CListeReservierung()
{
    ReleaseResult();
}

void CListeReservierung::Init()
{
    SetTabelle(m_Reservierung);
    AddColumn("Erwerber", 115, "Name", 0, 0);
    AddColumn("Anteil", 65, "Anteil", 1, 5);
    AddColumn("Vermittler", 115, "Vermittler", 0, 0);
    if (GetSafeHwnd())
        SetExtendedStyle(LVS_EX_FULLROWSELECT);
}

void CListeReservierung::LoadData(UINT idImmobilie, bool second, CErwerber* buyers)
{
    SetTabelle(m_Reservierung);
    if (buyers)
    {
        if (m_Reservierung.IsAlreadyReservedForErwerber(CKvApp::GetCurrentUserID(), idImmobilie))
        {
            CListe::LoadData(nullptr);
            return;
        }
        LoadQuery(Format("SELECT E.*, LTRIM(IF(LENGTH(A.FirmenName), A.FirmenName, CONCAT(P.Titel, ' ', P.Vorname, "
                         "' ', P.Name))) AS Name FROM %s E LEFT JOIN %s A ON E.IDAdr=A.ID LEFT JOIN %s P ON "
                         "A.ID=P.IDAdr WHERE E.IDOwner=%u GROUP BY A.ID ORDER BY E.Anteil",
                         buyers->GetFullTableName(), m_Adresse.GetFullTableName(), m_Person.GetFullTableName(),
                         buyers->IDOwner));
        return;
    }
    const unsigned nummer = second ? m_Reservierung.GetSecondReservierung(idImmobilie)
                                   : m_Reservierung.GetFirstReservierung(idImmobilie);
    LoadQuery(Format("SELECT R.*, IF(LENGTH(A.FirmenName), A.FirmenName, CONCAT(P.Titel, ' ', P.Vorname, ' ', "
                     "P.Name)) AS Name, CONCAT(V.Vorname, ' ', V.Name) AS Vermittler FROM %s R LEFT JOIN %s V ON "
                     "R.IDVermittler=V.ID LEFT JOIN %s A ON R.IDAdr=A.ID LEFT JOIN %s P ON A.ID=P.IDAdr WHERE "
                     "IDReservierung = %u GROUP BY A.ID ORDER BY R.Anteil",
                     m_Reservierung.GetFullTableName(), m_Vermittler.GetFullTableName(),
                     m_Adresse.GetFullTableName(), m_Person.GetFullTableName(), nummer));
}
