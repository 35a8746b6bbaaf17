#include "immoass/view/ListeImmobilien.h"

#include "core/Datum.h"
#include "core/Escape.h"
#include "immoass/property/Tilgungssatz.h"
#include "immoass/property/Zinssatz.h"
#include "immoass/property/DepotEinzahlung.h"
#include "immoass/property/ImmoErwerberText.h"
#include "immoass/property/ImmoHinweisTexte.h"
#include "immoass/property/MietJahr.h"
#include "immoass/property/RowQueries.h"
#include "immoass/property/Werbungskosten.h"

#include <string>

CListeImmobilien::~CListeImmobilien()
{
    ReleaseResult();
}

void CListeImmobilien::Init()
{
    SetTabelle(m_Immobilie);
    AddColumn("Bezeichnung", 120, "Bezeichnung", 0, 0);
    AddColumn("Einheit", 80, "Einheit", 0, 0);
    AddColumn("Kaufpreis", 62, "Kaufpreis", 1, 7, -2);
    AddColumn("Reserviert bis", 85, "DatumBis", 0, 2);
}

void CListeImmobilien::LoadData()
{
    SetTabelle(m_Immobilie);
    // The latest reservation end per property, in a scratch table of this connection: users
    // loading at the same time do not empty each other's.
    CReservierung tmp;
    tmp.SetTableName("tmpreservierung");
    tmp.SetDatabase(m_Reservierung.GetDatabase());
    tmp.SetTemporary(true);
    // Scratch rows that only feed this list: a failed step shows it without reservation ends,
    // and a lost connection has been told by the database layer.
    tmp.Execute(Format("DROP TABLE %s", tmp.GetFullTableName()));
    tmp.Exists(1);
    tmp.Execute(Format("DELETE FROM %s", tmp.GetFullTableName()));
    tmp.Execute(Format("INSERT INTO %s (IDImmobilie, DatumBis) SELECT IDImmobilie, MAX(DatumBis) AS DatumBis FROM %s "
                       "GROUP BY IDImmobilie",
                       tmp.GetFullTableName(), m_Reservierung.GetFullTableName()));
    CDatum heute;
    heute.Today();
    const long today = heute.Long();
    SetQueryString("SELECT I.*, ROUND(I.KpGrund + I.KpNeubau + I.KpNeubauGewerbe + I.KpAltbau + I.Sanierung + "
                   "I.Denkmal + KpGarage + KpStellplatz + Marketing, 0) AS Kaufpreis, IF(R.DatumBis >= %ld, "
                   "R.DatumBis, 0) AS DatumBis FROM %s I LEFT JOIN %s R ON I.ID=R.IDImmobilie GROUP BY I.ID ORDER "
                   "BY I.Bezeichnung, I.Einheit",
                   today, m_Immobilie.GetFullTableName(), tmp.GetFullTableName());
    CMyList::LoadData();
}

bool CListeImmobilien::WhenDeleteObject(UINT idImmobilie)
{
    const std::string condition = Format("IDImmobilie=%u", idImmobilie);
    CImmoErwerberText erwerberText;
    erwerberText.Delete(condition.c_str());
    CImmoHinweisTexte hinweise;
    hinweise.Delete(condition.c_str());
    CWerbungskosten werbungskosten;
    werbungskosten.Delete(condition.c_str());
    CMietJahr mieten;
    mieten.Delete(condition.c_str());
    CDepotEinzahlung depot;
    depot.Delete(condition.c_str());

    CDarlehen darlehen;
    CZinssatz zinssatz;
    CTilgungssatz tilgungssatz;
    for (unsigned idDarlehen : rowquery::keys(darlehen, Format("SELECT * FROM %s WHERE IDImmobilie=%u ",
                                                              darlehen.GetFullTableName(), idImmobilie)))
    {
        const std::string stufen = Format("IDDarlehen=%u", idDarlehen);
        zinssatz.Delete(stufen.c_str());
        tilgungssatz.Delete(stufen.c_str());
    }
    darlehen.Delete(condition.c_str());
    CReservierung reservierung;
    static_cast<CTabelle&>(reservierung).Delete(condition.c_str());
    return true;
}
