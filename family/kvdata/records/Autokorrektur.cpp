#include "family/kvdata/records/Autokorrektur.h"

CAutokorrektur::CAutokorrektur(unsigned owner) : IDOwner(int(owner))
{
    m_strTable = "autokorrektur";
    m_Felder.Add("ID", &ID, 'i', 0);
    m_Felder.Add("IDOwner", &IDOwner, 'i', 0, 0, 1);
    m_Felder.Add("Code", &Code, 's', 20, 0, 1);
    m_Felder.Add("Text", &Text, 's', 0);
}
