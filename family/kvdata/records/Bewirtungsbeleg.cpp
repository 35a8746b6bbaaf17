/*
 * Binds receipts and their lists of persons to two tables; a list row joins one receipt and one
 * person through IDBewirtungsbeleg and IDPerson.
 */
#include "family/kvdata/records/Bewirtungsbeleg.h"

CBewirtungsbeleg::CBewirtungsbeleg()
{
    m_strTable = "bewirtungsbelege";
    m_Felder.Add("ID", &ID, 'i', 0);
    m_Felder.Add("Tag", &Tag, 'D', 10, 0, 1);
    m_Felder.Add("Anlass", &Anlass, 's', 255);
    m_Felder.Add("Betrag", &Betrag, 'm', 12, 2, 1);
}

CBewirtungsbelegPeronenliste::CBewirtungsbelegPeronenliste()
{
    m_strTable = "bewirtungsbelegperonenliste";
    m_Felder.Add("ID", &ID, 'i', 0);
    m_Felder.Add("IDBewirtungsbeleg", &IDBewirtungsbeleg, 'i', 10, 0, 1);
    m_Felder.Add("IDPerson", &IDPerson, 'i', 10, 0, 1);
}
