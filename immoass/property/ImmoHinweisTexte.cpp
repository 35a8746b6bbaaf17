#include "immoass/property/ImmoHinweisTexte.h"

CImmoHinweisTexte::CImmoHinweisTexte()
{
    m_strTable = "immohinweistexte";
    m_Felder.Add("ID", &ID, 'i', 0, 0, 0);
    m_Felder.Add("IDImmobilie", &IDImmobilie, 'i', 10, 0, 1);
    m_Felder.Add("IDTexte", &IDTexte, 'i', 10, 0, 1);
}
