#include "family/kvimmoass/records/Zugriff.h"

CZugriff::CZugriff()
{
    m_strTable = "zugriffe";
    m_Felder.Add("ID", &ID, 'i', 0);
    m_Felder.Add("IDImmobilie", &IDImmobilie, 'i', 10, 0, 1);
    m_Felder.Add("IDAdr", &IDAdr, 'i', 10, 0, 1);
    m_Felder.Add("Datum", &Datum, 'D', 0, 0, 1);
    m_Felder.Add("Zeit", &Zeit, 'Z', 0, 0, 0);
    m_Felder.Add("VermittlerNummer", &VermittlerNummer, 'i', 10, 0, 0);
    m_Felder.Add("VermittlerVorname", &VermittlerVorname, 'S', 50, 0, 0);
    m_Felder.Add("VermittlerName", &VermittlerName, 'S', 50, 0, 0);
    m_Felder.Add("IPAdresse", &IPAdresse, 'S', 50, 0, 0);
}
