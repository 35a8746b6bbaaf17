/*
 * Extends the till article to a receipt line by adding the receipt's ID and a quantity to the
 * inherited columns.
 */
#include "trade/records/Kassenposition.h"

CKassenposition::CKassenposition()
{
    // Replaces the table name the article's constructor has just set.
    m_strTable = "kassenposition";
    m_Felder.Add("IDParent", &IDParent, 'i', 10, 0, 1);
    m_Felder.Add("Menge", &Menge, 'm', 12, 4);
    // Matches the four decimals of the column.
    Menge.decimals = 4;
}

CKassenposition::CKassenposition(const CKassenposition& other) : CKassenposition()
{
    *this = other;
}

CKassenposition& CKassenposition::operator=(const CKassenposition& other)
{
    CKassenartikel::operator=(other);
    return *this;
}

void CKassenposition::operator=(const CKassenartikel* artikel)
{
    // A null article leaves the line unchanged.
    if (!artikel)
        return;
    Bezeichnung1 = artikel->Bezeichnung1;
    Bezeichnung2 = artikel->Bezeichnung2;
    EK = artikel->EK;
    ME = artikel->ME;
    Text1 = artikel->Text1;
    Text2 = artikel->Text2;
    VK = artikel->VK;
}
