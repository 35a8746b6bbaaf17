#include "family/kvimmoass/records/Email.h"

CEmail::CEmail()
{
    m_strTable = "emails";
    m_Felder.Add("ID", &ID, 'i', 0);
    m_Felder.Add("Subject", &Subject, 'S', 100);
    m_Felder.Add("Body", &Body, 'S', 0);
}

CEmailVersand::CEmailVersand()
{
    m_strTable = "emailversand";
    m_Felder.Add("ID", &ID, 'i', 0);
    m_Felder.Add("IDEmail", &IDEmail, 'i', 10, 0, 1);
    m_Felder.Add("IDPerson", &IDPerson, 'i', 10, 0, 1);
    m_Felder.Add("IDAdr", &IDAdr, 'i', 10, 0, 1);
    m_Felder.Add("Datum", &Datum, 'D', 10, 0, 1);
    m_Felder.Add("Zeit", &Zeit, 'Z', 0, 0, 1);
}

CEmailAnhang::CEmailAnhang()
{
    m_strTable = "emailanhang";
    m_Felder.Add("ID", &ID, 'i', 0);
    m_Felder.Add("IDEmail", &IDEmail, 'i', 10, 0, 1);
    m_Felder.Add("Dateipfad", &Dateipfad, 'S', 0);
}
