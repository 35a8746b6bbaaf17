/*
 * Keeps the choice of printed hint texts as link rows: a text is printed when a row ties it to the
 * property, and changing the choice adds or deletes that row.
 */
#include "immoass/property/ImmoHinweisTexte.h"

#include "core/Escape.h"
#include "immoass/property/Texte.h"

CImmoHinweisTexte::CImmoHinweisTexte()
{
    m_strTable = "immohinweistexte";
    m_Felder.Add("ID", &ID, 'i', 0, 0, 0);
    m_Felder.Add("IDImmobilie", &IDImmobilie, 'i', 10, 0, 1);
    m_Felder.Add("IDTexte", &IDTexte, 'i', 10, 0, 1);
}

std::string CImmoHinweisTexte::ListeFuer(CTexte& texte, int idImmobilie)
{
    // The property is tested in the join and not in a WHERE, so unprinted texts stay in the list
    // with PrintSymbol 0.
    return Format(
        "SELECT T.*, IF(IHT.ID, 1, 0) AS PrintSymbol FROM %s T LEFT JOIN %s IHT ON T.ID=IHT.IDTexte "
        "AND IHT.IDImmobilie=%d ORDER BY T.Titel",
        texte.GetFullTableName(), GetFullTableName(), idImmobilie);
}

int CImmoHinweisTexte::DeleteByTexte(unsigned idTexte)
{
    return Delete(Format("IDTexte=%u", idTexte).c_str());
}

bool CImmoHinweisTexte::DruckenSetzen(int idImmobilie, unsigned idTexte, bool drucken)
{
    if (!drucken)
        return Delete(Format("IDImmobilie=%d AND IDTexte=%u", idImmobilie, idTexte).c_str()) != 0;
    IDImmobilie = unsigned(idImmobilie);
    IDTexte = idTexte;
    return Insert() != 0;
}
