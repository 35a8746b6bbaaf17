/*
 * Binds the columns of the loan conditions to the record's members, copies records and builds the
 * query for their list.
 */
#include "immoass/calc/Darlehenskondition.h"

#include "core/Escape.h"

CDarlehenskondition::CDarlehenskondition()
{
    m_strTable = "darlehenskonditionen";
    RegisterColumns();
}

void CDarlehenskondition::RegisterColumns()
{
    m_Felder.Add("ID", &ID, 'i', 0, 0, 0);
    m_Felder.Add("NominalZinssatz", &NominalZinssatz, 'm', 12, 2, 0);
    m_Felder.Add("EffektivZinssatz", &EffektivZinssatz, 'm', 12, 2, 0);
    m_Felder.Add("Auszahlung", &Auszahlung, 'm', 12, 2, 0);
    m_Felder.Add("Laufzeit", &Laufzeit, 'i', 2, 0, 0);
    m_Felder.Add("Kreditinstitut", &Kreditinstitut, 'S', 100, 0, 1);
    m_Felder.Add("Datum", &Datum, 'D', 0, 0, 0);
    m_Felder.Add("Zeit", &Zeit, 'Z', 0, 0, 0);
}

CDarlehenskondition& CDarlehenskondition::operator=(const CDarlehenskondition& other)
{
    // Assigned apart from CopyFields so that the copy carries the source's key too.
    ID = other.ID;
    CopyFields(other);
    return *this;
}

std::string CDarlehenskondition::ListeSql()
{
    // Ascending order puts the cheapest condition first; a Laufzeit of 10 reads "10 Jahre" in
    // Festschreibung.
    return Format("SELECT *, CONCAT(Laufzeit, ' Jahre') AS Festschreibung FROM %s ORDER BY EffektivZinssatz",
                  GetFullTableName());
}
