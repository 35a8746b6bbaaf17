#include "telemarketing/GridTLAnrufe.h"

CGridTLAnrufe::CGridTLAnrufe() : CMyGridCtrl(0, 0, 0, 0) {}

CGridTLAnrufe::~CGridTLAnrufe() = default;

void CGridTLAnrufe::InitColumns()
{
    SetTabelle(m_Anruf);
    SetEditable(FALSE);
    AddColumn("Anruf", 80, "Anruf", 1, 0, -1, nullptr);
    AddColumn("Bemerkung", 380, "Bemerkung", 0, 0, -1, nullptr);
    AddColumn("Wiedervorlage", 80, "Wiedervorlage", 1, 0, -1, nullptr);
}

void CGridTLAnrufe::LoadPerson(int idPerson)
{
    m_nIDPerson = idPerson;
    // The call and the follow-up each as date, time and kind; an empty date shows nothing.
    SetQueryString("SELECT *, IF(Datum, CONCAT_WS(' ', DATE_FORMAT(Datum, '%%d.%%m.%%Y'), IF(Zeit, "
                   "TIME_FORMAT(Zeit, '%%H:%%i'), NULL), NULLIF(KontaktTyp, '')), '') AS Anruf, IF(WdvDatum, "
                   "CONCAT_WS(' ', DATE_FORMAT(WdvDatum, '%%d.%%m.%%Y'), IF(WdvZeit, TIME_FORMAT(WdvZeit, "
                   "'%%H:%%i'), NULL), NULLIF(WdvTyp, '')), '') AS Wiedervorlage FROM %s WHERE IDPerson=%d ORDER "
                   "BY Datum DESC, Zeit DESC",
                   m_Anruf.GetFullTableName(), idPerson);
    LoadData();
}
