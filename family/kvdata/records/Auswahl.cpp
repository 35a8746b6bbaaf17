#include "family/kvdata/records/Auswahl.h"

CAuswahl::CAuswahl(unsigned owner) : IDOwner(int(owner))
{
    m_strTable = "auswahl";
    m_Felder.Add("ID", &ID, 'i', 0);
    m_Felder.Add("IDOwner", &IDOwner, 'i', 0, 0, 1);
    m_Felder.Add("IDObject", &IDObject, 'i', 0, 0, 1);
}

CAutokorrektur::CAutokorrektur(unsigned owner) : IDOwner(int(owner))
{
    m_strTable = "autokorrektur";
    m_Felder.Add("ID", &ID, 'i', 0);
    m_Felder.Add("IDOwner", &IDOwner, 'i', 0, 0, 1);
    m_Felder.Add("Code", &Code, 's', 20, 0, 1);
    m_Felder.Add("Text", &Text, 's', 0);
}

CWertauswahl::CWertauswahl()
{
    m_strTable = "wertauswahl";
    m_Felder.Add("ID", &ID, 'i', 0);
    m_Felder.Add("Type", &Type, 'i', 2, 0, 1);
    m_Felder.Add("Text", &Text, 'S', 50, 0, 1);
}
