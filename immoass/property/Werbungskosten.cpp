/*
 * Stores the yearly cost items of a property and offers their total, their move to another
 * property and the removal of orphans.
 */
#include "immoass/property/Werbungskosten.h"

#include "core/Escape.h"
#include "core/OrphanRows.h"
#include "immoass/property/RowQueries.h"

#include <vector>

CWerbungskosten::CWerbungskosten()
{
    m_strTable = "werbungskosten";
    m_Felder.Add("ID", &ID, 'i', 0, 0, 0);
    m_Felder.Add("IDImmobilie", &IDImmobilie, 'i', 10, 0, 1);
    m_Felder.Add("Jahr", &Jahr, 'i', 10, 0, 1);
    m_Felder.Add("Bezeichnung", &Bezeichnung, 'S', 100, 0, 1);
    m_Felder.Add("Betrag", &Betrag, 'm', 12, 2, 0);
}

CWerbungskosten& CWerbungskosten::operator=(const CWerbungskosten* other)
{
    // A null source leaves the row unchanged.
    if (!other)
        return *this;
    // The key is copied separately because CopyFields leaves it out.
    ID = other->ID;
    CopyFields(*other);
    return *this;
}

CMoney CWerbungskosten::Werbungskosten(unsigned int idImmobilie)
{
    return rowquery::firstNumber(
        *this,
        Format("SELECT SUM(Betrag) AS Summe FROM %s WHERE IDImmobilie=%u", GetFullTableName(), idImmobilie),
        "Summe");
}

void CWerbungskosten::SetIDImmobilieByIDForeignImmobilie(unsigned int alt, unsigned int neu)
{
    // The keys are collected before the first update, so changing IDImmobilie cannot disturb the
    // query that selects by it. A row that Seek no longer finds is skipped.
    const std::vector<unsigned> ids =
        rowquery::keys(*this, Format("SELECT ID FROM %s WHERE IDImmobilie=%u", GetFullTableName(), alt));
    for (unsigned id : ids)
        if (Seek(int(id)))
        {
            IDImmobilie = neu;
            UpdateChanged();
        }
}

int CWerbungskosten::DeleteUnuseables()
{
    // The left join yields NULL for I.ID exactly where no property matches.
    return DeleteOrphanRows(
        *this, "SELECT W.ID FROM %s W LEFT JOIN %s I ON W.IDImmobilie=I.ID WHERE I.ID IS NULL", "immobilien");
}

std::string CWerbungskosten::ListeSql(int idImmobilie)
{
    return Format("SELECT * FROM %s WHERE IDImmobilie=%d ORDER BY Jahr", GetFullTableName(), idImmobilie);
}
