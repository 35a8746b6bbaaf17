#include "family/kvdata/records/WordDocs.h"

CWordDocs::CWordDocs()
{
    m_strTable = "worddocs";
    m_Felder.Add("ID", &ID, 'i', 0);
    m_Felder.Add("IDAdr", &IDAdr, 'i', 10, 0, 1);
    m_Felder.Add("DateiPfad", &DateiPfad, 'S', 255);
}
